#pragma once

#include <QList>
#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QTimer>

#include <memory>

class QThread;

// A line of an abstract that matches a search.
struct TVMIZLibraryMatch
{
    QString fileName;
    // The article in capitals ("XBOOLE_0").
    QString article;
    // The library item the line belongs to ("XBOOLE_0:def 3"), the nearest
    // one marked at or above the line; empty before the first.
    QString reference;
    // 0-based line, column in characters.
    int line = 0;
    int column = 0;
    // The line, blanks at its ends removed.
    QString text;
};

// Searches every abstract of a folder for a pattern in a worker thread.
// Matches come in batches while it runs (Found), then Finished. The thread
// that asked never waits, except for a moment when the search is destroyed
// while running.
class TVMIZLibrarySearch : public QObject
{
    Q_OBJECT

public:
    explicit TVMIZLibrarySearch(QObject *parent = nullptr);
    ~TVMIZLibrarySearch() override;

    // Starts over on the abstracts of the folder; false (and nothing
    // started) when the pattern is not valid.
    bool Start(const QString &folder, const QRegularExpression &pattern);
    void Cancel();
    bool IsRunning() const;

    // The matching lines of one abstract's text, at most one per line and
    // at most `limit` of them.
    static QList<TVMIZLibraryMatch> SearchText(const QString &article, const QString &text,
                                               const QRegularExpression &pattern, int limit);
    // The search stops after this many matches.
    static constexpr int kMaxMatches = 5000;

Q_SIGNALS:
    void Found(const QList<TVMIZLibraryMatch> &matches);
    // files: the abstracts searched; stopped: cancelled or at the limit.
    void Finished(int files, int matches, bool stopped);

private:
    struct TShared;
    void Deliver();
    void Stop();

    std::shared_ptr<TShared> m_shared;
    std::unique_ptr<QThread> m_thread;
    QTimer m_poll;
};

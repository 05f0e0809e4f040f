#pragma once

#include "VURRecoveryStore.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class TVURChildEditSynForm;

// Keeps a recovery copy of every modified document (VURRecoveryStore):
// every 30 s and when asked, each document whose text changed since its
// last copy. The text is taken on the user-interface thread as bytes and
// written by a worker thread of its own, so typing never waits for the disk.
class TVURRecovery : public QObject
{
    Q_OBJECT

public:
    using TDocuments = std::function<QList<TVURChildEditSynForm *>()>;
    static constexpr int kIntervalMs = 30000;

    explicit TVURRecovery(TDocuments documents, const QString &folder = VURRecoveryStore::Folder(),
                          QObject *parent = nullptr);
    // Waits for the copies on their way.
    ~TVURRecovery() override;

    // What earlier runs left: read before this run writes anything.
    const QList<VURRecoveryStore::TVURRecord> &Leftovers() const { return m_leftovers; }
    void ForgetLeftover(const QString &id);
    void RemoveLeftover(const QString &id);

    // Copies every interval while a document is modified; with none, the
    // program is not woken for it.
    void Start(int intervalMs = kIntervalMs);
    // A document's text changed: the copies resume.
    void DocumentChanged();
    // Copies what changed and drops the copies of documents that are saved
    // or closed; with wait, returns when all is on disk.
    void Update(bool wait);
    // A clean end: this run's copies are no longer needed.
    void RemoveOwn();
    // Time the last Update spent on the user-interface thread.
    qint64 LastUpdateNanoseconds() const { return m_lastUpdateNs; }
    QString Folder() const { return m_folder; }

private:
    struct TEntry
    {
        QPointer<TVURChildEditSynForm> document;
        QString id;
        quint64 changes = 0;
    };
    struct TJob
    {
        bool remove = false;
        VURRecoveryStore::TVURRecord record;
    };

    // Until the worker has written everything handed to it.
    void WaitForWriter();
    void WriterLoop();

    TDocuments m_documents;
    QString m_folder;
    QString m_session;
    int m_nextId = 0;
    QList<TEntry> m_entries;
    QList<VURRecoveryStore::TVURRecord> m_leftovers;
    QTimer m_timer;
    qint64 m_lastUpdateNs = 0;
    bool m_started = false;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    QList<TJob> m_queue;
    bool m_writing = false;
    bool m_stopping = false;
    // Last, so that it starts after everything it uses exists.
    std::thread m_writer;
};

/*
 * Searches every ".abs" file of a folder for a pattern on a worker thread and hands the matches to
 * the owning thread in batches. Start lists the files; the worker reads each one, runs SearchText
 * on it and appends the results to TShared under its mutex. A timer in the owner's thread calls
 * Deliver every kDeliverMs. Deliver takes the pending matches, emits Found, and once the worker is
 * done stops and emits Finished. Cancel only raises a flag the worker checks between files; Stop
 * also waits for the worker. SearchText tags each match with a library reference found by
 * MarkedReference and DefinitionMarkedBelow.
 */
#include "VMIZLibrarySearch.h"

#include "VMIZAbstracts.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QThread>

#include <atomic>

namespace {

// How often the found matches go to the asking thread.
constexpr int kDeliverMs = 25;

// The library reference an abstract marks in a line: "theorem :: XBOOLE_1:1",
// ":: XBOOLE_0:def 3", "scheme :: XBOOLE_0:sch 1", of its own article only.
QString MarkedReference(QStringView line, const QString &article)
{
    // Each "::" is tried in turn, since a line may hold other comments before its mark. With
    // article "XBOOLE_0", ":: XBOOLE_0:def 3" gives "XBOOLE_0:def 3". The ":" required after the
    // name keeps a longer article name that starts with it from matching, and a mark without
    // digits gives nothing.
    qsizetype at = line.indexOf(QLatin1String("::"));
    while (at >= 0) {
        QStringView rest = line.sliced(at + 2).trimmed();
        if (rest.startsWith(article) && rest.size() > article.size() && rest.at(article.size()) == QLatin1Char(':')) {
            QStringView item = rest.sliced(article.size() + 1);
            QString prefix;
            for (const char *kind : {"def ", "sch "}) {
                if (item.startsWith(QLatin1String(kind))) {
                    prefix = QLatin1String(kind);
                    item = item.sliced(4);
                }
            }
            qsizetype digits = 0;
            while (digits < item.size() && item.at(digits).isDigit())
                ++digits;
            if (digits > 0)
                return article + QLatin1Char(':') + prefix + item.first(digits).toString();
        }
        at = line.indexOf(QLatin1String("::"), at + 2);
    }
    return QString();
}

// A definition's pattern stands above its mark ("func X \\/ Y -> set means",
// then ":: XBOOLE_0:def 3"): the mark of the lines below, up to the end of
// the statement; empty when none comes.
QString DefinitionMarkedBelow(const QString &text, QStringView line, qsizetype lineEnd, const QString &article)
{
    constexpr int kLinesAhead = 4;
    // A ";" inside a comment after "::" does not end the statement.
    const auto endsStatement = [](QStringView part) {
        const qsizetype comment = part.indexOf(QLatin1String("::"));
        return (comment < 0 ? part : part.first(comment)).contains(QLatin1Char(';'));
    };
    // A line that ends its statement has no pattern continuing below it.
    if (endsStatement(line))
        return QString();
    qsizetype start = lineEnd + 1;
    for (int i = 0; i < kLinesAhead && start < text.size(); ++i) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        const QStringView next = QStringView(text).sliced(start, end - start);
        const QString marked = MarkedReference(next, article);
        if (!marked.isEmpty())
            return marked.contains(QLatin1String(":def ")) ? marked : QString();
        if (endsStatement(next))
            return QString();
        start = end + 1;
    }
    return QString();
}

} // namespace

// Owned jointly by this object and the worker, so a worker still finishing keeps its own copy
// after a new Start replaces m_shared. The two flags are atomic and read without the lock;
// pending, files, matches and stopped are read and written under mutex.
struct TVMIZLibrarySearch::TShared
{
    std::atomic_bool cancel = false;
    std::atomic_bool done = false;
    QMutex mutex;
    QList<TVMIZLibraryMatch> pending;
    int files = 0;
    int matches = 0;
    bool stopped = false;
};

TVMIZLibrarySearch::TVMIZLibrarySearch(QObject *parent)
    : QObject(parent)
{
    m_poll.setInterval(kDeliverMs);
    connect(&m_poll, &QTimer::timeout, this, &TVMIZLibrarySearch::Deliver);
}

TVMIZLibrarySearch::~TVMIZLibrarySearch()
{
    // Waits for a running worker, so the thread object is not destroyed while it runs.
    Stop();
}

QList<TVMIZLibraryMatch> TVMIZLibrarySearch::SearchText(const QString &article, const QString &text,
                                                        const QRegularExpression &pattern, int limit)
{
    QList<TVMIZLibraryMatch> found;
    QString reference;
    int line = 0;
    qsizetype lineStart = 0;
    // Lines are passed once, in order: their markers give the reference.
    const auto lineEndAt = [&text](qsizetype from) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), from);
        return end < 0 ? text.size() : end;
    };
    qsizetype from = 0;
    // A limit of 0 finds nothing.
    while (from <= text.size() && found.size() < limit) {
        const QRegularExpressionMatch match = pattern.match(text, from);
        if (!match.hasMatch())
            break;
        const qsizetype at = match.capturedStart();
        qsizetype lineEnd = lineEndAt(lineStart);
        // Passes each line before the one holding the match only once, keeping the last mark seen
        // as the running reference. So a text is walked a single time however many matches it has.
        while (lineEnd < at) {
            const QString marked = MarkedReference(QStringView(text).sliced(lineStart, lineEnd - lineStart), article);
            if (!marked.isEmpty())
                reference = marked;
            lineStart = lineEnd + 1;
            ++line;
            lineEnd = lineEndAt(lineStart);
        }
        const QStringView lineText = QStringView(text).sliced(lineStart, lineEnd - lineStart);
        const QString marked = MarkedReference(lineText, article);
        if (!marked.isEmpty())
            reference = marked;
        TVMIZLibraryMatch result;
        result.article = article;
        // A mark on the match line comes first, then a definition mark a few lines below, then the
        // running reference. For example, a match in "func X \/ Y -> set means" with "::
        // XBOOLE_0:def 3" on the next line gets "XBOOLE_0:def 3", not the previous theorem's mark.
        result.reference = marked.isEmpty() ? DefinitionMarkedBelow(text, lineText, lineEnd, article) : marked;
        if (result.reference.isEmpty())
            result.reference = reference;
        result.line = line;
        // Counted 0-based in UTF-16 units of the QString.
        result.column = int(at - lineStart);
        result.text = lineText.trimmed().toString();
        found.append(result);
        // One match a line: the search goes on from the next one.
        from = lineEnd + 1;
    }
    return found;
}

bool TVMIZLibrarySearch::Start(const QString &folder, const QRegularExpression &pattern)
{
    // Any earlier search is cancelled and waited for first. With the timer stopped, its
    // undelivered matches are dropped along with its shared state.
    Stop();
    if (!pattern.isValid())
        return false;
    auto shared = std::make_shared<TShared>();
    m_shared = shared;
    // Abstracts are searched in name order.
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.abs")}, QDir::Files, QDir::Name);
    // The worker captures copies and the shared state, never this object.
    m_thread.reset(QThread::create([shared, folder, names, pattern] {
        for (const QString &name : names) {
            if (shared->cancel)
                break;
            const QString fileName = folder + QLatin1Char('/') + name;
            const std::optional<QString> text = TVMIZAbstractIndex::ReadText(fileName);
            if (!text)
                continue;
            const QString article = QFileInfo(name).completeBaseName().toUpper();
            int room = 0;
            {
                QMutexLocker lock(&shared->mutex);
                // This is what is left under kMaxMatches. It stays above 0 here, because the loop
                // ends once the limit is reached.
                room = kMaxMatches - shared->matches;
            }
            QList<TVMIZLibraryMatch> found = SearchText(article, *text, pattern, room);
            for (TVMIZLibraryMatch &match : found)
                match.fileName = fileName;
            QMutexLocker lock(&shared->mutex);
            ++shared->files;
            shared->matches += int(found.size());
            shared->pending.append(found);
            if (shared->matches >= kMaxMatches) {
                shared->stopped = true;
                break;
            }
        }
        QMutexLocker lock(&shared->mutex);
        // A cancel also counts as stopped.
        shared->stopped = shared->stopped || shared->cancel;
        // done is set last, under the lock and after every pending match, so Deliver has all the
        // matches once it sees done.
        shared->done = true;
    }));
    m_thread->start();
    m_poll.start();
    return true;
}

void TVMIZLibrarySearch::Deliver()
{
    if (!m_shared)
        return;
    QList<TVMIZLibraryMatch> batch;
    int files = 0, matches = 0;
    bool stopped = false;
    // done is read before the batch is taken. Every match appended before done was set is then in
    // the batch, so none is left behind when Finished is emitted.
    const bool done = m_shared->done;
    {
        QMutexLocker lock(&m_shared->mutex);
        batch.swap(m_shared->pending);
        files = m_shared->files;
        matches = m_shared->matches;
        stopped = m_shared->stopped;
    }
    if (!batch.isEmpty())
        Q_EMIT Found(batch);
    if (done) {
        // Stop joins the ending worker and clears m_thread, so IsRunning is already false when
        // Finished is emitted.
        Stop();
        Q_EMIT Finished(files, matches, stopped);
    }
}

void TVMIZLibrarySearch::Cancel()
{
    // Only raises the flag. The worker ends after its current abstract, and Deliver then emits
    // Finished with stopped set.
    if (m_shared)
        m_shared->cancel = true;
}

bool TVMIZLibrarySearch::IsRunning() const
{
    return m_thread != nullptr;
}

void TVMIZLibrarySearch::Stop()
{
    // With the timer stopped, a search ended through here never emits Finished.
    m_poll.stop();
    if (m_shared)
        m_shared->cancel = true;
    if (m_thread) {
        // Cancelled, the thread ends within one abstract.
        m_thread->wait();
        m_thread.reset();
    }
}

/*
 * Keeps recovery copies of modified documents on disk in two threads. Update runs on the
 * user-interface thread, either from the timer or when called directly: it compares each
 * document's change count with the count last copied, builds write or remove jobs and appends them
 * to the queue under the mutex. WriterLoop runs on the worker thread, takes the whole queue at
 * once and performs the jobs outside the lock. m_writing and the condition variable let
 * WaitForWriter block until the queue is empty and the batch in hand is done. The timer stops when
 * no document is modified, and DocumentChanged restarts it once Start has run.
 */
#include "VURRecovery.h"

#include "VURChildEditSyn.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>

#include <algorithm>
#include <utility>

// Every id this run gives out begins with the session string (milliseconds since the epoch, a
// dash, the process id), so ids differ from those of other runs. Leftovers are listed here, before
// the worker thread, constructed last, can write anything.
TVURRecovery::TVURRecovery(TDocuments documents, const QString &folder, QObject *parent)
    : QObject(parent)
    , m_documents(std::move(documents))
    , m_folder(folder)
    , m_session(QStringLiteral("%1-%2").arg(QDateTime::currentMSecsSinceEpoch()).arg(QCoreApplication::applicationPid()))
    , m_leftovers(VURRecoveryStore::List(folder))
    , m_writer([this] { WriterLoop(); })
{
    // Timer rounds never wait, so a slow disk makes them skip a round instead of blocking the
    // interface.
    connect(&m_timer, &QTimer::timeout, this, [this] { Update(false); });
}

TVURRecovery::~TVURRecovery()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the lock so the worker cannot miss it between checking its predicate and going
        // to sleep.
        m_stopping = true;
    }
    m_changed.notify_all();
    // The worker still performs every job queued before the stop, so joining waits for them.
    m_writer.join();
}

void TVURRecovery::WriterLoop()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || !m_queue.isEmpty(); });
        // It leaves only when stopping and nothing is queued.
        if (m_queue.isEmpty())
            return;
        // m_writing is set before unlocking, so WaitForWriter keeps waiting until this batch is
        // finished, even though the queue is already empty.
        const QList<TJob> jobs = std::exchange(m_queue, {});
        m_writing = true;
        lock.unlock();
        for (const TJob &job : jobs) {
            // A failing write or removal is only logged, and the rest of the batch still runs.
            try {
                if (job.remove)
                    VURRecoveryStore::Remove(m_folder, job.record.id);
                else
                    VURRecoveryStore::Write(m_folder, job.record);
            } catch (const std::exception &error) {
                qWarning("recovery copy of %s not written: %s", qPrintable(job.record.fileName), error.what());
            }
        }
        lock.lock();
        m_writing = false;
        // Wakes WaitForWriter, whose condition is an empty queue with m_writing false.
        m_changed.notify_all();
    }
}

void TVURRecovery::ForgetLeftover(const QString &id)
{
    // Drops every leftover with this id from the list only; the stored file stays on disk.
    m_leftovers.erase(std::remove_if(m_leftovers.begin(), m_leftovers.end(),
                                     [&id](const VURRecoveryStore::TVURRecord &record) { return record.id == id; }),
                      m_leftovers.end());
}

void TVURRecovery::RemoveLeftover(const QString &id)
{
    ForgetLeftover(id);
    // Deletes the stored copy on the calling thread, not through the worker.
    VURRecoveryStore::Remove(m_folder, id);
}

void TVURRecovery::Start(int intervalMs)
{
    m_started = true;
    m_timer.start(intervalMs);
}

void TVURRecovery::DocumentChanged()
{
    // Before Start no timer runs at all; start() without an argument reuses the interval Start
    // gave.
    if (m_started && !m_timer.isActive())
        m_timer.start();
}

void TVURRecovery::WaitForWriter()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_queue.isEmpty() && !m_writing; });
}

void TVURRecovery::Update(bool wait)
{
    if (wait) {
        WaitForWriter();
    } else {
        // A slow disk never queues copies up: the next round takes what is new.
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_writing || !m_queue.isEmpty())
            return;
    }
    QElapsedTimer clock;
    clock.start();
    QList<TJob> jobs;
    const QList<TVURChildEditSynForm *> documents = m_documents ? m_documents() : QList<TVURChildEditSynForm *>();
    // First pass: an entry whose window is gone (the QPointer is null), saved, or no longer listed
    // becomes a remove job for its id.
    for (auto entry = m_entries.begin(); entry != m_entries.end();) {
        if (!entry->document || !entry->document->GetModified() || !documents.contains(entry->document.data())) {
            TJob job;
            job.remove = true;
            job.record.id = entry->id;
            jobs.append(job);
            entry = m_entries.erase(entry);
        } else {
            ++entry;
        }
    }
    for (TVURChildEditSynForm *document : documents) {
        if (!document->GetModified())
            continue;
        auto entry = std::find_if(m_entries.begin(), m_entries.end(),
                                  [document](const TEntry &known) { return known.document == document; });
        if (entry == m_entries.end()) {
            // For example, with session S and m_nextId 2, the new id is S-3. A new entry is copied
            // in this round whatever its change count.
            m_entries.append(TEntry{document, QStringLiteral("%1-%2").arg(m_session).arg(++m_nextId), 0});
            entry = m_entries.end() - 1;
        } else if (entry->changes == document->ChangeCount()) {
            continue;
        }
        // Recorded when the job is built, so the next round copies this document again only after
        // a further change.
        entry->changes = document->ChangeCount();
        TJob job;
        job.record.id = entry->id;
        job.record.fileName = document->GetFileName();
        job.record.untitled = document->GetUntitled();
        // Only Latin-1 is stored under its own name; any other encoding is stored as utf8.
        job.record.encoding = document->Encoding() == VURTextFile::TVUREncoding::Latin1 ? QStringLiteral("latin1")
                                                                                        : QStringLiteral("utf8");
        job.record.byteOrderMark = document->HasByteOrderMark();
        job.record.saved = QDateTime::currentDateTimeUtc();
        // The bytes are taken here, on the interface thread, so the worker only handles the
        // record.
        job.record.text = document->TextBytes();
        jobs.append(job);
    }
    // Nothing modified, nothing to keep: no more rounds until an edit.
    if (m_entries.isEmpty())
        m_timer.stop();
    if (jobs.isEmpty()) {
        // This time covers only the work on the interface thread, never the disk writes.
        m_lastUpdateNs = clock.nsecsElapsed();
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.append(std::move(jobs));
    }
    m_changed.notify_all();
    m_lastUpdateNs = clock.nsecsElapsed();
    // With wait, this returns only after the worker has written this round.
    if (wait)
        WaitForWriter();
}

void TVURRecovery::RemoveOwn()
{
    // The timer stops first so no round queues new copies. The worker is drained, then this run's
    // files are removed here; leftovers of earlier runs stay.
    m_timer.stop();
    WaitForWriter();
    for (const TEntry &entry : std::as_const(m_entries))
        VURRecoveryStore::Remove(m_folder, entry.id);
    m_entries.clear();
}

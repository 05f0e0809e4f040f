#include "VURRecovery.h"

#include "VURChildEditSyn.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>

#include <algorithm>

TVURRecovery::TVURRecovery(TDocuments documents, const QString &folder, QObject *parent)
    : QObject(parent)
    , m_documents(std::move(documents))
    , m_folder(folder)
    , m_session(QStringLiteral("%1-%2").arg(QDateTime::currentMSecsSinceEpoch()).arg(QCoreApplication::applicationPid()))
    , m_leftovers(VURRecoveryStore::List(folder))
{
    connect(&m_timer, &QTimer::timeout, this, [this] { Update(false); });
}

TVURRecovery::~TVURRecovery()
{
    WaitForWriter();
}

void TVURRecovery::ForgetLeftover(const QString &id)
{
    m_leftovers.erase(std::remove_if(m_leftovers.begin(), m_leftovers.end(),
                                     [&id](const VURRecoveryStore::TVURRecord &record) { return record.id == id; }),
                      m_leftovers.end());
}

void TVURRecovery::RemoveLeftover(const QString &id)
{
    ForgetLeftover(id);
    VURRecoveryStore::Remove(m_folder, id);
}

void TVURRecovery::Start(int intervalMs)
{
    m_timer.start(intervalMs);
}

void TVURRecovery::WaitForWriter()
{
    if (m_writer.valid())
        m_writer.wait();
}

void TVURRecovery::Update(bool wait)
{
    // A slow disk never queues copies up: the next round takes what is new.
    if (m_writer.valid() && !wait && m_writer.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    WaitForWriter();
    QElapsedTimer clock;
    clock.start();
    QList<TJob> jobs;
    const QList<TVURChildEditSynForm *> documents = m_documents ? m_documents() : QList<TVURChildEditSynForm *>();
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
            m_entries.append(TEntry{document, QStringLiteral("%1-%2").arg(m_session).arg(++m_nextId), 0});
            entry = m_entries.end() - 1;
        } else if (entry->changes == document->ChangeCount()) {
            continue;
        }
        entry->changes = document->ChangeCount();
        TJob job;
        job.record.id = entry->id;
        job.record.fileName = document->GetFileName();
        job.record.untitled = document->GetUntitled();
        job.record.encoding = document->Encoding() == VURTextFile::TVUREncoding::Latin1 ? QStringLiteral("latin1")
                                                                                        : QStringLiteral("utf8");
        job.record.byteOrderMark = document->HasByteOrderMark();
        job.record.saved = QDateTime::currentDateTimeUtc();
        job.record.text = document->TextBytes();
        jobs.append(job);
    }
    if (jobs.isEmpty()) {
        m_lastUpdateNs = clock.nsecsElapsed();
        return;
    }
    m_writer = std::async(std::launch::async, [folder = m_folder, jobs = std::move(jobs)] {
        for (const TJob &job : jobs) {
            try {
                if (job.remove)
                    VURRecoveryStore::Remove(folder, job.record.id);
                else
                    VURRecoveryStore::Write(folder, job.record);
            } catch (const std::exception &error) {
                qWarning("recovery copy of %s not written: %s", qPrintable(job.record.fileName), error.what());
            }
        }
    });
    m_lastUpdateNs = clock.nsecsElapsed();
    if (wait)
        WaitForWriter();
}

void TVURRecovery::RemoveOwn()
{
    m_timer.stop();
    WaitForWriter();
    for (const TEntry &entry : std::as_const(m_entries))
        VURRecoveryStore::Remove(m_folder, entry.id);
    m_entries.clear();
}

/*
 * Keeps recovery copies of documents as one file per id in a folder. Format writes a fixed first
 * line, a compact JSON header line and the raw text, and Parse reads that layout back, rejecting
 * anything else. Write stores the formatted bytes through VURSafeSave::WriteFileSafely, List
 * parses every record in the folder and Remove deletes one. The id is the file name without the
 * suffix.
 */
#include "VURRecoveryStore.h"

#include "VURSafeSave.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace VURRecoveryStore {

namespace {

const QByteArray kMagic = QByteArrayLiteral("QUILL-MIZ RECOVERY 1\n");
const QString kSuffix = QStringLiteral(".recovery");
// A copy of a whole article; a file far larger is no record of ours.
constexpr qint64 kMaxRecordBytes = qint64(1) << 31;

} // namespace

// An empty or relative XDG_STATE_HOME is ignored.
QString Folder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/quill-miz/recovery");
}

QByteArray Format(const TVURRecord &record)
{
    const QJsonObject header{{QStringLiteral("file"), record.fileName},
                             {QStringLiteral("untitled"), record.untitled},
                             {QStringLiteral("encoding"), record.encoding},
                             {QStringLiteral("bom"), record.byteOrderMark},
                             {QStringLiteral("saved"), record.saved.toUTC().toString(Qt::ISODateWithMs)}};
    // Compact JSON escapes line breaks inside strings, so the first newline after the magic line
    // ends the header and the text after it may hold any bytes.
    return kMagic + QJsonDocument(header).toJson(QJsonDocument::Compact) + '\n' + record.text;
}

std::optional<TVURRecord> Parse(const QByteArray &bytes, const QString &id)
{
    if (!bytes.startsWith(kMagic))
        return std::nullopt;
    const qsizetype end = bytes.indexOf('\n', kMagic.size());
    if (end < 0)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument header = QJsonDocument::fromJson(bytes.mid(kMagic.size(), end - kMagic.size()), &error);
    if (error.error != QJsonParseError::NoError || !header.isObject())
        return std::nullopt;
    const QJsonObject object = header.object();
    TVURRecord record;
    record.id = id;
    record.fileName = object.value(QStringLiteral("file")).toString();
    record.untitled = object.value(QStringLiteral("untitled")).toBool();
    // Any other encoding, a missing one included, reads as "utf8".
    record.encoding = object.value(QStringLiteral("encoding")).toString() == QLatin1String("latin1")
                          ? QStringLiteral("latin1")
                          : QStringLiteral("utf8");
    record.byteOrderMark = object.value(QStringLiteral("bom")).toBool();
    record.saved = QDateTime::fromString(object.value(QStringLiteral("saved")).toString(), Qt::ISODateWithMs);
    record.text = bytes.mid(end + 1);
    // A record without a file name could not be restored, so it counts as no record.
    if (record.fileName.isEmpty())
        return std::nullopt;
    return record;
}

void Write(const QString &folder, const TVURRecord &record)
{
    // The texts are the user's own work: nobody else may read them.
    QDir().mkpath(folder);
    // Applied on every write, so an existing folder with wider permissions is narrowed too.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    VURSafeSave::WriteFileSafely(folder + QLatin1Char('/') + record.id + kSuffix, Format(record));
}

QList<TVURRecord> List(const QString &folder)
{
    QList<TVURRecord> records;
    const QDir dir(folder);
    // QDir::Files without QDir::Hidden, so the hidden temporaries an interrupted write leaves are
    // not read.
    for (const QFileInfo &info : dir.entryInfoList({QLatin1Char('*') + kSuffix}, QDir::Files)) {
        if (info.size() > kMaxRecordBytes)
            continue;
        QFile file(info.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString id = info.fileName().chopped(kSuffix.size());
        if (std::optional<TVURRecord> record = Parse(file.readAll(), id))
            records.append(*record);
    }
    // Oversized, unreadable or unparsable files were skipped; std::sort is not stable, so equal
    // times come in no fixed order.
    std::sort(records.begin(), records.end(),
              [](const TVURRecord &a, const TVURRecord &b) { return a.saved < b.saved; });
    return records;
}

void Remove(const QString &folder, const QString &id)
{
    // A failed removal, as of an absent record, is ignored.
    QFile::remove(folder + QLatin1Char('/') + id + kSuffix);
}

} // namespace VURRecoveryStore

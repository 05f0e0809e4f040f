#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// Copies of unsaved documents, kept in a private folder so that a crash, a
// kill or a logout loses no typed text. One file a document: a header line,
// a line of JSON with where the text belongs, then the text's bytes.
namespace VURRecoveryStore {

struct TVURRecord
{
    // The record's file name in the folder, without ".recovery".
    QString id;
    // The document's file, or its untitled name.
    QString fileName;
    bool untitled = false;
    // How the document's file is stored: "utf8" or "latin1", with a byte
    // order mark or not. The text itself is always UTF-8 here.
    QString encoding = QStringLiteral("utf8");
    bool byteOrderMark = false;
    QDateTime saved;
    QByteArray text;
};

// "$XDG_STATE_HOME/quill-miz/recovery" (~/.local/state/... by default).
QString Folder();

QByteArray Format(const TVURRecord &record);
// The record in a file's bytes; none for bytes that are not a record.
std::optional<TVURRecord> Parse(const QByteArray &bytes, const QString &id);

// Makes the folder (for the user alone) and writes the record so that the
// file is the old or the new record at every instant. Raises EVURException.
void Write(const QString &folder, const TVURRecord &record);
// Every readable record, oldest first.
QList<TVURRecord> List(const QString &folder);
void Remove(const QString &folder, const QString &id);

} // namespace VURRecoveryStore

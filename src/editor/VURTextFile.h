#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>

// Article files are byte files: UTF-8 when the bytes are valid UTF-8,
// otherwise Latin-1, written back the same way, line breaks as they are, so
// an unchanged text gives back every byte.
namespace VURTextFile {

enum class TVUREncoding { Utf8, Latin1 };

struct TVURTextContent
{
    QString text;
    TVUREncoding encoding = TVUREncoding::Utf8;
    // The UTF-8 byte order mark the file began with; it is not in the text.
    bool byteOrderMark = false;
};

// Raises EVURException with the reason in words when the file cannot be read.
TVURTextContent ReadTextFile(const QString &fileName);
// A file read in pieces of UTF-8 (a Latin-1 file converted), so that a
// large file is never held whole beside the control's copy. `start` comes
// before the first piece with the number of UTF-8 bytes to come, and once
// more when the file turns out not to be UTF-8 and the pieces begin again.
// Pieces end between characters; the UTF-8 byte order mark is not in them.
// `piece` returns false to stop the reading.
struct TVURPieceSink
{
    std::function<void(qint64 utf8Bytes)> start;
    std::function<bool(QByteArrayView utf8, qint64 fileBytesRead, qint64 fileBytes)> piece;
};
struct TVURPiecesRead
{
    TVUREncoding encoding = TVUREncoding::Utf8;
    bool byteOrderMark = false;
    // False when the sink stopped the reading.
    bool complete = true;
};
constexpr qint64 kPieceBytes = 4 * 1024 * 1024;
// A file this large takes long and much memory to open: the user is asked
// first, and its progress shows at once.
constexpr qint64 kLargeFileBytes = 64 * 1024 * 1024;
// Decides encoding and mark as ReadTextFile does. Raises EVURException.
TVURPiecesRead ReadTextFileInPieces(const QString &fileName, const TVURPieceSink &sink,
                                    qint64 pieceBytes = kPieceBytes);

// Writes so that the name holds the old or the new text at every instant,
// following links and keeping owner and mode (VURSafeSave). A text that
// Latin-1 cannot hold is written as UTF-8. Raises EVURException.
void WriteTextFile(const QString &fileName, const QString &text, TVUREncoding encoding, bool byteOrderMark = false);

QByteArray Encode(const QString &text, TVUREncoding encoding, bool byteOrderMark = false);
// The same for a text given as valid UTF-8 bytes, which come back as they
// are (shared, not copied) when they are what the file holds.
QByteArray EncodeUtf8(const QByteArray &utf8, TVUREncoding encoding, bool byteOrderMark = false);
// Whether valid UTF-8 bytes hold only characters Latin-1 has.
bool FitsLatin1(QByteArrayView utf8);
// Whether the encoding can hold every character of the text as it is.
bool Fits(const QString &text, TVUREncoding encoding);
// The line break a text uses: that of its first line, LF without one.
QString FirstLineBreak(const QString &text);
TVURTextContent Decode(const QByteArray &bytes);

// What a file looked like on disk, to notice another program's change.
struct TVURDiskStamp
{
    bool exists = false;
    qint64 size = -1;
    QDateTime modified;
    bool operator==(const TVURDiskStamp &) const = default;
};
TVURDiskStamp DiskStamp(const QString &fileName);

} // namespace VURTextFile

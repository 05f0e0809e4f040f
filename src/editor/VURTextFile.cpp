/*
 * Reads and writes text files as UTF-8 or Latin-1. A file whose bytes are not all valid UTF-8 is
 * read as Latin-1 as a whole, and a leading UTF-8 byte order mark is taken off and reported. The
 * piecewise reader passes UTF-8 pieces to a sink with progress counts, and it restarts as Latin-1
 * on the first decoding error. Writing encodes back, falling back to UTF-8 when the text does not
 * fit Latin-1, and saves through VURSafeSave. DiskStamp records a file's existence, size and
 * modification time.
 */
#include "VURTextFile.h"

#include "VURFiles.h"
#include "VURKernel.h"
#include "VURSafeSave.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QVarLengthArray>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace VURTextFile {

namespace {

const char kByteOrderMark[] = "\xef\xbb\xbf";

void OpenForReading(QFile &file)
{
    // Opening a named pipe or a device would wait for a writer for ever.
    const QFileInfo info(file.fileName());
    if (info.exists() && !info.isFile() && !info.isDir())
        throw EVURException(QStringLiteral("<PLK>To nie jest zwykły plik.<ENU>It is not a regular file."));
    // errno is cleared and saved right after open, so the error code is built from this call's
    // failure.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        const int saved = errno;
        VURFiles::RaiseIOError(VURFiles::IOErrorCodeFromFileError(file.error(), saved));
    }
}

// The next bytes of the file after the `kept` bytes already at the buffer's
// start; the number read, 0 at the end.
qint64 ReadOn(QFile &file, QByteArray &buffer, qint64 kept, qint64 pieceBytes)
{
    // The buffer is grown for a full piece after the kept bytes, then shrunk to what was actually
    // read.
    buffer.resize(kept + pieceBytes);
    errno = 0;
    const qint64 read = file.read(buffer.data() + kept, pieceBytes);
    if (read < 0)
        VURFiles::RaiseIOError(VURFiles::IOErrorCodeFromFileError(file.error(), errno));
    buffer.resize(kept + read);
    return read;
}

// The bytes at the end that begin a character the piece does not finish:
// they wait for the next piece.
qsizetype UnfinishedTail(QByteArrayView bytes)
{
    const qsizetype size = bytes.size();
    // Scans back past continuation bytes to the lead byte, up to four bytes. Example: an ending E2
    // 82 has a three-byte lead two bytes back, so 2 bytes are held. E2 82 AC is complete and gives
    // 0.
    for (qsizetype back = 1; back <= 4 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(bytes[size - back]);
        if ((byte & 0xC0) == 0x80)
            continue; // inside a character
        const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return back < length ? back : 0;
    }
    return 0;
}

// The whole file's bytes taken as Latin-1, each above 127 two UTF-8 bytes.
TVURPiecesRead ReadLatin1InPieces(QFile &file, const TVURPieceSink &sink, qint64 pieceBytes)
{
    QByteArray buffer;
    qint64 utf8Bytes = 0;
    // The first pass only counts UTF-8 bytes, so sink.start gets the total before any piece is
    // sent.
    file.seek(0);
    while (ReadOn(file, buffer, 0, pieceBytes) > 0) {
        utf8Bytes += buffer.size();
        for (const char byte : std::as_const(buffer))
            utf8Bytes += static_cast<unsigned char>(byte) >> 7;
    }
    sink.start(utf8Bytes);
    file.seek(0);
    QByteArray utf8;
    qint64 done = 0;
    while (ReadOn(file, buffer, 0, pieceBytes) > 0) {
        done += buffer.size();
        utf8.resize(2 * buffer.size());
        char *out = utf8.data();
        for (const char byte : std::as_const(buffer)) {
            const auto code = static_cast<unsigned char>(byte);
            if (code < 0x80) {
                *out++ = byte;
            } else {
                *out++ = char(0xC0 | (code >> 6));
                *out++ = char(0x80 | (code & 0x3F));
            }
        }
        // A false from the sink ends the read early.
        if (!sink.piece(QByteArrayView(utf8.constData(), out - utf8.constData()), done, file.size()))
            return {TVUREncoding::Latin1, false, false};
    }
    return {TVUREncoding::Latin1, false, true};
}

} // namespace

TVURTextContent Decode(const QByteArray &bytes)
{
    // ConvertInitialBom keeps a leading mark as U+FEFF in the text, which is why it is removed by
    // hand below.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    TVURTextContent content;
    content.text = decoder.decode(bytes);
    // A single invalid sequence anywhere makes the whole file Latin-1, which can decode any bytes.
    if (decoder.hasError()) {
        content.text = QString::fromLatin1(bytes);
        content.encoding = TVUREncoding::Latin1;
    } else if (bytes.startsWith(kByteOrderMark)) {
        content.text.remove(0, 1);
        content.byteOrderMark = true;
    }
    return content;
}

bool Fits(const QString &text, TVUREncoding encoding)
{
    if (encoding == TVUREncoding::Utf8)
        return true;
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

QByteArray Encode(const QString &text, TVUREncoding encoding, bool byteOrderMark)
{
    // Latin-1 is written only when every character fits. Otherwise the text goes out as UTF-8, and
    // the byteOrderMark flag applies only there.
    if (encoding == TVUREncoding::Latin1 && Fits(text, encoding))
        return text.toLatin1();
    return byteOrderMark ? QByteArray(kByteOrderMark) + text.toUtf8() : text.toUtf8();
}

bool FitsLatin1(QByteArrayView utf8)
{
    // U+0100 and above begin with a byte from 0xC4 on.
    for (const char byte : utf8) {
        if (static_cast<unsigned char>(byte) >= 0xC4)
            return false;
    }
    return true;
}

// Converts two-byte sequences straight to their Latin-1 byte without a UTF-16 step. Example: C3 A9
// gives ((0xC3 & 3) << 6) | (0xA9 & 0x3F) = 0xE9. A lone last byte is copied unchanged.
QByteArray EncodeUtf8(const QByteArray &utf8, TVUREncoding encoding, bool byteOrderMark)
{
    if (encoding == TVUREncoding::Latin1 && FitsLatin1(utf8)) {
        QByteArray latin1(utf8.size(), Qt::Uninitialized);
        char *out = latin1.data();
        for (qsizetype i = 0; i < utf8.size(); ++i) {
            const auto byte = static_cast<unsigned char>(utf8[i]);
            if (byte < 0x80 || i + 1 == utf8.size())
                *out++ = char(byte);
            else
                *out++ = char(((byte & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
        }
        latin1.truncate(out - latin1.constData());
        return latin1;
    }
    return byteOrderMark ? QByteArray(kByteOrderMark) + utf8 : utf8;
}

// Gives the kind of the first line break found, or LF when the text has none.
QString FirstLineBreak(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\n'))
            return QStringLiteral("\n");
        if (text.at(i) == QLatin1Char('\r'))
            return i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n') ? QStringLiteral("\r\n")
                                                                              : QStringLiteral("\r");
    }
    return QStringLiteral("\n");
}

TVURTextContent ReadTextFile(const QString &fileName)
{
    QFile file(fileName);
    OpenForReading(file);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        VURFiles::RaiseIOError(VURFiles::IOErrorCodeFromFileError(file.error(), errno));
    return Decode(bytes);
}

TVURPiecesRead ReadTextFileInPieces(const QString &fileName, const TVURPieceSink &sink, qint64 pieceBytes)
{
    QFile file(fileName);
    OpenForReading(file);
    // A byte order mark is whole in the first piece.
    pieceBytes = std::max<qint64>(pieceBytes, 4);
    QByteArray buffer;
    // The decoder is stateless, so each piece must end on a character boundary; the held-back tail
    // makes sure it does.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Room for one piece decoded, reused: only whether it decodes matters.
    QVarLengthArray<QChar> decoded;
    TVURPiecesRead read;
    qint64 done = 0;
    qsizetype kept = 0;
    bool first = true;
    for (;;) {
        const qint64 got = ReadOn(file, buffer, kept, pieceBytes);
        done += got;
        // At the end an unfinished character is decoded as it is: an error.
        const qsizetype tail = got > 0 ? UnfinishedTail(buffer) : 0;
        QByteArrayView utf8(buffer.constData(), buffer.size() - tail);
        decoded.resize(qsizetype(decoder.requiredSpace(utf8.size())));
        decoder.appendToBuffer(decoded.data(), utf8);
        if (decoder.hasError())
            return ReadLatin1InPieces(file, sink, pieceBytes);
        if (first) {
            first = false;
            read.byteOrderMark = utf8.startsWith(kByteOrderMark);
            // The size given to the sink excludes the mark, matching the bytes it will receive. An
            // empty file still gets start(0) before returning.
            sink.start(file.size() - (read.byteOrderMark ? 3 : 0));
            if (read.byteOrderMark)
                utf8 = utf8.sliced(3);
        }
        if (got == 0)
            return read;
        // done counts raw file bytes, so progress is measured against file.size().
        if (!utf8.isEmpty() && !sink.piece(utf8, done, file.size())) {
            read.complete = false;
            return read;
        }
        // The unfinished character moves to the buffer's start.
        std::memmove(buffer.data(), buffer.constData() + buffer.size() - tail, size_t(tail));
        kept = tail;
    }
}

void WriteTextFile(const QString &fileName, const QString &text, TVUREncoding encoding, bool byteOrderMark)
{
    VURSafeSave::WriteFileSafely(fileName, Encode(text, encoding, byteOrderMark));
}

TVURDiskStamp DiskStamp(const QString &fileName)
{
    const QFileInfo info(fileName);
    TVURDiskStamp stamp;
    stamp.exists = info.exists();
    if (stamp.exists) {
        stamp.size = info.size();
        stamp.modified = info.lastModified();
    }
    return stamp;
}

} // namespace VURTextFile

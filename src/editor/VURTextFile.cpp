#include "VURTextFile.h"

#include "VURFiles.h"
#include "VURSafeSave.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>

namespace VURTextFile {

namespace {

const char kByteOrderMark[] = "\xef\xbb\xbf";

} // namespace

TVURTextContent Decode(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    TVURTextContent content;
    content.text = decoder.decode(bytes);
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
    if (encoding == TVUREncoding::Latin1 && Fits(text, encoding))
        return text.toLatin1();
    return byteOrderMark ? QByteArray(kByteOrderMark) + text.toUtf8() : text.toUtf8();
}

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
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        const int saved = errno;
        VURFiles::RaiseIOError(VURFiles::IOErrorCodeFromFileError(file.error(), saved));
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        VURFiles::RaiseIOError(VURFiles::IOErrorCodeFromFileError(file.error(), errno));
    return Decode(bytes);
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

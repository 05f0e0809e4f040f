#include "VURTextFile.h"

#include "VURFiles.h"
#include "VURSafeSave.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>

namespace VURTextFile {

TVURTextContent Decode(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    TVURTextContent content;
    content.text = decoder.decode(bytes);
    if (decoder.hasError()) {
        content.text = QString::fromLatin1(bytes);
        content.encoding = TVUREncoding::Latin1;
    }
    return content;
}

QByteArray Encode(const QString &text, TVUREncoding encoding)
{
    if (encoding == TVUREncoding::Latin1) {
        bool fits = true;
        for (const QChar c : text) {
            if (c.unicode() > 0xFF) {
                fits = false;
                break;
            }
        }
        if (fits)
            return text.toLatin1();
    }
    return text.toUtf8();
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

void WriteTextFile(const QString &fileName, const QString &text, TVUREncoding encoding)
{
    VURSafeSave::WriteFileSafely(fileName, Encode(text, encoding));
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

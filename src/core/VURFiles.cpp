/*
 * Turns system and Qt file errors into numbered codes, and those codes into bilingual messages
 * thrown as EVURException. IOErrorCodeFromFileError and RaiseErrnoError feed a code through
 * IOErrorText and RaiseIOError. Errors outside the table get a generic unknown-error text that
 * includes the number or the system message. Filter helpers build dialog filter strings of
 * description and mask pairs separated by '|'. The path helpers derive backup names, paths
 * relative to a base and comparable names, going through canonical paths when symbolic links may
 * differ.
 */
#include "VURFiles.h"

#include "VURKernel.h"
#include "VURLang.h"
#include "VURSafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VURFiles {

namespace {

// The %s receives either the unknown code number or the system's error text.
const char *const kUnknownError = "<PLK>Nieznany błąd: %s.<ENU>Unknown error: %s.";

QString BaseWithDelimiter(const QString &base)
{
    // The trailing slash keeps a base "/home/u" from matching "/home/ux/a"; cleanPath of "/"
    // already ends in a slash, so no second one is added.
    QString result = QDir::cleanPath(base);
    if (!result.endsWith(QLatin1Char('/')))
        result += QLatin1Char('/');
    return result;
}

// Position of the extension's dot inside the file-name part, or -1.
qsizetype ExtensionDot(const QString &name)
{
    // Only a dot after the last slash counts. For "a.d/b" the slash is at 3 and the dot at 1, so
    // the result is -1.
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > slash ? dot : -1;
}

} // namespace

const QList<QPair<QString, QString>> &IOErrorTexts()
{
    // Keys are "IOErr" followed by a zero-padded four-digit code, the form IOErrorText builds.
    static const QList<QPair<QString, QString>> table = {
        {QStringLiteral("IOErr0002"), QStringLiteral("<PLK>Plik nie został znaleziony.<ENU>File not found.")},
        {QStringLiteral("IOErr0003"), QStringLiteral("<PLK>Katalog nie został znaleziony.<ENU>Path not found.")},
        {QStringLiteral("IOErr0004"), QStringLiteral("<PLK>Za dużo otwartych plików.<ENU>Too many open files.")},
        {QStringLiteral("IOErr0005"), QStringLiteral("<PLK>Brak dostępu.<ENU>Access denied.")},
        {QStringLiteral("IOErr0006"), QStringLiteral("<PLK>Nieprawidłowy uchwyt.<ENU>Invalid handle.")},
        {QStringLiteral("IOErr0008"), QStringLiteral("<PLK>Za mało pamięci.<ENU>Not enough memory.")},
        {QStringLiteral("IOErr0010"), QStringLiteral("<PLK>Nieprawidłowe środowisko.<ENU>Invalid environment.")},
        {QStringLiteral("IOErr0011"), QStringLiteral("<PLK>Nieprawidłowy format.<ENU>Invalid format.")},
        {QStringLiteral("IOErr0012"), QStringLiteral("<PLK>Nieprawidłowy kod dostępu.<ENU>Invalid access code.")},
        {QStringLiteral("IOErr0015"), QStringLiteral("<PLK>Nieprawidłowy numer dysku.<ENU>Invalid drive number.")},
        {QStringLiteral("IOErr0016"), QStringLiteral("<PLK>Nie można usunąć aktualnego katalogu.<ENU>Cannot remove current directory.")},
        {QStringLiteral("IOErr0017"), QStringLiteral("<PLK>Nie można zmienić nazwy między dyskami.<ENU>Cannot rename across drives.")},
        {QStringLiteral("IOErr0018"), QStringLiteral("<PLK>Nie ma więcej plików.<ENU>No more files.")},
        {QStringLiteral("IOErr0021"), QStringLiteral("<PLK>Brak dysku w kieszeni.<ENU>No disk in drive.")},
        {QStringLiteral("IOErr0032"), QStringLiteral("<PLK>Brak dostępu - prawdopodobnie plik używany przez inną aplikację.<ENU>File access denied - possibly in use by another application.")},
        {QStringLiteral("IOErr0100"), QStringLiteral("<PLK>Błąd czytania z dysku.<ENU>Disk read error.")},
        {QStringLiteral("IOErr0101"), QStringLiteral("<PLK>Błąd pisania na dysk.<ENU>Disk write error.")},
        {QStringLiteral("IOErr0102"), QStringLiteral("<PLK>Plik nie został przypisany.<ENU>File not assigned.")},
        {QStringLiteral("IOErr0103"), QStringLiteral("<PLK>Plik nie został otwarty.<ENU>File not open.")},
        {QStringLiteral("IOErr0104"), QStringLiteral("<PLK>Plik nie został otwarty do czytania.<ENU>File not open for input.")},
        {QStringLiteral("IOErr0105"), QStringLiteral("<PLK>Plik nie został otwarty do pisania.<ENU>File not open for output.")},
        {QStringLiteral("IOErr0106"), QStringLiteral("<PLK>Nieprawidłowy format numeryczny.<ENU>Invalid numeric format.")},
        {QStringLiteral("IOErr0112"), QStringLiteral("<PLK>Prawdopodobnie brak miejsca na dysku.<ENU>Probably disk out of space.")},
        {QStringLiteral("IOErr0150"), QStringLiteral("<PLK>Dysk jest zabezpieczony przed pisaniem.<ENU>Disk is write-protected.")},
        {QStringLiteral("IOErr0151"), QStringLiteral("<PLK>Zła struktura żądania do dysku.<ENU>Bad drive request structure length.")},
        {QStringLiteral("IOErr0152"), QStringLiteral("<PLK>Dysk nie jest gotowy.<ENU>Drive not ready.")},
        {QStringLiteral("IOErr0154"), QStringLiteral("<PLK>Błąd CRC w danych.<ENU>CRC error in data.")},
        {QStringLiteral("IOErr0156"), QStringLiteral("<PLK>Błąd szukania na dysku.<ENU>Disk seek error.")},
        {QStringLiteral("IOErr0157"), QStringLiteral("<PLK>Nieznany typ nośnika.<ENU>Unknown media type.")},
        {QStringLiteral("IOErr0158"), QStringLiteral("<PLK>Sektor nie został znaleziony.<ENU>Sector not found.")},
        {QStringLiteral("IOErr0161"), QStringLiteral("<PLK>Nieprawidłowa nazwa ścieżki.<ENU>Invalid path name.")},
    };
    return table;
}

QString IOErrorText(int code)
{
    // The range check keeps the number at most four digits, so the padded key cannot grow longer
    // than the table's keys.
    if (code < 0 || code > 9999)
        return QString();
    // Code 32, for example, becomes "IOErr0032", whose text is the access-denied message about
    // another application.
    const QString name = QStringLiteral("IOErr") + QString::number(code).rightJustified(4, QLatin1Char('0'));
    for (const auto &entry : IOErrorTexts()) {
        if (entry.first == name)
            return entry.second;
    }
    return QString();
}

QString IOErrorName(int code)
{
    // Returns the key only for codes the table knows, so an unknown code gives an empty name, not
    // an invented one.
    if (IOErrorText(code).isEmpty())
        return QString();
    return QStringLiteral("IOErr") + QString::number(code).rightJustified(4, QLatin1Char('0'));
}

void RaiseIOError(int code)
{
    const QString text = IOErrorText(code);
    if (!text.isEmpty())
        throw EVURException(text);
    // A code missing from the table still throws, with its number in the unknown-error text.
    throw EVURException(QString::fromUtf8(kUnknownError), {QString::number(code)});
}

int IOErrorCodeFromErrno(int error, IODirection direction)
{
    // Each errno is mapped to the table code of the nearest message. The codes returned here all
    // have entries in IOErrorTexts, and 0 means no mapping.
    switch (error) {
    case ENOENT:
        return 2;
    case ENOTDIR:
        return 3;
    case EMFILE:
    case ENFILE:
        return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
        return 5;
    case EBADF:
        return 6;
    case ENOMEM:
        return 8;
    case ENOEXEC:
        return 11;
    case EINVAL:
        return 12;
    case EXDEV:
        return 17;
    case ENOMEDIUM:
        return 21;
    case EBUSY:
    case ETXTBSY:
        return 32;
    case EIO:
        // The same EIO becomes a read or a write error depending on the direction the caller
        // names.
        return direction == IODirection::Write ? 101 : 100;
    case ENOSPC:
        return 112;
    case EROFS:
        return 150;
    case ENXIO:
    case ENODEV:
        return 152;
    case ESPIPE:
        return 156;
    case EMEDIUMTYPE:
        return 157;
    case ENAMETOOLONG:
    case ELOOP:
        return 161;
    default:
        return 0;
    }
}

int IOErrorCodeFromFileError(QFileDevice::FileError error, int savedErrno, IODirection direction)
{
    if (error == QFileDevice::NoError)
        return 0;
    // The saved errno is more specific than Qt's error class, so it is tried first. Qt's class is
    // used only when errno has no mapping.
    if (const int code = IOErrorCodeFromErrno(savedErrno, direction))
        return code;
    switch (error) {
    case QFileDevice::ReadError:
        return 100;
    case QFileDevice::WriteError:
        return 101;
    case QFileDevice::ResourceError:
    case QFileDevice::ResizeError:
        return 112;
    case QFileDevice::PermissionsError:
        return 5;
    case QFileDevice::PositionError:
        return 156;
    case QFileDevice::OpenError:
        // A failed open is reported as the file not being open for the direction in question,
        // input or output.
        return direction == IODirection::Write ? 105 : 104;
    default:
        return direction == IODirection::Write ? 101 : 100;
    }
}

void RaiseErrnoError(int error, IODirection direction)
{
    // RaiseIOError always throws, so the checks below run only for errno values that map to 0.
    if (const int code = IOErrorCodeFromErrno(error, direction))
        RaiseIOError(code);
    // Limits a user meets on a shared machine, named as they are.
    if (error == EDQUOT)
        throw EVURException(QStringLiteral("<PLK>Przekroczono przydział miejsca na dysku.<ENU>Disk quota exceeded."));
    if (error == EFBIG)
        throw EVURException(QStringLiteral(
            "<PLK>Plik jest za duży: przekracza dopuszczalny rozmiar pliku.<ENU>File too large: it exceeds the file "
            "size limit."));
    // Anything left unmapped carries the system's own text for the errno in the unknown-error
    // message.
    throw EVURException(QString::fromUtf8(kUnknownError), {QString::fromLocal8Bit(std::strerror(error))});
}

QString ExtensionMask(const QString &extension)
{
    // Accepts the extension with or without its dot: ".miz" and "miz" both give "*.miz".
    if (extension.startsWith(QLatin1Char('.')))
        return QLatin1Char('*') + extension;
    return QStringLiteral("*.") + extension;
}

void AddFileFilter(const QString &description, const QString &mask, QString &filter)
{
    if (!filter.isEmpty())
        filter += QLatin1Char('|');
    // The result has the form "Mizar (*.miz)|*.miz": each pair is shown text, then mask, and pairs
    // are joined by '|'.
    filter += QStringLiteral("%1 (%2)|%3").arg(description, mask, mask);
}

void BuildFileFilter(const QStringList &descriptions, const QStringList &masks, QString &filter,
                     bool withAllFiles)
{
    filter.clear();
    // When the lists differ in length the filter stays empty, without even the all-files pair.
    if (descriptions.size() != masks.size())
        return;
    for (qsizetype i = 0; i < descriptions.size(); ++i)
        AddFileFilter(descriptions.at(i), masks.at(i), filter);
    if (withAllFiles)
        AddFileFilter(TranslateText(QStringLiteral("<PLK>Wszystkie pliki<ENU>All files")),
                      QStringLiteral("*.*"), filter);
}

qint64 FileSizeOf(const QString &name)
{
    const QByteArray encoded = QFile::encodeName(name);
    // Opening and then calling fstat gives the size of the file actually opened, and an open
    // failure reports its own errno.
    const int fd = ::open(encoded.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        RaiseErrnoError(errno);
    struct stat info;
    const int result = ::fstat(fd, &info);
    // Saved before close, since close may set errno and hide the fstat failure.
    const int savedErrno = errno;
    ::close(fd);
    if (result != 0)
        RaiseErrnoError(savedErrno);
    return qint64(info.st_size);
}

QString BackupFileName(const QString &name)
{
    const qsizetype dot = ExtensionDot(name);
    if (dot < 0)
        return name + QStringLiteral(".~");
    // "a/b.miz" becomes "a/b.~miz"; a name with no extension, such as "a/b" or "a.d/b", becomes
    // "a/b.~" or "a.d/b.~".
    return name.left(dot) + QStringLiteral(".~") + name.mid(dot + 1);
}

bool CreateBackupFile(const QString &name)
{
    return VURSafeSave::KeepBackup(name);
}

QString RelativePath(const QString &path, const QString &base)
{
    // An empty base means there is nothing to be relative to, and the path is returned as given.
    if (base.isEmpty())
        return path;
    const QString prefix = BaseWithDelimiter(base);
    const QString cleaned = QDir::cleanPath(path);
    // With base "/home/u" and path "/home/u/x/y.miz", the prefix "/home/u/" is stripped, leaving
    // "x/y.miz".
    if (cleaned.startsWith(prefix))
        return cleaned.mid(prefix.size());
    // The same file may be reached through a symbolic link.
    const QString canonicalBase = QFileInfo(base).canonicalFilePath();
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath is empty for paths that do not exist, so this second try only helps when
    // both exist.
    if (!canonicalBase.isEmpty() && !canonicalPath.isEmpty()) {
        const QString canonicalPrefix = BaseWithDelimiter(canonicalBase);
        if (canonicalPath.startsWith(canonicalPrefix))
            return canonicalPath.mid(canonicalPrefix.size());
    }
    // When neither comparison matches, the path comes back unchanged and uncleaned.
    return path;
}

QString ComparableFileName(const QString &name)
{
    if (name.isEmpty())
        return QString();
    const QFileInfo info(name);
    const QString canonical = info.canonicalFilePath();
    // Links are resolved when the file exists. Otherwise the cleaned absolute path is used, so
    // names of files not yet created can still be compared.
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool SameFileName(const QString &a, const QString &b)
{
    // Two empty names compare equal, because both give an empty string.
    return ComparableFileName(a) == ComparableFileName(b);
}

QString RelativeToCurrentDir(const QString &path)
{
    return RelativePath(path, QDir::currentPath());
}

} // namespace VURFiles

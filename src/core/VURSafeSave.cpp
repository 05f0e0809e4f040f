#include "VURSafeSave.h"

#include "VURFiles.h"
#include "VURKernel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace VURSafeSave {

namespace {

constexpr int kMaxLinks = 40;

// Closes a descriptor on every path out.
class TDescriptor
{
public:
    explicit TDescriptor(int fd) : m_fd(fd) {}
    ~TDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    TDescriptor(const TDescriptor &) = delete;
    TDescriptor &operator=(const TDescriptor &) = delete;
    int Get() const { return m_fd; }
    // Closes now; close reports late write errors of some file systems.
    int Close()
    {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

// A temporary file that is removed unless it was put in place.
class TTemporary
{
public:
    explicit TTemporary(const QByteArray &name) : m_name(name) {}
    ~TTemporary()
    {
        if (!m_name.isEmpty())
            ::unlink(m_name.constData());
    }
    TTemporary(const TTemporary &) = delete;
    TTemporary &operator=(const TTemporary &) = delete;
    const QByteArray &Name() const { return m_name; }
    void Keep() { m_name.clear(); }

private:
    QByteArray m_name;
};

[[noreturn]] void Raise(int error)
{
    VURFiles::RaiseErrnoError(error, VURFiles::IODirection::Write);
}

bool WriteAll(int fd, const char *data, qint64 size, qint64 offset = -1)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t written = offset < 0 ? ::write(fd, data + done, size_t(size - done))
                                           : ::pwrite(fd, data + done, size_t(size - done), off_t(offset + done));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        done += written;
    }
    return true;
}

QByteArray FolderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray BaseOf(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// A new hidden file in the folder; -1 with errno set when none can be made.
int MakeTemporary(const QByteArray &folder, const QByteArray &base, QByteArray *name)
{
    QByteArray pattern = folder + "/." + base + ".quill-XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd >= 0)
        *name = pattern;
    return fd;
}

void SyncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

mode_t CurrentUmask()
{
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

bool InGroup(gid_t group)
{
    if (::getegid() == group || ::geteuid() == 0)
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(size_t(count), 0);
    const int got = ::getgroups(count, groups.data());
    for (int i = 0; i < got; ++i) {
        if (groups[size_t(i)] == group)
            return true;
    }
    return false;
}

QByteArray BackupOf(const QByteArray &path)
{
    return QFile::encodeName(VURFiles::BackupFileName(QFile::decodeName(path)));
}

// Where the backup link is made before it takes the backup's name; one
// left by a killed save is the program's own, not another link.
QByteArray BackupLinkOf(const QByteArray &backup)
{
    return FolderOf(backup) + "/." + BaseOf(backup) + ".quill-link";
}

bool SameFile(const QByteArray &name, const struct stat &info)
{
    struct stat other;
    return ::lstat(name.constData(), &other) == 0 && other.st_dev == info.st_dev && other.st_ino == info.st_ino;
}

// Links of the file besides its name and the program's own backup links.
nlink_t OtherLinks(const QByteArray &path, const struct stat &info)
{
    nlink_t links = info.st_nlink > 0 ? info.st_nlink - 1 : 0;
    const QByteArray backup = BackupOf(path);
    for (const QByteArray &own : {backup, BackupLinkOf(backup)}) {
        if (links > 0 && SameFile(own, info))
            --links;
    }
    return links;
}

bool InPlace(const QByteArray &path, const struct stat &info)
{
    if (OtherLinks(path, info) > 0 || info.st_uid != ::geteuid())
        return true;
    // A new file takes the folder's group where the folder says so.
    struct stat folder;
    gid_t newGroup = ::getegid();
    if (::stat(FolderOf(path).constData(), &folder) == 0 && (folder.st_mode & S_ISGID))
        newGroup = folder.st_gid;
    return info.st_gid != newGroup && !InGroup(info.st_gid);
}

// Copies the file to a temporary beside the backup and puts it in place.
bool CopyToBackup(const QByteArray &path, const struct stat &info, const QByteArray &backup)
{
    TDescriptor source(::open(path.constData(), O_RDONLY | O_CLOEXEC));
    if (source.Get() < 0)
        return false;
    QByteArray temporaryName;
    TDescriptor target(MakeTemporary(FolderOf(backup), BaseOf(backup), &temporaryName));
    if (target.Get() < 0)
        return false;
    TTemporary temporary(temporaryName);
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t got = ::read(source.Get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        if (!WriteAll(target.Get(), buffer.data(), got))
            return false;
    }
    ::fchmod(target.Get(), info.st_mode & 07777);
    if (::fsync(target.Get()) != 0 || target.Close() != 0)
        return false;
    if (::rename(temporaryName.constData(), backup.constData()) != 0)
        return false;
    temporary.Keep();
    return true;
}

void WriteInPlace(const QByteArray &path, const QByteArray &bytes)
{
    TDescriptor file(::open(path.constData(), O_WRONLY | O_CLOEXEC));
    if (file.Get() < 0)
        Raise(errno);
    // Asking for the room first leaves the file untouched when there is none.
    if (!bytes.isEmpty() && ::fallocate(file.Get(), 0, 0, off_t(bytes.size())) != 0 && errno != EOPNOTSUPP
        && errno != ENOSYS)
        Raise(errno);
    if (!WriteAll(file.Get(), bytes.constData(), bytes.size(), 0) || ::ftruncate(file.Get(), off_t(bytes.size())) != 0
        || ::fsync(file.Get()) != 0)
        Raise(errno);
    if (file.Close() != 0)
        Raise(errno);
}

} // namespace

QString ResolvedFileName(const QString &name)
{
    QString current = QFileInfo(name).absoluteFilePath();
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        const QFileInfo info(current);
        if (!info.isSymLink())
            return QDir::cleanPath(current);
        QString target = info.symLinkTarget();
        if (target.isEmpty())
            return QDir::cleanPath(current);
        current = target;
    }
    return QDir::cleanPath(current);
}

bool MustWriteInPlace(const QString &resolvedName)
{
    const QByteArray path = QFile::encodeName(resolvedName);
    struct stat info;
    return ::stat(path.constData(), &info) == 0 && S_ISREG(info.st_mode) && InPlace(path, info);
}

bool KeepBackup(const QString &name)
{
    const QString resolved = ResolvedFileName(name);
    const QByteArray path = QFile::encodeName(resolved);
    struct stat info;
    // Without the file there is nothing to keep, and an older backup may
    // be the only copy left.
    if (::stat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == 0)
        return true;
    const QByteArray backup = BackupOf(path);
    if (!InPlace(path, info)) {
        // The backup is the old file itself: no byte is copied. Linked under
        // a temporary name first, so an older backup stays until then.
        const QByteArray temporaryName = BackupLinkOf(backup);
        ::unlink(temporaryName.constData());
        if (::link(path.constData(), temporaryName.constData()) == 0) {
            TTemporary temporary(temporaryName);
            if (::rename(temporaryName.constData(), backup.constData()) == 0) {
                temporary.Keep();
                return true;
            }
        }
    }
    return CopyToBackup(path, info, backup);
}

void WriteFileSafely(const QString &name, const QByteArray &bytes)
{
    const QByteArray path = QFile::encodeName(ResolvedFileName(name));
    struct stat info;
    const bool exists = ::stat(path.constData(), &info) == 0;
    // Another program put a folder where the file was: it is not replaced.
    if (exists && S_ISDIR(info.st_mode))
        throw EVURException(QStringLiteral("<PLK>W miejscu pliku stoi folder: %s<ENU>A folder stands in the file's place: %s"),
                            {QFile::decodeName(path)});
    if (exists && S_ISREG(info.st_mode) && InPlace(path, info)) {
        WriteInPlace(path, bytes);
        return;
    }
    const QByteArray folder = FolderOf(path);
    QByteArray temporaryName;
    TDescriptor file(MakeTemporary(folder, BaseOf(path), &temporaryName));
    // A folder that takes no new file takes no backup either: the file is
    // not written in place without one.
    if (file.Get() < 0)
        Raise(errno);
    TTemporary temporary(temporaryName);
    if (!WriteAll(file.Get(), bytes.constData(), bytes.size()))
        Raise(errno);
    const mode_t mode = exists ? (info.st_mode & 07777) : (0666 & ~CurrentUmask());
    if (::fchmod(file.Get(), mode) != 0)
        Raise(errno);
    if (exists) {
        struct stat made;
        if (::fstat(file.Get(), &made) == 0 && made.st_gid != info.st_gid && ::fchown(file.Get(), uid_t(-1), info.st_gid) != 0)
            Raise(errno);
    }
    if (::fsync(file.Get()) != 0)
        Raise(errno);
    if (file.Close() != 0)
        Raise(errno);
    if (::rename(temporaryName.constData(), path.constData()) != 0)
        Raise(errno);
    temporary.Keep();
    SyncFolder(folder);
}

} // namespace VURSafeSave

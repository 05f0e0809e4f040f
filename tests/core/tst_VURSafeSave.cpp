// Saving never leaves a name without a whole text: links, owners, full
// disks, size limits and a process killed in the middle of a save.
#include "VURFiles.h"
#include "VURKernel.h"
#include "VURLang.h"
#include "VURSafeSave.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace VURSafeSave;

namespace {

// A failed QVERIFY or QCOMPARE here returns from this helper only. QTest still records the failure
// for the running test, but the caller goes on to its next line.
void WriteBytes(const QString &name, const QByteArray &data)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), data.size());
}

QByteArray ReadBytes(const QString &name)
{
    QFile file(name);
    // A marker instead of an empty array makes a missing file fail every comparison, including one
    // against an expected empty text.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// What a user sees after a failed save: the reason, in English.
QString SaveError(const QString &name, const QByteArray &bytes)
{
    // The backup comes first and then the write, as a real save does. The result of
    // CreateBackupFile is ignored here. An empty result means neither step threw EVURException;
    // any other exception type passes through to the test.
    try {
        VURFiles::CreateBackupFile(name);
        WriteFileSafely(name, bytes);
    } catch (const EVURException &error) {
        return error.Message();
    }
    return QString();
}

struct stat Stat(const QString &name)
{
    struct stat info {};
    ::lstat(QFile::encodeName(name).constData(), &info);
    return info;
}

// One letter repeated over the whole size: a whole text of the loop.
bool IsWhole(const QByteArray &bytes, qint64 size)
{
    // The size is checked first. A "<missing>" marker or a cut-off file fails here, and 50 MiB of
    // 'A' with one 'B' inside fails the count.
    if (bytes.size() != size)
        return false;
    const char letter = bytes.at(0);
    return (letter == 'A' || letter == 'B') && bytes.count(letter) == size;
}

} // namespace

class tst_VURSafeSave : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void backupKeepsTheFileInPlace();
    void throughASymbolicLink();
    void keepsHardLinks();
    void keepsTheMode();
    void newFileTakesTheUsualMode();
    void coAuthorsFileKeepsItsOwner();
    void fileSizeLimit();
    void fullDisk();
    void killedInTheMiddle();

private:
    // Each call to init replaces this, and the old QTemporaryDir then removes its folder. So every
    // test starts in an empty folder and the entry-list checks see only that test's files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_VURSafeSave::initTestCase()
{
    // As the program does: past a size limit a write fails, it does not kill.
    ::signal(SIGXFSZ, SIG_IGN);
    // English here so the error texts compared in fileSizeLimit and fullDisk match. fileSizeLimit
    // switches to Polish and back.
    LangManager()->SetLanguage(QStringLiteral("enu"));
}

void tst_VURSafeSave::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_VURSafeSave::backupKeepsTheFileInPlace()
{
    const QString article = m_dir->filePath(QStringLiteral("a.miz"));
    const QString backup = m_dir->filePath(QStringLiteral("a.~miz"));
    // An older backup is already there, so the check below shows that CreateBackupFile replaces it
    // with the current text.
    WriteBytes(article, "old");
    WriteBytes(backup, "older");
    QVERIFY(VURFiles::CreateBackupFile(article));
    QCOMPARE(ReadBytes(article), QByteArray("old"));
    QCOMPARE(ReadBytes(backup), QByteArray("old"));
    // The save replaces the article but leaves the backup taken just before it.
    WriteFileSafely(article, "new");
    QCOMPARE(ReadBytes(article), QByteArray("new"));
    QCOMPARE(ReadBytes(backup), QByteArray("old"));
    // Without the article the backup may be the only copy: it stays.
    QVERIFY(QFile::remove(article));
    // The call still succeeds when the article is gone, and it does not overwrite or delete the
    // backup.
    QVERIFY(VURFiles::CreateBackupFile(article));
    QCOMPARE(ReadBytes(backup), QByteArray("old"));
    // Nothing else is left in the folder.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList({"a.~miz"}));
}

void tst_VURSafeSave::throughASymbolicLink()
{
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("real")));
    const QString real = m_dir->filePath(QStringLiteral("real/a.miz"));
    const QString link = m_dir->filePath(QStringLiteral("a.miz"));
    WriteBytes(real, "old");
    // The link target is relative, so it is resolved from the link's own folder, giving
    // real/a.miz.
    QVERIFY(QFile::link(QStringLiteral("real/a.miz"), link));
    QCOMPARE(ResolvedFileName(link), real);
    // The save goes through the link. The link stays a link, and the backup lands beside the
    // target (real/a.~miz), not beside the link.
    QCOMPARE(SaveError(link, "new"), QString());
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(ReadBytes(real), QByteArray("new"));
    QCOMPARE(ReadBytes(m_dir->filePath(QStringLiteral("real/a.~miz"))), QByteArray("old"));
    // A link to a file not there yet creates the file it names.
    const QString dangling = m_dir->filePath(QStringLiteral("b.miz"));
    QVERIFY(QFile::link(QStringLiteral("real/b.miz"), dangling));
    QCOMPARE(SaveError(dangling, "fresh"), QString());
    QVERIFY(QFileInfo(dangling).isSymLink());
    QCOMPARE(ReadBytes(m_dir->filePath(QStringLiteral("real/b.miz"))), QByteArray("fresh"));
}

void tst_VURSafeSave::keepsHardLinks()
{
    const QString article = m_dir->filePath(QStringLiteral("a.miz"));
    const QString other = m_dir->filePath(QStringLiteral("other.miz"));
    WriteBytes(article, "old text");
    // A second name for the same inode gives a link count of 2, so MustWriteInPlace must answer
    // true. If the article were replaced under a new inode, "other" would keep the old text.
    QCOMPARE(::link(QFile::encodeName(article).constData(), QFile::encodeName(other).constData()), 0);
    QVERIFY(MustWriteInPlace(article));
    QCOMPARE(SaveError(article, "new"), QString());
    QCOMPARE(ReadBytes(other), QByteArray("new"));
    QCOMPARE(Stat(article).st_ino, Stat(other).st_ino);
    // The backup is a copy of its own, not a third name of the same file.
    QCOMPARE(ReadBytes(m_dir->filePath(QStringLiteral("a.~miz"))), QByteArray("old text"));
    // Its own backup link does not count as another link.
    const QString single = m_dir->filePath(QStringLiteral("s.miz"));
    WriteBytes(single, "one");
    QVERIFY(VURFiles::CreateBackupFile(single));
    // Here the backup is made as a hard link of the file, which gives a count of 2.
    // MustWriteInPlace still answers false because that link is the file's own backup.
    QCOMPARE(Stat(single).st_nlink, nlink_t(2));
    QVERIFY(!MustWriteInPlace(single));
}

void tst_VURSafeSave::keepsTheMode()
{
    const QString article = m_dir->filePath(QStringLiteral("a.miz"));
    WriteBytes(article, "old");
    QVERIFY(::chmod(QFile::encodeName(article).constData(), 0640) == 0);
    QCOMPARE(SaveError(article, "new"), QString());
    // The mask 07777 drops the file-type bits and keeps the permission, setuid, setgid and sticky
    // bits.
    QCOMPARE(Stat(article).st_mode & 07777, mode_t(0640));
}

void tst_VURSafeSave::newFileTakesTheUsualMode()
{
    // A new file is created with mode 0666 minus the umask: 0666 & ~0027 = 0640. The umask is put
    // back right after the write.
    const mode_t saved = ::umask(027);
    const QString article = m_dir->filePath(QStringLiteral("new.miz"));
    WriteFileSafely(article, "text");
    ::umask(saved);
    QCOMPARE(Stat(article).st_mode & 07777, mode_t(0640));
}

void tst_VURSafeSave::coAuthorsFileKeepsItsOwner()
{
    // Giving the file to uid 65534 needs chown, which is allowed only for root. So the test is
    // skipped for other users.
    if (::geteuid() != 0)
        QSKIP("only root can give a file to another user here");
    const QString article = m_dir->filePath(QStringLiteral("a.miz"));
    WriteBytes(article, "theirs");
    const uid_t nobody = 65534;
    QVERIFY(::chown(QFile::encodeName(article).constData(), nobody, nobody) == 0);
    QVERIFY(::chmod(QFile::encodeName(article).constData(), 0664) == 0);
    // A file that belongs to another user must be written in place. After the save its owner and
    // group are still 65534, and the backup holds the other user's text.
    QVERIFY(MustWriteInPlace(article));
    QCOMPARE(SaveError(article, "ours now"), QString());
    QCOMPARE(ReadBytes(article), QByteArray("ours now"));
    QCOMPARE(Stat(article).st_uid, nobody);
    QCOMPARE(Stat(article).st_gid, gid_t(nobody));
    QCOMPARE(ReadBytes(m_dir->filePath(QStringLiteral("a.~miz"))), QByteArray("theirs"));
}

void tst_VURSafeSave::fileSizeLimit()
{
    const QString article = m_dir->filePath(QStringLiteral("a.miz"));
    const QByteArray old(10000, 'o');
    WriteBytes(article, old);
    struct rlimit saved {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit limited = saved;
    // Only the soft limit is lowered, so the process can raise it again up to the unchanged hard
    // limit. The 10000-byte old text fits under the 65536-byte limit; the 100000-byte new text
    // does not.
    limited.rlim_cur = 64 * 1024;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const QString error = SaveError(article, QByteArray(100000, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    QCOMPARE(error, QStringLiteral("File too large: it exceeds the file size limit."));
    QCOMPARE(ReadBytes(article), old);
    QCOMPARE(ReadBytes(m_dir->filePath(QStringLiteral("a.~miz"))), old);
    // Exactly two entries means the article and its backup, and no partly written temporary file.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    // The same failure in Polish shows that the message is taken from the current language.
    LangManager()->SetLanguage(QStringLiteral("plk"));
    limited.rlim_cur = 64 * 1024;
    ::setrlimit(RLIMIT_FSIZE, &limited);
    const QString polish = SaveError(article, QByteArray(100000, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    LangManager()->SetLanguage(QStringLiteral("enu"));
    QCOMPARE(polish, QStringLiteral("Plik jest za duży: przekracza dopuszczalny rozmiar pliku."));
}

void tst_VURSafeSave::fullDisk()
{
    if (::geteuid() != 0)
        QSKIP("only root can mount the small file system here");
    const QString disk = m_dir->filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(disk));
    // A 256 KiB disk cannot hold the 100 KiB old text together with a 200 KiB new one, since 300
    // KiB > 256 KiB. A 50 KiB text fits (150 KiB).
    if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=256k") != 0)
        QSKIP("no tmpfs can be mounted here");
    // The guard unmounts even when a QCOMPARE returns early. MNT_DETACH detaches the mount even
    // while it is still in use.
    const auto unmount = qScopeGuard([&disk] { ::umount2(QFile::encodeName(disk).constData(), MNT_DETACH); });
    const QString article = disk + QStringLiteral("/a.miz");
    const QByteArray old(100 * 1024, 'o');
    WriteBytes(article, old);
    QCOMPARE(SaveError(article, QByteArray(200 * 1024, 'n')), QStringLiteral("Probably disk out of space."));
    QCOMPARE(ReadBytes(article), old);
    QCOMPARE(ReadBytes(disk + QStringLiteral("/a.~miz")), old);
    // Nothing half-written stays behind to fill the disk further.
    QCOMPARE(QDir(disk).entryList(QDir::Files | QDir::Hidden), QStringList({"a.miz", "a.~miz"}));
    // A text that fits is saved, on the same disk.
    QCOMPARE(SaveError(article, QByteArray(50 * 1024, 'n')), QString());
    QCOMPARE(ReadBytes(article), QByteArray(50 * 1024, 'n'));
}

void tst_VURSafeSave::killedInTheMiddle()
{
    const qint64 size = 50LL * 1024 * 1024;
    const QString article = m_dir->filePath(QStringLiteral("big.miz"));
    const QString backup = m_dir->filePath(QStringLiteral("big.~miz"));
    WriteBytes(article, QByteArray(size, 'A'));
    for (int round = 0; round < 20; ++round) {
        QProcess saver;
        // The helper gets the article name and the size. The article must hold 50 MiB of a single
        // letter, the same rule as the seeded file.
        saver.start(QStringLiteral(QUILL_SAVE_LOOP_PATH), {article, QString::number(size)});
        QVERIFY(saver.waitForStarted());
        // bounded(50, 1500) waits 50 to 1499 ms, so over the 20 rounds the kill lands at different
        // points of a save.
        QTest::qSleep(int(QRandomGenerator::global()->bounded(50, 1500)));
        ::kill(pid_t(saver.processId()), SIGKILL);
        QVERIFY(saver.waitForFinished(10000));
        QVERIFY2(IsWhole(ReadBytes(article), size), qPrintable(QStringLiteral("round %1: the article").arg(round)));
        // The backup may not exist yet in an early round. When it does, it too must be whole.
        if (QFile::exists(backup))
            QVERIFY2(IsWhole(ReadBytes(backup), size), qPrintable(QStringLiteral("round %1: the backup").arg(round)));
    }
}

// GUILESS creates a QCoreApplication only, which is enough for files and child processes.
QTEST_GUILESS_MAIN(tst_VURSafeSave)
#include "tst_VURSafeSave.moc"

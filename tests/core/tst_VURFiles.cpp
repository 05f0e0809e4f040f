/*
 * Tests the file helpers. They cover the I/O error text table and the exception messages raised
 * from numeric codes, errno values and QFileDevice errors. They also cover file filter strings,
 * backup names and backup creation, file sizes, and relative paths, including a base reached
 * through a symlink. Helpers in the anonymous namespace write and read files and capture the
 * message of a raised EVURException. init restores English before each test, since several rows
 * switch to Polish. Tests that touch the disk work inside a QTemporaryDir.
 */
#include "VURFiles.h"
#include "VURKernel.h"
#include "VURLang.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <unistd.h>

using namespace VURFiles;

namespace {

void WriteFile(const QString &name, const QByteArray &data)
{
    QFile file(name);
    // QVERIFY returns only from this helper, so a failed open records the failure while the caller
    // carries on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

QByteArray ReadFile(const QString &name)
{
    QFile file(name);
    // The "<missing>" marker makes a missing file compare unequal to any expected content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QString RaisedMessage(int code)
{
    try {
        RaiseIOError(code);
    } catch (const EVURException &error) {
        return error.Message();
    }
    // Reached only if RaiseIOError returned without throwing, so the comparison in the test fails.
    return QStringLiteral("<nothing raised>");
}

} // namespace

class tst_VURFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void errorTable();
    void raiseIOError_data();
    void raiseIOError();
    void errnoCodes_data();
    void errnoCodes();
    void fileErrorCodes();
    void filters();
    void backupFileName_data();
    void backupFileName();
    void createBackupFile();
    void fileSizeOf();
    void relativePath_data();
    void relativePath();
    void relativePathThroughLink();
};

void tst_VURFiles::init()
{
    LangManager()->SetCommandLineOverride(QStringList());
    LangManager()->SetLanguage(QStringLiteral("enu"));
}

void tst_VURFiles::errorTable()
{
    // Entries are keyed "IOErr" plus a four-digit, zero-padded code, and a code without an entry
    // such as 7 gives an empty name.
    QCOMPARE(IOErrorTexts().size(), 31);
    QCOMPARE(IOErrorName(2), QStringLiteral("IOErr0002"));
    QCOMPARE(IOErrorName(161), QStringLiteral("IOErr0161"));
    QCOMPARE(IOErrorName(7), QString());
    for (const auto &entry : IOErrorTexts()) {
        // Every text is bilingual, with the Polish part first and the English part after it.
        QVERIFY2(entry.second.startsWith(QLatin1String("<PLK>")) && entry.second.contains(QLatin1String("<ENU>")),
                 qPrintable(entry.first));
        // mid(5) drops "IOErr" and keeps the digits. For example, "IOErr0161" gives 161, which
        // must name the same entry again.
        QCOMPARE(IOErrorName(entry.first.mid(5).toInt()), entry.first);
    }
}

void tst_VURFiles::raiseIOError_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected");
    QTest::newRow("2") << 2 << "enu" << "File not found.";
    QTest::newRow("2 in Polish") << 2 << "plk" << "Plik nie został znaleziony.";
    QTest::newRow("112") << 112 << "enu" << "Probably disk out of space.";
    // A code without an entry gives "Unknown error: N." in the current language. Five-digit and
    // negative codes take this path too.
    QTest::newRow("7 unknown") << 7 << "enu" << "Unknown error: 7.";
    QTest::newRow("7 unknown in Polish") << 7 << "plk" << "Nieznany błąd: 7.";
    QTest::newRow("five digits") << 10002 << "enu" << "Unknown error: 10002.";
    QTest::newRow("negative") << -2 << "enu" << "Unknown error: -2.";
}

void tst_VURFiles::raiseIOError()
{
    QFETCH(int, code);
    QFETCH(QString, language);
    QFETCH(QString, expected);
    LangManager()->SetLanguage(language);
    QCOMPARE(RaisedMessage(code), expected);
}

void tst_VURFiles::errnoCodes_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("writing");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ENOENT") << ENOENT << false << "File not found.";
    QTest::newRow("ENOTDIR") << ENOTDIR << false << "Path not found.";
    QTest::newRow("EMFILE") << EMFILE << false << "Too many open files.";
    QTest::newRow("ENFILE") << ENFILE << false << "Too many open files.";
    QTest::newRow("EACCES") << EACCES << true << "Access denied.";
    QTest::newRow("EPERM") << EPERM << true << "Access denied.";
    QTest::newRow("ENOMEM") << ENOMEM << false << "Not enough memory.";
    QTest::newRow("ENOSPC") << ENOSPC << true << "Probably disk out of space.";
    QTest::newRow("EDQUOT") << EDQUOT << true << "Disk quota exceeded.";
    QTest::newRow("EFBIG") << EFBIG << true << "File too large: it exceeds the file size limit.";
    QTest::newRow("EROFS") << EROFS << true << "Disk is write-protected.";
    // For EIO the direction decides between the read and the write message.
    QTest::newRow("EIO reading") << EIO << false << "Disk read error.";
    QTest::newRow("EIO writing") << EIO << true << "Disk write error.";
    QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << false << "Invalid path name.";
    QTest::newRow("EBUSY") << EBUSY << true << "File access denied - possibly in use by another application.";
    QTest::newRow("ETXTBSY") << ETXTBSY << true << "File access denied - possibly in use by another application.";
    // An unmapped errno keeps the "Unknown error:" prefix but ends with the system description of
    // the errno instead of a number.
    QTest::newRow("unmapped named in words") << EEXIST << true << "Unknown error: File exists.";
}

void tst_VURFiles::errnoCodes()
{
    QFETCH(int, error);
    QFETCH(bool, writing);
    QFETCH(QString, expected);
    QString message;
    try {
        RaiseErrnoError(error, writing ? IODirection::Write : IODirection::Read);
    } catch (const EVURException &raised) {
        message = raised.Message();
    }
    QCOMPARE(message, expected);
}

void tst_VURFiles::fileErrorCodes()
{
    // The errno of the failing call decides; the Qt error kind is the fallback.
    QCOMPARE(IOErrorCodeFromFileError(QFileDevice::OpenError, ENOENT), 2);
    // ENOSPC maps to 112, whose text raiseIOError checks as "Probably disk out of space."
    QCOMPARE(IOErrorCodeFromFileError(QFileDevice::WriteError, ENOSPC, IODirection::Write), 112);
    // With errno 0 the Qt error kind decides: ResourceError while writing gives 112,
    // PermissionsError gives 5 and WriteError gives 101.
    QCOMPARE(IOErrorCodeFromFileError(QFileDevice::ResourceError, 0, IODirection::Write), 112);
    QCOMPARE(IOErrorCodeFromFileError(QFileDevice::PermissionsError, 0), 5);
    QCOMPARE(IOErrorCodeFromFileError(QFileDevice::WriteError, 0, IODirection::Write), 101);
    // NoError gives 0 even when errno is set.
    QCOMPARE(IOErrorCodeFromFileError(QFileDevice::NoError, ENOENT), 0);
}

void tst_VURFiles::filters()
{
    QCOMPARE(ExtensionMask(QStringLiteral(".miz")), QStringLiteral("*.miz"));
    QCOMPARE(ExtensionMask(QStringLiteral("miz")), QStringLiteral("*.miz"));

    // Starts as "stale" to show that BuildFileFilter replaces the string rather than appending to
    // it.
    QString filter = QStringLiteral("stale");
    BuildFileFilter({QStringLiteral("<PLK>Pliki Mizarowe<ENU>Mizar files")},
                    {QStringLiteral("*.miz;*.abs")}, filter, true);
    // Each entry has the form "description (mask)|mask", followed by "All files (*.*)|*.*" when
    // the last argument is true. The description is kept as given, so callers translate it first.
    QCOMPARE(filter, QStringLiteral("<PLK>Pliki Mizarowe<ENU>Mizar files (*.miz;*.abs)|*.miz;*.abs|All files (*.*)|*.*"));

    BuildFileFilter({TranslateText(QStringLiteral("<PLK>Pliki Mizarowe<ENU>Mizar files"))},
                    {QStringLiteral("*.miz;*.abs")}, filter, true);
    QCOMPARE(filter, QStringLiteral("Mizar files (*.miz;*.abs)|*.miz;*.abs|All files (*.*)|*.*"));

    LangManager()->SetLanguage(QStringLiteral("plk"));
    BuildFileFilter({QStringLiteral("Teksty")}, {QStringLiteral("*.txt")}, filter, true);
    // The all-files entry follows the current language.
    QCOMPARE(filter, QStringLiteral("Teksty (*.txt)|*.txt|Wszystkie pliki (*.*)|*.*"));

    BuildFileFilter({QStringLiteral("a")}, {QStringLiteral("*.a"), QStringLiteral("*.b")}, filter, true);
    // With one description and two masks the filter becomes empty, and empty lists without the
    // all-files entry give an empty filter too.
    QCOMPARE(filter, QString());
    BuildFileFilter({}, {}, filter, false);
    QCOMPARE(filter, QString());
}

void tst_VURFiles::backupFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // The backup name puts "~" after the last dot of the file name. A name with no dot gets ".~"
    // appended, and dots in folder names are ignored.
    QTest::newRow("extension") << "a.miz" << "a.~miz";
    QTest::newRow("path") << "/home/u/art/xboole_0.miz" << "/home/u/art/xboole_0.~miz";
    QTest::newRow("no extension") << "/home/u/README" << "/home/u/README.~";
    QTest::newRow("dot in folder only") << "/home/u.v/README" << "/home/u.v/README.~";
    QTest::newRow("two dots") << "a.tar.gz" << "a.tar.~gz";
}

void tst_VURFiles::backupFileName()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(BackupFileName(name), expected);
}

void tst_VURFiles::createBackupFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString article = dir.filePath(QStringLiteral("a.miz"));
    const QString backup = dir.filePath(QStringLiteral("a.~miz"));

    // An empty file leaves both it and an older backup alone.
    WriteFile(article, QByteArray());
    WriteFile(backup, "older");
    CreateBackupFile(article);
    QVERIFY(QFile::exists(article));
    QCOMPARE(ReadFile(backup), QByteArray("older"));

    // A file with content replaces the backup and stays where it is.
    WriteFile(article, "current");
    // Called outside any try, so an exception here would fail the test.
    CreateBackupFile(article);
    QCOMPARE(ReadFile(article), QByteArray("current"));
    // The article keeps its content, so the backup is a copy and not a move.
    QCOMPARE(ReadFile(backup), QByteArray("current"));

    // A missing file leaves the backup, which may be the only copy.
    QVERIFY(QFile::remove(article));
    // Must not raise for a missing article.
    CreateBackupFile(article);
    QCOMPARE(ReadFile(backup), QByteArray("current"));
}

void tst_VURFiles::fileSizeOf()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("sized.miz"));
    WriteFile(name, QByteArray(1234, 'x'));
    QCOMPARE(FileSizeOf(name), qint64(1234));
    try {
        FileSizeOf(dir.filePath(QStringLiteral("missing.miz")));
        QFAIL("no error raised");
    } catch (const EVURException &error) {
        QCOMPARE(error.Message(), QStringLiteral("File not found."));
    }
    try {
        FileSizeOf(dir.filePath(QStringLiteral("sized.miz/below")));
        QFAIL("no error raised");
    } catch (const EVURException &error) {
        // A path below a regular file gives "Path not found." rather than "File not found.", as
        // ENOTDIR does in errnoCodes.
        QCOMPARE(error.Message(), QStringLiteral("Path not found."));
    }
}

void tst_VURFiles::relativePath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("expected");
    QTest::newRow("inside") << "/home/u/art/a.miz" << "/home/u" << "art/a.miz";
    QTest::newRow("base with delimiter") << "/home/u/a.miz" << "/home/u/" << "a.miz";
    QTest::newRow("outside") << "/srv/a.miz" << "/home/u" << "/srv/a.miz";
    // Matching is on whole folder names, so "/home/user" is not a base of "/home/user2". A path
    // outside the base, with different case, or with an empty base comes back unchanged.
    QTest::newRow("prefix of a name is not a folder") << "/home/user2/a.miz" << "/home/user" << "/home/user2/a.miz";
    QTest::newRow("case matters") << "/Home/u/a.miz" << "/home/u" << "/Home/u/a.miz";
    QTest::newRow("empty base") << "/a.miz" << "" << "/a.miz";
}

void tst_VURFiles::relativePath()
{
    QFETCH(QString, path);
    QFETCH(QString, base);
    QFETCH(QString, expected);
    QCOMPARE(RelativePath(path, base), expected);
}

void tst_VURFiles::relativePathThroughLink()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("real/art")));
    WriteFile(dir.filePath(QStringLiteral("real/art/a.miz")), "x");
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("real")), dir.filePath(QStringLiteral("link"))));
    // The base is a symlink to "real", and the expected result shows that the base is resolved to
    // its target before comparing.
    QCOMPARE(RelativePath(dir.filePath(QStringLiteral("real/art/a.miz")), dir.filePath(QStringLiteral("link"))),
             QStringLiteral("art/a.miz"));
    // RelativeToCurrentDir works from the process working directory, which is entered here through
    // the link.
    QDir::setCurrent(dir.filePath(QStringLiteral("link")));
    QCOMPARE(RelativeToCurrentDir(dir.filePath(QStringLiteral("real/art/a.miz"))), QStringLiteral("art/a.miz"));
}

// Uses QTEST_GUILESS_MAIN because no widgets are needed here.
QTEST_GUILESS_MAIN(tst_VURFiles)
#include "tst_VURFiles.moc"

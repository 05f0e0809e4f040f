/*
 * Tests the settings store, which keeps registry-like sections of typed values in one JSON file.
 * Sections are backslash paths opened with OpenSection under a root. Values are integers, booleans
 * or strings, and their names are compared without case. Sections can be moved or deleted as whole
 * trees. Each test starts from an empty temporary folder made by init, with the file in a cfg
 * subfolder. The later tests cover failures: damaged or unreadable files read as defaults and are
 * kept aside as .damaged, a pipe is left alone, and a save that cannot be made raises
 * EVURException.
 */
#include "VURKernel.h"
#include "VURRegistry.h"
#include "VURSettingsFile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <unistd.h>

namespace {

// Root of the program's sections; the trailing backslash lets a relative section name be appended
// directly.
const QString kRoot = QStringLiteral("Software\\VUR Software\\Quill::MIZ\\");

} // namespace

class tst_VURRegistry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void defaultFileIsInConfigHome();
    void typedValuesRoundTrip();
    void wrongTypeReadsDefault_data();
    void wrongTypeReadsDefault();
    void namesIgnoreCase();
    void openSection();
    void sectionsShareOneKey();
    void deleteValue();
    void emptySections();
    void moveSection();
    void moveSectionKeepsExistingTarget();
    void deleteSectionTree();
    void damagedFileKeptAside_data();
    void damagedFileKeptAside();
    void manySections();
    void pipeInPlaceOfTheFile();
    void unreadableFileKeptAside();
    void refusedWriteRaises();
    void failedSaveRaisesOnClose();
    void writtenAtomically();

private:
    // The cfg folder is not made beforehand, so the store must create it when it first saves.
    QString StorePath() const { return m_dir->filePath(QStringLiteral("cfg/settings.json")); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_VURRegistry::init()
{
    // A new folder for every test function, so that no test sees another's file.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_VURRegistry::defaultFileIsInConfigHome()
{
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    QVERIFY2(!configHome.isEmpty(), "run through ctest, which sets XDG_CONFIG_HOME");
    // A store made without a file name uses XDG_CONFIG_HOME, which keeps the test away from the
    // user's real settings.
    QCOMPARE(TVURRegistry().FileName(), configHome + QStringLiteral("/quill-miz/settings.json"));
}

void tst_VURRegistry::typedValuesRoundTrip()
{
    {
        TVURRegistry store(StorePath());
        // The last argument creates the section when it is missing.
        QVERIFY(store.OpenSection(kRoot, QStringLiteral("MainWindow"), true));
        store.WriteInteger(QStringLiteral("Left"), -120);
        // The largest 32-bit int must survive the file unchanged.
        store.WriteInteger(QStringLiteral("Width"), 2147483647);
        store.WriteBool(QStringLiteral("Maximized"), true);
        store.WriteString(QStringLiteral("Title"), QStringLiteral("Zażółć \"gęślą\" \\ jaźń"));
        store.WriteString(QStringLiteral("Empty"), QString());
        store.CloseSection();
    }
    TVURRegistry store(StorePath());
    QVERIFY(store.OpenSection(kRoot, QStringLiteral("MainWindow"), false));
    QCOMPARE(store.ReadInteger(QStringLiteral("Left"), 0), -120);
    QCOMPARE(store.ReadInteger(QStringLiteral("Width"), 0), 2147483647);
    QCOMPARE(store.ReadBool(QStringLiteral("Maximized"), false), true);
    QCOMPARE(store.ReadString(QStringLiteral("Title"), QString()), QStringLiteral("Zażółć \"gęślą\" \\ jaźń"));
    // An empty string is a stored value, so it reads back empty, not as the default.
    QCOMPARE(store.ReadString(QStringLiteral("Empty"), QStringLiteral("default")), QString());
    QCOMPARE(store.ReadInteger(QStringLiteral("Missing"), 42), 42);
    // A boolean is a number: any non-zero number reads as true.
    store.WriteInteger(QStringLiteral("Flag"), 7);
    QCOMPARE(store.ReadBool(QStringLiteral("Flag"), false), true);
    store.CloseSection();
    // After CloseSection no section is open, so every read yields its default.
    QCOMPARE(store.ReadInteger(QStringLiteral("Left"), 5), 5); // no section open
}

void tst_VURRegistry::wrongTypeReadsDefault_data()
{
    QTest::addColumn<QByteArray>("valueJson");
    // Each row is one value in the file's JSON form, with name, type and data; the test writes the
    // rest of the file around it.
    QTest::newRow("boolean stored as string") << QByteArray(R"({"name":"V","type":"sz","data":"1"})");
    QTest::newRow("integer stored as expandable string") << QByteArray(R"({"name":"V","type":"expand_sz","data":"12"})");
    QTest::newRow("string stored as number") << QByteArray(R"({"name":"V","type":"dword","data":12})");
}

void tst_VURRegistry::wrongTypeReadsDefault()
{
    QFETCH(QByteArray, valueJson);
    QDir().mkpath(QFileInfo(StorePath()).absolutePath());
    QFile file(StorePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"format":"Quill::MIZ settings","version":1,"root":{"name":"","keys":[{"name":"S","values":[)"
               + valueJson + "]}]}}");
    file.close();

    TVURRegistry store(StorePath());
    QVERIFY(store.OpenSection(QStringLiteral("S"), QString(), false));
    // Only the dword row holds a number; the other rows hold strings of either kind.
    const bool isNumber = valueJson.contains("dword");
    if (isNumber) {
        // The number read as a string gives the default, and read as an integer it gives 12.
        QCOMPARE(store.ReadString(QStringLiteral("V"), QStringLiteral("def")), QStringLiteral("def"));
        QCOMPARE(store.ReadInteger(QStringLiteral("V"), 0), 12);
    } else {
        // A string of digits is not a number: both number reads give their defaults, while the
        // string read finds it.
        QCOMPARE(store.ReadBool(QStringLiteral("V"), false), false);
        QCOMPARE(store.ReadInteger(QStringLiteral("V"), 99), 99);
        QVERIFY(!store.ReadString(QStringLiteral("V"), QString()).isEmpty());
        // Written back with its proper type, it reads again.
        store.WriteInteger(QStringLiteral("V"), 1);
        QCOMPARE(store.ReadBool(QStringLiteral("V"), false), true);
        // The value is a number now, so reading it as a string gives the default.
        QCOMPARE(store.ReadString(QStringLiteral("V"), QStringLiteral("def")), QStringLiteral("def"));
    }
}

void tst_VURRegistry::namesIgnoreCase()
{
    TVURRegistry store(StorePath());
    QVERIFY(store.OpenSection(kRoot, QStringLiteral("Editor"), true));
    store.WriteBool(QStringLiteral("SmartTabs"), true);
    store.CloseSection();
    // Both the path and the section name match without regard to case.
    QVERIFY(store.OpenSection(kRoot.toUpper(), QStringLiteral("editor"), false));
    QCOMPARE(store.ReadBool(QStringLiteral("smarttabs"), false), true);
    // Writing under another case updates the one value instead of adding a second one.
    store.WriteBool(QStringLiteral("SMARTTABS"), false);
    QCOMPARE(store.ReadBool(QStringLiteral("SmartTabs"), true), false);
}

void tst_VURRegistry::openSection()
{
    TVURRegistry store(StorePath());
    // Opening without create fails and leaves nothing behind.
    QVERIFY(!store.OpenSection(kRoot, QStringLiteral("Recents"), false));
    QVERIFY(!store.SectionExists(kRoot + QStringLiteral("Recents")));
    // A relative name may hold several levels separated by backslashes, and all of them are
    // created.
    QVERIFY(store.OpenSection(kRoot, QStringLiteral("Colors\\Reserved Word"), true));
    store.CloseSection();
    // The section and its parents exist afterwards, also for a new store.
    TVURRegistry reread(StorePath());
    // SectionExists takes the full path, the root and the relative part joined, with no trailing
    // backslash needed.
    QVERIFY(reread.SectionExists(kRoot + QStringLiteral("Colors\\Reserved Word")));
    QVERIFY(reread.SectionExists(kRoot + QStringLiteral("Colors")));
    QVERIFY(reread.OpenSection(kRoot, QStringLiteral("Colors\\Reserved Word"), false));
}

void tst_VURRegistry::sectionsShareOneKey()
{
    TVURRegistry store(StorePath());
    QVERIFY(store.OpenSection(kRoot, QStringLiteral("Views"), true));
    store.WriteBool(QStringLiteral("Statusbar"), false);
    store.CloseSection();
    // Reopening with create set does not clear what the section already holds.
    QVERIFY(store.OpenSection(kRoot, QStringLiteral("Views"), true));
    store.WriteBool(QStringLiteral("ToolbarMDIChildList"), true);
    store.CloseSection();
    QVERIFY(store.OpenSection(kRoot, QStringLiteral("Views"), false));
    QCOMPARE(store.ReadBool(QStringLiteral("Statusbar"), true), false);
    QCOMPARE(store.ReadBool(QStringLiteral("ToolbarMDIChildList"), false), true);
}

void tst_VURRegistry::deleteValue()
{
    TVURRegistry store(StorePath());
    QVERIFY(store.OpenSection(kRoot, QStringLiteral("Recents"), true));
    store.WriteString(QStringLiteral("File0"), QStringLiteral("/a.miz"));
    // DeleteValue reports whether a value was removed, so a second delete finds nothing and
    // returns false.
    QVERIFY(store.DeleteValue(QStringLiteral("File0")));
    QVERIFY(!store.DeleteValue(QStringLiteral("File0")));
    QCOMPARE(store.ReadString(QStringLiteral("File0"), QStringLiteral("gone")), QStringLiteral("gone"));
}

void tst_VURRegistry::emptySections()
{
    TVURRegistry store(StorePath());
    // A section that does not exist counts as empty.
    QVERIFY(store.IsSectionEmpty(QStringLiteral("Software\\Nothing\\")));
    QVERIFY(store.OpenSection(QStringLiteral("Software\\A\\"), QString(), true));
    store.CloseSection();
    QVERIFY(store.IsSectionEmpty(QStringLiteral("Software\\A\\")));
    QVERIFY(store.OpenSection(QStringLiteral("Software\\A\\"), QStringLiteral("B"), true));
    store.CloseSection();
    // A subsection alone makes the parent non-empty, and a value does the same for B below.
    QVERIFY(!store.IsSectionEmpty(QStringLiteral("Software\\A\\")));
    QVERIFY(store.OpenSection(QStringLiteral("Software\\A\\"), QStringLiteral("B"), false));
    QVERIFY(store.IsSectionEmpty(QStringLiteral("Software\\A\\B")));
    store.WriteInteger(QStringLiteral("X"), 1);
    store.CloseSection();
    QVERIFY(!store.IsSectionEmpty(QStringLiteral("Software\\A\\B")));
}

void tst_VURRegistry::moveSection()
{
    // A second root whose whole content is moved under kRoot.
    const QString oldRoot = QStringLiteral("Software\\VUR Data Systems\\Quill::MIZ\\");
    {
        TVURRegistry store(StorePath());
        QVERIFY(store.OpenSection(oldRoot, QStringLiteral("Language"), true));
        store.WriteString(QStringLiteral("Current"), QStringLiteral("plk"));
        store.CloseSection();
        QVERIFY(store.OpenSection(oldRoot, QStringLiteral("Colors\\Comment"), true));
        store.WriteInteger(QStringLiteral("Foreground"), 0x008000);
        store.WriteBool(QStringLiteral("Italic"), true);
        store.CloseSection();
        QVERIFY(store.OpenSection(oldRoot, QString(), false));
        // An empty name addresses the section's default value, which must move along with the
        // rest.
        store.WriteString(QString(), QStringLiteral("default value"));
        store.CloseSection();
        // The last argument removes the source after copying; the block then ends, so the next
        // store reads the saved file.
        store.MoveSection(oldRoot, kRoot, true);
    }
    TVURRegistry store(StorePath());
    QVERIFY(!store.SectionExists(oldRoot));
    QVERIFY(store.OpenSection(kRoot, QStringLiteral("Colors\\Comment"), false));
    QCOMPARE(store.ReadInteger(QStringLiteral("Foreground"), 0), 0x008000);
    QCOMPARE(store.ReadBool(QStringLiteral("Italic"), false), true);
    // Types travel with the data.
    QCOMPARE(store.ReadString(QStringLiteral("Italic"), QStringLiteral("def")), QStringLiteral("def"));
    QVERIFY(store.OpenSection(kRoot, QStringLiteral("Language"), false));
    QCOMPARE(store.ReadString(QStringLiteral("Current"), QString()), QStringLiteral("plk"));
    QVERIFY(store.OpenSection(kRoot, QString(), false));
    QCOMPARE(store.ReadString(QString(), QString()), QStringLiteral("default value"));
}

void tst_VURRegistry::moveSectionKeepsExistingTarget()
{
    TVURRegistry store(StorePath());
    QVERIFY(store.OpenSection(QStringLiteral("Old\\"), QStringLiteral("S"), true));
    store.WriteInteger(QStringLiteral("V"), 1);
    // Opening a second section while one is open switches to it, so the next write goes to New\S.
    QVERIFY(store.OpenSection(QStringLiteral("New\\"), QStringLiteral("S"), true));
    store.WriteInteger(QStringLiteral("V"), 2);
    store.CloseSection();
    // The target already holds S, so the move leaves both sides as they are, Old\S included.
    store.MoveSection(QStringLiteral("Old\\"), QStringLiteral("New\\"), true);
    QVERIFY(store.SectionExists(QStringLiteral("Old\\S")));
    QVERIFY(store.OpenSection(QStringLiteral("New\\"), QStringLiteral("S"), false));
    QCOMPARE(store.ReadInteger(QStringLiteral("V"), 0), 2);
    store.CloseSection();
    // Missing source: nothing happens.
    store.MoveSection(QStringLiteral("Absent\\"), QStringLiteral("Other\\"), true);
    QVERIFY(!store.SectionExists(QStringLiteral("Other\\")));
    // Moving into itself is refused rather than copied without end.
    store.MoveSection(QStringLiteral("Old\\"), QStringLiteral("Old\\Inner\\"), true);
    QVERIFY(store.SectionExists(QStringLiteral("Old\\S")));
    // Nothing was created below the source either.
    QVERIFY(!store.SectionExists(QStringLiteral("Old\\Inner")));
}

void tst_VURRegistry::deleteSectionTree()
{
    TVURRegistry store(StorePath());
    QVERIFY(store.OpenSection(QStringLiteral("Software\\X\\"), QStringLiteral("A\\B\\C"), true));
    store.WriteInteger(QStringLiteral("V"), 1);
    store.CloseSection();
    QVERIFY(store.OpenSection(QStringLiteral("Software\\Y\\"), QString(), true));
    store.CloseSection();
    // Deletes the section with everything below it, A\B\C included, while sibling sections stay.
    store.DeleteSectionTree(QStringLiteral("Software\\X\\"));
    QVERIFY(!store.SectionExists(QStringLiteral("Software\\X")));
    QVERIFY(store.SectionExists(QStringLiteral("Software\\Y")));
    store.DeleteSectionTree(QStringLiteral("Software\\Missing\\")); // left alone
    // A new store reads the file, which shows the deletion was saved too.
    TVURRegistry reread(StorePath());
    QVERIFY(!reread.SectionExists(QStringLiteral("Software\\X")));
}

void tst_VURRegistry::damagedFileKeptAside_data()
{
    // Each row is a file the store cannot accept: not parsable, not in the settings format, an
    // unknown value type, binary, or two keys whose names differ only in case, which names
    // compared without case cannot allow.
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not JSON") << QByteArray("{ this is not json");
    QTest::newRow("foreign JSON") << QByteArray(R"({"other": 1})");
    QTest::newRow("bad value type") << QByteArray(R"({"format":"Quill::MIZ settings","root":{"values":[{"name":"a","type":"qword","data":1}]}})");
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe garbage", 12);
    QTest::newRow("a key twice, in other case")
        << QByteArray(R"({"format":"Quill::MIZ settings","root":{"name":"","keys":[{"name":"Views"},{"name":"VIEWS"}]}})");
}

void tst_VURRegistry::damagedFileKeptAside()
{
    QFETCH(QByteArray, content);
    QDir().mkpath(QFileInfo(StorePath()).absolutePath());
    QFile file(StorePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    TVURRegistry store(StorePath());
    QVERIFY(store.OpenSection(kRoot, QStringLiteral("Language"), true));
    // The damaged file is read as if empty, so the default comes back.
    QCOMPARE(store.ReadString(QStringLiteral("Current"), QStringLiteral("default")), QStringLiteral("default"));
    store.WriteString(QStringLiteral("Current"), QStringLiteral("enu"));
    store.CloseSection();

    // The first write moved the old content aside byte for byte before saving a new file.
    QFile aside(StorePath() + QStringLiteral(".damaged"));
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QCOMPARE(aside.readAll(), content);
    // The newly saved file reads correctly again.
    TVURRegistry reread(StorePath());
    QVERIFY(reread.OpenSection(kRoot, QStringLiteral("Language"), false));
    QCOMPARE(reread.ReadString(QStringLiteral("Current"), QString()), QStringLiteral("enu"));
}

void tst_VURRegistry::manySections()
{
    // 40 000 sections and a value written twice: all read, the later value
    // kept, as a file written by hand may have it.
    QByteArray json = R"({"format":"Quill::MIZ settings","root":{"name":"","keys":[)";
    for (int i = 0; i < 40000; ++i)
        json += (i ? ",{" : "{") + QByteArray(R"("name":"S)") + QByteArray::number(i)
                + R"(","values":[{"name":"N","type":"dword","data":)" + QByteArray::number(i)
                + R"(},{"name":"n","type":"dword","data":)" + QByteArray::number(i + 1) + "}]}";
    json += "]}}";
    QDir().mkpath(QFileInfo(StorePath()).absolutePath());
    QFile file(StorePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(json);
    file.close();
    TVURRegistry store(StorePath());
    // An early, a middle and the last section; N and n are one name ignoring case, so the later
    // value, i + 1, wins.
    for (int i : {0, 17, 39999}) {
        // An empty root with the section name as the whole path.
        QVERIFY(store.OpenSection(QString(), QStringLiteral("S%1").arg(i), false));
        QCOMPARE(store.ReadInteger(QStringLiteral("N"), -1), i + 1);
        store.CloseSection();
    }
}

void tst_VURRegistry::pipeInPlaceOfTheFile()
{
    // A named pipe where the settings file belongs: read, it would block the
    // start for ever. It is skipped: the defaults hold, and the pipe, which
    // is not the program's, stays as it is.
    QDir().mkpath(QFileInfo(StorePath()).absolutePath());
    // Mode 0600 keeps the pipe to the test's user; mkfifo returns 0 on success.
    QCOMPARE(::mkfifo(QFile::encodeName(StorePath()).constData(), 0600), 0);
    TVURRegistry store(StorePath());
    // The pipe is not read, so the section is not found.
    QVERIFY(!store.OpenSection(kRoot, QStringLiteral("Language"), false));
    QCOMPARE(store.ReadString(QStringLiteral("Current"), QStringLiteral("default")), QStringLiteral("default"));
    // Creating fails too, because the store does not replace the pipe.
    QVERIFY(!store.OpenSection(kRoot, QStringLiteral("Language"), true));
    // The path is still there, and still not a regular file.
    QVERIFY(!QFileInfo(StorePath()).isFile());
    QVERIFY(QFileInfo::exists(StorePath()));
}

void tst_VURRegistry::unreadableFileKeptAside()
{
    // Root can read the file whatever its mode, which would defeat the test.
    if (geteuid() == 0)
        QSKIP("permissions do not bind root (the unprivileged test entry runs this)");
    {
        TVURRegistry store(StorePath());
        QVERIFY(store.OpenSection(kRoot, QStringLiteral("Language"), true));
        store.WriteString(QStringLiteral("Current"), QStringLiteral("plk"));
        store.CloseSection();
    }
    QFile file(StorePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    file.close();
    // Write-only for the owner, so the store cannot read the file back.
    QVERIFY(QFile::setPermissions(StorePath(), QFile::WriteOwner));

    // Read as defaults; the first write keeps the user's file aside, whole.
    TVURRegistry store(StorePath());
    QVERIFY(store.OpenSection(kRoot, QStringLiteral("Language"), true));
    QCOMPARE(store.ReadString(QStringLiteral("Current"), QStringLiteral("default")), QStringLiteral("default"));
    store.WriteString(QStringLiteral("Current"), QStringLiteral("enu"));
    store.CloseSection();
    const QString aside = StorePath() + QStringLiteral(".damaged");
    // The kept copy is made readable before it is compared.
    QVERIFY(QFile::setPermissions(aside, QFile::ReadOwner | QFile::WriteOwner));
    QFile kept(aside);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), content);
    TVURRegistry reread(StorePath());
    QVERIFY(reread.OpenSection(kRoot, QStringLiteral("Language"), false));
    QCOMPARE(reread.ReadString(QStringLiteral("Current"), QString()), QStringLiteral("enu"));
}

void tst_VURRegistry::refusedWriteRaises()
{
    // The folder that holds the settings file.
    const QString folder = m_dir->filePath(QStringLiteral("cfg"));
    {
        TVURRegistry store(StorePath());
        QVERIFY(store.OpenSection(kRoot, QStringLiteral("Language"), true));
        store.CloseSection();
    }
    // The folder is replaced by a plain file: nobody, root included, can save there.
    const auto blockFolder = [&folder] {
        // A plain file of the same name takes the folder's place.
        QVERIFY(QDir(folder).removeRecursively());
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    };

    TVURRegistry store(StorePath());
    QVERIFY(store.OpenSection(kRoot, QStringLiteral("Language"), true));
    blockFolder();
    // Nothing has been written to Current, so the read gives the default.
    QCOMPARE(store.ReadString(QStringLiteral("Current"), QStringLiteral("enu")), QStringLiteral("enu"));
    try {
        // The write must raise, and the message names the value.
        store.WriteString(QStringLiteral("Current"), QStringLiteral("plk"));
        QFAIL("no error raised");
    } catch (const EVURException &error) {
        QCOMPARE(error.Message(), QStringLiteral("Failed to set data for 'Current'"));
    }
    // A missing section cannot be made either, and reading still works.
    QVERIFY(!store.OpenSection(kRoot, QStringLiteral("Views"), true));
    // Reading a missing value still returns its default.
    QCOMPARE(store.ReadBool(QStringLiteral("Toolbar"), true), true);
}

void tst_VURRegistry::failedSaveRaisesOnClose()
{
    const QString folder = m_dir->filePath(QStringLiteral("cfg"));
    TVURRegistry store(StorePath());
    QVERIFY(store.OpenSection(kRoot, QStringLiteral("MainWindow"), true));
    // These writes happen while the folder still exists.
    store.WriteInteger(QStringLiteral("Left"), 10);
    store.WriteInteger(QStringLiteral("Top"), 20);
    QVERIFY(QDir(folder).removeRecursively());
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    try {
        // Closing must raise, and the error names the last value written, Top.
        store.CloseSection();
        QFAIL("no error raised");
    } catch (const EVURException &error) {
        QCOMPARE(error.Message(), QStringLiteral("Failed to set data for 'Top'"));
    }
}

void tst_VURRegistry::writtenAtomically()
{
    {
        TVURRegistry store(StorePath());
        QVERIFY(store.OpenSection(kRoot, QStringLiteral("Files"), true));
        store.WriteString(QStringLiteral("LastDir"), QStringLiteral("/home/u/mizar"));
        store.CloseSection();
    }
    // No temporary files are left next to the store.
    const QStringList names = QDir(QFileInfo(StorePath()).absolutePath()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(names, QStringList{QStringLiteral("settings.json")});
    // It holds recent file paths: other local users cannot read it.
    QCOMPARE(QFile::permissions(StorePath()) & ~(QFile::ReadUser | QFile::WriteUser),
             QFile::ReadOwner | QFile::WriteOwner);
}

QTEST_GUILESS_MAIN(tst_VURRegistry)
#include "tst_VURRegistry.moc"

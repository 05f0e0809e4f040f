/*
 * Tests the helpers behind an installation found through MIZFILES: the installation directory, the
 * file-dialog filter, the article-name check, and TVMIZMessageTable, which reads "# number"
 * headers and message lines. It also tests looking up a message with a localized fallback and
 * locating a program in the installation or on PATH. init resets the language and cleanup unsets
 * MIZFILES, so each test starts from the default directory.
 */
#include "StandInInstallation.h"
#include "VMIZFiles.h"
#include "VURLang.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace VMIZFiles;

class tst_VMIZFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void mizarDir_data();
    void mizarDir();
    void filter();
    void articleName_data();
    void articleName();
    void messageTable_data();
    void messageTable();
    void messageLookup();
    void loadFromInstallation();
    void missingMessageFileIsSilent();
    void pipeInPlaceOfTheMessageFile();
    void programLookup();
};

void tst_VMIZFiles::init()
{
    LangManager()->SetCommandLineOverride(QStringList());
    LangManager()->SetLanguage(QStringLiteral("enu"));
}

void tst_VMIZFiles::cleanup()
{
    // Tests that set MIZFILES rely on this so that later tests see the unset default.
    qunsetenv("MIZFILES");
}

void tst_VMIZFiles::mizarDir_data()
{
    QTest::addColumn<QByteArray>("mizfiles");
    QTest::addColumn<bool>("set");
    QTest::addColumn<QString>("expected");
    QTest::newRow("unset") << QByteArray() << false << "/usr/local/share/mizar/";
    // An empty MIZFILES counts as unset and gives the default directory.
    QTest::newRow("empty") << QByteArray() << true << "/usr/local/share/mizar/";
    // A trailing "/" is added when missing and not doubled when already present. Blanks in the
    // path are kept as written.
    QTest::newRow("without delimiter") << QByteArray("/opt/mizar") << true << "/opt/mizar/";
    QTest::newRow("with delimiter") << QByteArray("/opt/mizar/") << true << "/opt/mizar/";
    QTest::newRow("blanks") << QByteArray("/home/ann/My Mizar") << true << "/home/ann/My Mizar/";
}

void tst_VMIZFiles::mizarDir()
{
    QFETCH(QByteArray, mizfiles);
    QFETCH(bool, set);
    QFETCH(QString, expected);
    if (set)
        qputenv("MIZFILES", mizfiles);
    else
        qunsetenv("MIZFILES");
    QCOMPARE(GetMizarDir(), expected);
}

void tst_VMIZFiles::filter()
{
    // The filter string uses "|" to separate description and pattern pairs, and its descriptions
    // follow the current language.
    QCOMPARE(GetMizarFilter(), QStringLiteral("Mizar files (*.miz;*.abs)|*.miz;*.abs|All files (*.*)|*.*"));
    LangManager()->SetLanguage(QStringLiteral("plk"));
    QCOMPARE(GetMizarFilter(), QStringLiteral("Pliki Mizarowe (*.miz;*.abs)|*.miz;*.abs|Wszystkie pliki (*.*)|*.*"));
}

void tst_VMIZFiles::articleName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    // An accepted name starts with a letter and continues with letters, digits or underscores,
    // before a .miz extension in any letter case.
    QTest::newRow("ring_1.miz") << "ring_1.miz" << true;
    QTest::newRow("RING_1.MIZ") << "RING_1.MIZ" << true;
    QTest::newRow("a.Miz") << "a.Miz" << true;
    QTest::newRow("long name") << "a_very_long_article_name_2.miz" << true;
    QTest::newRow("1ring.miz") << "1ring.miz" << false;
    QTest::newRow("_ring.miz") << "_ring.miz" << false;
    QTest::newRow("ring-1.miz") << "ring-1.miz" << false;
    QTest::newRow("ring 1.miz") << "ring 1.miz" << false;
    // A second dot, another extension, or a missing stem or extension is rejected.
    QTest::newRow("ring.1.miz") << "ring.1.miz" << false;
    QTest::newRow("ring.mizx") << "ring.mizx" << false;
    QTest::newRow("ring.abs") << "ring.abs" << false;
    QTest::newRow("ring") << "ring" << false;
    QTest::newRow(".miz") << ".miz" << false;
    // Only ASCII letters count, so Polish letters are rejected in either case.
    QTest::newRow("national letter") << "żaba.miz" << false;
    QTest::newRow("national capital") << "ŻABA.miz" << false;
    QTest::newRow("an i in the name") << "ordinal1.miz" << true;
    QTest::newRow("an I in the extension") << "int_1.MIZ" << true;
    QTest::newRow("a dotted capital I") << "\u0130NT_1.miz" << false;
    QTest::newRow("a dotless i") << "\u0131nt_1.miz" << false;
}

void tst_VMIZFiles::articleName()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QCOMPARE(IsMizarArticleName(name), accepted);
}

void tst_VMIZFiles::messageTable_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("entries"); // key=message
    // A header is "#", a space and a number. The message is the first non-blank line after it, and
    // later lines before the next header are ignored.
    QTest::newRow("headers and messages")
        << QByteArray("# 4\nThis inference is not accepted\n# 7\n\nSecond\n")
        << QStringList{"4=This inference is not accepted", "7=Second"};
    QTest::newRow("only the first line after a header")
        << QByteArray("# 4\nfirst\nsecond\n# 5\nfifth\n") << QStringList{"4=first", "5=fifth"};
    // "#4" with no space is not a header, so its line is lost while "# 5" is still read.
    QTest::newRow("header without space ignored")
        << QByteArray("#4\nlost\n# 5\nkept\n") << QStringList{"5=kept"};
    // A header whose text is not a single number is ignored, and so is a negative one.
    QTest::newRow("header not a number") << QByteArray("# x\nlost\n# 4 5\nlost too\n") << QStringList();
    QTest::newRow("header -1") << QByteArray("# -1\nlost\n") << QStringList();
    QTest::newRow("header after header forgotten")
        << QByteArray("# 1\n# 2\ntwo\n") << QStringList{"2=two"};
    // Entries keeps both lines for a repeated number; the lookup in messageLookup returns the
    // first.
    QTest::newRow("same number twice: first wins")
        << QByteArray("# 4\nfirst\n# 4\nsecond\n") << QStringList{"4=first", "4=second"};
    QTest::newRow("equals sign kept") << QByteArray("# 9\na = b\n") << QStringList{"9=a = b"};
    // CR LF endings are accepted, the message is trimmed of spaces and tabs, and the trailing
    // blank line adds nothing.
    QTest::newRow("CR LF and trimming")
        << QByteArray("# 12\r\n  \t Padded message \t\r\n\r\n") << QStringList{"12=Padded message"};
    // A lone CR also ends a line.
    QTest::newRow("lone CR") << QByteArray("# 3\rThree\r") << QStringList{"3=Three"};
    // A byte sequence that is not valid UTF-8 is read as Latin-1, so byte 0xB3 becomes U+00B3.
    // Valid UTF-8 on the next row decodes as UTF-8.
    QTest::newRow("Latin-1 bytes") << QByteArray("# 8\nZa ma\xb3o\n") << QStringList{"8=Za ma\u00b3o"};
    QTest::newRow("UTF-8") << QByteArray("# 8\nZa mało\n") << QStringList{"8=Za mało"};
    // Garbage around one good entry: only the entry is taken.
    QByteArray garbage;
    // Fills 4096 bytes of varied values, and then swaps every "#" out so the filler cannot produce
    // a header.
    for (int i = 0; i < 4096; ++i)
        garbage.append(char((i * 131 + 17) & 0xff));
    garbage.replace('#', 'x');
    QTest::newRow("garbage") << garbage + QByteArray("\n# 4\nkept\n") + garbage << QStringList{"4=kept"};
    // A header with nothing after it yields no entry.
    QTest::newRow("header at the very end") << QByteArray("# 4") << QStringList();
    QTest::newRow("empty") << QByteArray() << QStringList();
}

void tst_VMIZFiles::messageTable()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, entries);
    TVMIZMessageTable table;
    table.Parse(file);
    QStringList actual;
    for (const auto &entry : table.Entries())
        actual.append(entry.first + QLatin1Char('=') + entry.second);
    QCOMPARE(actual, entries);
}

void tst_VMIZFiles::messageLookup()
{
    TVMIZMessageTable table;
    table.Parse("# 4\nfirst\n# 4\nsecond\n# 12\ntwelve\n");
    QCOMPARE(table.Message(QStringLiteral("4")), QStringLiteral("first"));
    // Codes are matched as text, so "04" finds nothing even though "4" does.
    QCOMPARE(table.Message(QStringLiteral("04")), QString());
    QCOMPARE(table.Message(QStringLiteral("12")), QStringLiteral("twelve"));
}

void tst_VMIZFiles::loadFromInstallation()
{
    StandInInstallation mizar;
    QVERIFY(mizar.IsValid());
    LoadMizarMessages();
    QCOMPARE(GetMizarMessage(QStringLiteral("4")), QStringLiteral("This inference is not accepted"));
    QCOMPARE(GetMizarMessage(QStringLiteral("144")), QStringLiteral("Unknown label"));
    // An unknown code gives a fixed message in the current language, as does an empty code below.
    QCOMPARE(GetMizarMessage(QStringLiteral("5")), QStringLiteral("Unknown error code."));
    LangManager()->SetLanguage(QStringLiteral("plk"));
    QCOMPARE(GetMizarMessage(QStringLiteral("5")), QStringLiteral("Nieznany kod błędu."));
    QCOMPARE(GetMizarMessage(QString()), QStringLiteral("Nieznany kod błędu."));
}

void tst_VMIZFiles::missingMessageFileIsSilent()
{
    QTemporaryDir empty;
    qputenv("MIZFILES", empty.path().toLocal8Bit());
    TVMIZMessageTable table;
    // A missing file makes Load return false and leaves the table empty, with no other effect
    // checked here.
    QVERIFY(!table.Load(GetMizarDir() + QStringLiteral("mizar.msg")));
    QVERIFY(table.Entries().isEmpty());
}

void tst_VMIZFiles::pipeInPlaceOfTheMessageFile()
{
    // Reading a named pipe would block the start for ever: it is skipped.
    QTemporaryDir folder;
    // Creates a FIFO under the name Load will open. mkfifo returns 0 on success.
    QCOMPARE(::mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("mizar.msg"))).constData(), 0600), 0);
    TVMIZMessageTable table;
    // Load must refuse the FIFO, returning false, without trying to read it.
    QVERIFY(!table.Load(folder.filePath(QStringLiteral("mizar.msg"))));
    QVERIFY(table.Entries().isEmpty());
}

void tst_VMIZFiles::programLookup()
{
    StandInInstallation mizar;
    TVMIZProgramLookup lookup = FindMizarProgram(QStringLiteral("verifier"));
    QVERIFY(lookup.found);
    // A program inside the installation is found there, and the installation directory is reported
    // alongside it.
    QCOMPARE(lookup.path, mizar.Dir() + QStringLiteral("verifier"));
    QCOMPARE(lookup.mizarDir, mizar.Dir());

    // Not in the installation: the directories of PATH.
    lookup = FindMizarProgram(QStringLiteral("sh"));
    QVERIFY(lookup.found);
    QVERIFY(lookup.path.endsWith(QLatin1String("/sh")));

    lookup = FindMizarProgram(QStringLiteral("no-such-mizar-program"));
    QVERIFY(!lookup.found);
    // Even when nothing is found, the installation directory is still reported.
    QCOMPARE(lookup.mizarDir, mizar.Dir());
}

QTEST_GUILESS_MAIN(tst_VMIZFiles)
#include "tst_VMIZFiles.moc"

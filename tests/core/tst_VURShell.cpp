#include "VURKeyFile.h"
#include "VURShell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace VURShell;

namespace {

QByteArray ReadFile(const QString &name)
{
    QFile file(name);
    // A missing file reads as empty, so two reads of the same missing file compare equal.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString DataHome()
{
    // Under ctest this points inside QUILL_TEST_SANDBOX; initTestCase checks that before any test
    // writes here.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString ConfigHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

// The folder that stands for a system-wide data folder (a package's files).
QString SystemDataDir()
{
    // main puts this folder first in XDG_DATA_DIRS, so files copied here count as installed by a
    // package.
    return qEnvironmentVariable("QUILL_TEST_SANDBOX") + QStringLiteral("/data-dirs");
}

// What the desktop answers, asked as a file manager asks: the type of a file
// and the default program of a type, from gio in a process of its own.
QString Gio(const QStringList &arguments)
{
    QProcess gio;
    gio.start(QStringLiteral("gio"), arguments);
    // A timeout returns a fixed text instead of an empty one, so an expected type or default fails
    // with a readable reason.
    if (!gio.waitForFinished(20000))
        return QStringLiteral("gio did not answer");
    return QString::fromUtf8(gio.readAllStandardOutput()).trimmed();
}

QString DesktopTypeOfFile(const QString &ext, const QByteArray &content)
{
    // One sample file per extension, overwritten on each call. An empty result means it could not
    // be written.
    const QString file = qEnvironmentVariable("QUILL_TEST_SANDBOX") + QStringLiteral("/home/sample") + ext;
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return QString();
    out.write(content);
    out.close();
    // Keeps only what follows the key. For example "  standard::content-type: text/x-bibtex" gives
    // "text/x-bibtex".
    return Gio({QStringLiteral("info"), QStringLiteral("-a"), QStringLiteral("standard::content-type"), file})
        .section(QStringLiteral("standard::content-type: "), 1)
        .trimmed();
}

QString DesktopDefault(const QString &mimeType)
{
    // "Default application for 'x': y.desktop", then the other openers.
    const QString answer = Gio({QStringLiteral("mime"), mimeType});
    const QString first = answer.section(QLatin1Char('\n'), 0, 0);
    // For example "Default application for 'text/x-bibtex': x.desktop" gives "x.desktop". With no
    // default, gio prints another first line and the result is empty.
    return first.startsWith(QLatin1String("Default application")) ? first.section(QStringLiteral(": "), 1) : QString();
}

// A program the desktop accepts as an opener: it exists and can be run, also
// under its bare name through PATH, as the packaged entry names it.
QString RunnableProgram()
{
    // main creates this stub and puts its folder at the front of PATH, so the bare name resolves
    // too.
    return qEnvironmentVariable("QUILL_TEST_SANDBOX") + QStringLiteral("/home/bin/quill-miz");
}

bool DesktopToolsPresent()
{
    // All three must be present, because the gio tests also rebuild and read the shared MIME
    // database.
    return !QStandardPaths::findExecutable(QStringLiteral("gio")).isEmpty()
           && !QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty()
           && QFile::exists(QStringLiteral("/usr/share/mime/packages/freedesktop.org.xml"));
}

// Contents matching the extension, so the desktop can judge the type from the content as well as
// from the name.
const QByteArray kBibTeX = "@article{key,\n  author = {A. Author},\n  title = {T}\n}\n";
const QByteArray kVoice = "Creative Voice File\x1a\x1a\x00\x0a\x01\x29\x11";

} // namespace

// Receives what ShellOpen hands to the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // Filled by the slot below, which QDesktopServices calls by its name "open" instead of passing
    // the address to the desktop.
    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl &url) { urls.append(url); }
};

class tst_VURShell : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void runAndWait();
    void runAndWaitFailures();
    void shellOpen_data();
    void shellOpen();
    void noAssociationAtFirst();
    void registerExtension();
    void registerTwiceIsStable();
    void programPathWithBlanksAndQuotes();
    void unregisterExtension();
    void otherProgramKeepsItsExtension();
    void keyFileKeepsForeignLines();
    void desktopTypes_data();
    void desktopTypes();
    void firstStartKeepsDesktopTypes();
    void earlierTakeOverGivenBack();
    void openerOfADesktopType();
    void systemRegistrationUndoneForTheUser();

private:
    // This path needs not exist; only tests that ask gio use RunnableProgram.
    QString m_program = QStringLiteral("/opt/quill/bin/quill-miz");
};

void tst_VURShell::initTestCase()
{
    // The non-empty check matters: with an empty sandbox variable, startsWith would accept any
    // path, and the tests would write to the real user's folders.
    QVERIFY2(DataHome().startsWith(qEnvironmentVariable("QUILL_TEST_SANDBOX")) && !qEnvironmentVariable("QUILL_TEST_SANDBOX").isEmpty(),
             "run through ctest, which points the XDG folders at a sandbox");
}

void tst_VURShell::cleanup()
{
    QDir(DataHome()).removeRecursively();
    QFile::remove(ConfigHome() + QStringLiteral("/mimeapps.list"));
    QDir(SystemDataDir()).removeRecursively();
    // The folder is recreated because XDG_DATA_DIRS still names it and later tests copy files into
    // it.
    QDir().mkpath(SystemDataDir());
}

void tst_VURShell::runAndWait()
{
    QTemporaryDir dir;
    // It starts with a value other than the expected one, so the check shows RunAndWait really set
    // it.
    RunOutcome outcome = RunOutcome::FailedToStart;
    QCOMPARE(RunAndWait(dir.path(), QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("pwd > where; exit 3")},
                        &outcome),
             3);
    QCOMPARE(outcome, RunOutcome::Exited);
    // The folder is compared in canonical form, so a temporary folder reached through a symbolic
    // link still matches what pwd wrote.
    QCOMPARE(ReadFile(dir.filePath(QStringLiteral("where"))).trimmed(), QFileInfo(dir.path()).canonicalFilePath().toUtf8());
    // Arguments arrive whole, blanks and quotes included.
    QCOMPARE(RunAndWait(dir.path(), QStringLiteral("/bin/sh"),
                        {QStringLiteral("-c"), QStringLiteral("test \"$1\" = 'a \"b\" c'"), QStringLiteral("sh"),
                         QStringLiteral("a \"b\" c")}),
             0);
}

void tst_VURShell::runAndWaitFailures()
{
    RunOutcome outcome = RunOutcome::Exited;
    QCOMPARE(RunAndWait(QDir::tempPath(), QStringLiteral("/nonexistent/program"), {}, &outcome), -1);
    QCOMPARE(outcome, RunOutcome::FailedToStart);
    // The shell kills itself with SIGKILL. That must be told apart from an ordinary exit: the
    // outcome is Crashed and the code is -1, as when the start fails.
    QCOMPARE(RunAndWait(QDir::tempPath(), QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("kill -9 $$")},
                        &outcome),
             -1);
    QCOMPARE(outcome, RunOutcome::Crashed);
}

void tst_VURShell::shellOpen_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("expected");
    QTest::newRow("web address") << "https://mizar.uwb.edu.pl/" << "https://mizar.uwb.edu.pl/";
    // A bare host gets an http scheme, and a local path becomes a file URL. toString shows the
    // blank undecoded.
    QTest::newRow("host without scheme") << "www.vur-software.eu" << "http://www.vur-software.eu";
    QTest::newRow("mail") << "mailto:quill-miz@vur-software.eu" << "mailto:quill-miz@vur-software.eu";
    QTest::newRow("file with blank") << "/tmp/my help/index.html" << "file:///tmp/my help/index.html";
}

void tst_VURShell::shellOpen()
{
    QFETCH(QString, target);
    QFETCH(QString, expected);
    UrlCatcher catcher;
    // Handlers for all four schemes keep any real program from opening the address.
    for (const char *scheme : {"http", "https", "mailto", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "open");
    QVERIFY(ShellOpen(nullptr, target));
    // The handlers are removed before the checks, because a failing QCOMPARE returns early and
    // would leave them pointing at the destroyed catcher.
    for (const char *scheme : {"http", "https", "mailto", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    QCOMPARE(catcher.urls.size(), 1);
    QCOMPARE(catcher.urls.first().toString(), expected);
}

void tst_VURShell::noAssociationAtFirst()
{
    // The test relies on cleanup and on no earlier test registering anything.
    for (const char *ext : {".abs", ".bib", ".miz", ".voc"})
        QCOMPARE(GetAssociatedCommand(QString::fromLatin1(ext)), QString());
}

void tst_VURShell::registerExtension()
{
    // The type comes out as application/x-vur.miz, and for this program path the entry is
    // vur-quill-miz.desktop. The command quotes the program and ends with %f.
    RegisterExtension(QStringLiteral(".miz"), QStringLiteral("VUR.miz"), QString(), m_program, QString());
    QCOMPARE(GetAssociatedCommand(QStringLiteral(".miz")), QStringLiteral("\"/opt/quill/bin/quill-miz\" %f"));
    QCOMPARE(GetAssociatedCommand(QStringLiteral(".voc")), QString());

    const QByteArray package = ReadFile(MimePackageFileName(QStringLiteral(".miz")));
    QVERIFY(package.contains("type=\"application/x-vur.miz\""));
    QVERIFY(package.contains("<glob pattern=\"*.miz\""));
    QVERIFY(package.contains("<comment>VUR.miz</comment>"));

    TVURKeyFile entry;
    QVERIFY(entry.Load(DataHome() + QStringLiteral("/applications/vur-quill-miz.desktop")));
    QCOMPARE(entry.Value(QStringLiteral("Desktop Entry"), QStringLiteral("MimeType")), QStringLiteral("application/x-vur.miz;"));
    QCOMPARE(entry.Value(QStringLiteral("Desktop Entry"), QStringLiteral("Type")), QStringLiteral("Application"));

    TVURKeyFile apps;
    QVERIFY(apps.Load(ConfigHome() + QStringLiteral("/mimeapps.list")));
    QCOMPARE(apps.Value(QStringLiteral("Default Applications"), QStringLiteral("application/x-vur.miz")),
             QStringLiteral("vur-quill-miz.desktop;"));

    // A second extension joins the same desktop entry.
    RegisterExtension(QStringLiteral(".abs"), QStringLiteral("VUR.abs"), QString(), m_program, QString());
    // A second extension is appended to the entry's MimeType list in registration order, with each
    // item ending in ';'.
    QVERIFY(entry.Load(DataHome() + QStringLiteral("/applications/vur-quill-miz.desktop")));
    QCOMPARE(entry.Value(QStringLiteral("Desktop Entry"), QStringLiteral("MimeType")),
             QStringLiteral("application/x-vur.miz;application/x-vur.abs;"));
}

void tst_VURShell::registerTwiceIsStable()
{
    RegisterExtension(QStringLiteral(".miz"), QStringLiteral("VUR.miz"), QString(), m_program, QString());
    const QString entryPath = DataHome() + QStringLiteral("/applications/vur-quill-miz.desktop");
    const QByteArray entry = ReadFile(entryPath);
    const QByteArray apps = ReadFile(ConfigHome() + QStringLiteral("/mimeapps.list"));
    const QByteArray package = ReadFile(MimePackageFileName(QStringLiteral(".miz")));
    // Byte-for-byte equality means a repeated registration adds no second type to MimeType and no
    // duplicate line.
    RegisterExtension(QStringLiteral(".miz"), QStringLiteral("VUR.miz"), QString(), m_program, QString());
    QCOMPARE(ReadFile(entryPath), entry);
    QCOMPARE(ReadFile(ConfigHome() + QStringLiteral("/mimeapps.list")), apps);
    QCOMPARE(ReadFile(MimePackageFileName(QStringLiteral(".miz"))), package);
}

void tst_VURShell::programPathWithBlanksAndQuotes()
{
    const QString program = QStringLiteral("/home/ann/my tools/q\"m$x");
    RegisterExtension(QStringLiteral(".voc"), QStringLiteral("VUR.voc"), QString(), program, QString());
    // Inside the double quotes, the quote and the dollar sign get a backslash, and the blank stays
    // as it is.
    QCOMPARE(GetAssociatedCommand(QStringLiteral(".voc")), QStringLiteral("\"/home/ann/my tools/q\\\"m\\$x\" %f"));
}

void tst_VURShell::unregisterExtension()
{
    RegisterExtension(QStringLiteral(".miz"), QStringLiteral("VUR.miz"), QString(), m_program, QString());
    RegisterExtension(QStringLiteral(".abs"), QStringLiteral("VUR.abs"), QString(), m_program, QString());
    // Only the given extension goes; the other registered one keeps its command until it is
    // unregistered too.
    UnregisterExtension(QStringLiteral(".miz"), m_program);
    QCOMPARE(GetAssociatedCommand(QStringLiteral(".miz")), QString());
    QVERIFY(!QFile::exists(MimePackageFileName(QStringLiteral(".miz"))));
    QCOMPARE(GetAssociatedCommand(QStringLiteral(".abs")), QStringLiteral("\"/opt/quill/bin/quill-miz\" %f"));

    UnregisterExtension(QStringLiteral(".abs"), m_program);
    QCOMPARE(GetAssociatedCommand(QStringLiteral(".abs")), QString());
    // With no type left the desktop entry goes too.
    QVERIFY(!QFile::exists(DataHome() + QStringLiteral("/applications/vur-quill-miz.desktop")));
    // Unregistering what is not registered changes nothing.
    UnregisterExtension(QStringLiteral(".bib"), m_program);
    QCOMPARE(GetAssociatedCommand(QStringLiteral(".bib")), QString());
}

void tst_VURShell::otherProgramKeepsItsExtension()
{
    RegisterExtension(QStringLiteral(".miz"), QStringLiteral("VUR.miz"), QString(), m_program, QString());
    // The user makes another editor the default for the type.
    TVURKeyFile other;
    other.SetValue(QStringLiteral("Desktop Entry"), QStringLiteral("Type"), QStringLiteral("Application"));
    other.SetValue(QStringLiteral("Desktop Entry"), QStringLiteral("Exec"), QStringLiteral("emacs %F"));
    QVERIFY(other.Save(DataHome() + QStringLiteral("/applications/emacs.desktop")));
    TVURKeyFile apps;
    apps.Load(ConfigHome() + QStringLiteral("/mimeapps.list"));
    apps.SetValue(QStringLiteral("Default Applications"), QStringLiteral("application/x-vur.miz"), QStringLiteral("emacs.desktop;"));
    QVERIFY(apps.Save(ConfigHome() + QStringLiteral("/mimeapps.list")));

    // GetAssociatedCommand reports the Exec of whatever entry is the default, even one this
    // program did not write.
    QCOMPARE(GetAssociatedCommand(QStringLiteral(".miz")), QStringLiteral("emacs %F"));
    // Unregistering does not take the other program's default away.
    UnregisterExtension(QStringLiteral(".miz"), m_program);
    apps.Load(ConfigHome() + QStringLiteral("/mimeapps.list"));
    QCOMPARE(apps.Value(QStringLiteral("Default Applications"), QStringLiteral("application/x-vur.miz")),
             QStringLiteral("emacs.desktop;"));
}

void tst_VURShell::keyFileKeepsForeignLines()
{
    const QString list = ConfigHome() + QStringLiteral("/mimeapps.list");
    QDir().mkpath(ConfigHome());
    QFile file(list);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The user's file has a comment, a blank line and a second section, all of which must survive
    // the registration.
    file.write("# user's comment\n[Default Applications]\ntext/plain=gedit.desktop;\n\n[Removed Associations]\nimage/png=gimp.desktop;\n");
    file.close();
    RegisterExtension(QStringLiteral(".miz"), QStringLiteral("VUR.miz"), QString(), m_program, QString());
    const QByteArray after = ReadFile(list);
    // The new key goes straight after the last key of its section, before the blank line, and
    // nothing before it moves.
    QVERIFY(after.startsWith("# user's comment\n[Default Applications]\ntext/plain=gedit.desktop;\napplication/x-vur.miz=vur-quill-miz.desktop;\n"));
    QVERIFY(after.contains("[Removed Associations]\nimage/png=gimp.desktop;\n"));

    QCOMPARE(TVURKeyFile::UnescapeValue(TVURKeyFile::EscapeValue(QStringLiteral(" a\\b\nc"))), QStringLiteral(" a\\b\nc"));
    // An escaped separator stays inside its item, and empty items are dropped: "a;b\;c;;" gives
    // "a" and "b;c".
    QCOMPARE(TVURKeyFile::SplitList(QStringLiteral("a;b\\;c;;")), QStringList({QStringLiteral("a"), QStringLiteral("b;c")}));
}

void tst_VURShell::desktopTypes_data()
{
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("type");
    // BibTeX, which Mizar authors write, and a sound format.
    QTest::newRow(".bib") << ".bib" << "text/x-bibtex";
    QTest::newRow(".voc") << ".voc" << "audio/x-voc";
    // An empty type means the desktop has no type of its own for that extension.
    QTest::newRow(".miz") << ".miz" << QString();
    QTest::newRow(".abs") << ".abs" << QString();
}

void tst_VURShell::desktopTypes()
{
    QFETCH(QString, ext);
    QFETCH(QString, type);
    QCOMPARE(DesktopMimeType(ext), type);
    // The program's own types do not count as the desktop's.
    RegisterExtension(QStringLiteral(".miz"), QStringLiteral("VUR.miz"), QString(), m_program, QString());
    // The caches are rebuilt so that the new package would show up if DesktopMimeType counted it.
    RefreshDesktopCaches();
    QCOMPARE(DesktopMimeType(ext), type);
}

void tst_VURShell::firstStartKeepsDesktopTypes()
{
    if (!DesktopToolsPresent())
        QSKIP("needs gio and the system MIME database (shared-mime-info)");
    const QString program = RunnableProgram();
    const QStringList extensions{QStringLiteral(".abs"), QStringLiteral(".bib"), QStringLiteral(".miz"),
                                 QStringLiteral(".voc")};
    // The call returns true when it registered something. Only .miz and .abs get the program's
    // types, while .bib and .voc keep the desktop's.
    QVERIFY(RegisterUnclaimedExtensions(extensions, program));
    RefreshDesktopCaches();
    QCOMPARE(DesktopTypeOfFile(QStringLiteral(".bib"), kBibTeX), QStringLiteral("text/x-bibtex"));
    QCOMPARE(DesktopTypeOfFile(QStringLiteral(".voc"), kVoice), QStringLiteral("audio/x-voc"));
    QCOMPARE(DesktopTypeOfFile(QStringLiteral(".miz"), "environ\nbegin\n"), QStringLiteral("application/x-vur.miz"));
    QCOMPARE(DesktopTypeOfFile(QStringLiteral(".abs"), "environ\nbegin\n"), QStringLiteral("application/x-vur.abs"));
    QCOMPARE(DesktopDefault(QStringLiteral("application/x-vur.miz")), QStringLiteral("vur-quill-miz.desktop"));
    // Whatever opened BibTeX before still does.
    QVERIFY(DesktopDefault(QStringLiteral("text/x-bibtex")) != QLatin1String("vur-quill-miz.desktop"));
    QCOMPARE(GetAssociatedCommand(QStringLiteral(".bib")), QString());
    // A second start finds nothing to do.
    QVERIFY(!RegisterUnclaimedExtensions(extensions, program));
}

void tst_VURShell::earlierTakeOverGivenBack()
{
    if (!DesktopToolsPresent())
        QSKIP("needs gio and the system MIME database (shared-mime-info)");
    const QString program = RunnableProgram();
    // What an earlier version wrote at its first start: its own type for
    // ".bib", weighted above the desktop's, and itself as the default.
    QVERIFY(QDir().mkpath(DataHome() + QStringLiteral("/mime/packages")));
    QFile package(MimePackageFileName(QStringLiteral(".bib")));
    QVERIFY(package.open(QIODevice::WriteOnly));
    package.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<mime-info "
                  "xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n  <mime-type "
                  "type=\"application/x-vur.bib\">\n    <comment>VUR.bib</comment>\n    <sub-class-of "
                  "type=\"text/plain\"/>\n    <glob pattern=\"*.bib\" weight=\"80\"/>\n  </mime-type>\n</mime-info>\n");
    package.close();
    RefreshDesktopCaches();
    // Before the call, the leftover package wins, so the sample .bib file is typed as the
    // program's own.
    QCOMPARE(DesktopTypeOfFile(QStringLiteral(".bib"), kBibTeX), QStringLiteral("application/x-vur.bib"));

    // The call removes the leftover package, after which the desktop's BibTeX type comes back.
    QVERIFY(RegisterUnclaimedExtensions({QStringLiteral(".bib")}, program));
    RefreshDesktopCaches();
    QCOMPARE(DesktopTypeOfFile(QStringLiteral(".bib"), kBibTeX), QStringLiteral("text/x-bibtex"));
    QVERIFY(!QFile::exists(MimePackageFileName(QStringLiteral(".bib"))));
}

void tst_VURShell::openerOfADesktopType()
{
    if (!DesktopToolsPresent())
        QSKIP("needs gio and the system MIME database (shared-mime-info)");
    const QString program = RunnableProgram();
    // Asked for on the Extensions page: the program opens BibTeX files,
    // which stay BibTeX files.
    RegisterExtension(QStringLiteral(".bib"), QStringLiteral("VUR.bib"), QString(), program, QString());
    // For a type the desktop already has, no package is written; only the default opener for
    // text/x-bibtex changes.
    RefreshDesktopCaches();
    QVERIFY(!QFile::exists(MimePackageFileName(QStringLiteral(".bib"))));
    QCOMPARE(DesktopTypeOfFile(QStringLiteral(".bib"), kBibTeX), QStringLiteral("text/x-bibtex"));
    QCOMPARE(DesktopDefault(QStringLiteral("text/x-bibtex")), QStringLiteral("vur-quill-miz.desktop"));
    QCOMPARE(GetAssociatedCommand(QStringLiteral(".bib")), DesktopExecCommand(program));

    // Unregistering takes the default away, and since no type is left, the entry file goes too.
    UnregisterExtension(QStringLiteral(".bib"), program);
    RefreshDesktopCaches();
    QVERIFY(DesktopDefault(QStringLiteral("text/x-bibtex")) != QLatin1String("vur-quill-miz.desktop"));
    QCOMPARE(GetAssociatedCommand(QStringLiteral(".bib")), QString());
    QVERIFY(!QFile::exists(DataHome() + QStringLiteral("/applications/vur-quill-miz.desktop")));
}

void tst_VURShell::systemRegistrationUndoneForTheUser()
{
    if (!DesktopToolsPresent() || QStandardPaths::findExecutable(QStringLiteral("update-desktop-database")).isEmpty())
        QSKIP("needs gio, update-desktop-database and the system MIME database");
    const QString program = RunnableProgram();
    // The package's files in a system data folder: the type, the entry, and
    // the caches its triggers build.
    const QString system = SystemDataDir();
    QVERIFY(QDir().mkpath(system + QStringLiteral("/mime/packages")));
    QVERIFY(QDir().mkpath(system + QStringLiteral("/applications")));
    QFile::copy(QStringLiteral(QUILL_SOURCE_DIR "/data/desktop/quill-miz-mime.xml"),
                system + QStringLiteral("/mime/packages/quill-miz.xml"));
    QVERIFY(QFile::copy(QStringLiteral(QUILL_SOURCE_DIR "/data/desktop/quill-miz.desktop"),
                        system + QStringLiteral("/applications/quill-miz.desktop")));
    QCOMPARE(QProcess::execute(QStringLiteral("update-mime-database"), {system + QStringLiteral("/mime")}), 0);
    QCOMPARE(QProcess::execute(QStringLiteral("update-desktop-database"), {system + QStringLiteral("/applications")}),
             0);
    QCOMPARE(DesktopDefault(QStringLiteral("application/x-vur.miz")), QStringLiteral("quill-miz.desktop"));
    // The package's entry names the program bare and uses %F, which the stub on PATH makes
    // runnable.
    QCOMPARE(GetAssociatedCommand(QStringLiteral(".miz")), QStringLiteral("quill-miz %F"));

    // Unregister cannot touch the package's files: the user's list takes
    // the association back.
    UnregisterExtension(QStringLiteral(".miz"), program);
    RefreshDesktopCaches();
    TVURKeyFile apps;
    QVERIFY(apps.Load(ConfigHome() + QStringLiteral("/mimeapps.list")));
    // The package's files cannot be changed, so the user's mimeapps.list lists the package entry
    // under Removed Associations.
    QCOMPARE(apps.Value(QStringLiteral("Removed Associations"), QStringLiteral("application/x-vur.miz")),
             QStringLiteral("quill-miz.desktop;"));
    QCOMPARE(GetAssociatedCommand(QStringLiteral(".miz")), QString());
    QVERIFY(DesktopDefault(QStringLiteral("application/x-vur.miz")) != QLatin1String("quill-miz.desktop"));

    // Register gives it back.
    RegisterExtension(QStringLiteral(".miz"), QStringLiteral("VUR.miz"), QString(), program, QString());
    RefreshDesktopCaches();
    QVERIFY(apps.Load(ConfigHome() + QStringLiteral("/mimeapps.list")));
    // Registering removes that key again and makes the user's own entry the default.
    QCOMPARE(apps.Value(QStringLiteral("Removed Associations"), QStringLiteral("application/x-vur.miz")), QString());
    QCOMPARE(DesktopDefault(QStringLiteral("application/x-vur.miz")), QStringLiteral("vur-quill-miz.desktop"));
}

int main(int argc, char **argv)
{
    // The desktop as a user has it: the system's MIME database and programs
    // after a folder that stands for the system's own (tests write only there
    // and in the sandbox's user folders).
    qputenv("XDG_DATA_DIRS", (SystemDataDir() + QStringLiteral(":/usr/local/share:/usr/share")).toLocal8Bit());
    QDir().mkpath(SystemDataDir());
    const QString program = RunnableProgram();
    QDir().mkpath(QFileInfo(program).absolutePath());
    QFile script(program);
    if (script.open(QIODevice::WriteOnly)) {
        script.write("#!/bin/sh\nexit 0\n");
        script.close();
        // The stub just exits 0. The execute bits are added so the desktop accepts it as a
        // program.
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther);
    }
    // Its folder goes first on PATH, so the bare name in the packaged entry resolves to the stub.
    qputenv("PATH", (QFileInfo(program).absolutePath() + QLatin1Char(':') + qEnvironmentVariable("PATH")).toLocal8Bit());
    // QGuiApplication is needed here because the tests use QDesktopServices.
    QGuiApplication application(argc, argv);
    tst_VURShell test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_VURShell.moc"

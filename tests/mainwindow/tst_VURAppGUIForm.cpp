/*
 * Tests the main window form against an application subclass whose identity texts are fixed. init
 * deletes the settings file, resets the language to English and creates that application, which
 * makes itself the current one. Each test builds a Frame through NewFrame, which constructs the
 * form and then calls FormCreate. The test then checks window placement, bar visibility, menu
 * texts, the about window, language failure, the handling of command-line, hand-over and dropped
 * files, status hints, help folders and recent files. Settings go through TVURRegistry into one
 * JSON file, in sections under kRoot. Tests let a frame go out of scope before reading what it
 * stored, or before building the next frame from it.
 */
#include "EventLoop.h"
#include "MessageBoxRecorder.h"
#include "ModalDriver.h"
#include "VURKernel.h"
#include "VURAppGUI.h"
#include "VURAppGUIForm.h"
#include "VURLang.h"
#include "VURRecents.h"
#include "VURRegistry.h"
#include "VURStatusbar.h"

#include <QAction>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QScreen>
#include <QTest>

namespace {

// Kept at namespace scope so they outlive every IdentityApp they are handed. The program name is a
// writable array because argv needs non-const char pointers.
int g_argc = 1;
char g_arg0[] = "tst_VURAppGUIForm";
char *g_argv[] = {g_arg0, nullptr};

// The key path under which every settings section used by these tests is opened.
const QString kRoot = QStringLiteral("Software\\VUR Software\\Quill::MIZ\\");

class IdentityApp : public TVURAppGUI
{
public:
    // Registers itself as the current application while it lives, and clears that on destruction.
    // cleanup destroys it before the next test makes a new one.
    IdentityApp() : TVURAppGUI(g_argc, g_argv) { SetCurrentApp(this); }
    ~IdentityApp() override { SetCurrentApp(nullptr); }
    // Returns a fixed text for each numbered kind the form asks for. Any other kind, such as 4,
    // gives an empty string.
    QString GetInfo(int kind) const override
    {
        switch (kind) {
        case 0: return QStringLiteral("VUR Mizar Kit");
        case 1: return QStringLiteral("Quill::MIZ");
        case 2: return QStringLiteral("0.34.a");
        case 3: return QStringLiteral("2010-05-16");
        case 5: return company;
        case 6: return QStringLiteral("Copyright \u00A9 2010-2026 VUR Software");
        case 7: return QStringLiteral("Mizar Version: 7.11.02");
        case 8: return QStringLiteral("www.vur-software.eu");
        case 11: return QStringLiteral("quill-miz@vur-software.eu");
        default: return QString();
        }
    }
    // Not const, so a test can blank it and see how the form reacts to having no company.
    QString company = QStringLiteral("VUR Software");
};

// A frame that records what it is asked to open; it cancels at `stopAt`.
class Frame : public TVURAppGUIForm
{
public:
    // Records every name it is asked to open, and sets stop when the name without its folder
    // equals stopAt. Tests then expect the stopping file to be recorded and the ones after it not
    // to be.
    void OpenOrActivateFile(const QString &fileName, bool &stop) override
    {
        opened.append(fileName);
        stop = QFileInfo(fileName).fileName() == stopAt;
    }
    // Returning true is what makes the form accept drops, as the drops test checks.
    bool AcceptsDroppedFiles() const override { return true; }
    QStringList opened;
    QString stopAt;
};

// The file the frame's settings end up in. init deletes it so that each test starts as a first
// run.
QString SettingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/quill-miz/settings.json");
}

// Collects the visible captions, writing each separator as "-". Captions are trimmed because the
// form pads them with blanks (see texts).
QStringList MenuCaptions(QMenu *menu)
{
    QStringList captions;
    for (QAction *action : menu->actions()) {
        if (action->isVisible())
            captions.append(action->isSeparator() ? QStringLiteral("-") : action->text().trimmed());
    }
    return captions;
}

class Browser : public QObject
{
    Q_OBJECT
public:
    // Taking over the file scheme captures every help page the form asks QDesktopServices to open,
    // instead of launching a viewer. "Open" is looked up by name, so it must stay a slot.
    Browser() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~Browser() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList opened;
public Q_SLOTS:
    void Open(const QUrl &url) { opened.append(url.toLocalFile()); }
};

} // namespace

class tst_VURAppGUIForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void firstStart();
    void maximizedKeepsItsNormalPlacement();
    void normalPlacementRestored();
    void barsRemembered();
    void texts_data();
    void texts();
    void companyEntryNeedsACompany();
    void aboutWindow();
    void noLanguages();
    void commandLine();
    void laterStart();
    void drops();
    void statusHint();
    void helpPages();
    void recentFilesKept();

private:
    // FormCreate must run after construction and before the frame is used.
    std::unique_ptr<Frame> NewFrame()
    {
        auto frame = std::make_unique<Frame>();
        frame->FormCreate();
        return frame;
    }
    // Created in init and reset in cleanup, so no test sees another test's application.
    std::unique_ptr<IdentityApp> m_app;
};

void tst_VURAppGUIForm::init()
{
    // The old settings are removed and the language forced to English before the application
    // exists, so nothing left from a previous test is loaded.
    QFile::remove(SettingsFile());
    LangManager()->SetCommandLineOverride(QStringList());
    LangManager()->SetLanguage(QStringLiteral("enu"));
    m_app = std::make_unique<IdentityApp>();
}

void tst_VURAppGUIForm::cleanup()
{
    m_app.reset();
}

void tst_VURAppGUIForm::firstStart()
{
    // The geometry before show is the normal placement the frame reports. The stored placement is
    // compared against it later.
    QRect designed;
    {
        auto frame = NewFrame();
        designed = frame->geometry();
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
        // With no stored settings the frame maximises itself, possibly after show returns, so the
        // test waits for it.
        QVERIFY(RunEventLoopUntil([&frame] { return frame->isMaximized(); }));
        QVERIFY(frame->StatusbarPane()->isVisible());
        QVERIFY(frame->ToolbarPane()->isVisibleTo(frame.get()));
        QVERIFY(frame->MainAction("StatusbarToggleAction")->isChecked());
        // The place it returns to from maximized shows the toolbar (as far
        // as the screen allows) with room above for the title bar.
        const QRect available = frame->screen()->availableGeometry();
        // The width must reach the toolbar's preferred width, capped at nine tenths of the screen.
        // For example, with a 1200 hint on a 1000-wide area, 900 is enough.
        QVERIFY2(designed.width() >= std::min(frame->ToolbarPane()->sizeHint().width(), available.width() * 9 / 10),
                 qPrintable(QString::number(designed.width())));
        // Raising the top by 30 pixels must still fit the available area, which leaves room for a
        // title bar above the frame.
        QVERIFY(available.contains(designed.adjusted(0, -30, 0, 0)));
    }
    TVURRegistry store(SettingsFile());
    QVERIFY(store.OpenSection(kRoot, QStringLiteral("MainWindow"), false));
    QCOMPARE(QRect(store.ReadInteger(QStringLiteral("Left"), -1), store.ReadInteger(QStringLiteral("Top"), -1),
                   store.ReadInteger(QStringLiteral("Width"), -1), store.ReadInteger(QStringLiteral("Height"), -1)),
             designed);
    // A first run is recorded as maximised, together with the designed normal rectangle.
    QVERIFY(store.ReadBool(QStringLiteral("Maximized"), false));
}

void tst_VURAppGUIForm::maximizedKeepsItsNormalPlacement()
{
    {
        auto frame = NewFrame();
        frame->show();
        QVERIFY(RunEventLoopUntil([&frame] { return frame->isMaximized(); }));
        frame->showNormal();
        QVERIFY(RunEventLoopUntil([&frame] { return !frame->isMaximized(); }));
        // The geometry set while the frame is in normal state is what the next frame should return
        // to, even though the frame is maximised again before it closes.
        frame->setGeometry(60, 70, 500, 400);
        RunEventLoopFor(50);
        frame->showMaximized();
        QVERIFY(RunEventLoopUntil([&frame] { return frame->isMaximized(); }));
    }
    auto frame = NewFrame();
    // The stored placement is applied in FormCreate, before show. StartsMaximized separately
    // carries the maximised flag.
    QCOMPARE(frame->geometry(), QRect(60, 70, 500, 400));
    QVERIFY(frame->StartsMaximized());
}

void tst_VURAppGUIForm::normalPlacementRestored()
{
    {
        TVURRegistry store(SettingsFile());
        // Opening with true creates the section. A stored Maximized of false makes the frame show
        // at exactly this rectangle.
        QVERIFY(store.OpenSection(kRoot, QStringLiteral("MainWindow"), true));
        store.WriteInteger(QStringLiteral("Left"), 40);
        store.WriteInteger(QStringLiteral("Top"), 50);
        store.WriteInteger(QStringLiteral("Width"), 640);
        store.WriteInteger(QStringLiteral("Height"), 480);
        store.WriteBool(QStringLiteral("Maximized"), false);
        store.CloseSection();
    }
    auto frame = NewFrame();
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    RunEventLoopFor(50);
    QVERIFY(!frame->isMaximized());
    QCOMPARE(frame->geometry(), QRect(40, 50, 640, 480));
}

void tst_VURAppGUIForm::barsRemembered()
{
    {
        auto frame = NewFrame();
        frame->show();
        // Triggering the toggle actions hides both bars. Destroying the frame then writes their
        // state under "Views".
        frame->MainAction("StatusbarToggleAction")->trigger();
        frame->MainAction("ToolbarToggleAction")->trigger();
        QVERIFY(!frame->StatusbarPane()->isVisible());
        QVERIFY(!frame->ToolbarPane()->isVisible());
    }
    TVURRegistry store(SettingsFile());
    QVERIFY(store.OpenSection(kRoot, QStringLiteral("Views"), false));
    // The defaults passed are true, so a missing key would fail the comparison as well as a wrong
    // value.
    QCOMPARE(store.ReadBool(QStringLiteral("Statusbar"), true), false);
    QCOMPARE(store.ReadBool(QStringLiteral("Toolbar"), true), false);
    store.CloseSection();
    auto frame = NewFrame();
    frame->show();
    QVERIFY(!frame->StatusbarPane()->isVisible());
    QVERIFY(!frame->ToolbarPane()->isVisible());
    // The restored hidden state must also leave the toggle action unchecked.
    QVERIFY(!frame->MainAction("ToolbarToggleAction")->isChecked());
}

void tst_VURAppGUIForm::texts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("helpTitle");
    QTest::addColumn<QStringList>("entries");
    // Expected visible Help menu captions for each language. With a company text set, the company
    // entry comes fifth.
    QTest::newRow("English") << "enu" << "&Help"
                             << QStringList{"&Contents...", "&Index...", "-", "-", "VUR Software on the internet...",
                                            "Mail product support...", "-", "&About..."};
    QTest::newRow("Polish") << "plk" << "Pomo&c"
                            << QStringList{"Z&awartość...", "&Indeks...", "-", "-", "VUR Software w internecie...",
                                           "Wyślij e-mail do pomocy technicznej...", "-", "&O programie..."};
}

void tst_VURAppGUIForm::texts()
{
    QFETCH(QString, language);
    QFETCH(QString, helpTitle);
    QFETCH(QStringList, entries);
    LangManager()->SetLanguage(language);
    {
        // The stored language is the one in force.
        TVURRegistry store(SettingsFile());
        QVERIFY(store.OpenSection(kRoot, QStringLiteral("Language"), true));
        store.WriteString(QStringLiteral("Current"), language);
        store.CloseSection();
    }
    auto frame = NewFrame();
    // The title is the texts of kinds 1 and 2 joined by one blank.
    QCOMPARE(frame->windowTitle(), QStringLiteral("Quill::MIZ 0.34.a"));
    QCOMPARE(frame->HelpMenu()->title(), helpTitle);
    // The Help menu must be the last entry of the main menu.
    QCOMPARE(frame->MainMenu()->actions().last(), frame->HelpMenu()->menuAction());
    QCOMPARE(MenuCaptions(frame->HelpMenu()), entries);
    // Padded: ten blanks after each caption.
    QVERIFY(frame->MainAction("HelpAboutAction")->text().endsWith(QStringLiteral("          ")));
    QCOMPARE(frame->MainAction("ProgramExitAction")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F4));
    QCOMPARE(frame->MainAction("HelpContentsAction")->shortcut(), QKeySequence(Qt::Key_F1));
    // The "category" property groups actions. The bar toggles belong to "Views".
    QCOMPARE(frame->MainAction("StatusbarToggleAction")->property("category").toString(), QStringLiteral("Views"));
}

void tst_VURAppGUIForm::companyEntryNeedsACompany()
{
    m_app->company.clear();
    auto frame = NewFrame();
    // With an empty company text, the company link entry is hidden and the mail entry stays.
    QVERIFY(!frame->MainAction("HelpCompanyhttpAction")->isVisible());
    QVERIFY(frame->MainAction("HelpSupportmailtoAction")->isVisible());
    // mid(4) skips Contents, Index and the two separators. Without the company entry, the mail
    // entry comes right after them.
    QCOMPARE(MenuCaptions(frame->HelpMenu()).mid(4), QStringList({"Mail product support...", "-", "&About..."}));
}

void tst_VURAppGUIForm::aboutWindow()
{
    auto frame = NewFrame();
    QStringList shown;
    bool modal = false;
    {
        // ModalDriver hands over the modal window when it appears. The labels are collected, then
        // the dialog is accepted so that its exec returns. Done confirms the callback ran.
        const ModalDriver close([&](QWidget *window) {
            modal = window->isModal();
            for (QLabel *label : window->findChildren<QLabel *>())
                shown.append(label->text());
            qobject_cast<QDialog *>(window)->accept();
        });
        frame->MainAction("HelpAboutAction")->trigger();
        QVERIFY(close.Done());
    }
    QVERIFY(modal);
    QVERIFY(shown.contains(QStringLiteral("Quill::MIZ 0.34.a")));
    // The identity texts the about window shows, in their order; the served
    // Mizar version is not one of them.
    QVERIFY2(shown.contains(QStringLiteral("VUR Mizar Kit\nReleased 2010-05-16\nCopyright \u00A9 2010-2026 VUR "
                                           "Software\nVUR Software\nwww.vur-software.eu\nquill-miz@vur-software.eu")),
             qPrintable(shown.join(QLatin1Char('|'))));
}

void tst_VURAppGUIForm::noLanguages()
{
    // A manager that knows no language: the window never comes up.
    InstallLangManager(std::make_unique<TVURLangManager>());
    MessageBoxRecorder boxes;
    int exitCode = -1;
    try {
        auto frame = NewFrame();
    } catch (const EVURTerminate &terminate) {
        exitCode = terminate.ExitCode();
    }
    // The registered manager and English are restored before any check, because a failing QCOMPARE
    // returns at once and would leave later tests without languages.
    auto restored = std::make_unique<TVURLangManager>();
    restored->RegisterLanguages();
    InstallLangManager(std::move(restored));
    LangManager()->SetCommandLineOverride(QStringList());
    LangManager()->SetLanguage(QStringLiteral("enu"));
    // Exit code 6 is what the throw carries. The only message box is the language error, and no
    // settings file may be written.
    QCOMPARE(exitCode, 6);
    QCOMPARE(boxes.texts, QStringList({"Error in application language support (no language files found)."}));
    QVERIFY(!QFile::exists(SettingsFile()));
}

void tst_VURAppGUIForm::commandLine()
{
    auto frame = NewFrame();
    QTemporaryDir dir;
    // Relative names are resolved against the current folder, so it is set before the command line
    // is handed in.
    QDir::setCurrent(dir.path());
    frame->stopAt = QStringLiteral("b.miz");
    // The language option is not opened, and "sub/../b.miz" is cleaned to b.miz. Opening stops
    // there, so c.miz is never asked for.
    frame->OpenCommandLine({QStringLiteral("-lang:plk"), QStringLiteral("a.miz"), QStringLiteral("sub/../b.miz"),
                            QStringLiteral("c.miz")});
    QCOMPARE(frame->opened, QStringList({dir.filePath("a.miz"), dir.filePath("b.miz")}));
}

void tst_VURAppGUIForm::laterStart()
{
    auto frame = NewFrame();
    QTemporaryDir dir;
    // Only a.miz and c.miz are created, as empty files. b.miz is missing and must be skipped,
    // while the names after it still open.
    for (const char *name : {"a.miz", "c.miz"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    frame->JvAppInstancesCmdLineReceived({dir.filePath("a.miz"), dir.filePath("b.miz"), dir.filePath("c.miz")});
    QCOMPARE(frame->opened, QStringList({dir.filePath("a.miz"), dir.filePath("c.miz")}));
}

void tst_VURAppGUIForm::drops()
{
    auto frame = NewFrame();
    QVERIFY(frame->acceptDrops());
    frame->stopAt = QStringLiteral("2.miz");
    // Dropped names are opened in order until the frame reports stop at 2.miz, so 3.miz is never
    // reached.
    frame->OpenDroppedFiles({QStringLiteral("/x/1.miz"), QStringLiteral("/x/2.miz"), QStringLiteral("/x/3.miz")});
    QCOMPARE(frame->opened, QStringList({"/x/1.miz", "/x/2.miz"}));
}

void tst_VURAppGUIForm::statusHint()
{
    auto frame = NewFrame();
    frame->show();
    // A status tip holds a caption and a hint separated by '|'. Only the part after the bar is
    // shown.
    QStatusTipEvent hint(QStringLiteral("Find next|Repeat last search / replace operation"));
    QApplication::sendEvent(frame.get(), &hint);
    QCOMPARE(frame->StatusbarPane()->MessageText(), QStringLiteral("Repeat last search / replace operation"));
    // An empty tip returns the status bar to its ready text.
    QStatusTipEvent none{QString()};
    QApplication::sendEvent(frame.get(), &none);
    QCOMPARE(frame->StatusbarPane()->MessageText(), QStringLiteral("Ready"));
    // A held message survives the ready text for a while.
    frame->ShowStatusMessage(QStringLiteral("SORRY, issues found: 2"), VURColors::kDarkRed, true, false);
    frame->ShowStatusHint();
    QCOMPARE(frame->StatusbarPane()->MessageText(), QStringLiteral("SORRY, issues found: 2"));
}

void tst_VURAppGUIForm::helpPages()
{
    // The first two candidates are the program folder plus the executable's base name, first with
    // "_enu" and then without a suffix, each ending in ".help".
    const QStringList english = TVURAppGUIForm::HelpFolderCandidates(QStringLiteral("enu"));
    const QString programDir = QCoreApplication::applicationDirPath();
    QCOMPARE(english.mid(0, 2), QStringList({programDir + "/tst_VURAppGUIForm_enu.help", programDir + "/tst_VURAppGUIForm.help"}));
    // The language's own folder when it exists, the common one otherwise.
    QDir(programDir).mkdir(QStringLiteral("tst_VURAppGUIForm_plk.help"));
    auto frame = NewFrame();
    QCOMPARE(frame->HelpFolder(), programDir + "/tst_VURAppGUIForm_enu.help");
    LangManager()->SetLanguage(QStringLiteral("plk"));
    frame->LanguageChanged();
    QCOMPARE(frame->HelpFolder(), programDir + "/tst_VURAppGUIForm_plk.help");
    Browser browser;
    // The keyword opens <keyword>.html, the index action index.html and contents contents.html,
    // each in the current help folder, through the file handler Browser installed.
    frame->ShowHelpKeyword(QStringLiteral("SearchFind"));
    frame->MainAction("HelpIndexAction")->trigger();
    frame->MainAction("HelpContentsAction")->trigger();
    QCOMPARE(browser.opened, QStringList({programDir + "/tst_VURAppGUIForm_plk.help/SearchFind.html",
                                          programDir + "/tst_VURAppGUIForm_plk.help/index.html",
                                          programDir + "/tst_VURAppGUIForm_plk.help/contents.html"}));
    // rmdir only removes an empty folder, which this one is since the test writes nothing into it.
    QDir(programDir).rmdir(QStringLiteral("tst_VURAppGUIForm_plk.help"));
}

void tst_VURAppGUIForm::recentFilesKept()
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.miz"));
    {
        auto frame = NewFrame();
        // Opening and then closing a file adds it to the recent list. The first frame saves that
        // list when it is destroyed, and the second frame reads it back.
        frame->NoteRecentOpened(a);
        frame->NoteRecentClosed(a);
    }
    auto frame = NewFrame();
    QCOMPARE(frame->Recents()->List().Count(), 1);
    QCOMPARE(frame->Recents()->List().At(0)->FileName(), a);
}

QTEST_MAIN(tst_VURAppGUIForm)
#include "tst_VURAppGUIForm.moc"

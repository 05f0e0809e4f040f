// The program's main window over the real article windows: the Mizar and
// Help menus, the toolbar groups, File New with the template and the open
// rules.
#include "BoxAnswerer.h"
#include "EventLoop.h"
#include "FileHelpers.h"
#include "MessageBoxRecorder.h"
#include "FileDialogDriver.h"
#include "ModalDriver.h"
#include "VURToolbarMDIChildList.h"
#include "ZOKPrefsDialog.h"
#include "VMIZApp.h"
#include "VMIZMainForm.h"
#include "VURAppGUI.h"
#include "VURAppInstances.h"
#include "VURChildEditSyn.h"
#include "VURLang.h"
#include "VURRecents.h"
#include "VURRecovery.h"
#include "VURSearchState.h"
#include "VURStatusbar.h"
#include "VURToolbarScript.h"
#include "VMIZRun.h"
#include "VMIZFixesForm.h"
#include "VMIZChildEdit.h"
#include "VMIZIssuesPane.h"
#include "VMIZOutlinePane.h"
#include "StandInInstallation.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QLineEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QDir>
#include <QElapsedTimer>
#include <QMimeData>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTabBar>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A one-entry argument list holding only the program name, given to every TVMIZApp this test
// makes, so no application starts with files to open.
int g_argc = 1;
char g_arg0[] = "tst_VMIZMainForm";
char *g_argv[] = {g_arg0, nullptr};

// Lists the visible entries of a menu, with a separator written as "-". Texts are trimmed but keep
// their '&', so expected lists carry mnemonics such as "Mi&zar".
QStringList Entries(QMenu *menu)
{
    QStringList entries;
    for (QAction *action : menu->actions()) {
        if (action->isVisible())
            entries.append(action->isSeparator() ? QStringLiteral("-") : action->text().trimmed());
    }
    return entries;
}

// Opens the menu below its title and clicks the entry with the text, as the
// mouse does; false when the menu has no such entry.
bool ClickMenuEntry(QMenu *menu, const QString &text)
{
    QWidget *bar = menu->parentWidget();
    // The menu opens relative to its parent, the menu bar, or at a fixed screen point when it has
    // no parent.
    menu->popup(bar ? bar->mapToGlobal(QPoint(20, 20)) : QPoint(20, 20));
    // Clicking before the menu is exposed would miss its entries, so the function gives up with
    // false if it never shows.
    if (!QTest::qWaitForWindowExposed(menu))
        return false;
    for (QAction *action : menu->actions()) {
        // Entries are matched with '&' removed and trimmed, so callers pass plain texts such as
        // "Outline".
        if (action->text().remove(QLatin1Char('&')).trimmed() == text) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            return true;
        }
    }
    // A menu without the entry is closed, so it does not stay open as the active popup in later
    // steps.
    menu->close();
    return false;
}

// A double-click on a row of a list. The test's double-click reaches the
// list only when the row was pressed before, as under a real mouse.
void DoubleClickRow(QTreeView *view, const QModelIndex &index)
{
    // The centre of the row's rectangle, in viewport coordinates, which is where both clicks land.
    const QPoint center = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, center);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, center);
}

// The texts of a column of the rows shown, children after their parent.
QStringList ShownItems(QTreeView *view, int column = 0)
{
    QStringList shown;
    const QAbstractItemModel *model = view->model();
    // Walks the tree depth first, recursing through a std::function so the lambda can call itself.
    // A hidden row is skipped together with all of its children.
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            if (view->isRowHidden(row, parent))
                continue;
            shown.append(model->index(row, column, parent).data().toString());
            // The next level is reached through the row's column-0 index, since item models keep
            // children under the first column whatever column is being read.
            walk(model->index(row, 0, parent));
        }
    };
    walk(QModelIndex());
    return shown;
}

// Returns the first match in the iterator's pre-order walk over the whole tree, or null when no
// item has that text in the given column.
QTreeWidgetItem *ItemWithText(QTreeWidget *tree, const QString &text, int column = 0)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->text(column) == text)
            return *it;
    }
    return nullptr;
}

// x holds the column and y the line, both counted from 0, so QPoint(13, 2) means column 13 of the
// third line.
QPoint Caret(QsciScintilla *control)
{
    int line = 0;
    int index = 0;
    control->getCursorPosition(&line, &index);
    return QPoint(index, line);
}

// A line is visible unless folding hides it. The number is 0-based, as in Scintilla.
bool LineShown(QsciScintilla *control, int line)
{
    return control->SendScintilla(QsciScintilla::SCI_GETLINEVISIBLE, long(line)) != 0;
}

} // namespace

class tst_VMIZMainForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void mizarMenu();
    void tabStripAtStart();
    void macroRecordingShown();
    void gotoDefinitionAndBack();
    void issueMessagesFromTheKeys();
    void editAndHelpMenus();
    void toolbarGroups();
    void fileNew();
    void missingFile();
    void unreadableFile();
    void openSeveralWithOneAlreadyOpen();
    void preferencesSwitchTheLanguage();
    void unreadableFileDoesNotStopTheOthers();
    void closingAsksForUnsavedArticles_data();
    void closingAsksForUnsavedArticles();
    void closingStopsAtTheFirstRefusal();
    void reloadKeepsTheCaretLine();
    void idleProgramRests();
    void recoveryAfterACrash_data();
    void recoveryAfterACrash();
    void cleanEndLeavesNoCopy();
    void terminationKeepsTheText();
    void laterStartAsksForAnOpenArticle_data();
    void laterStartAsksForAnOpenArticle();
    void keysReachTheirCommands_data();
    void keysReachTheirCommands();
    void disabledCommandKeysTypeNothing_data();
    void disabledCommandKeysTypeNothing();
    void windowKeysAfterTheWindowMenu();
    void searchDialogsTakeTheTypedText_data();
    void searchDialogsTakeTheTypedText();
    void wordMovesTakeAWholeIdentifier_data();
    void wordMovesTakeAWholeIdentifier();
    void checkingShownForTheWholeRun();
    void dropOnAnArticle_data();
    void dropOnAnArticle();
    void contextMenuHoldsTheProgramsCommands_data();
    void contextMenuHoldsTheProgramsCommands();
    void outlinePanel();
    void issuesPanel();
    void foldingProofs();
    void panelsRemembered();
    void librarySearch();
    void hungProgramStopped();
    void applyFix();
    void applyAllFixes_data();
    void applyAllFixes();
    void issuesListOffersTheFix();
    void largeFileAsksFirst();
    void largeFileShowsItsProgress_data();
    void largeFileShowsItsProgress();
    void structureOfAnArticleTooLarge();

private:
    // A main window as the program makes one, shown and past its first idle.
    void StartMainWindow();
    // Writes an article into the test folder and opens it in the window:
    // its editor, focused, when asked to type, typed into with the keys.
    TVURChildEditSynForm *OpenArticle(const QString &name, const QByteArray &text, const QString &typed = QString());
    // One temporary folder for the whole test object, shared by every test function. Each function
    // rewrites the files it needs with WriteBytes before opening them.
    QTemporaryDir m_dir;
    // Made fresh in init and destroyed in cleanup, after the form.
    std::unique_ptr<TVMIZApp> m_app;
    // Reset on its own by recoveryAfterACrash and panelsRemembered to imitate the end of a run,
    // and then replaced through StartMainWindow with the same application.
    std::unique_ptr<TVMIZMainForm> m_form;
};

void tst_VMIZMainForm::init()
{
    // Deleting the settings file makes every test function start from the program's defaults
    // rather than from what an earlier function saved.
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                  + QStringLiteral("/quill-miz/settings.json"));
    // What an earlier test function left would be offered at the start.
    QDir(VURRecoveryStore::Folder()).removeRecursively();
    LangManager()->SetCommandLineOverride(QStringList());
    LangManager()->SetLanguage(QStringLiteral("enu"));
    // Each function gets its own application object, made with the fixed one-entry argument list.
    m_app = std::make_unique<TVMIZApp>(g_argc, g_argv);
    SetCurrentApp(m_app.get());
    StartMainWindow();
}

TVURChildEditSynForm *tst_VMIZMainForm::OpenArticle(const QString &name, const QByteArray &text,
                                                     const QString &typed)
{
    WriteBytes(m_dir.filePath(name), text);
    bool stop = false;
    // The stop flag is only an out-parameter that this helper ignores. A refused or failed open
    // leaves a null result because no edit window is active.
    m_form->OpenOrActivateFile(m_dir.filePath(name), stop);
    auto *article = qobject_cast<TVURChildEditSynForm *>(m_form->ActiveChildForm());
    // Focus is set before typing, since QTest key clicks go to the widget they are given but the
    // editor handles them as keyboard input.
    if (article && !typed.isEmpty()) {
        article->SynEdit()->setFocus();
        QTest::keyClicks(article->SynEdit(), typed);
    }
    return article;
}

void tst_VMIZMainForm::StartMainWindow()
{
    // The main window is registered with the application before FormCreate runs, and it is shown
    // and exposed before the 50 ms of idle time.
    m_form = std::make_unique<TVMIZMainForm>();
    m_app->SetMainWindow(m_form.get());
    m_form->FormCreate();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    RunEventLoopFor(50);
}

void tst_VMIZMainForm::cleanup()
{
    // The window goes first, while the application it was registered with still exists; then the
    // current-application pointer is cleared before the application is destroyed.
    m_form.reset();
    SetCurrentApp(nullptr);
    m_app.reset();
}

void tst_VMIZMainForm::tabStripAtStart()
{
    // The single "No windows" tab is there from the start, so the area
    // below does not jump when the first article opens.
    QWidget *strip = m_form->ToolbarMDIChildListPane();
    QTabBar *tabs = m_form->ToolbarMDIChildListPane()->TabControl();
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->tabText(0), QStringLiteral("No windows"));
    // Height of the strip while it shows only the placeholder tab. It must already fit a tab and
    // stay the same once a real tab replaces the placeholder.
    const int empty = strip->height();
    QVERIFY2(empty >= tabs->sizeHint().height(), qPrintable(QString::number(empty)));
    OpenArticle(QStringLiteral("a.miz"), "environ\nbegin\n", QString());
    RunEventLoopFor(50);
    // The tab for the opened article replaces the placeholder; its text carries a trailing space.
    QCOMPARE(tabs->tabText(0), QStringLiteral("a.miz "));
    QCOMPARE(strip->height(), empty);
}

void tst_VMIZMainForm::macroRecordingShown()
{
    TVURChildEditSynForm *article = OpenArticle(QStringLiteral("a.miz"), "environ\nbegin\n");
    QsciScintilla *edit = article->SynEdit();
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QAction *record = m_form->HostCommand(QStringLiteral("MacroRecordAction"));
    QAction *pause = m_form->HostCommand(QStringLiteral("MacroPauseAction"));
    auto *recordButton = m_form->findChild<QToolButton *>(QStringLiteral("MacroRecordToolButton"));
    auto *pauseButton = m_form->findChild<QToolButton *>(QStringLiteral("MacroPauseToolButton"));
    QVERIFY(recordButton && pauseButton);
    // Gives "AB CD", where A and B are the record command and record button and C and D are the
    // pause command and pause button, each written as 0 or 1 after a short idle.
    const auto shown = [&] {
        RunEventLoopFor(30);
        return QStringLiteral("%1%2 %3%4")
            .arg(record->isChecked())
            .arg(recordButton->isChecked())
            .arg(pause->isChecked())
            .arg(pauseButton->isChecked());
    };
    QCOMPARE(shown(), QStringLiteral("00 00"));
    // Ctrl+Shift+R starts recording, checking both the command and its button; pause stays off.
    QTest::keyClick(edit, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(shown(), QStringLiteral("11 00"));
    // Clicking the pause button toggles pause on and then off, while recording stays on.
    QTest::mouseClick(pauseButton, Qt::LeftButton);
    QCOMPARE(shown(), QStringLiteral("11 11"));
    QTest::mouseClick(pauseButton, Qt::LeftButton);
    QCOMPARE(shown(), QStringLiteral("11 00"));
    edit->setFocus();
    // A second Ctrl+Shift+R ends recording and leaves pause unchecked as well.
    QTest::keyClick(edit, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(shown(), QStringLiteral("00 00"));
}

void tst_VMIZMainForm::gotoDefinitionAndBack()
{
    // Skipped unless the library's xboole_0 abstract is available at build time. MIZFILES then
    // points at a temporary folder holding only that abstract, and the old value is put back at
    // the end.
    if (!QFile::exists(QStringLiteral(QUILL_ABSTRACTS_DIR "/xboole_0.abs")))
        QSKIP("the library's abstracts are not beside the project");
    QTemporaryDir mizar;
    QVERIFY(QDir(mizar.path()).mkdir(QStringLiteral("abstr")));
    QVERIFY(QFile::copy(QStringLiteral(QUILL_ABSTRACTS_DIR "/xboole_0.abs"), mizar.filePath(QStringLiteral("abstr/xboole_0.abs"))));
    const QByteArray previous = qgetenv("MIZFILES");
    qputenv("MIZFILES", mizar.path().toLocal8Bit());
    auto *article = OpenArticle(QStringLiteral("a.miz"),
                                "environ\n theorems XBOOLE_0;\nbegin\nA1: X = X;\nA2: Y = Y;\n"
                                "  X = X by A1, XBOOLE_0:1;\n  Y = Y by A2;\n");
    QsciScintilla *edit = article->SynEdit();
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    const auto caret = [](QsciScintilla *control) {
        int line = 0;
        int index = 0;
        control->getCursorPosition(&line, &index);
        return QPoint(index, line);
    };
    // Nothing to go back to yet.
    RunEventLoopFor(30);
    QVERIFY(!m_form->HostCommand(QStringLiteral("SearchGoBackAction"))->isEnabled());
    // F12 on A1 in line 6: to its definition; Alt+Left back, Alt+Right again.
    edit->setCursorPosition(5, 12);
    QTest::keyClick(edit, Qt::Key_F12);
    RunEventLoopFor(30);
    QVERIFY(m_form->HostCommand(QStringLiteral("SearchGoBackAction"))->isEnabled());
    QCOMPARE(caret(edit), QPoint(0, 3));
    QTest::keyClick(edit, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(caret(edit), QPoint(12, 5));
    // The commands' states are those of an idle program, as between keys.
    RunEventLoopFor(30);
    QTest::keyClick(edit, Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(caret(edit), QPoint(0, 3));
    // Ctrl+click on A2 in line 7.
    const long position = edit->positionFromLineIndex(6, 12);
    const QPoint at(int(edit->SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0UL, position)) + 2,
                    int(edit->SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0UL, position)) + 4);
    QTest::mouseClick(edit->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
    QCOMPARE(caret(edit), QPoint(0, 4));
    // F12 on a library theorem opens its abstract, read-only, at the item;
    // Alt+Left there comes back to the article.
    edit->setCursorPosition(5, 18);
    QTest::keyClick(edit, Qt::Key_F12);
    auto *abstract = qobject_cast<TVURChildEditSynForm *>(m_form->ActiveChildForm());
    QVERIFY(abstract && abstract != article);
    QVERIFY(abstract->GetFileName().endsWith(QLatin1String("abstr/xboole_0.abs")));
    QVERIFY(abstract->SynEdit()->isReadOnly());
    QVERIFY2(abstract->LineText(caret(abstract->SynEdit()).y()).startsWith(QLatin1String("theorem :: XBOOLE_0:1")),
             qPrintable(abstract->LineText(caret(abstract->SynEdit()).y())));
    abstract->SynEdit()->setFocus();
    QTRY_VERIFY(abstract->SynEdit()->hasFocus());
    RunEventLoopFor(30);
    QTest::keyClick(abstract->SynEdit(), Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(m_form->ActiveChildForm(), article);
    QCOMPARE(caret(edit), QPoint(18, 5));
    // Nothing to go to: a word in the status bar, in red.
    edit->setCursorPosition(2, 1);
    QTest::keyClick(edit, Qt::Key_F12);
    QCOMPARE(m_form->StatusbarPane()->StatusLabel()->text(), QStringLiteral("There is no reference at the caret."));
    QCOMPARE(caret(edit), QPoint(1, 2));
    qputenv("MIZFILES", previous);
}

void tst_VMIZMainForm::issueMessagesFromTheKeys()
{
    // The article carries one marker line "*4" under the inference and the explanation "4: ..." at
    // the end, the layout the program reads its issues from.
    auto *article = OpenArticle(QStringLiteral("a.miz"), "begin\n  x in A1 by A2;\n::>          *4\n\n"
                                                         "::> 4: This inference is not accepted\n");
    QsciScintilla *edit = article->SynEdit();
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    // The caret starts at the top so F8 has to move to the issue; the idle lets the command's
    // state settle first.
    edit->setCursorPosition(0, 0);
    RunEventLoopFor(30);
    // F8 into the article: the issue's message in the status bar.
    QTest::keyClick(edit, Qt::Key_F8);
    QCOMPARE(m_form->StatusbarPane()->StatusLabel()->text(), QStringLiteral("4: This inference is not accepted"));
}

void tst_VMIZMainForm::mizarMenu()
{
    QMenu *mizar = m_form->ProcessMenu();
    QCOMPARE(mizar->title(), QStringLiteral("Mi&zar"));
    QCOMPARE(Entries(mizar),
             QStringList({"Run &verifier", "Run &detectors...", "-", "Detect inaccessible ite&ms",
                          "Detect irrelevant inf&erences", "Detect irrelevant iter&ative steps",
                          "Detect &irrelevant premises", "Detect &trivial proofs", "Detect irrelevant la&bels",
                          "Detect irrelevant \"v&ocabularies\" directives",
                          "Detect irrelevant \"t&heorems\" and \"schemes\" directives", "-", "&First issue",
                          "&Previous issue", "&Next issue", "&Last issue", "-", "Clea&r issues", "-",
                          "Apply fi&x", "Appl&y all fixes..."}));
    // F9 runs the verifier and Ctrl+F9 runs the detectors, as the first two entries.
    QCOMPARE(mizar->actions().at(0)->shortcut(), QKeySequence(Qt::Key_F9));
    QCOMPARE(mizar->actions().at(1)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F9));
    // Nothing to run without an article window.
    RunEventLoopFor(30);
    // With no article window open, every entry that is not a separator must be disabled after an
    // idle pass.
    for (QAction *action : mizar->actions())
        QVERIFY2(action->isSeparator() || !action->isEnabled(), qPrintable(action->text()));
    // With one, the commands are its own.
    QAction *verifier = mizar->actions().at(0);
    m_form->MainAction("FileNewAction")->trigger();
    RunEventLoopFor(30);
    QVERIFY(verifier->isEnabled());
    // The menu entry is a proxy: BoundAction gives the active article's own command behind it.
    QCOMPARE(m_form->BoundAction(verifier), m_form->ActiveChildForm()->ChildAction(QStringLiteral("MizarRunVerifierAction")));
    QVERIFY(m_form->BoundAction(m_form->ChildProxy("MizarIrrThsAction")));
    // Polish names the menu the same.
    LangManager()->SetLanguage(QStringLiteral("plk"));
    // Switching the manager's language alone does not update the window; LanguageChanged
    // retranslates it.
    m_form->LanguageChanged();
    QCOMPARE(mizar->title(), QStringLiteral("Mi&zar"));
    QCOMPARE(mizar->actions().at(0)->text().trimmed(), QStringLiteral("Uruchom &weryfikator"));
    // Sets the language back to English, as the other test functions expect.
    LangManager()->SetLanguage(QStringLiteral("enu"));
}

void tst_VMIZMainForm::editAndHelpMenus()
{
    const QStringList edit = Entries(m_form->EditMenu());
    // The block commands are found by position relative to "U&nindent block", so entries added
    // before it do not break the check.
    const qsizetype unindent = edit.indexOf(QStringLiteral("U&nindent block"));
    QCOMPARE(edit.mid(unindent, 5), QStringList({"U&nindent block", "-", "Comment &block", "Uncomment bloc&k", "-"}));
    QCOMPARE(edit.at(unindent + 5), QStringLiteral("Nor&mal blocks"));
    QCOMPARE(Entries(m_form->HelpMenu()).mid(0, 6),
             QStringList({"&Contents...", "&Index...", "-", "Synta&x Help", "Mi&zar home page...", "-"}));
    // The context help key and the block comment key are checked on the main window's proxies.
    QCOMPARE(m_form->ChildProxy("HelpContextAction")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F1));
    QCOMPARE(m_form->ChildProxy("EditBlockCommentAction")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Period));
}

void tst_VMIZMainForm::toolbarGroups()
{
    auto *pane = qobject_cast<TVURToolbarScriptPane *>(m_form->ToolbarPane());
    QVERIFY(pane);
    // Names of the toolbar buttons in order, with "-" for a separator. A group starts with its
    // "...BarToolButton" entry.
    const QStringList order = pane->ButtonOrder();
    const qsizetype comment = order.indexOf(QStringLiteral("CommentBarToolButton"));
    QCOMPARE(order.mid(comment, 4), QStringList({"CommentBarToolButton", "CommentToolButton", "UncommentToolButton", "-"}));
    QCOMPARE(order.at(comment + 4), QStringLiteral("EditFindToolButton"));
    const qsizetype mizar = order.indexOf(QStringLiteral("MizarBarToolButton"));
    QCOMPARE(order.mid(mizar, 5),
             QStringList({"MizarBarToolButton", "MizarToolButton", "DetectorsToolButton", "-", "ProcessMsgFirstToolButton"}));
    QCOMPARE(pane->Button(QStringLiteral("MizarToolButton"))->toolTip(), QStringLiteral("Run verifier"));
}

void tst_VMIZMainForm::fileNew()
{
    // Two new-article commands in a row must give two separate untitled windows, numbered 1 and 2
    // in their names.
    m_form->MainAction("FileNewAction")->trigger();
    m_form->MainAction("FileNewAction")->trigger();
    RunEventLoopFor(30);
    const QList<TVURChildMDIForm *> windows = m_form->ChildWindows();
    QCOMPARE(windows.size(), 2);
    for (int i = 0; i < 2; ++i) {
        auto *article = qobject_cast<TVURChildEditSynForm *>(windows.at(i));
        QVERIFY(article);
        QVERIFY(article->GetUntitled());
        QVERIFY(!article->GetModified());
        QVERIFY(article->GetFileName().contains(QString::number(i + 1)));
        // Each new article holds the template "environ", an empty line, "begin".
        QCOMPARE(article->SynEdit()->text(0).trimmed(), QStringLiteral("environ"));
        QCOMPARE(article->SynEdit()->text(1).trimmed(), QString());
        QCOMPARE(article->SynEdit()->text(2).trimmed(), QStringLiteral("begin"));
    }
    // The template is where the article starts: undo has nothing to take.
    auto *article = qobject_cast<TVURChildEditSynForm *>(m_form->ActiveChildForm());
    article->SynEdit()->setFocus();
    // Ctrl+Z right after creation must leave the template, the unmodified state and the disabled
    // undo command unchanged.
    QTest::keyClick(article->SynEdit(), Qt::Key_Z, Qt::ControlModifier);
    RunEventLoopFor(30);
    QCOMPARE(article->Text(), QStringLiteral("environ\n\nbegin\n"));
    QVERIFY(!article->GetModified());
    QVERIFY(!m_form->ChildProxy("EditUndoAction")->isEnabled());
}

void tst_VMIZMainForm::missingFile()
{
    const QString missing = m_dir.filePath(QStringLiteral("gone.miz"));
    // The recorder collects the text of each message box shown, so the whole dialogue can be
    // compared.
    MessageBoxRecorder boxes;
    bool stop = false;
    m_form->OpenOrActivateFile(missing, stop);
    QCOMPARE(boxes.texts, QStringList({"File\n\"" + missing + "\"\ndoesn't exist."}));
    QVERIFY(m_form->ChildWindows().isEmpty());
    QCOMPARE(m_form->Recents()->List().Count(), 0);
}

void tst_VMIZMainForm::unreadableFile()
{
    // Skipped for root, whom file permissions do not stop from reading.
    if (geteuid() == 0)
        QSKIP("permissions do not bind root (the unprivileged test entry runs this)");
    const QString secret = m_dir.filePath(QStringLiteral("secret.miz"));
    QFile file(secret);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("environ\nbegin\n");
    file.close();
    // Only the owner's write permission remains, so opening the file for reading fails.
    QVERIFY(QFile::setPermissions(secret, QFile::WriteOwner));
    MessageBoxRecorder boxes;
    bool stop = false;
    // As a command does it: the error ends in the program's error box.
    TVURApplication::RunReportingErrors([&] { m_form->OpenOrActivateFile(secret, stop); });
    QCOMPARE(boxes.texts, QStringList({"Cannot read file:\n\"" + secret + "\".\n\nAccess denied."}));
    QVERIFY(m_form->ChildWindows().isEmpty());
    QCOMPARE(m_form->Recents()->List().Count(), 0);
}

void tst_VMIZMainForm::openSeveralWithOneAlreadyOpen()
{
    for (const char *name : {"a.miz", "b.miz"}) {
        QFile file(m_dir.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("environ\nbegin\n");
    }
    bool stop = false;
    m_form->OpenOrActivateFile(m_dir.filePath(QStringLiteral("a.miz")), stop);
    QCOMPARE(m_form->ChildWindows().size(), 1);
    // Both files are chosen while a.miz is already open. Cancel ends the whole open before b.miz,
    // so one window remains. No declines switching and goes on to open b.miz, so two windows
    // exist. The second pass still finds b.miz unopened because Cancel stopped before it.
    for (const auto answer : {QMessageBox::Cancel, QMessageBox::No}) {
        const auto files = ChooseFile(QStringLiteral("\"a.miz\" \"b.miz\""));
        QString question;
        const auto box = AnswerBox(answer, &question);
        m_form->FileOpenActionExecute();
        QVERIFY(files->Done());
        QCOMPARE(question, QStringLiteral("Selected file is already opened.\nSwitch to its window?"));
        // Cancel stops before b.miz; No goes on to it.
        QCOMPARE(m_form->ChildWindows().size(), answer == QMessageBox::Cancel ? 1 : 2);
    }
}

void tst_VMIZMainForm::preferencesSwitchTheLanguage()
{
    m_form->MainAction("FileNewAction")->trigger();
    RunEventLoopFor(30);
    // Makes a driver that selects Polish in the preferences dialog and then accepts or cancels it;
    // any other modal window is left alone.
    const auto choosePolish = [](bool accept) {
        return std::make_unique<ModalDriver>([accept](QWidget *modal) {
            auto *dialog = qobject_cast<TZOKPrefsDialogForm *>(modal);
            if (!dialog)
                return false;
            auto *languages = dialog->findChild<QListWidget *>(QStringLiteral("AppLangsListBox"));
            languages->setCurrentRow(int(LangManager()->Languages().indexOf(QStringLiteral("plk"))));
            (accept ? dialog->AcceptButton() : dialog->CancelButton())->click();
            return true;
        });
    };
    {
        const auto cancel = choosePolish(false);
        m_form->MainAction("EditPrefsAction")->trigger();
        QVERIFY(cancel->Done());
    }
    // A cancelled dialog leaves the menus in English.
    QCOMPARE(m_form->FileMenu()->title(), QStringLiteral("&File"));
    {
        const auto accept = choosePolish(true);
        m_form->MainAction("EditPrefsAction")->trigger();
        QVERIFY(accept->Done());
    }
    QCOMPARE(LangManager()->CurrentLanguage(), QStringLiteral("plk"));
    QCOMPARE(m_form->FileMenu()->title(), QStringLiteral("&Plik"));
    QCOMPARE(m_form->ProcessMenu()->actions().at(0)->text().trimmed(), QStringLiteral("Uruchom &weryfikator"));
    // The article windows were told too.
    QCOMPARE(m_form->ChildWindows().first()->ChildAction(QStringLiteral("ProcessMsgNextAction"))->text().remove(QLatin1Char('&')).trimmed(),
             QStringLiteral("Następna uwaga"));
    LangManager()->SetLanguage(QStringLiteral("enu"));
}

void tst_VMIZMainForm::unreadableFileDoesNotStopTheOthers()
{
    if (geteuid() == 0)
        QSKIP("permissions do not bind root (the unprivileged test entry runs this)");
    for (const char *name : {"secret.miz", "good.miz"})
        WriteBytes(m_dir.filePath(QString::fromLatin1(name)), "environ\nbegin\n");
    QVERIFY(QFile::setPermissions(m_dir.filePath(QStringLiteral("secret.miz")), QFile::WriteOwner));
    MessageBoxRecorder boxes;
    // Both names are passed together, as from the command line. The unreadable first file produces
    // one error box, and the second one still opens.
    m_form->OpenCommandLine({m_dir.filePath(QStringLiteral("secret.miz")), m_dir.filePath(QStringLiteral("good.miz"))});
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts.first().startsWith(QStringLiteral("Cannot read file:")), qPrintable(boxes.texts.first()));
    QCOMPARE(m_form->ChildWindows().size(), 1);
    QCOMPARE(qobject_cast<TVURChildFileForm *>(m_form->ChildWindows().first())->GetFileName(),
             m_dir.filePath(QStringLiteral("good.miz")));
}

void tst_VMIZMainForm::closingAsksForUnsavedArticles_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("yes") << QMessageBox::Yes;
    QTest::newRow("no") << QMessageBox::No;
    QTest::newRow("cancel") << QMessageBox::Cancel;
}

void tst_VMIZMainForm::closingAsksForUnsavedArticles()
{
    QFETCH(QMessageBox::StandardButton, answer);
    const QByteArray original = "environ\nbegin\n";
    // b.miz is opened first and stays unmodified; a.miz gets one typed letter.
    OpenArticle(QStringLiteral("b.miz"), original);
    auto *edited = OpenArticle(QStringLiteral("a.miz"), original);
    QVERIFY(edited);
    edited->SynEdit()->setFocus();
    QTRY_VERIFY(edited->SynEdit()->hasFocus());
    QTest::keyClicks(edited->SynEdit(), QStringLiteral("x"));
    QVERIFY(edited->GetModified());
    // The clean window is active when the program is closed: the question
    // still comes for the other one, and only for it.
    m_form->ActivateChild(m_form->ChildWindows().first());
    RunEventLoopFor(30);

    BoxAnswerer user(answer);
    // Alt+F4 goes to whatever widget has focus, as a real key would.
    QTest::keyClick(qApp->focusWidget(), Qt::Key_F4, Qt::AltModifier);
    RunEventLoopFor(50);
    QCOMPARE(user.texts,
             QStringList({"Changes in file not saved:\n\"" + m_dir.filePath(QStringLiteral("a.miz")) + "\".\n\nSave now?"}));
    // Yes saves "x" in front of the original text; No and Cancel leave the file as it was.
    QCOMPARE(ReadBytes(m_dir.filePath(QStringLiteral("a.miz"))), answer == QMessageBox::Yes ? "x" + original : original);
    // Only Cancel keeps the main window shown; Yes and No let the program close.
    QCOMPARE(m_form->isVisible(), answer == QMessageBox::Cancel);
    QCOMPARE(m_form->ChildWindows().size(), 2);
    QCOMPARE(edited->GetModified(), answer != QMessageBox::Yes);
}

void tst_VMIZMainForm::closingStopsAtTheFirstRefusal()
{
    // Two untitled articles with text: No for the first, then Yes for the
    // second with its Save as dialog cancelled.
    for (int i = 0; i < 2; ++i) {
        m_form->MainAction("FileNewAction")->trigger();
        RunEventLoopFor(30);
        auto *article = qobject_cast<TVURChildEditSynForm *>(m_form->ActiveChildForm());
        article->SynEdit()->setFocus();
        QTest::keyClicks(article->SynEdit(), QStringLiteral("theorem"));
        QVERIFY(article->GetModified());
    }
    QStringList questions;
    bool dialogShown = false;
    // Polls every 20 ms for the current modal window. The first question is answered No and the
    // second Yes, and the Save As dialog that Yes opens for the untitled article is rejected.
    QTimer user;
    connect(&user, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *dialog = qobject_cast<QFileDialog *>(modal); dialog && dialog->isVisible()) {
            dialogShown = true;
            dialog->reject();
        } else if (auto *box = qobject_cast<QMessageBox *>(modal); box && box->isVisible()) {
            questions.append(box->text());
            box->button(questions.size() == 1 ? QMessageBox::No : QMessageBox::Yes)->click();
        }
    });
    user.start(20);
    // Rejecting Save As refuses the close, so close() returns false. Both articles stay open and
    // modified, even though the first was answered No.
    QVERIFY(!m_form->close());
    QVERIFY(dialogShown);
    QCOMPARE(questions.size(), 2);
    QVERIFY(questions.at(0).contains(QStringLiteral("NoName 1")));
    QVERIFY(questions.at(1).contains(QStringLiteral("NoName 2")));
    QVERIFY(m_form->isVisible());
    QCOMPARE(m_form->ChildWindows().size(), 2);
    for (TVURChildMDIForm *window : m_form->ChildWindows())
        QVERIFY(qobject_cast<TVURChildFileForm *>(window)->GetModified());
}

void tst_VMIZMainForm::reloadKeepsTheCaretLine()
{
    const QString name = m_dir.filePath(QStringLiteral("a.miz"));
    auto *article = OpenArticle(QStringLiteral("a.miz"), "environ\nbegin\nline 3\nline 4\n");
    article->SynEdit()->setFocus();
    QTRY_VERIFY(article->SynEdit()->hasFocus());
    article->SynEdit()->setCursorPosition(3, 0);
    QTest::keyClicks(article->SynEdit(), QStringLiteral("typed "));
    QVERIFY(article->GetModified());
    WriteBytes(name, "environ\nbegin\nchanged 3\nchanged 4\nline 5\n");
    QString question;
    const auto box = AnswerBox(QMessageBox::Yes, &question);
    QTest::keyClick(article->SynEdit(), Qt::Key_F5);
    QVERIFY(box->Done());
    QCOMPARE(question, "Reload \"" + name + "\" from disk and discard the changes made in this window?");
    QCOMPARE(article->Text(), QStringLiteral("environ\nbegin\nchanged 3\nchanged 4\nline 5\n"));
    QVERIFY(!article->GetModified());
    int line = -1;
    int index = -1;
    article->SynEdit()->getCursorPosition(&line, &index);
    QCOMPARE(line, 3);
    // Unmodified, the key reloads without a question.
    QTest::keyClick(article->SynEdit(), Qt::Key_F5);
    QCOMPARE(question, "Reload \"" + name + "\" from disk and discard the changes made in this window?");
}

void tst_VMIZMainForm::idleProgramRests()
{
    // Three articles, two of them behind the third: nothing is left to do,
    // so the process sleeps. Not a speed test: a loop kept busy by a window
    // that is never painted burns the whole time.
    const QByteArray text = QByteArray("theorem for x being set holds x in {x};\n").repeated(2000);
    for (int i = 0; i < 3; ++i)
        OpenArticle(QStringLiteral("a%1.miz").arg(i), text);
    // 500 ms for the opened articles to finish their start-up work before measuring.
    RunEventLoopFor(500);
    const auto cpuMs = [] {
        struct rusage usage {};
        ::getrusage(RUSAGE_SELF, &usage);
        // User plus system CPU time of the process, in milliseconds: seconds times 1000 plus
        // microseconds divided by 1000.
        return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0
               + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    };
    const double before = cpuMs();
    RunEventLoopFor(3000);
    const double used = cpuMs() - before;
    // Fails if the 3000 ms of idle time used 1000 ms of CPU or more, a third of the wall time.
    QVERIFY2(used < 1000, qPrintable(QStringLiteral("%1 ms of CPU in 3 s of idle").arg(used)));
}

void tst_VMIZMainForm::recoveryAfterACrash_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("yes") << QMessageBox::Yes;
    QTest::newRow("not now") << QMessageBox::No;
    QTest::newRow("discard") << QMessageBox::Discard;
}

void tst_VMIZMainForm::recoveryAfterACrash()
{
    QFETCH(QMessageBox::StandardButton, answer);
    const QString name = m_dir.filePath(QStringLiteral("a.miz"));
    // One named article with "typed " in front of its text and one untitled article with "x".
    // Update(true) writes their recovery copies now, which gives two files in the folder.
    OpenArticle(QStringLiteral("a.miz"), "environ\nbegin\n", QStringLiteral("typed "));
    m_form->MainAction("FileNewAction")->trigger();
    auto *untitled = qobject_cast<TVURChildEditSynForm *>(m_form->ActiveChildForm());
    untitled->SynEdit()->setFocus();
    QTest::keyClicks(untitled->SynEdit(), QStringLiteral("x"));
    m_form->Recovery()->Update(true);
    const QString folder = m_form->Recovery()->Folder();
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);

    // The program dies: no question is asked, no copy removed.
    m_form.reset();
    // The answerer is made before the new window starts, since the recovery question comes during
    // StartMainWindow.
    BoxAnswerer user(answer);
    const QStringList &shown = user.texts;
    StartMainWindow();
    // Two boxes are expected: the recovery question and a second one. The name of the article must
    // appear in one of them.
    QVERIFY(RunEventLoopUntil([&] { return shown.size() == 2; }));
    user.Stop();
    QVERIFY2(shown.at(0).contains(QStringLiteral("A copy of unsaved text was left from the program's last run")),
             qPrintable(shown.at(0)));
    QVERIFY(shown.at(0).contains(name) || shown.at(1).contains(name));
    const QStringList left = QDir(folder).entryList(QDir::Files);
    // Yes restores both texts as modified windows and removes the copies. No keeps both copies for
    // a later start. Discard removes them without opening anything.
    if (answer == QMessageBox::Yes) {
        QCOMPARE(m_form->ChildWindows().size(), 2);
        TVURChildEditSynForm *restored = nullptr;
        for (TVURChildMDIForm *window : m_form->ChildWindows()) {
            auto *editor = qobject_cast<TVURChildEditSynForm *>(window);
            QVERIFY(editor->GetModified());
            if (!editor->GetUntitled())
                restored = editor;
        }
        QVERIFY(restored);
        QCOMPARE(restored->GetFileName(), name);
        QCOMPARE(restored->Text(), QStringLiteral("typed environ\nbegin\n"));
        QVERIFY(left.isEmpty());
        // Saved from there, the article gets the recovered text.
        restored->SaveFile();
        QCOMPARE(ReadBytes(name), QByteArray("typed environ\nbegin\n"));
    } else {
        QVERIFY(m_form->ChildWindows().isEmpty());
        QCOMPARE(left.size(), answer == QMessageBox::No ? 2 : 0);
    }
}

void tst_VMIZMainForm::cleanEndLeavesNoCopy()
{
    m_form->MainAction("FileNewAction")->trigger();
    auto *untitled = qobject_cast<TVURChildEditSynForm *>(m_form->ActiveChildForm());
    untitled->SynEdit()->setFocus();
    QTest::keyClicks(untitled->SynEdit(), QStringLiteral("x"));
    m_form->Recovery()->Update(true);
    const QString folder = m_form->Recovery()->Folder();
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 1);
    // Answering No to the save question lets the close succeed, and an ordinary end removes the
    // recovery copy.
    const auto box = AnswerBox(QMessageBox::No);
    QVERIFY(m_form->close());
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 0);
}

void tst_VMIZMainForm::terminationKeepsTheText()
{
    const QString name = m_dir.filePath(QStringLiteral("a.miz"));
    OpenArticle(QStringLiteral("a.miz"), "environ\nbegin\n", QStringLiteral("typed "));
    const QString settings =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/quill-miz/settings.json");
    // The settings file is removed first, so its existence afterwards shows that termination still
    // wrote the settings.
    QFile::remove(settings);
    // As a logout ends it: no question, the text kept for the next start.
    MessageBoxRecorder boxes;
    ::raise(SIGTERM);
    QVERIFY(RunEventLoopUntil([&] { return !m_form->isVisible(); }));
    QVERIFY(boxes.texts.isEmpty());
    // 128 plus the signal number is the usual exit code of a process ended by a signal: 143 for
    // SIGTERM.
    QCOMPARE(m_app->ExitCode(), 128 + SIGTERM);
    QVERIFY(QFile::exists(settings));
    // The article on disk keeps its old text, while the typed text survives only as a recovery
    // copy.
    QCOMPARE(ReadBytes(name), QByteArray("environ\nbegin\n"));
    const QList<VURRecoveryStore::TVURRecord> copies = VURRecoveryStore::List(m_form->Recovery()->Folder());
    QCOMPARE(copies.size(), 1);
    QCOMPARE(copies.first().fileName, name);
    QCOMPARE(copies.first().text, QByteArray("typed environ\nbegin\n"));
    // Sets the exit code back to 0 after the check.
    m_app->SetExitCode(0);
}

void tst_VMIZMainForm::laterStartAsksForAnOpenArticle_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("yes") << QMessageBox::Yes;
    QTest::newRow("no") << QMessageBox::No;
}

void tst_VMIZMainForm::laterStartAsksForAnOpenArticle()
{
    QFETCH(QMessageBox::StandardButton, answer);
    OpenArticle(QStringLiteral("a.miz"), "environ\nbegin\n");
    OpenArticle(QStringLiteral("b.miz"), "environ\nbegin\n");
    WriteBytes(m_dir.filePath(QStringLiteral("d.miz")), "environ\nbegin\n");
    // The window must already be listening for later starts of the program before one is launched.
    QVERIFY(m_form->JvAppInstances()->IsListening());

    QString question;
    const auto box = AnswerBox(answer, &question);
    QProcess later;
    later.setWorkingDirectory(m_dir.path());
    // A second program process started in the test folder with relative names. b.miz is already
    // open, so it raises the switch question; d.miz is new and opens as the third window.
    later.start(QStringLiteral(QUILL_PROGRAM_PATH), {QStringLiteral("b.miz"), QStringLiteral("d.miz")});
    QVERIFY(later.waitForStarted());
    // Up to 20000 ms, covering the time to start a separate process and hand its files over.
    QVERIFY(RunEventLoopUntil([&] { return box->Done() && m_form->ChildWindows().size() == 3; }, 20000));
    QTRY_COMPARE_WITH_TIMEOUT(later.state(), QProcess::NotRunning, 10000);
    QCOMPARE(later.exitStatus(), QProcess::NormalExit);
    QCOMPARE(later.exitCode(), 0);
    QCOMPARE(question, QStringLiteral("Selected file is already opened.\nSwitch to its window?"));
    auto *active = qobject_cast<TVURChildFileForm *>(m_form->ActiveChildForm());
    QVERIFY(active);
    QCOMPARE(active->GetFileName(), m_dir.filePath(QStringLiteral("d.miz")));
    // The program still takes the next start.
    QProcess next;
    next.setWorkingDirectory(m_dir.path());
    // "new.miz" does not exist in the folder. The later process still ends with 0, and no window
    // is added.
    next.start(QStringLiteral(QUILL_PROGRAM_PATH), {QStringLiteral("new.miz")});
    QVERIFY(next.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(next.state(), QProcess::NotRunning, 10000);
    QCOMPARE(next.exitCode(), 0);
    QCOMPARE(m_form->ChildWindows().size(), 3);
}

int main(int argc, char **argv)
{
    // The program opens its command-line arguments as files: the test
    // functions named there are for QtTest alone.
    int applicationArgc = 1;
    QApplication application(applicationArgc, argv);
    // A fixed 96 dpi keeps sizes and pixel positions independent of the screen the test runs on.
    application.setAttribute(Qt::AA_Use96Dpi, true);
    tst_VMIZMainForm test;
    // Lets QtTest find test data relative to this source file.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_VMIZMainForm.moc"

void tst_VMIZMainForm::keysReachTheirCommands_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("command");
    // What the article holds before the key: "edited" (one letter typed),
    // "undone" (typed, then undone), "selected" (the first word),
    // "clipboard", "searched", "bookmark", "macro" or nothing.
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("dialog");
    // The text after the key; null when the window is gone or another one
    // is active.
    QTest::addColumn<QString>("after");

    // Start text of the article, and the same text after one "x" is typed at its start.
    const QString text = QStringLiteral("a1 b2\n  c3\n");
    const QString typed = QStringLiteral("xa1 b2\n  c3\n");
    // Adds one data row. A null QString for after, as with Ctrl+F4 and Ctrl+N, means the article's
    // text is not compared.
    const auto row = [](const char *name, QKeyCombination key, const char *command, const char *before, bool dialog,
                        const QString &after) {
        QTest::newRow(name) << key << QString::fromLatin1(command) << QString::fromLatin1(before) << dialog << after;
    };
    row("Ctrl+S", Qt::CTRL | Qt::Key_S, "FileSaveAction", "edited", false, typed);
    row("F5", QKeyCombination(Qt::Key_F5), "FileReloadAction", "", false, text);
    row("Ctrl+F4", Qt::CTRL | Qt::Key_F4, "FileCloseAction", "", false, QString());
    row("Ctrl+N", Qt::CTRL | Qt::Key_N, "FileNewAction", "", false, QString());
    row("Ctrl+O", Qt::CTRL | Qt::Key_O, "FileOpenAction", "", true, text);
    row("Alt+Backspace", Qt::ALT | Qt::Key_Backspace, "EditUndoAction", "edited", false, text);
    row("Ctrl+Z", Qt::CTRL | Qt::Key_Z, "EditUndoAction", "edited", false, text);
    row("Shift+Alt+Backspace", Qt::SHIFT | Qt::ALT | Qt::Key_Backspace, "EditRedoAction", "undone", false, typed);
    row("Shift+Ctrl+Z", Qt::SHIFT | Qt::CTRL | Qt::Key_Z, "EditRedoAction", "undone", false, typed);
    // Cutting the selected first word "a1" leaves " b2\n  c3\n".
    row("Ctrl+X", Qt::CTRL | Qt::Key_X, "EditCutAction", "selected", false, QStringLiteral(" b2\n  c3\n"));
    row("Ctrl+C", Qt::CTRL | Qt::Key_C, "EditCopyAction", "selected", false, text);
    // "q" is on the clipboard and the caret is at the start, so pasting puts it in front.
    row("Ctrl+V", Qt::CTRL | Qt::Key_V, "EditPasteAction", "clipboard", false, "q" + text);
    row("Ctrl+Del", Qt::CTRL | Qt::Key_Delete, "EditClearAction", "selected", false, QStringLiteral(" b2\n  c3\n"));
    row("Ctrl+A", Qt::CTRL | Qt::Key_A, "EditSelectAllAction", "", false, text);
    row("Ctrl+Shift+I", Qt::CTRL | Qt::SHIFT | Qt::Key_I, "EditBlockIndentAction", "", false,
        QStringLiteral("  a1 b2\n  c3\n"));
    // "second line" puts the caret on "  c3", and unindenting removes its two spaces.
    row("Ctrl+Shift+U", Qt::CTRL | Qt::SHIFT | Qt::Key_U, "EditBlockUnindentAction", "second line", false,
        QStringLiteral("a1 b2\nc3\n"));
    row("Ctrl+Shift+N", Qt::CTRL | Qt::SHIFT | Qt::Key_N, "EditSelectNormalAction", "", false, text);
    row("Ctrl+Shift+C", Qt::CTRL | Qt::SHIFT | Qt::Key_C, "EditSelectColumnAction", "", false, text);
    row("Ctrl+Shift+L", Qt::CTRL | Qt::SHIFT | Qt::Key_L, "EditSelectLineAction", "", false, text);
    row("Ctrl+Shift+.", Qt::CTRL | Qt::SHIFT | Qt::Key_Period, "EditBlockCommentAction", "", false,
        QStringLiteral("::a1 b2\n  c3\n"));
    // "commented" starts the article from "::a1 b2", and uncommenting gives back the plain text.
    row("Ctrl+Shift+,", Qt::CTRL | Qt::SHIFT | Qt::Key_Comma, "EditBlockUncommentAction", "commented", false, text);
    row("Ctrl+F", Qt::CTRL | Qt::Key_F, "EditFindAction", "", true, text);
    row("Ctrl+H", Qt::CTRL | Qt::Key_H, "EditReplaceAction", "", true, text);
    row("F3", QKeyCombination(Qt::Key_F3), "EditFindNextAction", "searched", false, text);
    row("Ctrl+F3", Qt::CTRL | Qt::Key_F3, "EditIncrementalSearchAction", "", true, text);
    row("Ctrl+L", Qt::CTRL | Qt::Key_L, "SearchLineAction", "", true, text);
    // Twenty rows from this loop: Ctrl+Shift+digit sets bookmark n, and Ctrl+digit goes to it
    // after every bookmark has been set.
    for (int digit = 0; digit <= 9; ++digit) {
        const auto key = Qt::Key(Qt::Key_0 + digit);
        const QByteArray insert = "Ctrl+Shift+" + QByteArray::number(digit);
        const QByteArray go = "Ctrl+" + QByteArray::number(digit);
        row(insert.constData(), Qt::CTRL | Qt::SHIFT | key,
            QByteArray("BookmarkInsert" + QByteArray::number(digit) + "Action").constData(), "", false, text);
        row(go.constData(), Qt::CTRL | key, QByteArray("BookmarkGoto" + QByteArray::number(digit) + "Action").constData(),
            "bookmark", false, text);
    }
    row("Ctrl+Shift+R", Qt::CTRL | Qt::SHIFT | Qt::Key_R, "MacroRecordAction", "", false, text);
    // The recorded macro typed one "m"; playing it back types a second one in front of the text.
    row("Ctrl+Shift+P", Qt::CTRL | Qt::SHIFT | Qt::Key_P, "MacroPlaybackAction", "macro", false, "mm" + text);
    row("Alt+0", Qt::ALT | Qt::Key_0, "WindowListAction", "", true, text);
}

void tst_VMIZMainForm::keysReachTheirCommands()
{
    QFETCH(QKeyCombination, key);
    QFETCH(QString, command);
    QFETCH(QString, before);
    QFETCH(bool, dialog);
    QFETCH(QString, after);

    // A QPointer reads as null once the window is deleted, which Ctrl+F4 does.
    QPointer<TVURChildEditSynForm> article =
        OpenArticle(QStringLiteral("a.miz"), before == QLatin1String("commented") ? "::a1 b2\n  c3\n" : "a1 b2\n  c3\n");
    QVERIFY(article);
    QsciScintilla *edit = article->SynEdit();
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->setCursorPosition(before == QLatin1String("second line") ? 1 : 0, 0);
    if (before == QLatin1String("edited") || before == QLatin1String("undone")) {
        QTest::keyClicks(edit, QStringLiteral("x"));
        if (before == QLatin1String("undone"))
            edit->undo();
    } else if (before == QLatin1String("selected")) {
        edit->setSelection(0, 0, 0, 2);
    } else if (before == QLatin1String("clipboard")) {
        QApplication::clipboard()->setText(QStringLiteral("q"));
    } else if (before == QLatin1String("searched")) {
        // A previous search for "c3" is set in the shared search state so that F3 has something to
        // find again.
        SearchState().searchText = QStringLiteral("c3");
        SearchState().searchTextSet = true;
    } else if (before == QLatin1String("bookmark")) {
        // Each of the ten bookmarks is set, so every Ctrl+digit row has a target.
        for (int n = 0; n <= 9; ++n)
            article->SetBookmark(n, 1, 1);
    } else if (before == QLatin1String("macro")) {
        // Recording is turned on, one "m" is typed, and recording is turned off, so the macro
        // holds that single letter.
        article->MacroRecordActionExecute();
        QTest::keyClicks(edit, QStringLiteral("m"));
        article->MacroRecordActionExecute();
    }
    // The states of the commands are those of an idle program.
    RunEventLoopFor(30);

    // The article's own command is tried first; commands of the main window, such as
    // FileNewAction, are taken from it instead.
    QAction *bound = article->ChildAction(command);
    if (!bound)
        bound = m_form->MainAction(qPrintable(command));
    QVERIFY2(bound, qPrintable(command));
    // Counts activations of the command, which must be exactly one: the key may neither miss the
    // command nor reach it twice.
    QSignalSpy reached(bound, &QAction::triggered);
    // A dialog the command opens is closed the way a user closes it.
    ModalDriver user([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    QTest::keyClick(edit, key.key(), key.keyboardModifiers());
    if (dialog)
        QTRY_VERIFY(user.Done());
    RunEventLoopFor(30);
    QCOMPARE(reached.size(), 1);
    if (command == QLatin1String("FileCloseAction"))
        QTRY_VERIFY(!article);
    if (!after.isNull()) {
        QVERIFY(article);
        QCOMPARE(m_form->ActiveChildForm(), article.data());
        QCOMPARE(article->Text(), after);
    }
}

void tst_VMIZMainForm::disabledCommandKeysTypeNothing_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::newRow("Ctrl+0, no bookmark") << (Qt::CTRL | Qt::Key_0);
    QTest::newRow("Ctrl+7, no bookmark") << (Qt::CTRL | Qt::Key_7);
    QTest::newRow("Ctrl+Del, no selection") << (Qt::CTRL | Qt::Key_Delete);
    QTest::newRow("Ctrl+Z, nothing to undo") << (Qt::CTRL | Qt::Key_Z);
    QTest::newRow("Ctrl+Shift+P, no macro") << (Qt::CTRL | Qt::SHIFT | Qt::Key_P);
    QTest::newRow("Ctrl+T, not a command") << (Qt::CTRL | Qt::Key_T);
    QTest::newRow("Ctrl+D, not a command") << (Qt::CTRL | Qt::Key_D);
    QTest::newRow("Ctrl+U, not a command") << (Qt::CTRL | Qt::Key_U);
    QTest::newRow("Ctrl+Y, not a command") << (Qt::CTRL | Qt::Key_Y);
    QTest::newRow("Ctrl+Shift+T, not a command") << (Qt::CTRL | Qt::SHIFT | Qt::Key_T);
    QTest::newRow("Ctrl+Shift+Del, not a command") << (Qt::CTRL | Qt::SHIFT | Qt::Key_Delete);
    QTest::newRow("Alt+5, not a command") << (Qt::ALT | Qt::Key_5);
}

void tst_VMIZMainForm::disabledCommandKeysTypeNothing()
{
    QFETCH(QKeyCombination, key);
    const QString text = QStringLiteral("a1 b2\n  c3\n");
    auto *article = OpenArticle(QStringLiteral("a.miz"), text.toUtf8());
    QVERIFY(article);
    QsciScintilla *edit = article->SynEdit();
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    // The caret is at column 1, inside "a1", so a character typed by a key would change the text.
    edit->setCursorPosition(0, 1);
    RunEventLoopFor(30);
    // The clipboard is recorded first, since Ctrl+Del or a stray cut would change it.
    const QString clipboard = QApplication::clipboard()->text();
    QTest::keyClick(edit, key.key(), key.keyboardModifiers());
    RunEventLoopFor(30);
    QCOMPARE(article->Text(), text);
    QVERIFY(!article->GetModified());
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
}

void tst_VMIZMainForm::windowKeysAfterTheWindowMenu()
{
    // The Window menu opened while no window is open.
    m_form->WindowMenu()->popup(m_form->mapToGlobal(QPoint(10, 10)));
    QTRY_VERIFY(m_form->WindowMenu()->isVisible());
    QTest::keyClick(m_form->WindowMenu(), Qt::Key_Escape);
    QTRY_VERIFY(!m_form->WindowMenu()->isVisible());
    // The offscreen platform leaves the closed menu active; a desktop hands
    // activation back to the main window.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    auto *article = OpenArticle(QStringLiteral("a.miz"), "begin\n");
    QVERIFY(article);
    article->SynEdit()->setFocus();
    QTRY_VERIFY(article->SynEdit()->hasFocus());
    RunEventLoopFor(30);
    // Receives the object name of the modal window that Alt+0 opens, which must be non-empty.
    QString listed;
    ModalDriver user([&listed](QWidget *modal) {
        listed = modal->objectName();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    QTest::keyClick(article->SynEdit(), Qt::Key_0, Qt::AltModifier);
    QTRY_VERIFY(user.Done());
    QVERIFY(!listed.isEmpty());
    // Alt+0 opens the window list and must not type "0" into the article.
    QCOMPARE(article->Text(), QStringLiteral("begin\n"));
}

void tst_VMIZMainForm::contextMenuHoldsTheProgramsCommands_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("English") << QStringLiteral("enu")
                             << QStringList({"Undo\tAlt+Backspace", "Redo\tAlt+Shift+Backspace", "-",
                                             "Cut\tCtrl+X", "Copy\tCtrl+C", "Paste\tCtrl+V", "Clear\tCtrl+Del",
                                             "-", "Select all\tCtrl+A", "-", "Indent block\tCtrl+Shift+I",
                                             "Unindent block\tCtrl+Shift+U", "-",
                                             "Comment block\tCtrl+Shift+.", "Uncomment block\tCtrl+Shift+,", "-",
                                             "Syntax Help\tCtrl+F1"});
    QTest::newRow("Polish") << QStringLiteral("plk")
                            << QStringList({"Cofnij\tAlt+Backspace", "Powtórz\tAlt+Shift+Backspace", "-",
                                            "Wytnij\tCtrl+X", "Kopiuj\tCtrl+C", "Wklej\tCtrl+V",
                                            "Usuń\tCtrl+Del", "-", "Zaznacz wszystko\tCtrl+A", "-",
                                            "Blok w prawo\tCtrl+Shift+I", "Blok w lewo\tCtrl+Shift+U", "-",
                                            "Komentuj blok\tCtrl+Shift+.", "Odkomentuj blok\tCtrl+Shift+,", "-",
                                            "Pomoc syntaktyczna\tCtrl+F1"});
}

void tst_VMIZMainForm::contextMenuHoldsTheProgramsCommands()
{
    QFETCH(QString, language);
    QFETCH(QStringList, entries);
    LangManager()->SetLanguage(language);
    m_form->LanguageChanged();
    auto *article = OpenArticle(QStringLiteral("a.miz"), "begin\n", QStringLiteral("x"));
    QVERIFY(article);
    RunEventLoopFor(30);
    QStringList shown;
    bool pasteEnabled = true;
    QTimer reader;
    // Polls every 20 ms for the popup. The first time it sees one, it lists each entry as its text
    // without '&', a tab and its shortcut in native form, then closes the menu.
    connect(&reader, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !shown.isEmpty())
            return;
        for (QAction *entry : menu->actions()) {
            const QString key = entry->shortcut().toString(QKeySequence::NativeText);
            shown.append(entry->isSeparator() ? QStringLiteral("-")
                                              : entry->text().remove(QLatin1Char('&')).trimmed() + '\t' + key);
            // Records the enabled state of the cut entry; the check below expects it off because
            // nothing is selected.
            if (entry->objectName() == QLatin1String("EditCutAction"))
                pasteEnabled = entry->isEnabled();
        }
        menu->close();
    });
    reader.start(20);
    // A right click into the text.
    QWidget *viewport = article->SynEdit()->viewport();
    // A context-menu event sent straight to the viewport, with the position given both in viewport
    // and in global coordinates, as a right click produces it.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 5), viewport->mapToGlobal(QPoint(20, 5)));
    QApplication::sendEvent(viewport, &click);
    QTRY_VERIFY(!shown.isEmpty());
    QCOMPARE(shown, entries);
    // Nothing is selected: Cut is offered disabled.
    QVERIFY(!pasteEnabled);
}

void tst_VMIZMainForm::dropOnAnArticle_data()
{
    QTest::addColumn<bool>("files");
    QTest::newRow("files") << true;
    QTest::newRow("text") << false;
}

void tst_VMIZMainForm::dropOnAnArticle()
{
    QFETCH(bool, files);
    auto *article = OpenArticle(QStringLiteral("a.miz"), "begin\n");
    QVERIFY(article);
    WriteBytes(m_dir.filePath(QStringLiteral("b.miz")), "environ\n");
    WriteBytes(m_dir.filePath(QStringLiteral("c.miz")), "environ\n");
    QMimeData data;
    // With files, two URLs are dropped and each opens its own window, which gives three windows;
    // the article text is unchanged even though the text part also names a file.
    if (files)
        data.setUrls({QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("b.miz"))),
                      QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("c.miz")))});
    // A file manager offers the names as text too.
    data.setText(files ? m_dir.filePath(QStringLiteral("b.miz")) : QStringLiteral("qua "));
    QWidget *viewport = article->SynEdit()->viewport();
    const QPoint at(5, 3);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    RunEventLoopFor(50);
    QCOMPARE(m_form->ChildWindows().size(), files ? 3 : 1);
    QCOMPARE(article->Text(), files ? QStringLiteral("begin\n") : QStringLiteral("qua begin\n"));
}

void tst_VMIZMainForm::searchDialogsTakeTheTypedText_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("field");
    // Find and Replace must put the focus in the field named FindComboBox. The line dialog's field
    // is not checked, hence the empty name.
    QTest::newRow("Find") << (Qt::CTRL | Qt::Key_F) << QStringLiteral("FindComboBox");
    QTest::newRow("Replace") << (Qt::CTRL | Qt::Key_H) << QStringLiteral("FindComboBox");
    QTest::newRow("Go to line") << (Qt::CTRL | Qt::Key_L) << QString();
}

void tst_VMIZMainForm::searchDialogsTakeTheTypedText()
{
    QFETCH(QKeyCombination, key);
    QFETCH(QString, field);
    // The word at the caret is offered first; what the user types replaces it.
    auto *article = OpenArticle(QStringLiteral("a.miz"), "a1 b2\n  c3\nd4\n");
    QVERIFY(article);
    QsciScintilla *edit = article->SynEdit();
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    RunEventLoopFor(30);
    QString focused;
    ModalDriver user([&](QWidget *modal) {
        // Activation is the window system's: the focus arrives a moment later.
        (void)QTest::qWaitFor([modal] { return modal->isAncestorOf(QApplication::focusWidget()); }, 5000);
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            return false;
        // The focus may be on the combo box or on the line edit inside it, so its parent is tried
        // next.
        auto *box = qobject_cast<QComboBox *>(focus);
        if (!box)
            box = qobject_cast<QComboBox *>(focus->parentWidget());
        focused = box ? box->objectName() : QString();
        // The line dialog gets "3" and Return. Find gets "c3" in place of the offered word and
        // Return. Replace is only checked for focus and closed with Escape.
        if (field.isEmpty()) {
            QTest::keyClicks(focus, QStringLiteral("3"));
        } else if (key.key() == Qt::Key_F) {
            QTest::keyClicks(focus, QStringLiteral("c3"));
        } else {
            QTest::keyClick(modal, Qt::Key_Escape);
            return true;
        }
        QTest::keyClick(focus, Qt::Key_Return);
        return true;
    });
    QTest::keyClick(edit, key.key(), key.keyboardModifiers());
    QTRY_VERIFY(user.Done());
    RunEventLoopFor(30);
    if (!field.isEmpty())
        QCOMPARE(focused, field);
    if (key.key() == Qt::Key_F)
        QCOMPARE(edit->selectedText(), QStringLiteral("c3"));
    if (field.isEmpty()) {
        int line = 0, index = 0;
        edit->getCursorPosition(&line, &index);
        QCOMPARE(line, 2);
    }
}

void tst_VMIZMainForm::wordMovesTakeAWholeIdentifier_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("word");
    // Column 0 is the start of "proof'x", with the prime inside the word; column 10 is the start
    // of "A1_2" (p0 r1 o2 o3 f4 '5 x6, space, '=' at 8, space, A at 10).
    QTest::newRow("with a prime") << 0 << "proof'x";
    QTest::newRow("digits and underscore") << 10 << "A1_2";
}

void tst_VMIZMainForm::wordMovesTakeAWholeIdentifier()
{
    QFETCH(int, column);
    QFETCH(QString, word);
    auto *article = OpenArticle(QStringLiteral("a.miz"), "proof'x = A1_2;\n");
    QVERIFY(article);
    QsciScintilla *edit = article->SynEdit();
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->setCursorPosition(0, column);
    QTest::keyClick(edit, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    // Trimmed, so a space taken after the word by the move does not count.
    QCOMPARE(edit->selectedText().trimmed(), word);
}

void tst_VMIZMainForm::checkingShownForTheWholeRun()
{
    StandInInstallation mizar;
    // The run script makes the verifier wait instead of ending by itself.
    WriteBytes(m_dir.filePath(QStringLiteral("ring_1.standin")), "verifier wait\n");
    auto *article = OpenArticle(QStringLiteral("ring_1.miz"), "environ\nbegin\n");
    QVERIFY(article);
    article->SynEdit()->setFocus();
    QTRY_VERIFY(article->SynEdit()->hasFocus());
    // Seconds into the verifier's run, after many idle passes of the main
    // window, the status bar still says what is going on.
    QString statusDuringRun;
    QElapsedTimer sinceVerifier;
    QTimer user;
    // Acts only on the run form of the verifier. The clock starts when that form is first seen;
    // after 2500 ms the status text is recorded and Escape cancels the run.
    connect(&user, &QTimer::timeout, [&] {
        auto *form = qobject_cast<TVMIZRunForm *>(QApplication::activeModalWidget());
        if (!form || !form->ProgramPath().endsWith(QLatin1String("/verifier")))
            return;
        if (!sinceVerifier.isValid())
            sinceVerifier.start();
        if (sinceVerifier.elapsed() < 2500)
            return;
        user.stop();
        statusDuringRun = m_form->StatusbarPane()->StatusLabel()->text();
        QTest::keyClick(form, Qt::Key_Escape);
    });
    user.start(50);
    // The QCOMPARE right after relies on this key returning only once the modal run form has
    // closed, which the timer above brings about.
    QTest::keyClick(article->SynEdit(), Qt::Key_F9);
    QCOMPARE(statusDuringRun, QStringLiteral("Checking..."));
    QCOMPARE(m_form->StatusbarPane()->StatusLabel()->text(), QStringLiteral("verifier was cancelled."));
}

void tst_VMIZMainForm::outlinePanel()
{
    auto *article = qobject_cast<TVMIZChildEditForm *>(
        OpenArticle(QStringLiteral("a.miz"), "environ\nbegin\nreserve x for set;\ndefinition\n  let X be set;\n"
                                             "  func f(X) -> set equals\n  :Def1: X;\n  coherence;\nend;\n"
                                             "theorem Th1:\n  x = x;\ntheorem Th2:\n  x in {x}\nproof\nend;\n"));
    QVERIFY(article);
    QsciScintilla *edit = article->SynEdit();
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QVERIFY(!m_form->OutlineDock()->isVisible());
    QVERIFY(ClickMenuEntry(m_form->WindowMenu(), QStringLiteral("Outline")));
    QTRY_VERIFY(m_form->OutlineDock()->isVisible());
    QTreeWidget *tree = m_form->OutlinePane()->Tree();
    QTRY_COMPARE(ShownItems(tree), QStringList({"reserve x for set", "definition", "func f(X) -> set   :Def1:",
                                                "theorem Th1: x = x", "theorem Th2: x in {x}"}));
    // A click on an item: the caret there, in the text.
    QTreeWidgetItem *second = ItemWithText(tree, QStringLiteral("theorem Th2: x in {x}"));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(second).center());
    QCOMPARE(Caret(edit), QPoint(0, 11));
    QTRY_VERIFY(edit->hasFocus());
    // Typing: the outline follows once typing pauses; the focus stays.
    edit->setCursorPosition(edit->lines() - 1, 0);
    QTest::keyClicks(edit, QStringLiteral("theorem Th3: x = x;"));
    QTRY_VERIFY(ShownItems(tree).contains(QStringLiteral("theorem Th3: x = x")));
    QVERIFY(edit->hasFocus());
    // The filter narrows the list; a definition stays with a matching child.
    QTest::keyClicks(m_form->OutlinePane()->Filter(), QStringLiteral("th2"));
    QCOMPARE(ShownItems(tree), QStringList({"theorem Th2: x in {x}"}));
    m_form->OutlinePane()->Filter()->clear();
    QTest::keyClicks(m_form->OutlinePane()->Filter(), QStringLiteral("func"));
    QCOMPARE(ShownItems(tree), QStringList({"definition", "func f(X) -> set   :Def1:"}));
    m_form->OutlinePane()->Filter()->clear();
    // Another article shows its own; none open, none shown.
    OpenArticle(QStringLiteral("b.miz"), "begin\ntheorem Th9: 1 = 1;\n");
    QTRY_COMPARE(ShownItems(tree), QStringList({"theorem Th9: 1 = 1"}));
    // Closing b.miz brings a.miz back: its five items plus the typed Th3 make six.
    QTest::keyClick(m_form->ActiveChildForm()->findChild<QsciScintilla *>(), Qt::Key_F4, Qt::ControlModifier);
    QTRY_COMPARE(ShownItems(tree).size(), 6);
    // a.miz was changed by typing, so its close asks to save; No discards, and with no window open
    // the outline is empty.
    BoxAnswerer user(QMessageBox::No);
    QTest::keyClick(edit, Qt::Key_F4, Qt::ControlModifier);
    QTRY_VERIFY(m_form->ActiveChildForm() == nullptr);
    QTRY_COMPARE(ShownItems(tree), QStringList());
}

void tst_VMIZMainForm::issuesPanel()
{
    StandInInstallation mizar;
    auto *article = OpenArticle(QStringLiteral("a.miz"), "environ\nbegin\n  x in A1 by A2;\n::>          *4\n\n"
                                                         "::>\n::> 4: This inference is not accepted\n");
    QsciScintilla *edit = article->SynEdit();
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QVERIFY(ClickMenuEntry(m_form->WindowMenu(), QStringLiteral("Issues list")));
    QTRY_VERIFY(m_form->IssuesDock()->isVisible());
    QTreeView *tree = m_form->IssuesPane()->Tree();
    // One issue: line "3" of the article, column "14" (the '*' of the marker at 0-based index 13),
    // code "4" and its message.
    QTRY_COMPARE(m_form->IssuesDock()->windowTitle(), QStringLiteral("Issues (1)"));
    QCOMPARE(ShownItems(tree, 0), QStringList({"3"}));
    QCOMPARE(ShownItems(tree, 1), QStringList({"14"}));
    QCOMPARE(ShownItems(tree, 2), QStringList({"4"}));
    QCOMPARE(ShownItems(tree, 3), QStringList({"This inference is not accepted"}));
    // A double-click goes to the issue: its line, at the column of its "*".
    edit->setCursorPosition(0, 0);
    DoubleClickRow(tree, tree->model()->index(0, 0));
    QCOMPARE(Caret(edit), QPoint(13, 2));
    QTRY_VERIFY(edit->hasFocus());
    // A verifier run flags other issues: the list follows, with the
    // messages of "mizar.msg" the run appended.
    WriteBytes(m_dir.filePath(QStringLiteral("a.standin")), "verifier issue 3 5 144\nverifier issue 3 9 4\n");
    QTest::keyClick(edit, Qt::Key_F9);
    QTRY_COMPARE(m_form->IssuesDock()->windowTitle(), QStringLiteral("Issues (2)"));
    QCOMPARE(ShownItems(tree, 2), QStringList({"144", "4"}));
    QCOMPARE(ShownItems(tree, 1), QStringList({"5", "9"}));
    // Clearing the issues empties the list.
    BoxAnswerer user(QMessageBox::Yes);
    QVERIFY(ClickMenuEntry(m_form->ProcessMenu(), QStringLiteral("Clear issues")));
    QTRY_COMPARE(m_form->IssuesDock()->windowTitle(), QStringLiteral("Issues (0)"));
    QCOMPARE(tree->model()->rowCount(), 0);
    // The title is in the interface language.
    LangManager()->SetLanguage(QStringLiteral("plk"));
    m_form->LanguageChanged();
    QCOMPARE(m_form->IssuesDock()->windowTitle(), QStringLiteral("Uwagi (0)"));
}

void tst_VMIZMainForm::foldingProofs()
{
    StandInInstallation mizar;
    auto *article = qobject_cast<TVMIZChildEditForm *>(OpenArticle(
        QStringLiteral("a.miz"), "environ\nbegin\ntheorem Th1:\n  x = x\nproof\n  thus thesis;\nend;\n"
                                 "theorem Th2:\n  y = y\nproof\n  now\n  end;\n  thus thesis;\nend;\n"));
    QsciScintilla *edit = article->SynEdit();
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->setCursorPosition(5, 2);
    QTRY_VERIFY(edit->SendScintilla(QsciScintilla::SCI_GETFOLDLEVEL, 4L) & QsciScintilla::SC_FOLDLEVELHEADERFLAG);
    // Edit > Fold all proofs: the proofs' bodies go, their first lines stay;
    // the caret that was inside goes to the line that shows it.
    QVERIFY(ClickMenuEntry(m_form->EditMenu(), QStringLiteral("Fold all proofs")));
    for (int line : {5, 6, 10, 11, 12, 13})
        QVERIFY2(!LineShown(edit, line), qPrintable(QString::number(line)));
    for (int line : {2, 3, 4, 7, 8, 9})
        QVERIFY2(LineShown(edit, line), qPrintable(QString::number(line)));
    QCOMPARE(Caret(edit), QPoint(0, 4));
    QVERIFY(ClickMenuEntry(m_form->EditMenu(), QStringLiteral("Unfold all")));
    for (int line = 0; line < edit->lines(); ++line)
        QVERIFY(LineShown(edit, line));
    // A click on the fold margin beside a proof folds it.
    int marginX = 0;
    // The fold margin's x position is the sum of the widths of all margins before it, plus half
    // its own width.
    for (int margin = 0; margin < TVMIZChildEditForm::kFoldMargin; ++margin)
        marginX += edit->marginWidth(margin);
    marginX += edit->marginWidth(TVMIZChildEditForm::kFoldMargin) / 2;
    const long proof = edit->positionFromLineIndex(4, 0);
    const int y = int(edit->SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0UL, proof)) + edit->textHeight(4) / 2;
    QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, QPoint(marginX, y));
    QTRY_VERIFY(!LineShown(edit, 5));
    QVERIFY(LineShown(edit, 10));
    // A run flags the theorem's line: an issue line comes in above the
    // proof, which stays folded where it is now.
    WriteBytes(m_dir.filePath(QStringLiteral("a.standin")), "verifier issue 3 5 144\n");
    edit->setCursorPosition(0, 0);
    QTest::keyClick(edit, Qt::Key_F9);
    QTRY_VERIFY(article->LineText(3).startsWith(QLatin1String("::>")));
    QCOMPARE(article->LineText(5), QStringLiteral("proof"));
    QVERIFY(!LineShown(edit, 6));
    QVERIFY(LineShown(edit, 5));
    QVERIFY(LineShown(edit, 11));
}

void tst_VMIZMainForm::panelsRemembered()
{
    QVERIFY(ClickMenuEntry(m_form->WindowMenu(), QStringLiteral("Outline")));
    QTRY_VERIFY(m_form->OutlineDock()->isVisible());
    QVERIFY(ClickMenuEntry(m_form->WindowMenu(), QStringLiteral("Issues list")));
    QTRY_VERIFY(m_form->IssuesDock()->isVisible());
    // The panel's close box hides it and unticks its command.
    m_form->IssuesDock()->close();
    QVERIFY(!m_form->MainAction("ViewIssuesAction")->isChecked());
    // The window is closed normally before it is destroyed, unlike the crash in
    // recoveryAfterACrash, so the restarted window finds the outline shown and the issues list
    // hidden.
    m_form->close();
    m_form.reset();
    StartMainWindow();
    QVERIFY(m_form->OutlineDock()->isVisible());
    QVERIFY(!m_form->IssuesDock()->isVisible());
    QVERIFY(m_form->MainAction("ViewOutlineAction")->isChecked());
}

void tst_VMIZMainForm::librarySearch()
{
    if (!QFile::exists(QStringLiteral(QUILL_ABSTRACTS_DIR "/xboole_0.abs")))
        QSKIP("the library's abstracts are not beside the project");
    QTemporaryDir mizar;
    QVERIFY(QDir(mizar.path()).mkdir(QStringLiteral("abstr")));
    // Two abstracts are copied; "misses" must be found in both, as the status line says.
    for (const char *name : {"xboole_0.abs", "tarski.abs"})
        QVERIFY(QFile::copy(QStringLiteral(QUILL_ABSTRACTS_DIR "/") + QLatin1String(name),
                            mizar.filePath(QStringLiteral("abstr/") + QLatin1String(name))));
    const QByteArray previous = qgetenv("MIZFILES");
    qputenv("MIZFILES", mizar.path().toLocal8Bit());
    auto *article = OpenArticle(QStringLiteral("a.miz"), "begin\n");
    QsciScintilla *edit = article->SynEdit();
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    RunEventLoopFor(30);
    // Ctrl+Shift+F into the article: the window, its field taking the keys.
    QTest::keyClick(edit, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    // The search window is obtained from the main window. Ctrl+Shift+F must open it and leave the
    // article text unchanged.
    TVMIZLibrarySearchForm *form = m_form->LibrarySearch();
    QVERIFY(form && form->isVisible());
    QCOMPARE(article->Text(), QStringLiteral("begin\n"));
    QTRY_VERIFY(form->PatternEdit()->hasFocus());
    QTest::keyClicks(form->PatternEdit(), QStringLiteral("misses"));
    QTest::keyClick(form->PatternEdit(), Qt::Key_Return);
    QTRY_VERIFY(!form->IsSearching());
    QVERIFY2(form->StatusLabel()->text().endsWith(QLatin1String("matches in 2 abstracts.")),
             qPrintable(form->StatusLabel()->text()));
    QTreeWidget *results = form->Results();
    QTreeWidgetItem *definition = nullptr;
    for (QTreeWidgetItemIterator it(results); *it; ++it) {
        // Column 3 holds the matched text; the definition of "misses" is the row that starts with
        // "pred X misses Y".
        if ((*it)->text(3).startsWith(QLatin1String("pred X misses Y")))
            definition = *it;
    }
    QVERIFY(definition);
    QVERIFY2(definition->text(0).startsWith(QLatin1String("XBOOLE_0:def")), qPrintable(definition->text(0)));
    // A double-click opens the abstract, read-only, at the match.
    DoubleClickRow(results, results->indexFromItem(definition));
    auto *abstract = qobject_cast<TVURChildEditSynForm *>(m_form->ActiveChildForm());
    QVERIFY(abstract && abstract != article);
    QVERIFY(abstract->GetFileName().endsWith(QLatin1String("abstr/xboole_0.abs")));
    QVERIFY(abstract->SynEdit()->isReadOnly());
    // Column 2 holds the 1-based line of the match, and the caret line is 0-based, hence the +1.
    QCOMPARE(Caret(abstract->SynEdit()).y() + 1, definition->text(2).toInt());
    QVERIFY(abstract->LineText(Caret(abstract->SynEdit()).y()).contains(QLatin1String("misses")));
    // Escape closes the window when no search runs.
    form->activateWindow();
    QTRY_VERIFY(form->isActiveWindow());
    // Escape closes the search window only while no search is running, which holds here after
    // IsSearching turned false.
    QTest::keyClick(form->Results(), Qt::Key_Escape);
    QVERIFY(!form->isVisible());
    qputenv("MIZFILES", previous);
}

namespace {

// Folder of captured runs, one subfolder per run with its "after.miz" and output files.
const QString kRuns = QStringLiteral(QUILL_SAMPLES_DIR "/runs/");

// An unreadable or missing file gives an empty array, which the tests take as a reason to skip.
QByteArray SampleBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// errflag hangs (a damaged installation): the window keeps painting, after
// 5 s a small window names it, Stop ends it and the chain as a failure.
void tst_VMIZMainForm::hungProgramStopped()
{
    StandInInstallation mizar;
    // The verifier reports one issue, then errflag waits without ending.
    WriteBytes(m_dir.filePath(QStringLiteral("ring_1.standin")), "verifier issue 2 1 4\nerrflag wait\n");
    auto *article = qobject_cast<TVMIZChildEditForm *>(OpenArticle(QStringLiteral("ring_1.miz"), "environ\nbegin\n"));
    QVERIFY(article);
    article->SynEdit()->setFocus();
    QTRY_VERIFY(article->SynEdit()->hasFocus());
    QString shown;
    QElapsedTimer sinceStart;
    qint64 shownAfter = -1;
    // Acts only on the window named "WaitForm". It records when that window appeared and its
    // label, then presses its button with Space.
    ModalDriver user([&](QWidget *modal) {
        if (modal->objectName() != QLatin1String("WaitForm"))
            return false;
        shownAfter = sinceStart.elapsed();
        shown = modal->findChild<QLabel *>()->text();
        QTest::keyClick(modal->findChild<QPushButton *>(), Qt::Key_Space);
        return true;
    });
    sinceStart.start();
    QTest::keyClick(article->SynEdit(), Qt::Key_F9);
    QVERIFY(user.Done());
    QCOMPARE(shown, QStringLiteral("Waiting for errflag to end..."));
    // Not before the five seconds (a timer may be a millisecond early).
    QVERIFY2(shownAfter >= 4990, qPrintable(QString::number(shownAfter)));
    QCOMPARE(m_form->StatusbarPane()->StatusLabel()->text(), QStringLiteral("errflag was stopped."));
    QCOMPARE(article->LastRunEnds().constLast().program, QStringLiteral("errflag"));
    // Stopping errflag leaves the article text as it was; no issue line from the verifier is
    // written into it.
    QCOMPARE(article->Text(), QStringLiteral("environ\nbegin\n"));
}

void tst_VMIZMainForm::applyFix()
{
    const QByteArray annotated = SampleBytes(kRuns + QStringLiteral("e-relprem/after.miz"));
    if (annotated.isEmpty())
        QSKIP("the real captures are not beside the project");
    // The errflag output is put beside the article under the article's own name.
    WriteBytes(m_dir.filePath(QStringLiteral("xboole_0.err")), SampleBytes(kRuns + QStringLiteral("e-relprem/04-errflag.err")));
    auto *article = OpenArticle(QStringLiteral("xboole_0.miz"), annotated);
    QsciScintilla *edit = article->SynEdit();
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    // On a line without a finding the command is off: the key does nothing.
    edit->setCursorPosition(10, 0);
    RunEventLoopFor(30);
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(article->Text().toUtf8(), annotated);
    // On relprem's 602: the reference goes, with its mark and explanation;
    // the 603 further down stays.
    edit->setCursorPosition(280, 4);
    RunEventLoopFor(30);
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(article->LineText(280), QStringLiteral("    thus x in X /\\ Y by A1;"));
    QVERIFY(!article->LineText(281).startsWith(QLatin1String("::>")));
    QVERIFY(!article->Text().contains(QLatin1String("602")));
    QVERIFY(article->Text().contains(QLatin1String("::> 603: Irrelevant linking")));
    QCOMPARE(m_form->StatusbarPane()->StatusLabel()->text(), QStringLiteral("Fixes applied: 1."));
    // One undo step brings the annotated article back, byte for byte.
    RunEventLoopFor(30);
    // Alt+Backspace is undo; a single step must restore the annotated text exactly.
    QTest::keyClick(edit, Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(article->Text().toUtf8(), annotated);
}

void tst_VMIZMainForm::applyAllFixes_data()
{
    QTest::addColumn<QString>("run");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("expected");
    // An empty choice applies every listed fix, and the result must equal the library article
    // named in the third column byte for byte.
    QTest::newRow("all of relprem") << "e-relprem" << "" << QUILL_SAMPLES_DIR "/articles/xboole_0.miz";
    QTest::newRow("all of irrvoc and irrths") << "h-accom-irrvoc-irrths" << "" << QUILL_SAMPLES_DIR "/articles/xboole_1.miz";
    QTest::newRow("only 603") << "e-relprem" << "code" << "";
    QTest::newRow("the first unticked") << "f-chklab" << "untick" << "";
}

// Mizar > Apply all fixes by the mouse; the preview chosen in by the keys.
void tst_VMIZMainForm::applyAllFixes()
{
    QFETCH(QString, run);
    QFETCH(QString, choice);
    QFETCH(QString, expected);
    const QByteArray annotated = SampleBytes(kRuns + run + QStringLiteral("/after.miz"));
    if (annotated.isEmpty())
        QSKIP("the real captures are not beside the project");
    // The captured run whose name starts with 'h' belongs to xboole_1; the others belong to
    // xboole_0.
    const QString name = run.startsWith(QLatin1Char('h')) ? QStringLiteral("xboole_1.miz") : QStringLiteral("xboole_0.miz");
    auto *article = OpenArticle(name, annotated);
    QsciScintilla *edit = article->SynEdit();
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    RunEventLoopFor(30);
    int listed = 0;
    ModalDriver user([&](QWidget *modal) {
        auto *form = qobject_cast<TVMIZFixesForm *>(modal);
        if (!form)
            return false;
        // The number of findings listed before any choice, which must be 2 for every row.
        listed = form->List()->topLevelItemCount();
        if (choice == QLatin1String("code")) {
            // All codes, 602, 603.
            form->CodeBox()->setFocus();
            QTest::keyClick(form->CodeBox(), Qt::Key_Down);
            QTest::keyClick(form->CodeBox(), Qt::Key_Down);
        } else if (choice == QLatin1String("untick")) {
            // Space on the current first row unticks it, so only the second finding is applied.
            form->List()->setFocus();
            form->List()->setCurrentItem(form->List()->topLevelItem(0));
            QTest::keyClick(form->List(), Qt::Key_Space);
        }
        // Space on the Apply button presses it, as the keyboard does.
        QTest::keyClick(form->ApplyButton(), Qt::Key_Space);
        return true;
    });
    QVERIFY(ClickMenuEntry(m_form->ProcessMenu(), QStringLiteral("Apply all fixes...")));
    QTRY_VERIFY(user.Done());
    QCOMPARE(listed, 2);
    const QString text = article->Text();
    if (!expected.isEmpty()) {
        QCOMPARE(text.toUtf8(), SampleBytes(expected));
    } else if (choice == QLatin1String("code")) {
        QVERIFY(text.contains(QLatin1String("TARSKI:1;")));
        QVERIFY(text.contains(QLatin1String("\n  X c= Y by A1;\n")));
    } else {
        // The first label stays, the second went.
        QVERIFY(text.contains(QLatin1String("\nA9: x in {x}")));
        QVERIFY(text.contains(QLatin1String("\n    x in {x,y} by TARSKI:def 2;\n")));
    }
    // One undo step for all of them. The offscreen platform leaves the
    // closed dialog active; a desktop hands activation back.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    edit->setFocus();
    RunEventLoopFor(30);
    QTest::keyClick(edit, Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(article->Text().toUtf8(), annotated);
}

// The context menu of the issues list, as a right click opens it: Apply fix
// for the row's finding.
void tst_VMIZMainForm::issuesListOffersTheFix()
{
    const QByteArray annotated = SampleBytes(kRuns + QStringLiteral("f-chklab/after.miz"));
    if (annotated.isEmpty())
        QSKIP("the real captures are not beside the project");
    auto *article = OpenArticle(QStringLiteral("xboole_0.miz"), annotated);
    QVERIFY(ClickMenuEntry(m_form->WindowMenu(), QStringLiteral("Issues list")));
    QTreeView *tree = m_form->IssuesPane()->Tree();
    QTRY_COMPARE(tree->model()->rowCount(), 2);
    QStringList offered;
    // Fires 100 ms after the right click, while the context menu is open. It lists the entries and
    // clicks the first, "Apply fi&x".
    QTimer::singleShot(100, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions())
            offered.append(action->text());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().at(0)).center());
    });
    const QPoint at = tree->visualRect(tree->model()->index(1, 0)).center();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
    // sendEvent returns only after the menu has closed, so the list and the fix are complete by
    // the checks that follow.
    QApplication::sendEvent(tree->viewport(), &rightClick);
    QCOMPARE(offered, QStringList({"Apply fi&x", "Appl&y all fixes..."}));
    // The second label (line 218) went, the first stays.
    QCOMPARE(article->LineText(217), QStringLiteral("    x in {x,y} by TARSKI:def 2;"));
    QVERIFY(article->LineText(209).startsWith(QLatin1String("A9:")));
}

// A file over 64 MB (here a sparse one) is opened only when the user says so.
void tst_VMIZMainForm::largeFileAsksFirst()
{
    const QString name = m_dir.filePath(QStringLiteral("large.miz"));
    {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Resizing the empty file to 65 MiB plus one byte makes it larger than 65 MiB without
        // writing its contents, so the question reports 65 MB.
        QVERIFY(file.resize(65 * 1024 * 1024 + 1));
    }
    QStringList shown;
    {
        // No declines the open, so no window becomes active.
        BoxAnswerer user(QMessageBox::No);
        bool stop = false;
        m_form->OpenOrActivateFile(name, stop);
        shown = user.texts;
    }
    QCOMPARE(shown, QStringList({QStringLiteral("The file %1 is 65 MB large.\nOpening it takes a while and much memory. "
                                                "Open it?").arg(name)}));
    QCOMPARE(m_form->ActiveChildForm(), nullptr);
    QFile::remove(name);
    // A file of ordinary size opens without a word.
    BoxAnswerer user(QMessageBox::No);
    // A 1 MiB file opens with no box shown.
    QVERIFY(OpenArticle(QStringLiteral("small.miz"), QByteArray(1024 * 1024, 'x')));
    QCOMPARE(user.texts, QStringList());
}

void tst_VMIZMainForm::largeFileShowsItsProgress_data()
{
    QTest::addColumn<bool>("byMouse");
    QTest::newRow("Cancel clicked") << true;
    QTest::newRow("Escape") << false;
}

// A large file, once the user says to open it, shows its progress at once
// and may be cancelled: no window, no error, nothing in the recent files.
// Opened again and left to finish, it is there whole.
void tst_VMIZMainForm::largeFileShowsItsProgress()
{
    QFETCH(bool, byMouse);
    const QString name = m_dir.filePath(QStringLiteral("large.miz"));
    const QByteArray line = "  for x being Element of X holds x in A1 by A2, TARSKI:def 3;\n";
    qint64 lines = 0;
    {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Blocks of 16384 lines are written until the file reaches 96 MiB; lines counts every line
        // written.
        const QByteArray block = line.repeated(16 * 1024);
        while (file.size() < 96 * 1024 * 1024) {
            file.write(block);
            lines += 16 * 1024;
        }
    }
    // The article the user is in stays as it is shown.
    TVURChildEditSynForm *small = OpenArticle(QStringLiteral("a.miz"), "begin\n");
    QVERIFY(small);
    // The small article is active and maximized, and it must stay so after the cancelled load.
    const TVURAppMDIForm::ActiveChildState shown = m_form->ActiveChild();
    QCOMPARE(shown, TVURAppMDIForm::ActiveChildState::Maximized);
    QStringList seen;
    // Acts only on "LoadProgressForm". It records the title and label, then cancels by the button
    // or by Escape depending on the row.
    ModalDriver cancel([&seen, byMouse](QWidget *modal) {
        if (modal->objectName() != QLatin1String("LoadProgressForm"))
            return false;
        seen << modal->windowTitle() << modal->findChild<QLabel *>()->text();
        if (byMouse) {
            auto *button = modal->findChild<QPushButton *>();
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        } else {
            QTest::keyClick(modal, Qt::Key_Escape);
        }
        return true;
    });
    BoxAnswerer user(QMessageBox::Yes);
    bool stop = false;
    m_form->OpenOrActivateFile(name, stop);
    QVERIFY(cancel.Done());
    QCOMPARE(seen, QStringList({QStringLiteral("Reading"), QStringLiteral("Reading %1...").arg(name)}));
    // The box count is 1, the size question answered Yes; the cancelled load adds no error box.
    QCOMPARE(user.texts.size(), 1); // the question about the size, no error
    QCOMPARE(m_form->ActiveChildForm(), small);
    QTRY_COMPARE(m_form->ActiveChild(), shown);
    QCOMPARE(m_form->ChildWindows().size(), 1);
    QCOMPARE(m_form->Recents()->List().IndexOf(name), -1);
    QVERIFY(!QApplication::activeModalWidget());

    // Opened again with the same Yes answer, which is why a second box is expected, and left to
    // finish this time.
    m_form->OpenOrActivateFile(name, stop);
    auto *article = qobject_cast<TVURChildEditSynForm *>(m_form->ActiveChildForm());
    QVERIFY(article);
    // The file ends with a newline, so the editor counts one more, empty, line than were written.
    QCOMPARE(article->SynEdit()->lines(), lines + 1);
    QVERIFY(!article->GetModified());
    QVERIFY(!m_form->ChildProxy("EditUndoAction")->isEnabled());
    QCOMPARE(user.texts.size(), 2);
    article->close();
    QFile::remove(name);
}

// An article too large to read its structure at every pause says so in its
// panels; once it is small again they come back.
void tst_VMIZMainForm::structureOfAnArticleTooLarge()
{
    const QByteArray theorem = "theorem Th1:\n  x = x\nproof\nend;\n";
    auto *article = qobject_cast<TVMIZChildEditForm *>(OpenArticle(
        QStringLiteral("a.miz"), theorem.repeated(int(TVMIZChildEditForm::kStructureLimitBytes / theorem.size()) + 1)));
    QVERIFY(article);
    QVERIFY(ClickMenuEntry(m_form->WindowMenu(), QStringLiteral("Outline")));
    QTRY_VERIFY(m_form->OutlineDock()->isVisible());
    auto *note = m_form->OutlinePane()->findChild<QLabel *>(QStringLiteral("OutlineNote"));
    QTRY_VERIFY(note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("The article is over 16 MB large, so it has no outline, folding or issues list."));
    QCOMPARE(ShownItems(m_form->OutlinePane()->Tree()), QStringList());
    // FoldAllProofs refuses, returning false, while the article is over the limit.
    QVERIFY(!article->FoldAllProofs());
    // Cut down to one theorem with the keys: the outline is back.
    QsciScintilla *edit = article->SynEdit();
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    RunEventLoopFor(30);
    edit->setCursorPosition(4, 0);
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTRY_COMPARE(ShownItems(m_form->OutlinePane()->Tree()), QStringList({"theorem Th1: x = x"}));
    QVERIFY(!note->isVisible());
    QVERIFY(article->FoldAllProofs());
}

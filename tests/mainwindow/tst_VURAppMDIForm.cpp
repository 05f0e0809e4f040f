/*
 * Qt Test suite for the multi-document main form. Before each test, `init` deletes the stored
 * settings file, forces English captions, and builds a fresh application object and a shown main
 * form. `cleanup` tears them down, form first. Each test opens articles by path inside one
 * temporary directory, then drives the form through keys, actions, tab moves and message-box
 * answers. It then compares the window order, the active child, menu contents, sub-window geometry
 * and the toolbar choices that survive recreating the form.
 */
#include "EventLoop.h"
#include "MdiTestForm.h"
#include "ModalDriver.h"
#include "VURAppGUI.h"
#include "VURAppMDIForm.h"
#include "VURChildEditSyn.h"
#include "VURLang.h"
#include "VURRecents.h"
#include "VURToolbarMDIChildList.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QMenuBar>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Kept at namespace scope so they outlive every application object built from them in `init`.
int g_argc = 1;
char g_arg0[] = "tst_VURAppMDIForm";
char *g_argv[] = {g_arg0, nullptr};

// Binds the fixed argument pair, so `make_unique` can build the application with no arguments.
class IdentityApp : public MdiIdentityApp
{
public:
    IdentityApp() : MdiIdentityApp(g_argc, g_argv) {}
};

using MainForm = MdiTestForm;

// Gives only the file-name part of a file-backed child's path, so expected orders read like
// "a.miz". Any child that is not a `TVURChildFileForm` yields an empty string.
QString Name(TVURChildMDIForm *child)
{
    auto *document = dynamic_cast<TVURChildFileForm *>(child);
    return document ? QFileInfo(document->GetFileName()).fileName() : QString();
}

} // namespace

class tst_VURAppMDIForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void tabStrip();
    void nextAndPrevious();
    void openOrActivate();
    void untitledNumbers();
    void windowMenu();
    void tileAndArrange();
    void cascadeFromTheMenu();
    void proxiesFollowTheActiveWindow();
    void tabStripRemembered();

private:
    // Opens the article at that name inside the temporary directory. The returned editor pointer
    // lets tests compare it against `ActiveChildForm`.
    TVURChildEditSynForm *Open(const QString &name) { return m_form->OpenArticle(m_dir.filePath(name)); }
    // Turns `WindowOrder` into file names, the order that Next/Previous and the tab strip follow.
    QStringList Order() const
    {
        QStringList names;
        for (TVURChildMDIForm *child : m_form->WindowOrder())
            names.append(Name(child));
        return names;
    }

    // A member of the single test object, so every test function shares the same directory and any
    // file saved in it.
    QTemporaryDir m_dir;
    // Destroyed in `cleanup` after the form, since the widgets must go before the application
    // object.
    std::unique_ptr<IdentityApp> m_app;
    std::unique_ptr<MainForm> m_form;
};

// The settings file is removed so a toolbar choice stored by an earlier test or run cannot change
// what a new form shows. The command-line language override is cleared so only `SetLanguage`
// decides the captions compared below. The application is created before the form because widgets
// need it to exist.
void tst_VURAppMDIForm::init()
{
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                  + QStringLiteral("/quill-miz/settings.json"));
    LangManager()->SetCommandLineOverride(QStringList());
    LangManager()->SetLanguage(QStringLiteral("enu"));
    m_app = std::make_unique<IdentityApp>();
    m_form = std::make_unique<MainForm>();
    m_form->FormCreate();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // Past the first idle, as the program is when files arrive.
    RunEventLoopFor(50);
}

// Order matters: the form's widgets are deleted while the application object still exists.
void tst_VURAppMDIForm::cleanup()
{
    m_form.reset();
    m_app.reset();
}

// With no children, the strip holds a single placeholder tab. Opening a window replaces that tab
// rather than adding a second one, and closing the window brings the placeholder back.
void tst_VURAppMDIForm::tabStrip()
{
    QTabBar *tabs = m_form->ToolbarMDIChildListPane()->TabControl();
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->tabText(0), QStringLiteral("No windows"));
    Open(QStringLiteral("a.miz"));
    // Called directly so the check does not depend on an idle pass updating the strip.
    m_form->SynchronizeTabs();
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->tabText(0), QStringLiteral("a.miz "));
    QCOMPARE(tabs->tabToolTip(0), m_dir.filePath(QStringLiteral("a.miz")));
    QVERIFY(tabs->isMovable());
    QVERIFY(!tabs->tabsClosable());
    // Closes the `QMdiSubWindow` that holds the child. The event loop then runs so the closing
    // finishes before the strip is synced.
    m_form->ActiveChildForm()->parentWidget()->close();
    RunEventLoopFor(20);
    m_form->SynchronizeTabs();
    QCOMPARE(tabs->tabText(0), QStringLiteral("No windows"));
}

// Ctrl+Tab from the last window c wraps to the first, a. Ctrl+Shift+Backtab from a wraps back to
// c.
void tst_VURAppMDIForm::nextAndPrevious()
{
    TVURChildEditSynForm *a = Open(QStringLiteral("a.miz"));
    Open(QStringLiteral("b.miz"));
    TVURChildEditSynForm *c = Open(QStringLiteral("c.miz"));
    QCOMPARE(Order(), QStringList({"a.miz", "b.miz", "c.miz"}));
    QTest::keyClick(c->SynEdit(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(m_form->ActiveChildForm(), a);
    QTest::keyClick(a->SynEdit(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_form->ActiveChildForm(), c);
    // Dragging the tab of c to the front changes the order.
    m_form->SynchronizeTabs();
    // Moving tab 2 to index 0 turns [a, b, c] into [c, a, b]. Next from the active c then lands on
    // a, so cycling follows the dragged order.
    m_form->ToolbarMDIChildListPane()->TabControl()->moveTab(2, 0);
    QCOMPARE(Order(), QStringList({"c.miz", "a.miz", "b.miz"}));
    m_form->MainAction("WindowNextAction")->trigger();
    QCOMPARE(m_form->ActiveChildForm(), a);
    // A new window enters right after the active one.
    Open(QStringLiteral("d.miz"));
    // a is active at index 1 of [c, a, b], so d is inserted at index 2.
    QCOMPARE(Order(), QStringList({"c.miz", "a.miz", "d.miz", "b.miz"}));
}

// `AnswerBox` answers the next message box while it is in scope and can capture its text. "No"
// leaves b active with still two sub-windows and stop false. "Cancel" sets stop. "Yes" with a
// "/./" path still matches the open a and activates it without a third file in `opened`.
void tst_VURAppMDIForm::openOrActivate()
{
    TVURChildEditSynForm *a = Open(QStringLiteral("a.miz"));
    TVURChildEditSynForm *b = Open(QStringLiteral("b.miz"));
    QString question;
    bool stop = false;
    {
        const auto no = AnswerBox(QMessageBox::No, &question);
        m_form->OpenOrActivateFile(m_dir.filePath(QStringLiteral("a.miz")), stop);
    }
    QCOMPARE(question, QStringLiteral("Selected file is already opened.\nSwitch to its window?"));
    QVERIFY(!stop);
    QCOMPARE(m_form->ActiveChildForm(), b);
    QCOMPARE(m_form->ClientArea()->subWindowList().size(), 2);
    {
        const auto cancel = AnswerBox(QMessageBox::Cancel);
        m_form->OpenOrActivateFile(m_dir.filePath(QStringLiteral("a.miz")), stop);
    }
    QVERIFY(stop);
    stop = false;
    {
        const auto yes = AnswerBox(QMessageBox::Yes);
        m_form->OpenOrActivateFile(m_dir.path() + QStringLiteral("/./a.miz"), stop);
    }
    QCOMPARE(m_form->ActiveChildForm(), a);
    QCOMPARE(m_form->opened.size(), 2);
    // Cancel in a drop stops the files after it.
    const auto cancel = AnswerBox(QMessageBox::Cancel);
    // b is already open, so the held Cancel answers its question. That stops the drop before c,
    // and `opened` stays at 2.
    m_form->OpenDroppedFiles({m_dir.filePath(QStringLiteral("b.miz")), m_dir.filePath(QStringLiteral("c.miz"))});
    QCOMPARE(m_form->opened.size(), 2);
}

// On a fresh form each call advances the untitled counter by one, starting at 1.
void tst_VURAppMDIForm::untitledNumbers()
{
    QCOMPARE(m_form->NextUntitledNumber(), 1);
    QCOMPARE(m_form->NextUntitledNumber(), 2);
    QCOMPARE(m_form->NextUntitledNumber(), 3);
    QCOMPARE(m_form->NextUntitledNumber(), 4);
}

void tst_VURAppMDIForm::windowMenu()
{
    QMenu *menu = m_form->WindowMenu();
    QCOMPARE(menu->title(), QStringLiteral("&Window"));
    const QList<QAction *> menus = m_form->MainMenu()->actions();
    // The Window menu must sit directly before Help in the menu bar.
    QCOMPARE(menus.indexOf(menu->menuAction()) + 1, menus.indexOf(m_form->HelpMenu()->menuAction()));
    Open(QStringLiteral("a.miz"));
    Open(QStringLiteral("b.miz"));
    // Every window is restored and then minimized, so none is left shown normally. After that,
    // Cascade, Tile and Next are disabled while Arrange icons stays enabled.
    for (QMdiSubWindow *sub : m_form->ClientArea()->subWindowList())
        sub->showNormal();
    for (QMdiSubWindow *sub : m_form->ClientArea()->subWindowList())
        sub->showMinimized();
    RunEventLoopFor(20);
    m_form->WindowMenuUpdate();
    QVERIFY(!m_form->MainAction("WindowCascadeAction")->isEnabled());
    QVERIFY(!m_form->MainAction("WindowTileHorizAction")->isEnabled());
    QVERIFY(!m_form->MainAction("WindowNextAction")->isEnabled());
    QVERIFY(m_form->MainAction("WindowArrangeAction")->isEnabled());
    QStringList entries;
    for (QAction *action : menu->actions())
        entries.append(action->isSeparator() ? QStringLiteral("-") : action->text().trimmed());
    // Captions are trimmed. The window entries at the end carry numeric accelerators and full
    // paths, in window order.
    QCOMPARE(entries, QStringList({"&Cascade", "Tile &horizontally", "Tile &vertically", "&Arrange icons", "-",
                                   "&Previous", "&Next", "&List...", "-", "Main &toolbar", "Win&dow list toolbar", "&Status bar",
                                   "-", "&1 " + m_dir.filePath("a.miz"), "&2 " + m_dir.filePath("b.miz")}));
    QCOMPARE(menu->actions().last()->statusTip(), QStringLiteral("Activate the indicated window"));
    QVERIFY(m_form->MainAction("WindowListAction")->isEnabled());

    // Nine windows are numbered; the rest are reached through the list.
    for (int i = 0; i < 8; ++i)
        Open(QStringLiteral("more%1.miz").arg(i));
    // Ten windows are open now (a, b, more0 to more7). The ninth numbered entry is the ninth
    // window, more6, and the final entry leads to the list instead of a tenth number.
    m_form->WindowMenuUpdate();
    const QList<QAction *> actions = menu->actions();
    QCOMPARE(actions.at(actions.size() - 2)->text(), "&9 " + m_dir.filePath("more6.miz"));
    QCOMPARE(actions.last()->text(), QStringLiteral("&More windows..."));
    QCOMPARE(actions.last()->statusTip(), QStringLiteral("Shows a list of open windows"));
}

// c is minimized first, so tiling must share the viewport between a and b only and must leave c
// minimized.
void tst_VURAppMDIForm::tileAndArrange()
{
    Open(QStringLiteral("a.miz"));
    Open(QStringLiteral("b.miz"));
    Open(QStringLiteral("c.miz"));
    QList<QMdiSubWindow *> subs = m_form->ClientArea()->subWindowList(QMdiArea::CreationOrder);
    subs.at(2)->showMinimized();
    const QRect area = m_form->ClientArea()->viewport()->rect();
    // Only the shown windows share the area, one above the other.
    m_form->MainAction("WindowTileHorizAction")->trigger();
    QVERIFY(subs.at(2)->isMinimized());
    // Integer halving: with a viewport 601 pixels high, each tile is 300 high and the second
    // starts at y 300.
    QCOMPARE(subs.at(0)->geometry(), QRect(0, 0, area.width(), area.height() / 2));
    QCOMPARE(subs.at(1)->geometry(), QRect(0, area.height() / 2, area.width(), area.height() / 2));
    m_form->MainAction("WindowTileVertAction")->trigger();
    QCOMPARE(subs.at(0)->geometry(), QRect(0, 0, area.width() / 2, area.height()));
    QCOMPARE(subs.at(1)->geometry(), QRect(area.width() / 2, 0, area.width() / 2, area.height()));
    // The minimized window lies on the bottom edge after arranging (chosen
    // once the program has seen it minimized).
    subs.at(2)->move(40, 40);
    RunEventLoopFor(30);
    // Arrange icons puts the minimized c at x 0 with its bottom on the viewport's bottom edge.
    m_form->MainAction("WindowArrangeAction")->trigger();
    QCOMPARE(subs.at(2)->geometry().bottom(), area.bottom());
    QCOMPARE(subs.at(2)->x(), 0);
}

// Drives Cascade through the keyboard alone: Alt+W opens the Window menu and C picks the entry.
void tst_VURAppMDIForm::cascadeFromTheMenu()
{
    Open(QStringLiteral("a.miz"));
    Open(QStringLiteral("b.miz"));
    TVURChildEditSynForm *c = Open(QStringLiteral("c.miz"));
    RunEventLoopFor(30);
    // Alt+W opens the Window menu, C is its Cascade.
    c->SynEdit()->setFocus();
    QTest::keyClick(c->SynEdit(), Qt::Key_W, Qt::AltModifier);
    // Waits because the popup opens through the event loop, not during `keyClick`.
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_C);
    RunEventLoopFor(30);
    const QSize area = m_form->ClientArea()->viewport()->size();
    // In stacking order the last entry is the topmost window.
    const QList<QMdiSubWindow *> subs = m_form->ClientArea()->subWindowList(QMdiArea::StackingOrder);
    QCOMPARE(subs.size(), 3);
    // Starts below any real position, so a first window placed at (0, 0) still passes the
    // strictly-greater check.
    QPoint previous(-1, -1);
    for (QMdiSubWindow *sub : subs) {
        // Large enough to read, each further down and to the right.
        QVERIFY2(sub->width() >= area.width() * 2 / 3 && sub->height() >= area.height() * 2 / 3,
                 qPrintable(QStringLiteral("%1x%2 in %3x%4").arg(sub->width()).arg(sub->height()).arg(area.width()).arg(area.height())));
        QVERIFY(sub->x() > previous.x() && sub->y() > previous.y());
        previous = sub->pos();
    }
    // The active window stays active, on top.
    QCOMPARE(subs.last()->widget(), c);
    QCOMPARE(m_form->ActiveChildForm(), c);
}

// Help contents holds F1 only while no child is open. The File proxies are main-form actions bound
// to the active child's own actions, copying its shortcut, tips and visibility.
void tst_VURAppMDIForm::proxiesFollowTheActiveWindow()
{
    QAction *help = m_form->MainAction("HelpContentsAction");
    QCOMPARE(help->shortcut(), QKeySequence(Qt::Key_F1));
    TVURChildEditSynForm *a = Open(QStringLiteral("a.miz"));
    QCOMPARE(help->shortcut(), QKeySequence());
    QAction *save = m_form->ChildProxy("FileSaveAction");
    QCOMPARE(m_form->BoundAction(save), a->ChildAction(QStringLiteral("FileSaveAction")));
    QCOMPARE(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    // The status tip keeps both parts around '|', while the tooltip shows only the part before it.
    QCOMPARE(save->statusTip(), QStringLiteral("Save file|Save the current file"));
    QCOMPARE(save->toolTip(), QStringLiteral("Save file"));
    QVERIFY(!m_form->ChildProxy("FilePrintAction")->isVisible());
    // The proxy acts on the active window's own command.
    a->SynEdit()->append(QStringLiteral("end;\n"));
    // Refreshes proxy states at once, so Save is enabled without waiting for an idle pass.
    m_form->ChildActionListUpdate();
    QVERIFY(save->isEnabled());
    save->trigger();
    QVERIFY(!a->GetModified());
    // Closing through the proxy unbinds every proxy, gives F1 back to Help and puts the closed
    // file first among the recent files.
    m_form->ChildProxy("FileCloseAction")->trigger();
    RunEventLoopFor(20);
    QVERIFY(m_form->WindowOrder().isEmpty());
    QCOMPARE(help->shortcut(), QKeySequence(Qt::Key_F1));
    QVERIFY(!save->isEnabled());
    QCOMPARE(m_form->BoundAction(save), nullptr);
    QCOMPARE(m_form->Recents()->List().At(0)->FileName(), m_dir.filePath(QStringLiteral("a.miz")));
}

// Hiding the window-list pane must survive destroying the form and creating a new one from the
// stored settings.
void tst_VURAppMDIForm::tabStripRemembered()
{
    m_form->MainAction("ToolbarMDIChildListToggleAction")->trigger();
    QVERIFY(!m_form->ToolbarMDIChildListPane()->isVisible());
    m_form.reset();
    m_form = std::make_unique<MainForm>();
    m_form->FormCreate();
    m_form->show();
    QVERIFY(!m_form->ToolbarMDIChildListPane()->isVisible());
    QVERIFY(!m_form->MainAction("ToolbarMDIChildListToggleAction")->isChecked());

    // A main window that is not shown (minimized away, not yet shown) keeps
    // the user's choices through its idle passes and stores them.
    m_form->MainAction("ToolbarMDIChildListToggleAction")->trigger();
    // The hidden form goes through idle passes here, and all three toggles must still be checked
    // afterwards.
    m_form->hide();
    RunEventLoopFor(30);
    QVERIFY(m_form->MainAction("ToolbarMDIChildListToggleAction")->isChecked());
    QVERIFY(m_form->MainAction("ToolbarToggleAction")->isChecked());
    QVERIFY(m_form->MainAction("StatusbarToggleAction")->isChecked());
    m_form.reset();
    // This form is never shown, yet it must read both checked toggles back from the stored
    // settings.
    m_form = std::make_unique<MainForm>();
    m_form->FormCreate();
    QVERIFY(m_form->MainAction("ToolbarMDIChildListToggleAction")->isChecked());
    QVERIFY(m_form->MainAction("ToolbarToggleAction")->isChecked());
}

QTEST_MAIN(tst_VURAppMDIForm)
#include "tst_VURAppMDIForm.moc"

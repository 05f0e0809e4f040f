/*
 * The main window's multi-document layer: it hosts child forms in a QMdiArea and keeps its own
 * window order, m_order, which Ctrl+Tab, the tab strip, cascading and the close query all follow.
 * Commands the window handles itself are main actions built from kMainCommands. Per-document
 * commands are proxies built from kProxies; they start disabled, are bound by object name to the
 * active child's actions in MergeChildActions, and are refreshed from those actions on each idle
 * pass. Children join m_order in RegisterChild and leave in UnregisterChild, where a named file is
 * noted as recently closed. The Window menu is built in FormCreate, and its list of windows is
 * rebuilt each time it opens.
 */
#include "VURAppMDIForm.h"

#include "VURChildFile.h"
#include "VURChildMDI.h"
#include "VURFiles.h"
#include "VURKernel.h"
#include "VURLang.h"
#include "VURMessageBoxes.h"
#include "VURSettings.h"
#include "VURStatusbar.h"
#include "VURToolbarMDIChildList.h"
#include "VURWindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A command's object name, the category stored as a property on its action, and its caption and
// hint in the tagged form that TranslateText takes.
struct Command
{
    const char *name;
    const char *category;
    const char *caption;
    const char *hint;
};

// Commands this window handles itself. Each becomes a main action in the constructor and gets its
// texts again in every TranslateTexts.
const Command kMainCommands[] = {
    {"FileNewAction", "File", "<PLK>&Nowy...<ENU>&New...", "<PLK>Nowy plik|Utwórz nowy plik<ENU>New file|Create a new file"},
    {"FileOpenAction", "File", "<PLK>&Otwórz...<ENU>&Open...",
     "<PLK>Otwórz plik|Otwórz istniejący plik<ENU>Open file|Open an existing file"},
    {"FileSaveAllAction", "File", "<PLK>Zapisz &wszystkie<ENU>Save a&ll",
     "<PLK>Zapisz wszystkie otwarte pliki<ENU>Save all opened files"},
    {"FileCloseAllAction", "File", "<PLK>Za&mknij wszystkie<ENU>Clos&e all",
     "<PLK>Zamknij wszystkie otwarte pliki<ENU>Close all opened files"},
    {"WindowCascadeAction", "Windows", "<PLK>&Kaskada<ENU>&Cascade", "<PLK>Kaskada otwartych okien<ENU>Cascades all open windows"},
    {"WindowTileHorizAction", "Windows", "<PLK>Ułóż p&oziomo<ENU>Tile &horizontally",
     "<PLK>Rozmieszcza otwarte okna poziomo<ENU>Tiles all open windows horizontally"},
    {"WindowTileVertAction", "Windows", "<PLK>Ułóż p&ionowo<ENU>Tile &vertically",
     "<PLK>Rozmieszcza otwarte okna pionowo<ENU>Tiles all open windows vertically"},
    {"WindowArrangeAction", "Windows", "<PLK>&Rozmieść ikony<ENU>&Arrange icons",
     "<PLK>Układa ikony zminimalizowanych okien<ENU>Arranges icons of minimized windows"},
    {"WindowPrevAction", "Windows", "<PLK>&Poprzednie<ENU>&Previous",
     "<PLK>Przechodzi do poprzedniego okna<ENU>Moves the focus to the previous window"},
    {"WindowNextAction", "Windows", "<PLK>Nas&tępne<ENU>&Next",
     "<PLK>Przechodzi do następnego okna<ENU>Moves the focus to the next window"},
    {"WindowListAction", "Windows", "<PLK>&Lista...<ENU>&List...",
     "<PLK>Pokazuje listę otwartych okien<ENU>Shows a list of open windows"},
    {"ToolbarMDIChildListToggleAction", "Views", "<PLK>P&asek z listą okien<ENU>Win&dow list toolbar",
     "<PLK>Pokazuje pasek narzędziowy z zakładkami opisującymi otwarte okna<ENU>Shows a toolbar with open windows as "
     "tabs"},
};

// Commands of the active document. Each becomes a disabled proxy that forwards to the child's
// action with the same object name. The four print entries have no texts, and the constructor
// hides them.
const Command kProxies[] = {
    {"FileInsertAction", "File", "<PLK>Ws&taw...<ENU>&Insert...",
     "<PLK>Wstaw plik|Wstaw plik do aktualnego pliku<ENU>Insert file|Insert file into the current file"},
    {"FileReloadAction", "File", "<PLK>Wczytaj &ponownie z dysku<ENU>Reload from dis&k",
     "<PLK>Wczytaj ponownie|Wczytaj aktualny plik ponownie z dysku<ENU>Reload|Read the current file again from disk"},
    {"FileSaveAction", "File", "<PLK>Zapi&sz<ENU>&Save", "<PLK>Zapisz plik|Zapisz aktualny plik<ENU>Save file|Save the current file"},
    {"FileSaveAsAction", "File", "<PLK>Zapisz j&ako...<ENU>Save &as...",
     "<PLK>Zapisz aktualny plik pod inną nazwą<ENU>Save the current file under a different name"},
    {"FileCloseAction", "File", "<PLK>&Zamknij<ENU>&Close", "<PLK>Zamknij aktualny plik<ENU>Close the current file"},
    {"FilePageSetupAction", "File", "", ""},
    {"FilePrinterSetupAction", "File", "", ""},
    {"FilePrintPreviewAction", "File", "", ""},
    {"FilePrintAction", "File", "", ""},
};

// An empty caption leaves the action's texts untouched.
void SetTexts(QAction *action, const Command &command)
{
    if (*command.caption)
        TVURAppMDIForm::SetCommandTexts(action, command.caption, command.hint);
}

// Both a null sub-window and a sub-window whose widget is not a TVURChildMDIForm give null.
TVURChildMDIForm *ChildOf(QMdiSubWindow *sub)
{
    return sub ? qobject_cast<TVURChildMDIForm *>(sub->widget()) : nullptr;
}

} // namespace

void TVURAppMDIForm::SetCommandTexts(QAction *action, const QString &caption, const QString &hint)
{
    // A null action is ignored.
    if (!action)
        return;
    action->setText(caption);
    // The tooltip is the hint up to the first '|', and the status tip is the whole hint. For
    // example, "Save file|Save the current file" gives the tooltip "Save file". A hint without a
    // bar is used whole for both.
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    action->setToolTip(bar < 0 ? hint : hint.left(bar));
    action->setStatusTip(hint);
}

void TVURAppMDIForm::SetCommandTexts(QAction *action, const char *caption, const char *hint)
{
    // The byte strings are read as UTF-8, so their non-ASCII letters survive, and are then
    // translated.
    SetCommandTexts(action, TranslateText(QString::fromUtf8(caption)), TranslateText(QString::fromUtf8(hint)));
}

TVURAppMDIForm::TVURAppMDIForm(QWidget *parent)
    : TVURAppGUIForm(parent)
    , m_area(new QMdiArea)
{
    m_area->setObjectName(QStringLiteral("ClientArea"));
    // This is only the area's own activation order; Ctrl+Tab and the tab strip use m_order
    // instead.
    m_area->setActivationOrder(QMdiArea::CreationOrder);
    SetClientWidget(m_area);
    // Every lookup below finds its action by name, so the names must match these tables.
    // ChildProxy gives null for a name that no proxy has.
    for (const Command &command : kMainCommands)
        AddMainAction(command.name, command.category);
    for (const Command &command : kProxies)
        AddChildProxy(command.name, command.category);
    ChildProxy("FileSaveAction")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    ChildProxy("FileCloseAction")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    ChildProxy("FileReloadAction")->setShortcut(QKeySequence(Qt::Key_F5));
    // Hidden actions also fall outside IsCommandKey.
    for (const char *name : {"FilePageSetupAction", "FilePrinterSetupAction", "FilePrintPreviewAction", "FilePrintAction"})
        ChildProxy(name)->setVisible(false);
    MainAction("FileNewAction")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    MainAction("FileOpenAction")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    MainAction("WindowPrevAction")->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab));
    MainAction("WindowNextAction")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab));
    connect(MainAction("WindowCascadeAction"), &QAction::triggered, this, &TVURAppMDIForm::CascadeWindows);
    connect(MainAction("WindowTileHorizAction"), &QAction::triggered, this, &TVURAppMDIForm::WindowTileHorizActionExecute);
    connect(MainAction("WindowTileVertAction"), &QAction::triggered, this, &TVURAppMDIForm::WindowTileVertActionExecute);
    connect(MainAction("WindowArrangeAction"), &QAction::triggered, this, &TVURAppMDIForm::WindowArrangeActionExecute);
    connect(MainAction("WindowPrevAction"), &QAction::triggered, this, &TVURAppMDIForm::WindowPrevActionExecute);
    connect(MainAction("WindowNextAction"), &QAction::triggered, this, &TVURAppMDIForm::WindowNextActionExecute);
    MainAction("WindowListAction")->setShortcut(QKeySequence(Qt::ALT | Qt::Key_0));
    connect(MainAction("WindowListAction"), &QAction::triggered, this,
            [this] { ShowWindowList(TVURChildMDIListForm::Mode::AllWindows); });
    connect(MainAction("FileSaveAllAction"), &QAction::triggered, this,
            [this] { ShowWindowList(TVURChildMDIListForm::Mode::ModifiedDocuments); });
    connect(MainAction("FileCloseAllAction"), &QAction::triggered, this,
            [this] { ShowWindowList(TVURChildMDIListForm::Mode::Documents); });
    // If the strip was never created, the toggle changes nothing.
    QAction *stripToggle = MainAction("ToolbarMDIChildListToggleAction");
    stripToggle->setCheckable(true);
    connect(stripToggle, &QAction::triggered, this, [this](bool shown) {
        if (!m_tabStrip)
            return;
        m_tabStrip->setVisible(shown);
        // Showing the strip fills it at once, so it does not show old tabs until the next idle
        // pass.
        if (shown)
            SynchronizeTabs();
    });
    // Ctrl+Tab goes by this window's order, not the area's own cycling.
    qApp->installEventFilter(this);
}

TVURAppMDIForm::~TVURAppMDIForm()
{
    // The filter goes first, so no key press reaches a window that is partly destroyed.
    qApp->removeEventFilter(this);
    // The children leave while this layer is still whole, and the closed
    // files are in the recent list before it is written.
    for (QMdiSubWindow *sub : m_area->subWindowList())
        delete sub;
    WriteSettingsOnce();
}

QAction *TVURAppMDIForm::AddChildProxy(const char *name, const char *category)
{
    // A proxy is added to the form, so its shortcut is live and IsCommandKey sees it. It stays
    // disabled until ChildActionListUpdate finds a bound action.
    auto *proxy = new QAction(this);
    proxy->setObjectName(QString::fromLatin1(name));
    proxy->setProperty("category", QString::fromLatin1(category));
    proxy->setEnabled(false);
    addAction(proxy);
    // An unbound proxy does nothing when triggered.
    connect(proxy, &QAction::triggered, this, [this, proxy] {
        if (QAction *bound = BoundAction(proxy))
            bound->trigger();
    });
    m_proxies.append(proxy);
    return proxy;
}

QAction *TVURAppMDIForm::ChildProxy(const char *name) const
{
    // A linear search by object name; the first match wins.
    for (QAction *proxy : m_proxies) {
        if (proxy->objectName() == QLatin1String(name))
            return proxy;
    }
    return nullptr;
}

QAction *TVURAppMDIForm::BoundAction(QAction *proxy) const
{
    // A proxy with no binding gives null.
    return m_bindings.value(proxy).data();
}

void TVURAppMDIForm::FormCreate()
{
    TVURAppGUIForm::FormCreate();
    // The Window menu goes just before the Help menu.
    m_windowMenu = new QMenu(this);
    m_windowMenu->setObjectName(QStringLiteral("WindowMenu"));
    for (const char *name : {"WindowCascadeAction", "WindowTileHorizAction", "WindowTileVertAction", "WindowArrangeAction"})
        AddActionMenuItem(m_windowMenu, MainAction(name));
    AddSeparatorMenuItem(m_windowMenu);
    AddActionMenuItem(m_windowMenu, MainAction("WindowPrevAction"));
    AddActionMenuItem(m_windowMenu, MainAction("WindowNextAction"));
    AddActionMenuItem(m_windowMenu, MainAction("WindowListAction"));
    // The separator is added only when at least one view toggle follows it.
    if (ToolbarPane() || m_tabStrip || StatusbarPane())
        AddSeparatorMenuItem(m_windowMenu);
    if (ToolbarPane())
        AddActionMenuItem(m_windowMenu, MainAction("ToolbarToggleAction"));
    if (m_tabStrip)
        AddActionMenuItem(m_windowMenu, MainAction("ToolbarMDIChildListToggleAction"));
    if (StatusbarPane())
        AddActionMenuItem(m_windowMenu, MainAction("StatusbarToggleAction"));
    // Without a Help menu, the Window menu goes last.
    if (HelpMenu())
        MainMenu()->insertMenu(HelpMenu()->menuAction(), m_windowMenu);
    else
        MainMenu()->addMenu(m_windowMenu);
    connect(m_windowMenu, &QMenu::aboutToShow, this, &TVURAppMDIForm::WindowMenuUpdate);
    // Texts are set only now, because TranslateTexts sets the menu's title only once m_windowMenu
    // exists. Captions are padded after the texts.
    TranslateTexts();
    PadMenuCaptions(m_windowMenu);
    SynchronizeTabs();
}

void TVURAppMDIForm::CreateToolbars()
{
    TVURAppGUIForm::CreateToolbars();
    m_tabStrip = new TVURToolbarMDIChildListPane(this);
    m_tabStrip->FormCreate();
    m_tabStrip->setFocusPolicy(Qt::NoFocus);
    // Directly below the toolbar.
    const int toolbarIndex = ToolbarPane() ? TopLayout()->indexOf(ToolbarPane()) : -1;
    TopLayout()->insertWidget(toolbarIndex + 1, m_tabStrip);
    connect(m_tabStrip, &TVURToolbarMDIChildListPane::WindowChosen, this, &TVURAppMDIForm::ActivateChild);
    // A child that is not in m_order is ignored. The target is clamped after the removal: in an
    // order of three, moving to 5 leaves two entries, so the child lands at 2, the end.
    connect(m_tabStrip, &TVURToolbarMDIChildListPane::WindowMoved, this, [this](TVURChildMDIForm *child, int to) {
        if (m_order.removeOne(child))
            m_order.insert(std::clamp<qsizetype>(to, 0, m_order.size()), child);
    });
}

void TVURAppMDIForm::BuildHelpMenu()
{
    TVURAppGUIForm::BuildHelpMenu();
    // If the base rebuilds the Help menu, the Window menu is inserted again so it stays just
    // before Help.
    if (m_windowMenu)
        MainMenu()->insertMenu(HelpMenu()->menuAction(), m_windowMenu);
}

void TVURAppMDIForm::TranslateTexts()
{
    // The base runs first, so the toolbar toggle's texts set below take the place of any it set.
    TVURAppGUIForm::TranslateTexts();
    for (const Command &command : kMainCommands)
        SetTexts(MainAction(command.name), command);
    for (const Command &command : kProxies)
        SetTexts(ChildProxy(command.name), command);
    SetCommandTexts(MainAction("ToolbarToggleAction"), "<PLK>Pasek &narzędzi<ENU>Main &toolbar",
                    "<PLK>Pokazuje i chowa pasek narzędzi<ENU>Shows and hides the main toolbar");
    if (m_windowMenu) {
        m_windowMenu->setTitle(TranslateText(QStringLiteral("<PLK>O&kno<ENU>&Window")));
        m_windowMenu->menuAction()->setStatusTip(TranslateText(QStringLiteral("<PLK>Funkcje obsługujące okna<ENU>Window handling functions")));
    }
}

void TVURAppMDIForm::LanguageChanged()
{
    // Children and the strip are told about the change, and the tabs are synchronized again
    // because child titles can change with the language.
    TVURAppGUIForm::LanguageChanged();
    if (m_windowMenu)
        PadMenuCaptions(m_windowMenu);
    for (QMdiSubWindow *sub : SubWindows()) {
        if (TVURChildMDIForm *child = ChildOf(sub))
            child->LanguageChanged();
    }
    if (m_tabStrip)
        m_tabStrip->LanguageChanged();
    SynchronizeTabs();
}

void TVURAppMDIForm::FirstIdle()
{
    // The proxies are unbound and disabled, and F1 is returned to Help, before the base's first
    // idle pass runs.
    UnmergeChildActions();
    TVURAppGUIForm::FirstIdle();
}

bool TVURAppMDIForm::AcceptsDroppedFiles() const
{
    return true;
}

QList<QMdiSubWindow *> TVURAppMDIForm::SubWindows() const
{
    // Creation order, which can differ from m_order after new windows are inserted or tabs are
    // dragged.
    return m_area->subWindowList(QMdiArea::CreationOrder);
}

QList<TVURChildMDIForm *> TVURAppMDIForm::ChildWindows() const
{
    QList<TVURChildMDIForm *> children;
    for (QMdiSubWindow *sub : SubWindows()) {
        if (TVURChildMDIForm *child = ChildOf(sub))
            children.append(child);
    }
    return children;
}

TVURChildMDIForm *TVURAppMDIForm::ActiveChildForm() const
{
    return ChildOf(m_area->activeSubWindow());
}

bool TVURAppMDIForm::IsCommandKey(QKeyCombination key) const
{
    // True when any visible action added to this form, such as a proxy, has this key among its
    // shortcuts.
    const QKeySequence sequence(key);
    const QList<QAction *> commands = actions();
    return std::any_of(commands.begin(), commands.end(), [&sequence](const QAction *command) {
        return command->isVisible() && command->shortcuts().contains(sequence);
    });
}

QAction *TVURAppMDIForm::HostCommand(const QString &name) const
{
    // A proxy wins over a main action with the same name.
    if (QAction *proxy = ChildProxy(qPrintable(name)))
        return proxy;
    return MainAction(qPrintable(name));
}

IVURChildHost::ActiveChildState TVURAppMDIForm::ActiveChild() const
{
    QMdiSubWindow *active = m_area->activeSubWindow();
    if (!active)
        return ActiveChildState::None;
    return active->isMaximized() ? ActiveChildState::Maximized : ActiveChildState::Normal;
}

void TVURAppMDIForm::RegisterChild(TVURChildMDIForm *child)
{
    TVURChildMDIForm *active = ActiveChildForm();
    // A new window goes right after the active one in m_order. With A, B, C and B active, the
    // order becomes A, B, new, C. Without an active window, it goes at the end.
    const qsizetype at = active ? m_order.indexOf(active) : -1;
    if (at >= 0)
        m_order.insert(at + 1, child);
    else
        m_order.append(child);
    QMdiSubWindow *sub = m_area->addSubWindow(child);
    // Closing the frame deletes it and the child it holds.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // The frame's own menu would claim Ctrl+F4 and Ctrl+W beside the
    // program's Close: two owners of a key leave it dead.
    if (QMenu *frameMenu = sub->systemMenu()) {
        for (QAction *entry : frameMenu->actions())
            entry->setShortcuts({});
    }
    if (child->OpenMaximized())
        sub->showMaximized();
    else
        sub->showNormal();
}

void TVURAppMDIForm::UnregisterChild(TVURChildMDIForm *child)
{
    // Untitled documents have no file to remember, so they are not noted as recent.
    if (auto *document = dynamic_cast<TVURChildFileForm *>(child); document && !document->GetUntitled())
        NoteRecentClosed(document->GetFileName());
    m_order.removeAll(child);
}

int TVURAppMDIForm::NextUntitledNumber()
{
    // The number only grows; closing a window never gives one back.
    return ++m_untitledCounter;
}

TVURChildMDIForm *TVURAppMDIForm::OpenDocument(const QString &fileName)
{
    // A window the user goes to by a jump: brought forward without asking.
    if (TVURChildMDIForm *open = FindChildByFileName(fileName)) {
        ActivateChild(open);
        return open;
    }
    // Null comes back when, after the attempt, no window has a matching file name.
    OpenFileInNewWindow(fileName);
    return FindChildByFileName(fileName);
}

TVURChildMDIForm *TVURAppMDIForm::FindChildByFileName(const QString &fileName)
{
    for (QMdiSubWindow *sub : SubWindows()) {
        // Only file documents are compared, and the first match in creation order is returned.
        auto *document = dynamic_cast<TVURChildFileForm *>(ChildOf(sub));
        if (document && VURFiles::SameFileName(document->GetFileName(), fileName))
            return document;
    }
    return nullptr;
}

void TVURAppMDIForm::OpenOrActivateFile(const QString &fileName, bool &stop)
{
    // stop is set only when the file is already open and the answer is neither Yes nor No.
    // Declining the large-file question skips the file silently.
    TVURChildMDIForm *open = FindChildByFileName(fileName);
    if (!open) {
        // A very large file takes long and much memory: the user says first.
        const QFileInfo file(fileName);
        // Only existing regular files are measured. The size is shown in whole megabytes by
        // integer division: for example, 314572800 bytes shows as 300.
        if (file.isFile() && file.size() > kLargeFileBytes
            && AskYesNo(FormatArgumentsFromRight(
                            TranslateText(QStringLiteral(
                                "<PLK>Plik %s ma %s MB.\nJego otwarcie potrwa i zajmie dużo pamięci. Otworzyć go?<ENU>The "
                                "file %s is %s MB large.\nOpening it takes a while and much memory. Open it?")),
                            {QDir::toNativeSeparators(fileName), QString::number(file.size() / (1024 * 1024))}))
                   != VURMessageBox::IdYes)
            return;
        OpenFileInNewWindow(fileName);
        return;
    }
    switch (AskYesNoCancel(QStringLiteral("<PLK>Wybrany plik jest już otwarty.\\nPrzejść do jego okna?<ENU>Selected file "
                                          "is already opened.\\nSwitch to its window?"))) {
    // Yes goes to the open window, No leaves it as it is, and any other answer, such as Cancel,
    // sets stop.
    case VURMessageBox::IdYes:
        ActivateChild(open);
        break;
    case VURMessageBox::IdNo:
        break;
    default:
        stop = true;
        break;
    }
}

void TVURAppMDIForm::FormCloseQuery(bool &canClose)
{
    // The base is asked first. The children are then asked in m_order, the order the user sees on
    // the tabs.
    TVURAppGUIForm::FormCloseQuery(canClose);
    // A question may let events run; a window closed meanwhile is skipped.
    const QList<QPointer<TVURChildMDIForm>> children(m_order.cbegin(), m_order.cend());
    for (const QPointer<TVURChildMDIForm> &child : children) {
        if (!child)
            continue;
        // The user sees which article the question is about.
        if (auto *document = qobject_cast<TVURChildFileForm *>(child.data()); document && document->GetModified())
            ActivateChild(document);
        if (child)
            child->FormCloseQuery(canClose);
        // Once a child refuses, the remaining children are not asked.
        if (!canClose)
            return;
    }
}

void TVURAppMDIForm::MergeChildActions(const QList<QAction *> &actions)
{
    // F1 is taken off Help contents while a child's actions are merged, and UnmergeChildActions
    // gives it back.
    MainAction("HelpContentsAction")->setShortcut(QKeySequence());
    // Bindings are rebuilt from scratch by object name. A proxy with no partner stays unbound and
    // is disabled on the next update.
    m_bindings.clear();
    for (QAction *proxy : std::as_const(m_proxies)) {
        const auto partner = std::find_if(actions.begin(), actions.end(),
                                          [proxy](QAction *action) { return action->objectName() == proxy->objectName(); });
        if (partner != actions.end())
            m_bindings.insert(proxy, *partner);
    }
    ChildActionListUpdate();
}

void TVURAppMDIForm::UnmergeChildActions()
{
    MainAction("HelpContentsAction")->setShortcut(QKeySequence(Qt::Key_F1));
    m_bindings.clear();
    for (QAction *proxy : std::as_const(m_proxies))
        proxy->setEnabled(false);
}

void TVURAppMDIForm::ChildActionListUpdate()
{
    // The active child refreshes its own actions first, so the proxies copy their current state;
    // this is skipped while nothing is bound.
    if (TVURChildMDIForm *active = ActiveChildForm(); active && !m_bindings.isEmpty())
        active->UpdateChildActions();
    for (QAction *proxy : std::as_const(m_proxies)) {
        QAction *bound = BoundAction(proxy);
        if (!bound) {
            proxy->setEnabled(false);
            continue;
        }
        // Visibility is always mirrored. A hidden bound action leaves the proxy's enabled and
        // checked state as it was, but the hidden proxy also drops out of IsCommandKey.
        proxy->setVisible(bound->isVisible());
        if (bound->isVisible()) {
            // Group membership is fixed by the layer that made the proxy.
            proxy->setEnabled(bound->isEnabled());
            proxy->setCheckable(bound->isCheckable());
            proxy->setChecked(bound->isChecked());
        }
    }
}

void TVURAppMDIForm::ActivateChild(TVURChildMDIForm *child)
{
    // A null child, or one not held in a sub-window, is ignored.
    auto *sub = child ? qobject_cast<QMdiSubWindow *>(child->parentWidget()) : nullptr;
    if (!sub)
        return;
    // A minimized window is restored before it is made active.
    if (sub->isMinimized()) {
        sub->showNormal();
        m_area->setActiveSubWindow(sub);
        return;
    }
    // With painting held, activation and raising show as one change.
    setUpdatesEnabled(false);
    m_area->setActiveSubWindow(sub);
    sub->raise();
    setUpdatesEnabled(true);
}

void TVURAppMDIForm::WindowNextActionExecute()
{
    // With fewer than two windows there is nothing to cycle to.
    if (m_order.size() < 2)
        return;
    const qsizetype at = m_order.indexOf(ActiveChildForm());
    // The order wraps around: with A, B, C and C active, A comes next. An active window missing
    // from m_order, or none at all, gives the first.
    ActivateChild(at < 0 || at + 1 >= m_order.size() ? m_order.first() : m_order.at(at + 1));
}

void TVURAppMDIForm::WindowPrevActionExecute()
{
    if (m_order.size() < 2)
        return;
    const qsizetype at = m_order.indexOf(ActiveChildForm());
    // With A, B, C and A active, C comes next. If the active window is not found, the index is -1,
    // which also gives the last.
    ActivateChild(at <= 0 ? m_order.last() : m_order.at(at - 1));
}

void TVURAppMDIForm::WindowTileHorizActionExecute()
{
    // Horizontal tiling stacks the windows one above another, each the full width.
    Tile(Qt::Vertical);
}

void TVURAppMDIForm::WindowTileVertActionExecute()
{
    Tile(Qt::Horizontal);
}

// Windows go in creation order. With a viewport 600 high and four windows, each is 150 high, at y
// 0, 150, 300 and 450. A remainder from the division, such as one pixel of 601, is left empty at
// the far edge.
void TVURAppMDIForm::Tile(Qt::Orientation direction)
{
    // The windows that are not minimized, in equal strips along the direction.
    QList<QMdiSubWindow *> shown;
    for (QMdiSubWindow *sub : SubWindows()) {
        if (!sub->isMinimized())
            shown.append(sub);
    }
    if (shown.isEmpty())
        return;
    const QRect area = m_area->viewport()->rect();
    const int count = int(shown.size());
    for (int i = 0; i < count; ++i) {
        shown.at(i)->showNormal();
        if (direction == Qt::Vertical)
            shown.at(i)->setGeometry(0, i * (area.height() / count), area.width(), area.height() / count);
        else
            shown.at(i)->setGeometry(i * (area.width() / count), 0, area.width() / count, area.height());
    }
}

// Minimized windows are placed from the left edge. When the next one would pass the right edge, it
// starts again at x 0 on the same bottom line. With width 300 and frames 160 wide, the second also
// goes to 0 and lies over the first.
void TVURAppMDIForm::WindowArrangeActionExecute()
{
    // The minimized windows in a row along the bottom edge.
    int x = 0;
    const QRect area = m_area->viewport()->rect();
    for (QMdiSubWindow *sub : SubWindows()) {
        if (!sub->isMinimized())
            continue;
        const QSize size = sub->size();
        if (x > 0 && x + size.width() > area.width())
            x = 0;
        sub->move(x, area.height() - size.height());
        x += size.width();
    }
}

void TVURAppMDIForm::WindowActionsUpdate()
{
    int minimized = 0, normal = 0;
    for (QMdiSubWindow *sub : SubWindows())
        ++(sub->isMinimized() ? minimized : normal);
    for (const char *name : {"WindowCascadeAction", "WindowTileHorizAction", "WindowTileVertAction"})
        MainAction(name)->setEnabled(normal > 0);
    MainAction("WindowArrangeAction")->setEnabled(minimized > 0);
    // Prev and Next need at least two windows that are not minimized, although m_order also holds
    // minimized ones.
    MainAction("WindowPrevAction")->setEnabled(normal >= 2);
    MainAction("WindowNextAction")->setEnabled(normal >= 2);
    MainAction("WindowListAction")->setEnabled(minimized + normal > 0);
    // Shown within the window, whether or not the window itself is (the
    // checks are stored as the user's choice).
    MainAction("ToolbarToggleAction")->setChecked(ToolbarPane() && ToolbarPane()->isVisibleTo(this));
    MainAction("StatusbarToggleAction")->setChecked(StatusbarPane() && StatusbarPane()->isVisibleTo(this));
    MainAction("ToolbarMDIChildListToggleAction")->setChecked(m_tabStrip && m_tabStrip->isVisibleTo(this));
}

void TVURAppMDIForm::WindowMenuUpdate()
{
    WindowActionsUpdate();
    // The open windows, numbered up to nine, the active one checked.
    for (QAction *entry : std::as_const(m_windowEntries))
        delete entry;
    m_windowEntries.clear();
    const QList<QMdiSubWindow *> subs = SubWindows();
    if (subs.isEmpty())
        return;
    m_windowEntries.append(m_windowMenu->addSeparator());
    const QString activateHint = TranslateText(QStringLiteral("<PLK>Przejdź do wskazywanego okna<ENU>Activate the indicated window"));
    for (int i = 0; i < subs.size() && i < 9; ++i) {
        TVURChildMDIForm *child = ChildOf(subs.at(i));
        if (!child)
            continue;
        QAction *entry = m_windowMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(child->windowTitle()));
        // Only the active window carries a check mark.
        entry->setCheckable(subs.at(i) == m_area->activeSubWindow());
        entry->setChecked(entry->isCheckable());
        entry->setStatusTip(activateHint);
        connect(entry, &QAction::triggered, this, [this, child] { ActivateChild(child); });
        m_windowEntries.append(entry);
    }
    // Windows past the ninth have no entry of their own; a single entry opens the full list
    // instead.
    if (subs.size() > 9) {
        QAction *more = m_windowMenu->addAction(TranslateText(QStringLiteral("<PLK>&Więcej okien...<ENU>&More windows...")));
        more->setStatusTip(TranslateText(QStringLiteral("<PLK>Pokazuje listę otwartych okien<ENU>Shows a list of open windows")));
        connect(more, &QAction::triggered, this, [this] { ShowWindowList(TVURChildMDIListForm::Mode::AllWindows); });
        m_windowEntries.append(more);
    }
}

void TVURAppMDIForm::ShowWindowList(TVURChildMDIListForm::Mode mode)
{
    // The dialog runs modally and is destroyed when this method returns.
    std::unique_ptr<TVURChildMDIListForm> dialog = MakeForm<TVURChildMDIListForm>(this, mode);
    dialog->ShowModal();
}

void TVURAppMDIForm::FileSaveAllActionUpdate()
{
    const QList<TVURChildMDIForm *> children = ChildWindows();
    // Both commands are enabled only while at least one file document is open; other kinds of
    // child do not count.
    const bool documents = std::any_of(children.begin(), children.end(), [](TVURChildMDIForm *child) {
        return dynamic_cast<TVURChildFileForm *>(child) != nullptr;
    });
    MainAction("FileSaveAllAction")->setEnabled(documents);
    MainAction("FileCloseAllAction")->setEnabled(documents);
}

// Only windows that are visible and not minimized take part. The step is the title bar height plus
// 4, so a 22-pixel title bar gives 26-pixel offsets.
void TVURAppMDIForm::CascadeWindows()
{
    // In the window order, the active window last and so on top.
    QList<QMdiSubWindow *> windows;
    QMdiSubWindow *active = m_area->activeSubWindow();
    for (TVURChildMDIForm *child : std::as_const(m_order)) {
        auto *sub = qobject_cast<QMdiSubWindow *>(child->parentWidget());
        if (sub && sub != active && sub->isVisible() && !sub->isMinimized())
            windows.append(sub);
    }
    if (active && active->isVisible() && !active->isMinimized())
        windows.append(active);
    if (windows.isEmpty())
        return;
    const int step = windows.first()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, windows.first()) + 4;
    const QList<QRect> places = VURWindowPlacement::Cascade(m_area->viewport()->size(), int(windows.size()), step);
    for (qsizetype i = 0; i < windows.size(); ++i) {
        QMdiSubWindow *sub = windows.at(i);
        if (sub->isMaximized())
            sub->showNormal();
        sub->setGeometry(places.at(i));
        sub->raise();
    }
    // The active window is made active again after the other windows have been moved and raised.
    if (active)
        m_area->setActiveSubWindow(active);
}

void TVURAppMDIForm::SynchronizeTabs()
{
    // Hidden strips too: a strip shown later (from the settings at start)
    // must not come up empty and then jump.
    if (m_tabStrip)
        m_tabStrip->Synchronize(m_order, ActiveChildForm());
}

void TVURAppMDIForm::ApplicationEventsIdle()
{
    // Each idle pass keeps the proxies, the save-all and close-all state, the window commands and
    // the tab strip in step with the children.
    TVURAppGUIForm::ApplicationEventsIdle();
    ChildActionListUpdate();
    FileSaveAllActionUpdate();
    // Their keys work whether or not the menu was ever opened.
    WindowActionsUpdate();
    SynchronizeTabs();
}

bool TVURAppMDIForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        const Qt::KeyboardModifiers modifiers = key->modifiers();
        auto *widget = qobject_cast<QWidget *>(watched);
        // Installed on the application, the filter sees every key press. It takes only Ctrl+Tab,
        // Ctrl+Shift+Tab and Ctrl+Backtab without Alt, and only when the press is aimed at a
        // widget inside the area.
        if (tab && (modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier) && widget
            && m_area->isAncestorOf(widget)) {
            if (modifiers & Qt::ShiftModifier || key->key() == Qt::Key_Backtab)
                WindowPrevActionExecute();
            else
                WindowNextActionExecute();
            // The event is consumed, so neither the child nor the area's own cycling also acts on
            // it.
            return true;
        }
    }
    return TVURAppGUIForm::eventFilter(watched, event);
}

void TVURAppMDIForm::LoadSettings(IVURSettings &reader)
{
    TVURAppGUIForm::LoadSettings(reader);
    bool shown = true;
    // If the section is missing, the strip stays shown by default.
    TVURSettingsSection section(reader, GetSettingsRoot(), QStringLiteral("Views"), true);
    if (section.IsOpen()) {
        shown = reader.ReadBool(QStringLiteral("ToolbarMDIChildList"), true);
        section.Close();
    }
    if (m_tabStrip)
        m_tabStrip->setVisible(shown);
    // The toggle's check is what SaveSettings writes back.
    MainAction("ToolbarMDIChildListToggleAction")->setChecked(shown);
}

void TVURAppMDIForm::SaveSettings(IVURSettings &writer)
{
    TVURAppGUIForm::SaveSettings(writer);
    TVURSettingsSection section(writer, GetSettingsRoot(), QStringLiteral("Views"), true);
    if (!section.IsOpen())
        return;
    // The check is saved rather than the strip's visibility, so the user's choice is kept even
    // when the strip was never created.
    writer.WriteBool(QStringLiteral("ToolbarMDIChildList"), MainAction("ToolbarMDIChildListToggleAction")->isChecked());
    section.Close();
}

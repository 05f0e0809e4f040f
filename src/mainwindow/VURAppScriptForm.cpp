/*
 * The script editor's main window, built on the MDI host. The constructor registers a proxy for
 * every editor command in a table, plus Insert and Go to proxies for bookmarks 0 to 9. FormCreate
 * then looks these proxies up by name to build the File, Edit, Search, Macro and Process menus,
 * placed in front of the Window and Help menus. TranslateTexts fills the bilingual captions and
 * hints, and resets the cached macro texts. At each idle pass, the caret position in the status
 * bar and the Record and Pause texts are copied from the active editor, but only when they differ
 * from what is already shown. Loading and saving settings also cover editor settings and colours
 * under the same root.
 */
#include "VURAppScriptForm.h"

#include "VURChildEditSyn.h"
#include "VUREditorSettings.h"
#include "VURLang.h"
#include "VURRecents.h"
#include "VURSynEdit.h"
#include "VURToolbarScript.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace {

// One row of the command table: the proxy's object name, its category, a tagged bilingual caption
// and hint, and up to two shortcuts, where kNoKey means none.
struct Proxy
{
    const char *name;
    const char *category;
    const char *caption;
    const char *hint;
    QKeyCombination key;
    QKeyCombination secondKey;
};

// A default-constructed key combination, which stands for "no shortcut". When a row has both keys,
// the first becomes the primary shortcut of the action.
constexpr QKeyCombination kNoKey{};

// A row with an empty caption gets no text from TranslateTexts; only the two macro rows are like
// this, and their texts come from RefreshMacroTexts instead. Undo and Redo are the only rows with
// a second key.
const Proxy kProxies[] = {
    {"EditBlockSaveAction", "File", "<PLK>Zapisz &blok...<ENU>Save &block...",
     "<PLK>Zapisz zaznaczony blok do wybranego pliku<ENU>Save selected block to a file", kNoKey, kNoKey},
    {"EditBlockAppendAction", "File", "<PLK>&Dołącz blok...<ENU>Appen&d block...",
     "<PLK>Dołącz zaznaczony blok do wybranego pliku<ENU>Append selected block to a file", kNoKey, kNoKey},
    {"EditUndoAction", "Edit", "<PLK>&Cofnij<ENU>&Undo",
     "<PLK>Cofnij|Cofnij ostatnią operację edycyjną<ENU>Undo|Undo last edit operation", Qt::ALT | Qt::Key_Backspace,
     Qt::CTRL | Qt::Key_Z},
    {"EditRedoAction", "Edit", "<PLK>&Powtórz<ENU>&Redo",
     "<PLK>Powtórz|Powtórz cofnięte operacje edycyjne<ENU>Redo|Redo undone edit operations",
     Qt::SHIFT | Qt::ALT | Qt::Key_Backspace, Qt::SHIFT | Qt::CTRL | Qt::Key_Z},
    {"EditCutAction", "Edit", "<PLK>&Wytnij<ENU>Cu&t",
     "<PLK>Wytnij|Przenieś zaznaczony blok do schowka<ENU>Cut|Move the selected block to the clipboard",
     Qt::CTRL | Qt::Key_X, kNoKey},
    {"EditCopyAction", "Edit", "<PLK>&Kopiuj<ENU>&Copy",
     "<PLK>Kopiuj|Kopiuj zaznaczony blok do schowka<ENU>Copy|Copy the selected block to the clipboard",
     Qt::CTRL | Qt::Key_C, kNoKey},
    {"EditPasteAction", "Edit", "<PLK>Wk&lej<ENU>&Paste",
     "<PLK>Wklej|Wstaw zawartość schowka w miejscu migawki pozycjowskaźnej<ENU>Paste|Paste clipboard contents at "
     "cursor",
     Qt::CTRL | Qt::Key_V, kNoKey},
    {"EditClearAction", "Edit", "<PLK>&Usuń<ENU>C&lear", "<PLK>Usuń|Usuń zaznaczony blok<ENU>Clear|Clear the selected block",
     Qt::CTRL | Qt::Key_Delete, kNoKey},
    {"EditSelectAllAction", "Edit", "<PLK>&Zaznacz wszystko<ENU>Select &all",
     "<PLK>Zaznacz cały tekst jako blok<ENU>Mark the whole text as a block", Qt::CTRL | Qt::Key_A, kNoKey},
    {"EditBlockIndentAction", "Edit", "<PLK>Blok w p&rawo<ENU>&Indent block",
     "<PLK>Blok w prawo|Dodaje spacje na początkach linii zaznaczonego bloku<ENU>Indent block|Adds leading spaces to "
     "lines in the selected block",
     Qt::CTRL | Qt::SHIFT | Qt::Key_I, kNoKey},
    {"EditBlockUnindentAction", "Edit", "<PLK>Blok w l&ewo<ENU>U&nindent block",
     "<PLK>Blok w lewo|Usuwa spacje z początków linii zaznaczonego bloku<ENU>Unindent block|Deletes leading spaces from "
     "lines in the selected block",
     Qt::CTRL | Qt::SHIFT | Qt::Key_U, kNoKey},
    {"EditSelectNormalAction", "Edit", "<PLK>Bloki &standardowe<ENU>Nor&mal blocks",
     "<PLK>Bloki standardowe|Zaznaczanie kolejnych znaków jako blok<ENU>Normal blocks|Mark consecutive characters as "
     "block",
     Qt::CTRL | Qt::SHIFT | Qt::Key_N, kNoKey},
    {"EditSelectColumnAction", "Edit", "<PLK>Bloki k&olumnowe<ENU>C&olumn blocks",
     "<PLK>Bloki kolumnowe|Zaznaczanie kolumn jako blok<ENU>Column blocks|Mark columns as block",
     Qt::CTRL | Qt::SHIFT | Qt::Key_C, kNoKey},
    {"EditSelectLineAction", "Edit", "<PLK>Bloki w&ierszowe<ENU>Lin&e blocks",
     "<PLK>Bloki wierszowe|Zaznaczanie całych linii jako blok<ENU>Line blocks|Mark whole lines as block",
     Qt::CTRL | Qt::SHIFT | Qt::Key_L, kNoKey},
    {"EditFindAction", "Search", "<PLK>Zn&ajdź...<ENU>&Find...", "<PLK>Znajdź|Znajdź tekst w pliku<ENU>Find|Find text in the file",
     Qt::CTRL | Qt::Key_F, kNoKey},
    {"EditReplaceAction", "Search", "<PLK>Za&mień...<ENU>&Replace...",
     "<PLK>Zamień|Znajdź i zamień tekst w pliku<ENU>Replace|Find and replace text in the file", Qt::CTRL | Qt::Key_H,
     kNoKey},
    {"EditFindNextAction", "Search", "<PLK>Znajdź &następny<ENU>Find &next",
     "<PLK>Znajdź następny|Powtórz ostatnią operację szukania / zamiany<ENU>Find next|Repeat last search / replace "
     "operation",
     QKeyCombination(Qt::Key_F3), kNoKey},
    {"EditIncrementalSearchAction", "Search", "<PLK>Przyros&towo...<ENU>In&cremental...",
     "<PLK>Szukanie przyrostowe|Znajdź teksty pliku po pierwszych znakach<ENU>Incremental search|Find text in the file "
     "based on leading characters",
     Qt::CTRL | Qt::Key_F3, kNoKey},
    {"SearchLineAction", "Search", "<PLK>Idź do &linii...<ENU>Go to &line...",
     "<PLK>Idź do linii|Pozwala na przejście do podaje linii<ENU>Go to line|Moves the cursor to the given line number",
     Qt::CTRL | Qt::Key_L, kNoKey},
    {"BookmarkClearAllAction", "Search", "<PLK>&Usuń wszystkie zakładki<ENU>Clear &all bookmarks",
     "<PLK>Usuń wszystkie zdefiniowane zakładki<ENU>Clear all defined bookmarks", kNoKey, kNoKey},
    {"MacroRecordAction", "Macro", "", "", Qt::CTRL | Qt::SHIFT | Qt::Key_R, kNoKey},
    {"MacroPauseAction", "Macro", "", "", kNoKey, kNoKey},
    {"MacroPlaybackAction", "Macro", "<PLK>&Odtwórz<ENU>Play&back",
     "<PLK>Odtwórz|Uruchom zarejestrowane makro<ENU>Playback|Run the recorded macro", Qt::CTRL | Qt::SHIFT | Qt::Key_P,
     kNoKey},
    {"ProcessMsgFirstAction", "Process", "<PLK>P&ierwsza uwaga<ENU>&First issue",
     "<PLK>Pierwsza uwaga|Przejdź do pierwszej uwagi w pliku<ENU>First issue|Go to the first issue in the file",
     Qt::CTRL | Qt::Key_F7, kNoKey},
    {"ProcessMsgPrevAction", "Process", "<PLK>&Poprzednia uwaga<ENU>&Previous issue",
     "<PLK>Poprzednia uwaga|Przejdź do poprzedniej uwagi<ENU>Previous issue|Go to the previous issue",
     QKeyCombination(Qt::Key_F7), kNoKey},
    {"ProcessMsgNextAction", "Process", "<PLK>&Następna uwaga<ENU>&Next issue",
     "<PLK>Następna uwaga|Przejdź do następnej uwagi<ENU>Next issue|Go to the next issue", QKeyCombination(Qt::Key_F8),
     kNoKey},
    {"ProcessMsgLastAction", "Process", "<PLK>&Ostatnia uwaga<ENU>&Last issue",
     "<PLK>Ostatnia uwaga|Przejdź do ostatniej uwagi w pliku<ENU>Last issue|Go to the last issue in the file",
     Qt::CTRL | Qt::Key_F8, kNoKey},
    {"ProcessMsgClearAction", "Process", "<PLK>&Czyść uwagi<ENU>Clea&r issues",
     "<PLK>Czyść uwagi|Usuń wszystkie uwagi z pliku<ENU>Clear issues|Remove all issues from the file", kNoKey, kNoKey},
};

// Fallback texts for Record and Pause, used while no editor action is bound to both of those
// proxies.
const char kRecordCaption[] = "<PLK>&Rejestruj<ENU>&Record";
const char kRecordHint[] = "<PLK>Rejestruj|Zarejestruj sekwencję klawiszy jako makro<ENU>Record|Record key sequence as a macro";
const char kPauseCaption[] = "<PLK>&Pauza<ENU>&Pause";
const char kPauseHint[] = "<PLK>Pauza|Wstrzymaj rejestrację makra<ENU>Pause|Pause macro recording";

// The title and status hint of one submenu, in the same tagged bilingual form as the commands.
struct MenuText
{
    const char *caption;
    const char *hint;
};

const MenuText kFileMenu = {"<PLK>&Plik<ENU>&File", "<PLK>Funkcje obsługi plików<ENU>File handling functions"};
const MenuText kFileRecentsMenu = {"<PLK>Ostatni&e<ENU>&Recent",
                                   "<PLK>Lista ostatnio otwieranych plików<ENU>A list of recently opened files"};
const MenuText kEditMenu = {"<PLK>&Edycja<ENU>&Edit", "<PLK>Funkcje edycyjne<ENU>Editing functions"};
const MenuText kSearchMenu = {"<PLK>&Szukaj<ENU>&Search",
                              "<PLK>Funkcje szukania/zamiany i obsługi zakładek<ENU>Search and bookmark functions"};
const MenuText kBookmarkInsertMenu = {
    "<PLK>&Wstaw zakładkę<ENU>&Insert bookmark",
    "<PLK>Zdefiniuj aktualną pozycję migawki pozycjowskaźnej jako zakładkę<ENU>Define current caret position as a bookmark"};
const MenuText kBookmarkGotoMenu = {"<PLK>&Idź do zakładki<ENU>&Go to bookmark",
                                    "<PLK>Przejdź do uprzednio zdefiniowanej zakładki<ENU>Go to a previously defined bookmark"};
const MenuText kMacroMenu = {"<PLK>&Makra<ENU>&Macro", "<PLK>Funkcje obsługi makr i szablonów<ENU>Macro and template functions"};
const MenuText kProcessMenu = {"<PLK>P&rocesor<ENU>&Process",
                               "<PLK>Funkcje przetwarzania i obsługi błędów<ENU>Processing and error handling functions"};

// Skips a null menu, so a menu that has not been created yet is left alone.
void SetMenuTexts(QMenu *menu, const MenuText &text)
{
    if (!menu)
        return;
    menu->setTitle(TranslateText(QString::fromUtf8(text.caption)));
    menu->menuAction()->setStatusTip(TranslateText(QString::fromUtf8(text.hint)));
}

// Builds a bookmark proxy's object name; for example, kind "Insert" with digit 3 gives
// "BookmarkInsert3Action". The constructor, FormCreate and TranslateTexts all look proxies up
// through this name, so their lookups stay in step.
QString BookmarkName(const char *kind, int digit)
{
    return QStringLiteral("Bookmark%1%2Action").arg(QLatin1String(kind)).arg(digit);
}

} // namespace

// Every proxy is created here, before FormCreate and TranslateTexts look them up by name. The
// recents popup is connected so that it is refilled each time it is about to show.
TVURAppScriptForm::TVURAppScriptForm(QWidget *parent)
    : TVURAppMDIForm(parent)
    , m_fileRecentsPopupMenu(new QMenu(this))
{
    m_fileRecentsPopupMenu->setObjectName(QStringLiteral("FileRecentsPopupMenu"));
    connect(m_fileRecentsPopupMenu, &QMenu::aboutToShow, this, &TVURAppScriptForm::FileRecentsPopupMenuPopup);
    AddMainAction("EditPrefsAction", "Edit");
    // Every row gets a shortcut list even when it is empty; an empty list leaves the proxy with no
    // shortcut.
    for (const Proxy &proxy : kProxies) {
        QAction *action = AddChildProxy(proxy.name, proxy.category);
        QList<QKeySequence> keys;
        if (proxy.key != kNoKey)
            keys.append(QKeySequence(proxy.key));
        if (proxy.secondKey != kNoKey)
            keys.append(QKeySequence(proxy.secondKey));
        action->setShortcuts(keys);
    }
    for (int digit = 0; digit <= 9; ++digit) {
        // Qt::Key_0 to Qt::Key_9 are consecutive codes, so digit 7 gives Qt::Key_7. Ctrl+Shift+7
        // then inserts bookmark 7 and Ctrl+7 goes to it.
        const Qt::Key key = Qt::Key(Qt::Key_0 + digit);
        AddChildProxy(qPrintable(BookmarkName("Insert", digit)), "Search")
            ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | key));
        AddChildProxy(qPrintable(BookmarkName("Goto", digit)), "Search")->setShortcut(QKeySequence(Qt::CTRL | key));
    }
    // One selection mode at a time, Normal at start.
    auto *modes = new QActionGroup(this);
    modes->setExclusive(true);
    for (const char *name : {"EditSelectNormalAction", "EditSelectColumnAction", "EditSelectLineAction"}) {
        QAction *mode = ChildProxy(name);
        mode->setCheckable(true);
        modes->addAction(mode);
    }
    ChildProxy("EditSelectNormalAction")->setChecked(true);
    // Record and Pause are checkable but in no group, so each is toggled on its own.
    for (const char *name : {"MacroRecordAction", "MacroPauseAction"})
        ChildProxy(name)->setCheckable(true);
}

// A virtual call made from this destructor still reaches this class's overrides, such as
// SaveSettings; from a base destructor it would reach only the base versions.
TVURAppScriptForm::~TVURAppScriptForm()
{
    WriteSettingsOnce();
}

// A child proxy wins over a main action with the same name. The result is null when neither
// exists, and AddEntries skips such a name.
QAction *TVURAppScriptForm::Command(const char *name) const
{
    if (QAction *proxy = ChildProxy(name))
        return proxy;
    return MainAction(name);
}

// The menu is parented to the window, so it is deleted with it.
QMenu *TVURAppScriptForm::NewMenu(const char *name)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// An empty name adds a separator, and a name with no command adds nothing, so a wrong name drops
// its entry without any error. For example, the trailing "" in the Search list puts a separator
// before the bookmark submenus.
void TVURAppScriptForm::AddEntries(QMenu *menu, const QList<const char *> &names)
{
    for (const char *name : names) {
        if (!*name)
            AddSeparatorMenuItem(menu);
        else if (QAction *command = Command(name))
            AddActionMenuItem(menu, command);
    }
}

// The base FormCreate runs first because the new menus are inserted in front of its Window or Help
// menu.
void TVURAppScriptForm::FormCreate()
{
    TVURAppMDIForm::FormCreate();

    m_fileMenu = NewMenu("FileMenu");
    m_fileRecentsMenu = NewMenu("FileRecentsMenu");
    AddEntries(m_fileMenu, {"FileNewAction", "FileOpenAction"});
    m_fileMenu->addMenu(m_fileRecentsMenu);
    AddEntries(m_fileMenu, {"FileInsertAction", "FileReloadAction", "", "FileSaveAction", "FileSaveAsAction", "FileSaveAllAction",
                            "EditBlockSaveAction", "EditBlockAppendAction", "", "FileCloseAction", "FileCloseAllAction",
                            "ProgramExitAction"});
    // The Recents submenu is rebuilt each time the File menu opens, so it reflects files opened or
    // closed since it was last shown.
    connect(m_fileMenu, &QMenu::aboutToShow, this, [this] {
        Recents()->BuildMenu(m_fileRecentsMenu, [this](const QString &fileName) { RecentFileClick(fileName); });
        PadMenuCaptions(m_fileRecentsMenu);
    });

    m_editMenu = NewMenu("EditMenu");
    AddEntries(m_editMenu, {"EditUndoAction", "EditRedoAction", "", "EditCutAction", "EditCopyAction", "EditPasteAction",
                            "EditClearAction", "EditSelectAllAction", "", "EditBlockIndentAction",
                            "EditBlockUnindentAction", "", "EditSelectNormalAction", "EditSelectColumnAction",
                            "EditSelectLineAction", "", "EditPrefsAction"});

    m_searchMenu = NewMenu("SearchMenu");
    AddEntries(m_searchMenu, {"EditFindAction", "EditReplaceAction", "EditFindNextAction", "EditIncrementalSearchAction",
                              "", "SearchLineAction", ""});
    // Each submenu gets ten entries, one per digit, reached through the same BookmarkName lookup
    // the constructor used.
    m_bookmarkInsertMenu = NewMenu("BookmarkInsertMenu");
    m_bookmarkGotoMenu = NewMenu("BookmarkGotoMenu");
    for (int digit = 0; digit <= 9; ++digit) {
        AddActionMenuItem(m_bookmarkInsertMenu, ChildProxy(qPrintable(BookmarkName("Insert", digit))));
        AddActionMenuItem(m_bookmarkGotoMenu, ChildProxy(qPrintable(BookmarkName("Goto", digit))));
    }
    m_searchMenu->addMenu(m_bookmarkInsertMenu);
    m_searchMenu->addMenu(m_bookmarkGotoMenu);
    AddEntries(m_searchMenu, {"BookmarkClearAllAction"});

    m_macroMenu = NewMenu("MacroMenu");
    AddEntries(m_macroMenu, {"MacroRecordAction", "MacroPauseAction", "MacroPlaybackAction"});

    m_processMenu = NewMenu("ProcessMenu");
    AddEntries(m_processMenu, {"ProcessMsgFirstAction", "ProcessMsgPrevAction", "ProcessMsgNextAction",
                               "ProcessMsgLastAction", "", "ProcessMsgClearAction"});

    // Before the Window and Help menus.
    QAction *before = WindowMenu() ? WindowMenu()->menuAction() : (HelpMenu() ? HelpMenu()->menuAction() : nullptr);
    // Each menu is inserted before the same action, so they keep the listed order. When neither
    // Window nor Help exists, before is null and the menus are appended at the end of the bar.
    for (QMenu *menu : {m_fileMenu, m_editMenu, m_searchMenu, m_macroMenu, m_processMenu})
        MainMenu()->insertMenu(before, menu);
    // Texts are set only now that every menu and proxy exists; padding follows on the translated
    // captions.
    TranslateTexts();
    for (QMenu *menu : {m_fileMenu, m_editMenu, m_searchMenu, m_macroMenu, m_processMenu})
        PadMenuCaptions(menu);
}

// Proxy rows with an empty caption are skipped here. The bookmark texts come from a single
// template per kind.
void TVURAppScriptForm::TranslateTexts()
{
    TVURAppMDIForm::TranslateTexts();
    for (const Proxy &proxy : kProxies) {
        if (*proxy.caption)
            SetCommandTexts(ChildProxy(proxy.name), proxy.caption, proxy.hint);
    }
    SetCommandTexts(MainAction("EditPrefsAction"), "<PLK>Pre&ferencje...<ENU>Pre&ferences...",
                    "<PLK>Ustawienia preferencji użytkownika<ENU>Set user preferences");
    const QString caption = TranslateText(QStringLiteral("<PLK>Zakładka &%d<ENU>Bookmark &%d"));
    const QString insertHint = TranslateText(QStringLiteral("<PLK>Zdefiniuj zakładkę %d<ENU>Define bookmark %d"));
    const QString gotoHint = TranslateText(QStringLiteral("<PLK>Przejdź do zakładki %d<ENU>Go to bookmark %d"));
    // Each "%d" is replaced with the digit; for example, the English template "Bookmark &%d" gives
    // "Bookmark &4" for digit 4, so the digit becomes the accelerator.
    for (int digit = 0; digit <= 9; ++digit) {
        const QString number = QString::number(digit);
        SetCommandTexts(ChildProxy(qPrintable(BookmarkName("Insert", digit))), QString(caption).replace(QLatin1String("%d"), number),
                        QString(insertHint).replace(QLatin1String("%d"), number));
        SetCommandTexts(ChildProxy(qPrintable(BookmarkName("Goto", digit))), QString(caption).replace(QLatin1String("%d"), number),
                        QString(gotoHint).replace(QLatin1String("%d"), number));
    }
    SetMenuTexts(m_fileMenu, kFileMenu);
    SetMenuTexts(m_fileRecentsMenu, kFileRecentsMenu);
    SetMenuTexts(m_editMenu, kEditMenu);
    SetMenuTexts(m_searchMenu, kSearchMenu);
    SetMenuTexts(m_bookmarkInsertMenu, kBookmarkInsertMenu);
    SetMenuTexts(m_bookmarkGotoMenu, kBookmarkGotoMenu);
    SetMenuTexts(m_macroMenu, kMacroMenu);
    SetMenuTexts(m_processMenu, kProcessMenu);
    // Resolved here, not at every idle pass that finds no editor window.
    const QString recordHint = TranslateText(QString::fromUtf8(kRecordHint));
    const QString pauseHint = TranslateText(QString::fromUtf8(kPauseHint));
    // Six strings in a fixed order: Record caption, tooltip and status text, then the same three
    // for Pause. Each tooltip is the hint's part before "|"; for example, "Record|Record key
    // sequence as a macro" gives "Record".
    m_defaultMacroTexts = {TranslateText(QString::fromUtf8(kRecordCaption)), recordHint.section(QLatin1Char('|'), 0, 0),
                           recordHint, TranslateText(QString::fromUtf8(kPauseCaption)),
                           pauseHint.section(QLatin1Char('|'), 0, 0), pauseHint};
    // Emptying the cache makes the next RefreshMacroTexts write the texts even if they equal the
    // ones last shown.
    m_shownMacroTexts.clear();
    RefreshMacroTexts();
}

// The menus are padded again after the base class has handled the language change.
void TVURAppScriptForm::LanguageChanged()
{
    TVURAppMDIForm::LanguageChanged();
    for (QMenu *menu : {m_fileMenu, m_editMenu, m_searchMenu, m_macroMenu, m_processMenu})
        PadMenuCaptions(menu);
}

// The toolbar pane of this window is the script pane; ToolbarScriptPane relies on this.
QWidget *TVURAppScriptForm::CreateToolbar()
{
    return NewForm<TVURToolbarScriptPane>(this);
}

// qobject_cast yields null when there is no pane or when the pane is of another type.
TVURToolbarScriptPane *TVURAppScriptForm::ToolbarScriptPane() const
{
    return qobject_cast<TVURToolbarScriptPane *>(ToolbarPane());
}

// The buttons are resolved through Command, so each one shares the proxy or main action of the
// same name. The Open button's drop-down is the recents popup.
void TVURAppScriptForm::PlaceToolbar()
{
    TVURAppMDIForm::PlaceToolbar();
    if (TVURToolbarScriptPane *pane = ToolbarScriptPane()) {
        pane->BindButtons([this](const char *name) { return Command(name); });
        pane->SetOpenDropDown(m_fileRecentsPopupMenu);
    }
}

// The popup is filled only when it is about to show, so it lists the current history.
void TVURAppScriptForm::FileRecentsPopupMenuPopup()
{
    m_fileRecentsPopupMenu->clear();
    Recents()->BuildMenu(m_fileRecentsPopupMenu, [this](const QString &fileName) { RecentFileClick(fileName); });
}

// Returns an empty string when there is no active child or the active child is not a syntax
// editor; qobject_cast of null gives null.
QString TVURAppScriptForm::ActivePositionText() const
{
    auto *editor = qobject_cast<TVURChildEditSynForm *>(ActiveChildForm());
    return editor ? editor->GetPositionText() : QString();
}

// The texts of the active editor's own Record and Pause actions are used only when both proxies
// are bound; otherwise the translated defaults are used.
void TVURAppScriptForm::RefreshMacroTexts()
{
    QAction *record = ChildProxy("MacroRecordAction");
    QAction *pause = ChildProxy("MacroPauseAction");
    if (!record || !pause)
        return;
    QAction *boundRecord = BoundAction(record);
    QAction *boundPause = BoundAction(pause);
    QStringList texts;
    if (boundRecord && boundPause) {
        texts = {boundRecord->text(), boundRecord->toolTip(), boundRecord->statusTip(),
                 boundPause->text(), boundPause->toolTip(), boundPause->statusTip()};
    } else {
        texts = m_defaultMacroTexts;
    }
    // Touched only when they change, so the menu and the buttons are not
    // redrawn at every idle.
    if (texts.size() != 6 || texts == m_shownMacroTexts)
        return;
    // A list of any size other than six, such as the empty default before TranslateTexts has run,
    // writes nothing.
    m_shownMacroTexts = texts;
    record->setText(texts.at(0));
    record->setToolTip(texts.at(1));
    record->setStatusTip(texts.at(2));
    pause->setText(texts.at(3));
    pause->setToolTip(texts.at(4));
    pause->setStatusTip(texts.at(5));
    PadMenuCaptions(m_macroMenu);
}

// With no child windows the position is empty, which clears the status text, but only on the pass
// where it changes.
void TVURAppScriptForm::ApplicationEventsIdle()
{
    TVURAppMDIForm::ApplicationEventsIdle();
    const QString position = ChildWindows().isEmpty() ? QString() : ActivePositionText();
    if (position != m_shownPosition) {
        m_shownPosition = position;
        ShowStatusInfo(position);
    }
    RefreshMacroTexts();
}

// Editor settings and colours are read from the same root as the base settings, after the base has
// loaded.
void TVURAppScriptForm::LoadSettings(IVURSettings &reader)
{
    TVURAppMDIForm::LoadSettings(reader);
    LoadEditorSettings(reader, GetSettingsRoot());
    ReadColors(reader, GetSettingsRoot());
}

// Written in the same order and under the same root as LoadSettings reads them.
void TVURAppScriptForm::SaveSettings(IVURSettings &writer)
{
    TVURAppMDIForm::SaveSettings(writer);
    SaveEditorSettings(writer, GetSettingsRoot());
    WriteColors(writer, GetSettingsRoot());
}

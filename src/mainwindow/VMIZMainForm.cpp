/*
 * Main window of the Mizar workbench, built on TZOKMainForm. The constructor wraps the client area
 * in an inner QMainWindow so that the outline and issues panels dock around the articles, and
 * gives each panel a checkable toggle. It also adds proxy actions for the chain, navigation, fold
 * and fix commands. FormCreate then places those actions in the Mizar, Edit, Search and Window
 * menus and TranslateTexts gives them their captions and hints. Both panels follow the active
 * subwindow through ShowActiveArticle. The panels' layout and visibility go into the "Views"
 * section next to the base class's settings, and the library search window is made on first use
 * and kept.
 */
#include "VMIZMainForm.h"

#include "VMIZChildEdit.h"
#include "VMIZDetectors.h"
#include "VMIZFiles.h"
#include "VMIZIssuesPane.h"
#include "VMIZLibrarySearchForm.h"
#include "VMIZOutlinePane.h"
#include "VURLang.h"
#include "VURSettings.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QDockWidget>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace {

// The verifier is left out of every loop over the chain commands here: it gets no proxy, no menu
// entry and no texts from this class.
bool IsVerifier(const TVMIZChainCommand &command)
{
    return qstrcmp(command.name, "MizarRunVerifierAction") == 0;
}

} // namespace

TVMIZMainForm::TVMIZMainForm(QWidget *parent)
    : TZOKMainForm(parent)
    , m_panelFrame(new QMainWindow)
{
    // The panels dock around the articles, between the bars.
    m_panelFrame->setObjectName(QStringLiteral("PanelFrame"));
    // Tabbed docks let both panels share one side if the user drags them together.
    m_panelFrame->setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
    // Moves the client area into m_panelFrame as its central widget and puts the frame in the
    // client's place in the main layout, which also parents the frame.
    WrapClientWidget(m_panelFrame);
    m_outline = new TVMIZOutlinePane;
    m_issues = new TVMIZIssuesPane;
    // Each panel starts hidden and gets a checkable command in the Views category; LoadSettings
    // then decides what is shown.
    m_outlineDock = AddPanel(m_outline, "OutlineDock", Qt::LeftDockWidgetArea, "ViewOutlineAction");
    m_issuesDock = AddPanel(m_issues, "IssuesDock", Qt::BottomDockWidgetArea, "ViewIssuesAction");
    // The dock's title follows the issues pane's own title as that title changes.
    connect(m_issues, &TVMIZIssuesPane::TitleChanged, m_issuesDock, &QDockWidget::setWindowTitle);
    // Runs at every activation, including the null one after the last article closes, so the
    // panels empty.
    connect(ClientArea(), &QMdiArea::subWindowActivated, this, &TVMIZMainForm::ShowActiveArticle);
    QAction *librarySearch = AddMainAction("SearchLibraryAction", "Search");
    librarySearch->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    connect(librarySearch, &QAction::triggered, this, &TVMIZMainForm::ShowLibrarySearch);

    // Each command gets a proxy in its category with the table's shortcut; the same tables fill
    // the menus in FormCreate and the texts in TranslateTexts.
    for (const TVMIZChainCommand &command : MizarChainCommands()) {
        if (!IsVerifier(command))
            AddChildProxy(command.name, "Process")->setShortcut(command.key);
    }
    for (const TVMIZCommand &command : NavigationCommands())
        AddChildProxy(command.name, "Search")->setShortcut(command.key);
    for (const TVMIZCommand &command : FoldCommands())
        AddChildProxy(command.name, "Edit")->setShortcut(command.key);
    for (const TVMIZCommand &command : FixCommands())
        AddChildProxy(command.name, "Process")->setShortcut(command.key);
}

TVMIZMainForm::~TVMIZMainForm()
{
    // Saved here, while the panels still exist, so SaveSettings can still record their dock state
    // and check marks.
    WriteSettingsOnce();
    // The articles close after this layer: the panels let them go now.
    disconnect(ClientArea(), nullptr, this, nullptr);
    // The panels drop their article before the articles are destroyed, so neither pane is left
    // holding one.
    m_outline->SetArticle(nullptr);
    m_issues->SetArticle(nullptr);
}

QDockWidget *TVMIZMainForm::AddPanel(QWidget *pane, const char *name, Qt::DockWidgetArea area, const char *toggle)
{
    auto *dock = new QDockWidget(m_panelFrame);
    dock->setObjectName(QString::fromLatin1(name));
    dock->setWidget(pane);
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    m_panelFrame->addDockWidget(area, dock);
    dock->hide();
    QAction *action = AddMainAction(toggle, "Views");
    action->setCheckable(true);
    // triggered carries the new check state, which shows or hides the dock directly.
    connect(action, &QAction::triggered, dock, &QWidget::setVisible);
    // The close box of the panel unticks its command.
    connect(dock, &QDockWidget::visibilityChanged, action, [this, dock, action] { action->setChecked(dock->isVisibleTo(this)); });
    return dock;
}

void TVMIZMainForm::ShowActiveArticle()
{
    // A subwindow that is not an article gives null, and the panels empty.
    auto *article = dynamic_cast<TVMIZChildEditForm *>(ActiveChildForm());
    // A window on its way out is no longer shown.
    if (article && article->isHidden())
        article = nullptr;
    m_outline->SetArticle(article);
    m_issues->SetArticle(article);
}

void TVMIZMainForm::ShowLibrarySearch()
{
    // The folder is rebuilt at every call, so a changed Mizar directory reaches a window made
    // earlier.
    const QString folder = VMIZFiles::GetMizarDir() + QStringLiteral("abstr");
    if (!m_librarySearch) {
        m_librarySearch = new TVMIZLibrarySearchForm(folder, this);
        // Closing only hides the window, so its pattern and results remain for the next search.
        m_librarySearch->setAttribute(Qt::WA_DeleteOnClose, false);
        connect(m_librarySearch, &TVMIZLibrarySearchForm::OpenMatch, this, &TVMIZMainForm::OpenLibraryText);
    }
    m_librarySearch->SetFolder(folder);
    m_librarySearch->show();
    m_librarySearch->raise();
    m_librarySearch->activateWindow();
    // Focus goes to the pattern with its text selected, so typing replaces the last search.
    m_librarySearch->PatternEdit()->setFocus();
    m_librarySearch->PatternEdit()->selectAll();
}

void TVMIZMainForm::OpenLibraryText(const QString &fileName, int line, int column)
{
    // Nothing happens when OpenDocument returns null or something that is not an article.
    auto *opened = dynamic_cast<TVMIZChildEditForm *>(OpenDocument(fileName));
    if (!opened)
        return;
    // The library is read, not written.
    opened->SynEdit()->setReadOnly(true);
    opened->MoveCaretShowing(line, column);
}

void TVMIZMainForm::FormCreate()
{
    TZOKMainForm::FormCreate();
    // Run detectors after the verifier, then the eight detectors before the
    // issue commands.
    QMenu *mizar = ProcessMenu();
    // Commands go in front of this separator in table order. Only the first one is followed by a
    // separator: for a chain of verifier, A, B, C the menu reads A, separator, B, C.
    QAction *before = MizarMenuSeparator();
    bool first = true;
    for (const TVMIZChainCommand &command : MizarChainCommands()) {
        if (IsVerifier(command))
            continue;
        mizar->insertAction(before, Command(command.name));
        if (first)
            mizar->insertSeparator(before);
        first = false;
    }
    // The fixes end the Mizar menu, after the issue commands.
    mizar->addSeparator();
    for (const TVMIZCommand &command : FixCommands())
        mizar->addAction(Command(command.name));
    // The panels' commands follow the bars' in the Window menu.
    if (QMenu *window = WindowMenu()) {
        window->addAction(MainAction("ViewOutlineAction"));
        window->addAction(MainAction("ViewIssuesAction"));
        PadMenuCaptions(window);
    }
    if (QMenu *edit = EditMenu()) {
        edit->addSeparator();
        for (const TVMIZCommand &command : FoldCommands())
            edit->addAction(Command(command.name));
        PadMenuCaptions(edit);
    }
    // Go to definition, back and forward, then the library search end the
    // Search menu.
    if (QMenu *search = SearchMenu()) {
        search->addSeparator();
        for (const TVMIZCommand &command : NavigationCommands())
            search->addAction(Command(command.name));
        search->addSeparator();
        search->addAction(MainAction("SearchLibraryAction"));
    }
    // The Mizar and Search menus are padded only after the new commands have their translated
    // captions.
    TranslateTexts();
    PadMenuCaptions(mizar);
    if (SearchMenu())
        PadMenuCaptions(SearchMenu());
}

void TVMIZMainForm::TranslateTexts()
{
    TZOKMainForm::TranslateTexts();
    for (const TVMIZChainCommand &command : MizarChainCommands()) {
        if (!IsVerifier(command))
            SetCommandTexts(Command(command.name), command.caption, command.hint);
    }
    // The three tables are joined into one list, since all of them take the same caption-and-hint
    // treatment.
    for (const TVMIZCommand &command : NavigationCommands() + FoldCommands() + FixCommands())
        SetCommandTexts(Command(command.name), command.caption, command.hint);
    SetCommandTexts(MainAction("ViewOutlineAction"), "<PLK>Zar&ys artykułu<ENU>&Outline",
                    "<PLK>Pokazuje i chowa zarys artykułu<ENU>Shows and hides the outline of the article");
    SetCommandTexts(MainAction("ViewIssuesAction"), "<PLK>Lista &uwag<ENU>&Issues list",
                    "<PLK>Pokazuje i chowa listę uwag artykułu<ENU>Shows and hides the list of the article's issues");
    // The hint's "short|long" form is split by the status bar, which shows the part after the bar.
    SetCommandTexts(MainAction("SearchLibraryAction"), "<PLK>Szukaj w &bibliotece...<ENU>Searc&h the library...",
                    "<PLK>Szukaj w bibliotece|Szuka słowa lub wyrażenia regularnego we wszystkich streszczeniach "
                    "biblioteki<ENU>Search the library|Searches every abstract of the library for a word or a regular "
                    "expression");
    if (m_librarySearch)
        m_librarySearch->TranslateTexts();
    m_outlineDock->setWindowTitle(TranslateText(QStringLiteral("<PLK>Zarys artykułu<ENU>Outline")));
    m_outline->TranslateTexts();
    m_issues->TranslateTexts();
    // The dock takes the pane's title only after the pane has translated it.
    m_issuesDock->setWindowTitle(m_issues->Title());
    // Overwrites the texts the base class gave this command in its own TranslateTexts, which ran
    // first.
    SetCommandTexts(Command("HelpContextAction"), "<PLK>Pomoc synta&ktyczna<ENU>Synta&x Help",
                    "<PLK>Pomoc na temat wybranego elementu syntaktycznego w artykule<ENU>Help on the currently "
                    "selected syntax element in the article");
}

void TVMIZMainForm::LoadSettings(IVURSettings &reader)
{
    TZOKMainForm::LoadSettings(reader);
    // The detectors' settings live under the same root as the window's.
    LoadDetectorSettings(reader, GetSettingsRoot());
    TVURSettingsSection section(reader, GetSettingsRoot(), QStringLiteral("Views"), true);
    if (!section.IsOpen())
        return;
    // Where the panels were and how large; then whether they are shown.
    const QByteArray layout = QByteArray::fromBase64(reader.ReadString(QStringLiteral("Panels"), QString()).toLatin1());
    // Empty or unrestorable state falls back to defaults. With a 7-pixel average character and
    // 16-pixel lines, the outline becomes 252 pixels wide and the issues list 144 pixels tall.
    if (layout.isEmpty() || !m_panelFrame->restoreState(layout)) {
        // The first time: narrow beside the text, a few lines below it.
        m_panelFrame->resizeDocks({m_outlineDock}, {fontMetrics().averageCharWidth() * 36}, Qt::Horizontal);
        m_panelFrame->resizeDocks({m_issuesDock}, {fontMetrics().height() * 9}, Qt::Vertical);
    }
    // A section without these keys shows neither panel.
    const bool outline = reader.ReadBool(QStringLiteral("Outline"), false);
    const bool issues = reader.ReadBool(QStringLiteral("Issues"), false);
    section.Close();
    m_outlineDock->setVisible(outline);
    m_issuesDock->setVisible(issues);
    // setVisible does not tick the commands, so their check marks are set to match.
    MainAction("ViewOutlineAction")->setChecked(outline);
    MainAction("ViewIssuesAction")->setChecked(issues);
}

void TVMIZMainForm::SaveSettings(IVURSettings &writer)
{
    TZOKMainForm::SaveSettings(writer);
    SaveDetectorSettings(writer, GetSettingsRoot());
    TVURSettingsSection section(writer, GetSettingsRoot(), QStringLiteral("Views"), true);
    if (!section.IsOpen())
        return;
    writer.WriteString(QStringLiteral("Panels"), QString::fromLatin1(m_panelFrame->saveState().toBase64()));
    // The check marks are saved rather than the docks' visibility, so a hidden main window still
    // records which panels were shown.
    writer.WriteBool(QStringLiteral("Outline"), MainAction("ViewOutlineAction")->isChecked());
    writer.WriteBool(QStringLiteral("Issues"), MainAction("ViewIssuesAction")->isChecked());
    section.Close();
}

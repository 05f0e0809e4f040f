/*
 * Base main window of the framework. It is a QMainWindow whose central widget stacks a toolbar
 * pane, a client widget and a status bar pane. It owns the named main actions (exit, bar toggles
 * and help), the help menu and the handover of the command line to a running instance. FormCreate
 * either hands the files to a running instance and ends, or creates the recents list and the bars,
 * reads the settings and builds the help menu, in that order. Window placement, bar visibility,
 * recent files and file dialog settings are read and written under the settings root.
 * WriteSettingsOnce refuses to write before a read and writes only once. Files from the command
 * line, another instance, a drop or the recent list all go through OpenOrActivateFile, which
 * derived windows override.
 */
#include "VURAppGUIForm.h"

#include "VURApp.h"
#include "VURAppGUI.h"
#include "VURAppInstances.h"
#include "VURDialog.h"
#include "VURDialogs.h"
#include "VURKernel.h"
#include "VURLang.h"
#include "VURMessageBoxes.h"
#include "VURRecents.h"
#include "VURSettings.h"
#include "VURShell.h"
#include "VURStatusbar.h"
#include "VURWindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QStatusTipEvent>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// One frame command: the action's object name, its category, and a bilingual caption and hint in
// which %s stands for Info(5).
struct FrameCommand
{
    const char *name;
    const char *category;
    const char *caption;
    const char *hint;
};

// The constructor makes one main action per row; TranslateTexts gives each row's action its texts.
const FrameCommand kCommands[] = {
    {"ProgramExitAction", "Program", "<PLK>Konie&c<ENU>E&xit", "<PLK>Zakończ pracę z programem<ENU>Exit program"},
    {"StatusbarToggleAction", "Views", "<PLK>Pasek &stanu<ENU>&Status bar",
     "<PLK>Pokazuje i chowa pasek stanu<ENU>Shows and hides the status bar"},
    {"ToolbarToggleAction", "Views", "<PLK>Pasek &narzędzi<ENU>&Toolbar",
     "<PLK>Pokazuje i chowa pasek narzędzi<ENU>Shows and hides the toolbar"},
    {"HelpContentsAction", "Help", "<PLK>Z&awartość...<ENU>&Contents...",
     "<PLK>Spis treści systemu pomocy<ENU>Contents of this help system"},
    {"HelpIndexAction", "Help", "<PLK>&Indeks...<ENU>&Index...", "<PLK>Indeks systemu pomocy<ENU>Index of this help system"},
    {"HelpCompanyhttpAction", "Help", "<PLK>%s w internecie...<ENU>%s on the internet...",
     "<PLK>Otwiera domyślną przeglądarkę internetową na stronach %s<ENU>Opens the default internet browser on %s pages"},
    {"HelpSupportmailtoAction", "Help", "<PLK>Wyślij e-mail do pomocy technicznej...<ENU>Mail product support...",
     "<PLK>Otwiera domyślny program pocztowy aby wysłać list do pomocy technicznej<ENU>Opens the default mailing program "
     "to send a message to product support"},
    {"HelpAboutAction", "Help", "<PLK>&O programie...<ENU>&About...",
     "<PLK>Garść informacji o tym fantastycznym programie<ENU>Some information about this fantastic program"},
};

// With no application object every Info is empty, which drops lines from the About text and hides
// the web and mail help entries.
QString Info(int kind)
{
    const TVURApp *app = GetApp();
    return app ? app->GetInfo(kind) : QString();
}

// Only CR-LF pairs become blanks: "A\r\nB" gives "A B", while a lone LF stays.
QString OneLine(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

// The page that shows a help context: the contents for 0 and the index
// for 3, "topic-N" for the others.
QString ContextPage(int context)
{
    // Example: 3 gives index.html and 7 gives topic-7.html.
    switch (context) {
    case 0:
        return QStringLiteral("contents.html");
    case 3:
        return QStringLiteral("index.html");
    default:
        return QStringLiteral("topic-%1.html").arg(context);
    }
}

// The identity of the program in a small modal window: the name and version
// in large type, then the copyright and the addresses.
class AboutForm : public TVURDialogForm
{
public:
    explicit AboutForm(QWidget *owner)
        : TVURDialogForm(owner)
        , m_title(new QLabel(MainPanel()))
        , m_text(new QLabel(MainPanel()))
    {
        setObjectName(QStringLiteral("AboutForm"));
        m_title->setObjectName(QStringLiteral("TitleLabel"));
        m_text->setObjectName(QStringLiteral("AboutLabel"));
        QFont titleFont = m_title->font();
        titleFont.setBold(true);
        // 1.4 times the label's size: a 10-point font becomes 14 points.
        titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
        m_title->setFont(titleFont);
        for (QLabel *label : {m_title, m_text}) {
            // Plain text, so whatever the Info strings contain is never taken as markup.
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignCenter);
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        }
        m_title->setContentsMargins(24, 16, 24, 4);
        m_text->setContentsMargins(24, 4, 24, 16);
        MainPanel()->layout()->addWidget(m_title);
        MainPanel()->layout()->addWidget(m_text);
        CancelAction()->setVisible(false);
        // OK alone, in the middle of the row.
        QHBoxLayout *buttons = ButtonLayout();
        // The spacers after OK shrink to nothing and a stretch closes the row, so the free space
        // no longer sits between OK and the hidden buttons.
        for (int i = buttons->indexOf(AcceptButton()) + 1; i < buttons->count(); ++i) {
            if (QSpacerItem *gap = buttons->itemAt(i)->spacerItem())
                gap->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        }
        buttons->addStretch(1);
        QSizePolicy noPlace = HelpButton()->sizePolicy();
        // With retainSizeWhenHidden off, a hidden Help button takes no room in the row.
        noPlace.setRetainSizeWhenHidden(false);
        HelpButton()->setSizePolicy(noPlace);
        setMinimumWidth(320);
    }
    void TranslateTexts() override
    {
        TVURDialogForm::TranslateTexts();
        setWindowTitle(TranslateText(QStringLiteral("<PLK>O programie<ENU>About")));
        m_title->setText(OneLine(Info(1)) + QLatin1Char(' ') + Info(2));
        // The system the product belongs to, its release, its maker and
        // where to reach them.
        const QString released =
            Info(3).isEmpty() ? QString()
                              : TranslateText(QStringLiteral("<PLK>Wydanie z %s<ENU>Released %s")).replace(QStringLiteral("%s"), Info(3));
        QStringList lines{Info(0), released, Info(6), Info(5), Info(8), Info(11)};
        // Empty entries and repeats go, so two Info kinds with the same text show as one line.
        lines.removeAll(QString());
        lines.removeDuplicates();
        m_text->setText(lines.join(QLatin1Char('\n')));
    }

private:
    QLabel *m_title;
    QLabel *m_text;
};

} // namespace

// The window passes itself to TVURWindowForm, and the instance handler is made here so FormCreate
// can hand over at once.
TVURAppGUIForm::TVURAppGUIForm(QWidget *parent)
    : QMainWindow(parent)
    , TVURWindowForm(this)
    , m_instances(new TVURAppInstances(this))
    , m_central(new QWidget(this))
    , m_topLayout(new QVBoxLayout)
    , m_centralLayout(new QVBoxLayout(m_central))
{
    setObjectName(QStringLiteral("MainForm"));
    m_centralLayout->setContentsMargins(0, 0, 0, 0);
    m_centralLayout->setSpacing(0);
    m_topLayout->setContentsMargins(0, 0, 0, 0);
    m_topLayout->setSpacing(0);
    m_centralLayout->addLayout(m_topLayout);
    // The stretch at index 1 holds the client's place: PlaceStatusbar appends below it, and
    // SetClientWidget replaces that item.
    m_centralLayout->addStretch(1);
    setCentralWidget(m_central);
    menuBar()->setObjectName(QStringLiteral("MainMenu"));
    resize(800, 560);

    for (const FrameCommand &command : kCommands)
        AddMainAction(command.name, command.category);
    // Alt+F4 closes through close(), so closeEvent's question and the settings write both run.
    QAction *exitAction = MainAction("ProgramExitAction");
    exitAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    connect(exitAction, &QAction::triggered, this, &QWidget::close);
    QAction *statusbarToggle = MainAction("StatusbarToggleAction");
    statusbarToggle->setCheckable(true);
    connect(statusbarToggle, &QAction::triggered, this, [this](bool shown) {
        if (m_statusbar)
            m_statusbar->setVisible(shown);
    });
    QAction *toolbarToggle = MainAction("ToolbarToggleAction");
    toolbarToggle->setCheckable(true);
    connect(toolbarToggle, &QAction::triggered, this, [this](bool shown) {
        if (m_toolbar) {
            // Taking the toolbar out and putting it back at index 0 keeps it first in the top
            // layout before it is shown.
            m_topLayout->removeWidget(m_toolbar);
            m_topLayout->insertWidget(0, m_toolbar);
            m_toolbar->setVisible(shown);
        }
    });
    MainAction("HelpContentsAction")->setShortcut(QKeySequence(Qt::Key_F1));
    connect(MainAction("HelpContentsAction"), &QAction::triggered, this, &TVURAppGUIForm::ShowHelpContents);
    connect(MainAction("HelpIndexAction"), &QAction::triggered, this, [this] { ShowHelpContext(3); });
    connect(MainAction("HelpCompanyhttpAction"), &QAction::triggered, this,
            [] { VURShell::ShellOpen(nullptr, QStringLiteral("http://") + Info(8)); });
    connect(MainAction("HelpSupportmailtoAction"), &QAction::triggered, this,
            [] { VURShell::ShellOpen(nullptr, QStringLiteral("mailto:") + Info(11)); });
    connect(MainAction("HelpAboutAction"), &QAction::triggered, this, &TVURAppGUIForm::ShowAbout);
    // Command lines sent by later starts of the program arrive here.
    connect(m_instances, &TVURAppInstances::CmdLineReceived, this, &TVURAppGUIForm::JvAppInstancesCmdLineReceived);
}

TVURAppGUIForm::~TVURAppGUIForm()
{
    // Settings are written before m_recents is reset, because SaveSettings saves the recent files
    // through it.
    WriteSettingsOnce();
    m_recents.reset();
}

void TVURAppGUIForm::WriteSettingsOnce()
{
    // A window that never read the settings would write its defaults over
    // the user's own.
    if (m_settingsWritten || !m_settingsRead)
        return;
    // The flag is set before writing, so a failing or reentered write does not run again.
    m_settingsWritten = true;
    try {
        WriteAllSettings();
    } catch (const std::exception &exception) {
        // An exception here may come from the destructor or the close path; the application
        // handles it rather than letting it escape.
        if (TVURApp *app = GetApp())
            app->HandleException(exception);
    }
}

void TVURAppGUIForm::FormCloseQuery(bool &canClose)
{
    // The base window always allows closing; a derived window overrides this to ask first.
    canClose = true;
}

void TVURAppGUIForm::EndWithoutQuestions(int exitCode)
{
    // closeEvent sees this flag and skips FormCloseQuery, so nothing asks the user.
    m_endingWithoutQuestions = true;
    if (TVURApp *app = GetApp())
        app->SetExitCode(exitCode);
    close();
    // A question open at this moment runs a loop of its own, which would
    // keep the program alive: every loop ends.
    if (QApplication::activeModalWidget())
        QCoreApplication::exit(exitCode);
}

void TVURAppGUIForm::closeEvent(QCloseEvent *event)
{
    bool canClose = true;
    // Ending without questions bypasses the close query completely.
    if (!m_endingWithoutQuestions)
        FormCloseQuery(canClose);
    if (!canClose) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    // Settings are written only for an accepted close; a refused close leaves them for later.
    if (event->isAccepted())
        WriteSettingsOnce();
}

QAction *TVURAppGUIForm::AddMainAction(const char *name, const char *category)
{
    // The object name is the key for MainAction, and the category goes in a dynamic property.
    // Adding the action to the window lets its shortcut work anywhere in the window.
    auto *action = new QAction(this);
    action->setObjectName(QString::fromLatin1(name));
    action->setProperty("category", QString::fromLatin1(category));
    addAction(action);
    m_mainActions.append(action);
    return action;
}

QAction *TVURAppGUIForm::MainAction(const char *name) const
{
    // Linear search by object name with the first match winning; an unknown name gives null. Every
    // name this file passes in is registered by the constructor.
    for (QAction *action : m_mainActions) {
        if (action->objectName() == QLatin1String(name))
            return action;
    }
    return nullptr;
}

QMenuBar *TVURAppGUIForm::MainMenu() const
{
    return menuBar();
}

void TVURAppGUIForm::FormCreate()
{
    // A later start hands its files to the running program and ends before
    // it reads any settings or shows anything.
    switch (m_instances->HandOver(QCoreApplication::arguments().mid(1))) {
    case TVURAppInstances::THandOver::HandedOver:
        // Thrown before any settings are read, so m_settingsRead stays false and this window never
        // writes them.
        throw EVURTerminate(0);
    case TVURAppInstances::THandOver::NoAnswer:
        // A second instance would open the same articles in two processes.
        ShowError(NoAnswerText());
        throw EVURTerminate(1);
    case TVURAppInstances::THandOver::First:
        break;
    }
    // The recents exist before ReadAllSettings, because LoadSettings loads them.
    m_recents = std::make_unique<TVURRecents_Handler>();
    CheckLanguageFiles();
    // The bars exist before the settings are read, so LoadSettings can measure the toolbar and set
    // both bars' visibility.
    CreateToolbars();
    m_statusbar = CreateStatusbar();
    PlaceStatusbar();
    ReadAllSettings();
    // From here on WriteSettingsOnce may write.
    m_settingsRead = true;
    TVURWindowForm::FormCreate();
    if (m_statusbar)
        m_statusbar->FormCreate();
    setWindowIcon(QApplication::windowIcon());
    // The help folder is picked for the current language before the menu that opens its pages is
    // built.
    UpdateHelpFile();
    BuildHelpMenu();
    // Derived windows opt into dropped files through AcceptsDroppedFiles.
    setAcceptDrops(AcceptsDroppedFiles());
}

QString TVURAppGUIForm::NoAnswerText()
{
    // The product name, Info(1), fills the %s of the translated message.
    return FormatArgumentsFromRight(
        TranslateText(QStringLiteral(
            "<PLK>Program %s jest już uruchomiony, ale nie odpowiada (może czeka na program Mizara).\\n"
            "Pliki nie zostały otwarte; spróbuj ponownie za chwilę.<ENU>%s is already running but does not "
            "answer (it may be waiting for a Mizar program).\\nThe files were not opened; try again in a "
            "moment.")),
        {Info(1)});
}

void TVURAppGUIForm::CheckLanguageFiles()
{
    // With no language files no bilingual text can be resolved, so the message is English only and
    // the program ends with code 6.
    if (!LangManager()->Languages().isEmpty())
        return;
    // Without a language no bilingual text can be resolved; the English
    // wording is shown as it stands.
    ShowError(QStringLiteral("Error in application language support (no language files found)."));
    throw EVURTerminate(6);
}

void TVURAppGUIForm::CreateToolbars()
{
    m_toolbar = CreateToolbar();
    PlaceToolbar();
}

QWidget *TVURAppGUIForm::CreateToolbar()
{
    auto *toolbar = new QWidget(this);
    toolbar->setObjectName(QStringLiteral("ToolbarPane"));
    return toolbar;
}

void TVURAppGUIForm::PlaceToolbar()
{
    if (!m_toolbar)
        return;
    // The toolbar joins the central widget at the top of the top layout, and it never takes focus.
    m_toolbar->setParent(m_central);
    m_toolbar->setFocusPolicy(Qt::NoFocus);
    m_topLayout->insertWidget(0, m_toolbar);
    m_toolbar->show();
}

TVURStatusbarPane *TVURAppGUIForm::CreateStatusbar()
{
    return new TVURStatusbarPane(this);
}

void TVURAppGUIForm::PlaceStatusbar()
{
    if (!m_statusbar)
        return;
    // Appended last in the central layout, below the client's slot.
    m_statusbar->setParent(m_central);
    m_statusbar->setFocusPolicy(Qt::NoFocus);
    m_centralLayout->addWidget(m_statusbar);
    m_statusbar->show();
}

void TVURAppGUIForm::WrapClientWidget(QMainWindow *frame)
{
    // The frame takes the client's slot and stretch. The Qt::Widget flag keeps it a child rather
    // than a window of its own, and the client becomes its central widget.
    const int index = m_centralLayout->indexOf(m_client);
    m_centralLayout->removeWidget(m_client);
    frame->setParent(m_central);
    frame->setWindowFlags(Qt::Widget);
    frame->setCentralWidget(m_client);
    m_centralLayout->insertWidget(index, frame, 1);
}

QString TVURAppGUIForm::GetReadyText() const
{
    return TranslateText(QStringLiteral("<PLK>Gotów<ENU>Ready"));
}

void TVURAppGUIForm::SetClientWidget(QWidget *client)
{
    // The previous client is removed and deleted once control returns to the event loop.
    if (m_client) {
        m_centralLayout->removeWidget(m_client);
        m_client->deleteLater();
    }
    m_client = client;
    // In place of the stretch between the bars.
    delete m_centralLayout->takeAt(1);
    // Stretch factor 1 gives the client all the free height between the bars.
    m_centralLayout->insertWidget(1, client, 1);
}

void TVURAppGUIForm::TranslateTexts()
{
    TVURWindowForm::TranslateTexts();
    const QString product = OneLine(Info(1));
    setWindowTitle(product + QLatin1Char(' ') + Info(2));
    const QString company = Info(5);
    for (const FrameCommand &command : kCommands) {
        QAction *action = MainAction(command.name);
        // Each %s becomes Info(5): "%s on the internet..." shows that text in place of %s.
        action->setText(TranslateText(QString::fromUtf8(command.caption)).replace(QStringLiteral("%s"), company));
        action->setToolTip(TranslateText(QString::fromUtf8(command.hint)).replace(QStringLiteral("%s"), company));
        // The status tip repeats the tooltip, so hovering the action sends its hint to event() and
        // on to the status bar.
        action->setStatusTip(action->toolTip());
    }
    if (m_helpMenu) {
        m_helpMenu->setTitle(TranslateText(QStringLiteral("<PLK>Pomo&c<ENU>&Help")));
        m_helpMenu->menuAction()->setStatusTip(TranslateText(
            QStringLiteral("<PLK>Jeżeli masz problemy z programem lub chcesz się dowiedzieć czegoś "
                           "więcej...<ENU>If you have problems with this program or you would like to know a bit "
                           "more...")));
    }
    SetHelpActionsVisibility();
}

void TVURAppGUIForm::SetHelpActionsVisibility()
{
    // The web entry needs both Info(8) for the address and Info(5) for its caption.
    const bool web = !Info(8).isEmpty() && !Info(5).isEmpty();
    const bool mail = !Info(11).isEmpty();
    MainAction("HelpCompanyhttpAction")->setVisible(web);
    MainAction("HelpSupportmailtoAction")->setVisible(mail);
    // With both entries hidden, the separator before About goes too.
    if (m_aboutSeparator)
        m_aboutSeparator->setVisible(web || mail);
}

void TVURAppGUIForm::BuildHelpMenu()
{
    if (!m_helpMenu) {
        m_helpMenu = new QMenu(this);
        m_helpMenu->setObjectName(QStringLiteral("HelpMenu"));
    }
    // Cleared first, so rebuilding after a change does not duplicate entries.
    m_helpMenu->clear();
    AddActionMenuItem(m_helpMenu, MainAction("HelpContentsAction"));
    AddActionMenuItem(m_helpMenu, MainAction("HelpIndexAction"));
    AddSeparatorMenuItem(m_helpMenu);
    AddSeparatorMenuItem(m_helpMenu);
    AddActionMenuItem(m_helpMenu, MainAction("HelpCompanyhttpAction"));
    AddActionMenuItem(m_helpMenu, MainAction("HelpSupportmailtoAction"));
    m_aboutSeparator = AddSeparatorMenuItem(m_helpMenu);
    AddActionMenuItem(m_helpMenu, MainAction("HelpAboutAction"));
    // Removing the menu and adding it again keeps Help last in the menu bar, without a second
    // entry on a rebuild.
    menuBar()->removeAction(m_helpMenu->menuAction());
    menuBar()->addMenu(m_helpMenu);
    // The captions are set before PadMenuCaptions works on them.
    TranslateTexts();
    PadMenuCaptions(m_helpMenu);
}

void TVURAppGUIForm::LanguageChanged()
{
    TVURWindowForm::LanguageChanged();
    if (m_helpMenu)
        PadMenuCaptions(m_helpMenu);
    // The help is closed, then the folder is picked again for the new language.
    CloseHelp();
    UpdateHelpFile();
    if (m_statusbar)
        m_statusbar->LanguageChanged();
    // The toolbar receives the notice only when it is a TVURFormForm.
    if (auto *form = dynamic_cast<TVURFormForm *>(m_toolbar))
        form->LanguageChanged();
}

QStringList TVURAppGUIForm::HelpFolderCandidates(const QString &language)
{
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    QStringList candidates;
    // Candidates in order: in the program's folder, the language-specific folder and then the
    // plain one; then the same two in the shared folder under the program folder's parent.
    // cleanPath resolves the "..".
    for (const QString &base : {programDir, programDir + QStringLiteral("/../share/quill-miz")}) {
        candidates.append(QDir::cleanPath(base + QLatin1Char('/') + name + QLatin1Char('_') + language + QStringLiteral(".help")));
        candidates.append(QDir::cleanPath(base + QLatin1Char('/') + name + QStringLiteral(".help")));
    }
    return candidates;
}

void TVURAppGUIForm::UpdateHelpFile()
{
    const QStringList candidates = HelpFolderCandidates(LangManager()->CurrentLanguage());
    // When none of them exists the first candidate is kept, even though it is missing.
    m_helpFolder = candidates.first();
    for (const QString &candidate : candidates) {
        if (QFileInfo(candidate).isDir()) {
            m_helpFolder = candidate;
            break;
        }
    }
}

void TVURAppGUIForm::CloseHelp()
{
    // The pages are shown by the browser, which the program does not own.
}

void TVURAppGUIForm::OpenHelpPage(const QString &page)
{
    // The page is opened as a local file URL by the system's shell.
    VURShell::ShellOpen(nullptr, QUrl::fromLocalFile(m_helpFolder + QLatin1Char('/') + page).toString());
}

void TVURAppGUIForm::ShowHelpContents()
{
    OpenHelpPage(ContextPage(0));
}

void TVURAppGUIForm::ShowHelpContext(int context)
{
    OpenHelpPage(ContextPage(context));
}

void TVURAppGUIForm::ShowHelpKeyword(const QString &keyword)
{
    // A keyword names its page directly: "foo" opens foo.html.
    OpenHelpPage(keyword + QStringLiteral(".html"));
}

void TVURAppGUIForm::ShowAbout()
{
    // The dialog is destroyed when this call returns after ShowModal.
    std::unique_ptr<AboutForm> about = MakeForm<AboutForm>(this);
    about->ShowModal();
}

namespace {

// The title bar's height, which a window manager adds above the client area.
constexpr int kFrameTopAllowance = 32;

} // namespace

void TVURAppGUIForm::LoadSettings(IVURSettings &reader)
{
    TVURSettingsHost::LoadSettings(reader);
    const QString root = GetSettingsRoot();
    {
        TVURSettingsSection section(reader, root, QStringLiteral("MainWindow"), true);
        QList<QRect> screens;
        for (const QScreen *each : QGuiApplication::screens())
            screens.append(each->availableGeometry());
        // The first start: maximized, with a normal place to return to that
        // shows the whole toolbar and the title bar.
        const QRect available = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 800);
        // Eight pixels are added to the toolbar's hint width so that FirstPlacement leaves room
        // for the whole toolbar.
        const int toolbarWidth = m_toolbar ? m_toolbar->sizeHint().width() + 8 : 0;
        QRect placement = VURWindowPlacement::FirstPlacement(available, toolbarWidth);
        // A first start, or a missing MainWindow section, starts maximized.
        m_startMaximized = true;
        if (section.IsOpen()) {
            // Left and Top default to the first placement, and a missing size reads as -1; the
            // placement changes only when FromStored gives a valid rectangle.
            const QRect stored = VURWindowPlacement::FromStored(reader.ReadInteger(QStringLiteral("Left"), placement.left()),
                                                                reader.ReadInteger(QStringLiteral("Top"), placement.top()),
                                                                reader.ReadInteger(QStringLiteral("Width"), -1),
                                                                reader.ReadInteger(QStringLiteral("Height"), -1));
            // Its title bar on a screen, whatever screens there are now.
            if (stored.isValid())
                placement = VURWindowPlacement::OnScreen(stored, kFrameTopAllowance, screens);
            m_startMaximized = reader.ReadBool(QStringLiteral("Maximized"), true);
            section.Close();
        }
        // The geometry is set before the window shows, and maximizing waits for showEvent, so this
        // rectangle stays the normal place to restore to.
        setGeometry(placement);
    }
    {
        TVURSettingsSection section(reader, root, QStringLiteral("Views"), true);
        // A missing Views section shows both bars.
        const bool statusbar = section.IsOpen() ? reader.ReadBool(QStringLiteral("Statusbar"), true) : true;
        const bool toolbar = section.IsOpen() ? reader.ReadBool(QStringLiteral("Toolbar"), true) : true;
        if (section.IsOpen())
            section.Close();
        if (m_statusbar)
            m_statusbar->setVisible(statusbar);
        if (m_toolbar)
            m_toolbar->setVisible(toolbar);
        // setVisible does not tick the toggles, so their check marks are set to match.
        MainAction("StatusbarToggleAction")->setChecked(statusbar);
        MainAction("ToolbarToggleAction")->setChecked(toolbar);
    }
    m_recents->LoadRecents(reader, root);
    VURDialogs::LoadFilesSettings(reader, root);
}

void TVURAppGUIForm::SaveSettings(IVURSettings &writer)
{
    TVURSettingsHost::SaveSettings(writer);
    const QString root = GetSettingsRoot();
    {
        TVURSettingsSection section(writer, root, QStringLiteral("MainWindow"), true);
        if (section.IsOpen()) {
            // The normal placement: what a maximized window returns to.
            const QRect normal = isMaximized() || isMinimized() ? normalGeometry() : geometry();
            if (normal.isValid()) {
                writer.WriteInteger(QStringLiteral("Left"), normal.left());
                writer.WriteInteger(QStringLiteral("Top"), normal.top());
                writer.WriteInteger(QStringLiteral("Width"), normal.width());
                writer.WriteInteger(QStringLiteral("Height"), normal.height());
            }
            // A window that is not visible keeps the Maximized value read at start.
            writer.WriteBool(QStringLiteral("Maximized"), isVisible() ? isMaximized() : m_startMaximized);
            section.Close();
        }
    }
    {
        TVURSettingsSection section(writer, root, QStringLiteral("Views"), true);
        if (section.IsOpen()) {
            writer.WriteBool(QStringLiteral("Statusbar"), MainAction("StatusbarToggleAction")->isChecked());
            writer.WriteBool(QStringLiteral("Toolbar"), MainAction("ToolbarToggleAction")->isChecked());
            section.Close();
        }
    }
    m_recents->SaveRecents(writer, root);
    VURDialogs::SaveFilesSettings(writer, root);
}

void TVURAppGUIForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only the first show maximizes; later shows keep whatever state the user left.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (m_startMaximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TVURAppGUIForm::ApplicationEventsIdle()
{
    TVURWindowForm::ApplicationEventsIdle();
    ShowStatusHint();
}

bool TVURAppGUIForm::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip) {
        // Hovered actions and widgets send their tips here; an empty tip when the pointer leaves
        // brings the Ready text back.
        m_hint = static_cast<QStatusTipEvent *>(event)->tip();
        ShowStatusHint();
        return true;
    }
    return QMainWindow::event(event);
}

void TVURAppGUIForm::ShowStatusHint()
{
    // A hint "short|long" shows its long part here.
    const qsizetype bar = m_hint.indexOf(QLatin1Char('|'));
    if (!m_hint.isEmpty())
        ShowStatusMessage(bar < 0 ? m_hint : m_hint.mid(bar + 1), VURColors::clWindowText, false, false);
    else
        ShowStatusMessage(GetReadyText(), VURColors::clWindowText, false, true);
}

void TVURAppGUIForm::ApplyLanguage(const QString &code)
{
    LangManager()->SetLanguage(LangManager()->MatchLanguage(code));
}

bool TVURAppGUIForm::IsLanguageAvailable(const QString &code) const
{
    return LangManager()->Languages().contains(code);
}

void TVURAppGUIForm::FirstIdle()
{
    TVURWindowForm::FirstIdle();
    // Only a TVURAppGUI application checks its version.
    if (TVURApp *app = GetApp()) {
        if (auto *gui = dynamic_cast<TVURAppGUI *>(app))
            gui->CheckVersion();
    }
    // Files on the command line open at the first idle moment, once the window is up.
    OpenCommandLineFiles();
}

void TVURAppGUIForm::OpenCommandLineFiles()
{
    OpenCommandLine(QCoreApplication::arguments().mid(1));
}

void TVURAppGUIForm::OpenCommandLine(const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        // Options such as "-LANG:ENU" are skipped, in any letter case.
        if (argument.startsWith(QLatin1String("-lang:"), Qt::CaseInsensitive))
            continue;
        // Relative names resolve against the current folder; the loop stops as soon as one file
        // asks to stop.
        if (!OpenOneOfSeveral(QDir::cleanPath(QFileInfo(argument).absoluteFilePath())))
            break;
    }
}

bool TVURAppGUIForm::OpenOneOfSeveral(const QString &fileName)
{
    // A file that cannot be read is reported and the next one still opens.
    bool stop = false;
    // An error while opening is reported and swallowed; only the stop flag that OpenOrActivateFile
    // sets ends the batch.
    TVURApplication::RunReportingErrors([this, &fileName, &stop] { OpenOrActivateFile(fileName, stop); });
    return !stop;
}

void TVURAppGUIForm::JvAppInstancesCmdLineReceived(const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        // Only names that are existing files here are opened; options and missing paths from the
        // other start are dropped.
        if (!QFileInfo(argument).isFile())
            continue;
        if (!OpenOneOfSeveral(argument))
            break;
    }
    // The window comes to the front so the user sees the files handed over.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void TVURAppGUIForm::OpenDroppedFiles(const QStringList &fileNames)
{
    for (const QString &fileName : fileNames) {
        if (!OpenOneOfSeveral(fileName))
            break;
    }
}

void TVURAppGUIForm::dragEnterEvent(QDragEnterEvent *event)
{
    // A drag is accepted only when the window allows dropped files and the drag carries URLs.
    if (AcceptsDroppedFiles() && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TVURAppGUIForm::dropEvent(QDropEvent *event)
{
    QStringList fileNames;
    for (const QUrl &url : event->mimeData()->urls()) {
        // URLs that are not local files are left out.
        if (url.isLocalFile())
            fileNames.append(url.toLocalFile());
    }
    event->acceptProposedAction();
    OpenDroppedFiles(fileNames);
}

bool TVURAppGUIForm::AcceptsDroppedFiles() const
{
    // The base window refuses drops, and FormCreate passes this to setAcceptDrops.
    return false;
}

void TVURAppGUIForm::OpenFileInNewWindow(const QString &)
{
}

void TVURAppGUIForm::OpenOrActivateFile(const QString &fileName, bool &)
{
    // The stop flag is left untouched, so the base window never ends a batch.
    OpenFileInNewWindow(fileName);
}

void TVURAppGUIForm::RecentFileClick(const QString &fileName)
{
    // Run from a menu entry: a file that cannot be read is reported here
    // rather than thrown through the menu.
    TVURApplication::RunReportingErrors([this, &fileName] {
        // A single file from the recent list: the stop flag has nothing to end.
        bool stop = false;
        OpenOrActivateFile(fileName, stop);
    });
}

void TVURAppGUIForm::NoteRecentClosed(const QString &fileName)
{
    // m_recents is null before FormCreate and after the destructor, and the note is then skipped.
    if (m_recents)
        m_recents->NoteClosed(fileName);
}

void TVURAppGUIForm::NoteRecentOpened(const QString &fileName)
{
    if (m_recents)
        m_recents->NoteOpened(fileName);
}

void TVURAppGUIForm::ShowStatusMessage(const QString &text, VURColors::TVURColor color, bool hold, bool lowPriority)
{
    // Without a status bar the message is dropped.
    if (m_statusbar)
        m_statusbar->ShowMessage(text, color, hold, lowPriority);
}

void TVURAppGUIForm::ShowStatusInfo(const QString &text)
{
    if (m_statusbar)
        m_statusbar->SetInfoText(text);
}

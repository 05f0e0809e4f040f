/*
 * The application's main window: it adds its own commands to the shared menus, runs their handlers
 * through error reporting, and ties document windows to recovery copies. FormCreate builds the
 * recovery object and the termination watcher, and RegisterChild connects each edit window's
 * change signals to it. FirstIdle offers what earlier runs left and only then starts the copies. A
 * normal close removes this run's copies, while EndOnSignal writes them out before ending. The
 * file, preferences and settings handlers extend what the base form does.
 */
#include "ZOKMainForm.h"

#include "VURChildFile.h"
#include "VURDialogs.h"
#include "VURChildEditSyn.h"
#include "VURKernel.h"
#include "VURLang.h"
#include "VURMessageBoxes.h"
#include "VURRecovery.h"
#include "VURTermination.h"
#include "VURShell.h"
#include "VURSynEdit.h"
#include "ZOKApp.h"
#include "ZOKChildEdit.h"
#include "ZOKPrefsDialog.h"
#include "ZOKToolbar.h"

#include <Qsci/qsciscintilla.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>

#include <memory>

TZOKMainForm::TZOKMainForm(QWidget *parent)
    : TVURAppScriptForm(parent)
{
    // The shortcuts are set here; the places in the menus come in FormCreate and BuildHelpMenu.
    QAction *verifier = AddChildProxy("MizarRunVerifierAction", "Process");
    verifier->setShortcut(QKeySequence(Qt::Key_F9));
    AddChildProxy("EditBlockCommentAction", "Edit")->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Period));
    AddChildProxy("EditBlockUncommentAction", "Edit")->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Comma));
    AddChildProxy("HelpContextAction", "")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1));
    AddMainAction("HelpMizarhttpAction", "Help");
    // guarded wraps a member handler so that the signal runs it through
    // TVURApplication::RunReportingErrors instead of calling it directly.
    const auto guarded = [this](void (TZOKMainForm::*handler)()) {
        return [this, handler] { TVURApplication::RunReportingErrors([this, handler] { (this->*handler)(); }); };
    };
    connect(MainAction("FileNewAction"), &QAction::triggered, this, guarded(&TZOKMainForm::FileNewActionExecute));
    connect(MainAction("FileOpenAction"), &QAction::triggered, this, guarded(&TZOKMainForm::FileOpenActionExecute));
    connect(MainAction("HelpMizarhttpAction"), &QAction::triggered, this,
            guarded(&TZOKMainForm::HelpMizarhttpActionExecute));
    connect(MainAction("EditPrefsAction"), &QAction::triggered, this, guarded(&TZOKMainForm::EditPrefsActionExecute));
}

TZOKMainForm::~TZOKMainForm()
{
    WriteSettingsOnce();
}

void TZOKMainForm::closeEvent(QCloseEvent *event)
{
    // The base form decides first whether the close is accepted.
    TVURAppScriptForm::closeEvent(event);
    // Every question was answered: nothing is left to recover. Ended by the
    // desktop instead, the copies are what the next start offers.
    if (event->isAccepted() && m_recovery && !EndingWithoutQuestions())
        m_recovery->RemoveOwn();
}

void TZOKMainForm::EndOnSignal(int signalNumber)
{
    // A further signal while already ending does nothing more.
    if (EndingWithoutQuestions())
        return;
    if (m_recovery)
        m_recovery->Update(true);
    // The exit code follows the shell convention of 128 plus the signal number, for example 143
    // for signal 15.
    EndWithoutQuestions(128 + signalNumber);
}

void TZOKMainForm::RegisterChild(TVURChildMDIForm *child)
{
    TVURAppScriptForm::RegisterChild(child);
    // An edit, or a document marked modified otherwise (its caption shows
    // it), brings the recovery copies back to life.
    if (auto *editor = qobject_cast<TVURChildEditSynForm *>(child); editor && m_recovery) {
        // Both connections only restart the timer; the copy itself waits for the next round.
        connect(editor, &TVURChildEditSynForm::TextEdited, m_recovery.get(), &TVURRecovery::DocumentChanged);
        connect(editor, &QWidget::windowTitleChanged, m_recovery.get(), &TVURRecovery::DocumentChanged);
    }
}

void TZOKMainForm::FirstIdle()
{
    TVURAppScriptForm::FirstIdle();
    // Offered before Start, so the timer begins only after every leftover has been answered.
    OfferRecoveredDocuments();
    if (m_recovery)
        m_recovery->Start();
}

void TZOKMainForm::OfferRecoveredDocuments()
{
    TZOKApp *app = GetZOKApp();
    if (!m_recovery || !app)
        return;
    // A copy, because RemoveLeftover and ForgetLeftover change the original list during the loop.
    const QList<VURRecoveryStore::TVURRecord> leftovers = m_recovery->Leftovers();
    for (const VURRecoveryStore::TVURRecord &record : leftovers) {
        QMessageBox box(QMessageBox::Question, TranslateText(QStringLiteral("<PLK>Odzyskiwanie tekstu<ENU>Text recovery")),
                        DisplayText(FormatArgumentsFromRight(
                            TranslateText(QStringLiteral(
                                "<PLK>Po poprzedniej pracy programu została kopia niezapisanego tekstu (z %s):\\n"
                                "\"%s\"\\n\\nOtworzyć ją w nowym oknie? „Nie teraz” zachowuje kopię na następne "
                                "uruchomienie, „Odrzuć” ją usuwa.<ENU>A copy of unsaved text was left from the "
                                "program's last run (from %s):\\n\"%s\"\\n\\nOpen it in a new window? Not now keeps "
                                "the copy for the next start; Discard deletes it.")),
                            {record.saved.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                             record.fileName})),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Discard, this);
        // Plain text, so a file name is never read as markup.
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(QMessageBox::Yes);
        box.button(QMessageBox::Yes)->setText(TranslateText(QStringLiteral("<PLK>&Tak<ENU>&Yes")));
        box.button(QMessageBox::No)->setText(TranslateText(QStringLiteral("<PLK>&Nie teraz<ENU>&Not now")));
        box.button(QMessageBox::Discard)->setText(TranslateText(QStringLiteral("<PLK>&Odrzuć<ENU>&Discard")));
        for (QAbstractButton *button : box.buttons())
            button->setIcon(QIcon());
        const int answer = box.exec();
        // Discard deletes the stored copy. Any answer other than Yes or Discard only drops it from
        // this run's list, so the next start offers it again.
        if (answer == QMessageBox::Discard) {
            m_recovery->RemoveLeftover(record.id);
            continue;
        }
        if (answer != QMessageBox::Yes) {
            m_recovery->ForgetLeftover(record.id);
            continue;
        }
        // Where the article is open already, the copy comes beside it.
        const bool named = !record.untitled && !FindChildByFileName(record.fileName);
        TVURChildFileForm *document = app->CreateChildEditForm(this);
        if (!named) {
            document->InitUntitled(NextUntitledNumber());
        } else {
            document->SetFileName(record.fileName);
            document->SetUntitled(false);
        }
        // The stored bytes are always decoded as UTF-8; the recorded encoding and byte-order mark
        // go to the window as separate arguments.
        if (auto *editor = qobject_cast<TVURChildEditSynForm *>(document))
            editor->RestoreRecoveredText(QString::fromUtf8(record.text),
                                         record.encoding == QLatin1String("latin1") ? VURTextFile::TVUREncoding::Latin1
                                                                                    : VURTextFile::TVUREncoding::Utf8,
                                         record.byteOrderMark);
        // The window holds the text now; its own copies follow.
        m_recovery->RemoveLeftover(record.id);
    }
}

QString TZOKMainForm::MizarHomePage()
{
    return QStringLiteral("http://mizar.org/");
}

void TZOKMainForm::FormCreate()
{
    // The shared highlighter exists before the base form's FormCreate runs.
    CreateSharedHighlighter();
    TVURAppScriptForm::FormCreate();
    // Past the hand-over: this process is the running instance.
    m_recovery = std::make_unique<TVURRecovery>([this] {
        QList<TVURChildEditSynForm *> editors;
        for (TVURChildMDIForm *child : ChildWindows()) {
            if (auto *editor = qobject_cast<TVURChildEditSynForm *>(child))
                editors.append(editor);
        }
        return editors;
    });
    m_termination = std::make_unique<TVURTermination>();
    // A termination request reaches EndOnSignal together with its signal number.
    connect(m_termination.get(), &TVURTermination::TerminationRequested, this, &TZOKMainForm::EndOnSignal);

    // Mizar menu: the verifier first, the issue commands after a separator.
    QMenu *mizar = ProcessMenu();
    QAction *first = mizar->actions().value(0);
    // On an empty menu value(0) gives null, and insertAction with null appends, so the verifier
    // then goes last.
    mizar->insertAction(first, Command("MizarRunVerifierAction"));
    m_mizarSeparator = mizar->insertSeparator(first);

    // Edit menu: the comment commands after the block unindent entry.
    QMenu *edit = EditMenu();
    const QList<QAction *> entries = edit->actions();
    // If the unindent entry is missing, indexOf gives -1 and value(0) puts the new entries at the
    // top. If it is the last entry, value gives null and they are appended.
    const qsizetype unindent = entries.indexOf(Command("EditBlockUnindentAction"));
    QAction *after = entries.value(unindent + 1);
    edit->insertSeparator(after);
    edit->insertAction(after, Command("EditBlockCommentAction"));
    edit->insertAction(after, Command("EditBlockUncommentAction"));

    // Texts are set after the inserts so the new entries get them, and captions are padded only
    // after that.
    TranslateTexts();
    PadMenuCaptions(mizar);
    PadMenuCaptions(edit);
}

void TZOKMainForm::BuildHelpMenu()
{
    TVURAppScriptForm::BuildHelpMenu();
    // After the first separator, before the one in front of the company entries.
    QMenu *help = HelpMenu();
    // With fewer than two separators this stays null, and both entries are appended at the end.
    QAction *secondSeparator = nullptr;
    int separators = 0;
    for (QAction *entry : help->actions()) {
        if (entry->isSeparator() && ++separators == 2) {
            secondSeparator = entry;
            break;
        }
    }
    help->insertAction(secondSeparator, Command("HelpContextAction"));
    help->insertAction(secondSeparator, MainAction("HelpMizarhttpAction"));
    // Run again so the entries just added get their texts.
    TranslateTexts();
    PadMenuCaptions(help);
}

void TZOKMainForm::TranslateTexts()
{
    TVURAppScriptForm::TranslateTexts();
    // ProcessMenu may give null; then only the command texts are set.
    if (QMenu *mizar = ProcessMenu()) {
        mizar->setTitle(TranslateText(QStringLiteral("<PLK>Mi&zar<ENU>Mi&zar")));
        mizar->menuAction()->setStatusTip(TranslateText(QStringLiteral("<PLK>Funkcje przetwarzania Mizara<ENU>Mizar processing functions")));
    }
    SetCommandTexts(Command("MizarRunVerifierAction"), "<PLK>Uruchom &weryfikator<ENU>Run &verifier",
                    "<PLK>Uruchom weryfikator<ENU>Run verifier");
    SetCommandTexts(Command("EditBlockCommentAction"), "<PLK>Ko&mentuj blok<ENU>Comment &block",
                    "<PLK>Komentuj blok<ENU>Comment block");
    SetCommandTexts(Command("EditBlockUncommentAction"), "<PLK>O&dkomentuj blok<ENU>Uncomment bloc&k",
                    "<PLK>Odkomentuj blok<ENU>Uncomment block");
    SetCommandTexts(MainAction("HelpMizarhttpAction"), "<PLK>Strona domowa Mi&zara...<ENU>Mi&zar home page...",
                    "<PLK>Otwiera domyślną przeglądarkę internetową na stronie domowej Mizara<ENU>Opens the default "
                    "internet browser on Mizar's home page");
}

QWidget *TZOKMainForm::CreateToolbar()
{
    return NewForm<TZOKToolbarPane>(this);
}

void TZOKMainForm::OpenFileInNewWindow(const QString &fileName)
{
    // Checked before any window is made, so a missing file leaves no window behind.
    if (!QFileInfo(fileName).isFile()) {
        ShowError(FormatArgumentsFromRight(
            TranslateText(QStringLiteral("<PLK>Plik\\n\"%s\"\\nnie istnieje.<ENU>File\\n\"%s\"\\ndoesn't exist.")),
            {fileName}));
        return;
    }
    VURDialogs::RememberDirectory(fileName);
    TZOKApp *app = GetZOKApp();
    if (!app)
        return;
    // Noted before the new window exists, so dropWindow can restore the maximized state.
    const bool wasMaximized = ActiveChild() == ActiveChildState::Maximized;
    TVURChildFileForm *article = app->CreateChildEditForm(this);
    // No empty window stays behind a file that could not be read, and the
    // article the user was in is shown as it was.
    const auto dropWindow = [this, article, wasMaximized] {
        // Deletes the frame holding the article when it has one, otherwise the article itself.
        QObject *window = article->parentWidget() ? static_cast<QObject *>(article->parentWidget()) : article;
        delete window;
        if (QMdiSubWindow *active = ClientArea()->activeSubWindow(); active && wasMaximized)
            active->showMaximized();
    };
    try {
        article->OpenFile(fileName);
    } catch (const EVURCancelled &) {
        dropWindow();
        return;
    } catch (const std::exception &error) {
        dropWindow();
        // Several files may be opened at once: the reason alone would not say which one failed.
        throw TVURChildFileForm::ReadFailure(fileName, error);
    } catch (...) {
        dropWindow();
        throw;
    }
    // Only a successful read reaches the recent files.
    NoteRecentOpened(fileName);
}

void TZOKMainForm::FileNewActionExecute()
{
    TZOKApp *app = GetZOKApp();
    if (!app)
        return;
    TVURChildFileForm *article = app->CreateChildEditForm(this);
    article->InitUntitled(NextUntitledNumber());
    // The template is where the article starts, not an edit to undo.
    if (auto *editor = qobject_cast<TVURChildEditSynForm *>(article))
        editor->SetTextAsSaved(QStringLiteral("environ\n\nbegin\n"));
}

void TZOKMainForm::FileOpenActionExecute()
{
    TZOKApp *app = GetZOKApp();
    if (!app)
        return;
    std::unique_ptr<QStringList> files;
    if (!VURDialogs::OpenFileDialog(TranslateText(QStringLiteral("<PLK>Otwórz plik<ENU>Open file")), app->GetFilter(),
                                    app->GetDefaultExt(), QString(), nullptr, &files,
                                    VURDialogs::ofAllowMultiSelect | VURDialogs::ofPathMustExist
                                        | VURDialogs::ofFileMustExist))
        return;
    // The dialog can report success without giving a list, and then nothing is opened.
    if (!files)
        return;
    for (const QString &file : *files) {
        bool stop = false;
        // OpenOrActivateFile can set stop, and the remaining files of the selection are then
        // skipped.
        OpenOrActivateFile(file, stop);
        if (stop)
            break;
    }
}

void TZOKMainForm::EditPrefsActionExecute()
{
    if (ShowDialog<TZOKPrefsDialogForm>(this) != TVURDialogForm::mrOk)
        return;
    const QString chosen = ChosenLanguage();
    // The language is switched only when it differs and is available; otherwise the current one
    // stays.
    if (chosen != LangManager()->CurrentLanguage() && IsLanguageAvailable(chosen))
        LangManager()->SetLanguage(chosen);
    // Texts and settings reach every window, whether the language changed or not.
    LanguageChanged();
}

void TZOKMainForm::HelpMizarhttpActionExecute()
{
    VURShell::ShellOpen(this, MizarHomePage());
}

void TZOKMainForm::LoadSettings(IVURSettings &reader)
{
    TVURAppScriptForm::LoadSettings(reader);
    // This form's own settings are read under the same root, after the base form's.
    LoadMiscSettings(reader, GetSettingsRoot());
}

void TZOKMainForm::SaveSettings(IVURSettings &writer)
{
    TVURAppScriptForm::SaveSettings(writer);
    // Written in the same order as LoadSettings reads them.
    SaveMiscSettings(writer, GetSettingsRoot());
}

// Saves pictures of the windows as a user sees them, for a person to look
// at: `ui_snapshots DIR` under Xvfb or with the offscreen platform.
#include "EventLoop.h"
#include "ModalDriver.h"
#include "StandInInstallation.h"
#include "TestChildHost.h"
#include "VURChildEditSyn.h"
#include "VMIZChildEdit.h"
#include "VMIZDetectors.h"
#include "VMIZHelpContext.h"
#include "VURSearchConfirm.h"
#include "VURSearchIncremental.h"
#include "VURSearchLine.h"
#include "VURSearchReplace.h"
#include "VURSearchState.h"
#include "ZOKChildEdit.h"
#include "VMIZHighlighter.h"
#include "VMIZRun.h"
#include "VUREditorSettings.h"
#include "VURSynEdit.h"
#include "VURLang.h"
#include "VURMessageBoxes.h"
#include "VURStatusbar.h"
#include "VMIZMainForm.h"
#include "VMIZApp.h"
#include "ZOKApp.h"
#include <QFileInfo>
#include "VURAppMDIForm.h"
#include "VURToolbarImages.h"
#include "ZOKPrefsDialog.h"
#include "VURRecoveryStore.h"
#include <QPainter>
#include <QMdiArea>
#include <QMenuBar>

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString g_dir;

// Writes the widget's current rendering to DIR/name.png, where DIR is g_dir; the PNG format
// follows from the suffix, and the bool that save returns is not checked.
void Save(QWidget *widget, const QString &name)
{
    widget->grab().save(g_dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Pictures three modal boxes in each language. Each ModalDriver sits in its own block, so its
// lifetime ends before the next box's driver is made.
void MessageBoxes()
{
    for (const char *language : {"enu", "plk"}) {
        LangManager()->SetLanguage(QString::fromLatin1(language));
        {
            // The callback receives the box once it is shown. It runs the loop for 100 ms so the
            // box is painted before the grab, and closing it lets the blocking ShowError or
            // AskYesNoCancel call below return.
            ModalDriver driver([language](QWidget *box) {
                RunEventLoopFor(100);
                Save(box, QStringLiteral("error-box-") + QString::fromLatin1(language));
                box->close();
            });
            ShowError(QStringLiteral("<PLK>Nie znaleziono programu %s\\nw %s.<ENU>Program %s not found\\nin %s."));
        }
        {
            ModalDriver driver([language](QWidget *box) {
                RunEventLoopFor(100);
                Save(box, QStringLiteral("confirm-box-") + QString::fromLatin1(language));
                box->close();
            });
            AskYesNoCancel(QStringLiteral("<PLK>Zapisać zmiany w pliku \"ring_1.miz\"?<ENU>Save changes to \"ring_1.miz\"?"));
        }
        {
            ModalDriver driver([language](QWidget *box) {
                RunEventLoopFor(100);
                Save(box, QStringLiteral("write-protected-box-") + QString::fromLatin1(language));
                box->close();
            });
            // The text is translated first, and only then is its %s filled with the path.
            ShowError(FormatArgumentsFromRight(
                TranslateText(QStringLiteral(
                    "<PLK>Artykuł jest chroniony przed zapisem:\\n\"%s\".\\n\\nMizar zapisuje w nim znalezione "
                    "błędy, więc nie można go sprawdzić.<ENU>The article is write-protected:\\n\"%s\".\\n\\nMizar "
                    "writes the issues it finds into the article, so it cannot be checked.")),
                {QStringLiteral("/home/author/mizar/articles/ring_1.miz")}));
        }
    }
}

void RunWindow()
{
    StandInInstallation mizar;
    ArticleFolder folder;
    QByteArray article;
    // The article is 400 copies of the same 11-byte line, 4400 bytes in all.
    for (int i = 0; i < 400; ++i)
        article += "  x in A1;\n";
    folder.Write(QStringLiteral("ring_1.miz"), article);
    folder.Script(QStringLiteral("ring_1"), "verifier issue 12 5 4\nverifier issue 100 3 144\nverifier wait\n");
    for (const char *language : {"enu", "plk"}) {
        LangManager()->SetLanguage(QString::fromLatin1(language));
        auto form = MakeForm<TVMIZRunForm>();
        form->SetMizarDir(mizar.Dir());
        form->SetProgramFile(QStringLiteral("verifier"));
        form->SetWorkingDirectory(folder.Path());
        form->SetArguments({QStringLiteral("ring_1")});
        // A timer 1.2 s after the call fires while ShowModal is blocking. It pictures the form and
        // clicks Cancel to end the run. Because form.get() is the context, the timer is dropped if
        // the form is gone first.
        QTimer::singleShot(1200, form.get(), [&form, language] {
            Save(form.get(), QStringLiteral("run-window-") + QString::fromLatin1(language));
            form->CancelButton()->click();
        });
        form->ShowModal();
    }
}

// Pictures the status pane in a 640x120 window under a stretching label: first a short held
// message beside the info text, then a message too long for the bar.
void StatusBar()
{
    LangManager()->SetLanguage(QStringLiteral("enu"));
    QMainWindow window;
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("article window area")), 1);
    // Adding the pane to the layout reparents it into the central widget, so the window owns it.
    auto *pane = NewForm<TVURStatusbarPane>();
    layout->addWidget(pane);
    window.setCentralWidget(central);
    window.resize(640, 120);
    window.show();
    // The window is shown and laid out for 200 ms before any message is set, so the pane already
    // has its final width.
    RunEventLoopFor(200);
    pane->SetInfoText(QStringLiteral("12: 5"));
    pane->ShowMessage(QStringLiteral("3 issues found"), VURColors::kDarkRed, true, false);
    RunEventLoopFor(100);
    Save(&window, QStringLiteral("statusbar-held"));
    pane->ShowMessage(QStringLiteral("Program verifier not found\r\nin /usr/local/share/mizar/ -- please check the "
                                     "MIZFILES setting and the PATH of this session"),
                      VURColors::kDarkRed, true, false);
    RunEventLoopFor(100);
    Save(&window, QStringLiteral("statusbar-long"));
}

// Shows the highlighter's own sample text in a bare QScintilla editor with the current editor
// settings.
void HighlightedSample()
{
    TVMIZHighlighter highlighter;
    QsciScintilla editor;
    editor.setUtf8(true);
    // Tabs in the sample are expanded to the configured width, and CRLF line ends are reduced to
    // LF before the text reaches the editor.
    QString sample = ExpandSample(highlighter.GetSampleText(), EditorSettings().tabWidth);
    sample.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    editor.setText(sample);
    ApplyEditorSettings(&editor, EditorSettings(), &highlighter);
    editor.resize(560, 300);
    editor.show();
    RunEventLoopFor(200);
    Save(&editor, QStringLiteral("editor-sample"));
}

// Pictures two tiled article windows in a test host: an untitled one with a few lines, and one
// opened from a file with two bookmarks, an edit and a column selection.
void EditorWindows()
{
    LangManager()->SetLanguage(QStringLiteral("enu"));
    TVMIZHighlighter highlighter;
    TestChildHost host;
    host.resize(900, 560);
    // The MDI area is sized along with the host, matching the host's 900x560.
    host.Area()->resize(900, 560);
    host.show();
    ArticleFolder folder;
    TVMIZHighlighter sampleSource;
    QString sample = ExpandSample(sampleSource.GetSampleText(), 2);
    sample.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    folder.Write(QStringLiteral("ring_1.miz"), sample.toUtf8());

    auto *untitled = NewForm<TVURChildEditSynForm>(&host);
    untitled->InitUntitled(host.NextUntitledNumber());
    untitled->SetText(QStringLiteral("environ\n\nbegin\n\n:: a new article\n"));
    ApplyEditorSettings(untitled->SynEdit(), EditorSettings(), &highlighter);

    auto *named = NewForm<TVURChildEditSynForm>(&host);
    named->OpenFile(folder.File(QStringLiteral("ring_1.miz")));
    ApplyEditorSettings(named->SynEdit(), EditorSettings(), &highlighter);
    for (int n : {1, 2}) {
        named->SynEdit()->setCursorPosition(n == 1 ? 3 : 8, 0);
        named->ChildAction(QStringLiteral("BookmarkInsert%1Action").arg(n))->trigger();
    }
    // A single space is inserted so that the named article holds an unsaved change.
    named->SynEdit()->insert(QStringLiteral(" "));
    named->SetSelectionMode(TVURChildEditSynForm::SelectionMode::Column);
    named->SynEdit()->SendScintilla(QsciScintilla::SCI_SETRECTANGULARSELECTIONANCHOR,
                                    named->SynEdit()->positionFromLineIndex(4, 7));
    named->SynEdit()->SendScintilla(QsciScintilla::SCI_SETRECTANGULARSELECTIONCARET,
                                    named->SynEdit()->positionFromLineIndex(7, 17));
    // Tiling waits until both windows exist, so both of them share the area.
    host.Area()->tileSubWindows();
    RunEventLoopFor(300);
    Save(&host, QStringLiteral("editor-windows"));
}

void ArticleWithIssues()
{
    LangManager()->SetLanguage(QStringLiteral("enu"));
    // The shared highlighter is set before the window is made and released at the end.
    SetSharedHighlighter(std::make_unique<TVMIZHighlighter>());
    TestChildHost host;
    host.resize(700, 460);
    host.Area()->resize(700, 460);
    host.show();
    QString text;
    for (int i = 1; i <= 120; ++i) {
        text += QStringLiteral("  hence x%1 in A%1 by A2, TARSKI:def 3;\n").arg(i);
        if (i % 23 == 0)
            text += QStringLiteral("::>                      *4,144\n");
    }
    text += QStringLiteral("end;\n::>\n::> 4: This inference is not accepted\n::> 144: Unknown label\n");
    auto *article = NewForm<TZOKChildEditForm>(&host);
    article->InitUntitled(1);
    article->SetText(text);
    // The window is cleared as unmodified after SetText, so the picture does not show the text as
    // an unsaved change.
    article->SetModified(false);
    article->SynEdit()->setCursorPosition(20, 0);
    article->ProcessMsgNextActionExecute();
    RunEventLoopFor(300);
    Save(&host, QStringLiteral("article-issues"));
    ReleaseSharedHighlighter();
}

// A host with a status bar, so the chain's messages can be seen.
class StatusChildHost : public TestChildHost
{
public:
    // The pane is created with the host as its parent. resizeEvent places it by hand.
    StatusChildHost() : m_status(NewForm<TVURStatusbarPane>(this)) {}
    // Keeps the base class behaviour and also shows the message in the visible pane.
    void ShowStatusMessage(const QString &text, VURColors::TVURColor color, bool hold, bool lowPriority) override
    {
        TestChildHost::ShowStatusMessage(text, color, hold, lowPriority);
        m_status->ShowMessage(text, color, hold, lowPriority);
    }
    void ShowStatusInfo(const QString &text) override { m_status->SetInfoText(text); }

protected:
    // Gives the MDI area everything above the pane's hinted height. For example, with a 24 px hint
    // in a 760x480 host, the area is 760x456 and the bar sits at y 456.
    void resizeEvent(QResizeEvent *) override
    {
        const int barHeight = m_status->sizeHint().height();
        Area()->setGeometry(0, 0, width(), height() - barHeight);
        m_status->setGeometry(0, height() - barHeight, width(), barHeight);
    }

private:
    TVURStatusbarPane *m_status;
};

// An article before the verifier runs, the run window while it runs, and
// the article with its issues and the count afterwards.
void VerificationSequence()
{
    LangManager()->SetLanguage(QStringLiteral("enu"));
    SetSharedHighlighter(std::make_unique<TVMIZHighlighter>());
    StandInInstallation mizar;
    ArticleFolder folder;
    // The header is three lines and each theorem adds six, so the article has 183 lines.
    QByteArray text = "environ\n vocabularies XBOOLE_0, TARSKI;\nbegin\n";
    for (int i = 1; i <= 30; ++i) {
        text += "theorem Th" + QByteArray::number(i) + ":\n  for X being set holds X c= X\nproof\n"
                "  let X be set;\n  thus thesis by A" + QByteArray::number(i) + ", TARSKI:def 3;\nend;\n";
    }
    folder.Write(QStringLiteral("ring_1.miz"), text);
    folder.Script(QStringLiteral("ring_1"), "verifier issue 8 33 144\nverifier issue 14 20 4\n"
                                            "verifier issue 14 33 144\nverifier delay 400\n");
    StatusChildHost host;
    // The status routines reach the host as the program's main window.
    auto *app = static_cast<TVURAppGUI *>(GetApp());
    app->SetMainWindow(&host);
    host.resize(760, 480);
    host.show();
    auto *article = NewForm<TVMIZChildEditForm>(&host);
    article->OpenFile(folder.File(QStringLiteral("ring_1.miz")));
    ApplyEditorSettings(article->SynEdit(), EditorSettings(), SharedHighlighter());
    RunEventLoopFor(300);
    Save(&host, QStringLiteral("chain-1-before"));
    // The callback declines any modal that is not a run window for the verifier by returning
    // false. For the verifier's window it waits a second, pictures the window and returns true.
    ModalDriver runWindow([](QWidget *modal) {
        auto *form = qobject_cast<TVMIZRunForm *>(modal);
        if (!form || !form->ProgramPath().endsWith(QStringLiteral("/verifier")))
            return false;
        RunEventLoopFor(1000);
        Save(form, QStringLiteral("chain-2-run-window"));
        return true;
    });
    // Starts the verifier from the article. The run window appears inside this call and is caught
    // by runWindow above.
    article->MizarRunVerifierActionExecute();
    RunEventLoopFor(300);
    Save(&host, QStringLiteral("chain-3-after"));
    // The host is a local that is destroyed at return, so it is removed as the main window first.
    app->SetMainWindow(nullptr);
    ReleaseSharedHighlighter();
}

// Shows a non-modal dialog, gives it 150 ms to paint, saves it and hides it. No ModalDriver is
// needed here because show does not block.
void ShowAndSave(QWidget *dialog, const QString &name)
{
    dialog->show();
    RunEventLoopFor(150);
    Save(dialog, name);
    dialog->hide();
}

// The search, help and detector dialogs in both languages.
void Dialogs()
{
    // One search state, with a text, a two-entry history and a replacement, is loaded into both
    // the find form and the replace form.
    TVURSearchState state;
    state.searchText = QStringLiteral("A1");
    state.findHistory = {QStringLiteral("A1"), QStringLiteral("TARSKI:def 3")};
    state.replaceText = QStringLiteral("A2");
    for (const char *code : {"enu", "plk"}) {
        const QString language = QString::fromLatin1(code);
        LangManager()->SetLanguage(language);
        auto find = MakeForm<TVURSearchFindForm>();
        find->LoadState(state);
        ShowAndSave(find.get(), QStringLiteral("find-") + language);
        auto replace = MakeForm<TVURSearchReplaceForm>();
        replace->LoadState(state);
        ShowAndSave(replace.get(), QStringLiteral("replace-") + language);
        auto confirm = MakeForm<TVURSearchConfirmForm>();
        confirm->SetSearchText(QStringLiteral("x & y"));
        ShowAndSave(confirm.get(), QStringLiteral("confirm-") + language);
        auto topics = MakeForm<TVMIZHelpContextDialog>(nullptr, QStringLiteral("end"));
        topics->AddTopic(QStringLiteral("structure.html#end"));
        topics->AddTopic(QStringLiteral("proofs.html#end"));
        ShowAndSave(topics.get(), QStringLiteral("topics-") + language);
        auto line = MakeForm<TVURSearchLineForm>(nullptr, 1, 1405);
        ShowAndSave(line.get(), QStringLiteral("goto-line-") + language);
        auto incremental = MakeForm<TVURSearchIncrementalForm>();
        ShowAndSave(incremental.get(), QStringLiteral("incremental-") + language);
        // Every entry of the detector selection is set to true before the dialog is built.
        VMIZDetectors::Selection().fill(true);
        auto detectors = MakeForm<TVMIZDetectorsDialog>();
        ShowAndSave(detectors.get(), QStringLiteral("detectors-") + language);
    }
}

// Must be called just before the call that opens the modal window. The driver is allocated on the
// heap so it outlives this function.
void SaveModal(const QString &name)
{
    // Waits for the next modal window, pictures it and closes it.
    auto *driver = new ModalDriver([name](QWidget *modal) {
        RunEventLoopFor(300);
        Save(modal, name);
        modal->close();
    });
    // The driver is deleted after 5 s whether or not a modal window appeared.
    QTimer::singleShot(5000, [driver] { delete driver; });
}

// Makes the program's main window in a language; the settings the last
// pictures left name a language of their own, so it is set again after.
void CreateMainForm(TVMIZMainForm &form, const char *language)
{
    LangManager()->SetLanguage(QString::fromLatin1(language));
    // The form is registered as the main window before FormCreate runs.
    static_cast<TVURAppGUI *>(GetApp())->SetMainWindow(&form);
    form.FormCreate();
    LangManager()->SetLanguage(QString::fromLatin1(language));
    // The form's texts are refreshed for the language that was set again.
    form.LanguageChanged();
}

// The program's main window with three articles, their tabs, the Window
// menu, the window list and the about window, in both languages.
void MainWindow()
{
    ArticleFolder folder;
    TVMIZHighlighter source;
    QString sample = ExpandSample(source.GetSampleText(), 2);
    sample.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    folder.Write(QStringLiteral("ring_1.miz"), sample.toUtf8());
    folder.Write(QStringLiteral("xboole_0.miz"), "environ\nbegin\n");
    folder.Write(QStringLiteral("card_fil.miz"), "environ\nbegin\n");
    for (const char *language : {"enu", "plk"}) {
        const QString suffix = QLatin1Char('-') + QLatin1String(language);
        TVMIZMainForm form;
        CreateMainForm(form, language);
        form.showNormal();
        form.resize(900, 600);
        RunEventLoopFor(200);
        for (const char *name : {"xboole_0.miz", "card_fil.miz", "ring_1.miz"})
            form.OpenFileInNewWindow(folder.File(QString::fromLatin1(name)));
        // The third window is ring_1, which was opened last. QList::value returns nullptr when
        // there is no such index, and qobject_cast of nullptr is nullptr, so the step is then
        // skipped.
        if (auto *article = qobject_cast<TVMIZChildEditForm *>(form.ChildWindows().value(2)))
            article->SetModified(true);
        RunEventLoopFor(300);
        Save(&form, QStringLiteral("main-window") + suffix);
        const QList<std::pair<QMenu *, const char *>> menus = {
            {form.FileMenu(), "file-menu"},     {form.EditMenu(), "edit-menu"},
            {form.SearchMenu(), "search-menu"}, {form.MacroMenu(), "macro-menu"},
            {form.ProcessMenu(), "process-menu"}, {form.WindowMenu(), "window-menu"}};
        for (const auto &[menu, name] : menus) {
            const QString file = QLatin1String(name) + suffix;
            // exec blocks, so this timer is armed first. After 300 ms it pictures the menu and
            // closes it, which returns exec. The visibility check skips a menu that is already
            // gone.
            QTimer::singleShot(300, [menu, file] {
                if (menu->isVisible()) {
                    Save(menu, file);
                    menu->close();
                }
            });
            // Every menu pops up at the same point, 200,30 in form coordinates.
            menu->exec(form.mapToGlobal(QPoint(200, 30)));
        }
        // Each SaveModal is armed before the action that opens the modal window.
        SaveModal(QStringLiteral("window-list") + suffix);
        form.MainAction("WindowListAction")->trigger();
        SaveModal(QStringLiteral("about") + suffix);
        form.MainAction("HelpAboutAction")->trigger();
        // Clears every article's modified flag before the form is destroyed at the end of the
        // iteration.
        for (QMdiSubWindow *sub : form.ClientArea()->subWindowList()) {
            if (auto *article = qobject_cast<TVMIZChildEditForm *>(sub->widget()))
                article->SetModified(false);
        }
        // The main window is cleared before the stack form goes out of scope.
        static_cast<TVURAppGUI *>(GetApp())->SetMainWindow(nullptr);
    }
}

// The questions that keep a user's text: closing with unsaved changes, an
// article changed and deleted by another program, Reload, a Latin-1 article
// about to become UTF-8, and a recovery copy left by a crash.
void SafetyQuestions()
{
    ArticleFolder folder;
    folder.Write(QStringLiteral("ring_1.miz"), "environ\nbegin\n");
    folder.Write(QStringLiteral("latin.miz"), ":: Za\xbf\xf3\xb3\xe6\nbegin\n");
    for (const char *language : {"enu", "plk"}) {
        const QString suffix = QLatin1Char('-') + QLatin1String(language);
        // The recovery record names xboole_0.miz, which is never written to the folder. It is
        // stored before the form is created.
        VURRecoveryStore::TVURRecord record;
        record.id = QStringLiteral("snapshot");
        record.fileName = folder.File(QStringLiteral("xboole_0.miz"));
        record.saved = QDateTime::currentDateTimeUtc();
        record.text = "environ\nbegin\n";
        VURRecoveryStore::Write(VURRecoveryStore::Folder(), record);
        TVMIZMainForm form;
        CreateMainForm(form, language);
        // The copy is offered at the first idle moment.
        SaveModal(QStringLiteral("recovery-question") + suffix);
        form.showNormal();
        form.resize(900, 600);
        RunEventLoopFor(600);
        // The record is removed after the question has been pictured.
        VURRecoveryStore::Remove(VURRecoveryStore::Folder(), record.id);

        form.OpenFileInNewWindow(folder.File(QStringLiteral("ring_1.miz")));
        // The active child is taken as the window that was just opened.
        auto *article = qobject_cast<TVMIZChildEditForm *>(form.ActiveChildForm());
        article->SynEdit()->insert(QStringLiteral("theorem "));
        RunEventLoopFor(100);
        // The file is rewritten after the edit, so the article has unsaved text and a changed file
        // at the same time.
        folder.Write(QStringLiteral("ring_1.miz"), "environ\nbegin\nchanged elsewhere\n");
        SaveModal(QStringLiteral("changed-on-disk") + suffix);
        article->CheckDiskChange();
        SaveModal(QStringLiteral("reload-question") + suffix);
        article->FileReloadActionExecute();
        // The file is deleted to raise the deleted-on-disk question, then written back and
        // reopened so the article is whole again.
        QFile::remove(folder.File(QStringLiteral("ring_1.miz")));
        SaveModal(QStringLiteral("deleted-on-disk") + suffix);
        article->CheckDiskChange();
        folder.Write(QStringLiteral("ring_1.miz"), "environ\nbegin\n");
        article->ReopenFile();

        form.OpenFileInNewWindow(folder.File(QStringLiteral("latin.miz")));
        auto *latin = qobject_cast<TVMIZChildEditForm *>(form.ActiveChildForm());
        // ł (U+0142) has no Latin-1 code, so this edit cannot be saved in the article's current
        // encoding.
        latin->SynEdit()->insert(QStringLiteral("\u0142"));
        SaveModal(QStringLiteral("latin1-question") + suffix);
        latin->QuerySave();
        // latin is still modified at this point, so closing the form raises the question.
        SaveModal(QStringLiteral("close-question") + suffix);
        form.close();
        SaveModal(QStringLiteral("no-answer") + suffix);
        ShowError(TVURAppGUIForm::NoAnswerText());
        // The flag is cleared so that nothing remains unsaved when the form is destroyed.
        latin->SetModified(false);
        static_cast<TVURAppGUI *>(GetApp())->SetMainWindow(nullptr);
    }
}

// Every page of the preferences in both languages.
void Preferences()
{
    // The shared highlighter is created before any preferences dialog is made.
    CreateSharedHighlighter();
    for (const char *language : {"enu", "plk"}) {
        LangManager()->SetLanguage(QString::fromLatin1(language));
        auto dialog = MakeForm<TZOKPrefsDialogForm>(nullptr);
        dialog->show();
        for (int page = 0; page < dialog->MasterPane()->GetPaneCount(); ++page) {
            dialog->MasterPane()->SetActivePageIndex(page);
            RunEventLoopFor(150);
            Save(dialog.get(), QStringLiteral("prefs-%1-%2").arg(page + 1).arg(QLatin1String(language)));
        }
        dialog->hide();
    }
}

// Qt's own dialogs as the program opens them, in both languages: their texts
// come from Qt's translations.
void ToolkitDialogs()
{
    for (const char *language : {"enu", "plk"}) {
        LangManager()->SetLanguage(QString::fromLatin1(language));
        const QString suffix = QLatin1Char('-') + QLatin1String(language);
        QColorDialog colors(QColor(128, 0, 0));
        // DontUseNativeDialog makes Qt draw the dialog itself, so grab captures it.
        colors.setOption(QColorDialog::DontUseNativeDialog);
        colors.show();
        RunEventLoopFor(150);
        Save(&colors, QStringLiteral("color-chooser") + suffix);
        QFontDialog fonts(EditorFont(QStringLiteral("Courier New"), 10));
        fonts.setOption(QFontDialog::DontUseNativeDialog);
        fonts.show();
        RunEventLoopFor(150);
        Save(&fonts, QStringLiteral("font-chooser") + suffix);
        // The file dialog opens on the system temporary folder in save mode and is given 300 ms to
        // fill.
        QFileDialog files(nullptr, QString(), QDir::tempPath());
        files.setOption(QFileDialog::DontUseNativeDialog);
        files.setAcceptMode(QFileDialog::AcceptSave);
        files.show();
        RunEventLoopFor(300);
        Save(&files, QStringLiteral("save-dialog") + suffix);
    }
}

// Every drawn toolbar picture at 16, 24 and 32 pixels, at twice the scale,
// and disabled.
void ToolbarIcons()
{
    const QStringList commands = VURToolbarImages::DrawnCommands();
    const int cell = 40;
    QImage sheet(cell * 5, cell * int(commands.size()), QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int row = 0; row < commands.size(); ++row) {
        const QIcon icon = VURToolbarImages::DrawnIcon(commands.at(row));
        int column = 0;
        for (int size : {16, 24, 32})
            painter.drawPixmap(column++ * cell + 4, row * cell + 4, icon.pixmap(QSize(size, size)));
        QPixmap sharp = icon.pixmap(QSize(16, 16), 2.0);
        // The scale-2 pixmap is 32 px wide, and setting its ratio back to 1 draws it at that full
        // size instead of 16 px.
        sharp.setDevicePixelRatio(1.0);
        painter.drawPixmap(column++ * cell + 4, row * cell + 4, sharp);
        painter.drawPixmap(column * cell + 4, row * cell + 4, icon.pixmap(QSize(16, 16), QIcon::Disabled));
    }
    painter.end();
    // The sheet is saved beside the other pictures in g_dir.
    sheet.save(g_dir + QStringLiteral("/toolbar-icons.png"));
}

} // namespace

int main(int argc, char **argv)
{
    // Pictures go to the first argument, or to the current folder when none is given.
    g_dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // The main window opens the command line's files; the folder is none.
    int appArgc = 1;
    // The app sees only the program name, because appArgc is 1 while argv is passed unchanged.
    TVMIZApp app(appArgc, argv);
    SetCurrentApp(&app);
    QApplication::setWindowIcon(VURToolbarImages::DrawnIcon(QStringLiteral("Application")));
    LangManager()->SetCommandLineOverride(QStringList());
    MessageBoxes();
    RunWindow();
    StatusBar();
    HighlightedSample();
    EditorWindows();
    ArticleWithIssues();
    VerificationSequence();
    Dialogs();
    MainWindow();
    SafetyQuestions();
    ToolbarIcons();
    Preferences();
    ToolkitDialogs();
    // The current app is cleared before app is destroyed at return.
    SetCurrentApp(nullptr);
    return 0;
}

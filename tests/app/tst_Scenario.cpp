// A working session with the whole program, as main() starts it: an article
// from the command line, the verifier on the stand-in Mizar, the first
// issue, clearing the issues, saving, preferences in Polish with other
// colours, a detector run with one detector, a moved window, and exit. Then
// the article on disk, the settings written at exit, and a second start
// that brings everything back.
#include "EventLoop.h"
#include "ModalDriver.h"
#include "StandInInstallation.h"
#include "VMIZApp.h"
#include "VMIZDetectors.h"
#include "VMIZFiles.h"
#include "VMIZMainForm.h"
#include "VURChildEditSyn.h"
#include "VURLang.h"
#include "VURRecents.h"
#include "VURRegistry.h"
#include "VURSynEdit.h"
#include "ZOKPrefsDialog.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Registry root under which the checks after the first run open each section the program wrote at
// exit, such as "Language", "MainWindow", "Recents", "Colors\\Reserved Word" and "Detectors".
const QString kRoot = QStringLiteral("Software\\VUR Software\\Quill::MIZ\\");
// Normal geometry given to the main window just before the first exit. Afterwards only its width,
// read from the settings, and its size, after the restart, are compared; its position is never
// checked.
const QRect kPlacement(60, 50, 700, 480);

// A short article that both test functions write to disk. After the first session the file must
// equal it byte for byte. exitWithUnsavedWork expects it with one typed line in front.
const QByteArray kArticle = "environ\n"
                            " vocabularies XBOOLE_0;\n"
                            "begin\n"
                            "theorem Th1: for X being set holds X c= X\n"
                            "proof\n"
                            "  let X be set;\n"
                            "  thus thesis;\n"
                            "end;\n";

// Reaches the main window through the current application. It returns null when that application
// is not a TVURAppGUI or its main window is not a TVMIZMainForm, so the steps check the pointer
// before using it.
TVMIZMainForm *MainForm()
{
    auto *app = dynamic_cast<TVURAppGUI *>(GetApp());
    return app ? qobject_cast<TVMIZMainForm *>(app->MainWindow()) : nullptr;
}

// Runs the program as main() does, with the steps run once it is idle.
int RunProgram(const QStringList &arguments, const std::function<void(TVMIZMainForm *)> &steps)
{
    // The argv pointers point into these byte arrays, and the application receives argc and argv.
    // They are static so that both stay valid for as long as RunApp runs the program, as a Qt
    // application object requires of its argc and argv.
    static QList<QByteArray> storage;
    storage.clear();
    // The program name comes first, as argv[0], followed by one entry per argument.
    storage.append(QByteArrayLiteral("quill-miz"));
    for (const QString &argument : arguments)
        storage.append(argument.toLocal8Bit());
    // Filled only after storage holds every argument, with one data() pointer per byte array.
    static std::vector<char *> argv;
    argv.clear();
    for (QByteArray &argument : storage)
        argv.push_back(argument.data());
    // A null after the last argument, as the C convention for argv[argc] has it; argc below does
    // not count it.
    argv.push_back(nullptr);
    // Static for the same reason as storage: the application receives this count together with the
    // pointers.
    static int argc;
    argc = int(storage.size());
    VMIZFiles::LoadMizarMessages();
    // RunApp builds the application through this factory and runs it. Its result is returned here,
    // and each test compares it with 0 as the program's exit code.
    return RunApp([&steps] {
        auto app = std::make_unique<TVMIZApp>(argc, argv.data());
        // A zero-delay timer fires only once the event loop is running. It captures steps by
        // reference, which still refers to a live object because RunApp does not return until the
        // program has exited from inside this callback.
        QTimer::singleShot(0, [&steps] {
            TVMIZMainForm *form = MainForm();
            RunEventLoopFor(200);
            // The steps may end the program themselves (exitWithUnsavedWork closes the main
            // window), so the window is looked up again before the exit command is sent.
            steps(form);
            // Exit goes through the program's own exit command, so the settings are written as
            // they are when a user quits. The second half of workingSessionAndRestart reads those
            // settings.
            if (TVMIZMainForm *still = MainForm())
                still->MainAction("ProgramExitAction")->trigger();
        });
        return app;
    });
}

// Collects the lines that begin with "::>", the prefix of the program's issue lines, in text
// order. For kArticle, or for a text whose issues were cleared, the list is empty.
QStringList IssueLines(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("::>")))
            lines.append(line);
    }
    return lines;
}

} // namespace

class tst_Scenario : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void workingSessionAndRestart();
    void exitWithUnsavedWork();
};

// The program's own Cancel and Yes answers are scripted with AnswerBox, so the flow runs without a
// user.
void tst_Scenario::exitWithUnsavedWork()
{
    // Alt+F4 with a typed change: Cancel keeps the program and the text,
    // then Yes saves and the program ends with 0.
    ArticleFolder folder;
    folder.Write(QStringLiteral("ring_1.miz"), kArticle);
    const QString article = folder.File(QStringLiteral("ring_1.miz"));
    LangManager()->SetCommandLineOverride(QStringList());
    LangManager()->SetLanguage(QStringLiteral("enu"));
    bool keptAfterCancel = false;
    // The article path is the only argument, so the program opens it at start, as it would from a
    // shell.
    const int exitCode = RunProgram({article}, [&](TVMIZMainForm *form) {
        // Waits until exactly one article window exists, meaning the command-line article has been
        // opened.
        QVERIFY(RunEventLoopUntil([form] { return form->ChildWindows().size() == 1; }));
        auto *editor = qobject_cast<TVURChildEditSynForm *>(form->ActiveChildForm());
        editor->SynEdit()->setFocus();
        // The caret is at the start of the freshly opened text. The typed comment and Return
        // therefore give ":: typed\n" followed by kArticle, which is the file content expected
        // after the Yes.
        QTest::keyClicks(editor->SynEdit(), QStringLiteral(":: typed"));
        QTest::keyClick(editor->SynEdit(), Qt::Key_Return);
        {
            // The Cancel answerer lives only inside this block. It answers the close question
            // raised by Alt+F4 and is gone before the Yes answerer is made.
            const auto cancel = AnswerBox(QMessageBox::Cancel);
            QTest::keyClick(editor->SynEdit(), Qt::Key_F4, Qt::AltModifier);
            RunEventLoopFor(50);
        }
        // Checked after the run rather than with QVERIFY here. A QVERIFY failure only returns from
        // this lambda, whereas outside it the failure ends the test function. The flag requires
        // that the window is still shown, the text is still modified and the file on disk is
        // untouched.
        keptAfterCancel = form->isVisible() && editor->GetModified() && folder.Read(QStringLiteral("ring_1.miz")) == kArticle;
        const auto yes = AnswerBox(QMessageBox::Yes);
        // With the Yes answerer alive, closing saves the typed change and lets the program end.
        // Done() tells whether that question was actually answered.
        form->close();
        QVERIFY(yes->Done());
    });
    QVERIFY(keptAfterCancel);
    QCOMPARE(exitCode, 0);
    QCOMPARE(folder.Read(QStringLiteral("ring_1.miz")), ":: typed\n" + kArticle);
}

void tst_Scenario::workingSessionAndRestart()
{
    // Kept for the whole function, so the verifier command finds this installation during the
    // session.
    StandInInstallation mizar;
    ArticleFolder folder;
    folder.Write(QStringLiteral("ring_1.miz"), kArticle);
    // The run script for ring_1. Its single issue produces the marker and explanation lines
    // checked after the run: three "::>" lines, the first with "*4" and the last with "4:".
    folder.Script(QStringLiteral("ring_1"), "verifier issue 7 8 4\n");
    const QString article = folder.File(QStringLiteral("ring_1.miz"));
    // Clears any language given on the command line and selects English, so the first run starts
    // from English menus. This is why the Polish "&Plik" later proves that the preferences dialog
    // switched the language.
    LangManager()->SetCommandLineOverride(QStringList());
    LangManager()->SetLanguage(QStringLiteral("enu"));

    // Results are gathered into these variables during the first run and checked only after
    // RunProgram returns, outside the lambda.
    QStringList withIssues;
    int firstIssueLine = -1;
    QString afterClear;
    bool saved = false;
    QString polishMenu;
    const int firstExit = RunProgram({article}, [&](TVMIZMainForm *form) {
        QVERIFY(form);
        QVERIFY(RunEventLoopUntil([form] { return form->ChildWindows().size() == 1; }));
        auto *editor = qobject_cast<TVURChildEditSynForm *>(form->ActiveChildForm());
        QVERIFY(editor);
        RunEventLoopFor(50);
        // ChildProxy gives the main window's command that is bound to the active article's command
        // of that name.
        form->ChildProxy("MizarRunVerifierAction")->trigger();
        // Waits up to 20000 ms for the verifier's issue lines to appear in the editor text.
        QVERIFY(RunEventLoopUntil([editor] { return !IssueLines(editor->Text()).isEmpty(); }, 20000));
        withIssues = IssueLines(editor->Text());
        // The caret is put at the top so that First issue has to move it. The short wait lets the
        // commands' states settle as they would between keys.
        editor->SynEdit()->setCursorPosition(0, 0);
        RunEventLoopFor(30);
        form->ChildProxy("ProcessMsgFirstAction")->trigger();
        int index = 0;
        editor->SynEdit()->getCursorPosition(&firstIssueLine, &index);
        {
            const auto yes = AnswerBox(QMessageBox::Yes);
            // Clearing issues asks a question first; the Yes answerer exists only for this
            // command.
            form->ChildProxy("ProcessMsgClearAction")->trigger();
        }
        afterClear = editor->Text();
        RunEventLoopFor(30);
        form->ChildProxy("FileSaveAction")->trigger();
        // Saving clears the modified flag. The file on disk must equal kArticle afterwards,
        // because the issue lines were cleared before the save.
        saved = !editor->GetModified();

        // A detector run with only "relprem" chosen.
        {
            // The driver acts only on the detectors dialog. For any other modal window it returns
            // false and does nothing.
            const ModalDriver choose([](QWidget *modal) {
                auto *dialog = qobject_cast<TVMIZDetectorsDialog *>(modal);
                if (!dialog)
                    return false;
                auto *list = dialog->findChild<QListWidget *>(QStringLiteral("ChecksListBox"));
                // Every detector but relprem is unticked. The settings written at exit must then
                // show relprem true and chklab false, and the restart must restore exactly this
                // choice.
                for (int i = 0; i < list->count(); ++i)
                    list->item(i)->setCheckState(VMIZDetectors::DetectorName(i) == QStringLiteral("relprem") ? Qt::Checked : Qt::Unchecked);
                dialog->AcceptButton()->click();
                return true;
            });
            form->ChildProxy("MizarRunAllChecksAction")->trigger();
            // Gives the run of the single chosen detector time to finish before the preferences
            // step.
            RunEventLoopFor(300);
        }

        // Preferences: Polish, reserved words without bold.
        {
            const ModalDriver prefs([](QWidget *modal) {
                auto *dialog = qobject_cast<TZOKPrefsDialogForm *>(modal);
                if (!dialog)
                    return false;
                auto *languages = dialog->findChild<QListWidget *>(QStringLiteral("AppLangsListBox"));
                // The row of "plk" is found through the language manager's list. If "plk" were
                // missing, indexOf would give -1, no row would be current, and the "&Plik" check
                // would fail.
                languages->setCurrentRow(int(LangManager()->Languages().indexOf(QStringLiteral("plk"))));
                auto *colors = dialog->findChild<QListWidget *>(QStringLiteral("ColorsListBox"));
                colors->setCurrentItem(colors->findItems(QStringLiteral("Reserved words"), Qt::MatchExactly).value(0));
                // A click toggles the box, so bold ends up off only if it started on. Both the
                // settings check and the restart expect it off.
                dialog->findChild<QCheckBox *>(QStringLiteral("BoldCheckBox"))->click();
                dialog->AcceptButton()->click();
                return true;
            });
            form->MainAction("EditPrefsAction")->trigger();
        }
        // Read after the dialog is accepted, once the menus carry the new language's texts.
        polishMenu = form->FileMenu()->title();

        // The window is returned to its normal state before the geometry is set. The settings
        // therefore record Maximized as false and the normal width of kPlacement.
        form->showNormal();
        form->setGeometry(kPlacement);
        RunEventLoopFor(100);
    });
    QCOMPARE(firstExit, 0);
    // The marker under line 7, then the explanation at the end.
    QCOMPARE(withIssues.size(), 3);
    QVERIFY(withIssues.last().contains(QStringLiteral("4:")));
    QVERIFY(withIssues.first().contains(QStringLiteral("*4")));
    QCOMPARE(firstIssueLine, 7);
    QVERIFY(IssueLines(afterClear).isEmpty());
    QVERIFY(saved);
    QCOMPARE(polishMenu, QStringLiteral("&Plik"));

    // The article on disk is the original again.
    QCOMPARE(folder.Read(QStringLiteral("ring_1.miz")), kArticle);

    // The settings tree written at exit.
    TVURRegistry store;
    QVERIFY(store.OpenSection(kRoot, QStringLiteral("Language"), false));
    QCOMPARE(store.ReadString(QStringLiteral("Current"), QString()), QStringLiteral("plk"));
    store.CloseSection();
    QVERIFY(store.OpenSection(kRoot, QStringLiteral("MainWindow"), false));
    QVERIFY(!store.ReadBool(QStringLiteral("Maximized"), true));
    QCOMPARE(store.ReadInteger(QStringLiteral("Width"), 0), kPlacement.width());
    store.CloseSection();
    QVERIFY(store.OpenSection(kRoot, QStringLiteral("Recents"), false));
    QCOMPARE(store.ReadString(QStringLiteral("File0"), QString()), article);
    store.CloseSection();
    QVERIFY(store.OpenSection(kRoot, QStringLiteral("Colors\\Reserved Word"), false));
    QVERIFY(!store.ReadBool(QStringLiteral("Bold"), true));
    store.CloseSection();
    QVERIFY(store.OpenSection(kRoot, QStringLiteral("Detectors"), false));
    QVERIFY(store.ReadBool(QStringLiteral("relprem"), false));
    QVERIFY(!store.ReadBool(QStringLiteral("chklab"), true));
    store.CloseSection();

    // A second start brings it all back.
    VMIZDetectors::Selection().fill(true);
    LangManager()->SetLanguage(QStringLiteral("enu"));
    QString language;
    QRect placement;
    bool maximized = true;
    QString recent;
    bool bold = true;
    // Value-initialised to all false, then overwritten with the selection the second run loaded.
    std::array<bool, VMIZDetectors::kDetectorCount> detectors{};
    // No arguments this time: the article can come back only through the recent-files list.
    const int secondExit = RunProgram({}, [&](TVMIZMainForm *form) {
        QVERIFY(form);
        language = LangManager()->CurrentLanguage();
        placement = form->normalGeometry();
        maximized = form->isMaximized();
        // Count() is checked before At(0), so an empty list yields an empty name instead of
        // reading an entry that does not exist.
        recent = form->Recents()->List().Count() > 0 ? form->Recents()->List().At(0)->FileName() : QString();
        bold = SharedHighlighter()->AttributeByName(QStringLiteral("Reserved Word"))->FontStyle().testFlag(TSynHighlighterAttributes::Bold);
        detectors = VMIZDetectors::Selection();
    });
    QCOMPARE(secondExit, 0);
    QCOMPARE(language, QStringLiteral("plk"));
    QVERIFY(!maximized);
    // Only the size is compared; the position may differ from kPlacement.
    QCOMPARE(placement.size(), kPlacement.size());
    QCOMPARE(recent, article);
    QVERIFY(!bold);
    // Each detector must be selected exactly when its name is relprem, matching the dialog's
    // choice in the first run.
    for (int i = 0; i < VMIZDetectors::kDetectorCount; ++i)
        QCOMPARE(detectors[i], VMIZDetectors::DetectorName(i) == QStringLiteral("relprem"));
}

int main(int argc, char **argv)
{
    // The program makes its own application objects; this one only hosts
    // the test.
    tst_Scenario test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Scenario.moc"

/*
 * Tests the Mizar article window's process commands. The installation's programs follow a
 * per-article script written with m_folder->Script, and each logs its call into
 * "<stem>.standin.log". Each test opens an article, triggers a chain action, and then checks the
 * log, the .err file, the host's status text and colour, the program ends from LastRunEnds, and
 * the article's text and modified flag. init builds a fresh installation, folder, host and
 * application for every test, and cleanup tears them down in reverse order. Timer-driven helpers
 * answer the modal run and detector windows while a chain blocks. The last tests cover reference
 * tips taken from library abstracts and stepping through issue lines.
 */
#include "DosCommand.h"
#include "EventLoop.h"
#include "FileDialogDriver.h"
#include "MessageBoxRecorder.h"
#include "ModalDriver.h"
#include "StandInInstallation.h"
#include "TestChildHost.h"
#include "VMIZChildEdit.h"
#include "VMIZDetectors.h"
#include "VMIZFiles.h"
#include "VMIZHighlighter.h"
#include "VMIZRun.h"
#include "VURColors.h"
#include "VUREditorSettings.h"
#include "VURKernel.h"
#include "VURLang.h"
#include "VURMsgBar.h"
#include "VURSynEdit.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QHelpEvent>
#include <QToolTip>
#include <QDir>
#include <QFile>
#include <QTest>

#include <unistd.h>

namespace {

// Kept at namespace scope so the argument count and vector outlive each TestHostApp that init
// builds from them.
int g_argc = 1;
char g_arg0[] = "tst_VMIZChildEdit";
char *g_argv[] = {g_arg0, nullptr};

// Seven lines with 0-based indices 0 to 6. A script issue such as "5 16 4" uses 1-based lines, so
// it lands under "  x in A1 by A2;" (index 4), with the star at column 16.
const QByteArray kArticle = "environ\n"
                            " vocabularies XBOOLE_0;\n"
                            "begin\n"
                            "theorem\n"
                            "  x in A1 by A2;\n"
                            "  y in B;\n"
                            "end;\n";


// Cancels the run window of one program once the program is under way.
class RunCanceller
{
public:
    // `before` runs just before the click, while the chain waits.
    RunCanceller(const QString &program, const std::function<void()> &before)
    {
        // Polls every 20 ms. It acts only when the active modal is the run window of the named
        // program and that window's last output line starts with "Parser", so the program is known
        // to be running. Stopping the timer first makes the hook fire once.
        QObject::connect(&m_timer, &QTimer::timeout, [this, program, before] {
            auto *form = qobject_cast<TVMIZRunForm *>(QApplication::activeModalWidget());
            if (!form || !form->ProgramPath().endsWith(QLatin1Char('/') + program) || !form->Output()
                || form->Output()->Lines().isEmpty() || !form->Output()->Lines().last().startsWith(QLatin1String("Parser")))
                return;
            m_timer.stop();
            // Runs while the chain is still blocked, so `before` sees the status text and cursor
            // of a live run.
            before();
            form->CancelButton()->click();
        });
        m_timer.start(20);
    }

private:
    // The lambda captures `this`, so the object must stay put while the timer runs; destroying it
    // stops the polling.
    QTimer m_timer;
};

// Reads the failure a run window states and closes the window with Escape,
// as a user does once the output is read.
class FailureReader
{
public:
    // Polls every 20 ms and acts only once the run window shows its failure label. Windows that
    // end without a failure are left to close on their own.
    FailureReader()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *form = qobject_cast<TVMIZRunForm *>(QApplication::activeModalWidget());
            if (!form || !form->FailureLabel()->isVisible())
                return;
            failures.append(form->FailureLabel()->text());
            colors.append(form->FailureLabel()->palette().color(QPalette::WindowText));
            // Escape closes the window, so the chain can return to the test.
            QTest::keyClick(form, Qt::Key_Escape);
        });
        m_timer.start(20);
    }

    // Filled in step with colors, one entry per failure seen, so index i of both lists describes
    // the same window.
    QStringList failures;
    QList<QColor> colors;

private:
    QTimer m_timer;
};

// Answers the detector dialog: ticks the given entries and presses OK, or
// presses All when `all` is set.
std::unique_ptr<ModalDriver> ChooseDetectors(const QList<int> &ticked, bool all)
{
    // The callback returns false for any modal that is not the detector dialog, so other windows
    // are left alone. It returns true once it has answered, which is what Done() reports
    // afterwards.
    return std::make_unique<ModalDriver>([ticked, all](QWidget *modal) {
        auto *dialog = qobject_cast<TVMIZDetectorsDialog *>(modal);
        if (!dialog)
            return false;
        // Every entry is set explicitly, because init leaves all detectors selected and only the
        // listed indices may stay ticked. For example, {6, 5} ticks irrvoc and chklab.
        for (int i = 0; i < dialog->ChecksListBox()->count(); ++i)
            dialog->ChecksListBox()->item(i)->setCheckState(ticked.contains(i) ? Qt::Checked : Qt::Unchecked);
        (all ? dialog->AllButton() : dialog->AcceptButton())->click();
        return true;
    });
}

// "remflags 0, makeenv 0, verifier 134": how each program of the last chain ended.
QString Ends(const TVMIZChildEditForm *article)
{
    // The names and codes are joined in chain order, e.g. "remflags 0, makeenv 1" when makeenv
    // fails and the chain stops there.
    QStringList ends;
    for (const TVMIZProgramEnd &end : article->LastRunEnds())
        ends.append(end.program + QLatin1Char(' ') + QString::number(end.exitCode));
    return ends.join(QStringLiteral(", "));
}

QString Lines(const QStringList &lines)
{
    // Appends a final newline because the log ends each call with one. For example, {"a", "b"}
    // becomes "a\nb\n".
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace

// Each slot runs between init and cleanup, so no window, folder or installation carries over from
// one test to the next.
class tst_VMIZChildEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void commandTexts_data();
    void commandTexts();
    void cleanArticle_data();
    void cleanArticle();
    void environmentErrorsStopTheChain();
    void issuesWrittenIntoTheArticle();
    void blankLinesCount();
    void invalidNames_data();
    void invalidNames();
    void untitledArticleCancelled();
    void modifiedArticleSavedFirst();
    void missingProgram();
    void viewKept();
    void unchangedArticleKeepsItsUndo();
    void allChecksOrder_data();
    void allChecksOrder();
    void allChecksCancelled();
    void cancelledRun();
    void missingErrFile();
    void markingProgramsMissing();
    void misbehavingProgram_data();
    void misbehavingProgram();
    void mizfilesNamesAFile();
    void programThatCannotStart();
    void writeProtectedArticle();
    void referenceTips_data();
    void referenceTips();
    void referenceTipUnderTheMouse();
    void issueMessagesOnArrival();

private:
    // Writes the text to disk before opening, so the window reads a real file from the folder that
    // the programs work in.
    TVMIZChildEditForm *OpenArticle(const QString &name, const QByteArray &text = kArticle)
    {
        m_folder->Write(name, text);
        auto *article = NewForm<TVMIZChildEditForm>(m_host.get());
        article->OpenFile(m_folder->File(name));
        return article;
    }
    // The installation's programs append one line per call to this file beside the article. An
    // empty result means no program ran.
    QString Log(const QString &article) const
    {
        return QString::fromUtf8(m_folder->Read(article + QStringLiteral(".standin.log")));
    }

    // Destroyed last in cleanup, after the window and the application that may still point at its
    // programs.
    std::unique_ptr<StandInInstallation> m_mizar;
    std::unique_ptr<ArticleFolder> m_folder;
    std::unique_ptr<TestChildHost> m_host;
    // Built from m_host in init, so cleanup resets it before the host.
    std::unique_ptr<TestHostApp> m_app;
};

void tst_VMIZChildEdit::initTestCase()
{
    // Set once for the whole run, since every article window uses the shared highlighter.
    SetSharedHighlighter(std::make_unique<TVMIZHighlighter>());
}

void tst_VMIZChildEdit::init()
{
    // Clears global state that earlier tests change: the language (commandTexts switches it), the
    // editor settings and the detector selection.
    LangManager()->SetCommandLineOverride(QStringList());
    LangManager()->SetLanguage(QStringLiteral("enu"));
    EditorSettings() = TVUREditorSettings();
    VMIZDetectors::Selection().fill(true);
    m_mizar = std::make_unique<StandInInstallation>();
    m_folder = std::make_unique<ArticleFolder>();
    m_host = std::make_unique<TestChildHost>();
    m_app = std::make_unique<TestHostApp>(g_argc, g_argv, m_host.get());
    // Shown so that windows, tooltips and mouse clicks have real geometry.
    m_host->show();
}

void tst_VMIZChildEdit::cleanup()
{
    // Reset order is the reverse of creation: application, host, folder, installation.
    m_app.reset();
    m_host.reset();
    m_folder.reset();
    m_mizar.reset();
    // A busy cursor is set during runs (cancelledRun checks it). Every path, including cancel and
    // failure, must restore it before the test ends.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void tst_VMIZChildEdit::commandTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("verifier");
    QTest::addColumn<QString>("irrths");
    // The ampersand marks the accelerator, so each translation must keep its own.
    QTest::newRow("English") << "enu" << "Run &verifier" << "Detect irrelevant \"t&heorems\" and \"schemes\" directives";
    QTest::newRow("Polish") << "plk" << "Uruchom &weryfikator" << "Znajdź nieistotne dyrektywy \"t&heorems\" i \"schemes\"";
}

void tst_VMIZChildEdit::commandTexts()
{
    QFETCH(QString, language);
    QFETCH(QString, verifier);
    QFETCH(QString, irrths);
    LangManager()->SetLanguage(language);
    TVMIZChildEditForm *article = OpenArticle(QStringLiteral("ring_1.miz"));
    QCOMPARE(article->Action("MizarRunVerifierAction")->text(), verifier);
    QCOMPARE(article->Action("MizarRunVerifierAction")->shortcut(), QKeySequence(Qt::Key_F9));
    QCOMPARE(article->Action("MizarRunAllChecksAction")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F9));
    QCOMPARE(article->Action("MizarIrrThsAction")->text(), irrths);
    QStringList names;
    // Besides collecting names, each chain command must appear in the "Process" category.
    for (const TVMIZChainCommand &command : MizarChainCommands()) {
        names.append(QString::fromLatin1(command.name));
        QCOMPARE(article->Action(command.name)->property("category").toString(), QStringLiteral("Process"));
    }
    // The order of MizarChainCommands must match this list.
    QCOMPARE(names, QStringList({"MizarRunVerifierAction", "MizarRunAllChecksAction", "MizarInaccAction",
                                 "MizarRelInferAction", "MizarRelItersAction", "MizarRelPremAction",
                                 "MizarTrivDemoAction", "MizarChkLabAction", "MizarIrrVocAction",
                                 "MizarIrrThsAction"}));
}

void tst_VMIZChildEdit::cleanArticle_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain folder") << QString();
    // Blanks, Polish letters and both quote kinds in the folder path test how the article's path
    // reaches the programs.
    QTest::newRow("blanks and national letters") << QStringLiteral("mój katalog 'ż\"");
}

void tst_VMIZChildEdit::cleanArticle()
{
    QFETCH(QString, folder);
    QString name = QStringLiteral("ring_1.miz");
    if (!folder.isEmpty()) {
        // The article goes into a subfolder, and name becomes a path relative to the test folder.
        QVERIFY(QDir(m_folder->Path()).mkdir(folder));
        name = folder + QStringLiteral("/ring_1.miz");
    }
    TVMIZChildEditForm *article = OpenArticle(name);
    article->Action("MizarRunVerifierAction")->trigger();
    // chopped(4) drops ".miz", so the log and .err sit beside the article even inside the
    // subfolder.
    const QString stem = name.chopped(4);
    // The log shows bare names: remflags gets the file with its extension, while makeenv and
    // verifier get the stem.
    QCOMPARE(Log(stem), QStringLiteral("remflags ring_1.miz\nmakeenv ring_1\nverifier ring_1\n"));
    QCOMPARE(m_folder->Read(stem + QStringLiteral(".err")), QByteArray());
    QCOMPARE(m_host->statusText, QStringLiteral("THANKS, O.K."));
    QCOMPARE(m_host->statusColor, VURColors::kDarkGreen);
    QCOMPARE(Ends(article), QStringLiteral("remflags 0, makeenv 0, verifier 0"));
    // A clean run leaves the text byte for byte as it was.
    QCOMPARE(article->Text().toUtf8(), kArticle);
    QVERIFY(!article->GetModified());
}

void tst_VMIZChildEdit::environmentErrorsStopTheChain()
{
    // Two environment issues make makeenv end with code 1, which the test expects to stop the
    // chain before verifier.
    m_folder->Script(QStringLiteral("ring_1"), "makeenv issue 2 22 801\nmakeenv issue 2 22 803\n");
    TVMIZChildEditForm *article = OpenArticle(QStringLiteral("ring_1.miz"));
    article->Action("MizarRunVerifierAction")->trigger();
    // After the stop, errflag and addfmsg still mark the issues. addfmsg is given the installation
    // directory with "mizar" appended.
    QCOMPARE(Log(QStringLiteral("ring_1")),
             Lines({"remflags ring_1.miz", "makeenv ring_1", "errflag ring_1.miz",
                    "addfmsg ring_1.miz " + m_mizar->Dir() + "mizar"}));
    QCOMPARE(m_folder->Read(QStringLiteral("ring_1.err")), QByteArray("2 22 801\n2 22 803\n"));
    QCOMPARE(m_host->statusText, QStringLiteral("SORRY, issues found: 2"));
    QCOMPARE(m_host->statusColor, VURColors::kDarkRed);
    QCOMPARE(Ends(article), QStringLiteral("remflags 0, makeenv 1"));
    QVERIFY(article->Text().contains(QStringLiteral("\n::>                  *801,803\n")));
}

void tst_VMIZChildEdit::issuesWrittenIntoTheArticle()
{
    // The first and third issues repeat, yet all three count; both copies appear as "*4,4" on one
    // marker line.
    m_folder->Script(QStringLiteral("ring_1"), "verifier issue 5 16 4\nverifier issue 6 8 144\nverifier issue 5 16 4\n");
    TVMIZChildEditForm *article = OpenArticle(QStringLiteral("ring_1.miz"));
    article->Action("MizarRunVerifierAction")->trigger();
    QCOMPARE(m_host->statusText, QStringLiteral("SORRY, issues found: 3"));
    // Issue "5 16 4": "::>" takes columns 1 to 3 and twelve blanks fill 4 to 15, so the star sits
    // at 16. Issue "6 8 144" puts its star at column 8. Each explanation is listed once at the
    // end.
    const QString expected = QStringLiteral("environ\n"
                                            " vocabularies XBOOLE_0;\n"
                                            "begin\n"
                                            "theorem\n"
                                            "  x in A1 by A2;\n"
                                            "::>            *4,4\n"
                                            "  y in B;\n"
                                            "::>    *144\n"
                                            "end;\n"
                                            "::>\n"
                                            "::> 4: This inference is not accepted\n"
                                            "::> 144: Unknown label\n");
    QCOMPARE(article->Text(), expected);
    // The window and the file agree after the run, and the window is not marked modified.
    QCOMPARE(m_folder->Read(QStringLiteral("ring_1.miz")), expected.toUtf8());
    QVERIFY(!article->GetModified());

    // The bar marks the two marker lines, and the issue commands step to them.
    RunEventLoopUntil([article] { return article->MsgBar()->LineMarks().size() == 13; });
    const std::vector<quint8> &marks = article->MsgBar()->LineMarks();
    QCOMPARE(marks.size(), size_t(13));
    QCOMPARE(marks[5], quint8(TVURMsgBarPane::IssueMark));
    QCOMPARE(marks[7], quint8(TVURMsgBarPane::IssueMark));
    QCOMPARE(marks[4], quint8(TVURMsgBarPane::NoMark));
    article->SynEdit()->setCursorPosition(0, 0);
    article->Action("ProcessMsgNextAction")->trigger();
    int line = 0, index = 0;
    article->SynEdit()->getCursorPosition(&line, &index);
    QCOMPARE(line, 5);
    article->Action("ProcessMsgNextAction")->trigger();
    article->SynEdit()->getCursorPosition(&line, &index);
    QCOMPARE(line, 7);

    // A click on the error number of an explanation shows its message.
    VMIZFiles::LoadMizarMessages();
    QsciScintilla *editor = article->SynEdit();
    const long position = editor->positionFromLineIndex(10, 4);
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {},
                      QPoint(int(editor->SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0UL, position)) + 2,
                             int(editor->SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0UL, position)) + 4));
    QCOMPARE(m_host->statusText, QStringLiteral("#4: This inference is not accepted"));

    // A second run cleans the article first, so the flags are not doubled.
    article->Action("MizarRunVerifierAction")->trigger();
    QCOMPARE(article->Text(), expected);
}

void tst_VMIZChildEdit::blankLinesCount()
{
    // "blank" writes an empty line into the .err. The test expects it counted as an issue, giving
    // 3.
    m_folder->Script(QStringLiteral("ring_1"), "verifier issue 5 16 4\nverifier issue 6 8 144\nverifier blank\n");
    TVMIZChildEditForm *article = OpenArticle(QStringLiteral("ring_1.miz"));
    article->Action("MizarRunVerifierAction")->trigger();
    QCOMPARE(m_host->statusText, QStringLiteral("SORRY, issues found: 3"));
    QCOMPARE(m_folder->Read(QStringLiteral("ring_1.err")), QByteArray("5 16 4\n6 8 144\n\n"));
}

void tst_VMIZChildEdit::invalidNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("said");
    // Both rows share only the first part of the message, which is why the check uses contains.
    const QString rule = QStringLiteral("Invalid file name.\n\nMizar file names must start with a letter,");
    QTest::newRow("digit first") << "1st.miz" << rule;
    QTest::newRow("hyphen") << "my-art.miz" << rule;
    QTest::newRow("other extension") << "ring_1.txt" << rule;
    // The programs look for the name with ".miz" and would not find it.
    const QString small = QStringLiteral("the article's extension must be \".miz\", in small letters.");
    QTest::newRow("capital extension") << "RING_1.MIZ" << small;
    QTest::newRow("mixed extension") << "a.Miz" << small;
}

void tst_VMIZChildEdit::invalidNames()
{
    QFETCH(QString, name);
    QFETCH(QString, said);
    // Each case stops before any program runs, after one message box.
    TVMIZChildEditForm *article = OpenArticle(name);
    MessageBoxRecorder boxes;
    article->Action("MizarRunVerifierAction")->trigger();
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts.first().contains(said), qPrintable(boxes.texts.first()));
    // The message must use plain newlines only.
    QVERIFY(!boxes.texts.first().contains(QLatin1Char('\r')));
    QCOMPARE(m_host->statusMessages, 0);
    // The folder holds only the article, so no log or .err was created.
    QCOMPARE(QDir(m_folder->Path()).entryList(QDir::Files), QStringList{name});
}

void tst_VMIZChildEdit::untitledArticleCancelled()
{
    auto *article = NewForm<TVMIZChildEditForm>(m_host.get());
    // An untitled article must be saved before a run, so the action asks for a file name.
    article->InitUntitled(1);
    article->SetText(QString::fromUtf8(kArticle));
    // ChooseFile is given no name. The test expects the dialog answered, the article still
    // untitled, no status message and nothing written.
    const auto dialog = ChooseFile(QString());
    article->Action("MizarRunVerifierAction")->trigger();
    QVERIFY(dialog->Done());
    QVERIFY(article->GetUntitled());
    QCOMPARE(m_host->statusMessages, 0);
    QVERIFY(QDir(m_folder->Path()).isEmpty());
}

void tst_VMIZChildEdit::modifiedArticleSavedFirst()
{
    TVMIZChildEditForm *article = OpenArticle(QStringLiteral("ring_1.miz"));
    article->SynEdit()->append(QStringLiteral("theorem\n  z in C;\n"));
    QVERIFY(article->GetModified());
    m_folder->Script(QStringLiteral("ring_1"), "verifier issue 9 3 4\n");
    article->Action("MizarRunVerifierAction")->trigger();
    QVERIFY(!article->GetModified());
    QVERIFY(article->Text().contains(QStringLiteral("  z in C;\n::>*4\n")));
}

void tst_VMIZChildEdit::missingProgram()
{
    // accom is removed, and PATH points at an empty folder so no other copy can be found.
    QVERIFY(QFile::remove(m_mizar->Program(QStringLiteral("accom"))));
    QTemporaryDir emptyPath;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", emptyPath.path().toLocal8Bit());
    TVMIZChildEditForm *article = OpenArticle(QStringLiteral("ring_1.miz"));
    MessageBoxRecorder boxes;
    article->Action("MizarIrrVocAction")->trigger();
    // PATH is restored before any check, so a failing comparison cannot leave it changed.
    qputenv("PATH", path);
    // The message names the installation directory that was searched.
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("Program accom not found\nin %1.").arg(m_mizar->Dir())});
    QCOMPARE(Log(QStringLiteral("ring_1")), QStringLiteral("remflags ring_1.miz\n"));
    QCOMPARE(m_host->statusText, QStringLiteral("accom could not be started."));
    // The chain stops at accom, and its end is recorded with kNotStarted.
    QCOMPARE(Ends(article), QStringLiteral("remflags 0, accom %1").arg(TDosCommand::kNotStarted));
}

void tst_VMIZChildEdit::viewKept()
{
    QByteArray text = kArticle;
    for (int i = 0; i < 120; ++i)
        text += "  a" + QByteArray::number(i) + " in B;\n";
    m_folder->Script(QStringLiteral("ring_1"), "verifier issue 5 16 4\nverifier issue 20 3 144\n");
    TVMIZChildEditForm *article = OpenArticle(QStringLiteral("ring_1.miz"), text);
    // Lets the editor lay out before scrolling.
    RunEventLoopFor(20);
    article->SetTopLine(30);
    article->SynEdit()->setSelection(40, 3, 41, 2);
    const QString topText = article->LineText(30);
    const QString caretText = article->LineText(40);
    article->Action("MizarRunVerifierAction")->trigger();
    QCOMPARE(m_host->statusText, QStringLiteral("SORRY, issues found: 2"));
    // The same text in view: two issue lines came in above it.
    QCOMPARE(article->TopLine(), 32);
    QCOMPARE(article->LineText(32), topText);
    int line = 0, index = 0;
    article->SynEdit()->getCursorPosition(&line, &index);
    QCOMPARE(line, 42);
    QCOMPARE(article->LineText(line), caretText);
    QCOMPARE(index, 3);
    QVERIFY(!article->SynEdit()->hasSelectedText());

    // Run again: the old issue lines go, the same ones come back; the view
    // stays on the same text.
    article->Action("MizarRunVerifierAction")->trigger();
    QCOMPARE(article->TopLine(), 32);
    article->SynEdit()->getCursorPosition(&line, &index);
    QCOMPARE(article->LineText(line), caretText);
}

void tst_VMIZChildEdit::unchangedArticleKeepsItsUndo()
{
    // No issue and no issue lines: the programs leave the article as it was,
    // and the window does not read it again.
    TVMIZChildEditForm *article = OpenArticle(QStringLiteral("ring_1.miz"));
    // The inserted comment makes the article modified. The run saves it, and the test expects the
    // undo history to survive.
    article->SynEdit()->setCursorPosition(0, 0);
    article->SynEdit()->insert(QStringLiteral(":: edited\n"));
    article->Action("MizarRunVerifierAction")->trigger();
    QCOMPARE(m_host->statusText, QStringLiteral("THANKS, O.K."));
    QVERIFY(!article->GetModified());
    // Undo stays available only if the window did not reread the file.
    QVERIFY(article->SynEdit()->isUndoAvailable());
}

void tst_VMIZChildEdit::allChecksOrder_data()
{
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QStringList>("programs");
    // Index 3 is relprem, which the test expects after makeenv; the other detectors expect accom.
    QTest::newRow("relprem") << QList<int>{3} << false << QStringList{"remflags", "makeenv", "relprem"};
    QTest::newRow("irrths") << QList<int>{7} << false << QStringList{"remflags", "accom", "irrths"};
    // Ticks given as {6, 5} still run chklab before irrvoc, so the chain's order decides, not the
    // order of ticking.
    QTest::newRow("chklab and irrvoc") << QList<int>{6, 5} << false
                                       << QStringList{"remflags", "accom", "chklab", "irrvoc"};
    QTest::newRow("All") << QList<int>{1} << true
                         << QStringList{"remflags", "accom", "inacc", "relinfer", "reliters", "relprem",
                                        "trivdemo", "chklab", "irrvoc", "irrths"};
}

void tst_VMIZChildEdit::allChecksOrder()
{
    QFETCH(QList<int>, ticked);
    QFETCH(bool, all);
    QFETCH(QStringList, programs);
    // Only relprem and irrths report issues, so the expected status depends on which of them the
    // row runs.
    m_folder->Script(QStringLiteral("ring_1"), "relprem issue 5 16 602\nirrths issue 2 22 706\n");
    TVMIZChildEditForm *article = OpenArticle(QStringLiteral("ring_1.miz"));
    const auto dialog = ChooseDetectors(ticked, all);
    article->Action("MizarRunAllChecksAction")->trigger();
    QVERIFY(dialog->Done());
    QStringList ran;
    // Keeps the first word of each log line, which is the program's name.
    for (const QString &line : Log(QStringLiteral("ring_1")).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        ran.append(line.section(QLatin1Char(' '), 0, 0));
    // Counts the scripted issues that will occur, e.g. 2 for the All row.
    const int issues = int(programs.contains(QStringLiteral("relprem"))) + int(programs.contains(QStringLiteral("irrths")));
    if (issues > 0)
        programs << QStringLiteral("errflag") << QStringLiteral("addfmsg");
    QCOMPARE(ran, programs);
    QCOMPARE(m_host->statusText, issues ? QStringLiteral("SORRY, issues found: %1").arg(issues)
                                        : QStringLiteral("THANKS, O.K."));
}

void tst_VMIZChildEdit::allChecksCancelled()
{
    TVMIZChildEditForm *article = OpenArticle(QStringLiteral("ring_1.miz"));
    // Presses Cancel on the detector dialog, and returns false for any other modal so it is not
    // answered.
    const auto dialog = std::make_unique<ModalDriver>([](QWidget *modal) {
        auto *detectors = qobject_cast<TVMIZDetectorsDialog *>(modal);
        if (detectors)
            detectors->CancelButton()->click();
        return detectors != nullptr;
    });
    article->Action("MizarRunAllChecksAction")->trigger();
    QVERIFY(dialog->Done());
    // An empty log means no program ran, not even remflags.
    QCOMPARE(Log(QStringLiteral("ring_1")), QString());
    QCOMPARE(m_host->statusMessages, 0);
}

void tst_VMIZChildEdit::cancelledRun()
{
    // "wait" keeps verifier running until the window is cancelled.
    m_folder->Script(QStringLiteral("ring_1"), "verifier wait\n");
    TVMIZChildEditForm *article = OpenArticle(QStringLiteral("ring_1.miz"));
    QString statusWhileRunning;
    Qt::CursorShape cursorWhileRunning = Qt::ArrowCursor;
    // The hook records the status text and the override cursor while verifier is running, just
    // before Cancel is clicked.
    RunCanceller canceller(QStringLiteral("verifier"), [&] {
        statusWhileRunning = m_host->statusText;
        if (const QCursor *cursor = QApplication::overrideCursor())
            cursorWhileRunning = cursor->shape();
    });
    article->Action("MizarRunVerifierAction")->trigger();
    QCOMPARE(statusWhileRunning, QStringLiteral("Checking..."));
    QCOMPARE(cursorWhileRunning, Qt::BusyCursor);
    QCOMPARE(Log(QStringLiteral("ring_1")), QStringLiteral("remflags ring_1.miz\nmakeenv ring_1\nverifier ring_1\n"));
    // A cancelled check is no success.
    QCOMPARE(m_host->statusText, QStringLiteral("verifier was cancelled."));
    QCOMPARE(m_host->statusColor, VURColors::kDarkRed);
    // Verifier's end is recorded with kStillActive, since it had not ended when it was stopped.
    QCOMPARE(Ends(article), QStringLiteral("remflags 0, makeenv 0, verifier %1").arg(TDosCommand::kStillActive));
    // A cancelled run leaves the text as it was.
    QCOMPARE(article->Text().toUtf8(), kArticle);
}

void tst_VMIZChildEdit::missingErrFile()
{
    // A flag line left in the file: remflags removes it on disk, and the
    // window keeps it because the chain ends before the reload.
    m_folder->Script(QStringLiteral("ring_1"), "verifier no-err\n");
    // "no-err" makes verifier leave no .err, so the chain cannot read its issues.
    TVMIZChildEditForm *article = OpenArticle(QStringLiteral("ring_1.miz"), kArticle + "::> old\n");
    MessageBoxRecorder boxes;
    article->Action("MizarRunVerifierAction")->trigger();
    QCOMPARE(boxes.texts.size(), 1);
    const QString errFile = m_folder->File(QStringLiteral("ring_1.err"));
    // The message quotes the full path of the .err file that was looked for.
    QCOMPARE(boxes.texts.first(), QStringLiteral("Cannot read file:\n\"%1\".\n\nFile not found.").arg(errFile));
    QCOMPARE(m_host->statusText, QStringLiteral("The check failed."));
    QCOMPARE(m_host->statusColor, VURColors::kDarkRed);
    QVERIFY(article->Text().endsWith(QStringLiteral("::> old\n")));
    QVERIFY(!m_folder->Read(QStringLiteral("ring_1.miz")).contains("::> old"));
}

void tst_VMIZChildEdit::markingProgramsMissing()
{
    // errflag and addfmsg are removed, and PATH is emptied as in missingProgram.
    QVERIFY(QFile::remove(m_mizar->Program(QStringLiteral("errflag"))));
    QVERIFY(QFile::remove(m_mizar->Program(QStringLiteral("addfmsg"))));
    QTemporaryDir emptyPath;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", emptyPath.path().toLocal8Bit());
    m_folder->Script(QStringLiteral("ring_1"), "verifier issue 5 16 4\nverifier issue 6 8 144\n");
    TVMIZChildEditForm *article = OpenArticle(QStringLiteral("ring_1.miz"));
    MessageBoxRecorder boxes;
    article->Action("MizarRunVerifierAction")->trigger();
    qputenv("PATH", path);
    // The test expects no message box, the issues still counted from the .err, and the article
    // left unmarked.
    QCOMPARE(boxes.texts, QStringList());
    QCOMPARE(m_host->statusText, QStringLiteral("SORRY, issues found: 2"));
    QCOMPARE(m_folder->Read(QStringLiteral("ring_1.err")), QByteArray("5 16 4\n6 8 144\n"));
    QCOMPARE(article->Text().toUtf8(), kArticle);
}

void tst_VMIZChildEdit::misbehavingProgram_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<bool>("annotated");
    QTest::addColumn<bool>("reported");
    // Red when the run failed, whatever it found before.
    QTest::addColumn<QString>("status");
    // The verifier's end as the run recorded it (SIGABRT is signal 6).
    QTest::addColumn<QString>("verifierEnd");
    const QString found = QStringLiteral("SORRY, issues found: 1");
    // A crash after one issue: the issue is still written into the article, and the status says
    // the run was stopped.
    QTest::newRow("crashes") << QByteArray("verifier issue 5 16 4\nverifier crash\n") << true << false
                             << "verifier was stopped." << "verifier 134";
    // 100 MB of output before the issue: the issue is still counted and written.
    QTest::newRow("prints 100 MB") << QByteArray("verifier flood 100\nverifier issue 5 16 4\n") << true << false
                                   << found << "verifier 1";
    // The article is removed from disk, so the window reports the missing file instead of a
    // status.
    QTest::newRow("deletes the article") << QByteArray("verifier delete\nverifier issue 5 16 4\n") << false << true
                                         << QString() << "verifier 1";
    QTest::newRow("ends with code 3, no issue") << QByteArray("verifier exit 3\n") << false << false
                                                << "verifier ended with code 3." << "verifier 3";
    // No .err after a nonzero exit: the status reports the exit code, not a read failure.
    QTest::newRow("ends with code 1 and no .err (a file it could not read)")
        << QByteArray("verifier exit 1\nverifier no-err\n") << false << false << "verifier ended with code 1."
        << "verifier 1";
}

void tst_VMIZChildEdit::misbehavingProgram()
{
    QFETCH(QByteArray, script);
    QFETCH(bool, annotated);
    QFETCH(bool, reported);
    QFETCH(QString, status);
    QFETCH(QString, verifierEnd);
    m_folder->Script(QStringLiteral("ring_1"), script);
    TVMIZChildEditForm *article = OpenArticle(QStringLiteral("ring_1.miz"));
    MessageBoxRecorder boxes;
    // Declared before the trigger so its timer is running while the run window is shown.
    const FailureReader reader;
    article->Action("MizarRunVerifierAction")->trigger();
    QCOMPARE(Ends(article), QStringLiteral("remflags 0, makeenv 0, ") + verifierEnd);
    // A failure was there to be read in the run window, in red.
    const bool failed = !reported && !status.startsWith(QLatin1String("SORRY"));
    QCOMPARE(reader.failures, failed ? QStringList{status} : QStringList());
    if (failed)
        QCOMPARE(reader.colors.first(), VURColors::ToQColor(VURColors::kDarkRed));
    // Nothing of the article is lost, whatever the program did.
    QString withoutIssues;
    // Drops every marker and explanation line, leaving only the article's own lines.
    for (const QString &line : article->Text().split(QLatin1Char('\n'))) {
        if (!line.startsWith(QStringLiteral("::>")))
            withoutIssues += line + QLatin1Char('\n');
    }
    // kArticle ends with a newline, so split yields a final empty piece, which adds one extra
    // "\n". For example, "end;\n" gives "end;\n\n" before the chop.
    withoutIssues.chop(1);
    QCOMPARE(withoutIssues.toUtf8(), kArticle);
    QCOMPARE(article->Text().contains(QStringLiteral("::>")), annotated);
    if (reported) {
        // The window keeps the only copy, and says which file went away.
        QCOMPARE(boxes.texts, QStringList({QStringLiteral("Cannot read file:\n\"%1\".\n\nFile not found.")
                                               .arg(m_folder->File(QStringLiteral("ring_1.miz")))}));
        // The text exists only in the window, so it stays modified.
        QVERIFY(article->GetModified());
    } else {
        QCOMPARE(boxes.texts, QStringList());
        QCOMPARE(m_host->statusText, status);
        QCOMPARE(m_host->statusColor, VURColors::kDarkRed);
        QVERIFY(!article->GetModified());
    }
}

void tst_VMIZChildEdit::mizfilesNamesAFile()
{
    // MIZFILES is made to name a regular file, so no program can be found under it.
    const QString file = m_folder->File(QStringLiteral("not-a-folder"));
    m_folder->Write(QStringLiteral("not-a-folder"), "x");
    const QByteArray previous = qgetenv("MIZFILES");
    qputenv("MIZFILES", file.toLocal8Bit());
    TVMIZChildEditForm *article = OpenArticle(QStringLiteral("ring_1.miz"));
    MessageBoxRecorder boxes;
    article->Action("MizarRunVerifierAction")->trigger();
    // Restored before the checks, as PATH is in missingProgram.
    qputenv("MIZFILES", previous);
    // The path in the message is MIZFILES with a slash appended.
    QCOMPARE(boxes.texts, QStringList({QStringLiteral("Program remflags not found\nin %1/.").arg(file)}));
    QCOMPARE(article->Text().toUtf8(), kArticle);
    QCOMPARE(m_folder->Read(QStringLiteral("ring_1.miz")), kArticle);
}

void tst_VMIZChildEdit::writeProtectedArticle()
{
    // Root ignores file permissions, so the read-only file would not block the run.
    if (geteuid() == 0)
        QSKIP("permissions do not bind root (the unprivileged test entry runs this)");
    TVMIZChildEditForm *article = OpenArticle(QStringLiteral("ring_1.miz"));
    const QString file = m_folder->File(QStringLiteral("ring_1.miz"));
    // The article becomes read-only for its owner before the run.
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner));
    m_folder->Script(QStringLiteral("ring_1"), "verifier issue 9 3 4\n");
    MessageBoxRecorder boxes;
    article->Action("MizarRunVerifierAction")->trigger();
    QCOMPARE(boxes.texts, QStringList({QStringLiteral("The article is write-protected:\n\"%1\".\n\nMizar writes the "
                                                      "issues it finds into the article, so it cannot be checked.")
                                           .arg(file)}));
    // No log file means the run was refused before any program started, remflags included.
    QVERIFY(!QFile::exists(m_folder->File(QStringLiteral("ring_1.standin.log"))));
    QCOMPARE(m_folder->Read(QStringLiteral("ring_1.miz")), kArticle);
    QVERIFY(!article->GetModified());
    QCOMPARE(m_host->statusMessages, 0);
}

namespace {

// An article that refers to its own labels and to the library.
const QByteArray kReferring = "environ\n"                                        // 0
                              " vocabularies XBOOLE_0;\n"                        // 1
                              " theorems TARSKI, XBOOLE_0;\n"                    // 2
                              "begin\n"                                          // 3
                              "reserve X, Y for set;\n"                          // 4
                              "theorem Th1: X c= X\n"                            // 5
                              "proof\n"                                          // 6
                              "A1: for x being object st x in X holds x in X;\n" // 7
                              "  hence thesis by A1, TARSKI:def 3;\n"            // 8
                              "end;\n"                                           // 9
                              "A1: X = X;\n"                                     // 10
                              "then X \\+\\ Y = Y \\+\\ X by A1, XBOOLE_0:1, def 6;\n" // 11
                              "A2: ex Z being set st Z = X from XBOOLE_0:sch 1; :: by A1\n" // 12
                              "  X = X by Th1, A9, NOSUCH_9:1;\n";               // 13

} // namespace

void tst_VMIZChildEdit::referenceTips_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("occurrence");
    QTest::addColumn<QString>("tip");
    QTest::newRow("label in a by list") << 8 << "A1" << 0 << "A1, line 8\nfor x being object st x in X holds x in X;";
    // The label defined again below: what follows sees the later one.
    QTest::newRow("label shadowed by a later one") << 11 << "A1" << 0 << "A1, line 11\nX = X;";
    QTest::newRow("theorem label") << 13 << "Th1" << 0 << "Th1, line 6\nX c= X";
    QTest::newRow("library definition") << 8 << "TARSKI:def 3" << 0
                                        << "TARSKI:def 3\npred X c= Y means\nfor x being object holds x in X implies x in Y;";
    QTest::newRow("library theorem") << 11 << "XBOOLE_0:1" << 0
                                     << "XBOOLE_0:1\nx in X \\+\\ Y iff not (x in X iff x in Y);";
    // "def 6" follows "XBOOLE_0:1, " in the same list, so the tip names it as XBOOLE_0:def 6.
    QTest::newRow("definition going on with the article") << 11 << "def 6" << 0
                                                          << "XBOOLE_0:def 6\nfunc X \\+\\ Y -> set equals\n(X \\ Y) "
                                                             "\\/ (Y \\ X);";
    QTest::newRow("scheme") << 12 << "XBOOLE_0:sch 1" << 0
                            << "XBOOLE_0:sch 1\nscheme\nSeparation { A()-> set, P[object] } :\nex X being set st for x "
                               "holds x in X iff x in A() & P[x];";
    // An article name in the environ gives the title of its abstract.
    QTest::newRow("article in the environ") << 2 << "XBOOLE_0" << 0
                                            << "XBOOLE_0\nBoolean Properties of Sets - Definitions";
    // On index 12, A1 appears only after "::", so it gets no tip.
    QTest::newRow("in a comment: nothing") << 12 << "A1" << 0 << QString();
    QTest::newRow("unknown label: nothing") << 13 << "A9" << 0 << QString();
    QTest::newRow("unknown article: nothing") << 13 << "NOSUCH_9:1" << 0 << QString();
    QTest::newRow("not a reference: nothing") << 4 << "set" << 0 << QString();
}

void tst_VMIZChildEdit::referenceTips()
{
    QFETCH(int, line);
    QFETCH(QString, word);
    QFETCH(int, occurrence);
    QFETCH(QString, tip);
    // Tips for library references read the abstracts, which must be available beside the project.
    if (!QFile::exists(QStringLiteral(QUILL_ABSTRACTS_DIR "/xboole_0.abs")))
        QSKIP("the library's abstracts are not beside the project");
    // The abstracts are copied into the installation's "abstr" folder.
    QVERIFY(QDir().mkpath(m_mizar->Dir() + QStringLiteral("abstr")));
    for (const char *article : {"xboole_0", "tarski"})
        QFile::copy(QStringLiteral(QUILL_ABSTRACTS_DIR "/") + QLatin1String(article) + QStringLiteral(".abs"),
                    m_mizar->Dir() + QStringLiteral("abstr/") + QLatin1String(article) + QStringLiteral(".abs"));
    TVMIZChildEditForm *article = OpenArticle(QStringLiteral("ring_1.miz"), kReferring);
    const QString text = article->LineText(line);
    // Finds the n-th occurrence (0-based) of the word: each search starts just past the last hit,
    // from -1 for the first.
    qsizetype column = -1;
    for (int n = 0; n <= occurrence; ++n)
        column = text.indexOf(word, column + 1);
    QVERIFY2(column >= 0, qPrintable(text));
    MessageBoxRecorder boxes;
    // Every column of the reference gives the same.
    QCOMPARE(article->ReferenceTip(line, int(column)), tip);
    QCOMPARE(article->ReferenceTip(line, int(column + word.size() - 1)), tip);
    // Looking up a tip must not raise a message box, even when the reference is unknown.
    QCOMPARE(boxes.texts, QStringList());
}

void tst_VMIZChildEdit::referenceTipUnderTheMouse()
{
    if (!QFile::exists(QStringLiteral(QUILL_ABSTRACTS_DIR "/xboole_0.abs")))
        QSKIP("the library's abstracts are not beside the project");
    QVERIFY(QDir().mkpath(m_mizar->Dir() + QStringLiteral("abstr")));
    QFile::copy(QStringLiteral(QUILL_ABSTRACTS_DIR "/xboole_0.abs"), m_mizar->Dir() + QStringLiteral("abstr/xboole_0.abs"));
    TVMIZChildEditForm *article = OpenArticle(QStringLiteral("ring_1.miz"), kReferring);
    m_host->resize(900, 500);
    RunEventLoopFor(50);
    QsciScintilla *edit = article->SynEdit();
    // The mouse resting on "XBOOLE_0:1" in line 12.
    const long position = edit->positionFromLineIndex(11, int(article->LineText(11).indexOf(QStringLiteral("XBOOLE_0:1"))) + 2);
    const QPoint where(int(edit->SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0UL, position)),
                       int(edit->SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0UL, position)) + 4);
    // A tooltip event is sent directly, as Qt does when the mouse rests.
    QHelpEvent rest(QEvent::ToolTip, where, edit->viewport()->mapToGlobal(where));
    QApplication::sendEvent(edit->viewport(), &rest);
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY2(QToolTip::text().contains(QStringLiteral("x in X \\+\\ Y iff not (x in X iff x in Y);")), qPrintable(QToolTip::text()));
    // The tip shows the reference in bold above the theorem's text.
    QVERIFY(QToolTip::text().contains(QStringLiteral("<b>XBOOLE_0:1</b>")));
    // Resting on plain text hides it.
    const QPoint plain(int(edit->SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0UL, edit->positionFromLineIndex(4, 2))),
                       int(edit->SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0UL, edit->positionFromLineIndex(4, 2))) + 4);
    QHelpEvent elsewhere(QEvent::ToolTip, plain, edit->viewport()->mapToGlobal(plain));
    QApplication::sendEvent(edit->viewport(), &elsewhere);
    QTRY_VERIFY(!QToolTip::isVisible());
}

void tst_VMIZChildEdit::issueMessagesOnArrival()
{
    // The marker line holds stars for 4 and 144, and the ",601" line continues the list with a
    // code the article does not explain.
    TVMIZChildEditForm *article = OpenArticle(QStringLiteral("ring_1.miz"),
                                              "begin\n"
                                              "  x in A1 by A2;\n"
                                              "::>          *4    *144\n"
                                              "A9: y in B;\n"
                                              "::>,601\n"
                                              "\n"
                                              "::> 4: This inference is not accepted\n"
                                              "::> 144: Unknown label\n");
    // Next issue: the messages of its numbers, as the article explains them.
    article->SynEdit()->setCursorPosition(0, 0);
    article->Action("ProcessMsgNextAction")->trigger();
    // The messages of the line's codes are joined with three blanks.
    QCOMPARE(m_host->statusText, QStringLiteral("4: This inference is not accepted   144: Unknown label"));
    // A number the article does not explain: the message file's text.
    article->Action("ProcessMsgNextAction")->trigger();
    // Code 601 has no explanation in the article, so the text comes from GetMizarMessage.
    QCOMPARE(m_host->statusText, QStringLiteral("601: ") + VMIZFiles::GetMizarMessage(QStringLiteral("601")));
}

int main(int argc, char **argv)
{
    // The framework's application object, which shows what escapes a handler.
    TVURApplication application(argc, argv);
    tst_VMIZChildEdit test;
    // Lets QFINDTESTDATA and related lookups resolve against this source's directory.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_VMIZChildEdit.moc"

// Defined after the moc include, which is allowed because the slot is already declared in the
// class.
void tst_VMIZChildEdit::programThatCannotStart()
{
    // A verifier that is there but cannot be run (a damaged installation).
    const QString verifier = m_mizar->Program(QStringLiteral("verifier"));
    // The program file is replaced with text and left without execute permission.
    QFile::remove(verifier);
    QFile file(verifier);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a program");
    file.close();
    QFile::setPermissions(verifier, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    TVMIZChildEditForm *article = OpenArticle(QStringLiteral("ring_1.miz"));
    MessageBoxRecorder boxes;
    article->Action("MizarRunVerifierAction")->trigger();
    // One box explains the failed start, the status says the program could not be started, and the
    // end is recorded as kNotStarted.
    QCOMPARE(boxes.texts.size(), 1);
    QCOMPARE(m_host->statusText, QStringLiteral("verifier could not be started."));
    QCOMPARE(Ends(article), QStringLiteral("remflags 0, makeenv 0, verifier %1").arg(TDosCommand::kNotStarted));
    QCOMPARE(m_host->statusColor, VURColors::kDarkRed);
    // The text stays unchanged because the chain stopped before any marking.
    QCOMPARE(article->Text().toUtf8(), kArticle);
}

#include "DosCommand.h"
#include "DosLineCutter.h"
#include "EventLoop.h"
#include "ModalDriver.h"
#include "StandInInstallation.h"
#include "VMIZRun.h"
#include "VURLang.h"

#include <QDirIterator>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {

// Processes whose program is the given path.
int ProcessesOf(const QString &program)
{
    // Counts by scanning every /proc entry; entries with no readable cmdline, such as non-process
    // directories, are skipped.
    int count = 0;
    QDirIterator it(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString dir = it.next();
        QFile cmdline(dir + QStringLiteral("/cmdline"));
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        // cmdline holds the NUL-separated argv, so element 0 is the program exactly as it was
        // launched; the comparison below is an exact string match against the given path.
        const QByteArray argv0 = cmdline.readAll().split('\0').value(0);
        QFile status(dir + QStringLiteral("/stat"));
        // In /proc/<pid>/stat the state letter follows the parenthesised command name, so ") Z "
        // marks a zombie. Zombies are excluded because an ended but unreaped child must not count
        // as still running.
        const bool zombie = status.open(QIODevice::ReadOnly) && status.readAll().contains(") Z ");
        if (!zombie && QString::fromLocal8Bit(argv0) == program)
            ++count;
    }
    // For example, with one live verifier and one zombie verifier under the same path, the result
    // is 1.
    return count;
}

const QByteArray kArticle = "environ\n vocabularies XBOOLE_0;\nbegin\ntheorem\n  x in A1;\nend;\n";

std::unique_ptr<TVMIZRunForm> MakeRunForm(const QString &mizarDir, const QString &program, const QString &workDir,
                                          const QString &article)
{
    // MakeForm comes from the test helpers; the caller owns the returned form and runs it with
    // ShowModal.
    auto form = MakeForm<TVMIZRunForm>();
    form->SetMizarDir(mizarDir);
    form->SetProgramFile(program);
    form->SetWorkingDirectory(workDir);
    form->SetArguments({article});
    return form;
}

// Feeds a real program's captured output to `output` in the 256-byte blocks
// the programs write, calling `afterBlock` after each as the window's
// refresh would. False when the captures are not beside the project.
bool ReplayCapture(const QString &capture, TVMIZRunOutput &output, const std::function<void()> &afterBlock = {})
{
    // QUILL_SAMPLES_DIR is a build-time path; a missing capture returns false so the caller can
    // QSKIP instead of failing.
    QFile captured(QStringLiteral(QUILL_SAMPLES_DIR "/runs/") + capture);
    if (!captured.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = captured.readAll();
    TDosLineCutter cutter;
    // Only otEntireLine pieces reach the output; any other piece type the cutter reports is
    // dropped. The lambda returns true for every line.
    const auto deliver = [&output](const QString &line, TOutputType type) {
        if (type == TOutputType::otEntireLine)
            output.AddLine(line);
        return true;
    };
    // A 600-byte capture gives blocks at 0, 256 and 512 (the last one 88 bytes), with afterBlock
    // called after each. A line split across blocks is delivered whole by the cutter once it
    // completes.
    for (qsizetype at = 0; at < bytes.size(); at += 256) {
        cutter.Cut(bytes.mid(at, 256), deliver);
        if (afterBlock)
            afterBlock();
    }
    // Finish flushes a final line that had no terminator, and the extra afterBlock lets the caller
    // observe that last state. In the 600-byte example, afterBlock runs four times in all.
    cutter.Finish(deliver);
    if (afterBlock)
        afterBlock();
    return true;
}

} // namespace

// Each private slot is a Qt Test case; each _data slot supplies the rows for the slot of the same
// name.
class tst_VMIZRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void output_data();
    void output();
    void captionAndButtons_data();
    void captionAndButtons();
    void progressShownInPlace();
    void bellsNotShown();
    void realVerifierOutput();
    void progressOfRealRuns_data();
    void progressOfRealRuns();
    void progressBarFollowsTheCounter();
    void directivesOnTheBar();
    void stepAndTimeShown_data();
    void stepAndTimeShown();
    void enterDoesNotCancel();
    void failureStaysToBeRead_data();
    void failureStaysToBeRead();
    void cancelEndsProgram_data();
    void cancelEndsProgram();
    void closeBoxEndsProgram();
    void missingProgram();
};

void tst_VMIZRun::init()
{
    // Clears any language given on the command line and returns to English, so rows that switch to
    // Polish do not leak into later tests.
    LangManager()->SetCommandLineOverride(QStringList());
    LangManager()->SetLanguage(QStringLiteral("enu"));
}

// Each row lists the lines added, in order, and the exact list Lines() must hold afterwards.
// Together they pin down the rules for replacing counter lines and for dropping blank lines.
void tst_VMIZRun::output_data()
{
    QTest::addColumn<QStringList>("arrived");
    QTest::addColumn<QStringList>("shown");
    // A line with a bracketed counter replaces the previous line when the text before the bracket
    // matches. Here "Stage   [  20]" overwrites "Stage   [  10]", but "Check" is a different key
    // and is appended.
    QTest::newRow("progress collapses by key")
        << QStringList{"Stage   [  10]", "Stage   [  20]", "Check   [  10]"}
        << QStringList{"Stage   [  20]", "Check   [  10]"};
    QTest::newRow("leading empty lines dropped") << QStringList{"", "", "Start"} << QStringList{"Start"};
    QTest::newRow("blank between lines dropped") << QStringList{"a", "", "b"} << QStringList{"a", "b"};
    // A blank is dropped while a later line follows it; a trailing blank stays until something
    // else arrives.
    QTest::newRow("final blank stays") << QStringList{"a", "", "b", ""} << QStringList{"a", "b", ""};
    QTest::newRow("label alone, then its counter") << QStringList{"Stage", "Stage [ 5]"} << QStringList{"Stage [ 5]"};
    QTest::newRow("keys compare with case") << QStringList{"Stage [ 1]", "stage [ 2]"}
                                            << QStringList{"Stage [ 1]", "stage [ 2]"};
    QTest::newRow("replacement kept untrimmed") << QStringList{"Parser  ", "Parser   [  10]  "}
                                                << QStringList{"Parser   [  10]  "};
    // The second line overwrites the first because the keys match. The third, shorter rewrite of
    // the same counter keeps the longer text, just as a carriage-return overwrite leaves the old
    // tail on screen.
    QTest::newRow("a shorter rewrite leaves the pass time, as a terminal does")
        << QStringList{"Checker  [ 365]", "Checker  [ 366]   0:00", "Checker  [ 366]"}
        << QStringList{"Checker  [ 366]   0:00"};
    QTest::newRow("line without counter never replaced") << QStringList{"Stage [ 1]", "Stage"}
                                                         << QStringList{"Stage [ 1]", "Stage"};
    // A line of only bell characters counts as blank, so it is dropped when another line follows.
    QTest::newRow("blank with control characters") << QStringList{"a", "\a\a\a", "**** 2 errors ****"}
                                                   << QStringList{"a", "**** 2 errors ****"};
}

void tst_VMIZRun::output()
{
    QFETCH(QStringList, arrived);
    QFETCH(QStringList, shown);
    TVMIZRunOutput output;
    for (const QString &line : arrived)
        output.AddLine(line);
    // Lines() is compared directly, so no widget or event loop is involved here.
    QCOMPARE(output.Lines(), shown);
}

void tst_VMIZRun::captionAndButtons_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("English") << "enu" << "Mizaring" << "Cancel";
    QTest::newRow("Polish") << "plk" << "Mizarzenie" << "Anuluj";
}

void tst_VMIZRun::captionAndButtons()
{
    QFETCH(QString, language);
    QFETCH(QString, caption);
    QFETCH(QString, cancel);
    LangManager()->SetLanguage(language);
    // The form is never given a program here; it is only shown, so labels and styling can be
    // checked in the chosen language.
    const auto form = MakeForm<TVMIZRunForm>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(form->windowTitle(), caption);
    QCOMPARE(form->CancelButton()->text(), cancel);
    // Cancel must not be the default button, so Enter cannot trigger it (see enterDoesNotCancel).
    QVERIFY(!form->CancelButton()->isDefault());
    QVERIFY(!form->AcceptButton()->isVisible());
    QVERIFY(!form->HelpButton()->isVisible());
    // Cancel sits at the right end of the row.
    QVERIFY(form->CancelButton()->geometry().right() > form->ButtonPanel()->width() - 20);
    // The output memo uses cyan text on black with no horizontal scroll bar; the tests check these
    // exact palette roles and the scroll policy.
    QCOMPARE(form->OutputMemo()->palette().color(QPalette::Base), QColor(Qt::black));
    QCOMPARE(form->OutputMemo()->palette().color(QPalette::Text), QColor(Qt::cyan));
    QCOMPARE(form->OutputMemo()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Cancel before the program started does nothing.
    form->CancelButton()->click();
    QVERIFY(form->isVisible());
    // IsCancelled stays false and the window stays open, because nothing is running yet.
    QVERIFY(!form->IsCancelled());
}

void tst_VMIZRun::progressShownInPlace()
{
    StandInInstallation mizar;
    ArticleFolder folder;
    folder.Write(QStringLiteral("ring_1.miz"), kArticle);
    // This working directory carries a trailing slash, while other tests pass it without one, so
    // both forms are exercised.
    const auto form = MakeRunForm(mizar.Dir(), QStringLiteral("verifier"), folder.Path() + QLatin1Char('/'), QStringLiteral("ring_1"));
    // ShowModal returns 1 when the program ran to its end, and 2 when the run was cancelled or
    // closed (see the later tests).
    QCOMPARE(form->ShowModal(), 1);
    QCOMPARE(form->Output()->Lines(),
             QStringList({"Verifier based on More Strict Mizar Processor, Mizar Ver. 8.1.12 (Linux/FPC)",
                          "Copyright (c) 1990-2022 Association of Mizar Users", "Processing: ring_1.miz",
                          "Parser   [   6]   0:00", "MSM      [   6]   0:00", "Analyzer [   6]   0:00",
                          "Checker  [   6]   0:00", "Time of mizaring: 0:00"}));
    // The memo text must place "Time of mizaring" right after the last counter line, which shows
    // that the counter rewrites collapsed in the widget as well.
    QVERIFY(form->OutputMemo()->toPlainText().contains(QLatin1String("Checker  [   6]   0:00\nTime of mizaring")));
    QCOMPARE(folder.Read(QStringLiteral("ring_1.standin.log")), QByteArray("verifier ring_1\n"));
}

void tst_VMIZRun::bellsNotShown()
{
    StandInInstallation mizar;
    ArticleFolder folder;
    folder.Write(QStringLiteral("ring_1.miz"), kArticle);
    folder.Script(QStringLiteral("ring_1"), "makeenv issue 2 24 801\n");
    const auto form = MakeRunForm(mizar.Dir(), QStringLiteral("makeenv"), folder.Path(), QStringLiteral("ring_1"));
    QCOMPARE(form->ShowModal(), 1);
    QCOMPARE(form->Output()->Lines().last(), QStringLiteral("**** 1 error detected"));
    const QString shown = form->OutputMemo()->toPlainText();
    QVERIFY(shown.contains(QLatin1String("-Theorems      [")));
    QVERIFY(!shown.contains(QLatin1Char('\a')));
}

void tst_VMIZRun::realVerifierOutput()
{
    // The real verifier's output on xboole_0, in the 256-byte blocks it
    // writes: the window shows what a terminal shows.
    TVMIZRunOutput output;
    // With no afterBlock, only the final lines are checked, after all blocks and the Finish flush.
    if (!ReplayCapture(QStringLiteral("a-clean-xboole_0/03-verifier.out"), output))
        QSKIP("the captures of the real Mizar programs are not beside the project");
    // Compares the last five lines. The counters differ per pass (367, 365, 366), and each
    // collapsed line keeps its final value and pass time.
    QCOMPARE(output.Lines().mid(output.Lines().size() - 5),
             QStringList({"Parser   [ 367]   0:00", "MSM      [ 365]   0:00", "Analyzer [ 366]   0:00",
                          "Checker  [ 366]   0:00", "Time of mizaring: 0:00"}));
}

void tst_VMIZRun::progressOfRealRuns_data()
{
    QTest::addColumn<QString>("capture");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("articleLines");
    QTest::addColumn<QStringList>("passes");
    QTest::addColumn<int>("last");
    // The kind is stored as int because the data column is int; it is cast back to TKind in the
    // test.
    const int lines = int(TVMIZRunProgress::TKind::ArticleLines);
    const int directives = int(TVMIZRunProgress::TKind::Directives);
    const QStringList environment{"Vocabularies", "Constructors", "Requirements", "Registrations", "Notations",
                                  "Definitions",  "Expansions",   "Theorems",     "Schemes"};
    // The final expected value is 14 for makeenv, whose passes are the directive names.
    QTest::newRow("makeenv") << "a-clean-xboole_0/02-makeenv.out" << directives << 0 << environment << 14;
    QTest::newRow("makeenv with errors") << "c-environment-error/02-makeenv.out" << directives << 0 << environment
                                         << 14;
    // accom has no schemes directive to build here: it ends one short.
    QTest::newRow("accom") << "h-accom-irrvoc-irrths/02-accom.out" << directives << 0
                           << QStringList{"Parsing",       "Vocabularies", "Constructors", "Requirements",
                                          "Registrations", "Notations",    "Identify",     "Reductions",
                                          "Properties",    "Definitions",  "Equalities",   "Expansions",
                                          "Theorems"}
                           << 13;
    // For article-line runs, articleLines is the article's length, and the last counter value
    // matches it.
    QTest::newRow("verifier, 1962 lines") << "k-long-run-card_1/03-verifier.out" << lines << 1962
                                          << QStringList{"Parser", "MSM", "Analyzer", "Checker"} << 1962;
    // The counter runs one past the last line (the end of the text).
    QTest::newRow("relprem") << "e-relprem/03-relprem.out" << lines << 366
                             << QStringList{"Parser", "MSM", "Analyser", "Checker"} << 366;
}

void tst_VMIZRun::progressOfRealRuns()
{
    QFETCH(QString, capture);
    QFETCH(int, kind);
    QFETCH(int, articleLines);
    QFETCH(QStringList, passes);
    QFETCH(int, last);
    TVMIZRunOutput output;
    // Read after every block, as the window does while the program runs:
    // the passes in order, each one's progress never going back.
    QStringList seen;
    TVMIZRunProgress previous;
    // Runs after every block. A progress with maximum 0 means no counter has been read yet and is
    // ignored.
    const auto read = [&] {
        const TVMIZRunProgress progress =
            TVMIZRunProgress::Read(output.Lines(), TVMIZRunProgress::TKind(kind), articleLines);
        if (progress.maximum == 0)
            return;
        QVERIFY(progress.value <= progress.maximum);
        // A new pass name starts a new entry. Within the same pass, the value may not decrease, or
        // the failure names that pass.
        if (seen.isEmpty() || seen.last() != progress.pass) {
            seen.append(progress.pass);
        } else {
            QVERIFY2(progress.value >= previous.value, qPrintable(progress.pass));
        }
        previous = progress;
    };
    // If the capture is missing, the test skips before any checks run.
    if (!ReplayCapture(capture, output, read))
        QSKIP("the captures of the real Mizar programs are not beside the project");
    // QVERIFY inside the lambda only returns from the lambda, so a failure there is noticed here,
    // before the remaining checks would run on partial data.
    if (QTest::currentTestFailed())
        return;
    // Blocks are coarse: a kind done within one block may be skipped.
    for (const QString &pass : std::as_const(seen))
        QVERIFY2(passes.contains(pass), qPrintable(pass));
    // Every pass seen must be an expected one, the last seen must be the last expected, and the
    // final value must equal last.
    QCOMPARE(seen.last(), passes.last());
    QCOMPARE(previous.value, last);
    // Only article-line runs must show every pass in order; directive passes can finish within one
    // block and be missed.
    if (kind == int(TVMIZRunProgress::TKind::ArticleLines))
        QCOMPARE(seen, passes);
}

void tst_VMIZRun::directivesOnTheBar()
{
    StandInInstallation mizar;
    ArticleFolder folder;
    folder.Write(QStringLiteral("ring_1.miz"), kArticle);
    folder.Script(QStringLiteral("ring_1"), QByteArray("makeenv replay " QUILL_SAMPLES_DIR
                                                       "/runs/a-clean-xboole_0/02-makeenv.out 300\n"));
    // The existence check runs after the script is written but before the form runs, so a missing
    // capture skips without starting a program.
    if (!QFile::exists(QStringLiteral(QUILL_SAMPLES_DIR "/runs/a-clean-xboole_0/02-makeenv.out")))
        QSKIP("the captures of the real Mizar programs are not beside the project");
    const auto form = MakeRunForm(mizar.Dir(), QStringLiteral("makeenv"), folder.Path(), QStringLiteral("ring_1"));
    form->SetDirectiveProgress();
    QList<int> values;
    QTimer watcher;
    // Polls every 10 ms inside the modal loop and records each change of the bar's value, keeping
    // only distinct consecutive values.
    connect(&watcher, &QTimer::timeout, [&] {
        if (values.isEmpty() || values.last() != form->ProgressBar()->value())
            values.append(form->ProgressBar()->value());
    });
    watcher.start(10);
    QCOMPARE(form->ShowModal(), 1);
    // Seen moving through the directives, to the schemes at the end.
    QVERIFY2(values.size() >= 3, qPrintable(QString::number(values.size())));
    QCOMPARE(form->ProgressBar()->value(), form->ProgressBar()->maximum());
    // The bar's format text starts with the current pass name, so at the end it names Schemes.
    QVERIFY(form->ProgressBar()->format().startsWith(QLatin1String("Schemes")));
}

void tst_VMIZRun::progressBarFollowsTheCounter()
{
    StandInInstallation mizar;
    ArticleFolder folder;
    folder.Write(QStringLiteral("ring_1.miz"), kArticle);
    folder.Script(QStringLiteral("ring_1"), "verifier delay 100\n");
    const auto form = MakeRunForm(mizar.Dir(), QStringLiteral("verifier"), folder.Path(), QStringLiteral("ring_1"));
    form->SetArticleLines(6);
    // Setting the article lines makes the bar visible before the run starts.
    QVERIFY(form->ProgressBar()->isVisibleTo(form.get()));
    QStringList passes;
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, [&] {
        // The first word of the bar's format is the pass name. The bare "%p%" format means no pass
        // yet, so it is skipped.
        const QString pass = form->ProgressBar()->format().section(QLatin1Char(' '), 0, 0);
        // Before the first counter the bar has no pass.
        if (pass != QLatin1String("%p%") && (passes.isEmpty() || passes.last() != pass))
            passes.append(pass);
    });
    watcher.start(20);
    QCOMPARE(form->ShowModal(), 1);
    // The final format is read after ShowModal returns, in case the last pass ended between two
    // ticks.
    const QString last = form->ProgressBar()->format().section(QLatin1Char(' '), 0, 0);
    if (passes.isEmpty() || passes.last() != last)
        passes.append(last);
    // The passes in turn (as many as the window's refreshes saw), the last
    // one to the last line.
    QCOMPARE(passes.last(), QStringLiteral("Checker"));
    // The value equals the six lines set above, matching kArticle's length.
    QCOMPARE(form->ProgressBar()->value(), 6);
}

void tst_VMIZRun::stepAndTimeShown_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("atStart");
    QTest::addColumn<QString>("later");
    // The label combines the program name, the step numbers given to SetStep, and the elapsed
    // time; the row expects the time to advance from 0:00 to 0:01.
    QTest::newRow("English") << "enu" << "verifier, step 3 of 4, 0:00" << "verifier, step 3 of 4, 0:01";
    QTest::newRow("Polish") << "plk" << "verifier, krok 3 z 4, 0:00" << "verifier, krok 3 z 4, 0:01";
}

void tst_VMIZRun::stepAndTimeShown()
{
    QFETCH(QString, language);
    QFETCH(QString, atStart);
    QFETCH(QString, later);
    LangManager()->SetLanguage(language);
    StandInInstallation mizar;
    ArticleFolder folder;
    folder.Write(QStringLiteral("long.miz"), kArticle);
    folder.Script(QStringLiteral("long"), "verifier wait\n");
    const auto form = MakeRunForm(mizar.Dir(), QStringLiteral("verifier"), folder.Path(), QStringLiteral("long"));
    form->SetStep(3, 4);
    QStringList shown;
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, [&] {
        // Sampling starts only once output has arrived, so the program is known to be running.
        if (!form->Output() || form->Output()->Lines().isEmpty())
            return;
        const QString text = form->StepLabel()->text();
        if (shown.isEmpty() || shown.last() != text)
            shown.append(text);
        // Once the second label appears, Escape cancels the run, so ShowModal returns 2.
        if (text == later) {
            watcher.stop();
            QTest::keyClick(form.get(), Qt::Key_Escape);
        }
    });
    watcher.start(50);
    QCOMPARE(form->ShowModal(), 2);
    // Exactly two label texts must be seen, so no other text appears between the start and one
    // second.
    QCOMPARE(shown, QStringList({atStart, later}));
}

void tst_VMIZRun::enterDoesNotCancel()
{
    StandInInstallation mizar;
    ArticleFolder folder;
    folder.Write(QStringLiteral("long.miz"), kArticle);
    folder.Script(QStringLiteral("long"), "verifier wait\n");
    const auto form = MakeRunForm(mizar.Dir(), QStringLiteral("verifier"), folder.Path(), QStringLiteral("long"));
    // ProgramPath is the full path the child is started with, which is what ProcessesOf compares
    // argv[0] against.
    const QString program = form->ProgramPath();
    int runningAfterEnter = 0;
    bool cancelledByEnter = true;
    QTimer user;
    int step = 0;
    // step only advances once output exists. Step 0 sends the keys, and step 10, ten 20 ms ticks
    // later, records the state and then ends the run with Escape.
    connect(&user, &QTimer::timeout, [&] {
        if (!form->Output() || form->Output()->Lines().isEmpty())
            return;
        QWidget *focus = QApplication::focusWidget();
        if (step == 0) {
            // Enter and Return where the focus is, then a moment later the state.
            QTest::keyClick(focus ? focus : form.get(), Qt::Key_Return);
            // The keypad Enter is sent as well as Return, because it is a distinct key code with
            // the keypad modifier.
            QTest::keyClick(focus ? focus : form.get(), Qt::Key_Enter, Qt::KeypadModifier);
        } else if (step == 10) {
            // Exactly one process must still be running after the keys, so neither key ended the
            // program.
            runningAfterEnter = ProcessesOf(program);
            cancelledByEnter = form->IsCancelled();
            QTest::keyClick(form.get(), Qt::Key_Escape);
            user.stop();
        }
        ++step;
    });
    user.start(20);
    QCOMPARE(form->ShowModal(), 2);
    QVERIFY(!cancelledByEnter);
    QCOMPARE(runningAfterEnter, 1);
    // After Escape and ShowModal returning, no live process with that path may remain.
    QCOMPARE(ProcessesOf(program), 0);
}

void tst_VMIZRun::failureStaysToBeRead_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<int>("closeKey");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("close");
    // The expected failure text is what the OnEnded callback below returns for exit code 3.
    const QString code3 = QStringLiteral("verifier ended with code 3.");
    QTest::newRow("code 3, closed by Escape") << "enu" << QByteArray("verifier exit 3\n") << int(Qt::Key_Escape)
                                               << code3 << "Close";
    QTest::newRow("code 3, closed by Space on the button")
        << "enu" << QByteArray("verifier exit 3\n") << int(Qt::Key_Space) << code3 << "Close";
    QTest::newRow("Polish") << "plk" << QByteArray("verifier exit 3\n") << int(Qt::Key_Escape) << code3 << "Zamknij";
    // With an empty script, the run succeeds, the failure label never shows, and the closeKey of 0
    // is never sent.
    QTest::newRow("success closes by itself") << "enu" << QByteArray() << 0 << QString() << QString();
}

void tst_VMIZRun::failureStaysToBeRead()
{
    QFETCH(QString, language);
    QFETCH(QByteArray, script);
    QFETCH(int, closeKey);
    QFETCH(QString, failure);
    QFETCH(QString, close);
    LangManager()->SetLanguage(language);
    StandInInstallation mizar;
    ArticleFolder folder;
    folder.Write(QStringLiteral("ring_1.miz"), kArticle);
    folder.Script(QStringLiteral("ring_1"), script);
    const auto form = MakeRunForm(mizar.Dir(), QStringLiteral("verifier"), folder.Path(), QStringLiteral("ring_1"));
    quint32 judged = 0;
    // The callback receives the program's exit code, and a non-empty return becomes the failure
    // text. judged records the code the window passed to it.
    form->SetOnEnded([&](quint32 exitCode) {
        judged = exitCode;
        return exitCode == 3 ? QStringLiteral("verifier ended with code 3.") : QString();
    });
    QString shownFailure;
    QString shownOutput;
    QString buttonText;
    QTimer user;
    int looks = 0;
    connect(&user, &QTimer::timeout, [&] {
        // Waits until the failure label appears, then ten more 50 ms looks, so the window is known
        // to stay open rather than close at once.
        if (!form->FailureLabel()->isVisible())
            return;
        // Still there a while later, for the user to read.
        if (++looks < 10)
            return;
        user.stop();
        shownFailure = form->FailureLabel()->text();
        shownOutput = form->OutputMemo()->toPlainText();
        buttonText = form->CancelButton()->text();
        // The key goes to the focused widget, so Space only closes the window if the button
        // labelled Close has focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(closeKey));
    });
    user.start(50);
    // Even after a failure, closing returns 1 rather than 2, and IsCancelled stays false.
    QCOMPARE(form->ShowModal(), 1);
    QCOMPARE(shownFailure, failure);
    QCOMPARE(buttonText, close);
    QCOMPARE(judged, failure.isEmpty() ? 0u : 3u);
    if (!failure.isEmpty()) {
        // The output up to the program's end stays in the memo beside the failure text.
        QVERIFY2(shownOutput.contains(QLatin1String("Time of mizaring")), qPrintable(shownOutput));
        QCOMPARE(form->ExitCode(), 3u);
        QVERIFY(!form->IsCancelled());
    }
}

void tst_VMIZRun::cancelEndsProgram_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::newRow("ends on SIGTERM") << QByteArray("verifier wait\n");
    // Ended after a grace period, by SIGKILL.
    QTest::newRow("ignores SIGTERM") << QByteArray("verifier ignore-term\nverifier wait\n");
}

void tst_VMIZRun::cancelEndsProgram()
{
    QFETCH(QByteArray, script);
    StandInInstallation mizar;
    ArticleFolder folder;
    folder.Write(QStringLiteral("long.miz"), kArticle);
    folder.Script(QStringLiteral("long"), script);
    const auto form = MakeRunForm(mizar.Dir(), QStringLiteral("verifier"), folder.Path(), QStringLiteral("long"));
    const QString program = form->ProgramPath();
    int runningBeforeCancel = 0;
    QTimer canceller;
    connect(&canceller, &QTimer::timeout, [&] {
        // Waits for the Parser line, so the cancel arrives while the program is mid-run.
        if (!form->Output() || form->Output()->Lines().isEmpty() || !form->Output()->Lines().last().startsWith(QLatin1String("Parser")))
            return;
        canceller.stop();
        runningBeforeCancel = ProcessesOf(program);
        QTest::keyClick(form.get(), Qt::Key_Escape);
    });
    canceller.start(20);
    QCOMPARE(form->ShowModal(), 2);
    QVERIFY(form->IsCancelled());
    // One process before the cancel and none after ShowModal returns, in both the SIGTERM and the
    // ignore-SIGTERM rows.
    QCOMPARE(runningBeforeCancel, 1);
    QCOMPARE(ProcessesOf(program), 0);
    // What came before the cancel stays shown; nothing after it is read.
    QVERIFY(form->OutputMemo()->toPlainText().contains(QLatin1String("Processing: long.miz")));
    QVERIFY(!form->OutputMemo()->toPlainText().contains(QLatin1String("User break")));
}

void tst_VMIZRun::closeBoxEndsProgram()
{
    StandInInstallation mizar;
    ArticleFolder folder;
    folder.Write(QStringLiteral("long.miz"), kArticle);
    folder.Script(QStringLiteral("long"), "verifier wait\n");
    auto form = MakeRunForm(mizar.Dir(), QStringLiteral("verifier"), folder.Path(), QStringLiteral("long"));
    const QString program = form->ProgramPath();
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&] {
        // Closes the window once the child's process is seen, so the close happens mid-run.
        if (ProcessesOf(program) == 1) {
            closer.stop();
            form->close();
        }
    });
    closer.start(20);
    QCOMPARE(form->ShowModal(), 2);
    // A close via the window is reported as 2 by ShowModal, but it is not marked as a cancel.
    QVERIFY(!form->IsCancelled());
    form.reset();
    // After the form is destroyed, the event loop runs until no process with the program's path
    // remains.
    QVERIFY(RunEventLoopUntil([&program] { return ProcessesOf(program) == 0; }));
}

void tst_VMIZRun::missingProgram()
{
    QTemporaryDir empty;
    // An empty temporary directory serves as the Mizar directory, so the program file cannot exist
    // there.
    const auto form = MakeRunForm(empty.path() + QLatin1Char('/'), QStringLiteral("verifier"), empty.path(), QStringLiteral("ring_1"));
    QString boxText;
    // The callback is given the first modal widget, which is the run window itself, so it polls
    // for a message box that becomes the active modal widget on top of it.
    ModalDriver driver([&boxText](QWidget *) {
        // The run window itself is modal first; wait for the box on top of it.
        QTimer *poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [poll, &boxText] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                boxText = box->text();
                box->accept();
                // The timer has no parent, so it deletes itself once it has seen the box.
                poll->deleteLater();
            }
        });
        poll->start(20);
    });
    // A missing program still makes ShowModal return 1; the box text is then awaited because it
    // may be recorded after ShowModal returns.
    QCOMPARE(form->ShowModal(), 1);
    QVERIFY(RunEventLoopUntil([&boxText] { return !boxText.isEmpty(); }));
    // The message joins the Mizar directory, the program and its argument.
    QCOMPARE(boxText, empty.path() + QStringLiteral("/verifier ring_1 doesn't exist."));
}

// The moc include is needed because the Q_OBJECT test class is declared in this source file.
QTEST_MAIN(tst_VMIZRun)
#include "tst_VMIZRun.moc"

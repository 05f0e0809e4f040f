/*
 * Qt Test cases for the article editor form TZOKChildEditForm and its message bar TVURMsgBarPane,
 * mostly run against a sample article whose "::>" marker lines carry issue numbers. Before each
 * case, init resets the language, the editor settings and label indentation, and builds a new host
 * window and host application; cleanup tears both down, so only the highlighter set once in
 * initTestCase is shared between cases. A typical case builds an unmodified article through
 * NewArticle, triggers a named action, and then compares the text, the caret, the host's status
 * fields or the bar's per-line marks. Message boxes raised by a command are answered by the
 * ModalDriver that Answer returns, for as long as the local holding it lives.
 */
#include "EventLoop.h"
#include "ModalDriver.h"
#include "TestChildHost.h"
#include "VMIZHighlighter.h"
#include "VUREditorSettings.h"
#include "VURLang.h"
#include "VURMsgBar.h"
#include "VURSynEdit.h"
#include "ZOKChildEdit.h"
#include "VURRegistry.h"

#include <QStyle>
#include <QTemporaryDir>

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

// Command-line arguments passed to each TestHostApp that init builds; static storage keeps them
// alive for the whole run, and the list ends with a null pointer, as argv does.
int g_argc = 1;
char g_arg0[] = "tst_VURChildEditScript";
char *g_argv[] = {g_arg0, nullptr};

// An article with marker lines below lines 2 and 5 (1-based) and the
// explanations at the end.
const QString kArticle = QStringLiteral(
    "begin\n"                 // 0
    "  x in A1 by A2;\n"      // 1
    "::>         *4\n"        // 2
    "  y in B;\n"             // 3
    "  z in C by A3;\n"       // 4
    "::>         *144,4\n"    // 5
    "end;\n"                  // 6
    "::>\n"                   // 7
    "::> 4: This inference is not accepted\n" // 8
    "::> 144: Unknown label\n"); // 9

// Builds a modal driver whose callback returns false for any modal widget that is not a
// QMessageBox. For a message box it increments *asked when a counter was given, then clicks the
// requested button, so a test can check both the answer's effect and how many questions were put.
// The driver acts only while the returned pointer lives, so tests scope it with braces or a local.
std::unique_ptr<ModalDriver> Answer(QMessageBox::StandardButton button, int *asked = nullptr)
{
    return std::make_unique<ModalDriver>([button, asked](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            return false;
        if (asked)
            ++*asked;
        box->button(button)->click();
        return true;
    });
}

// Returns the caret's 0-based line. The column is read as well but thrown away.
int CaretLine(TVURChildEditSynForm *editor)
{
    int line = 0, index = 0;
    editor->SynEdit()->getCursorPosition(&line, &index);
    return line;
}

} // namespace

// Every private slot is a test case; Qt Test runs them in declaration order, with init before and
// cleanup after each one, and each *_data slot supplies the table rows for the slot of the same
// name.
class tst_VURChildEditScript : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void clickOnAMark();
    void gutterFollowsTheLines();
    void init();
    void cleanup();
    void commandTexts_data();
    void commandTexts();
    void navigation_data();
    void navigation();
    void nothingToNavigateInEmptyText();
    void clearAllIssues();
    void clearKeepsCaretOnItsText();
    void clearDeclinedChangesNothing();
    void nothingToClear();
    void highlightingOffStillClassifies();
    void barMarksAndPositions();
    void barCountsEveryLineBreak_data();
    void barCountsEveryLineBreak();
    void barHiddenByVisibleMargin();
    void barFollowsEdits();
    void comment_data();
    void comment();
    void labelAwareIndent();
    void indentWithoutLabels();
    void labelColumn_data();
    void labelColumn();
    void issueCountReport_data();
    void issueCountReport();
    void contextHelpMessage();
    void miscSetting();

private:
    // Loads the text and then clears the modified flag, so every later GetModified check sees only
    // what the tested command changed, not the load itself.
    TZOKChildEditForm *NewArticle(const QString &text)
    {
        auto *article = NewForm<TZOKChildEditForm>(m_host.get());
        article->SetText(text);
        article->SetModified(false);
        return article;
    }
    // Created anew in init and destroyed in cleanup; the status fields that tests read
    // (statusText, statusColor, statusHeld, statusMessages) live on it.
    std::unique_ptr<TestChildHost> m_host;
    // Built from g_argc/g_argv with a pointer to m_host, so it must not outlive the host.
    std::unique_ptr<TestHostApp> m_app;
};

void tst_VURChildEditScript::initTestCase()
{
    // Runs once before all cases; the highlighter is shared by every form the cases create.
    SetSharedHighlighter(std::make_unique<TVMIZHighlighter>());
}

void tst_VURChildEditScript::init()
{
    // Clears any command-line language choice so that SetLanguage alone decides the captions and
    // messages compared below.
    LangManager()->SetCommandLineOverride(QStringList());
    LangManager()->SetLanguage(QStringLiteral("enu"));
    // Default-constructed settings undo whatever an earlier case changed, such as syntax
    // highlighting, tab width or the visible margin.
    EditorSettings() = TVUREditorSettings();
    IndentLabels() = true;
    m_host = std::make_unique<TestChildHost>();
    m_app = std::make_unique<TestHostApp>(g_argc, g_argv, m_host.get());
    // The host is shown so that visibility checks on the message bar, which is a child widget, can
    // be true.
    m_host->show();
}

void tst_VURChildEditScript::cleanup()
{
    // The app holds a pointer to the host, so it is destroyed first.
    m_app.reset();
    m_host.reset();
}

void tst_VURChildEditScript::commandTexts_data()
{
    // Rows pair a language code with the expected caption of the Next command and the tooltip of
    // the Clear command.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("clearTip");
    QTest::newRow("English") << "enu" << "&Next issue" << "Clear issues";
    QTest::newRow("Polish") << "plk" << "&Następna uwaga" << "Czyść uwagi";
}

void tst_VURChildEditScript::commandTexts()
{
    QFETCH(QString, language);
    QFETCH(QString, next);
    QFETCH(QString, clearTip);
    LangManager()->SetLanguage(language);
    TZOKChildEditForm *article = NewArticle(QString());
    QCOMPARE(article->Action("ProcessMsgNextAction")->text(), next);
    // The shortcuts do not depend on the language: F8 for next, Ctrl+F7 for first,
    // Ctrl+Shift+Period for block comment and Ctrl+F1 for context help.
    QCOMPARE(article->Action("ProcessMsgNextAction")->shortcut(), QKeySequence(Qt::Key_F8));
    QCOMPARE(article->Action("ProcessMsgFirstAction")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F7));
    QCOMPARE(article->Action("ProcessMsgClearAction")->toolTip(), clearTip);
    QCOMPARE(article->Action("ProcessMsgNextAction")->property("category").toString(), QStringLiteral("Process"));
    QCOMPARE(article->Action("EditBlockCommentAction")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Period));
    QCOMPARE(article->Action("HelpContextAction")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F1));
    // The edge column sits at 79 whatever the language, so both rows check it.
    QCOMPARE(article->SynEdit()->edgeColumn(), 79);
}

void tst_VURChildEditScript::navigation_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("target"); // -1: "No more issues."
    QTest::newRow("first") << "ProcessMsgFirstAction" << 8 << 2;
    QTest::newRow("last") << "ProcessMsgLastAction" << 0 << 5;
    QTest::newRow("next from the top") << "ProcessMsgNextAction" << 0 << 2;
    QTest::newRow("next skips the caret's own marker line") << "ProcessMsgNextAction" << 2 << 5;
    QTest::newRow("next after the last marker") << "ProcessMsgNextAction" << 5 << -1;
    QTest::newRow("next on the last line") << "ProcessMsgNextAction" << 10 << -1;
    QTest::newRow("previous") << "ProcessMsgPrevAction" << 9 << 5;
    QTest::newRow("previous skips the caret's own marker line") << "ProcessMsgPrevAction" << 5 << 2;
    QTest::newRow("previous from line 1") << "ProcessMsgPrevAction" << 0 << -1;
}

void tst_VURChildEditScript::navigation()
{
    QFETCH(QString, command);
    QFETCH(int, caret);
    QFETCH(int, target);
    TZOKChildEditForm *article = NewArticle(kArticle);
    article->SynEdit()->setCursorPosition(caret, 0);
    article->Action(qPrintable(command))->trigger();
    // On failure the message is shown in dark red and held, and the caret stays on its line.
    if (target < 0) {
        QCOMPARE(m_host->statusText, QStringLiteral("No more issues."));
        QCOMPARE(m_host->statusColor, VURColors::kDarkRed);
        QVERIFY(m_host->statusHeld);
        QCOMPARE(CaretLine(article), caret);
    } else {
        QCOMPARE(CaretLine(article), target);
        // The index starts at -1 so that a call that left it untouched could not pass the column-0
        // check.
        int line = 0, index = -1;
        article->SynEdit()->getCursorPosition(&line, &index);
        QCOMPARE(index, 0);
        // On success, any earlier status text is cleared and nothing is held.
        QCOMPARE(m_host->statusText, QString());
        QVERIFY(!m_host->statusHeld);
    }
}

void tst_VURChildEditScript::nothingToNavigateInEmptyText()
{
    TZOKChildEditForm *article = NewArticle(QString());
    // Every one of the four navigation commands reports the same message on an empty text.
    for (const char *command : {"ProcessMsgFirstAction", "ProcessMsgPrevAction", "ProcessMsgNextAction", "ProcessMsgLastAction"}) {
        // Cleared before each trigger so that each comparison sees only that command's message.
        m_host->statusText.clear();
        article->Action(command)->trigger();
        QCOMPARE(m_host->statusText, QStringLiteral("No more issues."));
    }
}

void tst_VURChildEditScript::clearAllIssues()
{
    TZOKChildEditForm *article = NewArticle(kArticle);
    int asked = 0;
    // Answers Yes and counts the questions; the check below expects exactly one confirmation.
    const auto driver = Answer(QMessageBox::Yes, &asked);
    article->Action("ProcessMsgClearAction")->trigger();
    QCOMPARE(asked, 1);
    QCOMPARE(article->Text(), QStringLiteral("begin\n  x in A1 by A2;\n  y in B;\n  z in C by A3;\nend;\n"));
    QVERIFY(article->GetModified());
    // One undo brings every removed line back, in place.
    article->SynEdit()->undo();
    QCOMPARE(article->Text(), kArticle);
}

void tst_VURChildEditScript::clearKeepsCaretOnItsText()
{
    TZOKChildEditForm *article = NewArticle(kArticle);
    article->SynEdit()->setCursorPosition(4, 5); // "  z in C by A3;", two marker lines above... one
    {
        const auto driver = Answer(QMessageBox::Yes);
        article->Action("ProcessMsgClearAction")->trigger();
    }
    int line = 0, index = 0;
    article->SynEdit()->getCursorPosition(&line, &index);
    // The line break is LF, which is why text(line) below is compared with a trailing "\n".
    QCOMPARE(article->LineBreak(), QStringLiteral("\n"));
    QCOMPARE(article->SynEdit()->text(line), QStringLiteral("  z in C by A3;\n"));
    QCOMPARE(index, 5);

    // The caret on a removed line goes to column 1 of the line taking its place.
    article->SetText(kArticle);
    article->SynEdit()->setCursorPosition(5, 4);
    {
        const auto driver = Answer(QMessageBox::Yes);
        article->Action("ProcessMsgClearAction")->trigger();
    }
    article->SynEdit()->getCursorPosition(&line, &index);
    QCOMPARE(article->SynEdit()->text(line), QStringLiteral("end;\n"));
    QCOMPARE(index, 0);

    // Only explanation lines at the end: removed, caret on the last line.
    article->SetText(QStringLiteral("begin\nend;\n::>\n::> 4: This inference is not accepted"));
    // This text has no final line break, and the caret is on its last line, the explanation line
    // at 3.
    article->SynEdit()->setCursorPosition(3, 3);
    {
        const auto driver = Answer(QMessageBox::Yes);
        article->Action("ProcessMsgClearAction")->trigger();
    }
    QCOMPARE(article->Text(), QStringLiteral("begin\nend;\n"));
    // After the clear the text ends with "end;\n", so the last line is the empty one after it,
    // which is where the caret must be.
    QCOMPARE(CaretLine(article), article->SynEdit()->lines() - 1);
}

void tst_VURChildEditScript::clearDeclinedChangesNothing()
{
    TZOKChildEditForm *article = NewArticle(kArticle);
    // A No answer must leave both the text and the modified flag as they were.
    const auto driver = Answer(QMessageBox::No);
    article->Action("ProcessMsgClearAction")->trigger();
    QCOMPARE(article->Text(), kArticle);
    QVERIFY(!article->GetModified());
}

void tst_VURChildEditScript::nothingToClear()
{
    // Without marker lines no question is asked and no driver is installed; the command only posts
    // a dark-red message.
    TZOKChildEditForm *article = NewArticle(QStringLiteral("begin\nend;\n"));
    article->Action("ProcessMsgClearAction")->trigger();
    QCOMPARE(m_host->statusText, QStringLiteral("No issues to clear."));
    QCOMPARE(m_host->statusColor, VURColors::kDarkRed);
    // An empty text takes the same path.
    NewArticle(QString())->Action("ProcessMsgClearAction")->trigger();
    QCOMPARE(m_host->statusText, QStringLiteral("No issues to clear."));
}

void tst_VURChildEditScript::highlightingOffStillClassifies()
{
    // Set before the form is built, so the form is created with highlighting off.
    EditorSettings().syntaxHighlighting = false;
    TZOKChildEditForm *article = NewArticle(kArticle);
    // No lexer is installed on the control, yet the marker lines must still be recognised, both by
    // navigation and by the bar's own highlighter.
    QCOMPARE(article->SynEdit()->lexer(), nullptr);
    article->SynEdit()->setCursorPosition(0, 0);
    article->Action("ProcessMsgNextAction")->trigger();
    QCOMPARE(CaretLine(article), 2);
    QVERIFY(article->MsgBar()->Highlighter());
}

void tst_VURChildEditScript::barMarksAndPositions()
{
    // MarkY(top, available, lines, line) gives 10 + 100 * 500 / 1000 = 60 here.
    QCOMPARE(TVURMsgBarPane::MarkY(10, 100.0, 1000, 500), 60);
    // The exact ratios 0.5 and 1.5 show that halves are rounded to the even neighbour, not always
    // up.
    QCOMPARE(TVURMsgBarPane::MarkY(0, 100.0, 1000, 5), 0);   // 0.5: to the even 0
    QCOMPARE(TVURMsgBarPane::MarkY(0, 100.0, 1000, 15), 2);  // 1.5: to the even 2
    TZOKChildEditForm *article = NewArticle(kArticle);
    TVURMsgBarPane *bar = article->MsgBar();
    QVERIFY(bar->isVisible());
    // The bar is exactly as wide as the style's scroll bar.
    QCOMPARE(bar->width(), bar->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // Marks are filled in later from the event loop, so the test waits until there is one entry
    // for each of the 11 lines, the empty last line included.
    QVERIFY(RunEventLoopUntil([bar] { return bar->LineMarks().size() == 11; }));
    std::vector<quint8> expected(11, 0);
    expected[2] = expected[5] = TVURMsgBarPane::IssueMark;
    QCOMPARE(bar->LineMarks(), expected);
    // Idle with nothing changed: no more painting.
    const int painted = bar->Repaints();
    // With nothing changed, 100 ms of idle event loop must cause no repaint; the counter is
    // compared with its value before the wait.
    RunEventLoopFor(100);
    QCOMPARE(bar->Repaints(), painted);
}

void tst_VURChildEditScript::barHiddenByVisibleMargin()
{
    // Turned off before the form is built, so the bar starts hidden and, while hidden, never
    // paints.
    EditorSettings().visibleMargin = false;
    TZOKChildEditForm *article = NewArticle(kArticle);
    QVERIFY(!article->MsgBar()->isVisible());
    RunEventLoopFor(50);
    QCOMPARE(article->MsgBar()->Repaints(), 0);
    EditorSettings().visibleMargin = true;
    // LanguageChanged makes the form apply the settings again, which shows the bar.
    article->LanguageChanged();
    QVERIFY(article->MsgBar()->isVisible());
}

void tst_VURChildEditScript::barCountsEveryLineBreak_data()
{
    QTest::addColumn<QString>("lineBreak");
    QTest::newRow("CR LF") << QStringLiteral("\r\n");
    QTest::newRow("CR") << QStringLiteral("\r");
}

void tst_VURChildEditScript::barCountsEveryLineBreak()
{
    // The marks stand on the lines the control shows, whatever ends them,
    // also where another line break is mixed in.
    QFETCH(QString, lineBreak);
    // Every LF becomes the tested line break; then the one after "end;" is turned back into LF, so
    // the text mixes two kinds of line break and still has 11 lines.
    QString text = kArticle;
    text.replace(QLatin1Char('\n'), lineBreak);
    text.replace(QStringLiteral("end;") + lineBreak, QStringLiteral("end;\n"));
    TZOKChildEditForm *article = NewArticle(text);
    TVURMsgBarPane *bar = article->MsgBar();
    QVERIFY(RunEventLoopUntil([bar] { return bar->LineMarks().size() == 11; }));
    std::vector<quint8> expected(11, 0);
    expected[2] = expected[5] = TVURMsgBarPane::IssueMark;
    QCOMPARE(bar->LineMarks(), expected);
    // Lines pasted at the top, a marker line among them.
    article->SynEdit()->setCursorPosition(0, 0);
    // Two lines are inserted at the top, and the second of them is a marker line.
    article->SynEdit()->insert(QStringLiteral("x") + lineBreak + QStringLiteral("::> *3") + lineBreak);
    QVERIFY(RunEventLoopUntil([bar] { return bar->LineMarks().size() == 13; }));
    expected.insert(expected.begin(), {0, TVURMsgBarPane::IssueMark});
    QCOMPARE(bar->LineMarks(), expected);
}

void tst_VURChildEditScript::barFollowsEdits()
{
    TZOKChildEditForm *article = NewArticle(kArticle);
    TVURMsgBarPane *bar = article->MsgBar();
    QVERIFY(RunEventLoopUntil([bar] { return bar->LineMarks().size() == 11; }));
    // A new marker line typed at the top, and one marker line broken.
    article->SynEdit()->setCursorPosition(0, 0);
    // Adds a new marker line at 0, which moves the old marker lines to 3 and 6.
    article->SynEdit()->insert(QStringLiteral("::> *7\n"));
    article->SynEdit()->setCursorPosition(3, 3);
    article->SynEdit()->insert(QStringLiteral(":"));
    QVERIFY(RunEventLoopUntil([bar] { return bar->LineMarks().size() == 12; }));
    std::vector<quint8> expected(12, 0);
    expected[0] = expected[6] = TVURMsgBarPane::IssueMark;
    QCOMPARE(bar->LineMarks(), expected);
    // The new marker line deleted again, and a line break joined to a
    // marker line above the other.
    article->SynEdit()->SendScintilla(QsciScintilla::SCI_DELETERANGE, 0UL, 7L);
    article->SynEdit()->setCursorPosition(4, 0);
    article->SynEdit()->SendScintilla(QsciScintilla::SCI_DELETEBACK);
    QVERIFY(RunEventLoopUntil([bar] { return bar->LineMarks().size() == 10; }));
    QCOMPARE(bar->LineMarks(), std::vector<quint8>({0, 0, 0, 0, 1, 0, 0, 0, 0, 0}));
    // Two insertions before the bar looks again: each moves the lines below
    // it, a marker line among them.
    article->SynEdit()->setCursorPosition(0, 0);
    // Two lines added at the top move the marker from 4 to 6.
    article->SynEdit()->insert(QStringLiteral("x\ny\n"));
    article->SynEdit()->setCursorPosition(8, 0);
    // A second insertion before the bar refreshes: a new marker line at 8, below the marker at 6,
    // which therefore stays where it is.
    article->SynEdit()->insert(QStringLiteral("::> *3\n"));
    QVERIFY(RunEventLoopUntil([bar] { return bar->LineMarks().size() == 13; }));
    QCOMPARE(bar->LineMarks(), std::vector<quint8>({0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0}));
}

void tst_VURChildEditScript::comment_data()
{
    QTest::addColumn<int>("fromLine");
    QTest::addColumn<int>("fromIndex");
    QTest::addColumn<int>("toLine");
    QTest::addColumn<int>("toIndex");
    QTest::addColumn<QString>("commented");
    const QString lines = QStringLiteral("l1\nl2\nl3\nl4\nl5\n");
    QTest::newRow("ends in column 1: that line is left out") << 1 << 0 << 3 << 0 << "l1\n::l2\n::l3\nl4\nl5\n";
    QTest::newRow("ends in column 2") << 1 << 1 << 3 << 1 << "l1\n::l2\n::l3\n::l4\nl5\n";
    QTest::newRow("no selection: the caret's line") << -1 << -1 << -1 << -1 << "l1\nl2\n::l3\nl4\nl5\n";
}

void tst_VURChildEditScript::comment()
{
    QFETCH(int, fromLine);
    QFETCH(int, fromIndex);
    QFETCH(int, toLine);
    QFETCH(int, toIndex);
    QFETCH(QString, commented);
    const QString text = QStringLiteral("l1\nl2\nl3\nl4\nl5\n");
    TZOKChildEditForm *article = NewArticle(text);
    // With no selection, a caret position stands in for one.
    if (fromLine < 0)
        article->SynEdit()->setCursorPosition(2, 1);
    else
        article->SynEdit()->setSelection(fromLine, fromIndex, toLine, toIndex);
    article->Action("EditBlockCommentAction")->trigger();
    // Commenting must change the text and set the modified flag; uncommenting then has to restore
    // the original exactly.
    QCOMPARE(article->Text(), commented);
    QVERIFY(article->GetModified());
    article->Action("EditBlockUncommentAction")->trigger();
    QCOMPARE(article->Text(), text);
    // One undo takes back one command.
    article->SynEdit()->undo();
    // Undo reverts only the uncomment, which shows that each command is a single undo step.
    QCOMPARE(article->Text(), commented);
    // Uncommenting lines without comments changes nothing but marks modified.
    article->SetText(text);
    article->SetModified(false);
    // Runs on text without any "::" prefix: the text is unchanged, but the flag is still set.
    article->Action("EditBlockUncommentAction")->trigger();
    QCOMPARE(article->Text(), text);
    QVERIFY(article->GetModified());
}

void tst_VURChildEditScript::labelAwareIndent()
{
    // A width of 2 decides how many spaces each indent adds.
    EditorSettings().tabWidth = 2;
    TZOKChildEditForm *article = NewArticle(QStringLiteral("A1: x = y;\n\n::> *4\nthus z;\n"));
    article->SynEdit()->setSelection(0, 0, 4, 0);
    article->Action("EditBlockIndentAction")->trigger();
    QCOMPARE(article->Text(), QStringLiteral("A1:   x = y;\n\n::> *4\n  thus z;\n"));
    QVERIFY(article->GetModified());
    // The selection stays as it was.
    int lineFrom, indexFrom, lineTo, indexTo;
    article->SynEdit()->getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
    // The selection (0,0)-(4,0) survives the indent unchanged.
    QCOMPARE(QList<int>({lineFrom, indexFrom, lineTo, indexTo}), QList<int>({0, 0, 4, 0}));
    article->Action("EditBlockUnindentAction")->trigger();
    QCOMPARE(article->Text(), QStringLiteral("A1: x = y;\n\n::> *4\nthus z;\n"));
}

void tst_VURChildEditScript::indentWithoutLabels()
{
    // With label indentation off, the spaces go before the label, as on any other line.
    IndentLabels() = false;
    EditorSettings().tabWidth = 2;
    TZOKChildEditForm *article = NewArticle(QStringLiteral("A1: x = y;\nthus z;\n"));
    article->SynEdit()->setSelection(0, 0, 2, 0);
    article->Action("EditBlockIndentAction")->trigger();
    QCOMPARE(article->Text(), QStringLiteral("  A1: x = y;\n  thus z;\n"));
}

void tst_VURChildEditScript::labelColumn_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("column");
    // The expected column is 1-based and is the one right after the label's colon: 4 in "A1: x",
    // "'a:b" and "12: x". A leading blank, a "::" comment, "=" or a word without a colon all give
    // 1.
    QTest::newRow("A1:") << "A1: x" << 4;
    QTest::newRow("apostrophe") << "'a:b" << 4;
    QTest::newRow("digits") << "12: x" << 4;
    QTest::newRow("blank first") << " A1: x" << 1;
    QTest::newRow("comment") << ":: x" << 1;
    QTest::newRow("equals") << "=x" << 1;
    QTest::newRow("only word characters") << "abc" << 1;
}

void tst_VURChildEditScript::labelColumn()
{
    QFETCH(QString, line);
    QFETCH(int, column);
    // LabelColumn is static, so no form is needed.
    QCOMPARE(TZOKChildEditForm::LabelColumn(line), column);
}

void tst_VURChildEditScript::issueCountReport_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("color");
    // Zero issues give the green "O.K." message; a positive count gives the red "SORRY" one with
    // the number.
    QTest::newRow("none") << 0 << "enu" << "THANKS, O.K." << VURColors::kDarkGreen;
    QTest::newRow("three") << 3 << "enu" << "SORRY, issues found: 3" << VURColors::kDarkRed;
    QTest::newRow("three, Polish") << 3 << "plk" << "SORKI, znalezionych uwag: 3" << VURColors::kDarkRed;
    // A count of -1 gets the same green message as 0.
    QTest::newRow("none, Polish") << -1 << "plk" << "DZIĘKI, O.K." << VURColors::kDarkGreen;
}

void tst_VURChildEditScript::issueCountReport()
{
    QFETCH(int, count);
    QFETCH(QString, language);
    QFETCH(QString, text);
    QFETCH(quint32, color);
    LangManager()->SetLanguage(language);
    NewArticle(QString())->ReportIssueCount(count);
    QCOMPARE(m_host->statusText, text);
    QCOMPARE(m_host->statusColor, color);
    // Both outcomes are held in the status bar.
    QVERIFY(m_host->statusHeld);
}

void tst_VURChildEditScript::contextHelpMessage()
{
    TZOKChildEditForm *article = NewArticle(QStringLiteral("proof\n"));
    article->Action("HelpContextAction")->trigger();
    // "proof" gets the fixed message that no help is available.
    QCOMPARE(m_host->statusText, QStringLiteral("Help is not available for this context."));
    // The message counter is reset so that the empty text's case can be checked on its own.
    m_host->statusMessages = 0;
    NewArticle(QString())->Action("HelpContextAction")->trigger();
    // On an empty text the help command posts no status message at all.
    QCOMPARE(m_host->statusMessages, 0);
}

void tst_VURChildEditScript::miscSetting()
{
    QTemporaryDir dir;
    // A registry-style root key under which the misc settings are stored in the JSON file.
    const QString root = QStringLiteral("Software\\VUR Software\\Quill::MIZ\\");
    {
        TVURRegistry store(dir.filePath(QStringLiteral("s.json")));
        LoadMiscSettings(store, root);
        // Nothing is stored yet, so loading leaves the value true, as init set it.
        QVERIFY(IndentLabels());
        IndentLabels() = false;
        // The first store goes out of scope before the second one opens the same file.
        SaveMiscSettings(store, root);
    }
    // Set back to true, so only a load from the file can make it false.
    IndentLabels() = true;
    TVURRegistry store(dir.filePath(QStringLiteral("s.json")));
    LoadMiscSettings(store, root);
    QVERIFY(!IndentLabels());
}

void tst_VURChildEditScript::gutterFollowsTheLines()
{
    // The settings are put back right after the form is built, so every later width change has to
    // come from the form's own reaction to the text, not from the settings being applied again.
    const TVUREditorSettings before = EditorSettings();
    EditorSettings().visibleLineNumbers = true;
    TZOKChildEditForm *article = NewArticle(QStringLiteral("environ\nbegin\n"));
    EditorSettings() = before;
    QsciScintilla *edit = article->SynEdit();
    const QFontMetrics digits(edit->font());
    // The width of margin 0 for a two-line text, used as the baseline.
    const int small = edit->marginWidth(0);
    QVERIFY(small > 0);
    // A text of 12 000 lines arrives after the settings were applied: the
    // number 12000 is shown whole.
    QString text;
    // 12000 lines, each ending with a line break.
    for (int i = 0; i < 12000; ++i)
        text += QStringLiteral("  x in A;\n");
    article->SetText(text);
    // The margin must be at least as wide as the five digits of 12000 drawn in the editor's font;
    // on failure the actual width is printed.
    QVERIFY2(edit->marginWidth(0) >= digits.horizontalAdvance(QStringLiteral("12000")),
             qPrintable(QString::number(edit->marginWidth(0))));
    QVERIFY(edit->marginWidth(0) > small);
    // Typing down to line 1000 widens it too.
    article->SetText(QString(998, QLatin1Char('\n')));
    // 998 line breaks make 999 lines, so line numbers still have three digits.
    const int hundreds = edit->marginWidth(0);
    edit->setFocus();
    edit->setCursorPosition(998, 0);
    QTest::keyClick(edit, Qt::Key_Return);
    RunEventLoopFor(20);
    QCOMPARE(edit->lines(), 1000);
    QVERIFY(edit->marginWidth(0) > hundreds);
    // Bookmarks stand in a column of their own, beside the numbers.
    article->SetBookmark(1, 3, 1);
    QCOMPARE(edit->marginMarkerMask(0), 0);
    QVERIFY(edit->marginMarkerMask(1) & (1 << 1));
    QVERIFY(edit->marginWidth(1) >= 14);
    QVERIFY(edit->markersAtLine(3) & (1 << 1));
}

void tst_VURChildEditScript::clickOnAMark()
{
    // The nearest mark within reach, or none.
    std::vector<quint8> marks(100, TVURMsgBarPane::NoMark);
    marks[10] = TVURMsgBarPane::IssueMark;
    marks[60] = TVURMsgBarPane::SecondaryMark;
    QCOMPARE(TVURMsgBarPane::LineAtY(marks, 0, 200.0, 21), 10);
    QCOMPARE(TVURMsgBarPane::LineAtY(marks, 0, 200.0, 23), 10);
    QCOMPARE(TVURMsgBarPane::LineAtY(marks, 0, 200.0, 121), 60);
    // y 60 is 40 pixels away from both marks, so nothing is hit and -1 comes back.
    QCOMPARE(TVURMsgBarPane::LineAtY(marks, 0, 200.0, 60), -1);
    // An empty list of marks always gives -1.
    QCOMPARE(TVURMsgBarPane::LineAtY({}, 0, 200.0, 5), -1);

    // A click on the second issue's mark takes the caret there.
    TZOKChildEditForm *article = NewArticle(kArticle);
    // The bar's geometry must be in place and its 11 marks filled before a click can be mapped to
    // a line.
    TVURMsgBarPane *bar = article->MsgBar();
    QVERIFY(RunEventLoopUntil([bar] { return bar->LineMarks().size() == 11; }));
    article->SynEdit()->setCursorPosition(0, 0);
    const int y = TVURMsgBarPane::MarkY(bar->Top(), bar->Available(), 11, 5) + 1;
    QTest::mouseClick(bar->MsgPaintBox(), Qt::LeftButton, {}, QPoint(bar->width() / 2, y));
    QCOMPARE(CaretLine(article), 5);
    // Beside every mark: the caret stays.
    QTest::mouseClick(bar->MsgPaintBox(), Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->Top() + 1));
    QCOMPARE(CaretLine(article), 5);
}

QTEST_MAIN(tst_VURChildEditScript)
#include "tst_VURChildEditScript.moc"

/*
 * Qt Test suite that drives the editor's find, replace, replace confirmation, incremental search
 * and go-to-line dialogs through an editor form hosted in a test host window. Each test either
 * builds a dialog directly with MakeForm and inspects it, or triggers an editor action while a
 * ModalDriver made by Answer acts on the modal dialog once it appears. Results are read back from
 * the shared search state, the editor text, caret and selection, and from message boxes captured
 * by MessageBoxRecorder. init resets the language and the search state and creates a fresh host
 * and app for every test, and cleanup destroys the app before the host it was given. Where a
 * dialog must be answered several times, or must not appear at all, a QTimer polls
 * QApplication::activeModalWidget instead.
 */
#include "EventLoop.h"
#include "MessageBoxRecorder.h"
#include "ModalDriver.h"
#include "TestChildHost.h"
#include "VURChildEditSyn.h"
#include "VURLang.h"
#include "VURSearchConfirm.h"
#include "VURSearchIncremental.h"
#include "VURSearchLine.h"
#include "VURSearchReplace.h"
#include "VURSearchState.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

namespace {

// Command-line arguments handed to each TestHostApp built in init; they sit at namespace scope so
// the strings outlive every app, and the pointer list ends with a null entry as argv does.
int g_argc = 1;
char g_arg0[] = "tst_VURSearchDialogs";
char *g_argv[] = {g_arg0, nullptr};

const QString kText = QStringLiteral("let x be set;\nthus X in A by A1;\nhence x in A;\n");

// Answers the next dialog of the class.
template<class T>
std::unique_ptr<ModalDriver> Answer(const std::function<void(T &)> &act)
{
    // The callback is captured by copy, so it stays valid after the temporary std::function built
    // from a test's lambda is gone. It reports false for a modal widget of any other class and
    // true once it has acted, and tests then check driver->Done().
    return std::make_unique<ModalDriver>([act](QWidget *modal) {
        auto *dialog = qobject_cast<T *>(modal);
        if (!dialog)
            return false;
        act(*dialog);
        return true;
    });
}


// Returns only the zero-based caret line; the column is read and dropped.
int CaretLine(QsciScintilla *editor)
{
    int line = 0, index = 0;
    editor->getCursorPosition(&line, &index);
    return line;
}

} // namespace

// Test object run by QTEST_MAIN: each private slot is a test, and a slot ending in _data supplies
// the rows for the slot of the same name.
class tst_VURSearchDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void texts_data();
    void texts();
    void findLayout();
    void cancelStoresEverything();
    void historyHoldsATextOnce();
    void scopeOnOpening_data();
    void scopeOnOpening();
    void wordAtCaret();
    void checkBoxCoupling();
    void okNeedsAText();
    void notFound();
    void invalidPatternReported();
    void replaceAllWithPrompt();
    void sameTextReplacesNothing();
    void findNextRepeatsReplaceAll();
    void confirmationPlacement();
    void confirmationTexts();
    void incrementalSteps();
    void incrementalCancelRestoresCaret();
    void incrementalThenFindNext();
    void goToLine_data();
    void goToLine();
    void goToLineChecks();
    void jumpsShowContext_data();
    void jumpsShowContext();

private:
    // The modified flag is cleared after loading so a test can later check that an operation left
    // the document unmodified.
    TVURChildEditSynForm *NewEditor(const QString &text)
    {
        auto *editor = NewForm<TVURChildEditSynForm>(m_host.get());
        editor->SetText(text);
        editor->SetModified(false);
        return editor;
    }
    // The host is passed as a raw pointer to the app, so cleanup resets m_app before m_host.
    std::unique_ptr<TestChildHost> m_host;
    std::unique_ptr<TestHostApp> m_app;
};

void tst_VURSearchDialogs::init()
{
    // Clearing the command-line override first lets SetLanguage take effect, so every test starts
    // with English texts unless it switches language itself.
    LangManager()->SetCommandLineOverride(QStringList());
    LangManager()->SetLanguage(QStringLiteral("enu"));
    // The search state is shared by every editor and dialog; resetting it keeps history and option
    // flags from leaking from one test into the next.
    SearchState() = TVURSearchState();
    m_host = std::make_unique<TestChildHost>();
    m_app = std::make_unique<TestHostApp>(g_argc, g_argv, m_host.get());
    m_host->show();
}

void tst_VURSearchDialogs::cleanup()
{
    m_app.reset();
    m_host.reset();
}

void tst_VURSearchDialogs::texts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("find");    // title, label, case, origin
    QTest::addColumn<QStringList>("replace"); // title, label, prompt, all
    // Ampersands mark the mnemonic letters, so they are part of the compared texts.
    QTest::newRow("English") << "enu" << QStringList{"Find", "&Find text", "&Case sensitive", "From c&ursor"}
                             << QStringList{"Find and replace", "&Replace with", "&Prompt on replace", "&All"};
    QTest::newRow("Polish") << "plk"
                            << QStringList{"Znajdź", "&Znajdź tekst", "Rozróżniaj wielkość &liter",
                                           "Od migawki pozycjow&skaźnej"}
                            << QStringList{"Znajdź i zamień", "Za&mień", "&Potwierdzaj zamianę", "&Wszystkie"};
}

void tst_VURSearchDialogs::texts()
{
    QFETCH(QString, language);
    QFETCH(QStringList, find);
    QFETCH(QStringList, replace);
    LangManager()->SetLanguage(language);
    auto findForm = MakeForm<TVURSearchFindForm>();
    QCOMPARE(QStringList({findForm->windowTitle(), findForm->FindLabel()->text(),
                          findForm->CaseSensitiveCheckBox()->text(), findForm->FromCursorRadioButton()->text()}),
             find);
    QCOMPARE(findForm->HelpKeyword(), QStringLiteral("SearchFind"));
    QVERIFY(findForm->HelpButton()->isVisibleTo(findForm.get()));
    auto replaceForm = MakeForm<TVURSearchReplaceForm>();
    QCOMPARE(QStringList({replaceForm->windowTitle(), replaceForm->ReplaceLabel()->text(),
                          replaceForm->PromptCheckBox()->text(), replaceForm->ReplaceAllButton()->text()}),
             replace);
    QCOMPARE(replaceForm->HelpKeyword(), QStringLiteral("SearchReplace"));
    // The prompt check box must sit inside the options group, not directly on the form.
    QCOMPARE(replaceForm->PromptCheckBox()->parentWidget(), replaceForm->OptionsGroupBox());
    // Every option is readable in full.
    for (auto *form : {static_cast<TVURSearchFindForm *>(findForm.get()), static_cast<TVURSearchFindForm *>(replaceForm.get())}) {
        form->show();
        // Button widths only settle once the window is laid out and exposed, so the sizes are
        // compared after this wait.
        QVERIFY(QTest::qWaitForWindowExposed(form));
        for (QAbstractButton *option : form->findChildren<QAbstractButton *>()) {
            // Only check boxes and radio buttons are checked; push buttons are left out of the
            // width check.
            if (qobject_cast<QCheckBox *>(option) || qobject_cast<QRadioButton *>(option))
                QVERIFY2(option->width() >= option->sizeHint().width(), qPrintable(option->text()));
        }
        form->hide();
    }
}

void tst_VURSearchDialogs::findLayout()
{
    auto form = MakeForm<TVURSearchFindForm>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // The form can be widened from 373 pixels but not resized vertically, since its minimum and
    // maximum heights match.
    QCOMPARE(form->minimumWidth(), 373);
    QCOMPARE(form->minimumHeight(), form->maximumHeight());
    for (int width : {373, 400, 613}) {
        form->resize(width, form->height());
        // A short wait lets the layout apply the resize before the widths are measured.
        QTest::qWait(20);
        const int panel = form->MainPanel()->width();
        // Integer division: a panel 400 pixels wide gives each group 400 / 2 - 10 = 190 pixels.
        const int groupWidth = panel / 2 - 10;
        for (QGroupBox *group : {form->OptionsGroupBox(), form->DirectionGroupBox(), form->ScopeGroupBox(),
                                 form->OriginGroupBox()})
            QCOMPARE(group->width(), groupWidth);
        QCOMPARE(form->OptionsGroupBox()->x(), 8);
        // The right-hand column keeps an 8-pixel right margin; for a 400-pixel panel with
        // 190-pixel groups its x is 400 - 198 = 202.
        QCOMPARE(form->DirectionGroupBox()->x(), panel - (groupWidth + 8));
        QCOMPARE(form->OriginGroupBox()->x(), form->DirectionGroupBox()->x());
        QVERIFY(form->ScopeGroupBox()->y() > form->OptionsGroupBox()->geometry().bottom());
        QVERIFY(form->FindComboBox()->geometry().right() <= panel - 8);
    }
}

void tst_VURSearchDialogs::cancelStoresEverything()
{
    TVURChildEditSynForm *editor = NewEditor(kText);
    const auto driver = Answer<TVURSearchFindForm>([](TVURSearchFindForm &form) {
        form.FindComboBox()->setEditText(QStringLiteral("A1"));
        form.RegExCheckBox()->setChecked(true);
        form.BackwardRadioButton()->setChecked(true);
        form.CancelButton()->click();
    });
    // Triggering the action opens the modal dialog, and the driver fills it in and cancels before
    // trigger returns.
    editor->Action("EditFindAction")->trigger();
    QVERIFY(driver->Done());
    const TVURSearchState &state = SearchState();
    // Cancelling still stores the typed text, its history entry and the chosen options, but
    // searchTextSet stays false, so Find Next must remain disabled and the caret and selection
    // stay untouched.
    QCOMPARE(state.searchText, QStringLiteral("A1"));
    QCOMPARE(state.findHistory, QStringList{QStringLiteral("A1")});
    QVERIFY(state.regularExpressions);
    QVERIFY(state.backwards);
    QVERIFY(!state.searchTextSet);
    // Action enabled states are only recomputed by this update, so it has to run before isEnabled
    // is read.
    editor->Child_ActionListUpdate();
    QVERIFY(!editor->Action("EditFindNextAction")->isEnabled());
    QCOMPARE(CaretLine(editor->SynEdit()), 0);
    QVERIFY(!editor->SynEdit()->hasSelectedText());
}

void tst_VURSearchDialogs::historyHoldsATextOnce()
{
    TVURSearchState &state = SearchState();
    // "A1" and "a1" differ only in case, which lets the test tell a case-sensitive duplicate check
    // from a case-insensitive one.
    state.findHistory = {QStringLiteral("x"), QStringLiteral("A1"), QStringLiteral("a1")};
    TVURChildEditSynForm *editor = NewEditor(kText);
    QStringList shown;
    const auto driver = Answer<TVURSearchFindForm>([&shown](TVURSearchFindForm &form) {
        for (int i = 0; i < form.FindComboBox()->count(); ++i)
            shown.append(form.FindComboBox()->itemText(i));
        form.FindComboBox()->setEditText(QStringLiteral("A1"));
        form.AcceptButton()->click();
    });
    editor->Action("EditFindAction")->trigger();
    // The combo box lists the history in its stored order.
    QCOMPARE(shown, QStringList({"x", "A1", "a1"}));
    // The accepted text moves to the front and its exact duplicate is dropped, while "a1" is kept
    // as a different entry.
    QCOMPARE(state.findHistory, QStringList({"A1", "x", "a1"}));
    QVERIFY(state.searchTextSet);
    // Accepting also runs the search, so the first "A1" ends up selected.
    QCOMPARE(editor->SynEdit()->selectedText(), QStringLiteral("A1"));
    editor->Child_ActionListUpdate();
    QVERIFY(editor->Action("EditFindNextAction")->isEnabled());
}

void tst_VURSearchDialogs::scopeOnOpening_data()
{
    QTest::addColumn<QString>("searchText");
    QTest::addColumn<bool>("selectedOnly");
    QTest::newRow("the last match selected") << "thus X" << false;
    QTest::newRow("another selection") << "let" << true;
}

void tst_VURSearchDialogs::scopeOnOpening()
{
    QFETCH(QString, searchText);
    QFETCH(bool, selectedOnly);
    SearchState().searchText = searchText;
    TVURChildEditSynForm *editor = NewEditor(kText);
    editor->SynEdit()->setSelection(1, 0, 1, 6); // "thus X"
    bool global = false, fromCursor = false;
    const auto driver = Answer<TVURSearchFindForm>([&](TVURSearchFindForm &form) {
        global = form.GlobalRadioButton()->isChecked();
        fromCursor = form.FromCursorRadioButton()->isChecked();
        // Within each pair the two radio buttons exclude each other, so one flag describes both.
        QCOMPARE(form.SelectedTextRadioButton()->isChecked(), !global);
        QCOMPARE(form.EntireScopeRadioButton()->isChecked(), !fromCursor);
        form.CancelButton()->click();
    });
    editor->Action("EditFindAction")->trigger();
    // When the selection equals the stored search text the dialog opens with global scope from the
    // cursor; any other selection opens it on the selected text over the entire scope.
    QCOMPARE(global, !selectedOnly);
    QCOMPARE(fromCursor, !selectedOnly);
}

void tst_VURSearchDialogs::wordAtCaret()
{
    TVURChildEditSynForm *editor = NewEditor(kText);
    editor->SynEdit()->setCursorPosition(1, 16); // inside "A1"
    QString shown;
    const auto driver = Answer<TVURSearchFindForm>([&shown](TVURSearchFindForm &form) {
        shown = form.FindComboBox()->currentText();
        form.CancelButton()->click();
    });
    editor->Action("EditFindAction")->trigger();
    QCOMPARE(shown, QStringLiteral("A1"));
    // Column 2 of "x' = y" is the space just past "x'", which still yields that word with its
    // apostrophe; column 2 of "a + b" is the plus sign between spaces and yields an empty string.
    QCOMPARE(TVURChildEditSynForm::WordAtColumn(QStringLiteral("x' = y"), 2), QStringLiteral("x'"));
    QCOMPARE(TVURChildEditSynForm::WordAtColumn(QStringLiteral("a + b"), 2), QString());
}

void tst_VURSearchDialogs::checkBoxCoupling()
{
    auto form = MakeForm<TVURSearchFindForm>();
    // The rules checked here: wildcards clear case sensitivity and regular expressions; regular
    // expressions clear wildcards; case sensitivity may stay on together with regular expressions,
    // and switching regular expressions off leaves it on.
    form->CaseSensitiveCheckBox()->setChecked(true);
    form->WildcardsCheckBox()->setChecked(true);
    QVERIFY(!form->CaseSensitiveCheckBox()->isChecked());
    form->RegExCheckBox()->setChecked(true);
    QVERIFY(!form->WildcardsCheckBox()->isChecked());
    form->CaseSensitiveCheckBox()->setChecked(true);
    QVERIFY(form->RegExCheckBox()->isChecked());
    QVERIFY(form->CaseSensitiveCheckBox()->isChecked());
    form->RegExCheckBox()->setChecked(false);
    QVERIFY(form->CaseSensitiveCheckBox()->isChecked());
    QVERIFY(!form->WildcardsCheckBox()->isChecked());
    form->WildcardsCheckBox()->setChecked(true);
    QVERIFY(!form->RegExCheckBox()->isChecked());
    QVERIFY(!form->CaseSensitiveCheckBox()->isChecked());
    // A stored state keeps all three as they were.
    TVURSearchState state;
    state.regularExpressions = true;
    state.matchCase = true;
    // Loading a state sets the boxes as stored, without the coupling clearing case sensitivity.
    form->LoadState(state);
    QVERIFY(form->RegExCheckBox()->isChecked());
    QVERIFY(form->CaseSensitiveCheckBox()->isChecked());
}

void tst_VURSearchDialogs::okNeedsAText()
{
    auto form = MakeForm<TVURSearchReplaceForm>();
    // The freshly reset state has an empty search text, so accepting and replacing all start out
    // disabled.
    form->LoadState(SearchState());
    QVERIFY(!form->AcceptAction()->isEnabled());
    QVERIFY(!form->ReplaceAllAction()->isEnabled());
    form->FindComboBox()->setEditText(QStringLiteral("x"));
    QVERIFY(form->AcceptAction()->isEnabled());
    // The replace-all button is checked here, while the action behind it was checked above.
    QVERIFY(form->ReplaceAllButton()->isEnabled());
}

void tst_VURSearchDialogs::notFound()
{
    TVURChildEditSynForm *editor = NewEditor(kText);
    editor->SynEdit()->setSelection(0, 4, 0, 8);
    SearchState().searchText = QStringLiteral("zzz");
    MessageBoxRecorder boxes;
    editor->SearchRun(false);
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("Text not found.")});
    // After the message the selection is dropped and the caret sits at the end of the former
    // selection, column 8, with the search origin switched to the cursor and the scope off the
    // selection.
    QVERIFY(!editor->SynEdit()->hasSelectedText());
    int line = 0, index = 0;
    editor->SynEdit()->getCursorPosition(&line, &index);
    QCOMPARE(qMakePair(line, index), qMakePair(0, 8));
    QVERIFY(editor->OriginFromCursor());
    QVERIFY(!editor->SelectedOnly());
}

void tst_VURSearchDialogs::invalidPatternReported()
{
    TVURChildEditSynForm *editor = NewEditor(kText);
    editor->SynEdit()->setSelection(0, 4, 0, 8);
    TVURSearchState &state = SearchState();
    // "[A" opens a bracket that is never closed, so it cannot compile as a regular expression.
    state.searchText = QStringLiteral("[A");
    state.replaceText = QStringLiteral("B");
    state.regularExpressions = true;
    state.replaceAll = true;
    state.promptOnReplace = false;
    MessageBoxRecorder boxes;
    editor->SearchRun(true);
    QCOMPARE(boxes.texts.size(), 1);
    // The message starts with a header line and the pattern on its own line; only that prefix is
    // compared because more text follows it.
    QVERIFY(boxes.texts.first().startsWith(QStringLiteral("Invalid regular expression:\n[A\n")));
    // Nothing is replaced and the selection is left as it was.
    QCOMPARE(editor->Text(), kText);
    QCOMPARE(editor->SynEdit()->selectedText(), QStringLiteral("x be"));
}

void tst_VURSearchDialogs::replaceAllWithPrompt()
{
    TVURChildEditSynForm *editor = NewEditor(kText);
    QList<int> answers{TVURSearchConfirmForm::mrNo, TVURDialogForm::mrOk};
    int asked = 0;
    QTimer answerer;
    // The confirmation dialogs are modal and block trigger(), so a timer polling every 20 ms has
    // to answer them.
    connect(&answerer, &QTimer::timeout, [&] {
        auto *confirm = qobject_cast<TVURSearchConfirmForm *>(QApplication::activeModalWidget());
        if (confirm && confirm->isVisible() && asked < answers.size())
            confirm->done(answers.at(asked++));
    });
    answerer.start(20);
    const auto driver = Answer<TVURSearchReplaceForm>([](TVURSearchReplaceForm &form) {
        form.FindComboBox()->setEditText(QStringLiteral("in"));
        form.ReplaceComboBox()->setEditText(QStringLiteral("\u2208"));
        // With the reset search state the prompt option starts checked.
        QVERIFY(form.PromptCheckBox()->isChecked());
        form.ReplaceAllButton()->click();
    });
    editor->Action("EditReplaceAction")->trigger();
    QCOMPARE(asked, 2);
    QCOMPARE(editor->Text(), QStringLiteral("let x be set;\nthus X in A by A1;\nhence x \u2208 A;\n"));
    QVERIFY(SearchState().lastWasReplace);
    QCOMPARE(SearchState().replaceHistory, QStringList{QStringLiteral("\u2208")});
    // The editor holds no confirmation form once the replacement has finished.
    QCOMPARE(editor->ConfirmForm(), nullptr);
}

void tst_VURSearchDialogs::sameTextReplacesNothing()
{
    TVURChildEditSynForm *editor = NewEditor(kText);
    TVURSearchState &state = SearchState();
    // Search and replace text are the same, so replacing all would change nothing.
    state.searchText = state.replaceText = QStringLiteral("x");
    state.replaceAll = true;
    bool asked = false;
    QTimer watcher;
    // Any modal widget, whether a confirmation or a message, counts as a failure and is closed so
    // the test cannot hang.
    connect(&watcher, &QTimer::timeout, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            asked = true;
            modal->close();
        }
    });
    watcher.start(20);
    editor->SearchRun(true);
    QVERIFY(!asked);
    QCOMPARE(editor->Text(), kText);
    // The document must not be marked modified when no text changed.
    QVERIFY(!editor->GetModified());
}

void tst_VURSearchDialogs::findNextRepeatsReplaceAll()
{
    TVURChildEditSynForm *editor = NewEditor(QStringLiteral("a a\n"));
    const auto driver = Answer<TVURSearchReplaceForm>([](TVURSearchReplaceForm &form) {
        form.FindComboBox()->setEditText(QStringLiteral("a"));
        form.ReplaceComboBox()->setEditText(QStringLiteral("b"));
        form.PromptCheckBox()->setChecked(false);
        form.ReplaceAllButton()->click();
    });
    editor->Action("EditReplaceAction")->trigger();
    QCOMPARE(editor->Text(), QStringLiteral("b b\n"));
    // New text with three matches, with the caret at its start, shows whether Find Next repeats a
    // whole replace-all rather than only stepping to the next match.
    editor->SynEdit()->setText(QStringLiteral("a a a\n"));
    editor->SynEdit()->setCursorPosition(0, 0);
    editor->Action("EditFindNextAction")->trigger();
    QCOMPARE(editor->Text(), QStringLiteral("b b b\n"));
}

void tst_VURSearchDialogs::confirmationPlacement()
{
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("line %1 x\n").arg(i);
    TVURChildEditSynForm *editor = NewEditor(text);
    const QRect screen = editor->screen()->geometry();
    // A 700-pixel-wide host as tall as the screen leaves room below the first lines for the
    // confirmation form.
    m_host->setGeometry(screen.left(), screen.top(), 700, screen.height());
    RunEventLoopFor(50);
    auto confirm = MakeForm<TVURSearchConfirmForm>(editor);
    confirm->SetSearchText(QStringLiteral("x"));
    // Not shown yet, it has no frame: a title bar is allowed for.
    const int height = confirm->frameGeometry().height();
    const int titleBar = 32;

    editor->SynEdit()->setFirstVisibleLine(0);
    editor->PlaceConfirmForm(confirm.get(), 2, 7);
    QCOMPARE(confirm->frameGeometry().topLeft(), editor->CellScreenPosition(4, 7));

    // Near the bottom of the screen: above the match, one line left free.
    m_host->move(screen.left(), screen.bottom() - 160);
    RunEventLoopFor(50);
    const int lastShown = 2;
    editor->PlaceConfirmForm(confirm.get(), lastShown, 7);
    // Confirms the placement below the match would have run past the bottom of the screen, so this
    // case really tests the move above.
    QVERIFY(editor->CellScreenPosition(lastShown + 2, 7).y() + height > screen.bottom() + 1);
    // With the title bar a window manager adds on top, the frame still ends
    // above the line before the match.
    QVERIFY(confirm->frameGeometry().bottom() + titleBar < editor->CellScreenPosition(lastShown - 1, 7).y() + 1);
    QVERIFY(screen.contains(confirm->frameGeometry()));
}

void tst_VURSearchDialogs::confirmationTexts()
{
    LangManager()->SetLanguage(QStringLiteral("plk"));
    auto confirm = MakeForm<TVURSearchConfirmForm>();
    // Ampersand and angle brackets must appear literally, which shows the label does not take them
    // as a mnemonic or markup.
    confirm->SetSearchText(QStringLiteral("A & <b>"));
    QCOMPARE(confirm->windowTitle(), QStringLiteral("Potwierdź"));
    // The search text is quoted on its own line under the question.
    QCOMPARE(confirm->ConfirmLabel()->text(), QStringLiteral("Zamienić to wystąpienie tekstu\n\"A & <b>\"?"));
    QCOMPARE(confirm->AcceptButton()->text(), QStringLiteral("&Tak"));
    QCOMPARE(confirm->NoButton()->text(), QStringLiteral("&Nie"));
    QCOMPARE(confirm->AllButton()->text(), QStringLiteral("&Wszystkie"));
    QCOMPARE(confirm->HelpKeyword(), QStringLiteral("SearchConfirm"));
    QVERIFY(confirm->minimumWidth() >= 453);
    QCOMPARE(confirm->minimumHeight(), confirm->maximumHeight());
}

void tst_VURSearchDialogs::incrementalSteps()
{
    TVURChildEditSynForm *editor = NewEditor(QStringLiteral("be begin\nbegan\n  begin\n"));
    editor->SynEdit()->setCursorPosition(2, 4);
    SearchState().matchCase = true;
    QStringList selections;
    const auto driver = Answer<TVURSearchIncrementalForm>([&](TVURSearchIncrementalForm &form) {
        // After each typed key the current match is recorded; with match case on, each longer
        // prefix still finds a match.
        for (const char *key : {"b", "e", "g", "i"}) {
            QTest::keyClicks(form.FindEdit(), QString::fromLatin1(key));
            selections.append(editor->SynEdit()->selectedText());
        }
        // "begix" matches nothing, so the selection is cleared, and no message box may appear.
        QTest::keyClicks(form.FindEdit(), QStringLiteral("x"));
        selections.append(editor->SynEdit()->selectedText());
        form.AcceptButton()->click();
    });
    MessageBoxRecorder boxes;
    editor->Action("EditIncrementalSearchAction")->trigger();
    QCOMPARE(selections, QStringList({"b", "be", "beg", "begi", ""}));
    QCOMPARE(boxes.texts, QStringList());
    // The shared matchCase flag is expected to be false once the incremental dialog closes, even
    // though it was set before.
    QVERIFY(!SearchState().matchCase);
    int line = 0, index = 0;
    editor->SynEdit()->getCursorPosition(&line, &index);
    QCOMPARE(qMakePair(line, index), qMakePair(0, 7));
}

void tst_VURSearchDialogs::incrementalCancelRestoresCaret()
{
    TVURChildEditSynForm *editor = NewEditor(QStringLiteral("be begin\nbegan\n  begin\n"));
    editor->SynEdit()->setCursorPosition(2, 4);
    QPair<int, int> afterClearing;
    QRect placed;
    const auto driver = Answer<TVURSearchIncrementalForm>([&](TVURSearchIncrementalForm &form) {
        QTest::keyClicks(form.FindEdit(), QStringLiteral("gan"));
        // Clearing the search text puts the caret at the start of the document, which is read
        // before the dialog is cancelled.
        form.FindEdit()->clear();
        int line = -1, index = -1;
        editor->SynEdit()->getCursorPosition(&line, &index);
        afterClearing = {line, index};
        placed = form.frameGeometry();
        form.CancelButton()->click();
    });
    editor->Action("EditIncrementalSearchAction")->trigger();
    QCOMPARE(afterClearing, qMakePair(0, 0));
    int line = 0, index = 0;
    editor->SynEdit()->getCursorPosition(&line, &index);
    // Cancelling puts the caret back where it was before the dialog opened.
    QCOMPARE(qMakePair(line, index), qMakePair(2, 4));
    // The dialog leaves the caret's line free.
    QVERIFY(placed.top() >= editor->CellScreenPosition(1, 0).y() || placed.bottom() < editor->CellScreenPosition(0, 0).y());
}

void tst_VURSearchDialogs::incrementalThenFindNext()
{
    // The same two letters occur in three casings, so this shows whether Find Next after an
    // incremental search matches case.
    TVURChildEditSynForm *editor = NewEditor(QStringLiteral("Ab ab AB ab\n"));
    const auto driver = Answer<TVURSearchIncrementalForm>([](TVURSearchIncrementalForm &form) {
        QTest::keyClicks(form.FindEdit(), QStringLiteral("ab"));
        form.AcceptButton()->click();
    });
    editor->Action("EditIncrementalSearchAction")->trigger();
    // The incremental search found "Ab" although "ab" was typed, so it ignored case.
    QCOMPARE(editor->SynEdit()->selectedText(), QStringLiteral("Ab"));
    editor->Action("EditFindNextAction")->trigger();
    int line = 0, index = 0;
    editor->SynEdit()->getCursorPosition(&line, &index);
    // Each Find Next leaves the caret at the end of its match: "ab" at columns 3 to 5, then "AB"
    // at columns 6 to 8.
    QCOMPARE(index, 5);
    editor->Action("EditFindNextAction")->trigger();
    editor->SynEdit()->getCursorPosition(&line, &index);
    QCOMPARE(index, 8);
}

void tst_VURSearchDialogs::goToLine_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("label");
    QTest::newRow("English") << "enu" << "&Line number (between 1 and 120)";
    QTest::newRow("Polish") << "plk" << "&Numer linii (między 1 a 120)";
}

void tst_VURSearchDialogs::goToLine()
{
    QFETCH(QString, language);
    QFETCH(QString, label);
    LangManager()->SetLanguage(language);
    QString text;
    // 119 lines ending in a newline plus a final line without one make 120 lines, the upper bound
    // shown in the label.
    for (int i = 0; i < 119; ++i)
        text += QStringLiteral("x;\n");
    text += QStringLiteral("end;");
    TVURChildEditSynForm *editor = NewEditor(text);
    QString shown;
    const auto driver = Answer<TVURSearchLineForm>([&shown](TVURSearchLineForm &form) {
        shown = form.InputLabel()->text();
        form.InputEdit()->setText(QStringLiteral(" 50 "));
        form.AcceptButton()->click();
    });
    editor->Action("SearchLineAction")->trigger();
    QCOMPARE(shown, label);
    QCOMPARE(CaretLine(editor->SynEdit()), 49);

    // An empty text: nothing to go to.
    TVURChildEditSynForm *empty = NewEditor(QString());
    bool opened = false;
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, [&opened] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    watcher.start(20);
    // With an empty document the go-to-line command must not open any modal dialog.
    empty->SearchLineActionExecute();
    QVERIFY(!opened);
}

void tst_VURSearchDialogs::goToLineChecks()
{
    auto form = MakeForm<TVURSearchLineForm>(nullptr, 1, 120);
    QCOMPARE(form->HelpKeyword(), QStringLiteral("SearchLine"));
    QVERIFY(form->minimumWidth() >= 293);
    form->InputEdit()->setText(QStringLiteral("  \t"));
    // Whitespace alone counts as no input, so the accept action is disabled.
    QVERIFY(!form->AcceptAction()->isEnabled());
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const QString range = QStringLiteral("Entered line number not in the allowed range.");
    const QString invalid = QStringLiteral("Invalid line number.");
    // "-5" is reported as out of range, not as invalid, so a sign is read as part of the number,
    // while "1 2" and "x12" fail to parse at all.
    const QList<QPair<QString, QString>> cases = {{"0", range}, {"121", range}, {"x12", invalid}, {"1 2", invalid},
                                                  {"-5", range}};
    for (const auto &[typed, message] : cases) {
        form->InputEdit()->setText(typed);
        MessageBoxRecorder boxes;
        form->AcceptButton()->click();
        QCOMPARE(boxes.texts, QStringList{message});
        // A rejected entry keeps the dialog open with no result set.
        QVERIFY(form->isVisible());
        QCOMPARE(form->result(), 0);
    }
    // An explicit plus sign parses, and the accepted line is returned one-based.
    form->InputEdit()->setText(QStringLiteral("+7"));
    form->AcceptButton()->click();
    QCOMPARE(form->result(), 1);
    QCOMPARE(form->ChosenLine(), 7);
}

// Generates main for the test object; the moc include below is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_MAIN(tst_VURSearchDialogs)
#include "tst_VURSearchDialogs.moc"

void tst_VURSearchDialogs::jumpsShowContext_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("top");
    // Each row names how to jump, the target line and the first visible line before the jump.
    QTest::newRow("find, far below") << "find" << 150 << 0;
    // A top of -1: the target on the last line in view.
    QTest::newRow("find, on the last line shown") << "find" << 60 << -1;
    // The target already sits on the first visible line, the edge where no lines above it are
    // shown.
    QTest::newRow("find, on the first line shown") << "find" << 100 << 100;
    QTest::newRow("go to line, far below") << "line" << 150 << 0;
    QTest::newRow("go to line, last line shown") << "line" << 60 << -1;
    // The bookmark lies above the view, so the jump has to scroll upward.
    QTest::newRow("bookmark, far above") << "bookmark" << 10 << 150;
}

void tst_VURSearchDialogs::jumpsShowContext()
{
    QFETCH(QString, how);
    QFETCH(int, target);
    QFETCH(int, top);
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("line %1 x\n").arg(i, 3, 10, QLatin1Char('0'));
    TVURChildEditSynForm *editor = NewEditor(text);
    m_host->resize(700, 400);
    RunEventLoopFor(30);
    QsciScintilla *edit = editor->SynEdit();
    // Number of whole lines the editor shows, used both to place the target and to judge the
    // result.
    const int shown = int(edit->SendScintilla(QsciScintilla::SCI_LINESONSCREEN));
    QVERIFY(shown > 10);
    const int first = top < 0 ? target - shown + 1 : top;
    edit->setFirstVisibleLine(first);
    edit->setCursorPosition(first, 0);
    RunEventLoopFor(20);
    // The starting top line is kept only for the failure message.
    const int from = edit->firstVisibleLine();
    if (how == QLatin1String("find")) {
        SearchState().searchText = QStringLiteral("line %1").arg(target, 3, 10, QLatin1Char('0'));
        editor->SearchRun(false);
    } else if (how == QLatin1String("line")) {
        const auto driver = Answer<TVURSearchLineForm>(
            [target](TVURSearchLineForm &form) {
                // The dialog takes one-based numbers, so zero-based target 60 is typed as 61.
                QTest::keyClicks(form.InputEdit(), QString::number(target + 1));
                form.AcceptButton()->click();
            });
        editor->Action("SearchLineAction")->trigger();
    } else {
        // Bookmark 3 is set on the target line and then jumped to through its own action.
        editor->SetBookmark(3, target, 0);
        editor->Action("BookmarkGoto3Action")->trigger();
    }
    RunEventLoopFor(20);
    int line = 0, index = 0;
    edit->getCursorPosition(&line, &index);
    QCOMPARE(line, target);
    const int now = edit->firstVisibleLine();
    // At least three lines must show above and below the target: with 20 lines shown and target
    // 60, the new top line must lie between 44 and 57.
    QVERIFY2(now <= target - 3 && target + 3 <= now + shown - 1,
             qPrintable(QStringLiteral("from %1 to %2, %3 lines shown").arg(from).arg(now).arg(shown)));
}

/*
 * Adds commands that step the caret through issue lines and clear them, plus a message bar shown
 * beside the editor text. The issue commands come from the kCommands table: the constructor makes
 * an action, key and handler for each row, and TranslateTexts gives each its texts. FormCreate
 * adds the bar after the base form is built, applies the editor settings and points the bar at the
 * control's lines. A highlighter decides which lines count. ShowFirstTarget scans a line range in
 * either direction. Clearing removes all issue lines in one undoable edit, then moves the
 * bookmarks and the caret to match.
 */
#include "VURChildEditScript.h"

#include "VUREditorSettings.h"
#include "VURLang.h"
#include "VURMessageBoxes.h"
#include "VURMsgBar.h"
#include "VURStatus.h"
#include "VURSynEdit.h"
#include "VURSynLexer.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QLayout>

#include <algorithm>
#include <vector>

namespace {

// One row per issue command: the action name, the caption and hint in tagged two-language text,
// the default key and the member function run when the action triggers.
struct IssueCommand
{
    const char *name;
    const char *caption;
    // Tooltip and status tip in one string, split at the first '|' once translated.
    const char *hint;
    QKeySequence key;
    void (TVURChildEditScriptForm::*handler)();
};

// Read by both the constructor and TranslateTexts, so a row added here gets its action, key,
// handler and texts with no other change.
const IssueCommand kCommands[] = {
    {"ProcessMsgFirstAction", "<PLK>P&ierwsza uwaga<ENU>&First issue",
     "<PLK>Pierwsza uwaga|Przejdź do pierwszej uwagi w pliku<ENU>First issue|Go to the first issue in the file",
     QKeySequence(Qt::CTRL | Qt::Key_F7), &TVURChildEditScriptForm::ProcessMsgFirstActionExecute},
    {"ProcessMsgPrevAction", "<PLK>&Poprzednia uwaga<ENU>&Previous issue",
     "<PLK>Poprzednia uwaga|Przejdź do poprzedniej uwagi<ENU>Previous issue|Go to the previous issue",
     QKeySequence(Qt::Key_F7), &TVURChildEditScriptForm::ProcessMsgPrevActionExecute},
    {"ProcessMsgNextAction", "<PLK>&Następna uwaga<ENU>&Next issue",
     "<PLK>Następna uwaga|Przejdź do następnej uwagi<ENU>Next issue|Go to the next issue",
     QKeySequence(Qt::Key_F8), &TVURChildEditScriptForm::ProcessMsgNextActionExecute},
    {"ProcessMsgLastAction", "<PLK>&Ostatnia uwaga<ENU>&Last issue",
     "<PLK>Ostatnia uwaga|Przejdź do ostatniej uwagi w pliku<ENU>Last issue|Go to the last issue in the file",
     QKeySequence(Qt::CTRL | Qt::Key_F8), &TVURChildEditScriptForm::ProcessMsgLastActionExecute},
    {"ProcessMsgClearAction", "<PLK>&Czyść uwagi<ENU>Clea&r issues",
     "<PLK>Czyść uwagi|Usuń wszystkie uwagi z pliku<ENU>Clear issues|Remove all issues from the file", QKeySequence(),
     &TVURChildEditScriptForm::ProcessMsgClearActionExecute},
};

} // namespace

TVURChildEditScriptForm::TVURChildEditScriptForm(QWidget *owner)
    : TVURChildEditSynForm(owner)
    , m_msgBar(nullptr)
{
    // Each action goes into the "Process" group; an empty QKeySequence, as for clearing, leaves
    // the action without a key.
    for (const IssueCommand &command : kCommands) {
        QAction *action = AddChildAction(command.name, "Process");
        action->setShortcut(command.key);
        connect(action, &QAction::triggered, this, command.handler);
    }
}

// The base form must be built before the bar can join its layout, and the bar must exist before
// ApplySettings so that its visibility follows the setting.
void TVURChildEditScriptForm::FormCreate()
{
    TVURChildEditSynForm::FormCreate();
    m_msgBar = NewForm<TVURMsgBarPane>(this);
    layout()->addWidget(m_msgBar);
    ApplySettings();
    // Asked only after the settings have been applied, because the control's lexer decides which
    // highlighter IssueHighlighter returns.
    m_msgBar->SetHighlighter(IssueHighlighter());
    m_msgBar->SetLines(SynEdit());
    // A click on a mark goes to its issue.
    connect(m_msgBar, &TVURMsgBarPane::MarkClicked, this, [this](int line) {
        SynEdit()->setCursorPosition(line, 0);
        ShowCaretWithContext();
        SynEdit()->setFocus(Qt::MouseFocusReason);
    });
}

void TVURChildEditScriptForm::TranslateTexts()
{
    TVURChildEditSynForm::TranslateTexts();
    for (const IssueCommand &command : kCommands) {
        QAction *action = Action(command.name);
        action->setText(TranslateText(QString::fromUtf8(command.caption)));
        const QString hint = TranslateText(QString::fromUtf8(command.hint));
        // For "First issue|Go to the first issue in the file" the tooltip gets "First issue" and
        // the status tip gets the rest; with no '|' the status tip is empty.
        action->setToolTip(hint.section(QLatin1Char('|'), 0, 0));
        action->setStatusTip(hint.section(QLatin1Char('|'), 1));
    }
}

void TVURChildEditScriptForm::LanguageChanged()
{
    TVURChildEditSynForm::LanguageChanged();
    // Reapplied because the editor settings are applied with the shared highlighter, which may
    // depend on the language.
    ApplySettings();
}

void TVURChildEditScriptForm::ApplySettings()
{
    ApplyEditorSettings(SynEdit(), EditorSettings(), SharedHighlighter());
    // m_msgBar stays null until FormCreate, so this check lets ApplySettings run before the bar
    // exists.
    if (m_msgBar)
        m_msgBar->setVisible(EditorSettings().visibleMargin);
}

TVURHighlighter *TVURChildEditScriptForm::IssueHighlighter() const
{
    // qobject_cast gives null when the control has no lexer or its lexer is not a TVURSynLexer;
    // the shared highlighter is the fallback in both cases.
    if (auto *lexer = qobject_cast<TVURSynLexer *>(SynEdit()->lexer()); lexer && lexer->Highlighter())
        return lexer->Highlighter();
    return SharedHighlighter();
}

bool TVURChildEditScriptForm::IsTarget(int line) const
{
    const TVURHighlighter *highlighter = IssueHighlighter();
    if (!highlighter)
        return false;
    const QString text = LineText(line);
    // Only mark lines are stepped to; plain issue lines are not targets, though clearing removes
    // them too.
    return highlighter->IsIssueMarkLine(text) || highlighter->IsSecondaryMarkLine(text);
}

void TVURChildEditScriptForm::ShowTarget(int line)
{
    QsciScintilla *editor = SynEdit();
    editor->setCursorPosition(line, 0);
    const long visible = editor->SendScintilla(QsciScintilla::SCI_LINESONSCREEN);
    editor->SendScintilla(QsciScintilla::SCI_SETFIRSTVISIBLELINE, qMax(0L, long(line) - visible / 2));
    // IssueSummary returns an empty string by default; a subclass can describe the issue here.
    ShowStatusMessage(IssueSummary(line), VURColors::clWindowText, false, false);
}

void TVURChildEditScriptForm::ShowFirstTarget(int from, int to)
{
    const int count = SynEdit()->lines();
    // An empty document still reports one line, so a single line counts as text only when the
    // length is above zero.
    const bool hasText = count > 1 || SynEdit()->length() > 0;
    if (hasText && from >= 0 && from < count && to >= 0 && to < count) {
        // The loop runs up to and including `to`: from 5 to 2 it checks 5, 4, 3, 2.
        const int step = from <= to ? 1 : -1;
        for (int line = from; line != to + step; line += step) {
            if (IsTarget(line)) {
                ShowTarget(line);
                return;
            }
        }
    }
    ShowStatusMessage(QStringLiteral("<PLK>Brak dalszych uwag.<ENU>No more issues."), VURColors::kDarkRed, true, false);
}

void TVURChildEditScriptForm::ProcessMsgFirstActionExecute()
{
    ShowFirstTarget(0, SynEdit()->lines() - 1);
}

void TVURChildEditScriptForm::ProcessMsgLastActionExecute()
{
    ShowFirstTarget(SynEdit()->lines() - 1, 0);
}

void TVURChildEditScriptForm::ProcessMsgNextActionExecute()
{
    int line = 0, index = 0;
    SynEdit()->getCursorPosition(&line, &index);
    // Index C is the line below the caret line C (1-based).
    ShowFirstTarget(line + 1, SynEdit()->lines() - 1);
}

void TVURChildEditScriptForm::ProcessMsgPrevActionExecute()
{
    int line = 0, index = 0;
    SynEdit()->getCursorPosition(&line, &index);
    ShowFirstTarget(line - 1, 0);
}

void TVURChildEditScriptForm::ProcessMsgClearActionExecute()
{
    QsciScintilla *editor = SynEdit();
    const TVURHighlighter *highlighter = IssueHighlighter();
    int caretLine = 0, caretColumn = 0;
    editor->getCursorPosition(&caretLine, &caretColumn);
    // Scanned from the last line up, asking once at the first issue line.
    std::vector<int> removed;
    // A null highlighter skips the loop, so the command ends with the no-issues message.
    for (int i = editor->lines() - 1; i >= 0 && highlighter; --i) {
        const QString text = LineText(i);
        if (!highlighter->IsIssueMarkLine(text) && !highlighter->IsSecondaryMarkLine(text)
            && !highlighter->IsIssueLine(text))
            continue;
        // The question comes before the first line is recorded; answering No returns with the text
        // unchanged.
        if (removed.empty()
            && AskYesNo(QStringLiteral("<PLK>Usunąć wszystkie uwagi?<ENU>Clear all issues?")) != VURMessageBox::IdYes)
            return;
        removed.push_back(i);
        if (i < caretLine)
            --caretLine;
        else if (i == caretLine)
            caretColumn = 0;
    }
    if (removed.empty()) {
        ShowStatusMessage(QStringLiteral("<PLK>Brak uwag do usunięcia.<ENU>No issues to clear."), VURColors::kDarkRed,
                          true, false);
        return;
    }
    // One edit from the first to the last removed line: thousands of single
    // deletions cost the control far more, and one undo restores them all.
    const int first = removed.back();
    const int last = removed.front();
    QString kept;
    std::vector<bool> isRemoved(size_t(last - first + 1), false);
    for (int line : removed)
        isRemoved[size_t(line - first)] = true;
    for (int line = first; line <= last; ++line) {
        if (!isRemoved[size_t(line - first)])
            kept += editor->text(line);
    }
    // Bookmarks of kept lines follow their text.
    QList<QPair<int, int>> bookmarks;
    // Positions are read before the edit, and every bookmark is set again afterwards, so none
    // depends on where the control moved its marker.
    for (int n = 0; n < kBookmarks; ++n)
        bookmarks.append(BookmarkPosition(n));
    const long start = editor->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, long(first));
    // After the last line the range ends at the end of the text, because no later line start
    // exists.
    const long end = last + 1 < editor->lines() ? editor->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, long(last + 1))
                                                : long(editor->length());
    const QByteArray bytes = kept.toUtf8();
    // The replacement covers every line from first to last, with the kept lines written back
    // unchanged, so a single undo brings all removed lines back.
    editor->beginUndoAction();
    editor->SendScintilla(QsciScintilla::SCI_SETTARGETSTART, start);
    editor->SendScintilla(QsciScintilla::SCI_SETTARGETEND, end);
    editor->SendScintilla(QsciScintilla::SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()), bytes.constData());
    editor->endUndoAction();
    for (int n = 0; n < kBookmarks; ++n) {
        // Named copies: clang 14 cannot capture a structured binding.
        const int line = bookmarks.at(n).first;
        const int column = bookmarks.at(n).second;
        if (line < 0)
            continue;
        const int above = int(std::count_if(removed.begin(), removed.end(), [line](int r) { return r < line; }));
        const bool gone = std::find(removed.begin(), removed.end(), line) != removed.end();
        SetBookmark(n, gone ? -1 : line - above, column);
    }
    // The caret line may now be past the end, so it is clamped to the last line and the column to
    // that line's length.
    caretLine = qMin(caretLine, editor->lines() - 1);
    editor->setCursorPosition(qMax(caretLine, 0), qMin(caretColumn, editor->lineLength(qMax(caretLine, 0))));
}

/*
 * Sets up the article window: a table of three commands gives each a named action, a shortcut, a
 * handler and a two-language caption and hint. The block commands (comment, uncomment, indent,
 * unindent) all find their lines through BlockOfLines and run through EditBlock, which makes one
 * undo step of the edit and puts caret and anchor back by line and column. Indent and unindent
 * keep a leading label in place when the process-wide IndentLabels flag, loaded and saved under
 * "Misc", is set; otherwise the base class does the work. Syntax help and the issue count end in a
 * status message.
 */
#include "ZOKChildEdit.h"

#include "VURLang.h"
#include "VURSettings.h"
#include "VURStatus.h"
#include "ZOKApp.h"
#include "ZOKHighlighter.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>

namespace {

// One row of kCommands; `name` is the key the constructor creates the action under, and
// TranslateTexts finds it by the same key.
struct ArticleCommand
{
    const char *name;
    const char *category;
    const char *caption;
    const char *hint;
    QKeySequence key;
    void (TZOKChildEditForm::*handler)();
};

// Captions and hints hold a Polish and an English text behind <PLK> and <ENU>; TranslateText picks
// one each time TranslateTexts runs.
const ArticleCommand kCommands[] = {
    {"EditBlockCommentAction", "Edit", "<PLK>Ko&mentuj blok<ENU>Comment &block", "<PLK>Komentuj blok<ENU>Comment block",
     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Period), &TZOKChildEditForm::EditBlockCommentActionExecute},
    {"EditBlockUncommentAction", "Edit", "<PLK>O&dkomentuj blok<ENU>Uncomment bloc&k",
     "<PLK>Odkomentuj blok<ENU>Uncomment block", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Comma),
     &TZOKChildEditForm::EditBlockUncommentActionExecute},
    {"HelpContextAction", "Help", "<PLK>Pomoc synta&ktyczna<ENU>Synta&x Help",
     "<PLK>Pomoc na temat wybranego elementu syntaktycznego w artykule<ENU>Help on the currently selected syntax "
     "element in the article",
     QKeySequence(Qt::CTRL | Qt::Key_F1), &TZOKChildEditForm::HelpContextActionExecute},
};

void Insert(QsciScintilla *editor, int line, int column, const QString &text)
{
    // Scintilla takes bytes, so the text goes in as UTF-8 at the position of the 0-based line and
    // column.
    const QByteArray bytes = text.toUtf8();
    editor->SendScintilla(QsciScintilla::SCI_INSERTTEXT, editor->positionFromLineIndex(line, column), bytes.constData());
}

void Remove(QsciScintilla *editor, int line, int column, int length)
{
    // The length counts bytes, which matches characters only for the ASCII text ("::", blanks) the
    // block commands remove.
    const long start = editor->positionFromLineIndex(line, column);
    editor->SendScintilla(QsciScintilla::SCI_DELETERANGE, start, long(length));
}

} // namespace

bool &IndentLabels()
{
    // A function-local static, so the flag exists before any settings are read and defaults to
    // true.
    static bool value = true;
    return value;
}

void LoadMiscSettings(IVURSettings &reader, const QString &root)
{
    TVURSettingsSection section(reader, root, QStringLiteral("Misc"), true);
    if (!section.IsOpen())
        return;
    // The current value is the default, so a missing key leaves the flag as it was.
    IndentLabels() = reader.ReadBool(QStringLiteral("IndentLabels"), IndentLabels());
    section.Close();
}

void SaveMiscSettings(IVURSettings &writer, const QString &root)
{
    TVURSettingsSection section(writer, root, QStringLiteral("Misc"), true);
    if (!section.IsOpen())
        return;
    writer.WriteBool(QStringLiteral("IndentLabels"), IndentLabels());
    section.Close();
}

TZOKChildEditForm::TZOKChildEditForm(QWidget *owner)
    : TVURChildEditScriptForm(owner)
{
    // Each handler is a member pointer from the table, connected to the action made for that row.
    for (const ArticleCommand &command : kCommands) {
        QAction *action = AddChildAction(command.name, command.category);
        action->setShortcut(command.key);
        connect(action, &QAction::triggered, this, command.handler);
    }
    // Before the creation steps of the layers above.
    SynEdit()->setEdgeMode(QsciScintilla::EdgeLine);
    SynEdit()->setEdgeColumn(kRightEdgeColumn);
}

QStringList TZOKChildEditForm::ContextMenuCommands() const
{
    // The empty strings stand between the inherited commands and each added group.
    return TVURChildEditScriptForm::ContextMenuCommands()
           << QString() << QStringLiteral("EditBlockCommentAction") << QStringLiteral("EditBlockUncommentAction")
           << QString() << QStringLiteral("HelpContextAction");
}

void TZOKChildEditForm::TranslateTexts()
{
    TVURChildEditScriptForm::TranslateTexts();
    for (const ArticleCommand &command : kCommands) {
        QAction *action = Action(command.name);
        action->setText(TranslateText(QString::fromUtf8(command.caption)));
        action->setToolTip(TranslateText(QString::fromUtf8(command.hint)));
        action->setStatusTip(action->toolTip());
    }
}

QString TZOKChildEditForm::GetDefaultExt() const
{
    // Without a running application both the extension and the filter are empty.
    const TZOKApp *app = GetZOKApp();
    return app ? app->GetDefaultExt() : QString();
}

QString TZOKChildEditForm::GetFilter() const
{
    const TZOKApp *app = GetZOKApp();
    return app ? app->GetFilter() : QString();
}

// For "A1: x" the loop stops at index 2 on ':', giving column 4, the blank after the colon; a line
// without a ':' right after an identifier run, or starting with ':', gives 1.
int TZOKChildEditForm::LabelColumn(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && IsZOKIdentifierChar(line.at(i).unicode()))
        ++i;
    if (i > 0 && i < line.size() && line.at(i) == QLatin1Char(':'))
        return int(i) + 2;
    return 1;
}

QPair<int, int> TZOKChildEditForm::BlockOfLines() const
{
    int lineFrom = -1, indexFrom = -1, lineTo = -1, indexTo = -1;
    SynEdit()->getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
    // No selection, or an empty one, means the caret's line alone.
    if (lineFrom < 0 || (lineFrom == lineTo && indexFrom == indexTo)) {
        int line = 0, index = 0;
        SynEdit()->getCursorPosition(&line, &index);
        return {line, line};
    }
    if (indexTo == 0 && lineTo > lineFrom)
        --lineTo;
    return {lineFrom, lineTo};
}

void TZOKChildEditForm::EditBlock(const std::function<void(int line)> &edit)
{
    QsciScintilla *editor = SynEdit();
    const QPair<int, int> block = BlockOfLines();
    // Caret and anchor keep their line and column, not their positions.
    int anchorLine = 0, anchorIndex = 0, caretLine = 0, caretIndex = 0;
    // Line and column are taken before the edit so that inserting "::" at column 0 does not shift
    // the restored selection by two.
    editor->lineIndexFromPosition(int(editor->SendScintilla(QsciScintilla::SCI_GETANCHOR)), &anchorLine, &anchorIndex);
    editor->lineIndexFromPosition(int(editor->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS)), &caretLine, &caretIndex);
    const SelectionMode mode = GetSelectionMode();
    editor->beginUndoAction();
    // An exception from one line still reaches endUndoAction, so the undo group is always closed
    // and the lines already edited form one step.
    try {
        for (int line = block.first; line <= block.second; ++line)
            edit(line);
    } catch (...) {
        qWarning("a block edit failed part way; the lines changed so far stay changed");
    }
    editor->endUndoAction();
    // The document is marked modified even when no line changed, as an uncomment over lines
    // without "::" does.
    SetModified(true);
    SetSelectionMode(mode);
    editor->SendScintilla(QsciScintilla::SCI_SETSEL, long(editor->positionFromLineIndex(anchorLine, anchorIndex)),
                          long(editor->positionFromLineIndex(caretLine, caretIndex)));
}

void TZOKChildEditForm::EditBlockCommentActionExecute()
{
    // Every line of the block gets "::" at column 0, including empty lines.
    EditBlock([this](int line) { Insert(SynEdit(), line, 0, QStringLiteral("::")); });
}

void TZOKChildEditForm::EditBlockUncommentActionExecute()
{
    EditBlock([this](int line) {
        // Only lines starting with "::" lose those two characters; others are left alone.
        if (SynEdit()->text(line).startsWith(QLatin1String("::")))
            Remove(SynEdit(), line, 0, 2);
    });
}

void TZOKChildEditForm::BlockIndent()
{
    if (!IndentLabels()) {
        TVURChildEditScriptForm::BlockIndent();
        return;
    }
    // One indentation step is tabWidth blanks, at least one.
    const QString indent(qMax(SynEdit()->tabWidth(), 1), QLatin1Char(' '));
    const TVURHighlighter *highlighter = IssueHighlighter();
    EditBlock([this, &indent, highlighter](int line) {
        QString text = SynEdit()->text(line);
        // Line ends are cut so an empty line and an issue line are recognised by their text alone.
        while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        // Empty lines and the issue lines the highlighter recognises are not indented.
        if (text.isEmpty() || (highlighter && (highlighter->IsIssueMarkLine(text) || highlighter->IsIssueLine(text))))
            return;
        // The blanks go right after a leading label, e.g. at 0-based column 3 of "A1: x", so the
        // label stays at the line start.
        Insert(SynEdit(), line, LabelColumn(text) - 1, indent);
    });
}

void TZOKChildEditForm::BlockUnindent()
{
    if (!IndentLabels()) {
        TVURChildEditScriptForm::BlockUnindent();
        return;
    }
    const int width = qMax(SynEdit()->tabWidth(), 1);
    EditBlock([this, width](int line) {
        const QString text = SynEdit()->text(line);
        const int start = LabelColumn(text) - 1;
        int blanks = 0;
        // Up to one step of blanks is removed, counting only blanks that directly follow the
        // label, or the line start without one.
        while (blanks < width && start + blanks < text.size() && text.at(start + blanks) == QLatin1Char(' '))
            ++blanks;
        if (blanks > 0)
            Remove(SynEdit(), line, start, blanks);
    });
}

bool TZOKChildEditForm::ShowContextHelp()
{
    // The base window shows no help, so the action always ends in the "not available" message
    // unless a subclass returns true.
    return false;
}

void TZOKChildEditForm::HelpContextActionExecute()
{
    int line = 0, index = 0;
    SynEdit()->getCursorPosition(&line, &index);
    // Nothing happens on an empty document or a caret past the last line.
    if (SynEdit()->length() == 0 || line >= SynEdit()->lines())
        return;
    ShowStatusReady();
    if (!ShowContextHelp())
        ShowStatusMessage(QStringLiteral("<PLK>Brak pomocy dla tego kontekstu.<ENU>Help is not available for this context."),
                          VURColors::kDarkRed, true, false);
}

void TZOKChildEditForm::ReportIssueCount(int count)
{
    // Zero and negative counts both give the green message.
    if (count <= 0) {
        ShowStatusMessage(QStringLiteral("<PLK>DZIĘKI, O.K.<ENU>THANKS, O.K."), VURColors::kDarkGreen, true, false);
        return;
    }
    // The text is translated first and "%d" replaced afterwards, so the number goes into whichever
    // language was chosen.
    ShowStatusMessage(TranslateText(QStringLiteral("<PLK>SORKI, znalezionych uwag: %d<ENU>SORRY, issues found: %d"))
                          .replace(QStringLiteral("%d"), QString::number(count)),
                      VURColors::kDarkRed, true, false);
}

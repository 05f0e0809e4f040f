/*
 * Embeds a QScintilla control and gives it file loading and saving, modification tracking,
 * bookmarks, selection modes, search and replace, macros and key and mouse filtering. Loading
 * streams decoded pieces straight into the control's buffer, and saving and Text read that buffer
 * through its character pointer. Notifications sent before each change queue one TextEdited per
 * batch of changes. SynEditChange combines the control's modified flag with
 * m_modifiedBesidesEdits. Bookmarks are control markers whose numbers match the bookmark numbers,
 * kept by handle. Child_ActionListUpdate recomputes the actions' enabled and checked states after
 * selection, caret, clipboard, macro and bookmark changes. The event filter wakes the blinking
 * caret, routes command keys to the host and reshapes selections to the chosen mode.
 */
#include "VURChildEditSyn.h"

#include "VURChildHost.h"
#include "VURControls.h"
#include "VUREditorKeys.h"
#include "VURFiles.h"
#include "VURKernel.h"
#include "VURLang.h"
#include "VURLoadProgress.h"
#include "VURMacroRecorder.h"
#include "VURMessageBoxes.h"
#include "VURSafeSave.h"
#include "VURSearchConfirm.h"
#include "VURSearchIncremental.h"
#include "VURSearchLine.h"
#include "VURSearchReplace.h"
#include "VURSearchState.h"
#include "VURSmartTabs.h"
#include "VURSynEdit.h"
#include "VURSynLexer.h"
#include "VURTiming.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QHBoxLayout>

#include <algorithm>

using VURTextFile::TVUREncoding;

namespace {

// One bit per bookmark marker number, so only markers 0 to kBookmarks-1 show in the gutter; if
// kBookmarks were 10 the mask would be 1023.
constexpr int kBookmarkMask = (1 << TVURChildEditGenForm::kBookmarks) - 1;

// A gutter picture for bookmark n: the digit on a small flag.
QPixmap BookmarkPicture(int n)
{
    // 14 by 14 pixels on a transparent background, with the digit drawn centred over a rounded
    // box.
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x1f, 0x4e, 0x79));
    painter.setBrush(QColor(0xd6, 0xe6, 0xf5));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 13, 13), 2, 2);
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 14, 14), Qt::AlignCenter, QString::number(n));
    return pixmap;
}

QString FormatPosition(QString text, int line, int column)
{
    // Fills the first "%d" with the line and the second with the column, in that order. "Position
    // %d : %d" with 3 and 7 gives "Position 3 : 7"; a missing "%d" is left out.
    const qsizetype first = text.indexOf(QStringLiteral("%d"));
    if (first >= 0)
        text.replace(first, 2, QString::number(line));
    const qsizetype second = text.indexOf(QStringLiteral("%d"));
    if (second >= 0)
        text.replace(second, 2, QString::number(column));
    return text;
}

} // namespace

// m_macroRecorder and m_search are built on m_synEdit, so the control must already exist when they
// are initialized.
TVURChildEditSynForm::TVURChildEditSynForm(QWidget *owner)
    : TVURChildEditGenForm(owner)
    , m_synEdit(new QsciScintilla(this))
    , m_macroRecorder(new TVURMacroRecorder(m_synEdit))
    , m_search(m_synEdit)
{
    // A handle of -1 means the bookmark is not set; the columns stay beside the handles because
    // markers hold only a line.
    m_bookmarkHandles.fill(-1);
    m_bookmarkColumns.fill(0);
    m_synEdit->setObjectName(QStringLiteral("SynEdit"));
    // Side by side: the layers above add bars at the right edge.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_synEdit, 1);
    setFocusProxy(m_synEdit);

    // The initial configuration; the editor settings apply over it.
    m_synEdit->setUtf8(true);
    QFont font(QStringLiteral("Courier New"));
    font.setPointSize(10);
    m_synEdit->setFont(font);
    QFont gutterFont(QStringLiteral("Courier New"));
    gutterFont.setPointSize(8);
    m_synEdit->setMarginsFont(gutterFont);
    m_synEdit->setTabWidth(2);
    m_synEdit->setEdgeMode(QsciScintilla::EdgeNone);
    m_synEdit->setAutoIndent(true);
    m_synEdit->setIndentationsUseTabs(false);
    // The horizontal scroll range grows to fit the widest line drawn. The second setting lets the
    // view scroll past the last line.
    m_synEdit->SendScintilla(QsciScintilla::SCI_SETSCROLLWIDTHTRACKING, 1L);
    m_synEdit->SendScintilla(QsciScintilla::SCI_SETENDATLASTLINE, 0L);
    // No pointer to it is kept.
    new TVURSmartTabs(m_synEdit);
    m_synEdit->setMarginSensitivity(0, false);
    for (int n = 0; n < kBookmarks; ++n)
        m_synEdit->markerDefine(BookmarkPicture(n), n);
    SetGutterMarkers(m_synEdit, kBookmarkMask);
    // True only for non-empty text; an image or an empty string on the clipboard leaves Paste
    // disabled.
    const auto clipboardHasText = [] {
        const QMimeData *data = QApplication::clipboard()->mimeData();
        return data && data->hasText() && !data->text().isEmpty();
    };
    m_clipboardHasText = clipboardHasText();
    // The flag is refreshed before the action update, so the update reads the new clipboard state.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this, clipboardHasText] {
        m_clipboardHasText = clipboardHasText();
        Child_ActionListUpdate();
    });
    // The program's keys hold; the control keeps only its editing keys.
    VUREditorKeys::KeepEditingKeys(m_synEdit);
    // Labels and identifiers with primes are words: double-click takes them whole.
    m_synEdit->SendScintilla(QsciScintilla::SCI_SETWORDCHARS, 0UL, TVURSynLexer::kWordCharacters);
    // Events of both the control and its viewport go through eventFilter: keys arrive at the
    // control, mouse and paint events at the viewport.
    m_synEdit->installEventFilter(this);
    m_synEdit->viewport()->installEventFilter(this);
    // The default blink period is saved so WakeCaret can restore it. The rest timer sets the
    // period to 0, and the caret stops blinking after kCaretRestMs without input.
    m_caretPeriod = int(m_synEdit->SendScintilla(QsciScintilla::SCI_GETCARETPERIOD));
    m_caretRest.setSingleShot(true);
    m_caretRest.setInterval(kCaretRestMs);
    connect(&m_caretRest, &QTimer::timeout, this,
            [this] { m_synEdit->SendScintilla(QsciScintilla::SCI_SETCARETPERIOD, 0UL); });
    m_caretRest.start();

    // The control reports a change before it makes it, and not after: its
    // report after a change also feeds an accessibility hook that counts the
    // characters from the start of the text, so every key would cost time in
    // proportion to its place in the article.
    m_synEdit->SendScintilla(QsciScintilla::SCI_SETMODEVENTMASK,
                             static_cast<unsigned long>(QsciScintilla::SC_MOD_BEFOREINSERT | QsciScintilla::SC_MOD_BEFOREDELETE
                                                        | QsciScintilla::SC_MOD_CHANGEFOLD));
    // With the mask set above, only before-insert and before-delete reach TextAboutToChange, which
    // defers its work until the change has been made.
    connect(m_synEdit, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int, int modificationType, const char *, int, int, int, int, int, int, int) {
                if (modificationType & (QsciScintilla::SC_MOD_BEFOREINSERT | QsciScintilla::SC_MOD_BEFOREDELETE))
                    TextAboutToChange();
            });
    // Undoing back to the save point raises modificationChanged with no text edit to report it, so
    // this keeps the window's modified state right.
    connect(m_synEdit, &QsciScintilla::modificationChanged, this, &TVURChildEditSynForm::SynEditChange);
    connect(m_synEdit, &QsciScintilla::selectionChanged, this, &TVURChildEditSynForm::KeepSelectionMode);
    connect(m_synEdit, &QsciScintilla::selectionChanged, this, &TVURChildEditSynForm::Child_ActionListUpdate);
    connect(m_synEdit, &QsciScintilla::cursorPositionChanged, this, &TVURChildEditSynForm::Child_ActionListUpdate);
    // Scrolling with the bar or wheel can leave the caret off screen; SynEditScroll pulls it back
    // into view.
    connect(m_synEdit->verticalScrollBar(), &QScrollBar::valueChanged, this, &TVURChildEditSynForm::SynEditScroll);
    connect(m_synEdit->horizontalScrollBar(), &QScrollBar::valueChanged, this, &TVURChildEditSynForm::SynEditScroll);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TVURChildEditSynForm::Child_ActionListUpdate);
    connect(m_macroRecorder, &TVURMacroRecorder::StateChanged, this, [this] {
        RefreshMacroTexts();
        Child_ActionListUpdate();
    });

    // Each named action is connected to its member by name; the action must already exist, or
    // Action returns nothing to connect to.
    const struct
    {
        const char *name;
        void (TVURChildEditSynForm::*handler)();
    } handlers[] = {
        {"EditUndoAction", &TVURChildEditSynForm::EditUndoActionExecute},
        {"EditRedoAction", &TVURChildEditSynForm::EditRedoActionExecute},
        {"EditCutAction", &TVURChildEditSynForm::EditCutActionExecute},
        {"EditCopyAction", &TVURChildEditSynForm::EditCopyActionExecute},
        {"EditPasteAction", &TVURChildEditSynForm::EditPasteActionExecute},
        {"EditClearAction", &TVURChildEditSynForm::EditClearActionExecute},
        {"EditSelectAllAction", &TVURChildEditSynForm::EditSelectAllActionExecute},
        {"EditBlockIndentAction", &TVURChildEditSynForm::EditBlockIndentActionExecute},
        {"EditBlockUnindentAction", &TVURChildEditSynForm::EditBlockUnindentActionExecute},
        {"EditSelectNormalAction", &TVURChildEditSynForm::EditSelectNormalActionExecute},
        {"EditSelectColumnAction", &TVURChildEditSynForm::EditSelectColumnActionExecute},
        {"EditSelectLineAction", &TVURChildEditSynForm::EditSelectLineActionExecute},
        {"EditFindAction", &TVURChildEditSynForm::EditFindActionExecute},
        {"EditReplaceAction", &TVURChildEditSynForm::EditReplaceActionExecute},
        {"EditFindNextAction", &TVURChildEditSynForm::EditFindNextActionExecute},
        {"EditIncrementalSearchAction", &TVURChildEditSynForm::EditIncrementalSearchActionExecute},
        {"SearchLineAction", &TVURChildEditSynForm::SearchLineActionExecute},
        {"BookmarkClearAllAction", &TVURChildEditSynForm::BookmarkClearAllActionExecute},
        {"MacroRecordAction", &TVURChildEditSynForm::MacroRecordActionExecute},
        {"MacroPauseAction", &TVURChildEditSynForm::MacroPauseActionExecute},
        {"MacroPlaybackAction", &TVURChildEditSynForm::MacroPlaybackActionExecute},
    };
    for (const auto &entry : handlers)
        connect(Action(entry.name), &QAction::triggered, this, entry.handler);
    // Checked while recording and while paused: the menu's mark and the
    // pressed toolbar button say that keys are being recorded.
    Action("MacroRecordAction")->setCheckable(true);
    Action("MacroPauseAction")->setCheckable(true);
    // The insert and goto actions for each n pass themselves to the handler, which gets n back
    // from their place in the child action list.
    for (int n = 0; n < kBookmarks; ++n) {
        QAction *insert = ChildAction(QStringLiteral("BookmarkInsert%1Action").arg(n));
        QAction *go = ChildAction(QStringLiteral("BookmarkGoto%1Action").arg(n));
        connect(insert, &QAction::triggered, this, [this, insert] { BookmarkInsertNActionExecute(insert); });
        connect(go, &QAction::triggered, this, [this, go] { BookmarkGotoNActionExecute(go); });
    }
    // Sets the initial enabled states before any event has arrived.
    Child_ActionListUpdate();
}

TVURChildEditSynForm::~TVURChildEditSynForm()
{
    Unregister();
}

void TVURChildEditSynForm::TranslateTexts()
{
    TVURChildEditGenForm::TranslateTexts();
    RefreshMacroTexts();
}

QString TVURChildEditSynForm::Text() const
{
    // The character pointer gives the whole buffer as one block of length bytes, decoded as UTF-8
    // because the control was set to UTF-8.
    const long length = m_synEdit->SendScintilla(QsciScintilla::SCI_GETLENGTH);
    const char *bytes = reinterpret_cast<const char *>(m_synEdit->SendScintilla(QsciScintilla::SCI_GETCHARACTERPOINTER));
    return bytes ? QString::fromUtf8(bytes, length) : QString();
}

void TVURChildEditSynForm::SetText(const QString &text)
{
    // Typed and pasted lines get the text's own line break.
    const QString lineBreak = VURTextFile::FirstLineBreak(text);
    // The first break in the text decides: "\r\n" gives Windows, a lone "\r" gives Mac, and
    // anything else, including text with no break, gives Unix.
    m_synEdit->setEolMode(lineBreak == QLatin1String("\r\n") ? QsciScintilla::EolWindows
                          : lineBreak == QLatin1String("\r")  ? QsciScintilla::EolMac
                                                               : QsciScintilla::EolUnix);
    const QByteArray bytes = text.toUtf8();
    // Clearing and appending are undo steps like any edit; SetTextAsSaved empties the undo buffer
    // afterwards.
    m_synEdit->SendScintilla(QsciScintilla::SCI_CLEARALL);
    m_synEdit->SendScintilla(QsciScintilla::SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.constData());
    // The number column grows with the text (a file of 1000 lines and more).
    FitGutterToLines(m_synEdit);
}

void TVURChildEditSynForm::SetTextAsSaved(const QString &text)
{
    // m_loading makes TextAboutToChange and SynEditChange return early, so loading raises no
    // TextEdited and does not mark the window modified.
    m_loading = true;
    SetText(text);
    m_synEdit->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    // The save point makes the control report no modification until the next edit.
    m_synEdit->SendScintilla(QsciScintilla::SCI_SETSAVEPOINT);
    m_loading = false;
    m_modifiedBesidesEdits = false;
}

QByteArray TVURChildEditSynForm::TextBytes() const
{
    const QByteArray bytes = ControlBytes();
    // ControlBytes points into the control's buffer; this copy stays valid after the text changes.
    return QByteArray(bytes.constData(), bytes.size());
}

void TVURChildEditSynForm::RestoreRecoveredText(const QString &text, VURTextFile::TVUREncoding encoding,
                                                bool byteOrderMark)
{
    SetTextAsSaved(text);
    m_encoding = encoding;
    m_byteOrderMark = byteOrderMark;
    // The control is at its save point, so SetModified(true) sets m_modifiedBesidesEdits. Undoing
    // to the save point then still leaves the recovered text marked modified.
    SetModified(true);
}

QString TVURChildEditSynForm::LineBreak() const
{
    switch (m_synEdit->eolMode()) {
    case QsciScintilla::EolWindows:
        return QStringLiteral("\r\n");
    case QsciScintilla::EolMac:
        return QStringLiteral("\r");
    case QsciScintilla::EolUnix:
        break;
    }
    return QStringLiteral("\n");
}

int TVURChildEditSynForm::TopLine() const
{
    return m_synEdit->firstVisibleLine();
}

void TVURChildEditSynForm::SetTopLine(int line)
{
    m_synEdit->setFirstVisibleLine(line);
}

void TVURChildEditSynForm::ShowCaretWithContext()
{
    constexpr long kContextLines = 3;
    const long caret = m_synEdit->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS);
    const long docLine = m_synEdit->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret));
    const long line = m_synEdit->SendScintilla(QsciScintilla::SCI_VISIBLEFROMDOCLINE, static_cast<unsigned long>(docLine));
    const long first = m_synEdit->SendScintilla(QsciScintilla::SCI_GETFIRSTVISIBLELINE);
    const long shown = std::max(1L, long(m_synEdit->SendScintilla(QsciScintilla::SCI_LINESONSCREEN)));
    // At most three lines of context, and fewer in a short view. With 30 lines shown, context is
    // 3; with 1 line shown, it is 0.
    const long context = std::min(kContextLines, (shown - 1) / 2);
    long top = first;
    if (line < first || line >= first + shown)
        top = line - shown / 2;
    else if (line < first + context)
        top = line - context;
    else if (line > first + shown - 1 - context)
        top = line - shown + 1 + context;
    if (top != first)
        m_synEdit->SendScintilla(QsciScintilla::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(std::max(0L, top)));
    // The vertical position is already chosen; this mainly brings the caret into view
    // horizontally.
    m_synEdit->SendScintilla(QsciScintilla::SCI_SCROLLCARET);
}

int TVURChildEditSynForm::CaretOffset() const
{
    const long start = m_synEdit->SendScintilla(QsciScintilla::SCI_GETSELECTIONSTART);
    // Counts characters rather than bytes from the start of the text to the selection start, so a
    // two-byte letter counts once.
    return int(m_synEdit->SendScintilla(QsciScintilla::SCI_COUNTCHARACTERS, 0UL, start));
}

void TVURChildEditSynForm::SetCaretOffset(int offset)
{
    // Counted from the start, so a character of several bytes is one step.
    const long length = m_synEdit->SendScintilla(QsciScintilla::SCI_GETLENGTH);
    long position = m_synEdit->SendScintilla(QsciScintilla::SCI_POSITIONRELATIVE, 0UL, long(offset < 0 ? 0 : offset));
    // POSITIONRELATIVE gives 0 when the offset runs past the end, so any positive offset that
    // lands there means the end of the text. A negative offset means the start.
    if (position <= 0 && offset > 0)
        position = length;
    // Not scrolled into view: the caller may have set the top line already.
    m_synEdit->SendScintilla(QsciScintilla::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(position));
}

void TVURChildEditSynForm::LoadFromFile(const QString &fileName)
{
    const qint64 fileBytes = QFileInfo(fileName).size();
    // Checked on the file size before anything is read; the decoded size is checked again in
    // sink.start.
    if (fileBytes > kMaxTextBytes)
        throw TooLargeError(fileBytes);
    // Only a window opening its file may stop half way: a reload has let
    // go of the text it held.
    const bool reload = !GetFileName().isEmpty();
    TVURLoadProgressForm progress(window(), fileName, !reload,
                                  fileBytes > VURTextFile::kLargeFileBytes ? 0 : TVURLoadProgressForm::kShowAfterMs);
    // Straight into the control, piece by piece: a large file is never held
    // a second time, nor kept again as the first undo step.
    const QScopedValueRollback<bool> loading(m_loading, true);
    // No undo step is recorded for the loaded text; the guard below turns collection back on on
    // every exit, throwing ones included.
    m_synEdit->SendScintilla(QsciScintilla::SCI_SETUNDOCOLLECTION, 0UL);
    // The undo steps stay only with the text they were made on.
    bool replaced = false;
    bool restored = false;
    const auto collectAgain = qScopeGuard([this, &replaced, &restored] {
        m_synEdit->SendScintilla(QsciScintilla::SCI_SETUNDOCOLLECTION, 1UL);
        // Once the text has been replaced, the old undo steps would apply to text that is gone, so
        // they are dropped. A restored reload keeps them, because its old text is back.
        if (replaced && !restored)
            m_synEdit->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    });
    VURTextFile::TVURPieceSink sink;
    // Called once with the decoded UTF-8 size, before the first piece. Throwing here leaves the
    // old text in place, since nothing has been cleared yet.
    sink.start = [this, &replaced, &progress, fileBytes](qint64 utf8Bytes) {
        if (utf8Bytes > kMaxTextBytes)
            throw TooLargeError(utf8Bytes);
        // The room for the whole text is made at once, which for a large
        // file takes a moment: the progress shows before.
        progress.Step(0, fileBytes);
        replaced = true;
        m_synEdit->SendScintilla(QsciScintilla::SCI_CLEARALL);
        // With room to type in: the first keys would otherwise make the
        // control copy the whole text into a larger room.
        const qint64 room = std::min(utf8Bytes + utf8Bytes / 16 + kTypingRoomBytes, kMaxTextBytes + 1);
        m_synEdit->SendScintilla(QsciScintilla::SCI_ALLOCATE, static_cast<unsigned long>(room));
    };
    sink.piece = [this, &progress](QByteArrayView utf8, qint64 read, qint64 size) {
        m_synEdit->SendScintilla(QsciScintilla::SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()), utf8.data());
        // Returns what progress.Step returns; ReadTextFileInPieces reports complete as false when
        // it stops early.
        return progress.Step(read, size);
    };
    // A reload that fails half way gives back the text it replaced, unless
    // that text is too large to keep twice.
    const qsizetype beforeLength = m_synEdit->length();
    // The old text is kept only for a reload no larger than kKeptForReloadBytes; otherwise
    // `before` is empty.
    const QByteArray before = reload && beforeLength <= kKeptForReloadBytes ? TextBytes() : QByteArray();
    VURTextFile::TVURPiecesRead read;
    try {
        read = VURTextFile::ReadTextFileInPieces(fileName, sink);
    } catch (...) {
        // Restores only when `before` holds the whole old text. A reload of an empty text restores
        // it too, since both sizes are 0.
        if (reload && replaced && before.size() == beforeLength) {
            m_synEdit->SendScintilla(QsciScintilla::SCI_CLEARALL);
            m_synEdit->SendScintilla(QsciScintilla::SCI_APPENDTEXT, static_cast<unsigned long>(before.size()),
                                     before.constData());
            restored = true;
        }
        throw;
    }
    if (!read.complete) {
        // A stopped load leaves an empty control rather than part of the file.
        m_synEdit->SendScintilla(QsciScintilla::SCI_CLEARALL);
        throw EVURCancelled();
    }
    m_encoding = read.encoding;
    m_byteOrderMark = read.byteOrderMark;
    // Typed and pasted lines get the text's own line break: its first one.
    const long firstEnd = m_synEdit->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, 0UL);
    const long length = m_synEdit->SendScintilla(QsciScintilla::SCI_GETLENGTH);
    const auto byteAt = [this, length](long position) {
        return position < length ? char(m_synEdit->SendScintilla(QsciScintilla::SCI_GETCHARAT, position)) : '\0';
    };
    m_synEdit->setEolMode(byteAt(firstEnd) != '\r'      ? QsciScintilla::EolUnix
                          : byteAt(firstEnd + 1) == '\n' ? QsciScintilla::EolWindows
                                                         : QsciScintilla::EolMac);
    FitGutterToLines(m_synEdit);
    // The save point marks the loaded text as unmodified, since it came with no undo step.
    m_synEdit->SendScintilla(QsciScintilla::SCI_SETSAVEPOINT);
    m_modifiedBesidesEdits = false;
    m_synEdit->setCursorPosition(0, 0);
    Child_ActionListUpdate();
}

EVURException TVURChildEditSynForm::TooLargeError(qint64 bytes)
{
    // Sizes are whole megabytes, rounded down: 157286400 bytes is shown as 150.
    return EVURException(QStringLiteral("<PLK>Plik ma %s MB, a okno mieści najwyżej %s MB tekstu.<ENU>The file is %s MB "
                                        "large, and a window holds at most %s MB of text."),
                         {QString::number(bytes / (1024 * 1024)), QString::number(kMaxTextBytes / (1024 * 1024))});
}

void TVURChildEditSynForm::ReloadFromDisk()
{
    // The user goes on where the caret was.
    int line = 0;
    int index = 0;
    m_synEdit->getCursorPosition(&line, &index);
    const int top = TopLine();
    TVURChildEditGenForm::ReloadFromDisk();
    const int lastLine = qMax(0, m_synEdit->lines() - 1);
    line = qMin(line, lastLine);
    m_synEdit->setCursorPosition(line, qMin(index, int(LineText(line).size())));
    SetTopLine(top);
}

void TVURChildEditSynForm::SaveToFile(const QString &fileName)
{
    // The control's own bytes, written without a copy: a large article is
    // not held two or three times more to be saved.
    const QByteArray utf8 = ControlBytes();
    // QuerySave has asked before the encoding changes.
    const VURTextFile::TVUREncoding encoding =
        m_encoding == VURTextFile::TVUREncoding::Latin1 && !VURTextFile::FitsLatin1(utf8)
            ? VURTextFile::TVUREncoding::Utf8
            : m_encoding;
    VURSafeSave::WriteFileSafely(fileName, VURTextFile::EncodeUtf8(utf8, encoding, m_byteOrderMark));
    // Updated only after the write succeeds, so a failed save keeps the old encoding.
    m_encoding = encoding;
}

QByteArray TVURChildEditSynForm::ControlBytes() const
{
    const long length = m_synEdit->SendScintilla(QsciScintilla::SCI_GETLENGTH);
    const char *bytes = reinterpret_cast<const char *>(m_synEdit->SendScintilla(QsciScintilla::SCI_GETCHARACTERPOINTER));
    return bytes ? QByteArray::fromRawData(bytes, length) : QByteArray();
}

bool TVURChildEditSynForm::QuerySave()
{
    // Returns true with no question when nothing would be lost; answering No returns false.
    if (m_encoding != VURTextFile::TVUREncoding::Latin1 || VURTextFile::FitsLatin1(ControlBytes()))
        return true;
    return AskYesNo(FormatArgumentsFromRight(
               TranslateText(QStringLiteral(
                   "<PLK>Plik \"%s\" jest zapisany w kodowaniu Latin-1 (ISO 8859-1), a tekst zawiera teraz znaki, "
                   "których to kodowanie nie obejmuje.\\n\\nZapisać plik w kodowaniu UTF-8? Zmienią się wtedy bajty "
                   "wszystkich liter spoza ASCII, które już są w pliku.<ENU>The file \"%s\" is stored in Latin-1 "
                   "(ISO 8859-1), and the text now holds characters that Latin-1 cannot hold.\\n\\nSave the file as "
                   "UTF-8? The bytes of every non-ASCII letter already in the file then change.")),
               {GetFileName()}))
           == VURMessageBox::IdYes;
}

void TVURChildEditSynForm::SetModified(bool modified)
{
    // Not modified: the control's text is where "modified" is measured from.
    if (!modified && m_synEdit->isModified())
        m_synEdit->setModified(false);
    // Set only when the window is marked modified while the control has no unsaved edits, so
    // undoing to the save point still shows the window modified.
    m_modifiedBesidesEdits = modified && !m_synEdit->isModified();
    TVURChildEditGenForm::SetModified(modified);
}

void TVURChildEditSynForm::FileSaved()
{
    // Moves the control's save point to the saved text; the base class then records the saved
    // state.
    m_synEdit->setModified(false);
    TVURChildEditGenForm::FileSaved();
}

void TVURChildEditSynForm::InsertFile(const QString &fileName, bool &)
{
    QString text = VURTextFile::ReadTextFile(fileName).text;
    // Lines, each ending in this text's line break.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    text.replace(QLatin1Char('\n'), LineBreak());
    // Removing the selection and inserting the text form one undo step.
    m_synEdit->beginUndoAction();
    if (m_synEdit->hasSelectedText())
        m_synEdit->removeSelectedText();
    const QByteArray bytes = text.toUtf8();
    m_synEdit->SendScintilla(QsciScintilla::SCI_REPLACESEL, 0UL, bytes.constData());
    m_synEdit->endUndoAction();
}

void TVURChildEditSynForm::WriteBlock(const QString &fileName, bool append)
{
    QString text;
    QString lineBreak = QStringLiteral("\n");
    // When appending, "\r\n" is used if the file already contains one, and a last line without a
    // break gets one before the block.
    if (append) {
        const VURTextFile::TVURTextContent existing = VURTextFile::ReadTextFile(fileName);
        if (existing.text.contains(QStringLiteral("\r\n")))
            lineBreak = QStringLiteral("\r\n");
        QString lines = existing.text;
        if (!lines.isEmpty() && !lines.endsWith(QLatin1Char('\n')))
            lines += lineBreak;
        text = lines;
    }
    QString block = m_synEdit->selectedText();
    block.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The written block always ends with a line break.
    if (!block.endsWith(QLatin1Char('\n')))
        block += QLatin1Char('\n');
    block.replace(QLatin1Char('\n'), lineBreak);
    text += block;
    const QFileInfo info(fileName);
    // A backup is made only of an existing, non-empty file.
    if (info.exists() && info.size() > 0)
        VURFiles::CreateBackupFile(fileName);
    VURTextFile::WriteTextFile(fileName, text, m_encoding);
}

QString TVURChildEditSynForm::GetPositionText() const
{
    int line = 0;
    int index = 0;
    m_synEdit->getCursorPosition(&line, &index);
    // The control counts lines and columns from 0; the status shows them from 1.
    return FormatPosition(TranslateText(QStringLiteral("<PLK>Pozycja %d : %d<ENU>Position %d : %d")), line + 1, index + 1);
}

void TVURChildEditSynForm::EditSelectedLines(const std::function<void(int line)> &edit)
{
    int lineFrom = 0, indexFrom = 0, lineTo = 0, indexTo = 0;
    // getSelection gives -1 for lineFrom when nothing is selected, and then only the caret's line
    // is edited.
    m_synEdit->getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
    if (lineFrom < 0) {
        m_synEdit->getCursorPosition(&lineFrom, &indexFrom);
        lineTo = lineFrom;
    } else if (lineTo > lineFrom && indexTo == 0) {
        // A selection of whole lines ends at the start of the next one.
        --lineTo;
    }
    // All lines change in one undo step.
    m_synEdit->beginUndoAction();
    for (int line = lineFrom; line <= lineTo; ++line)
        edit(line);
    m_synEdit->endUndoAction();
}

void TVURChildEditSynForm::BlockIndent()
{
    EditSelectedLines([this](int line) { m_synEdit->indent(line); });
}

void TVURChildEditSynForm::BlockUnindent()
{
    EditSelectedLines([this](int line) { m_synEdit->unindent(line); });
}

TVURChildEditSynForm::SelectionMode TVURChildEditSynForm::GetSelectionMode() const
{
    return m_selectionMode;
}

void TVURChildEditSynForm::SetSelectionMode(SelectionMode mode)
{
    m_selectionMode = mode;
    ApplySelectionMode();
    Child_ActionListUpdate();
}

void TVURChildEditSynForm::ApplySelectionMode()
{
    // Without a selection the control stays in its own mode: the next drag
    // or Shift+movement starts from the caret and is shaped then.
    const bool selection = m_synEdit->hasSelectedText();
    // With no selection the stream mode is set, so the next click or drag starts as usual;
    // KeepSelectionMode then shapes it.
    const unsigned long wanted = !selection                               ? QsciScintilla::SC_SEL_STREAM
                                 : m_selectionMode == SelectionMode::Column ? QsciScintilla::SC_SEL_RECTANGLE
                                 : m_selectionMode == SelectionMode::Line   ? QsciScintilla::SC_SEL_LINES
                                                                            : QsciScintilla::SC_SEL_STREAM;
    m_synEdit->SendScintilla(QsciScintilla::SCI_SETSELECTIONMODE, wanted);
    // Setting a mode also makes plain caret moves extend the selection;
    // setting the same mode again ends that.
    if (m_synEdit->SendScintilla(QsciScintilla::SCI_GETMOVEEXTENDSSELECTION) != 0)
        m_synEdit->SendScintilla(QsciScintilla::SCI_SETSELECTIONMODE, wanted);
}

void TVURChildEditSynForm::KeepSelectionMode()
{
    // A click, a drag or Shift+arrow makes the control's own selection; the
    // chosen mode shapes it until another mode is chosen.
    if (m_selectionMode == SelectionMode::Normal || !m_synEdit->hasSelectedText())
        return;
    const long mode = m_synEdit->SendScintilla(QsciScintilla::SCI_GETSELECTIONMODE);
    const bool column = mode == QsciScintilla::SC_SEL_RECTANGLE || mode == QsciScintilla::SC_SEL_THIN;
    // Column mode accepts the rectangle and thin modes; line mode accepts only the lines mode. Any
    // other shape is reapplied.
    if (m_selectionMode == SelectionMode::Column ? !column : mode != QsciScintilla::SC_SEL_LINES)
        ApplySelectionMode();
}

bool TVURChildEditSynForm::IsBookmarkSet(int n) const
{
    // The handle must be set and its marker must still be found; markerLine returns -1 for a
    // handle the control no longer has.
    return n >= 0 && n < kBookmarks && m_bookmarkHandles[size_t(n)] >= 0
           && m_synEdit->markerLine(m_bookmarkHandles[size_t(n)]) >= 0;
}

QPair<int, int> TVURChildEditSynForm::BookmarkPosition(int n) const
{
    if (!IsBookmarkSet(n))
        return {-1, -1};
    // The line comes from the marker, which moves with edits; the column is the one saved with the
    // bookmark.
    return {m_synEdit->markerLine(m_bookmarkHandles[size_t(n)]), m_bookmarkColumns[size_t(n)]};
}

void TVURChildEditSynForm::Child_ActionListUpdate()
{
    const bool selection = m_synEdit->hasSelectedText();
    Action("EditUndoAction")->setEnabled(m_synEdit->isUndoAvailable());
    Action("EditRedoAction")->setEnabled(m_synEdit->isRedoAvailable());
    for (const char *name : {"EditCutAction", "EditCopyAction", "EditClearAction", "EditBlockSaveAction", "EditBlockAppendAction"})
        Action(name)->setEnabled(selection);
    Action("EditPasteAction")->setEnabled(m_clipboardHasText && m_synEdit->SendScintilla(QsciScintilla::SCI_CANPASTE) != 0);
    const int lines = m_synEdit->lines();
    // Two lines mean the text contains a line break, and one line needs at least one character, so
    // an empty text leaves Select All disabled.
    Action("EditSelectAllAction")->setEnabled(lines >= 2 || (lines == 1 && m_synEdit->length() > 0));
    Action("EditFindNextAction")->setEnabled(HasSearchText());
    Action("SearchLineAction")->setEnabled(m_synEdit->length() > 0 || lines > 1);
    const TVURMacroRecorder::State state = m_macroRecorder->GetState();
    Action("MacroRecordAction")->setEnabled(state != TVURMacroRecorder::State::Playing);
    // Pause is available only while recording or paused; the checked marks show the record and
    // pause states.
    Action("MacroPauseAction")->setEnabled(state == TVURMacroRecorder::State::Recording
                                           || state == TVURMacroRecorder::State::Paused);
    Action("MacroRecordAction")->setChecked(state == TVURMacroRecorder::State::Recording
                                            || state == TVURMacroRecorder::State::Paused);
    Action("MacroPauseAction")->setChecked(state == TVURMacroRecorder::State::Paused);
    Action("MacroPlaybackAction")->setEnabled(state == TVURMacroRecorder::State::Stopped && !m_macroRecorder->IsEmpty());
    bool anyBookmark = false;
    for (int n = 0; n < kBookmarks; ++n) {
        const bool set = IsBookmarkSet(n);
        anyBookmark = anyBookmark || set;
        ChildAction(QStringLiteral("BookmarkGoto%1Action").arg(n))->setEnabled(set);
    }
    Action("BookmarkClearAllAction")->setEnabled(anyBookmark);
    const SelectionMode mode = GetSelectionMode();
    Action("EditSelectNormalAction")->setChecked(mode == SelectionMode::Normal);
    Action("EditSelectColumnAction")->setChecked(mode == SelectionMode::Column);
    Action("EditSelectLineAction")->setChecked(mode == SelectionMode::Line);
}

void TVURChildEditSynForm::EditUndoActionExecute() { m_synEdit->undo(); }
void TVURChildEditSynForm::EditRedoActionExecute() { m_synEdit->redo(); }
void TVURChildEditSynForm::EditCutActionExecute() { m_synEdit->cut(); }
// Copying changes the clipboard, so the paste action is refreshed at once.
void TVURChildEditSynForm::EditCopyActionExecute() { m_synEdit->copy(); Child_ActionListUpdate(); }
void TVURChildEditSynForm::EditPasteActionExecute() { m_synEdit->paste(); }
void TVURChildEditSynForm::EditClearActionExecute() { m_synEdit->removeSelectedText(); }

void TVURChildEditSynForm::EditSelectAllActionExecute()
{
    // Normal mode comes first, so the whole-text selection is not reshaped into a column or lines.
    SetSelectionMode(SelectionMode::Normal);
    m_synEdit->selectAll(true);
}

void TVURChildEditSynForm::EditBlockIndentActionExecute() { BlockIndent(); }
void TVURChildEditSynForm::EditBlockUnindentActionExecute() { BlockUnindent(); }
void TVURChildEditSynForm::EditSelectNormalActionExecute() { SetSelectionMode(SelectionMode::Normal); }
void TVURChildEditSynForm::EditSelectColumnActionExecute() { SetSelectionMode(SelectionMode::Column); }
void TVURChildEditSynForm::EditSelectLineActionExecute() { SetSelectionMode(SelectionMode::Line); }

int TVURChildEditSynForm::BookmarkNumber(QAction *action, const char *firstName) const
{
    // The offset from action 0 of the same kind: Goto3 at list index 12 and Goto0 at index 9 give
    // 3. This holds only while the numbered actions sit consecutively in the list.
    return ActionIndex(&ChildActionList(), action) - ActionIndex(&ChildActionList(), ChildAction(QString::fromLatin1(firstName)));
}

void TVURChildEditSynForm::SetBookmark(int n, int line, int column)
{
    // An out-of-range n is ignored; a line below 0 clears the bookmark but keeps the column.
    if (n < 0 || n >= kBookmarks)
        return;
    if (m_bookmarkHandles[size_t(n)] >= 0)
        m_synEdit->markerDeleteHandle(m_bookmarkHandles[size_t(n)]);
    // The marker is added under number n, so the gutter shows digit n; the handle follows the
    // marker as lines move.
    m_bookmarkHandles[size_t(n)] = line < 0 ? -1 : m_synEdit->markerAdd(line, n);
    m_bookmarkColumns[size_t(n)] = column;
    Child_ActionListUpdate();
}

void TVURChildEditSynForm::BookmarkInsertNActionExecute(QAction *action)
{
    int line = 0;
    int index = 0;
    m_synEdit->getCursorPosition(&line, &index);
    SetBookmark(BookmarkNumber(action, "BookmarkInsert0Action"), line, index);
}

void TVURChildEditSynForm::BookmarkGotoNActionExecute(QAction *action)
{
    const int n = BookmarkNumber(action, "BookmarkGoto0Action");
    if (!IsBookmarkSet(n))
        return;
    const auto [line, column] = BookmarkPosition(n);
    // The saved column is clamped to the line's current length, since the line may have become
    // shorter.
    m_synEdit->setCursorPosition(line, qMin(column, m_synEdit->lineLength(line)));
    ShowCaretWithContext();
}

void TVURChildEditSynForm::BookmarkClearAllActionExecute()
{
    // Bookmarks that are not set are reset too; their columns are left, and SetBookmark overwrites
    // them on the next insert.
    for (int n = kBookmarks - 1; n >= 0; --n) {
        if (IsBookmarkSet(n))
            m_synEdit->markerDeleteHandle(m_bookmarkHandles[size_t(n)]);
        m_bookmarkHandles[size_t(n)] = -1;
    }
    Child_ActionListUpdate();
}

void TVURChildEditSynForm::MacroRecordActionExecute()
{
    // Record toggles, so a paused recording is stopped by this too.
    if (m_macroRecorder->GetState() == TVURMacroRecorder::State::Stopped)
        m_macroRecorder->RecordMacro();
    else
        m_macroRecorder->Stop();
    RefreshMacroTexts();
}

void TVURChildEditSynForm::MacroPauseActionExecute()
{
    if (m_macroRecorder->GetState() == TVURMacroRecorder::State::Paused)
        m_macroRecorder->Resume();
    else
        m_macroRecorder->Pause();
    RefreshMacroTexts();
}

void TVURChildEditSynForm::MacroPlaybackActionExecute()
{
    // Checked again here because the action can run from a key even when disabled.
    if (m_macroRecorder->GetState() == TVURMacroRecorder::State::Stopped && !m_macroRecorder->IsEmpty())
        m_macroRecorder->PlaybackMacro();
    RefreshMacroTexts();
}

void TVURChildEditSynForm::EditFindActionExecute()
{
    OpenSearchDialog(false);
}

void TVURChildEditSynForm::EditReplaceActionExecute()
{
    OpenSearchDialog(true);
}

void TVURChildEditSynForm::OpenSearchDialog(bool replace)
{
    TVURSearchState &state = SearchState();
    // The last match still selected does not narrow the next search.
    state.selectedOnly = state.searchText == m_synEdit->selectedText() ? false : m_synEdit->hasSelectedText();
    if (SearchWordAtCaret()) {
        const QString word = WordAtCaret();
        if (!word.isEmpty())
            state.searchText = word;
    }
    const auto load = [&state](TVURSearchFindForm &dialog) { dialog.LoadState(state); };
    const auto store = [&state](TVURSearchFindForm &dialog) { dialog.StoreState(state); };
    // load fills the dialog from the shared state and store writes it back; the state is used only
    // when the dialog returns mrOk.
    const int result = replace ? ShowDialog<TVURSearchReplaceForm>(this, load, store)
                               : ShowDialog<TVURSearchFindForm>(this, load, store);
    if (result != TVURDialogForm::mrOk)
        return;
    state.lastWasReplace = replace;
    state.searchTextSet = true;
    // The dialog's origin and scope apply to this run only; SearchRun resets them when it ends.
    m_originFromCursor = state.fromCursor;
    m_selectedOnly = state.selectedOnly;
    if (!state.searchText.isEmpty())
        SearchRun(replace);
}

void TVURChildEditSynForm::EditFindNextActionExecute()
{
    SearchRun(SearchState().lastWasReplace);
}

bool TVURChildEditSynForm::HasSearchText() const
{
    return SearchState().searchTextSet;
}

void TVURChildEditSynForm::SearchRun(bool replace)
{
    const TVURSearchState &state = SearchState();
    unsigned options = 0;
    if (replace) {
        options |= TVURSynSearch::Replace;
        if (state.replaceAll)
            options |= TVURSynSearch::ReplaceAll;
        if (state.promptOnReplace)
            options |= TVURSynSearch::Prompt;
    }
    if (state.backwards)
        options |= TVURSynSearch::Backwards;
    if (state.matchCase)
        options |= TVURSynSearch::MatchCase;
    // Searching from the start of the scope rather than from the caret.
    if (!m_originFromCursor)
        options |= TVURSynSearch::EntireScope;
    if (m_selectedOnly)
        options |= TVURSynSearch::SelectedOnly;
    if (state.wholeWords)
        options |= TVURSynSearch::WholeWord;
    m_search.SetEngine(state.regularExpressions ? TVURSynSearch::Engine::RegEx
                       : state.wildcards        ? TVURSynSearch::Engine::Wildcard
                                                : TVURSynSearch::Engine::Plain);
    const auto confirm = [this](const QString &search, const QString &with, int line, int column) {
        return SynEditReplaceText(search, with, line, column);
    };
    // -1 means the search threw; then neither branch below runs and nothing moves.
    int found = -1;
    try {
        found = m_search.SearchReplace(state.searchText, state.replaceText, options, confirm);
    } catch (const EVURException &error) {
        // A pattern that does not compile: said in words, nothing changed.
        if (m_notFoundMessage)
            ShowError(error.Message());
    }
    if (found > 0)
        ShowCaretWithContext();
    if (found == 0) {
        if (m_notFoundMessage)
            ShowError(GetNotFoundText());
        // Collapses the selection at its start when searching backwards, or at its end when
        // searching forwards, so a repeat search starts past it.
        const long position = m_synEdit->SendScintilla(state.backwards ? QsciScintilla::SCI_GETSELECTIONSTART
                                                                       : QsciScintilla::SCI_GETSELECTIONEND);
        m_synEdit->SendScintilla(QsciScintilla::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(position));
    }
    // Drops the confirmation dialog, so the next replace run starts with a new one. The origin and
    // scope go back to the caret, so Find Next continues from there.
    m_confirmForm.reset();
    m_originFromCursor = true;
    m_selectedOnly = false;
}

TVURSynSearch::Answer TVURChildEditSynForm::SynEditReplaceText(const QString &search, const QString &replace,
                                                               int line, int column)
{
    // Replacing a match with the same text would change nothing, so it is skipped without asking.
    if (search == replace)
        return TVURSynSearch::Answer::Skip;
    // The dialog is made once per run and reused for each match until SearchRun resets it.
    if (!m_confirmForm) {
        m_confirmForm = MakeForm<TVURSearchConfirmForm>(this);
        m_confirmForm->SetSearchText(search);
    }
    ShowCaretWithContext();
    PlaceConfirmForm(m_confirmForm.get(), line, column);
    switch (m_confirmForm->ShowModal()) {
    case TVURDialogForm::mrOk:
        return TVURSynSearch::Answer::Replace;
    case TVURSearchConfirmForm::mrAll:
        return TVURSynSearch::Answer::All;
    case TVURSearchConfirmForm::mrNo:
        return TVURSynSearch::Answer::Skip;
    // Closing the dialog or any other result cancels the remaining replacements.
    default:
        return TVURSynSearch::Answer::Cancel;
    }
}

void TVURChildEditSynForm::EditIncrementalSearchActionExecute()
{
    int line = 0, index = 0;
    m_synEdit->getCursorPosition(&line, &index);
    SearchState().ResetForIncremental();
    m_search.SetEngine(TVURSynSearch::Engine::Plain);
    std::unique_ptr<TVURSearchIncrementalForm> form = MakeForm<TVURSearchIncrementalForm>(this);
    form->SetStep([this](const QString &text) { IncrementalSearchStep(text); });
    m_incrementalForm = form.get();
    PlaceIncrementalForm(form.get());
    const int result = form->ShowModal();
    m_incrementalForm = nullptr;
    // Leaving without OK puts the caret back where the search started.
    if (result != TVURDialogForm::mrOk)
        m_synEdit->setCursorPosition(line, index);
}

void TVURChildEditSynForm::IncrementalSearchStep(const QString &text)
{
    TVURSearchState &state = SearchState();
    m_originFromCursor = state.fromCursor;
    m_selectedOnly = state.selectedOnly;
    state.searchText = text;
    if (!text.isEmpty()) {
        state.searchTextSet = true;
        // No error box is shown for each key typed. The flag is restored even when SearchRun
        // throws, so normal searches report again.
        m_notFoundMessage = false;
        try {
            SearchRun(false);
        } catch (...) {
            m_notFoundMessage = true;
            throw;
        }
        m_notFoundMessage = true;
    } else {
        state.searchTextSet = false;
        // Clearing the search text returns the caret to the start, and Find Next stays off until
        // text is entered again.
        m_synEdit->setCursorPosition(0, 0);
    }
    // Placed again, since the caret may have moved onto the line the dialog covered.
    if (m_incrementalForm)
        PlaceIncrementalForm(m_incrementalForm);
}

void TVURChildEditSynForm::SearchLineActionExecute()
{
    if (m_synEdit->length() == 0 && m_synEdit->lines() <= 1)
        return;
    std::unique_ptr<TVURSearchLineForm> form = MakeForm<TVURSearchLineForm>(this, 1, m_synEdit->lines());
    if (form->ShowModal() != TVURDialogForm::mrOk)
        return;
    // The dialog counts lines from 1 and the control from 0.
    m_synEdit->setCursorPosition(form->ChosenLine() - 1, 0);
    ShowCaretWithContext();
}

QString TVURChildEditSynForm::WordAtColumn(const QString &line, int column)
{
    qsizetype at = column;
    if (at < 0 || at > line.size())
        return QString();
    // A caret just after a word still takes that word. In "foo bar", column 3 (the space) gives
    // "foo", column 4 gives "bar", and column 0 of " x" gives an empty string.
    if (at == line.size() || !TVURSynSearch::IsWordChar(line.at(at))) {
        if (at == 0 || !TVURSynSearch::IsWordChar(line.at(at - 1)))
            return QString();
        --at;
    }
    qsizetype start = at;
    qsizetype end = at + 1;
    while (start > 0 && TVURSynSearch::IsWordChar(line.at(start - 1)))
        --start;
    while (end < line.size() && TVURSynSearch::IsWordChar(line.at(end)))
        ++end;
    return line.mid(start, end - start);
}

QString TVURChildEditSynForm::LineText(int line) const
{
    QString text = m_synEdit->text(line);
    // Removes the line's break, whether "\n", "\r" or "\r\n".
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

int TVURChildEditSynForm::CaretColumn() const
{
    int line = 0, index = 0;
    m_synEdit->getCursorPosition(&line, &index);
    const long lineStart = m_synEdit->positionFromLineIndex(line, 0);
    const long caret = m_synEdit->positionFromLineIndex(line, index);
    // Characters rather than bytes from the line start, so the column matches the QString from
    // LineText in WordAtColumn.
    return int(m_synEdit->SendScintilla(QsciScintilla::SCI_COUNTCHARACTERS, static_cast<unsigned long>(lineStart), caret));
}

QString TVURChildEditSynForm::WordAtCaret() const
{
    int line = 0, index = 0;
    m_synEdit->getCursorPosition(&line, &index);
    return WordAtColumn(LineText(line), CaretColumn());
}

QPoint TVURChildEditSynForm::CellScreenPosition(int line, int column) const
{
    const int lines = m_synEdit->lines();
    // Line numbers are clamped to the text; the y correction below places lines past the end.
    const int shownLine = std::clamp(line, 0, std::max(0, lines - 1));
    const long lineStart = m_synEdit->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE,
                                                    static_cast<unsigned long>(shownLine));
    const long position = m_synEdit->SendScintilla(QsciScintilla::SCI_POSITIONRELATIVE,
                                                   static_cast<unsigned long>(lineStart), long(std::max(column, 0)));
    // A position of 0 for a column above 0 means the column ran past the end of the text, and the
    // line start is used instead.
    const int x = int(m_synEdit->SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0UL,
                                               position > 0 || column == 0 ? position : lineStart));
    // Lines past the end lie below the last one at the same spacing.
    const int y = int(m_synEdit->SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0UL, lineStart))
                  + (line - shownLine) * LineHeight();
    return m_synEdit->viewport()->mapToGlobal(QPoint(x, y));
}

int TVURChildEditSynForm::LineHeight() const
{
    return int(m_synEdit->SendScintilla(QsciScintilla::SCI_TEXTHEIGHT, 0UL));
}

namespace {

// The height of a window with its frame. One not shown yet has no frame: a
// title bar is allowed for, so that it never lands on what it must not hide.
int FrameHeight(const QWidget *form)
{
    if (form->isVisible())
        return form->frameGeometry().height();
    // The title bar allowance is at least 24 pixels, plus 8 for the frame.
    const int titleBar = std::max(form->style()->pixelMetric(QStyle::PM_TitleBarHeight), 24) + 8;
    return std::max(form->height(), form->sizeHint().height()) + titleBar;
}

QPoint ClampToScreen(const QWidget *form, QPoint position, const QWidget *near)
{
    const QScreen *screen = near->screen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1 << 16, 1 << 16);
    const QSize size = form->frameGeometry().size();
    // The whole frame stays on the screen; a form larger than the screen is kept at the top or
    // left edge. With no screen, a 65536-pixel square is used.
    position.setY(std::clamp(position.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
    position.setX(std::clamp(position.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
    return position;
}

} // namespace

void TVURChildEditSynForm::PlaceIncrementalForm(QWidget *form) const
{
    const int height = FrameHeight(form);
    int gutter = 0;
    // Margins 0 to 4 are summed, so the dialog lines up with the start of the text.
    for (int margin = 0; margin < 5; ++margin)
        gutter += int(m_synEdit->SendScintilla(QsciScintilla::SCI_GETMARGINWIDTHN, static_cast<unsigned long>(margin)));
    const QPoint textLeft = m_synEdit->viewport()->mapToGlobal(QPoint(gutter + 4, 0));
    const int windowBottom = mapToGlobal(QPoint(0, this->height())).y();
    int top = windowBottom - height;
    int line = 0, index = 0;
    m_synEdit->getCursorPosition(&line, &index);
    // By default the dialog sits at the window's bottom edge. If it would cover the caret line, it
    // moves above the line before the caret.
    if (top < CellScreenPosition(line + 1, 0).y())
        top = CellScreenPosition(line - 1, 0).y() - height;
    form->move(ClampToScreen(form, QPoint(textLeft.x(), top), this));
}

void TVURChildEditSynForm::PlaceConfirmForm(QWidget *form, int line, int column) const
{
    const int height = FrameHeight(form);
    // The top of line+2 is the bottom of line+1, so one line of the match's context stays visible
    // above the dialog.
    QPoint position = CellScreenPosition(line + 2, column);
    const QScreen *screen = this->screen();
    // If that would run off the screen, the dialog sits above the line before the match instead.
    if (screen && position.y() + height > screen->geometry().bottom() + 1)
        position = CellScreenPosition(line - 1, column) - QPoint(0, height);
    form->move(ClampToScreen(form, position, this));
}

void TVURChildEditSynForm::RefreshMacroTexts()
{
    const TVURMacroRecorder::State state = m_macroRecorder->GetState();
    QAction *record = Action("MacroRecordAction");
    QAction *pause = Action("MacroPauseAction");
    const auto setTexts = [](QAction *action, const char *caption, const char *hint) {
        action->setText(TranslateText(QString::fromUtf8(caption)));
        const QString both = TranslateText(QString::fromUtf8(hint));
        action->setToolTip(both.section(QLatin1Char('|'), 0, 0));
        action->setStatusTip(both.section(QLatin1Char('|'), 1));
    };
    if (state != TVURMacroRecorder::State::Stopped) {
        setTexts(record, "<PLK>&Zatrzymaj<ENU>&Stop", "<PLK>Zatrzymaj|Zakończ rejestrację makra<ENU>Stop|Stop macro recording");
    } else {
        setTexts(record, "<PLK>&Rejestruj<ENU>&Record",
                 "<PLK>Rejestruj|Zarejestruj sekwencję klawiszy jako makro<ENU>Record|Record key sequence as a macro");
        // A stopped recorder cannot be paused, so the pause mark is cleared.
        pause->setChecked(false);
    }
    if (state == TVURMacroRecorder::State::Paused)
        setTexts(pause, "<PLK>&Wznów<ENU>Res&ume", "<PLK>Wznów|Wznów wstrzymaną rejestrację makra<ENU>Resume|Resume paused macro recording");
    else
        setTexts(pause, "<PLK>&Pauza<ENU>&Pause", "<PLK>Pauza|Wstrzymaj rejestrację makra<ENU>Pause|Pause macro recording");
}

void TVURChildEditSynForm::TextAboutToChange()
{
    if (m_loading)
        return;
    // Every change is counted, but only one call is queued per batch. A paste followed by an
    // indent made in the same event gives one TextEdited.
    ++m_changeCount;
    if (m_textEditedQueued)
        return;
    // Once the control has made the change (and any that come with it).
    m_textEditedQueued = true;
    // Queued, so it runs after the control has made the change; the gutter and modified state then
    // see the new text.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_textEditedQueued = false;
            FitGutterToLines(m_synEdit);
            SynEditChange();
            Q_EMIT TextEdited();
        },
        Qt::QueuedConnection);
}

void TVURChildEditSynForm::SynEditChange()
{
    if (m_loading)
        return;
    // Undoing back to the saved text is no change.
    TVURChildEditGenForm::SetModified(m_synEdit->isModified() || m_modifiedBesidesEdits);
    Child_ActionListUpdate();
}

void TVURChildEditSynForm::SynEditScroll()
{
    const long firstLine = m_synEdit->SendScintilla(QsciScintilla::SCI_GETFIRSTVISIBLELINE);
    const long visibleLines = m_synEdit->SendScintilla(QsciScintilla::SCI_LINESONSCREEN);
    const int firstDocLine = int(m_synEdit->SendScintilla(QsciScintilla::SCI_DOCLINEFROMVISIBLE, firstLine));
    const int lastDocLine =
        int(m_synEdit->SendScintilla(QsciScintilla::SCI_DOCLINEFROMVISIBLE, firstLine + qMax(visibleLines - 1, 0L)));
    // The width of a space in the default style (32) is the column width; it is at least 1 to
    // avoid dividing by zero. With an x offset of 160 and a width of 8, the first visible column
    // is 20.
    const int charWidth = qMax(1, int(m_synEdit->SendScintilla(QsciScintilla::SCI_TEXTWIDTH, 32L, " ")));
    const int firstColumn = int(m_synEdit->SendScintilla(QsciScintilla::SCI_GETXOFFSET)) / charWidth;
    int textWidth = m_synEdit->viewport()->width();
    for (int margin = 0; margin < 5; ++margin)
        textWidth -= m_synEdit->marginWidth(margin);
    const int lastColumn = firstColumn + qMax(textWidth / charWidth - 1, 0);
    int line = 0;
    int index = 0;
    m_synEdit->getCursorPosition(&line, &index);
    // At most one correction runs per scroll: the column first, then the line.
    if (index < firstColumn)
        m_synEdit->setCursorPosition(line, qMin(firstColumn, m_synEdit->lineLength(line)));
    else if (index > lastColumn)
        m_synEdit->setCursorPosition(line, lastColumn);
    else if (line < firstDocLine)
        m_synEdit->setCursorPosition(firstDocLine, qMin(index, m_synEdit->lineLength(firstDocLine)));
    else if (line > lastDocLine)
        m_synEdit->setCursorPosition(lastDocLine, qMin(index, m_synEdit->lineLength(lastDocLine)));
}

void TVURChildEditSynForm::WakeCaret()
{
    // The caret blinks while the user works; after a while without input it
    // stays still, and an idle program does not wake for it.
    if (m_synEdit->SendScintilla(QsciScintilla::SCI_GETCARETPERIOD) != m_caretPeriod)
        m_synEdit->SendScintilla(QsciScintilla::SCI_SETCARETPERIOD, static_cast<unsigned long>(m_caretPeriod));
    m_caretRest.start();
}

bool TVURChildEditSynForm::HoldsFiles(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    // Any local file makes the drop a file drop, even when other URLs are mixed in.
    return std::any_of(urls.begin(), urls.end(), [](const QUrl &url) { return url.isLocalFile(); });
}

QStringList TVURChildEditSynForm::ContextMenuCommands() const
{
    // Empty strings become separators in ShowContextMenu.
    return {QStringLiteral("EditUndoAction"),      QStringLiteral("EditRedoAction"),
            QString(),                             QStringLiteral("EditCutAction"),
            QStringLiteral("EditCopyAction"),      QStringLiteral("EditPasteAction"),
            QStringLiteral("EditClearAction"),     QString(),
            QStringLiteral("EditSelectAllAction"), QString(),
            QStringLiteral("EditBlockIndentAction"), QStringLiteral("EditBlockUnindentAction")};
}

void TVURChildEditSynForm::ShowContextMenu(QPoint globalPosition)
{
    // Enabled states are brought up to date before the menu shows them.
    Child_ActionListUpdate();
    QMenu menu(this);
    IVURChildHost *host = Host();
    for (const QString &name : ContextMenuCommands()) {
        if (name.isEmpty()) {
            menu.addSeparator();
            continue;
        }
        // The main window's command shows the key; a window without one
        // offers its own.
        QAction *command = host ? host->HostCommand(name) : nullptr;
        if (!command)
            command = ChildAction(name);
        // Hidden commands are left out; disabled ones show, greyed.
        if (command && command->isVisible())
            menu.addAction(command);
    }
    menu.exec(globalPosition);
}

bool TVURChildEditSynForm::FilterKey(QKeyEvent *event)
{
    // Typed text is no command's key: the typing path asks nothing more.
    const Qt::KeyboardModifiers chord = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    // Keys below Escape are printable characters; without Ctrl, Alt or Meta they go straight to
    // the control.
    if (event->key() < Qt::Key_Escape && !(event->modifiers() & chord))
        return false;
    const QKeyCombination key = VUREditorKeys::KeyOf(*event);
    const IVURChildHost *host = Host();
    // Returning true keeps the key from the control. On ShortcutOverride the ignore lets Qt look
    // for a shortcut, so the host's command runs when it is enabled.
    if (host && host->IsCommandKey(key)) {
        // The control must not claim the key, so the command's shortcut
        // runs; a command that is disabled now does nothing at all.
        if (event->type() == QEvent::ShortcutOverride)
            event->ignore();
        return true;
    }
    // A chord the control would take as a key of its own is swallowed on KeyPress.
    return event->type() == QEvent::KeyPress && VUREditorKeys::IsStrayChord(m_synEdit, *event);
}

bool TVURChildEditSynForm::ReshapeSelection(QObject *watched, QEvent *event)
{
    if (m_selectionMode == SelectionMode::Normal)
        return false;
    const QEvent::Type type = event->type();
    const bool mouse = watched == m_synEdit->viewport()
                       && (type == QEvent::MouseButtonPress || type == QEvent::MouseMove
                           || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick);
    const bool key = watched == m_synEdit && type == QEvent::KeyPress;
    if (!mouse && !key)
        return false;
    if (key && m_selectionMode == SelectionMode::Column) {
        // Shift+movement grows the column block, as Alt+Shift+movement does.
        const auto *press = static_cast<QKeyEvent *>(event);
        // Each arrow, Home, End and page key with Shift alone maps to the control's matching
        // rectangle-extending command. Keypad keys are handled like the main keys.
        static const QHash<int, int> kColumnMoves = {
            {Qt::Key_Left, QsciScintilla::SCI_CHARLEFTRECTEXTEND},
            {Qt::Key_Right, QsciScintilla::SCI_CHARRIGHTRECTEXTEND},
            {Qt::Key_Up, QsciScintilla::SCI_LINEUPRECTEXTEND},
            {Qt::Key_Down, QsciScintilla::SCI_LINEDOWNRECTEXTEND},
            {Qt::Key_Home, QsciScintilla::SCI_VCHOMERECTEXTEND},
            {Qt::Key_End, QsciScintilla::SCI_LINEENDRECTEXTEND},
            {Qt::Key_PageUp, QsciScintilla::SCI_PAGEUPRECTEXTEND},
            {Qt::Key_PageDown, QsciScintilla::SCI_PAGEDOWNRECTEXTEND},
        };
        const auto move = kColumnMoves.constFind(press->key());
        if ((press->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier && move != kColumnMoves.constEnd()) {
            m_synEdit->SendScintilla(static_cast<unsigned int>(move.value()));
            return true;
        }
    }
    // The control makes its own kind of selection; the chosen mode then
    // shapes it, before anything is painted.
    m_reshaping = true;
    QApplication::sendEvent(watched, event);
    m_reshaping = false;
    KeepSelectionMode();
    return true;
}

bool TVURChildEditSynForm::eventFilter(QObject *watched, QEvent *event)
{
    // Set while ReshapeSelection resends an event, which goes straight to the base filter.
    if (m_reshaping)
        return TVURChildEditGenForm::eventFilter(watched, event);
    if (watched == m_synEdit || watched == m_synEdit->viewport()) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
        case QEvent::FocusIn:
        case QEvent::InputMethod:
            // Any of these counts as input, and the caret blinks again.
            WakeCaret();
            break;
        case QEvent::ContextMenu:
            ShowContextMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        case QEvent::Paint:
            // Once this paint is done: the moment a benchmark waits for.
            if (VURTiming::Wanted() && watched == m_synEdit->viewport())
                QTimer::singleShot(0, [] { VURTiming::NoteFirstPaint(); });
            break;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            // Files dropped on the text are opened by the main window, not
            // pasted as their names; text stays a text drop.
            if (HoldsFiles(static_cast<QDropEvent *>(event)->mimeData())) {
                // Ignoring the event leaves the drop to the window under the control.
                event->ignore();
                return true;
            }
            break;
        default:
            break;
        }
    }
    // The key filter runs before reshaping, so command keys never reach ReshapeSelection.
    if (watched == m_synEdit && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)
        && FilterKey(static_cast<QKeyEvent *>(event)))
        return true;
    if (watched == m_synEdit && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool arrow = key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || key->key() == Qt::Key_Up
                           || key->key() == Qt::Key_Down;
        // Alt+Shift+arrow switches to column mode before the control sees the key, so the chosen
        // mode and the control's own block selection agree.
        if (arrow && key->modifiers() == (Qt::AltModifier | Qt::ShiftModifier)
            && GetSelectionMode() != SelectionMode::Column)
            SetSelectionMode(SelectionMode::Column);
    }
    // Returns true only in column or line mode, after it has delivered the event itself.
    if (ReshapeSelection(watched, event))
        return true;
    return TVURChildEditGenForm::eventFilter(watched, event);
}

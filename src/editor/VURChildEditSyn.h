#pragma once

#include "VURChildEditGen.h"
#include "VURKernel.h"
#include "VURSynSearch.h"
#include "VURTextFile.h"

#include <QTimer>

#include <array>
#include <functional>
#include <limits>
#include <memory>

class QKeyEvent;
class QMimeData;
class QsciScintilla;
class TVURMacroRecorder;
class TVURSearchConfirmForm;
class TVURSearchIncrementalForm;

// The editor window with its editing control: clipboard, undo, selection
// modes, block indentation, bookmarks 0-9 in the gutter, keystroke macros,
// the caret position text and the enabling of every command.
class TVURChildEditSynForm : public TVURChildEditGenForm
{
    Q_OBJECT

public:
    enum class SelectionMode { Normal, Column, Line };

    explicit TVURChildEditSynForm(QWidget *owner);
    ~TVURChildEditSynForm() override;

    void TranslateTexts() override;

    QsciScintilla *SynEdit() const { return m_synEdit; }
    TVURMacroRecorder *SynMacroRecorder() const { return m_macroRecorder; }

    // A file of any size up to kMaxTextBytes, with a progress window after a
    // moment; cancelled, raises EVURCancelled and the window holds no text.
    void LoadFromFile(const QString &fileName) override;
    // What the editing control can hold (its places are 32-bit numbers).
    static constexpr qint64 kMaxTextBytes = std::numeric_limits<int>::max() - 1;
    void SaveToFile(const QString &fileName) override;
    bool QuerySave() override;
    void SetModified(bool modified) override;
    void FileSaved() override;
    void InsertFile(const QString &fileName, bool &stop) override;
    void WriteBlock(const QString &fileName, bool append) override;
    QString GetPositionText() const override;
    void BlockIndent() override;
    void BlockUnindent() override;

    // The whole text exactly as the control holds it, NUL characters included.
    QString Text() const;
    void SetText(const QString &text);
    // A text to start from: no undo step leads before it and it is no change.
    void SetTextAsSaved(const QString &text);
    // The text as the control holds it (UTF-8), copied without decoding: a
    // recovery copy costs the typing no time.
    QByteArray TextBytes() const;
    // Counts the edits; a changed count means a changed text.
    quint64 ChangeCount() const { return m_changeCount; }
    // A text recovered after a crash: what the window holds, not yet saved,
    // to be written in the file's own encoding.
    void RestoreRecoveredText(const QString &text, VURTextFile::TVUREncoding encoding, bool byteOrderMark);
    VURTextFile::TVUREncoding Encoding() const { return m_encoding; }
    bool HasByteOrderMark() const { return m_byteOrderMark; }
    // The line break of the article, which every new line gets: that of the
    // first line of the text set or loaded, LF without one.
    QString LineBreak() const;

    // Scrolls so that the caret's line has a few lines of context above and
    // below it; a line out of view comes to the middle.
    void ShowCaretWithContext();

    // The first line in view, 0-based.
    int TopLine() const;
    void SetTopLine(int line);
    // The caret as a count of characters from the start of the text: the
    // start of the selection when there is one.
    int CaretOffset() const;
    // Moves the caret there (the end of the text at most), without selection.
    void SetCaretOffset(int offset);

    SelectionMode GetSelectionMode() const;
    void SetSelectionMode(SelectionMode mode);
    bool IsBookmarkSet(int n) const;
    // (line, column) of bookmark n, 0-based; (-1, -1) when not set.
    QPair<int, int> BookmarkPosition(int n) const;
    // Sets bookmark n at (line, column), or clears it for a line below 0.
    void SetBookmark(int n, int line, int column);

    // The enabling of every command.
    void Child_ActionListUpdate();
    void UpdateChildActions() override { Child_ActionListUpdate(); }

    void EditUndoActionExecute();
    void EditRedoActionExecute();
    void EditCutActionExecute();
    void EditCopyActionExecute();
    void EditPasteActionExecute();
    void EditClearActionExecute();
    void EditSelectAllActionExecute();
    void EditBlockIndentActionExecute();
    void EditBlockUnindentActionExecute();
    void EditSelectNormalActionExecute();
    void EditSelectColumnActionExecute();
    void EditSelectLineActionExecute();
    void BookmarkInsertNActionExecute(QAction *action);
    void BookmarkGotoNActionExecute(QAction *action);
    void BookmarkClearAllActionExecute();
    void MacroRecordActionExecute();
    void MacroPauseActionExecute();
    void MacroPlaybackActionExecute();
    virtual void EditFindActionExecute();
    virtual void EditReplaceActionExecute();
    virtual void EditFindNextActionExecute();
    virtual void EditIncrementalSearchActionExecute();
    virtual void SearchLineActionExecute();
    // Whether a search text has been set; enables Find next.
    virtual bool HasSearchText() const;

    // One search with the program's search state, replacing or not.
    void SearchRun(bool replace);
    void IncrementalSearchStep(const QString &text) override;
    // The question before one replacement; line and column are 0-based.
    TVURSynSearch::Answer SynEditReplaceText(const QString &search, const QString &replace, int line, int column);
    TVURSynSearch &Search() { return m_search; }
    bool OriginFromCursor() const { return m_originFromCursor; }
    bool SelectedOnly() const { return m_selectedOnly; }
    TVURSearchIncrementalForm *IncrementalForm() const { return m_incrementalForm; }
    TVURSearchConfirmForm *ConfirmForm() const { return m_confirmForm.get(); }

    // The run of identifier characters (letters, digits, "_", "'") at a
    // 0-based column of a line, or just left of it; empty when there is none.
    static QString WordAtColumn(const QString &line, int column);
    QString WordAtCaret() const;
    // The caret's 0-based column in characters (the control counts bytes).
    int CaretColumn() const;
    // The text of a 0-based line without its line break.
    QString LineText(int line) const;
    // Screen position of the top-left corner of a character cell.
    QPoint CellScreenPosition(int line, int column) const;
    int LineHeight() const;
    // Places the incremental search dialog so that the caret's line stays free.
    void PlaceIncrementalForm(QWidget *form) const;
    // Places the confirmation dialog near a match; line and column 0-based.
    void PlaceConfirmForm(QWidget *form, int line, int column) const;

Q_SIGNALS:
    // The text has changed: sent once the control has made one or more edits.
    void TextEdited();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The commands of the editor's right-click menu, in order; an empty name
    // is a separator.
    virtual QStringList ContextMenuCommands() const;
    void ReloadFromDisk() override;
    void SynEditChange();
    void SynEditScroll();

private:
    // Restarts the caret's blinking and the time until it rests.
    void WakeCaret();
    // One undo step over the selected lines (the caret's line without one).
    void EditSelectedLines(const std::function<void(int line)> &edit);
    void RefreshMacroTexts();
    // The control is about to change its text.
    void TextAboutToChange();
    void ApplySelectionMode();
    void KeepSelectionMode();
    // Mouse and key events in column or line mode: true when handled here.
    bool ReshapeSelection(QObject *watched, QEvent *event);
    static bool HoldsFiles(const QMimeData *data);
    // A key pressed into the control: false lets the control have it.
    bool FilterKey(QKeyEvent *event);
    void ShowContextMenu(QPoint globalPosition);
    int BookmarkNumber(QAction *action, const char *firstName) const;

    void OpenSearchDialog(bool replace);

    QsciScintilla *m_synEdit;
    TVURMacroRecorder *m_macroRecorder;
    TVURSynSearch m_search;
    // Both false until a dialog search set them, so a first Find next
    // searches the whole text.
    bool m_originFromCursor = false;
    bool m_selectedOnly = false;
    bool m_notFoundMessage = true;
    std::unique_ptr<TVURSearchConfirmForm> m_confirmForm;
    TVURSearchIncrementalForm *m_incrementalForm = nullptr;
    VURTextFile::TVUREncoding m_encoding = VURTextFile::TVUREncoding::Utf8;
    bool m_byteOrderMark = false;
    // Modified for a reason other than an edit (the file is gone, a save
    // failed): undoing back to the loaded text does not clear it.
    bool m_modifiedBesidesEdits = false;
    quint64 m_changeCount = 0;
    bool m_textEditedQueued = false;
    // The caret stops blinking after this long without input, as desktop
    // editors do.
    static constexpr int kCaretRestMs = 10000;
    QTimer m_caretRest;
    int m_caretPeriod = 500;
    std::array<int, kBookmarks> m_bookmarkHandles;
    std::array<int, kBookmarks> m_bookmarkColumns;
    static EVURException TooLargeError(qint64 bytes);
    // The control's bytes in place, valid until the text next changes.
    QByteArray ControlBytes() const;
    static constexpr qint64 kKeptForReloadBytes = 64 * 1024 * 1024;
    static constexpr qint64 kTypingRoomBytes = 64 * 1024;

    bool m_loading = false;
    // Whether the clipboard holds text to paste, kept as it changes: asking
    // the clipboard's owner at every idle pass would be a round trip.
    bool m_clipboardHasText = false;
    SelectionMode m_selectionMode = SelectionMode::Normal;
    bool m_reshaping = false;
};

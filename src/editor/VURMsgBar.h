#pragma once

#include "VURPane.h"
#include "VURSynEdit.h"

#include <QPointer>

#include <optional>
#include <vector>

class QFrame;
class QsciScintilla;
class TVURHighlighter;

// The narrow strip at the right edge of an editor window that marks where
// the issue lines are, the whole text mapped onto the height of the scroll
// bar track. Line classes are kept up to date from the control's change
// notifications, so an idle moment with nothing changed costs nothing.
class TVURMsgBarPane : public TVURPaneForm
{
    Q_OBJECT

public:
    enum LineMark { NoMark = 0, IssueMark = 1, SecondaryMark = 2 };

    explicit TVURMsgBarPane(QWidget *owner);

    void SetHighlighter(TVURHighlighter *highlighter);
    void SetLines(QsciScintilla *editor);
    TVURHighlighter *Highlighter() const { return m_highlighter; }

    // The marks of the last painting, one per line.
    const std::vector<quint8> &LineMarks() const { return m_lineMarks; }
    // Where the mark of a line is drawn for a given pane height.
    static int MarkY(int top, double available, int lineCount, int index);
    int Top() const;
    double Available() const;

    QFrame *MsgPanel() const { return m_panel; }
    QWidget *MsgPaintBox() const { return m_paintBox; }
    int Repaints() const { return m_repaints; }

    void PaintMarks(QPainter &painter);
    // The marked line whose mark lies nearest to y, at most a few pixels
    // away; -1 when there is none.
    static int LineAtY(const std::vector<quint8> &marks, int top, double available, int y);
    // A click on the bar at y: the mark there, if any, is reported.
    void ClickAt(int y);

Q_SIGNALS:
    // A mark was clicked: the line it stands for, 0-based.
    void MarkClicked(int line);

protected:
    void ApplicationEventsIdle() override;
    void showEvent(QShowEvent *event) override;

private:
    // The marks no longer match the text: the bar asks for one repaint.
    void MarkChanged();
    void Reclassify();
    // Told before the control changes its text.
    void OnModified(int position, int modificationType, int length);
    // The insertion reported last is made by now: the lines below it move.
    void SettleInsertion();
    void ShiftLines(int first, int shift);
    // Once the control has made the changes: their lines are classified.
    void ClassifyChangedLines();
    // The lines from, to (as far as the text has them) classified again;
    // whether any changed.
    bool ClassifyLines(int from, int to);
    quint8 ClassifyText(int line) const;

    QFrame *m_panel;
    QWidget *m_paintBox;
    QPointer<TVURHighlighter> m_highlighter;
    QPointer<QsciScintilla> m_editor;
    std::vector<quint8> m_classes;   // kept current from the notifications
    // Lines (first, last) changed since the last classification.
    std::vector<std::pair<int, int>> m_changedLines;
    bool m_classifyQueued = false;
    // (line, lines of the text) of an insertion reported and not yet counted.
    std::optional<std::pair<int, int>> m_insertion;
    std::vector<quint8> m_lineMarks; // as painted last
    bool m_changedSincePaint = true;
    bool m_updateRequested = false;
    int m_repaints = 0;
};

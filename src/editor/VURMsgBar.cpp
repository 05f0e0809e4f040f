/*
 * A narrow pane beside the editor that draws a short bar for every line the highlighter marks as
 * an issue or secondary mark line, placed at the line's proportion of the pane's height; a click
 * near a bar emits MarkClicked with its line. One class per line is kept in m_classes. The
 * control's reports before an insertion or deletion shift those classes and queue the touched line
 * ranges, and a queued ClassifyChangedLines reclassifies them once the control has made the
 * change, starting over with Reclassify when the counts disagree. Painting is requested from the
 * idle pass, at most once per change, and PaintMarks keeps a copy of the marks that clicks are
 * matched against.
 */
#include "VURMsgBar.h"

#include "VURSynEdit.h"

#include <Qsci/qsciscintilla.h>

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// Draws through the pane and passes left clicks to it as a y coordinate in its own space.
class PaintBox : public QWidget
{
public:
    PaintBox(TVURMsgBarPane *pane, QWidget *parent) : QWidget(parent), m_pane(pane)
    {
        setObjectName(QStringLiteral("MsgPaintBox"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_pane->PaintMarks(painter);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_pane->ClickAt(int(event->position().y()));
        QWidget::mousePressEvent(event);
    }

private:
    TVURMsgBarPane *m_pane;
};

} // namespace

TVURMsgBarPane::TVURMsgBarPane(QWidget *owner)
    : TVURPaneForm(owner)
    , m_panel(new QFrame(this))
    , m_paintBox(nullptr)
{
    setObjectName(QStringLiteral("MsgBarPane"));
    m_panel->setObjectName(QStringLiteral("MsgPanel"));
    m_panel->setFrameShape(QFrame::NoFrame);
    auto *panelLayout = new QVBoxLayout(m_panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    m_paintBox = new PaintBox(this, m_panel);
    panelLayout->addWidget(m_paintBox);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_panel);
    // As wide as a scroll bar, and hidden until shown from outside.
    setFixedWidth(style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    hide();
}

void TVURMsgBarPane::SetHighlighter(TVURHighlighter *highlighter)
{
    m_highlighter = highlighter;
    Reclassify();
}

void TVURMsgBarPane::SetLines(QsciScintilla *editor)
{
    // Drops every connection from the former control to this pane before taking the new one.
    if (m_editor)
        m_editor->disconnect(this);
    m_editor = editor;
    if (editor) {
        connect(editor, &QsciScintillaBase::SCN_MODIFIED, this,
                [this](int position, int modificationType, const char *, int length, int, int, int, int, int, int) {
                    OnModified(position, modificationType, length);
                });
    }
    Reclassify();
}

quint8 TVURMsgBarPane::ClassifyText(int line) const
{
    // The control's line text includes its line end, removed here before the highlighter sees it.
    QString text = m_editor->text(line);
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    // Checked first, so a line matching both tests counts as an issue.
    if (m_highlighter->IsIssueMarkLine(text))
        return IssueMark;
    if (m_highlighter->IsSecondaryMarkLine(text))
        return SecondaryMark;
    return NoMark;
}

void TVURMsgBarPane::Reclassify()
{
    // Anything pending from an insertion is dropped; the classes are built anew.
    m_insertion.reset();
    m_classes.clear();
    MarkChanged();
    if (!m_editor || !m_highlighter)
        return;
    // One NoMark per line, then every line is classified.
    m_classes.assign(size_t(m_editor->lines()), NoMark);
    ClassifyLines(0, int(m_classes.size()) - 1);
}

bool TVURMsgBarPane::ClassifyLines(int from, int to)
{
    // Only lines beginning with this prefix go to the full test; an empty prefix leaves every line
    // NoMark.
    const QByteArray start = m_highlighter->MarkLineStart();
    from = std::max(from, 0);
    to = std::min(to, int(m_classes.size()) - 1);
    // An empty or out-of-range span changes nothing.
    if (to < from)
        return false;
    // One pass over the control's bytes of those lines, counted as the
    // control counts them (CR LF, LF or CR ends one): a long text costs no
    // more than reading it, and only lines that begin as a mark line does
    // are decoded.
    const long first = m_editor->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, static_cast<unsigned long>(from));
    const long last = m_editor->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(to));
    // A pointer into the control's own text for the span, so nothing is copied.
    const auto *text = reinterpret_cast<const char *>(m_editor->SendScintilla(
        QsciScintilla::SCI_GETRANGEPOINTER, static_cast<unsigned long>(first), last - first));
    const char *const end = text ? text + (last - first) : nullptr;
    // Without any CR, searching for LF alone is enough to find each line end.
    const bool anyReturn = text && std::memchr(text, '\r', size_t(end - text)) != nullptr;
    const char *at = text;
    bool changed = false;
    for (int line = from; line <= to; ++line) {
        quint8 mark = NoMark;
        if (at && !start.isEmpty() && end - at >= start.size()
            && std::memcmp(at, start.constData(), size_t(start.size())) == 0)
            mark = ClassifyText(line);
        if (m_classes[size_t(line)] != mark) {
            m_classes[size_t(line)] = mark;
            changed = true;
        }
        if (!at)
            continue;
        const char *lineEnd = nullptr;
        if (!anyReturn) {
            lineEnd = static_cast<const char *>(std::memchr(at, '\n', size_t(end - at)));
        } else {
            lineEnd = at;
            while (lineEnd < end && *lineEnd != '\n' && *lineEnd != '\r')
                ++lineEnd;
            // A CR LF pair counts as one end: in "a\r\nb" the first line stops at CR, steps over
            // LF, and the next starts at b.
            if (lineEnd + 1 < end && lineEnd[0] == '\r' && lineEnd[1] == '\n')
                ++lineEnd;
        }
        // Past the last terminator the remaining lines are read no further and get NoMark.
        at = lineEnd && lineEnd < end ? lineEnd + 1 : nullptr;
    }
    return changed;
}

void TVURMsgBarPane::OnModified(int position, int modificationType, int length)
{
    // Both reports come before the control changes its text, so the lines are still as they were.
    const bool insert = modificationType & QsciScintillaBase::SC_MOD_BEFOREINSERT;
    const bool remove = modificationType & QsciScintillaBase::SC_MOD_BEFOREDELETE;
    if (!(insert || remove) || !m_editor || !m_highlighter)
        return;
    // A previous insertion is settled first, now that the control has made it.
    SettleInsertion();
    const int first = int(m_editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, long(position)));
    if (insert) {
        // The report before an insertion does not carry its text: the lines
        // it adds are counted once it is made.
        m_insertion = {first, m_editor->lines()};
    } else {
        ShiftLines(first, first - int(m_editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                                              long(position + length))));
    }
    if (!m_classifyQueued) {
        m_classifyQueued = true;
        // Queued once, so many edits in one pass are classified together after the control is
        // done.
        QMetaObject::invokeMethod(this, &TVURMsgBarPane::ClassifyChangedLines, Qt::QueuedConnection);
    }
}

void TVURMsgBarPane::SettleInsertion()
{
    if (!m_insertion || !m_editor)
        return;
    const auto [first, linesBefore] = *m_insertion;
    m_insertion.reset();
    // The shift is the line count now minus the count before the insertion.
    ShiftLines(first, m_editor->lines() - linesBefore);
}

void TVURMsgBarPane::ShiftLines(int first, int shift)
{
    // The lines below the change move; the changed ones are classified
    // once the control has made the change.
    const auto at = m_classes.begin() + std::min<qsizetype>(first + 1, qsizetype(m_classes.size()));
    if (shift > 0)
        m_classes.insert(at, size_t(shift), NoMark);
    else if (shift < 0)
        m_classes.erase(at, at + std::min<qsizetype>(-shift, m_classes.end() - at));
    // Pending ranges below the change move with their lines, but never above the first changed
    // line.
    for (auto &[from, to] : m_changedLines) {
        if (from > first)
            from = std::max(first, from + shift);
        if (to > first)
            to = std::max(first, to + shift);
    }
    // The range covers the first line and any lines added after it.
    m_changedLines.emplace_back(first, first + std::max(shift, 0));
    if (shift != 0)
        MarkChanged();
}

void TVURMsgBarPane::ClassifyChangedLines()
{
    m_classifyQueued = false;
    SettleInsertion();
    // Taken and cleared at once, so ranges queued during the work below belong to the next pass.
    const std::vector<std::pair<int, int>> changed = std::exchange(m_changedLines, {});
    if (!m_editor || !m_highlighter)
        return;
    const int count = m_editor->lines();
    // Out of step (a line break joined to its neighbour, many edits at
    // once): start over.
    if (int(m_classes.size()) != count || changed.size() > 64) {
        Reclassify();
        return;
    }
    for (const auto &[from, to] : changed) {
        // A repaint is wanted only where a class actually changed.
        if (ClassifyLines(from, to))
            MarkChanged();
    }
}

int TVURMsgBarPane::Top() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
}

double TVURMsgBarPane::Available() const
{
    // The height left after the top and bottom margins.
    return height() - 2 * Top() - style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 2;
}

// For example top 19, available 100, 200 lines, index 51: 100/200*51 is 25.5, which rounds to 26,
// giving 45.
int TVURMsgBarPane::MarkY(int top, double available, int lineCount, int index)
{
    // Ties go to the even neighbour.
    return top + int(std::nearbyint(available / double(lineCount) * double(index)));
}

int TVURMsgBarPane::LineAtY(const std::vector<quint8> &marks, int top, double available, int y)
{
    // A mark is two pixels high; a click beside it still means it.
    constexpr int kReach = 3;
    const int count = int(marks.size());
    int nearest = -1;
    // Starting just beyond the reach, only marks within 3 pixels count; on equal distance the
    // earlier line stays.
    int distance = kReach + 1;
    for (int i = 0; i < count; ++i) {
        if (marks[size_t(i)] == NoMark)
            continue;
        // Measured from the middle of the two-pixel bar.
        const int away = std::abs(MarkY(top, available, count, i) + 1 - y);
        if (away < distance) {
            distance = away;
            nearest = i;
        }
    }
    return nearest;
}

void TVURMsgBarPane::ClickAt(int y)
{
    // Matched against the marks last painted, so a click means what is on the screen.
    const int line = LineAtY(m_lineMarks, Top(), Available(), y);
    if (line >= 0)
        Q_EMIT MarkClicked(line);
}

void TVURMsgBarPane::MarkChanged()
{
    m_changedSincePaint = true;
    // A new change allows a new update request from the idle pass.
    m_updateRequested = false;
}

void TVURMsgBarPane::PaintMarks(QPainter &painter)
{
    ++m_repaints;
    m_changedSincePaint = false;
    m_updateRequested = false;
    // Hidden, the request is settled but the painted marks are left as they were.
    if (isHidden())
        return;
    if (!m_highlighter || !m_editor) {
        m_lineMarks.clear();
        return;
    }
    // The copy that clicks use and the idle pass compares against.
    m_lineMarks = m_classes;
    const int count = int(m_lineMarks.size());
    const int top = Top();
    const double available = Available();
    const int w = width();
    const QColor red(255, 0, 0), maroon(128, 0, 0), yellow(255, 255, 0), olive(128, 128, 0);
    for (int i = 0; i < count; ++i) {
        const quint8 mark = m_lineMarks[size_t(i)];
        if (mark == NoMark)
            continue;
        const int y = MarkY(top, available, count, i);
        // The end points are not drawn: the lines stop one pixel short.
        painter.setPen(mark == IssueMark ? red : yellow);
        // A lighter row with a darker one beneath it, both inside the pane's width.
        painter.drawLine(3, y, w - 5, y);
        painter.setPen(mark == IssueMark ? maroon : olive);
        painter.drawLine(4, y + 1, w - 4, y + 1);
    }
}

void TVURMsgBarPane::ApplicationEventsIdle()
{
    // The base idle work runs first, whatever happens to the bar.
    TVURPaneForm::ApplicationEventsIdle();
    // One request per change: a bar behind another window or in a hidden one
    // is not painted, and asking again at every idle pass would keep the
    // event loop from ever resting. Shown again, it is painted anyway.
    if (m_updateRequested || !isVisible())
        return;
    // Without a text, one repaint clears what was drawn.
    const bool stale = (!m_highlighter || !m_editor) ? !m_lineMarks.empty()
                                                     : m_changedSincePaint || m_classes.size() != m_lineMarks.size();
    if (!stale)
        return;
    m_updateRequested = true;
    // Marked as requested before asking, so later idle passes wait for the paint.
    m_paintBox->update();
}

void TVURMsgBarPane::showEvent(QShowEvent *event)
{
    TVURPaneForm::showEvent(event);
    // Shown again, the bar may ask for a paint on the next idle pass.
    m_updateRequested = false;
}

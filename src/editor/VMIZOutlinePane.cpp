/*
 * Shows the active article's outline as a two-level tree: each level-0 item is at the top, and the
 * items of higher level after it are its children. Rebuild first tries UpdateLines. When the items
 * still match in text, label and level, UpdateLines only rewrites the line and column stored on
 * each entry, so typing keeps the expansion and the scroll position. Otherwise the tree is
 * refilled, and the scroll position is kept only for the same article. The filter hides entries
 * that do not contain its text. A click or activation turns the stored byte column into a
 * character index and moves the caret there.
 */
#include "VMIZOutlinePane.h"

#include "VMIZChildEdit.h"
#include "VURLang.h"

#include <Qsci/qsciscintilla.h>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

// Each entry stores the item's line and byte column under these roles for GoToItem to read.
constexpr int kLineRole = Qt::UserRole;
constexpr int kColumnRole = Qt::UserRole + 1;

QString ItemText(const TVMIZOutlineItem &item)
{
    // A pattern's label after it, as the article writes it.
    if (item.level > 0 && !item.label.isEmpty())
        return item.text + QStringLiteral("   :") + item.label + QLatin1Char(':');
    return item.text;
}

} // namespace

TVMIZOutlinePane::TVMIZOutlinePane(QWidget *parent)
    : TVMIZArticlePane(parent)
    , m_filter(new QLineEdit(this))
    , m_tree(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("OutlinePane"));
    m_filter->setObjectName(QStringLiteral("OutlineFilter"));
    m_filter->setClearButtonEnabled(true);
    m_tree->setObjectName(QStringLiteral("OutlineTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setUniformRowHeights(true);
    m_tree->setRootIsDecorated(true);
    m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tree->header()->setStretchLastSection(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_filter);
    layout->addWidget(MakeTooLargeNote(QStringLiteral("OutlineNote")));
    layout->addWidget(m_tree, 1);
    connect(m_filter, &QLineEdit::textChanged, this, &TVMIZOutlinePane::ApplyFilter);
    connect(m_tree, &QTreeWidget::itemClicked, this, &TVMIZOutlinePane::GoToItem);
    connect(m_tree, &QTreeWidget::itemActivated, this, &TVMIZOutlinePane::GoToItem);
    TranslateTexts();
}

void TVMIZOutlinePane::TranslateTexts()
{
    m_filter->setPlaceholderText(TranslateText(QStringLiteral("<PLK>Filtr<ENU>Filter")));
    m_filter->setToolTip(TranslateText(
        QStringLiteral("<PLK>Pokazuje tylko pozycje zawierające ten tekst<ENU>Shows only the items that contain this text")));
    TranslateTooLargeNote();
}

bool TVMIZOutlinePane::UpdateLines()
{
    const QList<TVMIZOutlineItem> &items = Article()->Outline().Items();
    // A different count means a full rebuild.
    if (items.size() != m_shownItems.size())
        return false;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const TVMIZOutlineItem &item = items.at(i);
        const TVMIZOutlineItem &shown = m_shownItems.at(i);
        if (item.text != shown.text || item.label != shown.label || item.level != shown.level)
            return false;
    }
    qsizetype i = 0;
    // The iterator walks parents before their children, which matches the flat order Rebuild added
    // them in, so entry i is item i.
    for (QTreeWidgetItemIterator it(m_tree); *it && i < items.size(); ++it, ++i) {
        // Only entries whose place changed are written.
        if (items.at(i).line != m_shownItems.at(i).line || items.at(i).column != m_shownItems.at(i).column) {
            (*it)->setData(0, kLineRole, items.at(i).line);
            (*it)->setData(0, kColumnRole, items.at(i).column);
        }
    }
    // Kept so the next call compares against these items.
    m_shownItems = items;
    return true;
}

void TVMIZOutlinePane::Rebuild()
{
    // The place in the list stays as the items of the same article come again.
    const bool same = m_shown == Article();
    // m_shown is a QPointer, so a window that has closed compares as null and counts as a
    // different article.
    m_shown = Article();
    // Typing moves lines far more often than it changes the items.
    if (same && Article() && UpdateLines())
        return;
    // Another article starts scrolled to the top.
    const int scrolled = same ? m_tree->verticalScrollBar()->value() : 0;
    // Repaints are held back while the tree is cleared and refilled item by item.
    m_tree->setUpdatesEnabled(false);
    m_tree->clear();
    m_shownItems.clear();
    if (Article()) {
        m_shownItems = Article()->Outline().Items();
        QList<QTreeWidgetItem *> top;
        QTreeWidgetItem *parent = nullptr;
        for (const TVMIZOutlineItem &item : std::as_const(m_shownItems)) {
            auto *entry = new QTreeWidgetItem(QStringList{ItemText(item)});
            entry->setData(0, kLineRole, item.line);
            entry->setData(0, kColumnRole, item.column);
            entry->setToolTip(0, entry->text(0));
            // A level-1 item that comes before any level-0 item becomes a top-level entry itself.
            if (item.level > 0 && parent) {
                parent->addChild(entry);
            } else {
                top.append(entry);
                parent = entry;
            }
        }
        m_tree->addTopLevelItems(top);
        m_tree->expandAll();
    }
    // The new entries get the filter that is already typed.
    ApplyFilter();
    m_tree->setUpdatesEnabled(true);
    m_tree->verticalScrollBar()->setValue(scrolled);
}

void TVMIZOutlinePane::ApplyFilter()
{
    // Surrounding spaces are ignored, and matching ignores case.
    const QString filter = m_filter->text().trimmed();
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_tree->topLevelItem(i);
        bool anyChild = false;
        for (int j = 0; j < item->childCount(); ++j) {
            QTreeWidgetItem *child = item->child(j);
            const bool shown = filter.isEmpty() || child->text(0).contains(filter, Qt::CaseInsensitive);
            child->setHidden(!shown);
            anyChild = anyChild || shown;
        }
        // A top entry stays visible when the filter is empty, when any of its children matches, or
        // when its own text matches. In the last case its non-matching children stay hidden.
        item->setHidden(!(filter.isEmpty() || anyChild || item->text(0).contains(filter, Qt::CaseInsensitive)));
    }
}

void TVMIZOutlinePane::GoToItem(QTreeWidgetItem *item)
{
    if (!item || !Article())
        return;
    QsciScintilla *edit = Article()->SynEdit();
    // The column counts bytes; the control's index counts characters.
    const long position = edit->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, long(item->data(0, kLineRole).toInt()))
                          + item->data(0, kColumnRole).toInt();
    int line = 0, index = 0;
    edit->lineIndexFromPosition(int(position), &line, &index);
    Article()->MoveCaretShowing(line, index);
}

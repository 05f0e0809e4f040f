#pragma once

#include "VMIZArticlePane.h"
#include "VMIZOutline.h"

#include <QPointer>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

// The outline of the active article: its reserves, definitions with what
// they define, theorems, schemes, registrations and notations in order; a
// click goes there, the filter narrows the list. It follows the article's
// edits once typing pauses and never takes the focus by itself.
class TVMIZOutlinePane : public TVMIZArticlePane
{
    Q_OBJECT

public:
    explicit TVMIZOutlinePane(QWidget *parent = nullptr);

    void TranslateTexts();

    QTreeWidget *Tree() const { return m_tree; }
    QLineEdit *Filter() const { return m_filter; }

private:
    void Rebuild() override;
    // The same items as shown, some on other lines: their places updated;
    // false when the items differ.
    bool UpdateLines();
    void ApplyFilter();
    void GoToItem(QTreeWidgetItem *item);

    QLineEdit *m_filter;
    QTreeWidget *m_tree;
    QPointer<TVMIZChildEditForm> m_shown;
    QList<TVMIZOutlineItem> m_shownItems;
};

#pragma once

#include "VMIZArticlePane.h"

class QModelIndex;
class QPoint;
class QTreeView;
class TVMIZIssuesModel;

// Every "::>" issue of the active article: line, column, error number and
// its message (the article's explanation, else "mizar.msg"). A double-click
// or Enter goes to the issue; the list follows the article's issue lines.
class TVMIZIssuesPane : public TVMIZArticlePane
{
    Q_OBJECT

public:
    explicit TVMIZIssuesPane(QWidget *parent = nullptr);

    void TranslateTexts();
    // "Issues (12)" in the interface language.
    QString Title() const;

    QTreeView *Tree() const { return m_tree; }

Q_SIGNALS:
    // The count changed: the title with it.
    void TitleChanged(const QString &title);

private:
    void Rebuild() override;
    void GoToIssue(const QModelIndex &index);
    // Apply fix (for a finding a fix is for) and Apply all fixes.
    void ShowContextMenu(const QPoint &position);

    TVMIZIssuesModel *m_model;
    QTreeView *m_tree;
    int m_count = 0;
};

#include "VMIZIssuesPane.h"

#include "VMIZChildEdit.h"
#include "VMIZFiles.h"
#include "VURLang.h"
#include "VURKernel.h"

#include <QHash>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kLineRole = Qt::UserRole;
constexpr int kColumnRole = Qt::UserRole + 1;

// Sorts the line, column and number columns as numbers.
class TIssueItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    bool operator<(const QTreeWidgetItem &other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (column == 3)
            return text(3) < other.text(3);
        return text(column).toInt() < other.text(column).toInt();
    }
};

} // namespace

TVMIZIssuesPane::TVMIZIssuesPane(QWidget *parent)
    : TVMIZArticlePane(parent)
    , m_tree(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("IssuesPane"));
    m_tree->setObjectName(QStringLiteral("IssuesTree"));
    m_tree->setRootIsDecorated(false);
    m_tree->setUniformRowHeights(true);
    m_tree->setColumnCount(4);
    m_tree->header()->setStretchLastSection(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    connect(m_tree, &QTreeWidget::itemActivated, this, &TVMIZIssuesPane::GoToItem);
    TranslateTexts();
}

void TVMIZIssuesPane::TranslateTexts()
{
    m_tree->setHeaderLabels({TranslateText(QStringLiteral("<PLK>Wiersz<ENU>Line")),
                             TranslateText(QStringLiteral("<PLK>Kolumna<ENU>Column")),
                             TranslateText(QStringLiteral("<PLK>Numer<ENU>Number")),
                             TranslateText(QStringLiteral("<PLK>Komunikat<ENU>Message"))});
    Q_EMIT TitleChanged(Title());
}

QString TVMIZIssuesPane::Title() const
{
    return FormatArgumentsFromRight(TranslateText(QStringLiteral("<PLK>Uwagi (%s)<ENU>Issues (%s)")),
                                    {QString::number(m_count)});
}

void TVMIZIssuesPane::Rebuild()
{
    m_tree->setUpdatesEnabled(false);
    m_tree->clear();
    QList<QTreeWidgetItem *> items;
    if (Article()) {
        const TVMIZIssues &issues = Article()->Issues();
        QHash<int, QString> messages;
        items.reserve(issues.Issues().size());
        for (const TVMIZIssue &issue : issues.Issues()) {
            auto found = messages.constFind(issue.number);
            if (found == messages.constEnd()) {
                QString message = issues.Explanation(issue.number);
                if (message.isEmpty())
                    message = VMIZFiles::GetMizarMessage(QString::number(issue.number));
                found = messages.insert(issue.number, message);
            }
            auto *item = new TIssueItem(QStringList{QString::number(issue.line + 1),
                                                    issue.column > 0 ? QString::number(issue.column) : QStringLiteral("1-3"),
                                                    QString::number(issue.number), *found});
            item->setData(0, kLineRole, issue.line);
            item->setData(0, kColumnRole, issue.column);
            for (int column : {0, 1, 2})
                item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
            items.append(item);
        }
    }
    m_tree->addTopLevelItems(items);
    if (m_count == 0 && !items.isEmpty()) {
        for (int column : {0, 1, 2})
            m_tree->resizeColumnToContents(column);
    }
    m_tree->setUpdatesEnabled(true);
    if (std::exchange(m_count, int(items.size())) != m_count)
        Q_EMIT TitleChanged(Title());
}

void TVMIZIssuesPane::GoToItem(QTreeWidgetItem *item)
{
    if (!item || !Article())
        return;
    const int line = item->data(0, kLineRole).toInt();
    const int column = item->data(0, kColumnRole).toInt();
    // The "*" stands under the issue's last character.
    Article()->MoveCaretShowing(line, std::max(0, column - 1));
}

/*
 * Lists the active article's issues in a tree view backed by a flat table model. Rebuild copies
 * the article's issues into the model. It sizes the numeric columns when the list first fills, and
 * it keeps the count that the title shows. Activating a row moves the article's caret to the
 * issue. The context menu puts the caret on the issue's marker line, then runs the article
 * window's ApplyFix or ApplyAllFixes. Messages are looked up only when a row is drawn, and are
 * cached per error number until the next list arrives.
 */
#include "VMIZIssuesPane.h"

#include "VMIZChildEdit.h"
#include "VMIZFiles.h"
#include "VMIZFixes.h"
#include "VURKernel.h"
#include "VURLang.h"

#include <Qsci/qsciscintilla.h>

#include <QAbstractTableModel>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTreeView>
#include <QVBoxLayout>

// The issues of an article as rows: line, column, number, message. The
// texts are made when the view asks for them, so a new list costs nothing
// until rows are shown.
class TVMIZIssuesModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The cache is cleared because explanations may differ in the new list.
    void SetIssues(const TVMIZIssues &issues)
    {
        beginResetModel();
        m_issues = issues;
        m_messages.clear();
        endResetModel();
    }
    // The row must be below rowCount().
    const TVMIZIssue &Issue(int row) const { return m_issues.Issues().at(row); }
    void SetHeaders(const QStringList &headers)
    {
        m_headers = headers;
        // Covers all four columns, so the view redraws the headings in the new language.
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // A valid parent has no rows, so every issue is a top-level row with nothing to expand.
        return parent.isValid() ? 0 : int(m_issues.Issues().size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 4; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // Returns nothing for rows past the end of the list.
        if (!index.isValid() || index.row() >= rowCount())
            return QVariant();
        const TVMIZIssue &issue = Issue(index.row());
        // The line, column and number columns are right-aligned; the message keeps the default
        // alignment.
        if (role == Qt::TextAlignmentRole && index.column() < 3)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        // The tooltip gets the same text as the cell, so a message cut off by the column's width
        // can be read on hover.
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
            return QVariant();
        switch (index.column()) {
        case 0:
            return QString::number(issue.line + 1);
        case 1:
            // errflag leaves no "*" for an issue in the first three columns.
            return issue.column > 0 ? QString::number(issue.column) : QStringLiteral("1-3");
        case 2:
            return QString::number(issue.number);
        default:
            // The fourth column.
            return Message(issue.number);
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_headers.size())
            return m_headers.at(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    // The first request for a number looks in the article's own explanation lines, then in
    // "mizar.msg". The result is stored even when it is empty, so ten rows of error 4 cost one
    // lookup.
    QString Message(int number) const
    {
        auto found = m_messages.constFind(number);
        if (found == m_messages.constEnd()) {
            QString message = m_issues.Explanation(number);
            if (message.isEmpty())
                message = VMIZFiles::GetMizarMessage(QString::number(number));
            found = m_messages.insert(number, message);
        }
        return *found;
    }

    TVMIZIssues m_issues;
    QStringList m_headers;
    // Mutable because it is filled from the const data().
    mutable QHash<int, QString> m_messages;
};

TVMIZIssuesPane::TVMIZIssuesPane(QWidget *parent)
    : TVMIZArticlePane(parent)
    , m_model(new TVMIZIssuesModel(this))
    , m_tree(new QTreeView(this))
{
    setObjectName(QStringLiteral("IssuesPane"));
    m_tree->setObjectName(QStringLiteral("IssuesTree"));
    m_tree->setRootIsDecorated(false);
    m_tree->setUniformRowHeights(true);
    m_tree->setModel(m_model);
    m_tree->header()->setStretchLastSection(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MakeTooLargeNote(QStringLiteral("IssuesNote")));
    layout->addWidget(m_tree);
    // This is also the path for Enter and double-click.
    connect(m_tree, &QTreeView::activated, this, &TVMIZIssuesPane::GoToIssue);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tree, &QWidget::customContextMenuRequested, this, &TVMIZIssuesPane::ShowContextMenu);
    TranslateTexts();
}

void TVMIZIssuesPane::ShowContextMenu(const QPoint &position)
{
    const QModelIndex index = m_tree->indexAt(position);
    if (!Article() || !index.isValid())
        return;
    // The issue is copied rather than referenced, because menu.exec runs an event loop in which a
    // Rebuild can replace the model's list.
    const TVMIZIssue issue = m_model->Issue(index.row());
    QMenu menu(this);
    const QList<TVMIZCommand> &commands = FixCommands();
    QAction *fix = menu.addAction(TranslateText(QString::fromUtf8(commands.at(0).caption)));
    // Enabled only when a fix exists for the error number and the text can be edited.
    fix->setEnabled(VMIZFixes::IsFixable(issue.number) && !Article()->SynEdit()->isReadOnly());
    QAction *all = menu.addAction(TranslateText(QString::fromUtf8(commands.at(1).caption)));
    all->setEnabled(!Article()->SynEdit()->isReadOnly());
    QAction *chosen = menu.exec(m_tree->viewport()->mapToGlobal(position));
    // Article() is checked again because the active article can change while the menu is open.
    if (!chosen || !Article())
        return;
    // The fix is for the issue's own marker line.
    Article()->SynEdit()->setCursorPosition(issue.markerLine, 0);
    // ApplyFix works on the caret's issue line, which is why the caret is moved first.
    if (chosen == fix)
        Article()->ApplyFix();
    else if (chosen == all)
        Article()->ApplyAllFixes();
}

void TVMIZIssuesPane::TranslateTexts()
{
    m_model->SetHeaders({TranslateText(QStringLiteral("<PLK>Wiersz<ENU>Line")),
                             TranslateText(QStringLiteral("<PLK>Kolumna<ENU>Column")),
                             TranslateText(QStringLiteral("<PLK>Numer<ENU>Number")),
                             TranslateText(QStringLiteral("<PLK>Komunikat<ENU>Message"))});
    TranslateTooLargeNote();
    // The title holds translated text, so it is sent again.
    Q_EMIT TitleChanged(Title());
}

QString TVMIZIssuesPane::Title() const
{
    return FormatArgumentsFromRight(TranslateText(QStringLiteral("<PLK>Uwagi (%s)<ENU>Issues (%s)")),
                                    {QString::number(m_count)});
}

void TVMIZIssuesPane::Rebuild()
{
    // This is read before the reset, which would lose the old count.
    const bool wasEmpty = m_model->rowCount() == 0;
    m_model->SetIssues(Article() ? Article()->Issues() : TVMIZIssues());
    const int count = m_model->rowCount();
    // The columns are sized only when the list goes from empty to filled, so widths the user sets
    // survive later rebuilds.
    if (wasEmpty && count > 0) {
        for (int column : {0, 1, 2})
            m_tree->resizeColumnToContents(column);
    }
    if (std::exchange(m_count, count) != m_count)
        Q_EMIT TitleChanged(Title());
}

void TVMIZIssuesPane::GoToIssue(const QModelIndex &index)
{
    if (!index.isValid() || !Article() || index.row() >= m_model->rowCount())
        return;
    // Column 5 goes to index 4. A column of 0 marks an issue in the first three columns and is
    // clamped to index 0.
    const TVMIZIssue &issue = m_model->Issue(index.row());
    // The "*" stands under the issue's last character.
    Article()->MoveCaretShowing(issue.line, std::max(0, issue.column - 1));
}

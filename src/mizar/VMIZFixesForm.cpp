/*
 * Lets the user pick which planned fixes to apply. The constructor fills the code filter with "All
 * codes" (data 0) followed by each distinct code in ascending order. It then adds one row per fix,
 * and column 0 of each row keeps the fix's index in m_fixes. ShowCode hides the rows of other
 * codes. UpdateSummary counts the visible skipped rows and what ChosenFixes returns, and enables
 * Apply only when at least one fix is chosen.
 */
#include "VMIZFixesForm.h"

#include "VURKernel.h"
#include "VURLang.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Every lookup of a row's fix goes through this index, never through the row's position or its
// texts.
constexpr int kFixRole = Qt::UserRole;

} // namespace

TVMIZFixesForm::TVMIZFixesForm(const QList<TVMIZFix> &fixes, const QHash<int, QString> &messages, QWidget *parent)
    : QDialog(parent)
    , m_fixes(fixes)
    , m_codes(new QComboBox(this))
    , m_list(new QTreeWidget(this))
    , m_summary(new QLabel(this))
{
    setObjectName(QStringLiteral("FixesForm"));
    setWindowTitle(TranslateText(QStringLiteral("<PLK>Zastosuj poprawki<ENU>Apply Fixes")));
    m_codes->setObjectName(QStringLiteral("CodeBox"));
    m_list->setObjectName(QStringLiteral("FixesList"));
    m_codes->addItem(TranslateText(QStringLiteral("<PLK>Wszystkie kody<ENU>All codes")), 0);
    // Codes are collected in first-seen order without duplicates, then sorted: fixes of 706, 602,
    // 706 give the entries 602 and 706 after "All codes".
    QList<int> codes;
    for (const TVMIZFix &fix : fixes) {
        if (!codes.contains(fix.code))
            codes.append(fix.code);
    }
    std::sort(codes.begin(), codes.end());
    for (const int code : std::as_const(codes))
        m_codes->addItem(QString::number(code) + QStringLiteral(": ") + messages.value(code), code);

    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setHeaderLabels({TranslateText(QStringLiteral("<PLK>Wiersz<ENU>Line")),
                             TranslateText(QStringLiteral("<PLK>Kod<ENU>Code")),
                             TranslateText(QStringLiteral("<PLK>Przed<ENU>Before")),
                             TranslateText(QStringLiteral("<PLK>Po<ENU>After"))});
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (qsizetype i = 0; i < fixes.size(); ++i) {
        const TVMIZFix &fix = fixes.at(i);
        QString after = fix.after;
        // A skipped fix shows its translated reason instead of an after text, and that reason is
        // left untrimmed. A fix that removes its line gets a note instead, since its after text
        // says nothing.
        if (!fix.skipped.isEmpty())
            after = TranslateText(QStringLiteral("<PLK>Pominięta: <ENU>Skipped: ")) + TranslateText(fix.skipped);
        else if (fix.removesLine)
            after = TranslateText(QStringLiteral("<PLK>(linia usunięta)<ENU>(line removed)"));
        // The line number is shown 1-based. Before and after are trimmed so the article's
        // indentation does not push the text aside.
        auto *item = new QTreeWidgetItem(m_list, {QString::number(fix.line + 1), QString::number(fix.code),
                                                  fix.before.trimmed(), fix.skipped.isEmpty() ? after.trimmed() : after});
        item->setData(0, kFixRole, int(i));
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        item->setFont(2, fixed);
        // Only fixes that can be made get a tick. Skipped ones are disabled and have no check
        // state, so ChosenFixes can never return them.
        if (fix.skipped.isEmpty()) {
            item->setFont(3, fixed);
            item->setCheckState(0, Qt::Checked);
        } else {
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
        }
    }
    // The After column keeps its default width.
    for (int column : {0, 1, 2})
        m_list->resizeColumnToContents(column);

    auto *buttons = new QDialogButtonBox(this);
    m_apply = buttons->addButton(TranslateText(QStringLiteral("<PLK>Zastosuj<ENU>Apply")), QDialogButtonBox::AcceptRole);
    buttons->addButton(TranslateText(QStringLiteral("<PLK>Anuluj<ENU>Cancel")), QDialogButtonBox::RejectRole);
    m_apply->setDefault(true);
    auto *top = new QHBoxLayout;
    auto *codesLabel = new QLabel(TranslateText(QStringLiteral("<PLK>&Kody:<ENU>&Codes:")), this);
    codesLabel->setBuddy(m_codes);
    top->addWidget(codesLabel);
    top->addWidget(m_codes, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_summary, 1);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_codes, &QComboBox::currentIndexChanged, this, &TVMIZFixesForm::ShowCode);
    // Toggling a tick changes the item, which updates the counts and the Apply button.
    connect(m_list, &QTreeWidget::itemChanged, this, &TVMIZFixesForm::UpdateSummary);
    resize(fontMetrics().averageCharWidth() * 120, fontMetrics().height() * 24);
    // This runs after m_apply is set above, because UpdateSummary enables or disables it.
    UpdateSummary();
}

void TVMIZFixesForm::ShowCode()
{
    const int code = m_codes->currentData().toInt();
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_list->topLevelItem(i);
        // With code 0 ("All codes") every row is shown.
        item->setHidden(code != 0 && m_fixes.at(item->data(0, kFixRole).toInt()).code != code);
    }
    UpdateSummary();
}

QList<TVMIZFix> TVMIZFixesForm::ChosenFixes() const
{
    QList<TVMIZFix> chosen;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = m_list->topLevelItem(i);
        const TVMIZFix &fix = m_fixes.at(item->data(0, kFixRole).toInt());
        // A ticked row hidden by the code filter is not chosen. So with one code picked, the other
        // codes' fixes are left alone whatever their ticks. Fixes come back in the order they were
        // given.
        if (!item->isHidden() && fix.skipped.isEmpty() && item->checkState(0) == Qt::Checked)
            chosen.append(fix);
    }
    return chosen;
}

void TVMIZFixesForm::UpdateSummary()
{
    int skipped = 0;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = m_list->topLevelItem(i);
        // Only visible rows count, so the numbers follow the code filter.
        skipped += !item->isHidden() && !m_fixes.at(item->data(0, kFixRole).toInt()).skipped.isEmpty() ? 1 : 0;
    }
    const qsizetype chosen = ChosenFixes().size();
    m_summary->setText(FormatArgumentsFromRight(
        TranslateText(QStringLiteral("<PLK>Wybrane poprawki: %s, pominięte: %s.<ENU>Fixes chosen: %s, skipped: %s.")),
        {QString::number(chosen), QString::number(skipped)}));
    m_apply->setEnabled(chosen > 0);
}

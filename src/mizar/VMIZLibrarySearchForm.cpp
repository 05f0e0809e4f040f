/*
 * A dialog for searching the library's abstracts, with a pattern field, regular-expression and
 * case options, a result list and a status line. Search checks the input and starts a
 * TVMIZLibrarySearch. Its Found batches become rows through AddMatches, each row keeping its file,
 * line and column, and its Finished sets the final status. Activating a row emits OpenMatch with
 * those values. Escape cancels a running search, Enter in the results does not search again, Down
 * moves from the field into the results, and hiding the dialog cancels any search.
 */
#include "VMIZLibrarySearchForm.h"

#include "VURColors.h"
#include "VURKernel.h"
#include "VURLang.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// These roles hold a row's file, 0-based line and column, all on column 0, for OpenMatch.
constexpr int kFileRole = Qt::UserRole;
constexpr int kLineRole = Qt::UserRole + 1;
constexpr int kColumnRole = Qt::UserRole + 2;

} // namespace

TVMIZLibrarySearchForm::TVMIZLibrarySearchForm(const QString &folder, QWidget *parent)
    : QDialog(parent)
    , m_folder(folder)
    , m_pattern(new QLineEdit(this))
    , m_regularExpression(new QCheckBox(this))
    , m_matchCase(new QCheckBox(this))
    , m_searchButton(new QPushButton(this))
    , m_closeButton(new QPushButton(this))
    , m_results(new QTreeWidget(this))
    , m_status(new QLabel(this))
{
    setObjectName(QStringLiteral("LibrarySearchForm"));
    m_pattern->setObjectName(QStringLiteral("PatternEdit"));
    m_results->setObjectName(QStringLiteral("ResultsTree"));
    m_results->setRootIsDecorated(false);
    m_results->setUniformRowHeights(true);
    // The header texts are set in TranslateTexts.
    m_results->setColumnCount(4);
    m_results->header()->setStretchLastSection(true);
    // Enter in the pattern field presses Search; Close never takes Enter.
    m_searchButton->setDefault(true);
    m_searchButton->setAutoDefault(true);
    m_closeButton->setAutoDefault(false);

    auto *top = new QHBoxLayout;
    top->addWidget(m_pattern, 1);
    top->addWidget(m_searchButton);
    auto *options = new QHBoxLayout;
    options->addWidget(m_regularExpression);
    options->addWidget(m_matchCase);
    options->addStretch(1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_status, 1);
    bottom->addWidget(m_closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(options);
    layout->addWidget(m_results, 1);
    layout->addLayout(bottom);

    // The filter moves Down from the field into the results.
    m_pattern->installEventFilter(this);
    connect(m_searchButton, &QPushButton::clicked, this, &TVMIZLibrarySearchForm::Search);
    // Closing hides the dialog, and hideEvent then cancels the search.
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::close);
    connect(m_results, &QTreeWidget::itemActivated, this, &TVMIZLibrarySearchForm::OpenItem);
    connect(&m_search, &TVMIZLibrarySearch::Found, this, &TVMIZLibrarySearchForm::AddMatches);
    connect(&m_search, &TVMIZLibrarySearch::Finished, this, &TVMIZLibrarySearchForm::SearchFinished);
    TranslateTexts();
    resize(fontMetrics().averageCharWidth() * 110, fontMetrics().height() * 30);
}

void TVMIZLibrarySearchForm::TranslateTexts()
{
    setWindowTitle(TranslateText(QStringLiteral("<PLK>Szukaj w bibliotece<ENU>Search the Library")));
    m_pattern->setPlaceholderText(
        TranslateText(QStringLiteral("<PLK>Słowo lub wyrażenie regularne<ENU>A word or a regular expression")));
    m_regularExpression->setText(TranslateText(QStringLiteral("<PLK>&Wyrażenie regularne<ENU>&Regular expression")));
    m_matchCase->setText(TranslateText(QStringLiteral("<PLK>&Uwzględniaj wielkość liter<ENU>&Match case")));
    m_searchButton->setText(TranslateText(QStringLiteral("<PLK>&Szukaj<ENU>&Search")));
    m_closeButton->setText(TranslateText(QStringLiteral("<PLK>Zamknij<ENU>Close")));
    m_results->setHeaderLabels({TranslateText(QStringLiteral("<PLK>Odwołanie<ENU>Reference")),
                                TranslateText(QStringLiteral("<PLK>Artykuł<ENU>Article")),
                                TranslateText(QStringLiteral("<PLK>Wiersz<ENU>Line")),
                                TranslateText(QStringLiteral("<PLK>Tekst<ENU>Text"))});
}

QRegularExpression TVMIZLibrarySearchForm::PatternOf(const QString &text, bool regularExpression, bool matchCase)
{
    // Without the option the text is escaped and matched literally, so "a.b" finds only "a.b".
    // MultilineOption makes ^ and $ match at each line, since the search runs over a whole
    // abstract at once.
    QRegularExpression pattern(regularExpression ? text : QRegularExpression::escape(text),
                               QRegularExpression::MultilineOption);
    // Case is ignored unless Match case is ticked.
    if (!matchCase)
        pattern.setPatternOptions(pattern.patternOptions() | QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

void TVMIZLibrarySearchForm::SetStatus(const QString &text, bool error)
{
    QPalette palette = m_status->palette();
    // An error shows in dark red. Otherwise the dialog's own text colour is set back, so a later
    // status is no longer red.
    palette.setColor(QPalette::WindowText, error ? VURColors::ToQColor(VURColors::kDarkRed)
                                                 : this->palette().color(QPalette::WindowText));
    m_status->setPalette(palette);
    m_status->setText(text);
}

void TVMIZLibrarySearchForm::Search()
{
    // This only raises the flag; Start below waits for the earlier worker before it begins.
    m_search.Cancel();
    m_results->clear();
    const QString text = m_pattern->text();
    if (text.isEmpty()) {
        SetStatus(TranslateText(QStringLiteral("<PLK>Wpisz, czego szukać.<ENU>Type what to search for.")), true);
        return;
    }
    const QRegularExpression pattern = PatternOf(text, m_regularExpression->isChecked(), m_matchCase->isChecked());
    if (!pattern.isValid()) {
        SetStatus(FormatArgumentsFromRight(TranslateText(QStringLiteral(
                                               "<PLK>Niepoprawne wyrażenie regularne: %s.<ENU>The regular expression is not "
                                               "valid: %s.")),
                                           {pattern.errorString()}),
                  true);
        return;
    }
    // Start would run on a folder without abstracts and find nothing, so this case gets its own
    // message here.
    if (QDir(m_folder).entryList({QStringLiteral("*.abs")}, QDir::Files).isEmpty()) {
        SetStatus(FormatArgumentsFromRight(TranslateText(QStringLiteral(
                                               "<PLK>Brak streszczeń w folderze %s.<ENU>There are no abstracts in %s.")),
                                           {QDir::toNativeSeparators(m_folder)}),
                  true);
        return;
    }
    // Its result goes unchecked because the pattern's validity was checked above.
    m_search.Start(m_folder, pattern);
    SetStatus(TranslateText(QStringLiteral("<PLK>Szukanie...<ENU>Searching...")));
}

// Each batch is added to the tree in a single call.
void TVMIZLibrarySearchForm::AddMatches(const QList<TVMIZLibraryMatch> &matches)
{
    QList<QTreeWidgetItem *> items;
    items.reserve(matches.size());
    for (const TVMIZLibraryMatch &match : matches) {
        auto *item = new QTreeWidgetItem(
            QStringList{match.reference, match.article, QString::number(match.line + 1), match.text});
        item->setData(0, kFileRole, match.fileName);
        item->setData(0, kLineRole, match.line);
        item->setData(0, kColumnRole, match.column);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        items.append(item);
    }
    // Columns are fitted to the first batch only, so widths do not jump as later batches arrive.
    const bool first = m_results->topLevelItemCount() == 0;
    m_results->addTopLevelItems(items);
    if (first) {
        for (int column : {0, 1, 2})
            m_results->resizeColumnToContents(column);
    }
    // The count is of all rows so far, not just this batch.
    SetStatus(FormatArgumentsFromRight(TranslateText(QStringLiteral("<PLK>Szukanie... %s<ENU>Searching... %s")),
                                       {QString::number(m_results->topLevelItemCount())}));
}

void TVMIZLibrarySearchForm::SearchFinished(int files, int matches, bool stopped)
{
    QString text = FormatArgumentsFromRight(
        TranslateText(QStringLiteral("<PLK>Znaleziono: %s w %s streszczeniach.<ENU>%s matches in %s abstracts.")),
        {QString::number(matches), QString::number(files)});
    // The limit and a cancel read differently. With the limit reached: "5000 matches in 312
    // abstracts. The first 5000 are shown." After a cancel at 120 matches: "Stopped. 120 matches
    // in 40 abstracts."
    if (stopped && matches >= TVMIZLibrarySearch::kMaxMatches) {
        text += QLatin1Char(' ')
                + FormatArgumentsFromRight(TranslateText(QStringLiteral(
                                               "<PLK>Pokazano pierwsze %s.<ENU>The first %s are shown.")),
                                           {QString::number(TVMIZLibrarySearch::kMaxMatches)});
    } else if (stopped) {
        text = TranslateText(QStringLiteral("<PLK>Przerwano.<ENU>Stopped.")) + QLatin1Char(' ') + text;
    }
    SetStatus(text);
}

void TVMIZLibrarySearchForm::OpenItem(QTreeWidgetItem *item)
{
    // A null item emits nothing.
    if (!item)
        return;
    // Line and column stay 0-based, as the search gave them.
    Q_EMIT OpenMatch(item->data(0, kFileRole).toString(), item->data(0, kLineRole).toInt(),
                     item->data(0, kColumnRole).toInt());
}

void TVMIZLibrarySearchForm::keyPressEvent(QKeyEvent *event)
{
    // Escape stops a search first; the window stays with what was found.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && m_search.IsRunning()) {
        // Accepting here keeps the event from QDialog, which would close the dialog on Escape.
        m_search.Cancel();
        event->accept();
        return;
    }
    // Enter on a match has opened it: it does not search again.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_results->hasFocus()) {
        event->accept();
        return;
    }
    // Other keys go to QDialog, as does Escape when no search runs: Escape then closes the dialog
    // and Enter presses Search.
    QDialog::keyPressEvent(event);
}

bool TVMIZLibrarySearchForm::eventFilter(QObject *watched, QEvent *event)
{
    // Down from the field goes on into the matches.
    if (watched == m_pattern && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down && m_results->topLevelItemCount() > 0) {
        // The current row is kept if there is one; otherwise the first row becomes current.
        m_results->setFocus(Qt::TabFocusReason);
        if (!m_results->currentItem())
            m_results->setCurrentItem(m_results->topLevelItem(0));
        // The event is consumed, so the field does not also handle Down.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TVMIZLibrarySearchForm::hideEvent(QHideEvent *event)
{
    // Nobody reads what a closed window would find.
    m_search.Cancel();
    QDialog::hideEvent(event);
}

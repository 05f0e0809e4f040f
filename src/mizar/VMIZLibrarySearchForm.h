#pragma once

#include "VMIZLibrarySearch.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// Search > Search the library: a word or a regular expression over every
// abstract of the installation, the matches listed as they are found. A
// double-click (or Enter) on a match opens its abstract there. Escape stops
// a search under way, and closes the window when none is.
class TVMIZLibrarySearchForm : public QDialog
{
    Q_OBJECT

public:
    // folder: the abstracts ($MIZFILES/abstr).
    explicit TVMIZLibrarySearchForm(const QString &folder, QWidget *parent = nullptr);

    void SetFolder(const QString &folder) { m_folder = folder; }
    void TranslateTexts();
    // Starts a search for what the field holds.
    void Search();
    bool IsSearching() const { return m_search.IsRunning(); }

    QLineEdit *PatternEdit() const { return m_pattern; }
    QCheckBox *RegularExpressionBox() const { return m_regularExpression; }
    QTreeWidget *Results() const { return m_results; }
    QLabel *StatusLabel() const { return m_status; }

    // The pattern a search uses: the text itself, or the expression; case
    // counts only when asked. Line anchors hold for each line.
    static QRegularExpression PatternOf(const QString &text, bool regularExpression, bool matchCase);

Q_SIGNALS:
    // Open the file at the place (0-based line, column in characters).
    void OpenMatch(const QString &fileName, int line, int column);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void AddMatches(const QList<TVMIZLibraryMatch> &matches);
    void SearchFinished(int files, int matches, bool stopped);
    void OpenItem(QTreeWidgetItem *item);
    void SetStatus(const QString &text, bool error = false);

    QString m_folder;
    TVMIZLibrarySearch m_search;
    QLineEdit *m_pattern;
    QCheckBox *m_regularExpression;
    QCheckBox *m_matchCase;
    QPushButton *m_searchButton;
    QPushButton *m_closeButton;
    QTreeWidget *m_results;
    QLabel *m_status;
};

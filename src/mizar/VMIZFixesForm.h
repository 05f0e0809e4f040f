#pragma once

#include "VMIZFixes.h"

#include <QDialog>
#include <QHash>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

// Mizar > Apply all fixes: every fix of the article's findings with its
// line before and after, a tick each; the codes to fix chosen above the
// list. Skipped fixes are listed with why, without a tick.
class TVMIZFixesForm : public QDialog
{
    Q_OBJECT

public:
    // messages: the text of each code, for the choice of codes.
    TVMIZFixesForm(const QList<TVMIZFix> &fixes, const QHash<int, QString> &messages, QWidget *parent = nullptr);

    // The fixes ticked, of the codes chosen, none of them skipped.
    QList<TVMIZFix> ChosenFixes() const;

    QComboBox *CodeBox() const { return m_codes; }
    QTreeWidget *List() const { return m_list; }
    QPushButton *ApplyButton() const { return m_apply; }

private:
    void ShowCode();
    void UpdateSummary();

    QList<TVMIZFix> m_fixes;
    QComboBox *m_codes;
    QTreeWidget *m_list;
    QLabel *m_summary;
    QPushButton *m_apply;
};

#pragma once

#include "VMIZLibrarySearchForm.h"
#include "ZOKMainForm.h"

#include <QPointer>

class QDockWidget;
class TVMIZIssuesPane;
class TVMIZOutlinePane;

// The program's main window: the workbench with the detectors in the Mizar
// menu, the syntax help's texts and the "Detectors" settings.
class TVMIZMainForm : public TZOKMainForm
{
    Q_OBJECT

public:
    explicit TVMIZMainForm(QWidget *parent = nullptr);
    ~TVMIZMainForm() override;

    void FormCreate() override;
    void TranslateTexts() override;
    void LoadSettings(IVURSettings &reader) override;
    void SaveSettings(IVURSettings &writer) override;

    // The panels beside the articles: the outline and the issues of the
    // active article.
    QDockWidget *OutlineDock() const { return m_outlineDock; }
    QDockWidget *IssuesDock() const { return m_issuesDock; }
    TVMIZOutlinePane *OutlinePane() const { return m_outline; }
    TVMIZIssuesPane *IssuesPane() const { return m_issues; }

    // Search > Search the library: the window, made once and kept.
    void ShowLibrarySearch();
    TVMIZLibrarySearchForm *LibrarySearch() const { return m_librarySearch; }
    // A library text opened read-only at a place.
    void OpenLibraryText(const QString &fileName, int line, int column);

private:
    // The panels follow the active article.
    void ShowActiveArticle();
    QDockWidget *AddPanel(QWidget *pane, const char *name, Qt::DockWidgetArea area, const char *toggle);

    QMainWindow *m_panelFrame;
    TVMIZOutlinePane *m_outline = nullptr;
    TVMIZIssuesPane *m_issues = nullptr;
    QDockWidget *m_outlineDock = nullptr;
    QDockWidget *m_issuesDock = nullptr;
    QPointer<TVMIZLibrarySearchForm> m_librarySearch;
};

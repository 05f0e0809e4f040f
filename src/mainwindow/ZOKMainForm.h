#pragma once

#include "VURAppScriptForm.h"

#include <memory>

class TVURRecovery;
class TVURTermination;

// The article workbench: article windows made by the application object,
// File New with the article template, File Open with several files, the
// Mizar menu with the verifier, the block comment commands, the syntax help
// and the Mizar home page, the workbench toolbar and the "Misc" settings.
class TZOKMainForm : public TVURAppScriptForm
{
    Q_OBJECT

public:
    explicit TZOKMainForm(QWidget *parent = nullptr);
    ~TZOKMainForm() override;

    // The shared highlighter exists before the settings bring its colours.
    void FormCreate() override;
    void FirstIdle() override;
    void RegisterChild(TVURChildMDIForm *child) override;
    void TranslateTexts() override;
    void OpenFileInNewWindow(const QString &fileName) override;
    void BuildHelpMenu() override;
    QWidget *CreateToolbar() override;
    void LoadSettings(IVURSettings &reader) override;
    void SaveSettings(IVURSettings &writer) override;

    void FileNewActionExecute();
    void FileOpenActionExecute();
    void HelpMizarhttpActionExecute();
    // The preferences; after OK the chosen language, then new texts and
    // settings in every window.
    void EditPrefsActionExecute();

    static QString MizarHomePage();

    // The recovery copies of the unsaved articles; none in a later start
    // that handed its files over.
    TVURRecovery *Recovery() const { return m_recovery.get(); }
    // Offers each copy an earlier run left (after a crash, a kill, a
    // logout): open it as a modified window, keep it for later, or discard.
    void OfferRecoveredDocuments();

protected:
    void closeEvent(QCloseEvent *event) override;
    // The separator in the Mizar menu after the verifier, before which the
    // Mizar layer puts its commands.
    QAction *MizarMenuSeparator() const { return m_mizarSeparator; }

private:
    void EndOnSignal(int signalNumber);

    QAction *m_mizarSeparator = nullptr;
    std::unique_ptr<TVURRecovery> m_recovery;
    std::unique_ptr<TVURTermination> m_termination;
};

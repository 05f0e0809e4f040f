/*
 * Lets the user register or unregister file extensions with the desktop for this program. The
 * extensions come from the application once, at FormCreate, and show as checkable lines, each with
 * the command the desktop associates with it now. The four buttons pass either the ticked lines or
 * every line to ForLines, which calls the shell for each extension, refreshes the desktop caches
 * if any call was made, and rebuilds the list, which also clears the ticks.
 */
#include "VURPrefsExtensions.h"

#include "VURAppGUI.h"
#include "VURDialog.h"
#include "VURLang.h"
#include "VURShell.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TVURPrefsExtensionsPane::TVURPrefsExtensionsPane(QWidget *parent)
    : TVURPrefsDetailPane(parent)
    , m_extGroupBox(new QGroupBox(this))
    , m_extLabel(new QLabel(m_extGroupBox))
    , m_extCheckListBox(new QListWidget(m_extGroupBox))
    , m_regButton(CreateDialogButton("RegButton", m_extGroupBox))
    , m_unregButton(CreateDialogButton("UnregButton", m_extGroupBox))
    , m_regAllButton(CreateDialogButton("RegAllButton", m_extGroupBox))
    , m_unregAllButton(CreateDialogButton("UnregAllButton", m_extGroupBox))
{
    setObjectName(QStringLiteral("VURPrefsExtensionsPane"));
    SetHelpKeyword(QStringLiteral("PrefsExt"));
    m_extGroupBox->setObjectName(QStringLiteral("ExtGroupBox"));
    m_extLabel->setObjectName(QStringLiteral("ExtLabel"));
    m_extCheckListBox->setObjectName(QStringLiteral("ExtCheckListBox"));
    m_extLabel->setBuddy(m_extCheckListBox);
    m_extCheckListBox->setMinimumSize(489, 121);
    auto *group = new QVBoxLayout(m_extGroupBox);
    group->addWidget(m_extLabel);
    group->addWidget(m_extCheckListBox, 1);
    auto *buttons = new QGridLayout;
    buttons->addWidget(m_regButton, 0, 0);
    buttons->addWidget(m_regAllButton, 0, 1);
    buttons->addWidget(m_unregButton, 1, 0);
    buttons->addWidget(m_unregAllButton, 1, 1);
    buttons->setColumnStretch(2, 1);
    group->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_extGroupBox, 1);
    connect(m_regButton, &QPushButton::clicked, this, &TVURPrefsExtensionsPane::RegButtonClick);
    connect(m_regAllButton, &QPushButton::clicked, this, &TVURPrefsExtensionsPane::RegAllButtonClick);
    connect(m_unregButton, &QPushButton::clicked, this, &TVURPrefsExtensionsPane::UnregButtonClick);
    connect(m_unregAllButton, &QPushButton::clicked, this, &TVURPrefsExtensionsPane::UnregAllButtonClick);
}

void TVURPrefsExtensionsPane::FormCreate()
{
    TVURPrefsDetailPane::FormCreate();
    // Extensions come only from a GUI application; otherwise, or when it returns none, the list
    // stays empty.
    if (auto *app = dynamic_cast<TVURAppGUI *>(GetApp()))
        m_extensions = app->GetRegisteredExtensions().value_or(QStringList());
    RefreshExtensionList();
}

void TVURPrefsExtensionsPane::TranslateTexts()
{
    TVURPrefsDetailPane::TranslateTexts();
    m_extGroupBox->setTitle(TranslateText(QStringLiteral("<PLK>Rejestracja rozszerzeń dla programu<ENU>Extension registration for program")));
    m_extLabel->setText(TranslateText(QStringLiteral("<PLK>Zarejestruj &następujące rozszerzenia plików:<ENU>Register the following file e&xtensions:")));
    m_regButton->setText(TranslateText(QStringLiteral("<PLK>&Zarejestruj<ENU>&Register")));
    m_unregButton->setText(TranslateText(QStringLiteral("<PLK>&Wyrejestruj<ENU>&Unregister")));
    m_regAllButton->setText(TranslateText(QStringLiteral("<PLK>W&szystkie<ENU>Register &all")));
    m_unregAllButton->setText(TranslateText(QStringLiteral("<PLK>Wszys&tkie<ENU>Unregister a&ll")));
}

QString TVURPrefsExtensionsPane::GetPaneTitle() const
{
    return TranslateText(QStringLiteral("<PLK>Rozszerzenia<ENU>Extensions"));
}

// Lines are rebuilt from m_extensions in the same order, which ForLines relies on to map a line
// back to its extension; every line starts unticked.
void TVURPrefsExtensionsPane::RefreshExtensionList()
{
    m_extCheckListBox->clear();
    for (const QString &extension : std::as_const(m_extensions)) {
        const QString command = VURShell::GetAssociatedCommand(extension);
        // An extension with no associated command shows alone; otherwise the command follows in
        // parentheses.
        auto *line = new QListWidgetItem(command.isEmpty() ? extension : extension + QStringLiteral(" (") + command + QLatin1Char(')'),
                                         m_extCheckListBox);
        line->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        line->setCheckState(Qt::Unchecked);
    }
}

void TVURPrefsExtensionsPane::ForLines(bool tickedOnly, const std::function<void(const QString &)> &action)
{
    bool changed = false;
    // Bounding by both counts keeps the index valid for the list and for m_extensions even if
    // their lengths differ.
    for (int i = 0; i < m_extCheckListBox->count() && i < m_extensions.size(); ++i) {
        if (!tickedOnly || m_extCheckListBox->item(i)->checkState() == Qt::Checked) {
            action(m_extensions.at(i));
            changed = true;
        }
    }
    // The desktop answers from its caches: without a refresh it would go on
    // naming the program after Unregister.
    if (changed) {
        // The wait cursor stays for as long as the cache refresh call runs.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        VURShell::RefreshDesktopCaches();
        QApplication::restoreOverrideCursor();
    }
    // Rebuilt even when nothing was done, so the ticks are cleared and each line names the command
    // the desktop reports after the change.
    RefreshExtensionList();
}

// Each ticked extension is registered under a type name made of VUR and the extension, with this
// executable's path as the program and empty strings for the other two arguments.
void TVURPrefsExtensionsPane::RegButtonClick()
{
    const QString program = QCoreApplication::applicationFilePath();
    ForLines(true, [&program](const QString &ext) {
        VURShell::RegisterExtension(ext, QStringLiteral("VUR") + ext, QString(), program, QString());
    });
}

// As Register, but for every line whether ticked or not.
void TVURPrefsExtensionsPane::RegAllButtonClick()
{
    const QString program = QCoreApplication::applicationFilePath();
    ForLines(false, [&program](const QString &ext) {
        VURShell::RegisterExtension(ext, QStringLiteral("VUR") + ext, QString(), program, QString());
    });
}

// Each ticked extension is unregistered, passing this executable's path along with it.
void TVURPrefsExtensionsPane::UnregButtonClick()
{
    const QString program = QCoreApplication::applicationFilePath();
    ForLines(true, [&program](const QString &ext) { VURShell::UnregisterExtension(ext, program); });
}

// As Unregister, but for every line whether ticked or not.
void TVURPrefsExtensionsPane::UnregAllButtonClick()
{
    const QString program = QCoreApplication::applicationFilePath();
    ForLines(false, [&program](const QString &ext) { VURShell::UnregisterExtension(ext, program); });
}

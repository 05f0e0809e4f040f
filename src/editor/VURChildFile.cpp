/*
 * Manages one file-backed document window: its name, modified flag, caption, and the save,
 * save-as, insert, reload and close-query flows. The actual reading and writing are left to
 * overrides (LoadFromFile, SaveToFile, InsertFile), which do nothing here. After each load or
 * save, a disk stamp in m_diskStamp lets a later save ask before replacing another program's
 * changes. A second stamp, m_seenStamp, lets CheckDiskChange report each outside change once; it
 * runs when the window is activated or the program becomes active again. SaveFile runs
 * MayOverwrite, QuerySave, the write-protection check, BackupFile, SaveToFile, FileSaved and
 * NoteDiskState in that order; an exception anywhere there is shown and leaves the document
 * modified.
 */
#include "VURChildFile.h"

#include "VURAppGUI.h"
#include "VURDialogs.h"
#include "VURFiles.h"
#include "VURKernel.h"
#include "VURLang.h"
#include "VURMessageBoxes.h"
#include "VURSafeSave.h"
#include "VURStatus.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QTimer>

#include <cerrno>

namespace {

// SaveFile fills this with the file name and the reason; the reason comes with its own final
// periods removed, so the template's period is not doubled.
const char *const kSaveError =
    "<PLK>Błąd zapisywania pliku:\\n\"%s\".\\n\\n%s.<ENU>Error saving file:\\n\"%s\".\\n\\n%s.";

// The template ends with a period of its own.
QString WithoutFinalPeriod(QString text)
{
    // Removes every trailing period, not just one: "Disk full.." becomes "Disk full", and an empty
    // text stays empty.
    while (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

TVURChildFileForm::TVURChildFileForm(QWidget *owner)
    : TVURChildMDIForm(owner)
{
    // The action names matter beyond this constructor: SetUntitled looks up "FileReloadAction" by
    // the same name.
    connect(AddChildAction("FileInsertAction", "File"), &QAction::triggered, this,
            &TVURChildFileForm::FileInsertActionExecute);
    connect(AddChildAction("FileSaveAction", "File"), &QAction::triggered, this,
            &TVURChildFileForm::FileSaveActionExecute);
    connect(AddChildAction("FileSaveAsAction", "File"), &QAction::triggered, this,
            &TVURChildFileForm::FileSaveAsActionExecute);
    connect(AddChildAction("FileReloadAction", "File"), &QAction::triggered, this,
            &TVURChildFileForm::FileReloadActionExecute);
    // Back from another program (an editor, a terminal, a checkout): the
    // active article looks at its file.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // Only the active child checks, and the check is deferred through a zero-delay timer so it
        // runs after the state change has been handled.
        if (state == Qt::ApplicationActive && IsActiveChild())
            QTimer::singleShot(0, this, &TVURChildFileForm::CheckDiskChange);
    });
}

TVURChildFileForm::~TVURChildFileForm()
{
    // While the name is still here for the recent files.
    Unregister();
}

void TVURChildFileForm::TranslateTexts()
{
    TVURChildMDIForm::TranslateTexts();
    // Rebuilt so the "(modified)" suffix appears in the new language.
    UpdateCaption();
}

void TVURChildFileForm::LanguageChanged()
{
    TVURChildMDIForm::LanguageChanged();
    // An untitled name contains a translated word, so it is rebuilt in the new language with the
    // same number.
    if (m_untitled)
        InitUntitled(m_untitledNumber);
    UpdateCaption();
}

void TVURChildFileForm::UpdateCaption()
{
    QString caption = m_fileName;
    if (m_modified)
        caption += QLatin1Char(' ') + TranslateText(QStringLiteral("<PLK>(zmieniony)<ENU>(modified)"));
    setWindowTitle(caption);
}

void TVURChildFileForm::BackupFile()
{
    // A failed backup stops the save only when the file must be written in place. errno is saved
    // at once, before later calls can overwrite it. Otherwise the save goes on without a backup.
    if (VURFiles::CreateBackupFile(m_fileName))
        return;
    const int error = errno;
    // A file written in place has no other copy while it is written.
    if (VURSafeSave::MustWriteInPlace(VURSafeSave::ResolvedFileName(m_fileName)))
        VURFiles::RaiseErrnoError(error, VURFiles::IODirection::Write);
}

QString TVURChildFileForm::GetDefaultExt() const
{
    return QString();
}

void TVURChildFileForm::InsertFile(const QString &, bool &)
{
}

QString TVURChildFileForm::GetInsertFilter() const
{
    return GetFilter();
}

QString TVURChildFileForm::GetInsertTitle() const
{
    return TranslateText(QStringLiteral("<PLK>Wstaw plik<ENU>Insert file"));
}

void TVURChildFileForm::LoadFromFile(const QString &)
{
}

void TVURChildFileForm::SetModified(bool modified)
{
    // An unchanged flag causes no caption update.
    if (modified == m_modified)
        return;
    m_modified = modified;
    UpdateCaption();
}

void TVURChildFileForm::SetFileName(const QString &fileName)
{
    m_fileName = fileName;
    UpdateCaption();
}

void TVURChildFileForm::SetUntitled(bool untitled)
{
    m_untitled = untitled;
    // An untitled document has no file on disk to reload.
    ChildAction(QStringLiteral("FileReloadAction"))->setEnabled(!untitled);
}

void TVURChildFileForm::FileSaved()
{
    SetModified(false);
}

QString TVURChildFileForm::GetFilter() const
{
    return QString();
}

QString TVURChildFileForm::GetSaveTitle() const
{
    return TranslateText(QStringLiteral("<PLK>Zapisz plik<ENU>Save file"));
}

void TVURChildFileForm::InitUntitled(int number)
{
    SetUntitled(true);
    m_untitledNumber = number;
    // For example, number 3 in English gives the caption "NoName 3".
    SetFileName(TranslateText(QStringLiteral("<PLK>BezNazwy<ENU>NoName")) + QLatin1Char(' ') + QString::number(number));
}

void TVURChildFileForm::OpenFile(const QString &fileName)
{
    // Loading comes first: if LoadFromFile throws, the name and the disk stamps keep their old
    // values.
    LoadFromFile(fileName);
    SetFileName(fileName);
    NoteDiskState();
}

void TVURChildFileForm::ReopenFile()
{
    if (m_untitled)
        return;
    // Cleared before loading, so a document read again from disk does not stay marked modified.
    SetModified(false);
    OpenFile(GetFileName());
}

void TVURChildFileForm::NoteDiskState()
{
    // Both stamps start equal, so CheckDiskChange sees nothing until the file differs from what
    // was just loaded or saved.
    m_diskStamp = m_untitled ? VURTextFile::TVURDiskStamp() : VURTextFile::DiskStamp(m_fileName);
    m_seenStamp = m_diskStamp;
}

void TVURChildFileForm::ReloadFromDisk()
{
    ReopenFile();
}

void TVURChildFileForm::ChildActivated()
{
    // After the activation is done: the question may need the window in front.
    QTimer::singleShot(0, this, &TVURChildFileForm::CheckDiskChange);
}

void TVURChildFileForm::CheckDiskChange()
{
    // Not in the middle of another question (a save asking, a run window):
    // the next activation looks again.
    if (m_untitled || m_ownChanges > 0 || m_checkingDisk || !m_seenStamp.exists || QApplication::activeModalWidget())
        return;
    const VURTextFile::TVURDiskStamp now = VURTextFile::DiskStamp(m_fileName);
    if (now == m_seenStamp)
        return;
    // Recorded before any question, so each change is reported once even when the user declines
    // the reload.
    m_seenStamp = now;
    // Blocks re-entry while a message box runs its own event loop, which could activate the window
    // again; the rollback restores false on every return.
    const QScopedValueRollback<bool> checking(m_checkingDisk, true);
    if (!now.exists) {
        // The window's text is now the only copy; marking it modified makes closing ask for a
        // save.
        SetModified(true);
        ShowError(FormatArgumentsFromRight(
            TranslateText(QStringLiteral(
                "<PLK>Plik \"%s\" został usunięty lub przeniesiony przez inny program.\\n\\nTekst w tym oknie jest "
                "teraz jedyną kopią; zapisz go, aby go zachować.<ENU>The file \"%s\" was deleted or moved by another "
                "program.\\n\\nThe text in this window is now the only copy; save it to keep it.")),
            {m_fileName}));
        return;
    }
    // If the user declines, the window keeps its changes; the stamp already seen means the
    // question returns only after a further change on disk.
    if (m_modified
        && AskYesNo(FormatArgumentsFromRight(
               TranslateText(QStringLiteral(
                   "<PLK>Plik \"%s\" został zmieniony przez inny program.\\n\\nWczytać go ponownie i porzucić zmiany "
                   "wprowadzone w tym oknie?<ENU>The file \"%s\" was changed by another program.\\n\\nReload it and "
                   "discard the changes made in this window?")),
               {m_fileName}))
               != VURMessageBox::IdYes)
        return;
    // Taken before the reload, which clears the flag. The status message appears only for a
    // document that was unmodified and reloaded without failure, because ReloadSafely marks a
    // failed reload modified.
    const bool quiet = !m_modified;
    TVURApplication::RunReportingErrors([this] { ReloadSafely(); });
    if (quiet && !m_modified)
        ShowStatusMessage(FormatArgumentsFromRight(
                              TranslateText(QStringLiteral("<PLK>Plik \"%s\" został zmieniony przez inny program i "
                                                           "wczytany ponownie.<ENU>\"%s\" was changed by another "
                                                           "program and has been reloaded.")),
                              {m_fileName}),
                          VURColors::kDarkGreen, true);
}

void TVURChildFileForm::ReloadSafely()
{
    try {
        ReloadFromDisk();
    } catch (const std::exception &error) {
        // Nothing was read: the window still holds its text, and it is
        // not what the disk holds.
        SetModified(true);
        // Rethrown as an error naming the file, for RunReportingErrors to show.
        throw ReadFailure(m_fileName, error);
    }
}

void TVURChildFileForm::FileReloadActionExecute()
{
    if (m_untitled)
        return;
    if (m_modified
        && AskYesNo(FormatArgumentsFromRight(
               TranslateText(QStringLiteral("<PLK>Wczytać ponownie plik \"%s\" z dysku i porzucić zmiany wprowadzone w "
                                            "tym oknie?<ENU>Reload \"%s\" from disk and discard the changes made in "
                                            "this window?")),
               {m_fileName}))
               != VURMessageBox::IdYes)
        return;
    TVURApplication::RunReportingErrors([this] { ReloadSafely(); });
}

bool TVURChildFileForm::MayOverwrite()
{
    // No stamp of an existing file means nothing to protect: for example a new file, or another
    // file chosen in Save as.
    if (!m_diskStamp.exists)
        return true;
    const VURTextFile::TVURDiskStamp now = VURTextFile::DiskStamp(m_fileName);
    if (now == m_diskStamp)
        return true;
    return AskYesNo(FormatArgumentsFromRight(
               TranslateText(QStringLiteral(
                   "<PLK>Plik \"%s\" został zmieniony przez inny program.\\n\\nZapisać go mimo to i zastąpić tamte "
                   "zmiany?<ENU>The file \"%s\" was changed by another program.\\n\\nSave it anyway and replace "
                   "those changes?")),
               {m_fileName}))
           == VURMessageBox::IdYes;
}

void TVURChildFileForm::SaveFile()
{
    if (m_untitled) {
        // SaveFileAs calls SaveFile again only after it has set a name and cleared the untitled
        // flag, so this does not loop.
        SaveFileAs();
        return;
    }
    if (!MayOverwrite() || !QuerySave()) {
        // A refused save leaves the document modified, so closing still asks.
        SetModified(true);
        return;
    }
    try {
        const QFileInfo target(GetFileName());
        // Moving a write-protected file to the backup would go through (the
        // folder allows it) and silently lift its protection.
        if (target.exists() && !target.isWritable())
            VURFiles::RaiseIOError(5);
        // The backup is made before anything is written over the file.
        BackupFile();
        SaveToFile(GetFileName());
        FileSaved();
        // Taken after the write, so this program's own save is not later mistaken for another
        // program's change.
        NoteDiskState();
    } catch (const std::exception &error) {
        ShowError(FormatArgumentsFromRight(TranslateText(QString::fromUtf8(kSaveError)),
                                           {GetFileName(), WithoutFinalPeriod(ExceptionMessage(error))}));
        SetModified(true);
    }
}

EVURException TVURChildFileForm::ReadFailure(const QString &fileName, const std::exception &error)
{
    return EVURException(QStringLiteral("<PLK>Nie można odczytać pliku:\\n\"%s\".\\n\\n%s.<ENU>Cannot read "
                                        "file:\\n\"%s\".\\n\\n%s."),
                         {fileName, WithoutFinalPeriod(ExceptionMessage(error))});
}

void TVURChildFileForm::SaveFileAs()
{
    QString chosen;
    if (!VURDialogs::SaveFileDialog(GetSaveTitle(), GetFilter(), GetDefaultExt(), GetFileName(), &chosen))
        return;
    IVURChildHost *host = Host();
    // Refused when another window already holds the chosen file; choosing this window's own file
    // is allowed.
    if (TVURChildMDIForm *other = host ? host->FindChildByFileName(chosen) : nullptr; other && other != this) {
        ShowError(QStringLiteral("<PLK>Nie można zapisać do otwartego pliku.<ENU>Cannot save to an opened file."));
        return;
    }
    // The window leaves its old name, so the host records that name as closed.
    if (!m_untitled && host)
        host->NoteRecentClosed(GetFileName());
    // Saving to the same name keeps the stamp, so MayOverwrite still asks about outside changes; a
    // different file was already confirmed in the dialog.
    const bool sameFile = !m_untitled && chosen == GetFileName();
    SetFileName(chosen);
    SetUntitled(false);
    // Under its new name the text has not been written yet; SaveFile clears the flag only after a
    // successful write.
    SetModified(true);
    // Another file chosen in the dialog: its overwriting was confirmed there.
    if (!sameFile)
        m_diskStamp = VURTextFile::TVURDiskStamp();
    SaveFile();
    if (host)
        host->NoteRecentOpened(chosen);
}

void TVURChildFileForm::SaveToFile(const QString &)
{
}

void TVURChildFileForm::FileSaveActionExecute()
{
    SaveFile();
}

void TVURChildFileForm::FileSaveAsActionExecute()
{
    SaveFileAs();
}

void TVURChildFileForm::FileInsertActionExecute()
{
    std::unique_ptr<QStringList> files;
    if (!VURDialogs::OpenFileDialog(GetInsertTitle(), GetInsertFilter(), GetDefaultExt(), QString(), nullptr, &files,
                                    VURDialogs::ofAllowMultiSelect | VURDialogs::ofFileMustExist)
        || !files)
        return;
    // The files are inserted in the order the dialog returned them.
    for (const QString &name : *files) {
        bool stop = false;
        InsertFile(name, stop);
        // An override sets stop to skip the remaining files.
        if (stop)
            break;
    }
}

void TVURChildFileForm::FormCloseQuery(bool &canClose)
{
    // Closing is allowed when the document is unmodified or the answer is No, which discards the
    // changes.
    canClose = true;
    if (!m_modified)
        return;
    const int answer = AskYesNoCancel(FormatArgumentsFromRight(
        TranslateText(QStringLiteral("<PLK>Zmiany w pliku nie zostały zapisane:\\n\"%s\".\\n\\nZapisać teraz?<ENU>Changes "
                                     "in file not saved:\\n\"%s\".\\n\\nSave now?")),
        {GetFileName()}));
    if (answer == VURMessageBox::IdCancel) {
        canClose = false;
    } else if (answer == VURMessageBox::IdYes) {
        SaveFile();
        // The window closes only if the save succeeded; a refused or failed save leaves m_modified
        // true and keeps it open.
        canClose = !m_modified;
    }
}

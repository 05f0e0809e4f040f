#pragma once

#include "VURChildMDI.h"
#include "VURKernel.h"
#include "VURTextFile.h"

// One text file in a document window: its name, modified flag and untitled
// state, the caption, New, Open, Insert file, Save, Save as, Reopen, the
// backup before a save and the question before unsaved changes are lost.
// The text itself belongs to the editor layer's overrides.
class TVURChildFileForm : public TVURChildMDIForm
{
    Q_OBJECT

public:
    explicit TVURChildFileForm(QWidget *owner);
    ~TVURChildFileForm() override;

    void TranslateTexts() override;
    void LanguageChanged() override;
    void FormCloseQuery(bool &canClose) override;

    virtual void UpdateCaption();
    virtual void BackupFile();
    virtual QString GetDefaultExt() const;
    virtual void InsertFile(const QString &fileName, bool &stop);
    virtual QString GetInsertFilter() const;
    virtual QString GetInsertTitle() const;
    virtual void LoadFromFile(const QString &fileName);
    bool GetModified() const { return m_modified; }
    virtual void SetModified(bool modified);
    QString GetFileName() const { return m_fileName; }
    virtual void SetFileName(const QString &fileName);
    bool GetUntitled() const { return m_untitled; }
    virtual void SetUntitled(bool untitled);
    virtual void FileSaved();
    virtual QString GetFilter() const;
    virtual QString GetSaveTitle() const;
    virtual void InitUntitled(int number);
    virtual void OpenFile(const QString &fileName);
    virtual void ReopenFile();
    virtual void SaveFile();
    virtual void SaveFileAs();
    virtual void SaveToFile(const QString &fileName);
    // Asked before a save writes anything; false leaves the document as it
    // is (the editor asks before it changes the file's encoding).
    virtual bool QuerySave() { return true; }

    int UntitledNumber() const { return m_untitledNumber; }

    // The error shown when a file could not be read: its name and the reason.
    static EVURException ReadFailure(const QString &fileName, const std::exception &error);

    void FileSaveActionExecute();
    void FileSaveAsActionExecute();
    void FileInsertActionExecute();
    // Reads the file again, after a question when the window holds changes.
    void FileReloadActionExecute();

    // Looks whether another program changed or removed the file since it
    // was loaded or saved here: an unmodified document is reloaded quietly,
    // a modified one asks; a removed file leaves the window's text modified,
    // the only copy. Run when the window becomes active again.
    void CheckDiskChange();
    // The program's own runs change the file on purpose; no question then.
    class TOwnDiskChange
    {
    public:
        explicit TOwnDiskChange(TVURChildFileForm *document) : m_document(document) { ++m_document->m_ownChanges; }
        ~TOwnDiskChange() { --m_document->m_ownChanges; }
        TOwnDiskChange(const TOwnDiskChange &) = delete;
        TOwnDiskChange &operator=(const TOwnDiskChange &) = delete;

    private:
        TVURChildFileForm *m_document;
    };

protected:
    // Remembers the file as it is on disk now (after loading or saving).
    void NoteDiskState();
    // Reads the file again; the editor keeps the caret's line in view.
    virtual void ReloadFromDisk();
    void ChildActivated() override;
    // Whether a save may replace the file: asks when another program
    // changed it since it was loaded or saved here.
    bool MayOverwrite();

private:
    // ReloadFromDisk; a failed read leaves the window's text marked modified.
    void ReloadSafely();

    QString m_fileName;
    bool m_modified = false;
    bool m_untitled = false;
    int m_untitledNumber = 0;
    VURTextFile::TVURDiskStamp m_diskStamp;
    // The file as last looked at by CheckDiskChange: each change is told once.
    VURTextFile::TVURDiskStamp m_seenStamp;
    int m_ownChanges = 0;
    bool m_checkingDisk = false;
};

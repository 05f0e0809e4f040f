/*
 * Tests the shared document-window behaviour of TVURChildFileForm through a small subclass that
 * keeps its whole content in one string. The tests cover actions and host registration, untitled
 * numbering, captions, opening and reopening, and saving with a ".~miz" backup. They also cover
 * error messages after failed saves, Save As rules, noticing changes made on disk when a window is
 * activated again, the close question and multi-file insert. QtTest calls init before and cleanup
 * after every test slot, so each test gets a fresh temporary folder, English texts and a new shown
 * host. Message boxes and file dialogs are answered by driver objects that must exist before the
 * call that opens them and stay alive until it returns.
 */
#include "BoxAnswerer.h"
#include "EventLoop.h"
#include "FileDialogDriver.h"
#include "FileHelpers.h"
#include "MessageBoxRecorder.h"
#include "ModalDriver.h"
#include "TestChildHost.h"
#include "VURChildFile.h"
#include "VURDialogs.h"
#include "VURFiles.h"
#include "VURKernel.h"
#include "VURLang.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A document whose text is a plain string.
class TextDocument : public TVURChildFileForm
{
public:
    using TVURChildFileForm::TVURChildFileForm;

    // Opening and reopening reach this override, as openAndReopen shows by the text changing; when
    // ReadTextFile throws, the assignment never happens and the old text stays, which
    // openUnreadableFile checks.
    void LoadFromFile(const QString &fileName) override { text = VURTextFile::ReadTextFile(fileName).text; }
    // Always writes UTF-8, so the tests can compare the bytes on disk with text.toUtf8().
    void SaveToFile(const QString &fileName) override
    {
        VURTextFile::WriteTextFile(fileName, text, VURTextFile::TVUREncoding::Utf8);
    }
    // Appends rather than replaces, so insertInDialogOrder can check the order in which the files
    // arrive; the bool out-parameter is left untouched.
    void InsertFile(const QString &fileName, bool &) override
    {
        text += VURTextFile::ReadTextFile(fileName).text;
    }
    // The leading dot is part of the value; saveAsNotesRecentFiles expects a chosen "art1" to end
    // up as "art1.miz".
    QString GetDefaultExt() const override { return QStringLiteral(".miz"); }
    QString GetFilter() const override { return QStringLiteral("Mizar files (*.miz;*.abs)|*.miz;*.abs"); }

    // The document's entire content, set directly by the tests to stand for editing; assigning it
    // does not touch the modified flag, so tests that need it call SetModified(true) themselves.
    QString text;
};



} // namespace

// QtTest runs every private slot as one test, and a slot named with "_data" supplies the rows for
// the slot of the same name without it.
class tst_VURChildFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    // Each slot below is one independent scenario; none depends on state left by another, because
    // init rebuilds host and folder.
    void actionsAndRegistration();
    void untitledNumbering();
    void captionFollowsStateAndLanguage_data();
    void captionFollowsStateAndLanguage();
    void openAndReopen();
    void saveMakesBackup();
    void saveKeepsOlderBackupOfEmptyFile();
    void failedSaveKeepsPreviousContent();
    void saveOverAFolder();
    void saveAsNeverDeletesTheOnlyCopy();
    void saveIntoReadOnlyPlace();
    void saveWithoutWriteAccess_data();
    void saveWithoutWriteAccess();
    void saveKeepsPermissions();
    void openUnreadableFile();
    void saveAsRefusesAnotherOpenDocument();
    void saveAsNotesRecentFiles_data();
    void saveAsNotesRecentFiles();
    void saveAsOwnNameSavesInPlace();
    void changedOnDiskAsksFirst();
    void noticedWhenActivatedAgain_data();
    void noticedWhenActivatedAgain();
    void ownRunsAreNoChange();
    void closeQuery_data();
    void closeQuery();
    void closeUntitledAfterEditCancelledSaveAs();
    void insertInDialogOrder();

private:
    // Documents are made through the host so that registration shows up in m_host->calls, as
    // actionsAndRegistration checks.
    TextDocument *NewDocument() { return NewForm<TextDocument>(m_host.get()); }
    // The article "first\n" in a window behind another, active one: the
    // user works elsewhere while another program touches the article.
    std::pair<TextDocument *, TextDocument *> OpenArticleBehindAnother(const QString &file)
    {
        // The article holds "first\n" on disk; any later, longer write lets the tests tell the two
        // contents apart.
        WriteBytes(file, "first\n");
        WriteBytes(m_dir->filePath(QStringLiteral("b.miz")), "other\n");
        TextDocument *article = NewDocument();
        article->OpenFile(file);
        TextDocument *other = NewDocument();
        other->OpenFile(m_dir->filePath(QStringLiteral("b.miz")));
        // Opening the second document should make it the active child; the wait spins the event
        // loop until it does. On timeout a null pair is returned, because QVERIFY cannot be used
        // in a function that returns a value, so callers verify the pointers instead.
        if (!RunEventLoopUntil([other] { return other->IsActiveChild(); }))
            return {nullptr, nullptr};
        return {article, other};
    }
    // Recreated by init and destroyed by cleanup, so its calls, recent, merged and children lists
    // start empty in every test.
    std::unique_ptr<TestChildHost> m_host;
    // Replaced in each init; the old QTemporaryDir removes its folder when destroyed, so files
    // from one test never reach the next.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_VURChildFile::init()
{
    // An empty override list, then English: the expected message texts below are English, and one
    // test switches language on its own.
    LangManager()->SetCommandLineOverride(QStringList());
    LangManager()->SetLanguage(QStringLiteral("enu"));
    m_dir = std::make_unique<QTemporaryDir>();
    // Dialogs start in the temporary folder, so bare names given to the file dialog, as in
    // insertInDialogOrder and "art1", resolve inside it.
    VURDialogs::SetLastDir(m_dir->path());
    m_host = std::make_unique<TestChildHost>();
    // The host is shown so that subwindows can become active, which several tests wait for.
    m_host->show();
}

void tst_VURChildFile::cleanup()
{
    // Only the host goes here, taking its windows with it; the folder stays until the next init
    // replaces it.
    m_host.reset();
}

void tst_VURChildFile::actionsAndRegistration()
{
    // Creating the form is enough to register it with the host, which is checked below.
    TextDocument *document = NewDocument();
    QStringList names;
    for (QAction *action : document->ChildActionList())
        names.append(action->objectName());
    // The exact list and order of the nine actions the base class creates for every child.
    QCOMPARE(names, QStringList({"FileCloseAction", "FilePageSetupAction", "FilePrinterSetupAction",
                                 "FilePrintPreviewAction", "FilePrintAction", "FileInsertAction", "FileSaveAction",
                                 "FileSaveAsAction", "FileReloadAction"}));
    // Printing exists as an action but is hidden and disabled for this document type.
    QVERIFY(!document->ChildAction(QStringLiteral("FilePrintAction"))->isVisible());
    QVERIFY(!document->ChildAction(QStringLiteral("FilePrintAction"))->isEnabled());
    QCOMPARE(document->ChildAction(QStringLiteral("FileSaveAction"))->property("category").toString(), QStringLiteral("File"));
    // Registered, maximized as the first child, and its commands merged once active.
    QCOMPARE(m_host->calls.first(), QStringLiteral("RegisterChild"));
    QVERIFY(document->OpenMaximized());
    // Merging the commands happens later, once the window becomes active, so the test waits for it
    // instead of checking at once.
    QVERIFY(RunEventLoopUntil([this] { return !m_host->merged.isEmpty(); }));
    QCOMPARE(m_host->merged, document->ChildActionList());

    // Named as an untitled, unedited document, so the close below asks nothing.
    document->InitUntitled(m_host->NextUntitledNumber());
    document->ChildAction(QStringLiteral("FileCloseAction"))->trigger();
    // Closing is not immediate; the event loop runs until the host has no children left.
    QVERIFY(RunEventLoopUntil([this] { return m_host->children.isEmpty(); }));
    // Unmerging must come before unregistering, and they must be the last two host calls.
    QCOMPARE(m_host->calls.mid(m_host->calls.size() - 2),
             QStringList({QStringLiteral("UnmergeChildActions"), QStringLiteral("UnregisterChild")}));
    // An untitled document is not a recent file.
    QVERIFY(m_host->recent.isEmpty());
}

void tst_VURChildFile::untitledNumbering()
{
    TextDocument *first = NewDocument();
    // The counter lives in the host: the first call gives 1, and the second call below gives 2
    // although the first window was closed in between.
    first->InitUntitled(m_host->NextUntitledNumber());
    QCOMPARE(first->windowTitle(), QStringLiteral("NoName 1"));
    QVERIFY(first->GetUntitled());
    QVERIFY(!first->GetModified());
    first->close();
    TextDocument *second = NewDocument();
    second->InitUntitled(m_host->NextUntitledNumber());
    // File name and caption are the same for an untitled document.
    QCOMPARE(second->GetFileName(), QStringLiteral("NoName 2"));
    QCOMPARE(second->UntitledNumber(), 2);
}

void tst_VURChildFile::captionFollowsStateAndLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("untitled");
    QTest::addColumn<QString>("marker");
    // Each row gives the language code, the caption expected for untitled number 2 and the marker
    // appended to a modified caption.
    QTest::newRow("English") << "enu" << "NoName 2" << " (modified)";
    QTest::newRow("Polish") << "plk" << "BezNazwy 2" << " (zmieniony)";
}

void tst_VURChildFile::captionFollowsStateAndLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, untitled);
    QFETCH(QString, marker);
    TextDocument *plain = NewDocument();
    // Number 2 is given directly, not taken from the host, so both rows expect "2" in the caption.
    plain->InitUntitled(2);
    TextDocument *named = NewDocument();
    const QString file = m_dir->filePath(QStringLiteral("a.miz"));
    WriteBytes(file, "begin\n");
    named->OpenFile(file);
    // A named document shows its full path as caption.
    QCOMPARE(named->windowTitle(), file);
    named->SetModified(true);
    // Setting modified twice must still give exactly one marker, as the next comparison shows.
    named->SetModified(true);
    QCOMPARE(named->windowTitle(), file + QStringLiteral(" (modified)"));

    LangManager()->SetLanguage(language);
    // Each window is told about the new language explicitly; its caption is rebuilt from the
    // untitled number and the modified state.
    plain->LanguageChanged();
    named->LanguageChanged();
    QCOMPARE(plain->windowTitle(), untitled);
    QCOMPARE(named->windowTitle(), file + marker);
    // Saving clears the modified flag, and with it the marker, in whatever language is active.
    named->SaveFile();
    QCOMPARE(named->windowTitle(), file);
}

void tst_VURChildFile::openAndReopen()
{
    const QString file = m_dir->filePath(QStringLiteral("a.miz"));
    WriteBytes(file, "one\n");
    TextDocument *document = NewDocument();
    // Opening loads the text and leaves the document named and unmodified.
    document->OpenFile(file);
    QCOMPARE(document->text, QStringLiteral("one\n"));
    QVERIFY(!document->GetModified() && !document->GetUntitled());
    document->text = QStringLiteral("edited");
    document->SetModified(true);
    WriteBytes(file, "two\n");
    // No box driver is active here, so reopening is expected to drop the edits without a question
    // and to clear the modified flag.
    document->ReopenFile();
    QCOMPARE(document->text, QStringLiteral("two\n"));
    QVERIFY(!document->GetModified());

    // A file that cannot be loaded: the error reaches the caller, the name is not taken.
    TextDocument *other = NewDocument();
    other->InitUntitled(7);
    // A failed load throws EVURException to the caller, and the document keeps its earlier
    // untitled name instead of taking the missing file's name.
    QVERIFY_THROWS_EXCEPTION(EVURException, other->OpenFile(m_dir->filePath(QStringLiteral("missing.miz"))));
    QCOMPARE(other->GetFileName(), QStringLiteral("NoName 7"));

    // Reopen of an untitled document does nothing.
    other->text = QStringLiteral("kept");
    // An untitled document has no file to read, so reopening leaves its text alone.
    other->ReopenFile();
    QCOMPARE(other->text, QStringLiteral("kept"));
}

void tst_VURChildFile::saveMakesBackup()
{
    const QString file = m_dir->filePath(QStringLiteral("a.miz"));
    WriteBytes(file, "previous\n");
    // The backup name swaps ".miz" for ".~miz" in the same folder: a.miz gives a.~miz. An older
    // backup already exists.
    WriteBytes(m_dir->filePath(QStringLiteral("a.~miz")), "older\n");
    TextDocument *document = NewDocument();
    document->OpenFile(file);
    document->text = QStringLiteral("new\n");
    document->SetModified(true);
    document->SaveFile();
    QVERIFY(!document->GetModified());
    QCOMPARE(ReadBytes(file), QByteArray("new\n"));
    // The older backup is replaced by what the file held just before the save.
    QCOMPARE(ReadBytes(m_dir->filePath(QStringLiteral("a.~miz"))), QByteArray("previous\n"));
}

void tst_VURChildFile::saveKeepsOlderBackupOfEmptyFile()
{
    const QString file = m_dir->filePath(QStringLiteral("a.miz"));
    // An empty article on disk, next to a backup with content.
    WriteBytes(file, "");
    WriteBytes(m_dir->filePath(QStringLiteral("a.~miz")), "older\n");
    TextDocument *document = NewDocument();
    document->OpenFile(file);
    document->text = QStringLiteral("new\n");
    // Saved without SetModified: the save still writes the text.
    document->SaveFile();
    QCOMPARE(ReadBytes(file), QByteArray("new\n"));
    // An empty previous file is not made the backup, so the older backup survives.
    QCOMPARE(ReadBytes(m_dir->filePath(QStringLiteral("a.~miz"))), QByteArray("older\n"));
}

void tst_VURChildFile::failedSaveKeepsPreviousContent()
{
    // Past the file size limit: the error names the reason, the article and
    // its backup keep the previous text, and the next save asks nothing.
    ::signal(SIGXFSZ, SIG_IGN);
    const QString file = m_dir->filePath(QStringLiteral("a.miz"));
    WriteBytes(file, "previous content\n");
    TextDocument *document = NewDocument();
    document->OpenFile(file);
    // 100000 one-byte characters in UTF-8, well above the 64 * 1024 = 65536 byte soft limit set
    // below.
    document->text = QString(100000, QLatin1Char('n'));
    document->SetModified(true);
    struct rlimit saved {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit limited = saved;
    // Only the soft limit is lowered; the hard limit stays, so the saved limit can be put back.
    limited.rlim_cur = 64 * 1024;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    QStringList shown;
    {
        BoxAnswerer answers;
        document->SaveFile();
        ::setrlimit(RLIMIT_FSIZE, &saved);
        shown = answers.texts;
    }
    // Exactly one box, with the file name and the reason; no question about outside changes comes
    // first.
    QCOMPARE(shown, QStringList({QStringLiteral("Error saving file:\n\"%1\".\n\nFile too large: it exceeds the file "
                                                "size limit.").arg(file)}));
    QVERIFY(document->GetModified());
    QCOMPARE(ReadBytes(file), QByteArray("previous content\n"));
    // Both the article and the backup hold the previous text: the failed save neither truncated
    // the file nor lost the old content.
    QCOMPARE(ReadBytes(m_dir->filePath(QStringLiteral("a.~miz"))), QByteArray("previous content\n"));
    {
        BoxAnswerer answers;
        // With the limit restored, the same save must succeed without any box; the failed attempt
        // must not count as a change by another program.
        document->SaveFile();
        shown = answers.texts;
    }
    QCOMPARE(shown, QStringList());
    QVERIFY(!document->GetModified());
    QCOMPARE(ReadBytes(file), document->text.toUtf8());
    // The backup still holds the content from before the first attempt, not a partial write.
    QCOMPARE(ReadBytes(m_dir->filePath(QStringLiteral("a.~miz"))), QByteArray("previous content\n"));
}

void tst_VURChildFile::saveOverAFolder()
{
    // The article was replaced on disk by a folder: saving refuses, names
    // it, and leaves the folder where it is, without a backup of it.
    const QString file = m_dir->filePath(QStringLiteral("a.miz"));
    WriteBytes(file, "previous content\n");
    TextDocument *document = NewDocument();
    document->OpenFile(file);
    // The file is removed and a folder of the same name is created in its place, with a file
    // inside it.
    QVERIFY(QFile::remove(file));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("a.miz")));
    WriteBytes(file + QStringLiteral("/inside"), "kept\n");
    document->text = QStringLiteral("new\n");
    document->SetModified(true);
    QStringList shown;
    {
        BoxAnswerer answers;
        document->SaveFile();
        shown = answers.texts;
    }
    // Asked first whether to save over what another program put there.
    QVERIFY2(shown.size() == 2, qPrintable(shown.join(QLatin1String(" | "))));
    QVERIFY2(shown.first().contains(QLatin1String("was changed by another program")), qPrintable(shown.first()));
    QCOMPARE(shown.last(),
             QStringLiteral("Error saving file:\n\"%1\".\n\nA folder stands in the file's place: %1.").arg(file));
    QVERIFY(document->GetModified());
    QVERIFY(QFileInfo(file).isDir());
    QCOMPARE(ReadBytes(file + QStringLiteral("/inside")), QByteArray("kept\n"));
    // A folder is never moved aside as a backup.
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("a.~miz"))));
}

void tst_VURChildFile::saveAsNeverDeletesTheOnlyCopy()
{
    // The article is gone (deleted by another program); its backup is the
    // only copy left, and saving under the name keeps it.
    const QString file = m_dir->filePath(QStringLiteral("a.miz"));
    WriteBytes(m_dir->filePath(QStringLiteral("a.~miz")), "the only copy\n");
    TextDocument *document = NewDocument();
    // A named document whose file does not exist: made as untitled, then given a name and marked
    // as titled by hand.
    document->InitUntitled(1);
    document->text = QStringLiteral("new\n");
    document->SetModified(true);
    document->SetFileName(file);
    document->SetUntitled(false);
    document->SaveFile();
    QCOMPARE(ReadBytes(file), QByteArray("new\n"));
    // With no previous file there is nothing to back up, so the existing backup under that name is
    // left as it is.
    QCOMPARE(ReadBytes(m_dir->filePath(QStringLiteral("a.~miz"))), QByteArray("the only copy\n"));
}

void tst_VURChildFile::saveIntoReadOnlyPlace()
{
    // A folder that is a plain file: nobody, root included, can write below it.
    WriteBytes(m_dir->filePath(QStringLiteral("blocked")), "x");
    TextDocument *document = NewDocument();
    document->InitUntitled(1);
    document->text = QStringLiteral("text");
    document->SetModified(true);
    const QString target = m_dir->filePath(QStringLiteral("blocked/a.miz"));
    document->SetFileName(target);
    document->SetUntitled(false);
    QString shown;
    // Answers the error box with Ok and records its text; the driver lives until the end of the
    // test, past the save.
    const auto driver = AnswerBox(QMessageBox::Ok, &shown);
    document->SaveFile();
    QCOMPARE(shown, QStringLiteral("Error saving file:\n\"%1\".\n\nPath not found.").arg(target));
    QVERIFY(document->GetModified());
}

void tst_VURChildFile::saveWithoutWriteAccess_data()
{
    QTest::addColumn<bool>("lockFolder");
    QTest::newRow("folder without write access") << true;
    QTest::newRow("write-protected file") << false;
}

void tst_VURChildFile::saveWithoutWriteAccess()
{
    QFETCH(bool, lockFolder);
    // Permission bits do not stop root, so this test only means something for another user.
    if (geteuid() == 0)
        QSKIP("permissions do not bind root (the unprivileged test entry runs this)");
    const QString folder = m_dir->filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkdir(folder));
    const QString file = folder + QStringLiteral("/a.miz");
    WriteBytes(file, "previous\n");
    TextDocument *document = NewDocument();
    document->OpenFile(file);
    // ReadOwner and ReadUser without any write bit; the locked folder also keeps ExeOwner, so the
    // file inside stays reachable for reading.
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadUser;
    // One row locks the folder, so no new file or backup can be made there; the other locks only
    // the file.
    QVERIFY(QFile::setPermissions(lockFolder ? folder : file, lockFolder ? readOnly | QFile::ExeOwner : readOnly));
    document->text = QStringLiteral("new\n");
    document->SetModified(true);
    QString shown;
    const auto driver = AnswerBox(QMessageBox::Ok, &shown);
    document->SaveFile();
    // Permissions are read before the folder is unlocked, since the unlock below changes only the
    // folder; restoring write access lets the temporary folder be removed later.
    const QFile::Permissions after = QFile::permissions(file);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(shown, QStringLiteral("Error saving file:\n\"%1\".\n\nAccess denied.").arg(file));
    QVERIFY(document->GetModified());
    QCOMPARE(ReadBytes(file), QByteArray("previous\n"));
    // The protected file is neither moved to the backup nor made writable.
    QVERIFY(!QFile::exists(folder + QStringLiteral("/a.~miz")));
    if (!lockFolder)
        QCOMPARE(after & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther), QFile::Permissions());
}

void tst_VURChildFile::saveKeepsPermissions()
{
    // A private article stays private after a save, although the save
    // writes a new file behind the backup.
    const QString file = m_dir->filePath(QStringLiteral("private.miz"));
    WriteBytes(file, "previous\n");
    // Only the owner may read and write; every group and other bit is off.
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    QVERIFY(QFile::setPermissions(file, owner));
    TextDocument *document = NewDocument();
    document->OpenFile(file);
    document->text = QStringLiteral("new\n");
    document->SetModified(true);
    document->SaveFile();
    QVERIFY(!document->GetModified());
    QCOMPARE(ReadBytes(file), QByteArray("new\n"));
    // After the save the permissions match exactly, although the save makes a backup of the old
    // file.
    QCOMPARE(QFile::permissions(file), owner);
}

void tst_VURChildFile::openUnreadableFile()
{
    if (geteuid() == 0)
        QSKIP("permissions do not bind root (the unprivileged test entry runs this)");
    const QString file = m_dir->filePath(QStringLiteral("secret.miz"));
    WriteBytes(file, "hidden\n");
    // Write-only, so opening must fail on reading.
    QVERIFY(QFile::setPermissions(file, QFile::WriteOwner));
    TextDocument *document = NewDocument();
    document->InitUntitled(3);
    try {
        document->OpenFile(file);
        QFAIL("an unreadable file was opened");
    } catch (const EVURException &error) {
        // The exception carries only the reason; the message box text is composed elsewhere.
        QCOMPARE(error.Message(), QStringLiteral("Access denied."));
    }
    // The failed open changes neither the name nor the text.
    QCOMPARE(document->GetFileName(), QStringLiteral("NoName 3"));
    QVERIFY(document->text.isEmpty());
}

void tst_VURChildFile::saveAsRefusesAnotherOpenDocument()
{
    // The other window holds the name; the file is not on disk yet, so the
    // dialog itself asks nothing.
    const QString taken = m_dir->filePath(QStringLiteral("b.miz"));
    TextDocument *holder = NewDocument();
    holder->InitUntitled(1);
    // The holder claims the name without any file on disk, so only the check against open
    // documents can refuse it.
    holder->SetFileName(taken);
    holder->SetUntitled(false);
    TextDocument *document = NewDocument();
    document->InitUntitled(2);
    document->text = QStringLiteral("mine");
    document->SetModified(true);
    // The file dialog is driven to choose the taken name; the box driver then records the refusal.
    const auto dialog = ChooseFile(taken);
    QString shown;
    const auto box = AnswerBox(QMessageBox::Ok, &shown);
    document->SaveFileAs();
    QCOMPARE(shown, QStringLiteral("Cannot save to an opened file."));
    // After the refusal the document stays untitled under its old name, and no file is created.
    QVERIFY(document->GetUntitled());
    QCOMPARE(document->GetFileName(), QStringLiteral("NoName 2"));
    QVERIFY(!QFile::exists(taken));
}

void tst_VURChildFile::saveAsNotesRecentFiles_data()
{
    QTest::addColumn<bool>("fromUntitled");
    QTest::newRow("from a named document") << false;
    QTest::newRow("from an untitled document") << true;
}

void tst_VURChildFile::saveAsNotesRecentFiles()
{
    QFETCH(bool, fromUntitled);
    const QString old = m_dir->filePath(QStringLiteral("old.miz"));
    WriteBytes(old, "x\n");
    TextDocument *document = NewDocument();
    if (fromUntitled)
        document->InitUntitled(1);
    else
        document->OpenFile(old);
    document->text = QStringLiteral("saved\n");
    // Chosen without extension; the default extension is added to it.
    const auto dialog = ChooseFile(m_dir->filePath(QStringLiteral("art1")));
    document->SaveFileAs();
    const QString chosen = m_dir->filePath(QStringLiteral("art1.miz"));
    QCOMPARE(document->GetFileName(), chosen);
    QVERIFY(!document->GetUntitled() && !document->GetModified());
    QCOMPARE(ReadBytes(chosen), QByteArray("saved\n"));
    if (fromUntitled)
        QCOMPARE(m_host->recent, QStringList{QStringLiteral("opened ") + chosen});
    else
        QCOMPARE(m_host->recent, QStringList({QStringLiteral("closed ") + old, QStringLiteral("opened ") + chosen}));
}

void tst_VURChildFile::saveAsOwnNameSavesInPlace()
{
    const QString file = m_dir->filePath(QStringLiteral("a.miz"));
    WriteBytes(file, "x\n");
    TextDocument *document = NewDocument();
    document->OpenFile(file);
    document->text = QStringLiteral("y\n");
    const auto dialog = ChooseFile(file);
    // Qt's own dialog asks before overwriting.
    BoxAnswerer boxes;
    // The only document holding this name is this one, so it is saved in place instead of being
    // refused as an opened file.
    document->SaveFileAs();
    QCOMPARE(ReadBytes(file), QByteArray("y\n"));
    QVERIFY(!document->GetModified());
}

void tst_VURChildFile::changedOnDiskAsksFirst()
{
    const QString file = m_dir->filePath(QStringLiteral("a.miz"));
    WriteBytes(file, "first\n");
    TextDocument *document = NewDocument();
    document->OpenFile(file);
    // The pause and the longer content make the later write differ from what was opened in both
    // time and size.
    QTest::qWait(20);
    WriteBytes(file, "changed by another program, longer\n");
    document->text = QStringLiteral("mine\n");
    document->SetModified(true);
    {
        // Answering No to the question about another program's change leaves the disk as it was
        // and the document modified.
        const auto driver = AnswerBox(QMessageBox::No);
        document->SaveFile();
    }
    QCOMPARE(ReadBytes(file), QByteArray("changed by another program, longer\n"));
    QVERIFY(document->GetModified());
    {
        QString shown;
        // Answering Yes writes the document over the other program's content.
        const auto driver = AnswerBox(QMessageBox::Yes, &shown);
        document->SaveFile();
        QVERIFY(shown.contains(QLatin1String("was changed by another program")));
    }
    QCOMPARE(ReadBytes(file), QByteArray("mine\n"));
    QVERIFY(!document->GetModified());
    // Reopening takes the file as it is now: no question next time.
    WriteBytes(file, "rewritten by the Mizar programs, longer\n");
    document->ReopenFile();
    document->text = QStringLiteral("after reopen\n");
    document->SaveFile();
    QCOMPARE(ReadBytes(file), QByteArray("after reopen\n"));
}

void tst_VURChildFile::noticedWhenActivatedAgain_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<bool>("expectedModified");
    // A row with NoButton expects no box at all; every other row expects exactly one box, answered
    // with that button.
    QTest::newRow("unmodified: reloaded quietly") << false << false << QMessageBox::NoButton
                                                  << "changed elsewhere, longer\n" << false;
    QTest::newRow("modified: reloaded on Yes") << true << false << QMessageBox::Yes << "changed elsewhere, longer\n"
                                               << false;
    QTest::newRow("modified: kept on No") << true << false << QMessageBox::No << "mine\n" << true;
    // When the file is gone, the window keeps its text and is marked modified, so that a later
    // save writes it out again.
    QTest::newRow("deleted: the window's text is the only copy") << false << true << QMessageBox::Ok << "first\n"
                                                                 << true;
}

void tst_VURChildFile::noticedWhenActivatedAgain()
{
    QFETCH(bool, modified);
    QFETCH(bool, deleted);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, expectedText);
    QFETCH(bool, expectedModified);
    const QString file = m_dir->filePath(QStringLiteral("a.miz"));
    // The article sits behind the active window, so the change on disk happens while it is
    // inactive.
    auto [article, other] = OpenArticleBehindAnother(file);
    QVERIFY(article && other);
    if (modified) {
        article->text = QStringLiteral("mine\n");
        article->SetModified(true);
    }
    // Another program, while the user works in the other window.
    if (deleted)
        QVERIFY(QFile::remove(file));
    else
        WriteBytes(file, "changed elsewhere, longer\n");

    // Answers every box with the row's button and collects the texts; shown is a reference, so it
    // sees boxes from later activations too.
    BoxAnswerer user(answer);
    const QStringList &shown = user.texts;
    // Activates a window, waits until it counts as the active child, then runs the loop a while so
    // any check done on activation has finished.
    const auto activate = [this](TVURChildMDIForm *window) {
        m_host->Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(window->parentWidget()));
        QTRY_VERIFY(window->IsActiveChild());
        RunEventLoopFor(100);
    };
    activate(article);
    if (answer == QMessageBox::NoButton) {
        QCOMPARE(shown, QStringList());
    } else {
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().contains(deleted ? QLatin1String("was deleted or moved by another program")
                                                : QLatin1String("was changed by another program")),
                 qPrintable(shown.first()));
    }
    QCOMPARE(article->text, expectedText);
    QCOMPARE(article->GetModified(), expectedModified);
    // Each change is told once.
    activate(other);
    activate(article);
    QCOMPARE(shown.size(), answer == QMessageBox::NoButton ? 0 : 1);
    QCOMPARE(article->text, expectedText);
}

void tst_VURChildFile::ownRunsAreNoChange()
{
    const QString file = m_dir->filePath(QStringLiteral("a.miz"));
    auto [article, other] = OpenArticleBehindAnother(file);
    QVERIFY(article && other);
    MessageBoxRecorder boxes;
    {
        // As a verification run does: the programs write, then the article
        // is read again; windows may be activated meanwhile.
        const TVURChildFileForm::TOwnDiskChange run(article);
        WriteBytes(file, "annotated by the programs, longer\n");
        m_host->Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(article->parentWidget()));
        RunEventLoopFor(100);
        // The activation above did not reload the file.
        QCOMPARE(article->text, QStringLiteral("first\n"));
        // The reopen inside the scope sets the new content as the baseline.
        article->ReopenFile();
    }
    m_host->Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(other->parentWidget()));
    m_host->Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(article->parentWidget()));
    // After the scope ends, activating the article again finds nothing new to report.
    RunEventLoopFor(100);
    QCOMPARE(boxes.texts, QStringList());
    QCOMPARE(article->text, QStringLiteral("annotated by the programs, longer\n"));
}

void tst_VURChildFile::closeQuery_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QByteArray>("onDisk");
    QTest::newRow("Yes saves and closes") << int(QMessageBox::Yes) << true << QByteArray("edited\n");
    QTest::newRow("No closes without saving") << int(QMessageBox::No) << true << QByteArray("x\n");
    QTest::newRow("Cancel keeps it open") << int(QMessageBox::Cancel) << false << QByteArray("x\n");
}

void tst_VURChildFile::closeQuery()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(QByteArray, onDisk);
    const QString file = m_dir->filePath(QStringLiteral("a.miz"));
    WriteBytes(file, "x\n");
    // QPointer turns null once the closed document is deleted, which tells whether it really
    // closed.
    QPointer<TextDocument> document = NewDocument();
    document->OpenFile(file);
    document->text = QStringLiteral("edited\n");
    document->SetModified(true);
    QString shown;
    const auto driver = AnswerBox(QMessageBox::StandardButton(answer), &shown);
    // The close question names the file; the answer decides between saving, discarding and staying
    // open.
    document->FileCloseActionExecute();
    QCOMPARE(shown, QStringLiteral("Changes in file not saved:\n\"%1\".\n\nSave now?").arg(file));
    // Deletion after closing is deferred, so the event loop must run before the check.
    RunEventLoopFor(50);
    QCOMPARE(document.isNull(), closes);
    QCOMPARE(ReadBytes(file), onDisk);
    if (closes)
        QCOMPARE(m_host->recent, QStringList{QStringLiteral("closed ") + file});
}

void tst_VURChildFile::closeUntitledAfterEditCancelledSaveAs()
{
    QPointer<TextDocument> document = NewDocument();
    document->InitUntitled(1);
    // Never edited: closes without a question.
    document->FileCloseActionExecute();
    RunEventLoopFor(50);
    QVERIFY(document.isNull());

    document = NewDocument();
    document->InitUntitled(2);
    // A modified untitled document: Yes to the save question leads to the Save As dialog.
    document->SetModified(true);
    const auto box = AnswerBox(QMessageBox::Yes);
    QTimer later;
    std::unique_ptr<ModalDriver> dialog;
    later.setSingleShot(true);
    // The dialog driver is created from a single-shot timer 300 ms into the close call and is
    // given an empty name, which this test takes as cancelling Save As; dialog is captured by
    // reference, so it outlives the lambda.
    connect(&later, &QTimer::timeout, [&] { dialog = ChooseFile(QString()); });
    later.start(300);
    document->FileCloseActionExecute();
    RunEventLoopFor(50);
    // With Save As cancelled, the document stays open, still modified and still untitled.
    QVERIFY(!document.isNull());
    QVERIFY(document->GetModified() && document->GetUntitled());
}

void tst_VURChildFile::insertInDialogOrder()
{
    for (const char *name : {"one.miz", "two.miz", "three.miz"})
        WriteBytes(m_dir->filePath(QString::fromLatin1(name)), QByteArray(name) + "\n");
    TextDocument *document = NewDocument();
    document->InitUntitled(1);
    // Several names in the dialog's quoted form; they resolve in the temporary folder set in init.
    const auto dialog = ChooseFile(QStringLiteral("\"one.miz\" \"two.miz\" \"three.miz\""));
    document->FileInsertActionExecute();
    // The files arrive in the order the dialog lists them, each appended by InsertFile.
    QCOMPARE(document->text, QStringLiteral("one.miz\ntwo.miz\nthree.miz\n"));
}

// Creates the application object QtTest needs and runs every test slot.
QTEST_MAIN(tst_VURChildFile)
#include "tst_VURChildFile.moc"

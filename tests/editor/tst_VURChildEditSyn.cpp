/*
 * Qt Test cases for the general editor form TVURChildEditSynForm: loading and saving files without
 * changing a byte, encodings and line breaks, file size limits, the modified flag and undo,
 * selection modes, bookmarks, macros, block save and append, inserting a file, the clipboard
 * commands and the caret's reaction to scrolling. init gives each case a fresh temporary
 * directory, which is also made the dialogs' last directory, together with a new visible host
 * window; cleanup drops the host. Files are written and read back with WriteBytes and ReadBytes so
 * comparisons are byte for byte, and file dialogs and message boxes are answered by helper drivers
 * for as long as they live.
 */
#include "BoxAnswerer.h"
#include "EventLoop.h"
#include "FileDialogDriver.h"
#include "FileHelpers.h"
#include "ModalDriver.h"
#include "TestChildHost.h"
#include "VURChildEditSyn.h"
#include "VURDialogs.h"
#include "VURLang.h"
#include "VURMacroRecorder.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {


} // namespace

class tst_VURChildEditSyn : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void byteExactRoundTrip_data();
    void byteExactRoundTrip();
    void editMarksModified();
    void caretRestsWithoutInput();
    void newLinesTakeTheArticlesLineBreak_data();
    void newLinesTakeTheArticlesLineBreak();
    void byteOrderMarkIsKept();
    void latin1ArticleAsksBeforeUtf8_data();
    void latin1ArticleAsksBeforeUtf8();
    void deletedWhileOpen();
    void fiftyMegabyteArticle();
    void tooLargeForAWindow();
    void enablingOnEmptyText();
    void selectionModes();
    void chosenModeLasts_data();
    void chosenModeLasts();
    void bookmarks();
    void macros();
    void macroReplaysAtTheCaret();
    void blockSaveAndAppend();
    void appendToMissingFileFails();
    void blockOntoAnOpenArticleIsRefused_data();
    void blockOntoAnOpenArticleIsRefused();
    void insertFileIsOneUndo();
    void positionText();
    void blockIndent();
    void caretFollowsScrolling();
    void clipboardCommands();

private:
    // Each call creates a new form inside the current host.
    TVURChildEditSynForm *NewEditor() { return NewForm<TVURChildEditSynForm>(m_host.get()); }
    QAction *Act(TVURChildEditSynForm *editor, const char *name) { return editor->Action(name); }
    // Reset in cleanup; the forms it holds go with it.
    std::unique_ptr<TestChildHost> m_host;
    // Replaced in init; the old directory is removed when its owner is replaced.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_VURChildEditSyn::init()
{
    LangManager()->SetCommandLineOverride(QStringList());
    LangManager()->SetLanguage(QStringLiteral("enu"));
    m_dir = std::make_unique<QTemporaryDir>();
    // File dialogs open in this case's temporary directory.
    VURDialogs::SetLastDir(m_dir->path());
    m_host = std::make_unique<TestChildHost>();
    m_host->show();
}

void tst_VURChildEditSyn::cleanup()
{
    m_host.reset();
}

void tst_VURChildEditSyn::byteExactRoundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("LF") << QByteArray("begin\n  x in A;\n");
    QTest::newRow("CR LF") << QByteArray("begin\r\n  x in A;\r\n");
    // Bytes that do not form valid UTF-8, per the row name; saving must still reproduce them
    // exactly.
    QTest::newRow("invalid UTF-8") << QByteArray(":: Za\xbf\xf3\xb3\xe6\n");
    // The length 6 is given explicitly so that the embedded NUL bytes are kept.
    QTest::newRow("NUL bytes") << QByteArray("a\0b\nc\0", 6);
    QTest::newRow("no final line break") << QByteArray("end;");
    QByteArray binary;
    // 64 rounds of 256 bytes. Because 7 is odd, (byte * 7 + round) & 0xff takes each of the 256
    // values once per round, in a different order in each round.
    for (int round = 0; round < 64; ++round)
        for (int byte = 0; byte < 256; ++byte)
            binary.append(char((byte * 7 + round) & 0xff));
    QTest::newRow("every byte value, a binary file") << binary;
    // One line of 1 000 000 characters followed by a line break.
    QTest::newRow("a line of 1 000 000 characters") << QByteArray(1000000, 'x') + "\n";
    // A CR on its own, then CR LF, then LF in the same file.
    QTest::newRow("lone CR") << QByteArray("a\rb\r\nc\n");
    // Read in pieces of 4 MB: characters and line breaks across their ends.
    QByteArray letters;
    // The same line is repeated until the text reaches at least 9 MiB, so several read pieces are
    // needed.
    while (letters.size() < 9 * 1024 * 1024)
        letters += ":: Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 \xf0\x9f\x98\x80\r\n";
    QTest::newRow("9 MB of letters and CR LF") << letters;
    // The first 5 MiB + 7 bytes of that text, then the byte the row name refers to as Latin-1,
    // found only after the first piece.
    QTest::newRow("Latin-1 found after 5 MB") << letters.left(5 * 1024 * 1024 + 7) + "\xe6\n";
}

void tst_VURChildEditSyn::byteExactRoundTrip()
{
    QFETCH(QByteArray, bytes);
    const QString file = m_dir->filePath(QStringLiteral("a.miz"));
    WriteBytes(file, bytes);
    TVURChildEditSynForm *editor = NewEditor();
    // Loading must leave the form unmodified and with nothing to undo; only then is the file saved
    // back and compared.
    editor->OpenFile(file);
    QVERIFY(!editor->GetModified());
    QVERIFY(!Act(editor, "EditUndoAction")->isEnabled());
    editor->SaveFile();
    QCOMPARE(ReadBytes(file), bytes);
}

void tst_VURChildEditSyn::fiftyMegabyteArticle()
{
    QByteArray article;
    const QByteArray line = "  for x being Element of X holds x in A1 by A2, TARSKI:def 3; :: \xe6\n";
    // Repeats the line until the text reaches at least 50 MiB.
    while (article.size() < 50 * 1024 * 1024)
        article += line;
    const QString file = m_dir->filePath(QStringLiteral("big.miz"));
    WriteBytes(file, article);
    TVURChildEditSynForm *editor = NewEditor();
    editor->OpenFile(file);
    // Full lines plus one: after the final line break the control shows an empty last line.
    QCOMPARE(editor->SynEdit()->lines(), int(article.size() / line.size()) + 1);
    editor->SynEdit()->setCursorPosition(editor->SynEdit()->lines() - 1, 0);
    // Typed on that empty last line, so the saved bytes are the original ones plus "end;".
    editor->SynEdit()->insert(QStringLiteral("end;"));
    editor->SaveFile();
    QCOMPARE(ReadBytes(file), article + "end;");
}

void tst_VURChildEditSyn::tooLargeForAWindow()
{
    // A sparse file past what the control can hold: refused before a byte is
    // read, and a reload of it leaves the window's text as it was.
    const QString file = m_dir->filePath(QStringLiteral("huge.miz"));
    // The file is opened while it is small, so the first editor already holds its text.
    WriteBytes(file, "begin\n");
    TVURChildEditSynForm *editor = NewEditor();
    editor->OpenFile(file);
    {
        QFile huge(file);
        QVERIFY(huge.open(QIODevice::ReadWrite));
        // Grows the file to 2 GiB + 1 byte without writing any data, just past what a window can
        // hold.
        QVERIFY(huge.resize(2048LL * 1024 * 1024 + 1));
    }
    const QString expected =
        QStringLiteral("The file is 2048 MB large, and a window holds at most 2047 MB of text.");
    try {
        // A new form opening the grown file must throw EVURException with the size message rather
        // than open it.
        NewEditor()->OpenFile(file);
        QFAIL("a file too large was opened");
    } catch (const EVURException &error) {
        QCOMPARE(error.Message(), expected);
    }
    // Edited first: the reload is confirmed, fails, and the edit can still
    // be undone.
    editor->SynEdit()->setFocus();
    // An edit is typed so that the reload has unsaved changes to ask about.
    QTest::keyClicks(editor->SynEdit(), QStringLiteral("x"));
    QStringList shown;
    {
        BoxAnswerer user(QMessageBox::Yes);
        Act(editor, "FileReloadAction")->trigger();
        shown = user.texts;
    }
    // Two boxes are shown, the reload question and then the read error, which contains the path
    // and the size message.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(1), QStringLiteral("Cannot read file:\n\"%1\".\n\n%2").arg(file, expected));
    // The failed reload leaves the typed text, and its undo step is still available.
    QCOMPARE(editor->Text(), QStringLiteral("xbegin\n"));
    QVERIFY(Act(editor, "EditUndoAction")->isEnabled());
    Act(editor, "EditUndoAction")->trigger();
    QCOMPARE(editor->Text(), QStringLiteral("begin\n"));
    // Removes the large sparse file before the temporary directory is removed.
    QFile::remove(file);
}

void tst_VURChildEditSyn::deletedWhileOpen()
{
    const QString file = m_dir->filePath(QStringLiteral("a.miz"));
    WriteBytes(file, "begin\n");
    TVURChildEditSynForm *editor = NewEditor();
    editor->OpenFile(file);
    QVERIFY(QFile::remove(file));
    // The file is gone from disk, and the window's text now differs from it.
    editor->SynEdit()->append(QStringLiteral("end;\n"));
    // Saving asks before writing over what changed on disk, then writes
    // the window's text anew.
    QString question;
    {
        // Answers Yes and records the question's text so the test can check that a question was
        // put.
        const auto yes = AnswerBox(QMessageBox::Yes, &question);
        editor->SaveFile();
    }
    QVERIFY(!question.isEmpty());
    // The file is written again from the window's text, and afterwards the form counts as
    // unmodified.
    QCOMPARE(ReadBytes(file), QByteArray("begin\nend;\n"));
    QVERIFY(!editor->GetModified());
}

void tst_VURChildEditSyn::editMarksModified()
{
    const QString file = m_dir->filePath(QStringLiteral("a.miz"));
    WriteBytes(file, "begin\n");
    TVURChildEditSynForm *editor = NewEditor();
    editor->OpenFile(file);
    editor->SynEdit()->setCursorPosition(0, 5);
    editor->SynEdit()->insert(QStringLiteral(" x"));
    QVERIFY(editor->GetModified());
    // The window title gets " (modified)" appended to the path while there are unsaved edits.
    QCOMPARE(editor->windowTitle(), file + QStringLiteral(" (modified)"));
    QVERIFY(Act(editor, "EditUndoAction")->isEnabled());
    Act(editor, "EditUndoAction")->trigger();
    QCOMPARE(editor->Text(), QStringLiteral("begin\n"));
    QVERIFY(Act(editor, "EditRedoAction")->isEnabled());
    // Back at the text on disk, the article is no longer modified.
    QVERIFY(!editor->GetModified());
    // Undoing back to the text on disk clears the flag and the title suffix.
    QCOMPARE(editor->windowTitle(), file);
    // Typed with the keys, as a user does, and undone step by step (the
    // undo key is the main window's).
    editor->SynEdit()->setFocus();
    // Each typed key is its own undo step, so two undos are needed for "ab".
    QTest::keyClicks(editor->SynEdit(), QStringLiteral("ab"));
    QVERIFY(editor->GetModified());
    Act(editor, "EditUndoAction")->trigger();
    Act(editor, "EditUndoAction")->trigger();
    QCOMPARE(editor->Text(), QStringLiteral("begin\n"));
    QVERIFY(!editor->GetModified());
    // A modification that is not an edit (a failed save, a file gone)
    // survives an undo.
    QTest::keyClicks(editor->SynEdit(), QStringLiteral("c"));
    // Flag set by hand after the undo: it does not come from an edit, so undoing the later "d"
    // must leave it set.
    editor->SynEdit()->undo();
    editor->SetModified(true);
    QTest::keyClicks(editor->SynEdit(), QStringLiteral("d"));
    editor->SynEdit()->undo();
    QVERIFY(editor->GetModified());
}

void tst_VURChildEditSyn::caretRestsWithoutInput()
{
    TVURChildEditSynForm *editor = NewEditor();
    editor->InitUntitled(1);
    editor->SynEdit()->setFocus();
    // The blink period before any idle time; it has to be positive.
    const long blinking = editor->SynEdit()->SendScintilla(QsciScintilla::SCI_GETCARETPERIOD);
    QVERIFY(blinking > 0);
    // After 10 s without input the caret stops blinking, so that an idle
    // program sleeps; a key brings the blinking back.
    QTRY_COMPARE_WITH_TIMEOUT(editor->SynEdit()->SendScintilla(QsciScintilla::SCI_GETCARETPERIOD), 0L, 12000);
    QTest::keyClick(editor->SynEdit(), Qt::Key_Right);
    // One key press restores exactly the earlier period.
    QCOMPARE(editor->SynEdit()->SendScintilla(QsciScintilla::SCI_GETCARETPERIOD), blinking);
}

void tst_VURChildEditSyn::newLinesTakeTheArticlesLineBreak_data()
{
    QTest::addColumn<QByteArray>("lineBreak");
    QTest::newRow("CR LF") << QByteArray("\r\n");
    QTest::newRow("LF") << QByteArray("\n");
}

void tst_VURChildEditSyn::newLinesTakeTheArticlesLineBreak()
{
    QFETCH(QByteArray, lineBreak);
    const QString file = m_dir->filePath(QStringLiteral("a.miz"));
    // Two lines in the row's line break.
    WriteBytes(file, "begin" + lineBreak + "end;" + lineBreak);
    TVURChildEditSynForm *editor = NewEditor();
    editor->OpenFile(file);
    editor->SynEdit()->setFocus();
    // Waits for focus, because the key clicks below go to the control.
    QTRY_VERIFY(editor->SynEdit()->hasFocus());
    editor->SynEdit()->setCursorPosition(0, 5);
    // Return after "begin" adds a line that has to get the file's own line break.
    QTest::keyClick(editor->SynEdit(), Qt::Key_Return);
    QTest::keyClicks(editor->SynEdit(), QStringLiteral("x;"));
    // Pasted lines come with LF from other programs.
    QApplication::clipboard()->setText(QStringLiteral("\np1;\np2;"));
    // The clipboard text uses LF; the saved file must use the row's line break in every place.
    QTest::keyClick(editor->SynEdit(), Qt::Key_V, Qt::ControlModifier);
    editor->SaveFile();
    QCOMPARE(ReadBytes(file), "begin" + lineBreak + "x;" + lineBreak + "p1;" + lineBreak + "p2;" + lineBreak + "end;"
                                  + lineBreak);
}

void tst_VURChildEditSyn::byteOrderMarkIsKept()
{
    const QString file = m_dir->filePath(QStringLiteral("a.miz"));
    // A UTF-8 byte order mark followed by two lines.
    WriteBytes(file, "\xef\xbb\xbf:: \xc5\x82\nbegin\n");
    TVURChildEditSynForm *editor = NewEditor();
    editor->OpenFile(file);
    // The mark is not part of the text the form shows.
    QCOMPARE(editor->Text(), QStringLiteral(":: \u0142\nbegin\n"));
    editor->SynEdit()->setFocus();
    editor->SynEdit()->setCursorPosition(1, 0);
    QTest::keyClicks(editor->SynEdit(), QStringLiteral("x"));
    editor->SaveFile();
    // After an edit and a save, the mark is written back in front.
    QCOMPARE(ReadBytes(file), QByteArray("\xef\xbb\xbf:: \xc5\x82\nxbegin\n"));
}

void tst_VURChildEditSyn::latin1ArticleAsksBeforeUtf8_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("yes") << QMessageBox::Yes;
    QTest::newRow("no") << QMessageBox::No;
}

void tst_VURChildEditSyn::latin1ArticleAsksBeforeUtf8()
{
    QFETCH(QMessageBox::StandardButton, answer);
    const QString file = m_dir->filePath(QStringLiteral("a.miz"));
    // The bytes are read as Latin-1, as the check at 895 shows.
    const QByteArray latin1 = ":: Za\xbf\xf3\xb3\xe6\n";
    WriteBytes(file, latin1);
    TVURChildEditSynForm *editor = NewEditor();
    editor->OpenFile(file);
    editor->SynEdit()->setFocus();
    editor->SynEdit()->setCursorPosition(0, 3);
    // A letter Latin-1 cannot hold, typed as a Polish keyboard gives it.
    QTest::sendKeyEvent(QTest::Click, editor->SynEdit(), Qt::Key_unknown, QStringLiteral("\u0142"), Qt::NoModifier);
    // Each file byte shows as one character; the new one is typed at index 3.
    QCOMPARE(editor->LineText(0), QStringLiteral(":: \u0142Za\u00bf\u00f3\u00b3\u00e6"));
    BoxAnswerer user(answer);
    editor->SaveFile();
    const QStringList &shown = user.texts;
    // Exactly one question is shown; it explains that saving as UTF-8 changes the bytes of letters
    // already in the file.
    QCOMPARE(shown, QStringList({"The file \"" + file + "\" is stored in Latin-1 (ISO 8859-1), and the text now holds "
                                 "characters that Latin-1 cannot hold.\n\nSave the file as UTF-8? The bytes of every "
                                 "non-ASCII letter already in the file then change."}));
    if (answer == QMessageBox::Yes) {
        // Yes saves the whole text as UTF-8, clears the flag and switches the form's encoding.
        QCOMPARE(ReadBytes(file), QStringLiteral(":: \u0142Za\u00bf\u00f3\u00b3\u00e6\n").toUtf8());
        QVERIFY(!editor->GetModified());
        QCOMPARE(editor->Encoding(), VURTextFile::TVUREncoding::Utf8);
    } else {
        // No leaves the file as it was and the edit unsaved, and no "a.~miz" file is left behind.
        QCOMPARE(ReadBytes(file), latin1);
        QVERIFY(editor->GetModified());
        QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("a.~miz"))));
    }
}

void tst_VURChildEditSyn::enablingOnEmptyText()
{
    TVURChildEditSynForm *editor = NewEditor();
    editor->InitUntitled(1);
    // With empty text, commands that need text, a selection, a recorded macro or a bookmark are
    // all disabled.
    QVERIFY(!Act(editor, "EditSelectAllAction")->isEnabled());
    QVERIFY(!Act(editor, "SearchLineAction")->isEnabled());
    QVERIFY(!Act(editor, "EditFindNextAction")->isEnabled());
    QVERIFY(!Act(editor, "EditCutAction")->isEnabled());
    QVERIFY(!Act(editor, "MacroPauseAction")->isEnabled());
    QVERIFY(!Act(editor, "MacroPlaybackAction")->isEnabled());
    QVERIFY(!Act(editor, "BookmarkClearAllAction")->isEnabled());
    editor->SetText(QStringLiteral("x"));
    // The enabled states are refreshed explicitly here, not left to wait for the event loop.
    editor->Child_ActionListUpdate();
    QVERIFY(Act(editor, "EditSelectAllAction")->isEnabled());
    QVERIFY(Act(editor, "SearchLineAction")->isEnabled());
    Act(editor, "EditSelectAllAction")->trigger();
    // Copy and block save need a selection, and Select All supplies one.
    QVERIFY(Act(editor, "EditCopyAction")->isEnabled() && Act(editor, "EditBlockSaveAction")->isEnabled());
}

void tst_VURChildEditSyn::selectionModes()
{
    TVURChildEditSynForm *editor = NewEditor();
    editor->SetText(QStringLiteral("abc\ndef\nghi\n"));
    // A new form starts in normal mode, and the three mode actions act as a group with exactly one
    // checked.
    QVERIFY(Act(editor, "EditSelectNormalAction")->isChecked());
    Act(editor, "EditSelectLineAction")->trigger();
    QVERIFY(Act(editor, "EditSelectLineAction")->isChecked());
    QVERIFY(!Act(editor, "EditSelectNormalAction")->isChecked());
    // Select All switches the mode back to normal.
    Act(editor, "EditSelectAllAction")->trigger();
    QCOMPARE(editor->GetSelectionMode(), TVURChildEditSynForm::SelectionMode::Normal);
    QVERIFY(Act(editor, "EditSelectNormalAction")->isChecked());
    // Alt+Shift+arrow switches to column blocks.
    editor->SynEdit()->setCursorPosition(0, 1);
    editor->SynEdit()->setFocus();
    // The key goes to the viewport, where the control takes Alt+Shift+arrows; the form has to
    // follow the control into column mode.
    QTest::keyClick(editor->SynEdit()->viewport(), Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier);
    QCOMPARE(editor->GetSelectionMode(), TVURChildEditSynForm::SelectionMode::Column);
    QVERIFY(Act(editor, "EditSelectColumnAction")->isChecked());
    QVERIFY(editor->SynEdit()->SendScintilla(QsciScintilla::SCI_SELECTIONISRECTANGLE));
}

void tst_VURChildEditSyn::chosenModeLasts_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("gesture");
    // The selected text, each part of a column block on its own line.
    QTest::addColumn<QString>("selected");
    QTest::newRow("column, mouse drag") << "column" << "drag" << "bc\nfg\njk";
    QTest::newRow("column, Shift+arrows") << "column" << "shift" << "bc\nfg\njk";
    // Plain arrows only move the caret: nothing is selected, but the chosen mode stays.
    QTest::newRow("column, plain arrows") << "column" << "plain" << "";
    QTest::newRow("line, mouse drag") << "line" << "drag" << "abcd\nefgh\nijkl";
    QTest::newRow("line, Shift+arrows") << "line" << "shift" << "abcd\nefgh\nijkl";
    QTest::newRow("line, plain arrows") << "line" << "plain" << "";
}

void tst_VURChildEditSyn::chosenModeLasts()
{
    QFETCH(QString, mode);
    QFETCH(QString, gesture);
    QFETCH(QString, selected);
    TVURChildEditSynForm *editor = NewEditor();
    editor->SetText(QStringLiteral("abcd\nefgh\nijkl\nmnop\n"));
    QsciScintilla *edit = editor->SynEdit();
    edit->setFocus();
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    const bool column = mode == QLatin1String("column");
    // Maps a line and index to a viewport point: the position's x, and its y plus 3 so the point
    // lies inside the line.
    const auto point = [edit](int line, int index) {
        const long position = edit->positionFromLineIndex(line, index);
        return QPoint(int(edit->SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0UL, position)),
                      int(edit->SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0UL, position)) + 3);
    };
    // The caret placed with a click, then the mode chosen.
    QTest::mouseClick(edit->viewport(), Qt::LeftButton, Qt::NoModifier, point(0, 1));
    // 120 ms of event loop between the click and the choice of mode.
    RunEventLoopFor(120);
    Act(editor, column ? "EditSelectColumnAction" : "EditSelectLineAction")->trigger();
    if (gesture == QLatin1String("drag")) {
        // The drag starts on the caret's place and moves in two steps, with waits between them.
        QTest::mousePress(edit->viewport(), Qt::LeftButton, Qt::NoModifier, point(0, 1));
        // The control takes a drag's moves at its own pace, as a hand gives them.
        QTest::mouseMove(edit->viewport(), point(1, 2));
        // Time for the control to handle each move.
        RunEventLoopFor(120);
        QTest::mouseMove(edit->viewport(), point(2, 3));
        RunEventLoopFor(120);
        QTest::mouseRelease(edit->viewport(), Qt::LeftButton, Qt::NoModifier, point(2, 3));
    } else {
        const Qt::KeyboardModifiers shift = gesture == QLatin1String("shift") ? Qt::ShiftModifier : Qt::NoModifier;
        // Two steps down and two to the right, with or without Shift.
        QTest::keyClick(edit, Qt::Key_Down, shift);
        QTest::keyClick(edit, Qt::Key_Down, shift);
        QTest::keyClick(edit, Qt::Key_Right, shift);
        QTest::keyClick(edit, Qt::Key_Right, shift);
    }
    QString text;
    // A column selection has one part per line: non-empty parts are joined with "\n", and empty
    // ones are skipped, so no selection gives "".
    const long parts = edit->SendScintilla(QsciScintilla::SCI_GETSELECTIONS);
    for (long part = 0; part < parts; ++part) {
        const long start = edit->SendScintilla(QsciScintilla::SCI_GETSELECTIONNSTART, static_cast<unsigned long>(part));
        const long end = edit->SendScintilla(QsciScintilla::SCI_GETSELECTIONNEND, static_cast<unsigned long>(part));
        if (end > start)
            text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + editor->Text().mid(start, end - start);
    }
    QCOMPARE(text, selected);
    // Neither gesture may change the chosen mode.
    QVERIFY(Act(editor, column ? "EditSelectColumnAction" : "EditSelectLineAction")->isChecked());
    QCOMPARE(editor->GetSelectionMode(),
             column ? TVURChildEditSynForm::SelectionMode::Column : TVURChildEditSynForm::SelectionMode::Line);
}

void tst_VURChildEditSyn::bookmarks()
{
    TVURChildEditSynForm *editor = NewEditor();
    editor->SetText(QStringLiteral("line 1\nline 2\nline 3\n"));
    // Bookmarks 0-9 exist, and none can be jumped to before one is set.
    for (int n = 0; n < 10; ++n)
        QVERIFY(!editor->ChildAction(QStringLiteral("BookmarkGoto%1Action").arg(n))->isEnabled());
    editor->SynEdit()->setCursorPosition(1, 3);
    editor->ChildAction(QStringLiteral("BookmarkInsert3Action"))->trigger();
    // The bookmark stores the line and index of the caret.
    QCOMPARE(editor->BookmarkPosition(3), qMakePair(1, 3));
    QVERIFY(editor->ChildAction(QStringLiteral("BookmarkGoto3Action"))->isEnabled());
    QVERIFY(Act(editor, "BookmarkClearAllAction")->isEnabled());
    // Setting it again moves it.
    editor->SynEdit()->setCursorPosition(2, 1);
    editor->ChildAction(QStringLiteral("BookmarkInsert3Action"))->trigger();
    QCOMPARE(editor->BookmarkPosition(3), qMakePair(2, 1));
    QCOMPARE(editor->SynEdit()->markersAtLine(1), 0u);
    editor->SynEdit()->setCursorPosition(0, 0);
    // The jump restores both the line and the index.
    editor->ChildAction(QStringLiteral("BookmarkGoto3Action"))->trigger();
    int line = 0, index = 0;
    editor->SynEdit()->getCursorPosition(&line, &index);
    QCOMPARE(line, 2);
    QCOMPARE(index, 1);
    for (int n = 0; n < 10; ++n) {
        editor->SynEdit()->setCursorPosition(n % 3, 0);
        editor->ChildAction(QStringLiteral("BookmarkInsert%1Action").arg(n))->trigger();
    }
    Act(editor, "BookmarkClearAllAction")->trigger();
    for (int n = 0; n < 10; ++n)
        QVERIFY(!editor->ChildAction(QStringLiteral("BookmarkGoto%1Action").arg(n))->isEnabled());
    // With no bookmarks left, Clear All disables itself.
    QVERIFY(!Act(editor, "BookmarkClearAllAction")->isEnabled());
}

void tst_VURChildEditSyn::macros()
{
    TVURChildEditSynForm *editor = NewEditor();
    editor->show();
    // The host must be on screen before key clicks reach the control.
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    editor->SynEdit()->setFocus();
    QCOMPARE(Act(editor, "MacroRecordAction")->text(), QStringLiteral("&Record"));
    Act(editor, "MacroRecordAction")->trigger();
    // Recording toggles the caption of Record to Stop; Pause becomes available.
    QCOMPARE(Act(editor, "MacroRecordAction")->text(), QStringLiteral("&Stop"));
    QVERIFY(Act(editor, "MacroPauseAction")->isEnabled());
    QTest::keyClicks(editor->SynEdit()->viewport(), QStringLiteral("ab"));
    Act(editor, "MacroPauseAction")->trigger();
    // While paused, Pause reads Resume and Playback stays off.
    QCOMPARE(Act(editor, "MacroPauseAction")->text(), QStringLiteral("Res&ume"));
    QVERIFY(!Act(editor, "MacroPlaybackAction")->isEnabled());
    // Typed while paused: it is written to the text but not to the macro.
    QTest::keyClicks(editor->SynEdit()->viewport(), QStringLiteral("zz")); // not recorded
    Act(editor, "MacroPauseAction")->trigger();
    QTest::keyClicks(editor->SynEdit()->viewport(), QStringLiteral("c"));
    Act(editor, "MacroRecordAction")->trigger();
    QCOMPARE(Act(editor, "MacroRecordAction")->text(), QStringLiteral("&Record"));
    QCOMPARE(Act(editor, "MacroPauseAction")->text(), QStringLiteral("&Pause"));
    QVERIFY(Act(editor, "MacroPlaybackAction")->isEnabled());
    // The text holds every typed key, including the paused ones.
    QCOMPARE(editor->Text(), QStringLiteral("abzzc"));
    Act(editor, "MacroPlaybackAction")->trigger();
    // Playback replays only "ab" and "c", at the caret, which is at the end.
    QCOMPARE(editor->Text(), QStringLiteral("abzzcabc"));
    // Polish captions follow the language.
    LangManager()->SetLanguage(QStringLiteral("plk"));
    // LanguageChanged refreshes the captions; trimmed() drops any padding around the caption.
    editor->LanguageChanged();
    QCOMPARE(Act(editor, "MacroRecordAction")->text().trimmed(), QStringLiteral("&Rejestruj"));
}

void tst_VURChildEditSyn::macroReplaysAtTheCaret()
{
    TVURChildEditSynForm *editor = NewEditor();
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    editor->SetText(QStringLiteral("reserve x, y for set;\n\n\n"));
    QsciScintilla *edit = editor->SynEdit();
    edit->setFocus();
    edit->setCursorPosition(1, 0);
    // A smart Tab to the column of "x", then a letter.
    Act(editor, "MacroRecordAction")->trigger();
    QTest::keyClick(edit, Qt::Key_Tab);
    QTest::keyClicks(edit, QStringLiteral("a"));
    Act(editor, "MacroRecordAction")->trigger();
    QCOMPARE(editor->LineText(1), QStringLiteral("        a"));
    // Played on the next line, it works there.
    edit->setCursorPosition(2, 0);
    Act(editor, "MacroPlaybackAction")->trigger();
    QCOMPARE(editor->Text(), QStringLiteral("reserve x, y for set;\n        a\n        a\n"));
    int line = 0, index = 0;
    edit->getCursorPosition(&line, &index);
    QCOMPARE(line, 2);
    // The caret ends after the inserted "a", at index 9.
    QCOMPARE(index, 9);
}

void tst_VURChildEditSyn::blockSaveAndAppend()
{
    TVURChildEditSynForm *editor = NewEditor();
    editor->InitUntitled(1);
    editor->SetText(QStringLiteral("one\ntwo\nthree\n"));
    // The selection (1,0)-(2,0) is exactly "two\n".
    editor->SynEdit()->setSelection(1, 0, 2, 0);
    const QString target = m_dir->filePath(QStringLiteral("block.miz"));
    {
        // The chooser picks the target in the dialog the command opens, and lives only for this
        // block.
        const auto dialog = ChooseFile(target);
        Act(editor, "EditBlockSaveAction")->trigger();
    }
    QCOMPARE(ReadBytes(target), QByteArray("two\n"));
    {
        const auto dialog = ChooseFile(target);
        Act(editor, "EditBlockAppendAction")->trigger();
    }
    // Append adds to the file's end, and the file's previous content is kept in "block.~miz".
    QCOMPARE(ReadBytes(target), QByteArray("two\ntwo\n"));
    QCOMPARE(ReadBytes(m_dir->filePath(QStringLiteral("block.~miz"))), QByteArray("two\n"));
    // Neither command changes the selection.
    QCOMPARE(editor->SynEdit()->selectedText(), QStringLiteral("two\n"));
}

void tst_VURChildEditSyn::appendToMissingFileFails()
{
    TVURChildEditSynForm *editor = NewEditor();
    editor->SetText(QStringLiteral("one\n"));
    editor->SynEdit()->selectAll();
    QString shown;
    const auto dialog = ChooseFile(m_dir->filePath(QStringLiteral("missing.miz")));
    // A single-shot timer installs the message-box driver 300 ms after the command has started;
    // the driver records the box text and accepts it.
    QTimer later;
    std::unique_ptr<ModalDriver> box;
    later.setSingleShot(true);
    connect(&later, &QTimer::timeout, [&] {
        box = std::make_unique<ModalDriver>([&shown](QWidget *modal) {
            auto *messageBox = qobject_cast<QMessageBox *>(modal);
            if (!messageBox)
                return false;
            shown = messageBox->text();
            messageBox->accept();
            return true;
        });
    });
    later.start(300);
    Act(editor, "EditBlockAppendAction")->trigger();
    // The command has returned by now; the loop waits for the box text.
    QVERIFY(RunEventLoopUntil([&shown] { return !shown.isEmpty(); }));
    QCOMPARE(shown, QStringLiteral("Error saving block to file:\nFile not found."));
    // Appending to a file that does not exist reports an error and creates no file.
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("missing.miz"))));
}

void tst_VURChildEditSyn::blockOntoAnOpenArticleIsRefused_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("save") << QStringLiteral("EditBlockSaveAction");
    QTest::newRow("append") << QStringLiteral("EditBlockAppendAction");
}

void tst_VURChildEditSyn::blockOntoAnOpenArticleIsRefused()
{
    QFETCH(QString, command);
    const QString file = m_dir->filePath(QStringLiteral("a.miz"));
    const QByteArray article = "one\ntwo\nthree\n";
    WriteBytes(file, article);
    TVURChildEditSynForm *editor = NewEditor();
    editor->OpenFile(file);
    editor->SynEdit()->setSelection(1, 0, 2, 0);
    // A sentinel showing that no file dialog has been seen yet.
    QString proposed = QStringLiteral("<no dialog>");
    QStringList boxes;
    QTimer user;
    // Every 20 ms this handler plays the user on whatever modal widget is active.
    connect(&user, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        // Only the first visible file dialog is handled: its proposed name is recorded and the
        // open article's own path is typed in.
        if (auto *dialog = qobject_cast<QFileDialog *>(modal); dialog && dialog->isVisible()
                                                               && proposed == QStringLiteral("<no dialog>")) {
            proposed = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
            // Outside this handler, which must go on to answer the dialog's own question.
            QTimer::singleShot(0, dialog, [dialog, file] { TypeIntoFileDialog(dialog, file); });
        } else if (auto *box = qobject_cast<QMessageBox *>(modal); box && box->isVisible()) {
            // The dialog's own overwrite question is answered Yes.
            boxes.append(box->text());
            // Confirmations are answered Yes, other boxes Ok, and every box text is recorded.
            box->button(box->button(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok)->click();
        }
    });
    user.start(20);
    editor->Action(command.toLatin1().constData())->trigger();
    // Runs until a box whose text starts with "Cannot" appears, which is the refusal.
    QVERIFY(RunEventLoopUntil([&] { return !boxes.isEmpty() && boxes.last().startsWith(QStringLiteral("Cannot")); }));
    // The dialog must propose no file name.
    QCOMPARE(proposed, QString());
    QCOMPARE(boxes.last(), "Cannot save the block to \"" + file + "\": the file is open in a window.");
    // The open article must be left as it was, both on disk and in the window.
    QCOMPARE(ReadBytes(file), article);
    QVERIFY(!editor->GetModified());
}

void tst_VURChildEditSyn::insertFileIsOneUndo()
{
    WriteBytes(m_dir->filePath(QStringLiteral("part.miz")), "inserted 1\ninserted 2");
    TVURChildEditSynForm *editor = NewEditor();
    editor->SetText(QStringLiteral("a\r\nb\r\n"));
    // The undo history is emptied so that a single undo can only take back the insertion.
    editor->SynEdit()->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    editor->SynEdit()->setCursorPosition(1, 0);
    bool stop = false;
    editor->InsertFile(m_dir->filePath(QStringLiteral("part.miz")), stop);
    QVERIFY(!stop);
    // The file's LF line breaks become the text's CR LF, and a break is added after the file's
    // last line, which has none.
    QCOMPARE(editor->Text(), QStringLiteral("a\r\ninserted 1\r\ninserted 2\r\nb\r\n"));
    editor->SynEdit()->undo();
    // A single undo removes all of the inserted text.
    QCOMPARE(editor->Text(), QStringLiteral("a\r\nb\r\n"));
}

void tst_VURChildEditSyn::positionText()
{
    TVURChildEditSynForm *editor = NewEditor();
    editor->SetText(QStringLiteral("abc\ndefgh\n"));
    editor->SynEdit()->setCursorPosition(1, 4);
    QCOMPARE(editor->GetPositionText(), QStringLiteral("Position 2 : 5"));
    LangManager()->SetLanguage(QStringLiteral("plk"));
    // The new language applies at once, with no LanguageChanged call.
    QCOMPARE(editor->GetPositionText(), QStringLiteral("Pozycja 2 : 5"));
    QCOMPARE(editor->GetNotFoundText(), QStringLiteral("Tekstu nie znaleziono."));
}

void tst_VURChildEditSyn::blockIndent()
{
    TVURChildEditSynForm *editor = NewEditor();
    editor->SetText(QStringLiteral("a\nb\nc\n"));
    editor->SynEdit()->setIndentationWidth(2);
    editor->SynEdit()->setSelection(0, 0, 2, 0);
    Act(editor, "EditBlockIndentAction")->trigger();
    QCOMPARE(editor->Text(), QStringLiteral("  a\n  b\nc\n"));
    Act(editor, "EditBlockUnindentAction")->trigger();
    QCOMPARE(editor->Text(), QStringLiteral("a\nb\nc\n"));
}

void tst_VURChildEditSyn::caretFollowsScrolling()
{
    TVURChildEditSynForm *editor = NewEditor();
    QString text;
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("line %1\n").arg(i);
    editor->SetText(text);
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    editor->SynEdit()->setCursorPosition(0, 2);
    // The user drags the scroll bar far below the caret.
    editor->SynEdit()->verticalScrollBar()->setValue(150);
    int line = 0, index = 0;
    editor->SynEdit()->getCursorPosition(&line, &index);
    const long first = editor->SynEdit()->SendScintilla(QsciScintilla::SCI_GETFIRSTVISIBLELINE);
    QCOMPARE(line, int(first));
    QCOMPARE(index, 2);
    // And back above it: the caret goes to the last visible line.
    editor->SynEdit()->verticalScrollBar()->setValue(0);
    // Scrolling back to the top leaves the caret on the last line shown on screen.
    editor->SynEdit()->getCursorPosition(&line, &index);
    const long shown = editor->SynEdit()->SendScintilla(QsciScintilla::SCI_LINESONSCREEN);
    QCOMPARE(line, int(shown - 1));
}

void tst_VURChildEditSyn::clipboardCommands()
{
    // With nothing to paste, Paste is off, and Ctrl+V changes nothing.
    QApplication::clipboard()->clear();
    // With the clipboard emptied, Paste turns off only after the form's update has run, so the
    // test polls the event loop.
    TVURChildEditSynForm *editor = NewEditor();
    editor->SetText(QStringLiteral("alpha beta\n"));
    QVERIFY(RunEventLoopUntil([&] { return !Act(editor, "EditPasteAction")->isEnabled(); }));
    editor->SynEdit()->setSelection(0, 0, 0, 5);
    Act(editor, "EditCopyAction")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("alpha"));
    // Paste is polled again, since enabling it follows the clipboard change.
    QVERIFY(RunEventLoopUntil([&] { return Act(editor, "EditPasteAction")->isEnabled(); }));
    Act(editor, "EditCutAction")->trigger();
    QCOMPARE(editor->Text(), QStringLiteral(" beta\n"));
    // Cut removes the selection, so Cut turns itself off.
    QVERIFY(!Act(editor, "EditCutAction")->isEnabled());
    editor->SynEdit()->setCursorPosition(0, 5);
    Act(editor, "EditPasteAction")->trigger();
    // Pasted at index 5, the end of " beta".
    QCOMPARE(editor->Text(), QStringLiteral(" betaalpha\n"));
    editor->SynEdit()->setSelection(0, 0, 0, 1);
    // Clear deletes only the selected first character and does not touch the clipboard.
    Act(editor, "EditClearAction")->trigger();
    QCOMPARE(editor->Text(), QStringLiteral("betaalpha\n"));
}

QTEST_MAIN(tst_VURChildEditSyn)
#include "tst_VURChildEditSyn.moc"

/*
 * Tests a handler that records files as opened or closed and keeps them in a list ordered most
 * recent first, holding at most 26 entries. BuildMenu turns that list into menu items: closed
 * files get lettered captions, followed by "Remove obsolete..." and "Remove all..." commands, or a
 * disabled placeholder when there is nothing to show. LoadRecents and SaveRecents move the list
 * through a TVURRegistry section named "Recents", using Count and File0, File1, and so on. The
 * same handler object serves every test function, so init clears it and points the current
 * directory away from the test files.
 */
#include "ModalDriver.h"
#include "VURLang.h"
#include "VURRecents.h"
#include "VURRegistry.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Root passed to LoadRecents, SaveRecents and OpenSection. The doubled backslashes are C++
// escapes, each standing for one backslash.
const QString kRoot = QStringLiteral("Software\\VUR Software\\Quill::MIZ\\");

// Flattens a menu into strings that can be compared as one list: each separator becomes "-" and
// each other caption is trimmed.
QStringList Captions(const QMenu &menu)
{
    QStringList captions;
    for (QAction *action : menu.actions())
        captions.append(action->isSeparator() ? QStringLiteral("-") : action->text().trimmed());
    return captions;
}

// Keeps only the last path component of each entry, in list order, so checks do not depend on
// where the temporary directory lies.
QStringList Names(const TVURRecents_Handler &recents)
{
    QStringList names;
    for (int i = 0; i < recents.List().Count(); ++i)
        names.append(QFileInfo(recents.List().At(i)->FileName()).fileName());
    return names;
}

} // namespace

class tst_VURRecents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void closingOrder();
    void openFileLeavesTheMenu();
    void capacity();
    void sameFileKeepsOneEntry();
    void allOpen();
    void displayNames();
    void removeAll();
    void removeObsolete();
    void menuTexts_data();
    void menuTexts();
    void clickOpensTheFile();
    void settings();
    void storedListTakenAsItIs();

private:
    // Creates a non-empty file so the entry refers to an existing file, which removeObsolete
    // depends on. The path is returned even if the file could not be written.
    QString Make(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("begin\n");
        return path;
    }

    // Every file the tests make lives here. Because of that, the "/./sub/../" path in
    // sameFileKeepsOneEntry leads back into it.
    QTemporaryDir m_dir;
    // The current directory of most tests: not above the files.
    QTemporaryDir m_elsewhere;
    // Saved by init and restored by cleanup, so a test's change of directory does not carry into
    // the next test.
    QString m_previousDir;
    // One handler shared by all test functions, which is why init must call ClearAll before each
    // one.
    TVURRecents_Handler m_recents;
};

void tst_VURRecents::init()
{
    // Clears any command-line language choice and selects English, because most expected captions
    // are English strings. menuTexts switches the language per row.
    LangManager()->SetCommandLineOverride(QStringList());
    LangManager()->SetLanguage(QStringLiteral("enu"));
    m_recents.ClearAll();
    m_previousDir = QDir::currentPath();
    // With the files outside the current directory, display names are full paths, which the
    // caption checks below build with m_dir.filePath.
    QDir::setCurrent(m_elsewhere.path());
}

void tst_VURRecents::cleanup()
{
    QDir::setCurrent(m_previousDir);
}

void tst_VURRecents::closingOrder()
{
    for (const char *name : {"a.miz", "b.miz", "c.miz"})
        m_recents.NoteOpened(Make(QString::fromLatin1(name)));
    for (const char *name : {"b.miz", "a.miz", "c.miz"})
        m_recents.NoteClosed(m_dir.filePath(QString::fromLatin1(name)));
    QMenu menu;
    m_recents.BuildMenu(&menu, {});
    const QStringList captions = Captions(menu);
    // The files were closed in the order b, a, c, and the menu lists them as c, a, b: the file
    // closed last gets &A. Each caption is the letter, four spaces, then the display name.
    QCOMPARE(captions.mid(0, 3), QStringList({"&A    " + m_dir.filePath("c.miz"), "&B    " + m_dir.filePath("a.miz"),
                                              "&C    " + m_dir.filePath("b.miz")}));
    // The entries are followed by exactly one separator and the two commands.
    QCOMPARE(captions.mid(3), QStringList({"-", "Remove obsolete...", "Remove all..."}));
}

void tst_VURRecents::openFileLeavesTheMenu()
{
    const QString a = Make(QStringLiteral("a.miz")), b = Make(QStringLiteral("b.miz"));
    m_recents.NoteClosed(a);
    m_recents.NoteClosed(b);
    // Reopening a moves it to the front of the list (a, b), but an open file stays out of the
    // menu, so b takes &A.
    m_recents.NoteOpened(a);
    QCOMPARE(Names(m_recents), QStringList({"a.miz", "b.miz"}));
    QMenu menu;
    m_recents.BuildMenu(&menu, {});
    QCOMPARE(Captions(menu).first(), "&A    " + b);
    m_recents.NoteClosed(a);
    // BuildMenu is called again on the same menu, and the captions show its items being rebuilt
    // with a back in first place.
    m_recents.BuildMenu(&menu, {});
    QCOMPARE(Captions(menu).mid(0, 2), QStringList({"&A    " + a, "&B    " + b}));
}

void tst_VURRecents::capacity()
{
    const QString first = Make(QStringLiteral("f0.miz"));
    m_recents.NoteOpened(first);
    for (int i = 1; i <= 26; ++i)
        m_recents.NoteClosed(Make(QStringLiteral("f%1.miz").arg(i)));
    // Twenty-seven files were noted, and only 26 stay. f0 was noted first, so it drops out even
    // though it is still open.
    QCOMPARE(m_recents.List().Count(), 26);
    QCOMPARE(m_recents.List().IndexOf(first), -1);
    QCOMPARE(Names(m_recents).first(), QStringLiteral("f26.miz"));
    QMenu menu;
    m_recents.BuildMenu(&menu, {});
    // The 26th entry, at index 25, takes &Z, the last of the 26 letters A to Z.
    QVERIFY(Captions(menu).at(25).startsWith(QStringLiteral("&Z    ")));
}

void tst_VURRecents::sameFileKeepsOneEntry()
{
    // Two names of one file are one entry, under the name noted last.
    const QString target = Make(QStringLiteral("a.miz"));
    const QString link = m_dir.filePath(QStringLiteral("link.miz"));
    QVERIFY(QFile::link(target, link));
    m_recents.NoteClosed(target);
    m_recents.NoteClosed(Make(QStringLiteral("b.miz")));
    m_recents.NoteClosed(link);
    // The link names the same file as a.miz, so it takes over that entry under its own name and
    // moves to the front.
    QCOMPARE(Names(m_recents), QStringList({"link.miz", "b.miz"}));
    // This path goes through a "sub" directory that does not exist, yet after "." and ".." are
    // folded it reaches a.miz again. The entry is stored under target's plain path.
    m_recents.NoteClosed(m_dir.path() + QStringLiteral("/./sub/../a.miz"));
    QCOMPARE(Names(m_recents), QStringList({"a.miz", "b.miz"}));
    QCOMPARE(m_recents.List().At(0)->FileName(), target);
    // Names differing in letter case are different files here.
    m_recents.NoteClosed(Make(QStringLiteral("A.miz")));
    // With case counted, A.miz is a third entry.
    QCOMPARE(m_recents.List().Count(), 3);
}

void tst_VURRecents::allOpen()
{
    m_recents.NoteOpened(Make(QStringLiteral("a.miz")));
    m_recents.NoteOpened(Make(QStringLiteral("b.miz")));
    QMenu menu;
    m_recents.BuildMenu(&menu, {});
    // When every entry is open, the menu holds only the placeholder, with no separator or
    // commands.
    QCOMPARE(Captions(menu), QStringList{QStringLiteral("[no files]")});
    QVERIFY(!menu.actions().first()->isEnabled());
    QCOMPARE(menu.actions().first()->statusTip(), QStringLiteral("There are no recently opened files"));
}

void tst_VURRecents::displayNames()
{
    const QString a = Make(QStringLiteral("a.miz"));
    m_recents.NoteClosed(a);
    QDir::setCurrent(m_dir.path());
    // Under m_dir the name is shown relative to the current directory; from elsewhere, on the next
    // check, it is the full path.
    QCOMPARE(TVURRecents_Handler::DisplayName(*m_recents.List().At(0)), QStringLiteral("a.miz"));
    QDir::setCurrent(m_elsewhere.path());
    QCOMPARE(TVURRecents_Handler::DisplayName(*m_recents.List().At(0)), a);
    QCOMPARE(TVURRecents_Handler::EntryHint(*m_recents.List().At(0)), "Opens file " + a);
}

void tst_VURRecents::removeAll()
{
    const QString a = Make(QStringLiteral("a.miz"));
    m_recents.NoteOpened(a);
    m_recents.NoteClosed(Make(QStringLiteral("b.miz")));
    QMenu menu;
    m_recents.BuildMenu(&menu, {});
    QString question;
    {
        // AnswerBox answers the next message box with No and records its text in question. The
        // braces end it before the Yes answerer below takes over.
        const auto no = AnswerBox(QMessageBox::No, &question);
        // The last action in the menu is "Remove all...".
        menu.actions().last()->trigger();
    }
    QCOMPARE(question, QStringLiteral("Remove all recent file entries?"));
    QCOMPARE(m_recents.List().Count(), 2);
    const auto yes = AnswerBox(QMessageBox::Yes, &question);
    menu.actions().last()->trigger();
    // Yes empties the list, including a, which is still open. Noting a again afterwards works
    // normally.
    QCOMPARE(m_recents.List().Count(), 0);
    m_recents.NoteClosed(a);
    QCOMPARE(Names(m_recents), QStringList{"a.miz"});
}

void tst_VURRecents::removeObsolete()
{
    const QString gone = Make(QStringLiteral("gone.miz"));
    const QString kept = Make(QStringLiteral("kept.miz"));
    m_recents.NoteClosed(gone);
    m_recents.NoteClosed(kept);
    QFile::remove(gone);
    QMenu menu;
    m_recents.BuildMenu(&menu, {});
    // kept, closed last, is the first item and enabled. gone, whose file was deleted, stays in the
    // menu but disabled.
    QVERIFY(menu.actions().at(0)->isEnabled());
    QVERIFY(!menu.actions().at(1)->isEnabled());
    QString question;
    const auto yes = AnswerBox(QMessageBox::Yes, &question);
    // Index 3 follows the two entries and the separator, so this triggers "Remove obsolete...".
    menu.actions().at(3)->trigger();
    QCOMPARE(question, QStringLiteral("Remove obsolete recent file entries?"));
    QCOMPARE(Names(m_recents), QStringList{"kept.miz"});
}

void tst_VURRecents::menuTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("empty");
    QTest::newRow("English") << "enu" << QStringList{"Remove obsolete...", "Remove all..."} << "[no files]";
    QTest::newRow("Polish") << "plk" << QStringList{"Usuń nieaktualne...", "Usuń wszystkie..."} << "[brak plików]";
}

void tst_VURRecents::menuTexts()
{
    QFETCH(QString, language);
    QFETCH(QStringList, commands);
    QFETCH(QString, empty);
    LangManager()->SetLanguage(language);
    QMenu menu;
    m_recents.BuildMenu(&menu, {});
    // With the list empty, each language shows only its own placeholder text.
    QCOMPARE(Captions(menu), QStringList{empty});
    m_recents.NoteClosed(Make(QStringLiteral("a.miz")));
    m_recents.BuildMenu(&menu, {});
    // mid(2) skips the single entry and the separator. These captions come from the second
    // BuildMenu on the same menu, so the first build's placeholder must be gone.
    QCOMPARE(Captions(menu).mid(2), commands);
    QVERIFY(menu.actions().first()->icon().isNull());
}

void tst_VURRecents::clickOpensTheFile()
{
    const QString a = Make(QStringLiteral("a.miz"));
    m_recents.NoteClosed(a);
    QMenu menu;
    QStringList clicked;
    // The callback receives the entry's full path, not its display name.
    m_recents.BuildMenu(&menu, [&clicked](const QString &name) { clicked.append(name); });
    menu.actions().first()->trigger();
    QCOMPARE(clicked, QStringList{a});
}

void tst_VURRecents::settings()
{
    const QString file = m_dir.filePath(QStringLiteral("settings.json"));
    const QString a = Make(QStringLiteral("a.miz")), b = Make(QStringLiteral("b.miz"));
    {
        TVURRegistry store(file);
        // A fresh settings file loads as an empty list.
        m_recents.LoadRecents(store, kRoot);
        QCOMPARE(m_recents.List().Count(), 0);
        m_recents.NoteOpened(a);
        m_recents.NoteClosed(b);
        m_recents.SaveRecents(store, kRoot);
    }
    TVURRegistry store(file);
    QVERIFY(store.OpenSection(kRoot, QStringLiteral("Recents"), false));
    QCOMPARE(store.ReadInteger(QStringLiteral("Count"), -1), 2);
    // b was closed last, so it heads the list and is stored as File0, with the open file a as
    // File1.
    QCOMPARE(store.ReadString(QStringLiteral("File0"), QString()), b);
    QCOMPARE(store.ReadString(QStringLiteral("File1"), QString()), a);
    store.CloseSection();
    m_recents.LoadRecents(store, kRoot);
    QCOMPARE(Names(m_recents), QStringList({"b.miz", "a.miz"}));
    // Entries loaded from settings come back closed, even though a was open when it was saved.
    QVERIFY(!m_recents.List().At(1)->IsOpen());
    // A shorter list leaves no old keys behind.
    m_recents.ClearAll();
    m_recents.NoteClosed(a);
    // Saving one entry after two must also remove the old File1 key.
    m_recents.SaveRecents(store, kRoot);
    QVERIFY(store.OpenSection(kRoot, QStringLiteral("Recents"), false));
    QCOMPARE(store.ReadString(QStringLiteral("File1"), QStringLiteral("none")), QStringLiteral("none"));
    store.CloseSection();
}

void tst_VURRecents::storedListTakenAsItIs()
{
    TVURRegistry store(m_dir.filePath(QStringLiteral("stored.json")));
    QVERIFY(store.OpenSection(kRoot, QStringLiteral("Recents"), true));
    store.WriteInteger(QStringLiteral("Count"), 3);
    store.WriteString(QStringLiteral("File0"), QStringLiteral("/x/a.miz"));
    store.WriteString(QStringLiteral("File1"), QString());
    store.WriteString(QStringLiteral("File2"), QStringLiteral("/x/a.miz"));
    store.CloseSection();
    m_recents.LoadRecents(store, kRoot);
    // The stored list is loaded as written: the duplicate "/x/a.miz" and the empty name each keep
    // their own entry.
    QCOMPARE(m_recents.List().Count(), 3);
    QCOMPARE(m_recents.List().At(1)->FileName(), QString());
    QMenu menu;
    m_recents.BuildMenu(&menu, {});
    // The entry with the empty name is shown but disabled.
    QVERIFY(!menu.actions().at(1)->isEnabled());

    for (const int count : {40, -3}) {
        QVERIFY(store.OpenSection(kRoot, QStringLiteral("Recents"), true));
        store.WriteInteger(QStringLiteral("Count"), count);
        store.CloseSection();
        m_recents.LoadRecents(store, kRoot);
        // Only Count is rewritten and File3 onward are absent, yet 40 still yields 26 entries,
        // capped at the limit. A negative count yields none.
        QCOMPARE(m_recents.List().Count(), count < 0 ? 0 : 26);
    }
    // Entries no file can have as its name are dropped: a megabyte of text,
    // a line break.
    QVERIFY(store.OpenSection(kRoot, QStringLiteral("Recents"), true));
    store.WriteInteger(QStringLiteral("Count"), 3);
    store.WriteString(QStringLiteral("File1"), QString(1024 * 1024, QLatin1Char('x')));
    store.WriteString(QStringLiteral("File2"), QStringLiteral("/x/a\nb.miz"));
    store.CloseSection();
    m_recents.LoadRecents(store, kRoot);
    // File0 still holds "/x/a.miz" from the first block, so it is the only survivor once the
    // oversized name and the one with a line break are dropped.
    QCOMPARE(m_recents.List().Count(), 1);
    QCOMPARE(m_recents.List().At(0)->FileName(), QStringLiteral("/x/a.miz"));
}

QTEST_MAIN(tst_VURRecents)
#include "tst_VURRecents.moc"

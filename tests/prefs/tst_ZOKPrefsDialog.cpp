// The preferences dialog over the real pages: the page remembered, OK and
// Cancel, the language page, the display page's rules and examples, the
// colour page's working highlighter, help by page and the extensions page.
#include "EventLoop.h"
#include "ModalDriver.h"
#include "VMIZHighlighter.h"
#include "VUREditorSettings.h"
#include "VURHelp.h"
#include "VURLang.h"
#include "VURMasterPane.h"
#include "VURMsgBar.h"
#include "VURPrefsDisplay.h"
#include "VURPrefsEditor.h"
#include "VURPrefsExample.h"
#include "VURPrefsExtensions.h"
#include "VURPrefsLang.h"
#include "VURPrefsSynEditColors.h"
#include "VURShell.h"
#include "VURSynEdit.h"
#include "ZOKApp.h"
#include "ZOKChildEdit.h"
#include "ZOKPrefsDialog.h"
#include "ZOKPrefsMisc.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

namespace {

// Kept at namespace scope so the argument count and vector outlive the application object that
// PrefsApp builds from them.
int g_argc = 1;
char g_arg0[] = "tst_ZOKPrefsDialog";
char *g_argv[] = {g_arg0, nullptr};

// Makes Mizar highlighters; the pages need no article windows.
class PrefsApp : public TZOKApp
{
public:
    // The constructor registers this object as the current application and the destructor clears
    // it again, so nothing refers to the app once cleanupTestCase has reset it.
    PrefsApp() : TZOKApp(g_argc, g_argv) { SetCurrentApp(this); }
    ~PrefsApp() override { SetCurrentApp(nullptr); }
    QString GetInfo(int) const override { return QString(); }
    // Two extensions in this order; extensions() relies on both the count of 2 and on ".miz" being
    // row 0 and ".voc" row 1.
    std::optional<QStringList> GetRegisteredExtensions() const override
    {
        return QStringList({QStringLiteral(".miz"), QStringLiteral(".voc")});
    }
    TVURChildFileForm *CreateChildEditForm(QWidget *) override { return nullptr; }
    QString GetDefaultExt() const override { return QStringLiteral(".miz"); }
    QString GetFilter() const override { return QString(); }
    // Each call gives a new Mizar highlighter parented to owner; colours() looks up its "Reserved
    // Word" attribute.
    TVURHighlighter *CreateHighlighter(QObject *owner) override { return new TVMIZHighlighter(owner); }
};

// A main window that records the help topics asked for.
class HelpWindow : public QWidget, public IVURHelpHost
{
public:
    // A context number is stored as its decimal text, so context and keyword requests end up in
    // one list in call order.
    void ShowHelpContext(int context) override { topics.append(QString::number(context)); }
    void ShowHelpKeyword(const QString &keyword) override { topics.append(keyword); }
    QStringList topics;
};

// Walks the master pane's panes in order and returns the first one that casts to T, or nullptr
// when no pane matches.
template<class T>
T *Page(TZOKPrefsDialogForm &dialog)
{
    for (int i = 0; i < dialog.MasterPane()->GetPaneCount(); ++i) {
        if (auto *page = qobject_cast<T *>(dialog.MasterPane()->GetPane(i)))
            return page;
    }
    return nullptr;
}

} // namespace

// Each private slot is one test case; init runs before every one of them, and initTestCase and
// cleanupTestCase run once around the whole set.
class tst_ZOKPrefsDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void pagesInOrder();
    void lastPageRemembered();
    void languagePage();
    void okAppliesCancelDoesNot();
    void displayEnabling();
    void displayPreview();
    void fontChooserStartsOnTheFontShown();
    void typedIndentTakenAsTyped();
    void colours();
    void helpByPage();
    void extensions();

private:
    // Builds the dialog without a parent, shows it and runs the event loop briefly so pending
    // events are handled before a test inspects the pages. The dialog is destroyed when the
    // returned pointer goes out of scope.
    std::unique_ptr<TZOKPrefsDialogForm> Open()
    {
        auto dialog = MakeForm<TZOKPrefsDialogForm>(nullptr);
        dialog->show();
        RunEventLoopFor(20);
        return dialog;
    }

    // Created once in initTestCase and reset last in cleanupTestCase.
    std::unique_ptr<PrefsApp> m_app;
};

void tst_ZOKPrefsDialog::initTestCase()
{
    // An empty override list is set before the application exists.
    LangManager()->SetCommandLineOverride(QStringList());
    m_app = std::make_unique<PrefsApp>();
    // Made after m_app exists; cleanupTestCase releases it before the app goes away, in reverse
    // order.
    CreateSharedHighlighter();
}

void tst_ZOKPrefsDialog::init()
{
    // Language, editor settings and the indent-labels flag are reset before each case, so a case
    // that accepts the dialog does not change the starting state of the next one.
    LangManager()->SetLanguage(QStringLiteral("enu"));
    EditorSettings() = TVUREditorSettings();
    IndentLabels() = false;
}

void tst_ZOKPrefsDialog::cleanupTestCase()
{
    ReleaseSharedHighlighter();
    m_app.reset();
}

void tst_ZOKPrefsDialog::pagesInOrder()
{
    auto dialog = Open();
    QStringList titles;
    for (int i = 0; i < dialog->MasterPane()->GetPaneCount(); ++i)
        titles.append(dialog->MasterPane()->GetPane(i)->GetPaneTitle());
    // The page order fixes the indices used elsewhere: 1 is Editor, 3 is Colors and 5 is Misc.
    QCOMPARE(titles, QStringList({"Languages", "Editor", "Display", "Colors", "Extensions", "Misc."}));
    QCOMPARE(dialog->HelpKeyword(), QStringLiteral("EditPrefs"));
}

void tst_ZOKPrefsDialog::lastPageRemembered()
{
    // Starts from a known page so that the first dialog must open on index 0.
    LastPrefsPage() = 0;
    {
        auto dialog = Open();
        QCOMPARE(dialog->MasterPane()->GetActivePageIndex(), 0);
        dialog->MasterPane()->SetActivePageIndex(3);
    }
    // Read only after the inner dialog has been destroyed at the closing brace.
    QCOMPARE(LastPrefsPage(), 3);
    auto dialog = Open();
    QCOMPARE(dialog->MasterPane()->GetActivePane()->GetPaneTitle(), QStringLiteral("Colors"));
    // Put back to 0 so that later cases open on the first page.
    LastPrefsPage() = 0;
}

void tst_ZOKPrefsDialog::languagePage()
{
    LangManager()->SetLanguage(QStringLiteral("plk"));
    auto dialog = Open();
    auto *page = Page<TVURPrefsLangPane>(*dialog);
    // One list row per known language, with the current language's display name selected.
    QCOMPARE(page->AppLangsListBox()->count(), LangManager()->Languages().size());
    QCOMPARE(page->AppLangsListBox()->currentItem()->text(), LanguageDisplayName(QStringLiteral("plk")));
    page->AppLangsListBox()->setCurrentRow(int(LangManager()->Languages().indexOf(QStringLiteral("enu"))));
    dialog->AcceptActionExecute();
    // Accepting records enu as the chosen language, while the language in force stays plk.
    QCOMPARE(ChosenLanguage(), QStringLiteral("enu"));
    // The caller switches the language; the dialog only chose it.
    QCOMPARE(LangManager()->CurrentLanguage(), QStringLiteral("plk"));
}

// Two rounds with the same three changes on three different pages. After Cancel, the defaults from
// init remain (smart tabs and visible margin on, indent labels off); after OK, all three are
// stored, the Misc. page included.
void tst_ZOKPrefsDialog::okAppliesCancelDoesNot()
{
    {
        auto dialog = Open();
        Page<TVURPrefsEditorPane>(*dialog)->SmartTabsCheckBox()->setChecked(false);
        Page<TZOKPrefsMiscForm>(*dialog)->IndentLabelsCheckBox()->setChecked(true);
        Page<TVURPrefsDisplayPane>(*dialog)->VisibleMarginCheckBox()->setChecked(false);
        dialog->CancelActionExecute();
    }
    QVERIFY(EditorSettings().smartTabs);
    QVERIFY(!IndentLabels());
    QVERIFY(EditorSettings().visibleMargin);
    {
        auto dialog = Open();
        Page<TVURPrefsEditorPane>(*dialog)->SmartTabsCheckBox()->setChecked(false);
        Page<TZOKPrefsMiscForm>(*dialog)->IndentLabelsCheckBox()->setChecked(true);
        Page<TVURPrefsDisplayPane>(*dialog)->VisibleMarginCheckBox()->setChecked(false);
        dialog->AcceptActionExecute();
        QCOMPARE(dialog->result(), int(TVURDialogForm::mrOk));
    }
    QVERIFY(!EditorSettings().smartTabs);
    QVERIFY(IndentLabels());
    QVERIFY(!EditorSettings().visibleMargin);
}

// With the default settings, line numbers are off and the gutter is shown, so both controls start
// enabled. Ticking line numbers disables the gutter width edit and its arrows. Hiding the gutter
// disables the line-numbers box itself.
void tst_ZOKPrefsDialog::displayEnabling()
{
    auto dialog = Open();
    auto *page = Page<TVURPrefsDisplayPane>(*dialog);
    QVERIFY(page->VisibleLineNumbersCheckBox()->isEnabled());
    QVERIFY(page->GutterWidthEdit()->isEnabled());
    page->VisibleLineNumbersCheckBox()->setChecked(true);
    QVERIFY(!page->GutterWidthEdit()->isEnabled());
    QVERIFY(!page->GutterWidthUpDown()->isEnabled());
    page->VisibleLineNumbersCheckBox()->setChecked(false);
    page->VisibleGutterCheckBox()->setChecked(false);
    QVERIFY(!page->VisibleLineNumbersCheckBox()->isEnabled());
    QVERIFY(!page->GutterWidthEdit()->isEnabled());
}

void tst_ZOKPrefsDialog::displayPreview()
{
    auto dialog = Open();
    auto *display = Page<TVURPrefsDisplayPane>(*dialog);
    auto *colors = Page<TVURPrefsSynEditColorsPane>(*dialog);
    // The sample comes from the dialog's working highlighter, not from the shared one.
    const QString sample = dialog->WorkingHighlighter()->GetSampleText();
    // The sample is there from the start, with the saved indent size.
    QCOMPARE(display->Example()->ExampleSynEdit()->text(), ExpandSample(sample, 2));
    // Typing 4 into the display page updates the colour page's example as well, so both examples
    // follow the same indent setting.
    display->TabWidthEdit()->setText(QStringLiteral("4"));
    QCOMPARE(display->Example()->ExampleSynEdit()->text(), ExpandSample(sample, 4));
    QCOMPARE(colors->Example()->ExampleSynEdit()->text(), ExpandSample(sample, 4));
    // Plain text in both examples without highlighting.
    QVERIFY(display->Example()->ExampleSynEdit()->lexer());
    // Turning highlighting off removes the lexer from both examples.
    display->SyntaxHighlightingCheckBox()->setChecked(false);
    QVERIFY(!display->Example()->ExampleSynEdit()->lexer());
    QVERIFY(!colors->Example()->ExampleSynEdit()->lexer());
    display->VisibleMarginCheckBox()->setChecked(false);
    // Unticking the visible margin hides the message bar of the colour page's example.
    QVERIFY(!colors->Example()->MsgBar()->isVisibleTo(colors));
}

void tst_ZOKPrefsDialog::fontChooserStartsOnTheFontShown()
{
    // The stored face, Courier New, is not on a Linux desktop: the editor
    // shows the face it is matched to, and the chooser opens on that one.
    const TVUREditorSettings before = EditorSettings();
    // The settings are restored right after Open, so only the open dialog has seen the changed
    // face name.
    EditorSettings().editorFontName = QStringLiteral("Courier New");
    auto dialog = Open();
    EditorSettings() = before;
    auto *page = Page<TVURPrefsDisplayPane>(*dialog);
    // The family that the editor actually gets for this face at size 10, after font matching.
    const QString shown = QFontInfo(EditorFont(QStringLiteral("Courier New"), 10)).family();
    QString offered;
    // The callback returns false for any modal other than the font chooser, so the driver keeps
    // waiting. For the chooser, it records the offered family and closes the dialog with Escape.
    // Done() confirms that the chooser was handled.
    ModalDriver user([&offered](QWidget *modal) {
        auto *chooser = qobject_cast<QFontDialog *>(modal);
        if (!chooser)
            return false;
        offered = chooser->currentFont().family();
        QTest::keyClick(chooser, Qt::Key_Escape);
        return true;
    });
    QTest::mouseClick(page->FontButton(), Qt::LeftButton);
    QVERIFY(user.Done());
    QCOMPARE(offered, shown);
}

void tst_ZOKPrefsDialog::typedIndentTakenAsTyped()
{
    auto dialog = Open();
    auto *page = Page<TVURPrefsDisplayPane>(*dialog);
    QTest::keyClicks(page->TabWidthEdit(), QString());
    page->TabWidthEdit()->selectAll();
    QTest::keyClicks(page->TabWidthEdit(), QStringLiteral("25"));
    // The arrows stop at 10 while the box still reads 25, and OK stores the typed 25, not the
    // arrows' position.
    QCOMPARE(page->TabWidthUpDown()->Position(), 10);
    dialog->AcceptActionExecute();
    QCOMPARE(EditorSettings().tabWidth, 25);
    // A box without a number stores the arrows' position.
    auto again = Open();
    auto *gutter = Page<TVURPrefsDisplayPane>(*again);
    // With the gutter width box empty, accepting stores the arrows' position, which is 30 here.
    gutter->GutterWidthEdit()->clear();
    again->AcceptActionExecute();
    QCOMPARE(EditorSettings().gutterWidth, 30);
}

// Two rounds untick Bold for reserved words, first cancelled and then accepted. In each round,
// only the dialog's working highlighter loses Bold while the shared one keeps it, until OK copies
// the change across. Bold is set back on the shared attribute at the end.
void tst_ZOKPrefsDialog::colours()
{
    TSynHighlighterAttributes *shared = SharedHighlighter()->AttributeByName(QStringLiteral("Reserved Word"));
    QVERIFY(shared->FontStyle().testFlag(TSynHighlighterAttributes::Bold));
    for (bool accept : {false, true}) {
        auto dialog = Open();
        auto *page = Page<TVURPrefsSynEditColorsPane>(*dialog);
        // The row is found by its display text, and exactly one row must match.
        const QList<QListWidgetItem *> rows = page->ColorsListBox()->findItems(QStringLiteral("Reserved words"), Qt::MatchExactly);
        QCOMPARE(rows.size(), 1);
        page->ColorsListBox()->setCurrentItem(rows.first());
        QVERIFY(page->BoldCheckBox()->isChecked());
        page->BoldCheckBox()->click();
        TSynHighlighterAttributes *working = dialog->WorkingHighlighter()->AttributeByName(QStringLiteral("Reserved Word"));
        QVERIFY(!working->FontStyle().testFlag(TSynHighlighterAttributes::Bold));
        QVERIFY(shared->FontStyle().testFlag(TSynHighlighterAttributes::Bold));
        if (accept)
            dialog->AcceptActionExecute();
        else
            dialog->CancelActionExecute();
    }
    QVERIFY(!shared->FontStyle().testFlag(TSynHighlighterAttributes::Bold));
    shared->SetFontStyle(TSynHighlighterAttributes::Bold);
    // The internal attribute name maps to the list's text, and an unknown name maps to an empty
    // string.
    QCOMPARE(TVURPrefsSynEditColorsPane::AttributeDisplayName(QStringLiteral("Reserved Word")), QStringLiteral("Reserved words"));
    QCOMPARE(TVURPrefsSynEditColorsPane::AttributeDisplayName(QStringLiteral("Unknown")), QString());
}

void tst_ZOKPrefsDialog::helpByPage()
{
    HelpWindow help;
    // The dialog sends its help to the application's main window, here the recording HelpWindow.
    m_app->SetMainWindow(&help);
    auto dialog = Open();
    dialog->MasterPane()->SetActivePageIndex(1);
    dialog->HelpAction()->trigger();
    dialog->MasterPane()->SetActivePageIndex(5);
    dialog->HelpAction()->trigger();
    // Cleared before help, a stack object, is destroyed at the end of the case.
    m_app->SetMainWindow(nullptr);
    // The Editor page asks for the "PrefsEditor" keyword, and the Misc. page adds no topic, so
    // exactly one entry is recorded.
    QCOMPARE(help.topics, QStringList({"PrefsEditor"}));
}

void tst_ZOKPrefsDialog::extensions()
{
    // What a file manager would say a file is: gio reads the desktop's
    // caches, which the page must bring up to date.
    const QString sample = qEnvironmentVariable("QUILL_TEST_SANDBOX") + QStringLiteral("/home/sample.miz");
    // The sample file lives under the sandbox folder named by QUILL_TEST_SANDBOX.
    QFile file(sample);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("environ\nbegin\n");
    file.close();
    // The desktop type checks run only when gio is on the PATH; the rest of the case runs either
    // way.
    const bool gio = !QStandardPaths::findExecutable(QStringLiteral("gio")).isEmpty();
    // Runs gio info on the sample, waits up to 20 seconds, and keeps the text after "content-type:
    // " with surrounding whitespace trimmed.
    const auto desktopType = [&sample] {
        QProcess process;
        process.start(QStringLiteral("gio"), {QStringLiteral("info"), QStringLiteral("-a"),
                                              QStringLiteral("standard::content-type"), sample});
        process.waitForFinished(20000);
        return QString::fromUtf8(process.readAllStandardOutput()).section(QStringLiteral("content-type: "), 1).trimmed();
    };

    auto dialog = Open();
    auto *page = Page<TVURPrefsExtensionsPane>(*dialog);
    QListWidget *list = page->ExtCheckListBox();
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QStringLiteral(".miz"));
    // Nothing ticked: nothing changes.
    QTest::mouseClick(page->RegButton(), Qt::LeftButton);
    QCOMPARE(list->item(0)->text(), QStringLiteral(".miz"));
    // Registering a ticked row appends " (" and a command containing this executable's path to the
    // row text, clears the tick, and leaves the unticked ".voc" row as it was.
    list->item(0)->setCheckState(Qt::Checked);
    QTest::mouseClick(page->RegButton(), Qt::LeftButton);
    QVERIFY2(list->item(0)->text().startsWith(QStringLiteral(".miz (")), qPrintable(list->item(0)->text()));
    QVERIFY(list->item(0)->text().contains(QCoreApplication::applicationFilePath()));
    QCOMPARE(list->item(0)->checkState(), Qt::Unchecked);
    QCOMPARE(list->item(1)->text(), QStringLiteral(".voc"));
    if (gio)
        QCOMPARE(desktopType(), QStringLiteral("application/x-vur.miz"));
    // Cancel does not undo it; Unregister all does.
    dialog->CancelActionExecute();
    // After Cancel, the shell still reports a command for ".miz". The page object is still alive,
    // so its Unregister all button can be clicked afterwards.
    QVERIFY(!VURShell::GetAssociatedCommand(QStringLiteral(".miz")).isEmpty());
    QTest::mouseClick(page->UnregAllButton(), Qt::LeftButton);
    QCOMPARE(list->item(0)->text(), QStringLiteral(".miz"));
    if (gio)
        QCOMPARE(desktopType(), QStringLiteral("text/plain"));
}

QTEST_MAIN(tst_ZOKPrefsDialog)
#include "tst_ZOKPrefsDialog.moc"

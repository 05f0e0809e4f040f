/*
 * Exercises the language manager: registering the interface languages, resolving texts tagged per
 * language, matching loose language codes to registered ones, and choosing a language from the
 * system locale or from -lang: arguments. It also covers naming languages and switching the
 * toolkit's own translations. Most tests build a private manager through MakeManager, so they
 * share no state. The tests that need TranslateText, LanguageDisplayName or the toolkit texts use
 * the global LangManager and InstallLangManager instead. cleanup clears the global command-line
 * override after each test, so one test's arguments never reach the next.
 */
#include "VURLang.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTest>

namespace {

// A manager as LangManager builds it, with the system locale chosen by the test.
class LocaleManager : public TVURLangManager
{
public:
    // Keeps the locale so that SystemLocale can report it; languages still have to be registered
    // by the caller.
    explicit LocaleManager(const QLocale &locale) : m_locale(locale) {}

protected:
    // Replaces the manager's system-locale query, so each data row can pose as a different
    // machine.
    QLocale SystemLocale() const override { return m_locale; }

private:
    QLocale m_locale;
};

// Returns a fresh manager with the languages registered, apart from the global one, so tests that
// use it neither touch LangManager nor affect each other.
std::unique_ptr<TVURLangManager> MakeManager()
{
    auto manager = std::make_unique<TVURLangManager>();
    manager->RegisterLanguages();
    return manager;
}

} // namespace

class tst_VURLang : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void languages();
    void translate_data();
    void translate();
    void translateTextLineBreaks();
    void toolkitTexts();
    void singleLanguageShortCut();
    void matchLanguage_data();
    void matchLanguage();
    void setLanguage();
    void selectSystemLanguage_data();
    void selectSystemLanguage();
    void commandLineWinsOnEveryAccess_data();
    void commandLineWinsOnEveryAccess();
    void localeAbbreviation_data();
    void localeAbbreviation();
    void displayName();
};

// Runs after every test function; commandLineWinsOnEveryAccess leaves -lang: arguments on the
// global manager, which would otherwise pin the language for the tests that follow.
void tst_VURLang::cleanup()
{
    LangManager()->SetCommandLineOverride(QStringList());
}

void tst_VURLang::languages()
{
    const auto manager = MakeManager();
    // Languages are kept in lower case in registration order, and IndexOfLanguage ignores case:
    // PLK finds index 1, and an unregistered code gives -1.
    QCOMPARE(manager->Languages(), QStringList({QStringLiteral("enu"), QStringLiteral("plk")}));
    QCOMPARE(manager->IndexOfLanguage(QStringLiteral("PLK")), 1);
    QCOMPARE(manager->IndexOfLanguage(QStringLiteral("deu")), -1);
    // Registering again adds no duplicates.
    manager->RegisterLanguages();
    QCOMPARE(manager->Languages().size(), 2);
}

void tst_VURLang::translate_data()
{
    // Each row gives the source text and what Translate must return for enu and for plk.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("polish");
    QTest::newRow("both languages") << "<PLK>Błąd<ENU>Error" << "Error" << "Błąd";
    QTest::newRow("no tags") << "O&K" << "O&K" << "O&K";
    QTest::newRow("tags in any case") << "A<enu>Yes<plk>Tak" << "AYes" << "ATak";
    // After <*> the text is common again: A, then b or c by language, then D, giving AbD and AcD.
    QTest::newRow("common tag") << "A<PLK>b<ENU>c<*>D" << "AcD" << "AbD";
    // Only the registered language tags and <*> count as tags; anything else between angle
    // brackets, whether empty or unclosed, stays in the text as written.
    QTest::newRow("unknown tag") << "x<b>y</b>" << "x<b>y</b>" << "x<b>y</b>";
    QTest::newRow("empty tag") << "a<>b" << "a<>b" << "a<>b";
    QTest::newRow("unclosed tag") << "a<ENU" << "a<ENU" << "a<ENU";
    QTest::newRow("only polish, common prefix") << "x<PLK>tylko polski" << "x" << "xtylko polski";
    // A language with no segment of its own gets only the untagged text, which here is nothing.
    QTest::newRow("only polish") << "<PLK>tylko polski" << "" << "tylko polski";
    QTest::newRow("hint parts pass through")
        << "<PLK>Cofnij|Cofnij ostatnią operację edycyjną<ENU>Undo|Undo last edit operation"
        << "Undo|Undo last edit operation" << "Cofnij|Cofnij ostatnią operację edycyjną";
    QTest::newRow("placeholders pass through") << "<PLK>Plik %s<ENU>File %s (%d)" << "File %s (%d)" << "Plik %s";
    // Segments of one language add up: enu collects a and c, and plk collects only b.
    QTest::newRow("segments repeat") << "<ENU>a<PLK>b<ENU>c" << "ac" << "b";
    QTest::newRow("greater-than alone") << "a > b" << "a > b" << "a > b";
    // A lone less-than sign is kept and does not hide the tag that follows it.
    QTest::newRow("tag after a lone less-than") << "1 < 2<ENU>x" << "1 < 2x" << "1 < 2";
    QTest::newRow("empty") << "" << "" << "";
}

void tst_VURLang::translate()
{
    QFETCH(QString, text);
    QFETCH(QString, english);
    QFETCH(QString, polish);
    const auto manager = MakeManager();
    QCOMPARE(manager->Translate(text, QStringLiteral("enu")), english);
    QCOMPARE(manager->Translate(text, QStringLiteral("plk")), polish);
}

void tst_VURLang::translateTextLineBreaks()
{
    // The global manager is used because TranslateText works on it; the override is cleared first
    // so that SetLanguage takes effect.
    LangManager()->SetCommandLineOverride(QStringList());
    LangManager()->SetLanguage(QStringLiteral("enu"));
    // After picking the segment, TranslateText also turns the two characters backslash and n into
    // CR LF, so the enu segment c\nd becomes c, CR LF, d.
    QCOMPARE(TranslateText(QStringLiteral("x<PLK>a\\nb<ENU>c\\nd")), QStringLiteral("xc\r\nd"));
    // With a doubled backslash the first one is kept: a\\nb becomes a, one backslash, CR LF, b.
    QCOMPARE(TranslateText(QStringLiteral("a\\\\nb")), QStringLiteral("a\\\r\nb"));
    LangManager()->SetLanguage(QStringLiteral("plk"));
    QCOMPARE(TranslateText(QStringLiteral("x<PLK>a\\nb<ENU>c\\nd")), QStringLiteral("xa\r\nb"));
    // Translate itself leaves the pair alone.
    QCOMPARE(LangManager()->TranslateCurrent(QStringLiteral("a\\nb")), QStringLiteral("a\\nb"));
}

void tst_VURLang::singleLanguageShortCut()
{
    TVURLangManager manager; // no languages registered
    // Without registered languages the text comes back without a segment being chosen: language
    // tags stay, yet <*> is still dropped, and both matching and the current language give empty
    // strings.
    QCOMPARE(manager.Translate(QStringLiteral("plain"), QString()), QStringLiteral("plain"));
    QCOMPARE(manager.Translate(QStringLiteral("<ENU>x<*>y"), QString()), QStringLiteral("<ENU>xy"));
    QCOMPARE(manager.MatchLanguage(QStringLiteral("enu")), QString());
    QCOMPARE(manager.CurrentLanguage(), QString());
}

void tst_VURLang::matchLanguage_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    QTest::newRow("PLK") << "PLK" << "plk";
    QTest::newRow("plk") << "plk" << "plk";
    QTest::newRow("ENU") << "ENU" << "enu";
    // A code that matches no entry is cut from the end until it matches as a prefix: ENG becomes
    // EN and matches enu, and plx becomes pl and matches plk.
    QTest::newRow("ENG") << "ENG" << "enu";
    QTest::newRow("en") << "en" << "enu";
    QTest::newRow("e") << "e" << "enu";
    QTest::newRow("pl") << "pl" << "plk";
    QTest::newRow("plx") << "plx" << "plk";
    QTest::newRow("DEU") << "DEU" << "enu";
    QTest::newRow("empty") << "" << "enu";
    QTest::newRow("p") << "p" << "enu"; // shortened to "", the first entry
}

void tst_VURLang::matchLanguage()
{
    QFETCH(QString, code);
    QFETCH(QString, expected);
    QCOMPARE(MakeManager()->MatchLanguage(code), expected);
}

void tst_VURLang::setLanguage()
{
    const auto manager = MakeManager();
    // SetLanguage goes through matching: PLK is stored as plk, deu falls back to enu, and pl
    // widens to plk.
    manager->SetLanguage(QStringLiteral("PLK"));
    QCOMPARE(manager->CurrentLanguage(), QStringLiteral("plk"));
    manager->SetLanguage(QStringLiteral("deu"));
    QCOMPARE(manager->CurrentLanguage(), QStringLiteral("enu"));
    manager->SetLanguage(QStringLiteral("pl"));
    QCOMPARE(manager->CurrentLanguage(), QStringLiteral("plk"));
}

void tst_VURLang::selectSystemLanguage_data()
{
    // Only the Polish locale selects plk; every other locale, C included, falls back to enu.
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Polish") << QLocale(QLocale::Polish, QLocale::Poland) << "plk";
    QTest::newRow("US English") << QLocale(QLocale::English, QLocale::UnitedStates) << "enu";
    QTest::newRow("British English") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "enu";
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "enu";
    QTest::newRow("C") << QLocale::c() << "enu";
}

void tst_VURLang::selectSystemLanguage()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    // The faked locale only counts through SelectSystemLanguage, called after RegisterLanguages so
    // that there is something to match.
    LocaleManager manager(locale);
    manager.RegisterLanguages();
    manager.SelectSystemLanguage();
    QCOMPARE(manager.CurrentLanguage(), expected);
}

void tst_VURLang::commandLineWinsOnEveryAccess_data()
{
    // The two expected columns are the language in force after SetLanguage(enu) and after
    // SetLanguage(plk), given these arguments.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("afterSetEnglish");
    QTest::addColumn<QString>("afterSetPolish");
    QTest::newRow("-lang:plk") << QStringList{"a.miz", "-lang:plk"} << "plk" << "plk";
    QTest::newRow("-lang:enu") << QStringList{"-lang:enu"} << "enu" << "enu";
    // Of several -lang: arguments the last one counts; other arguments are ignored.
    QTest::newRow("last wins") << QStringList{"-lang:enu", "x", "-lang:plk"} << "plk" << "plk";
    // Only an exact lower-case registered code overrides; any other -lang: value is ignored and
    // SetLanguage decides.
    QTest::newRow("upper case ignored") << QStringList{"-lang:PLK"} << "enu" << "plk";
    QTest::newRow("unknown ignored") << QStringList{"-lang:deu"} << "enu" << "plk";
    QTest::newRow("none") << QStringList{"b.miz"} << "enu" << "plk";
}

void tst_VURLang::commandLineWinsOnEveryAccess()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, afterSetEnglish);
    QFETCH(QString, afterSetPolish);
    // Set on the global manager so that both SetLanguage calls meet the same override; cleanup
    // removes it afterwards.
    LangManager()->SetCommandLineOverride(arguments);
    LangManager()->SetLanguage(QStringLiteral("enu"));
    QCOMPARE(LangManager()->CurrentLanguage(), afterSetEnglish);
    LangManager()->SetLanguage(QStringLiteral("plk"));
    QCOMPARE(LangManager()->CurrentLanguage(), afterSetPolish);
}

void tst_VURLang::localeAbbreviation_data()
{
    // The expected codes depend on country as well as language, so en_US and en_GB differ; a
    // locale outside the common ones still gets a code, and the C locale gets an empty one.
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("pl_PL") << QLocale(QLocale::Polish, QLocale::Poland) << "PLK";
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << "ENU";
    QTest::newRow("en_GB") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "ENG";
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << "DEU";
    QTest::newRow("unlisted") << QLocale(QLocale::Icelandic, QLocale::Iceland) << "ISI";
    QTest::newRow("C") << QLocale::c() << "";
}

void tst_VURLang::localeAbbreviation()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    QCOMPARE(LocaleAbbreviation(locale), expected);
}

void tst_VURLang::displayName()
{
    // A fresh manager is installed as the global one, because display names follow the global
    // interface language; the last line of this test uninstalls it.
    InstallLangManager(MakeManager());
    LangManager()->SetLanguage(QStringLiteral("enu"));
    QCOMPARE(LanguageDisplayName(QStringLiteral("plk")), QStringLiteral("Polish (Poland)"));
    QCOMPARE(LanguageDisplayName(QStringLiteral("ENU")), QStringLiteral("English (United States)"));
    QCOMPARE(LanguageDisplayName(QStringLiteral("ENG")), QStringLiteral("English (United Kingdom)"));
    // Unknown or empty codes give an empty name rather than an error.
    QCOMPARE(LanguageDisplayName(QStringLiteral("xyz")), QString());
    QCOMPARE(LanguageDisplayName(QString()), QString());
    // In the interface language, not each in its own.
    LangManager()->SetLanguage(QStringLiteral("plk"));
    QCOMPARE(LanguageDisplayName(QStringLiteral("plk")), QStringLiteral("polski (Polska)"));
    QCOMPARE(LanguageDisplayName(QStringLiteral("enu")), QStringLiteral("angielski (Stany Zjednoczone)"));
    // Another language: the system's name for it.
    QCOMPARE(LanguageDisplayName(QStringLiteral("deu")), QStringLiteral("German (Germany)"));
    InstallLangManager(nullptr);
}

void tst_VURLang::toolkitTexts()
{
    // The Polish toolkit texts come from Qt's installed qtbase_pl.qm; without that file the checks
    // below could not pass.
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_pl.qm")))
        QSKIP("Qt's Polish texts are not installed (qt6-translations-l10n)");
    // The standard buttons, the file dialogs and the line edits' menus speak
    // the interface language, and follow a change of it.
    InstallLangManager(MakeManager());
    LangManager()->SetCommandLineOverride(QStringList());
    LangManager()->SetLanguage(QStringLiteral("plk"));
    // The toolkit's Polish text comes back only while plk is the current language of the installed
    // manager.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Anuluj"));
    QCOMPARE(QCoreApplication::translate("QWidgetTextControl", "&Copy"), QStringLiteral("S&kopiuj"));
    LangManager()->SetLanguage(QStringLiteral("enu"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    // Given on the command line: in force from the first text resolved.
    LangManager()->SetCommandLineOverride(QStringList{QStringLiteral("-lang:plk")});
    // TranslateText resolves the language first, so the override applies both to it and to the
    // toolkit texts.
    QCOMPARE(TranslateText(QStringLiteral("<PLK>Tak<ENU>Yes")), QStringLiteral("Tak"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Anuluj"));
    // Gone with the manager that installed them.
    InstallLangManager(nullptr);
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

QTEST_GUILESS_MAIN(tst_VURLang)
#include "tst_VURLang.moc"

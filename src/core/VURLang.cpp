/*
 * Holds the one language manager of the process and the helpers around it. Translate resolves
 * bilingual literals by scanning for language tags, and the current language also decides which of
 * Qt's translations and which default locale are installed. LangManager creates the manager
 * lazily, registers the languages and picks one from the system locale's Windows-style
 * abbreviation. On every call it then reapplies "-lang:" arguments and brings Qt's texts in step.
 * Codes are kept lower case throughout, so the current language compares directly with the tags
 * Translate finds.
 */
#include "VURLang.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <algorithm>
#include <memory>

namespace {

const QString kCommonTag = QStringLiteral("<*>");

// LocaleAbbreviation tries a row with the exact language and territory first, then the language's
// AnyTerritory row, so Chinese in Taiwan gets "CHT" and every other Chinese locale "CHS".
struct Abbreviation
{
    QLocale::Language language;
    QLocale::Territory territory; // AnyTerritory: every other territory
    const char *code;
};

// The abbreviations Windows gives its locales; a locale not listed here gets
// the two-letter language code followed by the territory's first letter.
const Abbreviation kAbbreviations[] = {
    {QLocale::Polish, QLocale::AnyTerritory, "PLK"},
    {QLocale::English, QLocale::UnitedStates, "ENU"},
    {QLocale::English, QLocale::UnitedKingdom, "ENG"},
    {QLocale::English, QLocale::Australia, "ENA"},
    {QLocale::English, QLocale::Canada, "ENC"},
    {QLocale::English, QLocale::NewZealand, "ENZ"},
    {QLocale::English, QLocale::Ireland, "ENI"},
    {QLocale::English, QLocale::SouthAfrica, "ENS"},
    {QLocale::English, QLocale::India, "ENN"},
    {QLocale::English, QLocale::Singapore, "ENE"},
    {QLocale::English, QLocale::Philippines, "ENP"},
    {QLocale::English, QLocale::Jamaica, "ENJ"},
    {QLocale::German, QLocale::Germany, "DEU"},
    {QLocale::German, QLocale::Austria, "DEA"},
    {QLocale::German, QLocale::Switzerland, "DES"},
    {QLocale::French, QLocale::France, "FRA"},
    {QLocale::French, QLocale::Belgium, "FRB"},
    {QLocale::French, QLocale::Canada, "FRC"},
    {QLocale::French, QLocale::Switzerland, "FRS"},
    {QLocale::Czech, QLocale::AnyTerritory, "CSY"},
    {QLocale::Slovak, QLocale::AnyTerritory, "SKY"},
    {QLocale::Russian, QLocale::AnyTerritory, "RUS"},
    {QLocale::Ukrainian, QLocale::AnyTerritory, "UKR"},
    {QLocale::Belarusian, QLocale::AnyTerritory, "BEL"},
    {QLocale::Lithuanian, QLocale::AnyTerritory, "LTH"},
    {QLocale::Latvian, QLocale::AnyTerritory, "LVI"},
    {QLocale::Estonian, QLocale::AnyTerritory, "ETI"},
    {QLocale::Spanish, QLocale::Spain, "ESN"},
    {QLocale::Spanish, QLocale::Mexico, "ESM"},
    {QLocale::Italian, QLocale::Italy, "ITA"},
    {QLocale::Dutch, QLocale::Netherlands, "NLD"},
    {QLocale::Dutch, QLocale::Belgium, "NLB"},
    {QLocale::Portuguese, QLocale::Brazil, "PTB"},
    {QLocale::Portuguese, QLocale::Portugal, "PTG"},
    {QLocale::Swedish, QLocale::AnyTerritory, "SVE"},
    {QLocale::Danish, QLocale::AnyTerritory, "DAN"},
    {QLocale::NorwegianBokmal, QLocale::AnyTerritory, "NOR"},
    {QLocale::Finnish, QLocale::AnyTerritory, "FIN"},
    {QLocale::Hungarian, QLocale::AnyTerritory, "HUN"},
    {QLocale::Greek, QLocale::AnyTerritory, "ELL"},
    {QLocale::Turkish, QLocale::AnyTerritory, "TRK"},
    {QLocale::Japanese, QLocale::AnyTerritory, "JPN"},
    {QLocale::Korean, QLocale::AnyTerritory, "KOR"},
    {QLocale::Chinese, QLocale::Taiwan, "CHT"},
    {QLocale::Chinese, QLocale::AnyTerritory, "CHS"},
};

// A function-local static, so the slot exists on first use whatever the order of static
// initialisation; it owns the manager until InstallLangManager replaces it.
std::unique_ptr<TVURLangManager> &ManagerInstance()
{
    static std::unique_ptr<TVURLangManager> instance;
    return instance;
}

} // namespace

TVURLangManager::TVURLangManager() = default;
TVURLangManager::~TVURLangManager() = default;

// Whatever the order of these calls, the list ends sorted as "enu", "plk", so "enu" is the
// language MatchLanguage falls back to.
void TVURLangManager::RegisterLanguages()
{
    AddLanguage(QStringLiteral("plk"));
    AddLanguage(QStringLiteral("enu"));
}

// Inserting at the lower_bound position keeps the list sorted, which IndexOfLanguage's binary
// search relies on; a code already present, in any case, is ignored.
void TVURLangManager::AddLanguage(const QString &code)
{
    const QString lowered = code.toLower();
    const auto it = std::lower_bound(m_languages.begin(), m_languages.end(), lowered);
    if (it != m_languages.end() && *it == lowered)
        return;
    m_languages.insert(it, lowered);
}

int TVURLangManager::IndexOfLanguage(const QString &code) const
{
    const QString lowered = code.toLower();
    const auto it = std::lower_bound(m_languages.cbegin(), m_languages.cend(), lowered);
    if (it == m_languages.cend() || *it != lowered)
        return -1;
    return int(it - m_languages.cbegin());
}

// A code equal to the current one in any case keeps it; any other goes through MatchLanguage, so
// the current language is always a registered one, or empty when none is registered.
void TVURLangManager::SetLanguage(const QString &code)
{
    if (code.toLower() != m_currentLanguage)
        m_currentLanguage = MatchLanguage(code);
    KeepToolkitTexts();
}

void TVURLangManager::KeepToolkitTexts()
{
    // Installed once there is an application to install them in.
    if (m_toolkitLanguage == m_currentLanguage || !QCoreApplication::instance())
        return;
    // Recorded before loading, so a language whose Qt translation fails to load or install is not
    // retried on every call.
    m_toolkitLanguage = m_currentLanguage;
    if (m_toolkitTexts) {
        QCoreApplication::removeTranslator(m_toolkitTexts.get());
        m_toolkitTexts.reset();
    }
    const QString code = ToolkitLanguageCode(m_currentLanguage);
    // Sizes and dates in the file dialogs as the language writes them.
    QLocale::setDefault(code.isEmpty() || code == QLatin1String("en") ? QLocale::system() : QLocale(code));
    // English is Qt's own language.
    if (code.isEmpty() || code == QLatin1String("en"))
        return;
    // Kept only when it both loads and installs; otherwise it is destroyed here and Qt's texts
    // stay English.
    auto texts = std::make_unique<QTranslator>();
    if (texts->load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(texts.get()))
        m_toolkitTexts = std::move(texts);
}

// Hook for subclasses to rewrite resolved text; Translate calls it after the scan but not on its
// early return.
void TVURLangManager::AfterTranslate(QString &) const
{
}

QString TVURLangManager::Translate(const QString &text, const QString &language) const
{
    if (m_languages.size() < 2 && !text.contains(QLatin1Char('<')))
        return text;

    QString result;
    result.reserve(text.size());
    QString segment; // empty: common text
    const qsizetype length = text.size();
    qsizetype pos = 0;
    // With language "enu", "<PLK>Plik: <ENU>File: <*>%s" gives "File: %s": the tags are dropped,
    // the Polish part is skipped and the part after "<*>" is kept for every language.
    while (pos < length) {
        const QChar c = text.at(pos);
        if (c == QLatin1Char('<')) {
            const qsizetype close = text.indexOf(QLatin1Char('>'), pos + 1);
            if (close >= 0) {
                // Tag names match in any case and the segment takes the registered lower-case
                // code, so the language argument must be lower case to match anything.
                const int index = IndexOfLanguage(text.mid(pos + 1, close - pos - 1));
                if (index >= 0) {
                    segment = m_languages.at(index);
                    pos = close + 1;
                    continue;
                }
            }
            // A '<' that opens neither a registered tag nor "<*>" is ordinary text, kept or
            // skipped with the current segment.
            if (QStringView(text).mid(pos, 3) == kCommonTag) {
                segment.clear();
                pos += 3;
                continue;
            }
        }
        if (segment.isEmpty() || segment == language)
            result.append(c);
        ++pos;
    }
    AfterTranslate(result);
    return result;
}

QString TVURLangManager::TranslateCurrent(const QString &text) const
{
    return Translate(text, m_currentLanguage);
}

// Tries the code, then the code without its last letter, then the first registered language
// starting with that shorter code, then the first registered one. "ENA" becomes "en", which "enu"
// starts with; "DEU" and an empty code both give "enu".
QString TVURLangManager::MatchLanguage(const QString &code) const
{
    if (m_languages.isEmpty())
        return QString();
    QString lowered = code.toLower();
    if (IsLanguage(lowered))
        return lowered;
    lowered.chop(1);
    if (IsLanguage(lowered))
        return lowered;
    for (const QString &entry : m_languages) {
        if (entry.startsWith(lowered))
            return entry;
    }
    return m_languages.first();
}

QLocale TVURLangManager::SystemLocale() const
{
    return QLocale::system();
}

void TVURLangManager::SelectSystemLanguage()
{
    // A Polish system gives "PLK", hence "plk"; a German one gives "DEU", which MatchLanguage
    // turns into the first registered language.
    SetLanguage(MatchLanguage(LocaleAbbreviation(SystemLocale())));
}

// Only these two exact lower-case forms act; "-lang:ENU" or an unknown code is ignored.
void TVURLangManager::ApplyCommandLine(const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        if (!argument.startsWith(QLatin1String("-lang:")))
            continue;
        if (argument == QLatin1String("-lang:enu"))
            SetLanguage(QStringLiteral("enu"));
        else if (argument == QLatin1String("-lang:plk"))
            SetLanguage(QStringLiteral("plk"));
    }
}

void TVURLangManager::SetCommandLineOverride(const std::optional<QStringList> &arguments)
{
    m_commandLineOverride = arguments;
}

QStringList TVURLangManager::CommandLineArguments() const
{
    if (m_commandLineOverride)
        return *m_commandLineOverride;
    if (!QCoreApplication::instance())
        return QStringList();
    return QCoreApplication::arguments().mid(1);
}

// A SetLanguage made elsewhere lasts only until the next call when a "-lang:" argument is given.
// KeepToolkitTexts runs each time, so Qt's texts follow once the application object exists, even
// when the first call came before it.
TVURLangManager *LangManager()
{
    std::unique_ptr<TVURLangManager> &instance = ManagerInstance();
    if (!instance) {
        instance = std::make_unique<TVURLangManager>();
        instance->RegisterLanguages();
        instance->SelectSystemLanguage();
    }
    instance->ApplyCommandLine(instance->CommandLineArguments());
    instance->KeepToolkitTexts();
    return instance.get();
}

// LangManager calls RegisterLanguages and SelectSystemLanguage only when the slot is empty, so an
// installed manager must be set up beforehand; installing null makes the next call create a
// default one.
void InstallLangManager(std::unique_ptr<TVURLangManager> manager)
{
    ManagerInstance() = std::move(manager);
}

// Only the two characters backslash and n are replaced, not real line breaks.
QString TranslateText(const QString &text)
{
    QString result = LangManager()->TranslateCurrent(text);
    result.replace(QLatin1String("\\n"), QLatin1String("\r\n"));
    return result;
}

QString ToolkitLanguageCode(const QString &code)
{
    static const struct
    {
        const char *program;
        const char *toolkit;
    } kCodes[] = {{"plk", "pl"}, {"enu", "en"}, {"eng", "en"}, {"deu", "de"}, {"fra", "fr"}, {"csy", "cs"}};
    const QString lower = code.toLower();
    for (const auto &entry : kCodes) {
        if (lower == QLatin1String(entry.program))
            return QString::fromLatin1(entry.toolkit);
    }
    return QString();
}

QString LocaleAbbreviation(const QLocale &locale)
{
    const QLocale::Language language = locale.language();
    if (language == QLocale::C || language == QLocale::AnyLanguage)
        return QString();
    const QLocale::Territory territory = locale.territory();
    for (const Abbreviation &entry : kAbbreviations) {
        if (entry.language == language && entry.territory == territory)
            return QString::fromLatin1(entry.code);
    }
    for (const Abbreviation &entry : kAbbreviations) {
        if (entry.language == language && entry.territory == QLocale::AnyTerritory)
            return QString::fromLatin1(entry.code);
    }
    // For a locale without a row: the two-letter code (or Qt's default code, which can be longer),
    // upper case, plus a territory letter. English in Israel: "ENI" is Ireland's, so the "L" of
    // "IL" gives "ENL".
    QString code = QLocale::languageToCode(language, QLocale::ISO639Part1);
    if (code.isEmpty())
        code = QLocale::languageToCode(language);
    code = code.toUpper();
    // The first territory letter that gives a code no listed locale has.
    const auto taken = [](const QString &candidate) {
        for (const Abbreviation &entry : kAbbreviations) {
            if (candidate == QLatin1String(entry.code))
                return true;
        }
        return false;
    };
    const QString territoryCode = QLocale::territoryToCode(territory).toUpper();
    for (const QChar letter : territoryCode) {
        if (!taken(code + letter))
            return code + letter;
    }
    return code + QLatin1Char('X');
}

QString LanguageDisplayName(const QString &code)
{
    if (code.isEmpty())
        return QString();
    // The program's own languages are named in the interface language; the
    // system names every language in its own.
    static const struct
    {
        const char *code;
        const char *name;
    } kOwnNames[] = {
        {"plk", "<PLK>polski (Polska)<ENU>Polish (Poland)"},
        {"enu", "<PLK>angielski (Stany Zjednoczone)<ENU>English (United States)"},
        {"eng", "<PLK>angielski (Wielka Brytania)<ENU>English (United Kingdom)"},
    };
    for (const auto &own : kOwnNames) {
        if (code.compare(QLatin1String(own.code), Qt::CaseInsensitive) == 0)
            return TranslateText(QString::fromUtf8(own.name));
    }
    // The first locale Qt lists whose abbreviation matches wins; its name is built from Qt's
    // language and territory names, not translated.
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const QLocale &locale : locales) {
        if (LocaleAbbreviation(locale).compare(code, Qt::CaseInsensitive) != 0)
            continue;
        QString name = QLocale::languageToString(locale.language());
        if (locale.territory() != QLocale::AnyTerritory)
            name += QStringLiteral(" (") + QLocale::territoryToString(locale.territory()) + QLatin1Char(')');
        return name;
    }
    return QString();
}

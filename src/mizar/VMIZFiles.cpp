/*
 * Locates the Mizar installation and its programs, recognises article file names, decodes file
 * bytes and holds the table of error messages. The installation folder comes from MIZFILES or a
 * built-in default, and it always ends in a slash, so callers append file names to it directly.
 * LoadMizarMessages fills a single function-local static table from mizar.msg in that folder, and
 * MizarMessages and GetMizarMessage read the same table; a lookup before loading finds nothing.
 * FindMizarProgram prefers an executable in the installation folder over one found on the PATH.
 */
#include "VMIZFiles.h"

#include "VURFiles.h"
#include "VURLang.h"
#include "VURStrings.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>

namespace VMIZFiles {

namespace {

const char *const kDefaultMizarDir = "/usr/local/share/mizar";

// The table is built on first use, so it exists whenever it is reached, whatever the order of
// static initialisation.
TVMIZMessageTable &MessageTable()
{
    static TVMIZMessageTable table;
    return table;
}

// Accepts an optional sign followed by at least one digit and nothing else, e.g. "+12" passes
// while "-" and "1 2" fail; toInt then also refuses a value outside int's range, such as
// "99999999999".
bool IsInteger(const QString &text)
{
    bool ok = false;
    qsizetype i = 0;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i) {
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return false;
    }
    text.toInt(&ok);
    return ok;
}

bool IsUpperAsciiLetter(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

} // namespace

QString GetMizarDir()
{
    // An empty MIZFILES counts as unset.
    QString dir = qEnvironmentVariable("MIZFILES");
    if (dir.isEmpty())
        dir = QString::fromLatin1(kDefaultMizarDir);
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

QString GetMizarFilter()
{
    QString filter;
    // Builds one filter entry, titled with the translated name, whose masks are the .miz and .abs
    // masks joined by ";".
    VURFiles::BuildFileFilter({TranslateText(QStringLiteral("<PLK>Pliki Mizarowe<ENU>Mizar files"))},
                              {VURFiles::ExtensionMask(QStringLiteral(".miz")) + QLatin1Char(';')
                               + VURFiles::ExtensionMask(QStringLiteral(".abs"))},
                              filter, true);
    return filter;
}

bool IsMizarArticleName(const QString &name)
{
    // ASCII rules, whatever the locale: under Turkish rules "i" would become
    // a dotted capital and ring_1.miz would be refused.
    const auto upper = [](QChar c) {
        return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 'a' + 'A') : c;
    };
    // The name must end in a dot and exactly three characters that spell "miz" in any case, e.g.
    // "ring_1.miz" passes and "ring_1.mizar" fails on the length.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || name.size() - dot != 4)
        return false;
    for (qsizetype i = 1; i < 4; ++i) {
        if (upper(name.at(dot + i)) != QLatin1Char("MIZ"[i - 1]))
            return false;
    }
    // The part before the dot must be non-empty, must start with a letter and may hold only ASCII
    // letters, digits and underscores, so a name that includes a path or a second dot is refused.
    if (dot == 0 || !IsUpperAsciiLetter(upper(name.at(0))))
        return false;
    for (qsizetype i = 1; i < dot; ++i) {
        const QChar c = upper(name.at(i));
        if (!IsUpperAsciiLetter(c) && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('_'))
            return false;
    }
    return true;
}

QString DecodeBytes(const QByteArray &bytes, bool *wasUtf8)
{
    // Stateless decoding handles the whole array at once, and any invalid sequence sets the error
    // flag.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    const bool utf8 = !decoder.hasError();
    if (wasUtf8)
        *wasUtf8 = utf8;
    // When UTF-8 fails, Latin-1 maps every byte to a character, so no byte is dropped; wasUtf8 may
    // be null.
    return utf8 ? text : QString::fromLatin1(bytes);
}

bool TVMIZMessageTable::Load(const QString &fileName)
{
    QFile file(fileName);
    // A pipe or a device in its place would block the start.
    if (file.exists() && !QFileInfo(fileName).isFile()) {
        qWarning("%s is not a regular file; skipped", qPrintable(fileName));
        return false;
    }
    // A missing file fails here and leaves the table as it was.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Entries are appended, so after a second load the first file's entries still come first, and
    // Message finds those.
    Parse(file.readAll());
    return true;
}

void TVMIZMessageTable::Parse(const QByteArray &bytes)
{
    QString text = DecodeBytes(bytes);
    // Windows and bare-CR line ends both become "\n" before the text is split.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QString pendingKey;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = VURStrings::TrimControls(line);
        if (trimmed.isEmpty())
            continue;
        // A header has "#" in the first column and its number after the first blank; a header with
        // no blank, a non-integer number or -1 clears the pending key, so the message after it is
        // dropped.
        if (line.startsWith(QLatin1Char('#'))) {
            const qsizetype space = line.indexOf(QLatin1Char(' '));
            pendingKey = space < 0 ? QString() : line.mid(space + 1);
            if (!IsInteger(pendingKey) || pendingKey.toInt() == -1)
                pendingKey.clear();
            continue;
        }
        // Only the first non-blank line after a valid header is kept as the message; clearing the
        // key means the lines up to the next header are ignored.
        if (pendingKey.isEmpty())
            continue;
        m_entries.append({pendingKey, trimmed});
        pendingKey.clear();
    }
}

QString TVMIZMessageTable::Message(const QString &number) const
{
    // A linear search in which the first entry with an equal key wins; an unknown number gives an
    // empty string.
    for (const auto &entry : m_entries) {
        if (entry.first.compare(number, Qt::CaseInsensitive) == 0)
            return entry.second;
    }
    return QString();
}

const TVMIZMessageTable &MizarMessages()
{
    return MessageTable();
}

void LoadMizarMessages()
{
    MessageTable().Load(GetMizarDir() + QStringLiteral("mizar.msg"));
}

QString GetMizarMessage(const QString &number)
{
    const QString message = MessageTable().Message(number);
    if (!message.isEmpty())
        return message;
    // A number with no entry falls back to the translated unknown-code text.
    return TranslateText(QStringLiteral("<PLK>Nieznany kod błędu.<ENU>Unknown error code."));
}

TVMIZProgramLookup FindMizarProgram(const QString &name)
{
    TVMIZProgramLookup lookup;
    lookup.mizarDir = GetMizarDir();
    const QFileInfo inInstallation(lookup.mizarDir + name);
    // A candidate in the installation folder counts only as a regular executable file; otherwise
    // the PATH is searched, and mizarDir is filled either way so a caller can report where the
    // search looked.
    if (inInstallation.isFile() && inInstallation.isExecutable()) {
        lookup.found = true;
        lookup.path = inInstallation.absoluteFilePath();
        return lookup;
    }
    lookup.path = QStandardPaths::findExecutable(name);
    lookup.found = !lookup.path.isEmpty();
    return lookup;
}

} // namespace VMIZFiles

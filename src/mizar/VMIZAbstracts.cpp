/*
 * Parses the text of a Mizar abstract into a title and a hash of library items keyed by their
 * reference, and caches parsed abstracts per article. TVMIZAbstract::Parse takes the title from
 * the first non-blank line when that line is a "::" comment. It then scans every line for either a
 * theorem or scheme heading with a trailing reference comment, or a ":: KEY:def N" marker, and
 * StatementFrom collects each item's statement. TVMIZAbstractIndex maps an article name to its
 * file in the folder, reads and parses it once through ReadText, and keeps the result, so later
 * lookups of the same article never read the disk again.
 */
#include "VMIZAbstracts.h"

#include "VMIZFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// An abstract is at most a few hundred kilobytes; a larger file is not one.
constexpr qint64 kMaxAbstractBytes = 8 * 1024 * 1024;
// A statement longer than this is cut in a tooltip's text.
constexpr int kMaxItemLines = 16;

// The lines from `first` up to the one that ends the statement with ";".
QStringList StatementFrom(const QStringList &lines, int first)
{
    QStringList statement;
    for (int i = first; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        // Blank lines and "::" comment lines are passed over: they neither count toward the limit
        // nor end the statement.
        if (line.isEmpty() || line.startsWith(QLatin1String("::")))
            continue;
        // Once 16 lines are kept, the next line becomes "..." instead, so a statement holds at
        // most 17 entries.
        if (statement.size() == kMaxItemLines) {
            // The rest of a long statement is in the abstract.
            statement.append(QStringLiteral("..."));
            break;
        }
        statement.append(line);
        // A line ending in ";" closes the statement; without one, the statement runs to the limit
        // or to the end of the text.
        if (line.endsWith(QLatin1Char(';')))
            break;
    }
    return statement;
}

} // namespace

TVMIZAbstract TVMIZAbstract::Parse(const QString &text)
{
    // Group 1 is the keyword and group 2 the reference in the line's trailing comment, e.g.
    // "theorem :: XBOOLE_1:1" gives "XBOOLE_1:1"; the lookahead keeps the number whole, so a
    // shorter prefix of "12" never matches.
    static const QRegularExpression headed(
        QStringLiteral("^\\s*(theorem|scheme)\\b.*?::\\s*([A-Z][A-Z0-9_]*:(?:sch\\s*)?\\d+)(?![0-9])"));
    // A definition's marker is a comment line of its own, such as ":: XBOOLE_0:def 1".
    static const QRegularExpression marker(QStringLiteral("^\\s*::\\s*([A-Z][A-Z0-9_]*:def\\s*\\d+)(?![0-9])"));
    TVMIZAbstract parsed;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Only the first non-blank line is examined: it gives the title when it is a comment, and
    // otherwise the title stays empty.
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (trimmed.startsWith(QLatin1String("::")))
            parsed.m_title = trimmed.mid(2).trimmed();
        break;
    }
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (QRegularExpressionMatch match = headed.match(line); match.hasMatch()) {
            QString key = match.captured(2);
            // Spacing after ":sch" is reduced to one blank, so "XBOOLE_0:sch1" and "XBOOLE_0:sch
            // 1" are both stored as "XBOOLE_0:sch 1".
            key.replace(QRegularExpression(QStringLiteral(":sch\\s*")), QStringLiteral(":sch "));
            // The statement starts on the line after the heading, so the heading is not part of
            // the text; a scheme instead gets the word "scheme" in front.
            QStringList statement = StatementFrom(lines, i + 1);
            if (match.captured(1) == QLatin1String("scheme"))
                statement.prepend(QStringLiteral("scheme"));
            // QHash::insert replaces an earlier item with the same key, so a key that appears
            // twice keeps its last occurrence.
            parsed.m_items.insert(key, {key, statement.join(QLatin1Char('\n')), i});
            continue;
        }
        if (QRegularExpressionMatch match = marker.match(line); match.hasMatch()) {
            QString key = match.captured(1);
            key.replace(QRegularExpression(QStringLiteral(":def\\s*")), QStringLiteral(":def "));
            // The line that defines ("attr X is empty means"), then the
            // definiens.
            QStringList statement;
            // Walks back from the marker to the nearest line that is neither blank nor a comment,
            // and keeps only that one line.
            for (int k = i - 1; k >= 0; --k) {
                const QString head = lines.at(k).trimmed();
                if (head.isEmpty() || head.startsWith(QLatin1String("::")))
                    continue;
                statement.append(head);
                break;
            }
            statement.append(StatementFrom(lines, i + 1));
            parsed.m_items.insert(key, {key, statement.join(QLatin1Char('\n')), i});
        }
    }
    return parsed;
}

const TVMIZLibraryItem *TVMIZAbstract::Item(const QString &key) const
{
    const auto it = m_items.constFind(key);
    return it == m_items.constEnd() ? nullptr : &it.value();
}

TVMIZAbstractIndex::TVMIZAbstractIndex(const QString &folder)
    : m_folder(folder)
{
}

QString TVMIZAbstractIndex::FileName(const QString &article) const
{
    return m_folder + QLatin1Char('/') + article.toLower() + QStringLiteral(".abs");
}

const TVMIZAbstract *TVMIZAbstractIndex::Abstract(const QString &article)
{
    // The cache is keyed by the upper-cased name, so "xboole_0" and "XBOOLE_0" share one entry,
    // while FileName lower-cases the name for the file.
    const QString name = article.toUpper();
    if (const auto it = m_read.constFind(name); it != m_read.constEnd())
        return it.value().get();
    std::shared_ptr<TVMIZAbstract> abstract;
    if (const std::optional<QString> text = ReadText(FileName(name)))
        abstract = std::make_shared<TVMIZAbstract>(TVMIZAbstract::Parse(*text));
    // A null entry is stored too, so a missing or unreadable abstract is not tried again; a
    // returned pointer stays valid for the index's lifetime because the hash owns the abstract.
    m_read.insert(name, abstract);
    return abstract.get();
}

std::optional<QString> TVMIZAbstractIndex::ReadText(const QString &fileName)
{
    QFile file(fileName);
    const QFileInfo info(file);
    // The size is checked before the file is opened, so a file over 8 MiB is never read.
    if (!info.isFile() || info.size() > kMaxAbstractBytes || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The bytes are decoded as UTF-8, or as Latin-1 when they are not valid UTF-8.
    return VMIZFiles::DecodeBytes(file.readAll());
}

const TVMIZLibraryItem *TVMIZAbstractIndex::Item(const TVMIZReference &reference)
{
    // Labels and article references name no item; for any other kind, the article's abstract is
    // found by the reference's name and the item by its key.
    if (reference.kind == TVMIZReference::TKind::Label || reference.kind == TVMIZReference::TKind::Article)
        return nullptr;
    const TVMIZAbstract *abstract = Abstract(reference.name);
    return abstract ? abstract->Item(reference.Key()) : nullptr;
}

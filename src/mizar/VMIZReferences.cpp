#include "VMIZReferences.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

using TKind = TVMIZReference::TKind;

// The kind of a library item by the word before its number.
TKind KindOf(const QString &word)
{
    return word == QLatin1String("def")   ? TKind::Definition
           : word == QLatin1String("sch") ? TKind::Scheme
                                          : TKind::Theorem;
}

// "ARTICLE:N", "ARTICLE:def N", "ARTICLE:sch N" anywhere in the text.
const QRegularExpression &LibraryPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("(?<![A-Za-z0-9_'])([A-Z][A-Z0-9_]*):(?:(def|sch)\\s*)?(\\d+)(?![A-Za-z0-9_'])"));
    return pattern;
}

// The items of a list ("A1, XBOOLE_0:def 1, 16, def 2") from `from` up to
// the ";" or the end of the text; an item that is only a number or
// "def N" goes on with the article of the item before it.
void ScanList(const QString &text, qsizetype from, QList<TVMIZReference> &found)
{
    static const QRegularExpression item(
        QStringLiteral("\\G[\\s,()]*(?:([A-Z][A-Z0-9_]*):(?:(def|sch)\\s*)?(\\d+)|(def|sch)\\s+(\\d+)|(\\d+)|"
                       "([A-Za-z_][A-Za-z0-9_']*))"));
    QString article;
    QString lastKind;
    qsizetype at = from;
    while (at < text.size()) {
        const QRegularExpressionMatch match = item.match(text, at, QRegularExpression::NormalMatch,
                                                         QRegularExpression::AnchorAtOffsetMatchOption);
        if (!match.hasMatch() || match.capturedLength() == 0)
            break;
        at = match.capturedEnd();
        TVMIZReference reference;
        if (match.hasCaptured(1)) {
            article = match.captured(1);
            lastKind = match.captured(2);
            reference.name = article;
            reference.number = match.captured(3).toInt();
            reference.kind = KindOf(lastKind);
            reference.start = match.capturedStart(1);
            reference.end = match.capturedEnd(3);
        } else if (match.hasCaptured(5) && !article.isEmpty()) {
            reference.name = article;
            reference.number = match.captured(5).toInt();
            reference.kind = KindOf(match.captured(4));
            reference.start = match.capturedStart(4);
            reference.end = match.capturedEnd(5);
        } else if (match.hasCaptured(6) && !article.isEmpty()) {
            reference.name = article;
            reference.number = match.captured(6).toInt();
            reference.kind = KindOf(lastKind);
            reference.start = match.capturedStart(6);
            reference.end = match.capturedEnd(6);
        } else if (match.hasCaptured(7)) {
            const QString word = match.captured(7);
            // A keyword ends the list ("by A1 .= b" cannot happen, but a
            // "then" after a missing ";" can).
            static const QStringList keywords{QStringLiteral("by"), QStringLiteral("from"), QStringLiteral("then"),
                                              QStringLiteral("hence"), QStringLiteral("thus"),
                                              QStringLiteral("proof"), QStringLiteral("end")};
            if (keywords.contains(word))
                break;
            reference.kind = TKind::Label;
            reference.name = word;
            reference.start = match.capturedStart(7);
            reference.end = match.capturedEnd(7);
            article.clear();
        } else {
            continue;
        }
        found.append(reference);
    }
}

// Positions just after each "by" and "from" keyword of the text.
QList<qsizetype> ListStarts(const QString &text)
{
    static const QRegularExpression keyword(QStringLiteral("(?<![A-Za-z0-9_'])(by|from)(?![A-Za-z0-9_'])"));
    QList<qsizetype> starts;
    QRegularExpressionMatchIterator it = keyword.globalMatch(text);
    while (it.hasNext())
        starts.append(it.next().capturedEnd());
    return starts;
}

} // namespace

QString TVMIZReference::Key() const
{
    switch (kind) {
    case TKind::Theorem:
        return name + QLatin1Char(':') + QString::number(number);
    case TKind::Definition:
        return name + QStringLiteral(":def ") + QString::number(number);
    case TKind::Scheme:
        return name + QStringLiteral(":sch ") + QString::number(number);
    case TKind::Label:
    case TKind::Article:
        break;
    }
    return name;
}

namespace VMIZReferences {

QString WithoutComment(const QString &line)
{
    const qsizetype comment = line.indexOf(QLatin1String("::"));
    if (comment < 0)
        return line;
    return line.left(comment) + QString(line.size() - comment, QLatin1Char(' '));
}

QList<TVMIZReference> Scan(const QString &line, bool directive, bool listOpen)
{
    const QString text = WithoutComment(line);
    QList<TVMIZReference> found;
    if (directive) {
        // "theorems TARSKI, XBOOLE_0;": every name after the directive word.
        static const QRegularExpression name(QStringLiteral("(?<![A-Za-z0-9_'])([A-Z][A-Z0-9_]*)(?![A-Za-z0-9_'])"));
        QRegularExpressionMatchIterator it = name.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            found.append({TKind::Article, match.captured(1), 0, match.capturedStart(1), match.capturedEnd(1)});
        }
        return found;
    }
    if (listOpen)
        ScanList(text, 0, found);
    for (const qsizetype start : ListStarts(text))
        ScanList(text, start, found);
    // Library items outside the lists (a "from" scheme, a text that quotes one).
    QRegularExpressionMatchIterator it = LibraryPattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const qsizetype start = match.capturedStart(1);
        const bool known = std::any_of(found.begin(), found.end(),
                                       [start](const TVMIZReference &r) { return r.start == start; });
        if (known)
            continue;
        found.append({KindOf(match.captured(2)), match.captured(1), match.captured(3).toInt(), start,
                      match.capturedEnd(3)});
    }
    std::sort(found.begin(), found.end(),
              [](const TVMIZReference &a, const TVMIZReference &b) { return a.start < b.start; });
    return found;
}

std::optional<TVMIZReference> At(const QString &line, qsizetype column, bool directive, bool listOpen)
{
    for (const TVMIZReference &reference : Scan(line, directive, listOpen)) {
        if (column >= reference.start && column < reference.end)
            return reference;
    }
    return std::nullopt;
}

bool EndsInOpenList(const QString &line, bool listOpen)
{
    const QString text = WithoutComment(line).trimmed();
    if (!text.endsWith(QLatin1Char(',')))
        return false;
    const QList<qsizetype> starts = ListStarts(text);
    // A list begun on this line, or one this line only goes on with.
    if (!starts.isEmpty())
        return !text.mid(starts.last()).contains(QLatin1Char(';'));
    return listOpen && !text.contains(QLatin1Char(';'));
}

int FindLabel(const QStringList &lines, const QString &label, int before)
{
    if (label.isEmpty())
        return -1;
    // "A1:" at a statement's start (after "theorem", "then", "hence"...),
    // ":Def1:" on a line of its own; never "A1:=" nor "ART:1".
    const QRegularExpression definition(QStringLiteral("(?:^|[\\s;:])") + QRegularExpression::escape(label)
                                        + QStringLiteral(":(?![=0-9])"));
    for (int i = std::min(before, int(lines.size())) - 1; i >= 0; --i) {
        const QString text = WithoutComment(lines.at(i));
        const QRegularExpressionMatch match = definition.match(text);
        if (!match.hasMatch())
            continue;
        // Not a library reference ("XBOOLE_0:def 1" has no label "XBOOLE_0").
        const qsizetype end = match.capturedEnd();
        if (end < text.size() && text.mid(end).startsWith(QLatin1String("def ")))
            continue;
        if (end < text.size() && text.mid(end).startsWith(QLatin1String("sch ")))
            continue;
        return i;
    }
    return -1;
}

QString LabelStatement(const QStringList &lines, int line, const QString &label, int maxLines)
{
    if (line < 0 || line >= lines.size())
        return QString();
    QStringList statement;
    QString first = WithoutComment(lines.at(line));
    const qsizetype at = first.indexOf(label + QLatin1Char(':'));
    if (at >= 0)
        first = first.mid(at + label.size() + 1);
    QString text = first;
    for (int i = line; i < lines.size() && int(statement.size()) < maxLines; ++i) {
        if (i > line)
            text = WithoutComment(lines.at(i));
        const qsizetype end = text.indexOf(QLatin1Char(';'));
        if (end >= 0) {
            statement.append(text.left(end + 1).trimmed());
            break;
        }
        // A definition's label stands alone above its statement; "proof"
        // ends what a theorem states.
        const QString trimmed = text.trimmed();
        if (trimmed == QLatin1String("proof") || trimmed.endsWith(QLatin1String(" proof"))) {
            statement.append(trimmed.chopped(5).trimmed());
            break;
        }
        if (!trimmed.isEmpty())
            statement.append(trimmed);
    }
    statement.removeAll(QString());
    // What is stated, without its justification.
    static const QRegularExpression justification(QStringLiteral("\\s+(?:by|from)\\s[^;]*;$"));
    QString joined = statement.join(QLatin1Char('\n'));
    joined.replace(justification, QStringLiteral(";"));
    return joined;
}

} // namespace VMIZReferences

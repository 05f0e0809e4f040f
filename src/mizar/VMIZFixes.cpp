/*
 * Plans and applies automatic edits for five Mizar error codes that "::>" marker lines report in
 * an article. Plan strips comments from every line, numbers the non-marker lines, and matches each
 * fixable issue on a marker to an .err entry to get a precise column. It then hands the stripped
 * line to one of the Plan helpers, which either sets a change range and replacement on the fix or
 * records a skip reason. Edits groups the planned fixes by line, applies each line's changes
 * together, removes the fixed issues from their markers and drops explanations of codes no issue
 * still uses. Applied performs the resulting line edits from the bottom up.
 */
#include "VMIZFixes.h"

#include "VMIZIssues.h"
#include "VMIZReferences.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>

namespace {

bool IsIdentifier(QChar c)
{
    // Only ASCII letters, digits, "_" and "'" count, so a non-ASCII letter ends an identifier.
    return c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('\''));
}

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool IsMarker(const QString &line)
{
    return line.startsWith(QLatin1String("::>"));
}

// The identifier whose last character is at `last`; -1 when there is none.
qsizetype IdentifierStart(const QString &text, qsizetype last)
{
    if (last < 0 || last >= text.size() || !IsIdentifier(text.at(last)))
        return -1;
    qsizetype start = last;
    while (start > 0 && IsIdentifier(text.at(start - 1)))
        --start;
    return start;
}

// The range that takes an item [start, end) out of its list with one of its
// commas; false when no comma of this line is beside it.
bool ListItemRange(const QString &code, qsizetype start, qsizetype end, qsizetype &from, qsizetype &to)
{
    // A comma before the item is preferred, with the range running from that comma to the item's
    // end, so taking B out of "A, B" leaves "A"; otherwise a comma after the item is taken along
    // with the blanks that follow it, so taking A out leaves "B".
    qsizetype before = start - 1;
    while (before >= 0 && IsBlank(code.at(before)))
        --before;
    if (before >= 0 && code.at(before) == QLatin1Char(',')) {
        from = before;
        to = end;
        return true;
    }
    qsizetype after = end;
    while (after < code.size() && IsBlank(code.at(after)))
        ++after;
    if (after < code.size() && code.at(after) == QLatin1Char(',')) {
        ++after;
        while (after < code.size() && IsBlank(code.at(after)))
            ++after;
        from = start;
        to = after;
        return true;
    }
    return false;
}

void Change(TVMIZFix &fix, qsizetype from, qsizetype to, const QString &replacement = QString())
{
    fix.start = int(from);
    fix.end = int(to);
    fix.replacement = replacement;
}

void Skip(TVMIZFix &fix, const char *reason)
{
    fix.skipped = QString::fromUtf8(reason);
}

// 602: the reference that ends at the column, out of its "by" list.
void PlanReference(TVMIZFix &fix, const QString &code, qsizetype last, bool listOpen)
{
    const QList<TVMIZReference> references = VMIZReferences::Scan(code, false, listOpen);
    // The reference wanted is the one whose end equals last + 1, that is, whose last character is
    // at the column.
    const auto found = std::find_if(references.begin(), references.end(),
                                    [last](const TVMIZReference &r) { return r.end == last + 1; });
    if (found == references.end())
        return Skip(fix, "<PLK>W tym miejscu nie kończy się odwołanie.<ENU>No reference ends there.");
    const TVMIZReference &reference = *found;
    const qsizetype start = reference.start;
    const qsizetype end = reference.end;
    // "ORDINAL1:5,16": a number after it goes on with its article, which stays.
    const auto next = found + 1;
    // When this reference carries the article and colon ("ORDINAL1:5") and the next one has the
    // same kind and article but no colon of its own ("16"), only this number and the separators up
    // to the next are cut, so "ORDINAL1:5,16" becomes "ORDINAL1:16".
    const qsizetype colon = code.indexOf(QLatin1Char(':'), start);
    if (next != references.end() && colon >= 0 && colon < end && next->kind == reference.kind
        && next->name == reference.name && code.mid(next->start, next->end - next->start).indexOf(QLatin1Char(':')) < 0) {
        qsizetype after = end;
        while (after < next->start && (IsBlank(code.at(after)) || code.at(after) == QLatin1Char(',')))
            ++after;
        if (after == next->start) {
            qsizetype numberStart = colon + 1;
            return Change(fix, numberStart, next->start);
        }
    }
    qsizetype from = 0, to = 0;
    // Otherwise the reference goes out together with a neighbouring comma on the same line.
    if (ListItemRange(code, start, end, from, to))
        return Change(fix, from, to);
    // The only reference: its "by" goes with it.
    static const QRegularExpression by(QStringLiteral("\\s*\\bby\\s*$"));
    // With no comma beside it, the reference goes together with the "by" before it and the blanks
    // ahead of that "by", e.g. "A by B1;" becomes "A;".
    const QRegularExpressionMatch match = by.match(code.left(start));
    if (match.hasMatch())
        return Change(fix, match.capturedStart(), end);
    Skip(fix, "<PLK>Lista odwołań ciągnie się przez kilka linii albo należy do schematu.<ENU>The list goes on over "
              "lines or belongs to a scheme.");
}

// 601: the label that ends at the column (in the first columns when there
// is none), with its colon.
void PlanLabel(TVMIZFix &fix, const QString &code, qsizetype last)
{
    // With no column, the label is taken as the identifier at the first non-blank position; one
    // that ends past the third column is refused, so "A1:" is taken while "Th12:" is skipped.
    if (last < 0) {
        // errflag's "::>,601": a label at the start of the line.
        qsizetype first = 0;
        while (first < code.size() && IsBlank(code.at(first)))
            ++first;
        last = first;
        while (last + 1 < code.size() && IsIdentifier(code.at(last + 1)))
            ++last;
        if (last > 2)
            return Skip(fix, "<PLK>Na początku linii nie ma etykiety.<ENU>There is no label at the start of the line.");
    }
    const qsizetype start = IdentifierStart(code, last);
    // The colon may follow the label after blanks; without a colon there is no label to take.
    qsizetype colon = last + 1;
    while (colon < code.size() && IsBlank(code.at(colon)))
        ++colon;
    if (start < 0 || colon >= code.size() || code.at(colon) != QLatin1Char(':'))
        return Skip(fix, "<PLK>W tym miejscu nie kończy się etykieta.<ENU>No label ends there.");
    qsizetype before = start - 1;
    while (before >= 0 && IsBlank(code.at(before)))
        --before;
    if (before < 0) {
        // At the start of the line: blanks keep the text where it was.
        return Change(fix, start, colon + 1, QString(colon + 1 - start, QLatin1Char(' ')));
    }
    qsizetype from = start;
    qsizetype to = colon + 1;
    // ":Def3:" goes whole.
    if (code.at(start - 1) == QLatin1Char(':'))
        from = start - 1;
    // Blanks after the colon go with the label; when that reaches the end of the line or a ";",
    // the blanks before the label go too, so no blank is left hanging before the ";".
    while (to < code.size() && IsBlank(code.at(to)))
        ++to;
    if (to == code.size() || code.at(to) == QLatin1Char(';'))
        while (from > 0 && IsBlank(code.at(from - 1)))
            --from;
    Change(fix, from, to);
}

// 706, 709: the directive entry that ends at the column, with its comma; an
// emptied directive goes whole.
void PlanEntry(TVMIZFix &fix, const QStringList &codes, int line, qsizetype last)
{
    static const QRegularExpression keyword(QStringLiteral(
        "\\b(vocabularies|notations|constructors|registrations|definitions|equalities|expansions|theorems|schemes|"
        "requirements)\\b"));
    const QString &code = codes.at(line);
    const qsizetype start = IdentifierStart(code, last);
    const bool ends = last + 1 >= code.size() || !IsIdentifier(code.at(last + 1));
    // The column must end an identifier that starts with an upper-case letter, the form an article
    // name has here.
    if (start < 0 || !ends || !code.at(start).isUpper())
        return Skip(fix, "<PLK>W tym miejscu nie kończy się nazwa artykułu.<ENU>No article name ends there.");
    QString directive;
    // Looks back at most 20 lines for the last directive keyword after the nearest ";"; on the
    // name's own line only the text before the name is searched, and the scan stops at the first
    // line that holds a ";".
    for (int l = line; l >= 0 && l > line - 20 && directive.isEmpty(); --l) {
        const QString part = l == line ? code.left(start) : codes.at(l);
        const qsizetype semicolon = part.lastIndexOf(QLatin1Char(';'));
        QRegularExpressionMatchIterator it = keyword.globalMatch(part.mid(semicolon + 1));
        while (it.hasNext())
            directive = it.next().captured(1);
        if (semicolon >= 0)
            break;
    }
    // Code 709 expects the name in vocabularies, and 706 expects it in theorems or schemes.
    const bool vocabulary = fix.code == 709;
    if (vocabulary ? directive != QLatin1String("vocabularies")
                   : directive != QLatin1String("theorems") && directive != QLatin1String("schemes"))
        return Skip(fix, "<PLK>Nazwa nie stoi w oczekiwanej dyrektywie.<ENU>The name is not in the directive "
                         "expected.");
    qsizetype from = 0, to = 0;
    if (ListItemRange(code, start, last + 1, from, to))
        return Change(fix, from, to);
    // A directive that holds nothing but this name goes as a whole line; removesLine makes Edits
    // drop that line instead of editing it.
    static const QRegularExpression alone(QStringLiteral("^\\s*(vocabularies|theorems|schemes)\\s+[A-Z0-9_']+\\s*;\\s*$"));
    if (alone.match(code).hasMatch()) {
        fix.removesLine = true;
        return Change(fix, 0, code.size());
    }
    Skip(fix, "<PLK>Dyrektywa ciągnie się przez kilka linii.<ENU>The directive goes on over lines.");
}

// 603: the "then" of the step (or its "hence", which becomes "thus").
void PlanLinking(TVMIZFix &fix, const QStringList &codes, int line, qsizetype last)
{
    static const QRegularExpression linking(QStringLiteral("\\b(then|hence)\\b"));
    // Searches back from the column, at most 20 lines, for the last "then" or "hence" after the
    // nearest ";", and moves the fix to the line where the word is found.
    for (int l = line; l >= 0 && l > line - 20; --l) {
        const QString part = l == line ? codes.at(l).left(last + 1) : codes.at(l);
        const qsizetype semicolon = part.lastIndexOf(QLatin1Char(';'));
        QRegularExpressionMatch found;
        QRegularExpressionMatchIterator it = linking.globalMatch(part, semicolon + 1);
        while (it.hasNext())
            found = it.next();
        if (found.hasMatch()) {
            fix.line = l;
            if (found.captured(1) == QLatin1String("hence"))
                return Change(fix, found.capturedStart(1), found.capturedEnd(1), QStringLiteral("thus"));
            // "then" goes together with the blanks after it, e.g. "then x = y;" becomes "x = y;".
            qsizetype to = found.capturedEnd(1);
            while (to < part.size() && IsBlank(part.at(to)))
                ++to;
            return Change(fix, found.capturedStart(1), to);
        }
        if (semicolon >= 0)
            break;
    }
    Skip(fix, "<PLK>Krok nie zaczyna się od then ani hence.<ENU>The step does not begin with then or hence.");
}

QString ApplyChanges(const QString &line, QList<const TVMIZFix *> fixes)
{
    // Changes run from the rightmost start leftwards, so each replacement leaves the columns of
    // the changes still to come where they were planned.
    std::sort(fixes.begin(), fixes.end(), [](const TVMIZFix *a, const TVMIZFix *b) { return a->start > b->start; });
    QString text = line;
    // limit is the start of the last change applied, and it begins past the line's end so that the
    // first change is never refused.
    int limit = int(line.size()) + 1;
    for (const TVMIZFix *fix : std::as_const(fixes)) {
        // Overlapping changes: the later one waits for another run.
        if (fix->end > limit)
            continue;
        text.replace(fix->start, fix->end - fix->start, fix->replacement);
        limit = fix->start;
    }
    // Blanks a removal left at the end go too, unless the line had them.
    if (!line.isEmpty() && !IsBlank(line.back()))
        while (!text.isEmpty() && IsBlank(text.back()))
            text.chop(1);
    return text;
}

} // namespace

namespace VMIZFixes {

bool IsFixable(int code)
{
    // These are the five codes for which Plan has a helper.
    return code == 601 || code == 602 || code == 603 || code == 706 || code == 709;
}

QList<TVMIZErrEntry> ParseErr(const QString &text)
{
    QList<TVMIZErrEntry> entries;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // A line counts only when it holds exactly three whitespace-separated integers; every
        // other line is skipped.
        const QStringList fields = line.simplified().split(QLatin1Char(' '));
        if (fields.size() != 3)
            continue;
        bool ok[3] = {};
        const TVMIZErrEntry entry{fields[0].toInt(&ok[0]), fields[1].toInt(&ok[1]), fields[2].toInt(&ok[2])};
        if (ok[0] && ok[1] && ok[2])
            entries.append(entry);
    }
    return entries;
}

QList<TVMIZFix> Plan(const QStringList &lines, const QSet<int> &codes, const QList<TVMIZErrEntry> &err)
{
    QStringList code;
    code.reserve(lines.size());
    // textLine gives each non-marker line its 1-based number among non-marker lines, which is what
    // .err lines are compared with; marker lines keep -1.
    QList<int> textLine(lines.size(), -1);
    int counted = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        code.append(VMIZReferences::WithoutComment(lines.at(i)));
        if (!IsMarker(lines.at(i)))
            textLine[i] = ++counted;
    }
    QList<TVMIZFix> fixes;
    QList<bool> used(err.size(), false);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!IsMarker(lines.at(i)))
            continue;
        // A marker refers to the nearest text line above it, past any other markers; a marker with
        // no text line above it is skipped.
        int lastText = int(i) - 1;
        while (lastText >= 0 && IsMarker(lines.at(lastText)))
            --lastText;
        if (lastText < 0)
            continue;
        const QList<TVMIZIssue> issues = TVMIZIssues::ParseMarker(lines.at(i).toUtf8(), int(i), lastText);
        for (qsizetype k = 0; k < issues.size(); ++k) {
            const TVMIZIssue &issue = issues.at(k);
            // An empty codes set means every fixable code.
            if (!IsFixable(issue.number) || (!codes.isEmpty() && !codes.contains(issue.number)))
                continue;
            TVMIZFix fix;
            fix.code = issue.number;
            fix.markerLine = int(i);
            fix.markerIndex = int(k);
            fix.line = issue.line;
            // The run's own position, where it left one for this issue.
            int column = issue.column;
            // Each .err entry is used at most once. It must have the issue's code and text line,
            // and either the same column or, for an issue with column 0, a column up to 3; the
            // first such entry supplies the column.
            for (qsizetype e = 0; e < err.size(); ++e) {
                const TVMIZErrEntry &entry = err.at(e);
                if (used[e] || entry.code != issue.number || entry.line != textLine[issue.line])
                    continue;
                if (issue.column == 0 ? entry.column <= 3 : entry.column == issue.column) {
                    used[e] = true;
                    column = entry.column;
                    break;
                }
            }
            const qsizetype last = column - 1;
            // listOpen comes from the stripped line above and goes to the reference scan.
            const bool listOpen = issue.line > 0 && VMIZReferences::EndsInOpenList(code.at(issue.line - 1));
            switch (issue.number) {
            case 602:
                PlanReference(fix, code.at(issue.line), last, listOpen);
                break;
            case 603:
                PlanLinking(fix, code, issue.line, last);
                break;
            case 601:
                // Column 0 means no column, and PlanLabel then looks for the label at the line's
                // start.
                PlanLabel(fix, code.at(issue.line), column > 0 ? last : -1);
                break;
            default:
                PlanEntry(fix, code, issue.line, last);
                break;
            }
            // before is read only after planning because PlanLinking may move the fix to an
            // earlier line; after is previewed only for a change that edits the line rather than
            // removing it.
            fix.before = lines.at(fix.line);
            if (fix.skipped.isEmpty() && !fix.removesLine)
                fix.after = ApplyChanges(fix.before, {&fix});
            fixes.append(fix);
        }
    }
    return fixes;
}

QList<TVMIZLineEdit> Edits(const QStringList &lines, const QList<TVMIZFix> &fixes)
{
    QMap<int, QList<const TVMIZFix *>> byLine;
    QMap<int, QList<int>> marks;
    QSet<int> fixedCodes;
    for (const TVMIZFix &fix : fixes) {
        // Skipped fixes take no part; the rest are grouped by line, and their issue indexes by
        // marker line.
        if (!fix.skipped.isEmpty())
            continue;
        byLine[fix.line].append(&fix);
        marks[fix.markerLine].append(fix.markerIndex);
        fixedCodes.insert(fix.code);
    }
    QMap<int, TVMIZLineEdit> edits;
    for (auto it = byLine.cbegin(); it != byLine.cend(); ++it) {
        // A line with any removing fix goes whole; otherwise all its fixes pass through
        // ApplyChanges together, where an overlapping change is dropped.
        const bool removed = std::any_of(it->begin(), it->end(), [](const TVMIZFix *fix) { return fix->removesLine; });
        edits.insert(it.key(), {it.key(), removed, removed ? QString() : ApplyChanges(lines.at(it.key()), *it)});
    }
    // The fixed issues' numbers leave their markers.
    for (auto it = marks.cbegin(); it != marks.cend(); ++it) {
        QString marker = lines.at(it.key());
        const QList<TVMIZIssue> found = TVMIZIssues::ParseMarker(marker.toUtf8(), it.key(), it.key());
        QList<int> indexes = *it;
        // Indexes are handled from the highest down, so taking out one issue's text does not shift
        // the positions of the issues before it.
        std::sort(indexes.begin(), indexes.end(), std::greater<int>());
        for (const int index : std::as_const(indexes)) {
            if (index >= found.size())
                continue;
            const TVMIZIssue &issue = found.at(index);
            const int length = issue.markerEnd - issue.markerStart;
            // An issue whose text starts with "*" is overwritten with blanks rather than cut, so
            // the rest of the marker keeps its columns.
            if (marker.at(issue.markerStart) == QLatin1Char('*'))
                marker.replace(issue.markerStart, length, QString(length, QLatin1Char(' ')));
            else
                marker.remove(issue.markerStart, length);
        }
        // A marker left with no issue is removed; otherwise only its trailing blanks are trimmed.
        const bool empty = TVMIZIssues::ParseMarker(marker.toUtf8(), it.key(), it.key()).isEmpty();
        while (marker.endsWith(QLatin1Char(' ')))
            marker.chop(1);
        edits.insert(it.key(), {it.key(), empty, empty ? QString() : marker});
    }
    // Explanations of the codes no issue has any more.
    const QStringList after = Applied(lines, edits.values());
    QSet<int> remaining;
    const TVMIZIssues left = TVMIZIssues::Parse(after.join(QLatin1Char('\n')).toUtf8());
    for (const TVMIZIssue &issue : left.Issues())
        remaining.insert(issue.number);
    int explanations = 0;
    int removedExplanations = 0;
    int separator = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        int code = 0;
        QString message;
        if (TVMIZIssues::ParseExplanation(lines.at(i).toUtf8(), code, message)) {
            ++explanations;
            if (fixedCodes.contains(code) && !remaining.contains(code)) {
                edits.insert(int(i), {int(i), true, QString()});
                ++removedExplanations;
            }
        } else if (lines.at(i).trimmed() == QLatin1String("::>") && explanations == 0) {
            separator = int(i);
        }
    }
    if (explanations > 0 && removedExplanations == explanations && separator >= 0)
        edits.insert(separator, {separator, true, QString()});
    QList<TVMIZLineEdit> ordered = edits.values();
    // QMap gives the edits in ascending line order, and reversing the list returns them bottom-up.
    std::reverse(ordered.begin(), ordered.end());
    return ordered;
}

QStringList Applied(QStringList lines, const QList<TVMIZLineEdit> &edits)
{
    QList<TVMIZLineEdit> ordered = edits;
    // Edits run from the highest line down, so removing a line never moves a line that a pending
    // edit targets; an edit outside the list is ignored.
    std::sort(ordered.begin(), ordered.end(), [](const TVMIZLineEdit &a, const TVMIZLineEdit &b) { return a.line > b.line; });
    for (const TVMIZLineEdit &edit : std::as_const(ordered)) {
        if (edit.line < 0 || edit.line >= lines.size())
            continue;
        if (edit.remove)
            lines.removeAt(edit.line);
        else
            lines[edit.line] = edit.text;
    }
    return lines;
}

} // namespace VMIZFixes

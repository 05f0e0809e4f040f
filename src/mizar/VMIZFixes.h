#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// A position a run left in the article's ".err" file: 1-based line (of the
// article without its "::>" lines) and column, and the error number.
struct TVMIZErrEntry
{
    int line = 0;
    int column = 0;
    int code = 0;
};

// The fix of one detector finding: what it changes in which line. A fix
// that cannot be made safely says why and changes nothing.
struct TVMIZFix
{
    int code = 0;
    // 0-based lines of the marker and of the text it changes.
    int markerLine = 0;
    int line = 0;
    // Which number of its marker line the issue is (0 for the first).
    int markerIndex = 0;
    // The line before and after this fix alone; removesLine when the fix
    // takes the whole line (an emptied directive).
    QString before;
    QString after;
    bool removesLine = false;
    // Why the fix is skipped; empty when it can be made.
    QString skipped;
    // The change: characters [start, end) of the line become replacement.
    int start = 0;
    int end = 0;
    QString replacement;
};

// A change of one line of the article: its new text, or its removal.
struct TVMIZLineEdit
{
    int line = 0;
    bool remove = false;
    QString text;

    bool operator==(const TVMIZLineEdit &other) const = default;
};

// Fixes for what the detectors find superfluous: a reference (602), a
// "then" or "hence" linking (603), a label (601), a "theorems" or
// "schemes" entry (706), a "vocabularies" entry (709).
namespace VMIZFixes {

bool IsFixable(int code);
// The entries of a ".err" file's text ("238 21 144" a line).
QList<TVMIZErrEntry> ParseErr(const QString &text);
// The fixes of the article's issues of the codes (every fixable code when
// codes is empty), in the order of the article. The ".err" positions are
// used where they match an issue; the marker's column otherwise. Texts
// (the reasons of skipped fixes) are bilingual literals, to be translated.
QList<TVMIZFix> Plan(const QStringList &lines, const QSet<int> &codes = {}, const QList<TVMIZErrEntry> &err = {});
// What applying the fixes changes, bottom line first: the fixed lines, the
// issues' marks (a marker line left without a number goes), and the
// explanation lines of codes no issue has any more (with the "::>" line
// above them when none is left). Skipped fixes are left out.
QList<TVMIZLineEdit> Edits(const QStringList &lines, const QList<TVMIZFix> &fixes);
// The lines after the edits.
QStringList Applied(QStringList lines, const QList<TVMIZLineEdit> &edits);

} // namespace VMIZFixes

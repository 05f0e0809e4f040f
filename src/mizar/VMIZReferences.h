#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// A reference in Mizar text: a label in a "by" or "from" list, a library
// theorem ("XBOOLE_1:1"), definition ("FUNCT_1:def 1") or scheme
// ("NAT_1:sch 2"), or an article named in the environ's directives.
struct TVMIZReference
{
    enum class TKind { Label, Theorem, Definition, Scheme, Article };

    TKind kind = TKind::Label;
    // The label, or the article in capitals.
    QString name;
    // The theorem's, definition's or scheme's number.
    int number = 0;
    // Where the reference stands in its line: [start, end).
    qsizetype start = 0;
    qsizetype end = 0;

    // The library reference as the abstracts write it ("XBOOLE_0:def 1");
    // the name alone for labels and articles.
    QString Key() const;
    bool operator==(const TVMIZReference &other) const = default;
};

namespace VMIZReferences {

// The references of one line, left to right, none from its comment. A line
// of the environ (directive) names articles; listOpen says that the line
// goes on with a "by" list the line above left open after a comma.
QList<TVMIZReference> Scan(const QString &line, bool directive = false, bool listOpen = false);
// The reference the column lies on.
std::optional<TVMIZReference> At(const QString &line, qsizetype column, bool directive = false,
                                 bool listOpen = false);
// Whether a line ends inside a "by" list (its last text is a comma), one it
// begins or, with listOpen, one it goes on with.
bool EndsInOpenList(const QString &line, bool listOpen = false);

// The line (0-based) of the nearest definition of the label above the line
// `before`: "A1:", "Th12:" after "theorem", ":Def3:" in a definition; -1
// when there is none.
int FindLabel(const QStringList &lines, const QString &label, int before);
// The statement a label stands for: from its definition to the ";" that
// ends it, at most `maxLines` lines, without the label itself.
QString LabelStatement(const QStringList &lines, int line, const QString &label, int maxLines = 12);

// The part of a line before its comment ("::"), blanked out where the
// comment was, so that columns stay.
QString WithoutComment(const QString &line);

} // namespace VMIZReferences

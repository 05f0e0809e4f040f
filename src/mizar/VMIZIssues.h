#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

// One issue the Mizar programs flagged in an article: a number on a "::>"
// marker line, which stands below the line it is about.
struct TVMIZIssue
{
    // 0-based line of the text the issue is about.
    int line = 0;
    // 1-based column of its "*"; 0 for an issue in the first three
    // columns, which errflag writes as "::>,601" without one.
    int column = 0;
    // 0-based line of the marker.
    int markerLine = 0;
    int number = 0;
    // Where its "*N" or ",N" stands in the marker line: [markerStart, markerEnd).
    int markerStart = 0;
    int markerEnd = 0;

    bool operator==(const TVMIZIssue &other) const = default;
};

// The "::>" lines of an article: the issues of the marker lines and the
// messages of the explanation lines at the end ("::> 144: Unknown label").
class TVMIZIssues
{
public:
    // From the article's UTF-8 bytes, in one pass without copying them.
    static TVMIZIssues Parse(QByteArrayView text);
    // The issues of one marker line ("::>      *4,4   *144", "::>,601"),
    // given the line it stands below; none for other lines.
    static QList<TVMIZIssue> ParseMarker(QByteArrayView line, int markerLine, int textLine);
    // The number and message of an explanation line; false for other lines.
    static bool ParseExplanation(QByteArrayView line, int &number, QString &message);

    const QList<TVMIZIssue> &Issues() const { return m_issues; }
    // The article's own message for a number; empty when it has none.
    QString Explanation(int number) const { return m_explanations.value(number); }

private:
    QList<TVMIZIssue> m_issues;
    QHash<int, QString> m_explanations;
};

/*
 * Collects the "::>" lines of an article from its bytes. Parse walks the text line by line. An
 * explanation line ("::> 144: ...") goes into the number-to-message map. Any other "::>" line is
 * read by ParseMarker as issues about the last line that was not a "::>" line.
 */
#include "VMIZIssues.h"

#include <cstring>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsMarkerStart(QByteArrayView line)
{
    return line.size() >= 3 && line[0] == ':' && line[1] == ':' && line[2] == '>';
}

} // namespace

QList<TVMIZIssue> TVMIZIssues::ParseMarker(QByteArrayView line, int markerLine, int textLine)
{
    QList<TVMIZIssue> issues;
    if (!IsMarkerStart(line))
        return issues;
    int column = 0;
    for (qsizetype i = 3; i < line.size(); ++i) {
        const char c = line[i];
        if (c != '*' && c != ',')
            continue;
        if (i + 1 >= line.size() || !IsDigit(line[i + 1]))
            continue;
        // A "*" stands in the issue's column; a "," adds a number to the
        // column before it.
        if (c == '*')
            column = int(i) + 1;
        int number = 0;
        qsizetype j = i + 1;
        // The cap keeps the number within an int. Digits left after it are passed over by the
        // outer loop, being neither "*" nor ",".
        for (; j < line.size() && IsDigit(line[j]) && number < 100000; ++j)
            number = number * 10 + (line[j] - '0');
        issues.append({textLine, column, markerLine, number, int(i), int(j)});
        i = j - 1;
    }
    return issues;
}

bool TVMIZIssues::ParseExplanation(QByteArrayView line, int &number, QString &message)
{
    if (!IsMarkerStart(line))
        return false;
    qsizetype i = 3;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    // At least one blank must follow "::>", then a number followed by ":". No marker line has that
    // form.
    if (i == 3 || i >= line.size() || !IsDigit(line[i]))
        return false;
    int value = 0;
    for (; i < line.size() && IsDigit(line[i]) && value < 100000; ++i)
        value = value * 10 + (line[i] - '0');
    if (i >= line.size() || line[i] != ':')
        return false;
    number = value;
    message = QString::fromUtf8(line.sliced(i + 1)).trimmed();
    return true;
}

TVMIZIssues TVMIZIssues::Parse(QByteArrayView text)
{
    TVMIZIssues result;
    int line = 0;
    // A marker before any text line has nothing to belong to and is dropped.
    int lastTextLine = -1;
    qsizetype start = 0;
    const qsizetype size = text.size();
    // Lines are counted over the whole text, "::>" lines included, so issue lines and marker lines
    // index the same list of lines. A text ending in "\n" yields a last, empty line.
    while (start <= size) {
        const void *found = start < size ? std::memchr(text.data() + start, '\n', size_t(size - start)) : nullptr;
        const qsizetype end = found ? static_cast<const char *>(found) - text.data() : size;
        QByteArrayView content = text.sliced(start, end - start);
        if (content.endsWith('\r'))
            content.chop(1);
        if (IsMarkerStart(content)) {
            int number = 0;
            QString message;
            if (ParseExplanation(content, number, message))
                result.m_explanations.insert(number, message);
            else if (lastTextLine >= 0)
                result.m_issues.append(ParseMarker(content, line, lastTextLine));
        } else {
            lastTextLine = line;
        }
        if (!found)
            break;
        start = end + 1;
        ++line;
    }
    return result;
}

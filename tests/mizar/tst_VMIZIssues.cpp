/*
 * Checks that TVMIZIssues::Parse finds the issues an error-annotated Mizar article carries on its
 * "::>" lines, and the explanations given for their numbers. Small hand-made texts pin each marker
 * form exactly. The realRuns pair compares every captured run's annotated "after.miz" with the
 * ".err" file beside it. Issues are flattened to "line column number" strings so that whole lists,
 * order included, compare in one step.
 */
#include "VMIZIssues.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

const QString kRuns = QStringLiteral(QUILL_SAMPLES_DIR "/runs");

QByteArray ReadFile(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "line column number" of each issue, 1-based as a ".err" has them.
QStringList Described(const QList<TVMIZIssue> &issues)
{
    QStringList described;
    for (const TVMIZIssue &issue : issues)
        described.append(QStringLiteral("%1 %2 %3").arg(issue.line + 1).arg(issue.column).arg(issue.number));
    return described;
}

} // namespace

class tst_VMIZIssues : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void markers_data();
    void markers();
    void explanations();
    void realRuns_data();
    void realRuns();
};

void tst_VMIZIssues::markers_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("expected");
    // A star's column is its place on the marker line counted from 1, so "*4" after "::>  " is
    // column 6, and every number of a comma list takes that same column. A comma right after "::>"
    // gives column 0, and a second marker line still points at the last text line above it.
    QTest::newRow("two stars") << QByteArray("    x in D \\/ X by A7,TARSKI:99;\n::>                 *144      *192\n")
                               << QStringList{"1 21 144", "1 31 192"};
    QTest::newRow("comma adds to the column") << QByteArray("a\n::>  *4,4,144\n") << QStringList{"1 6 4", "1 6 4", "1 6 144"};
    QTest::newRow("first columns") << QByteArray("A9: x = x;\n::>,601\n") << QStringList{"1 0 601"};
    QTest::newRow("below another marker")
        << QByteArray("x\ny\n::>  *4\n::>    *5\n") << QStringList{"2 6 4", "2 8 5"};
    QTest::newRow("CR LF") << QByteArray("x\r\n::>  *4\r\n") << QStringList{"1 6 4"};
    QTest::newRow("explanations are no issues")
        << QByteArray("x\n::>\n::> 4: This inference is not accepted\n") << QStringList();
    // With no text line above it, the marker has nothing to point at and is dropped.
    QTest::newRow("marker before any text") << QByteArray("::>  *4\nx\n") << QStringList();
    QTest::newRow("comment and star without number")
        << QByteArray("x\n:: *4 not a marker\n::> * , *x\n") << QStringList();
    QTest::newRow("no final line end") << QByteArray("x\n::>  *7") << QStringList{"1 6 7"};
}

void tst_VMIZIssues::markers()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, expected);
    QCOMPARE(Described(TVMIZIssues::Parse(text).Issues()), expected);
}

void tst_VMIZIssues::explanations()
{
    // Explanation text is trimmed and an unknown number gives an empty string. Neither the bare
    // "::>" line nor the explanation lines add an issue, so only the marker's one is left.
    const TVMIZIssues issues =
        TVMIZIssues::Parse("x\n::>  *144\n::>\n::> 144: Unknown label\n::> 4:  This inference is not accepted \n");
    QCOMPARE(issues.Explanation(144), QStringLiteral("Unknown label"));
    QCOMPARE(issues.Explanation(4), QStringLiteral("This inference is not accepted"));
    QCOMPARE(issues.Explanation(5), QString());
    QCOMPARE(issues.Issues().size(), 1);
}

void tst_VMIZIssues::realRuns_data()
{
    QTest::addColumn<QString>("run");
    const QStringList runs = QDir(kRuns).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    if (runs.isEmpty())
        QSKIP("The real captures are not beside the repository.");
    for (const QString &run : runs) {
        if (!QDir(kRuns + QLatin1Char('/') + run).entryList({QStringLiteral("*-errflag.err")}).isEmpty())
            QTest::newRow(qPrintable(run)) << run;
    }
}

// The issues read from an article errflag annotated are those of the ".err"
// it read: at the line of the article before, in the column, sorted; an
// issue in the first columns has no column on its marker.
void tst_VMIZIssues::realRuns()
{
    QFETCH(QString, run);
    const QDir folder(kRuns + QLatin1Char('/') + run);
    const QString errName = folder.entryList({QStringLiteral("*-errflag.err")}).constFirst();
    QList<std::array<int, 3>> expected;
    // Fields are "line column number"; a line that doesn't split into three, such as the empty
    // piece after the last newline, is skipped.
    for (const QByteArray &line : ReadFile(folder.filePath(errName)).split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() == 3)
            expected.append({fields[0].toInt(), fields[1].toInt(), fields[2].toInt()});
    }
    // The sort is stable, so entries at one place keep their ".err" order.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto &a, const auto &b) { return a[0] < b[0] || (a[0] == b[0] && a[1] < b[1]); });
    const TVMIZIssues issues = TVMIZIssues::Parse(ReadFile(folder.filePath(QStringLiteral("after.miz"))));
    const QByteArrayList annotated = ReadFile(folder.filePath(QStringLiteral("after.miz"))).split('\n');
    QStringList found, wanted;
    for (const TVMIZIssue &issue : issues.Issues()) {
        int textLine = 0;
        for (int i = 0; i <= issue.line; ++i)
            textLine += annotated.at(i).startsWith("::>") ? 0 : 1;
        found.append(QStringLiteral("%1 %2 %3").arg(textLine).arg(issue.column).arg(issue.number));
    }
    // A star can only stand after the three characters of "::>", so an issue the ".err" puts in
    // columns 1 to 3 is expected with column 0.
    for (const auto &[line, column, number] : expected)
        wanted.append(QStringLiteral("%1 %2 %3").arg(line).arg(column > 3 ? column : 0).arg(number));
    QCOMPARE(found, wanted);
    for (const TVMIZIssue &issue : issues.Issues())
        QVERIFY(!issues.Explanation(issue.number).isEmpty());
}

QTEST_GUILESS_MAIN(tst_VMIZIssues)
#include "tst_VMIZIssues.moc"

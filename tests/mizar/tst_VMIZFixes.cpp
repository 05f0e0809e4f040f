/*
 * Tests VMIZFixes, which removes what code-marked annotations in an article call superfluous. An
 * annotated line is followed by a "::>" marker line with "*code" at a column, and a trailing "::>"
 * block explains the codes. Plan finds a fix for each marker, optionally only for chosen codes and
 * with ".err" positions, and records a reason when it skips one. Edits turns the plan into line
 * edits, and Applied produces the new lines. Fixed chains the three steps so each case compares
 * one string.
 */
#include "VMIZFixes.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// QUILL_SAMPLES_DIR is a build-time macro holding the samples folder; realRuns skips itself when
// the captures are not there.
const QString kSamples = QStringLiteral(QUILL_SAMPLES_DIR);

QString ReadText(const QString &fileName)
{
    QFile file(fileName);
    // Returns an empty string when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A marker line as errflag writes it: a "*" in each issue's column.
QString Marker(const QList<std::pair<int, int>> &issues)
{
    QString marker = QStringLiteral("::>");
    for (const auto &[column, code] : issues) {
        // Pads to column-1 characters so the "*" lands at that 1-based column. For example, {24,
        // 602} gives "::>", then 20 spaces, then "*602". A column already passed gets no padding.
        while (marker.size() < column - 1)
            marker += QLatin1Char(' ');
        marker += QLatin1Char('*') + QString::number(code);
    }
    return marker;
}

QString Fixed(const QStringList &lines, const QList<TVMIZErrEntry> &err = {})
{
    // The empty code set passed to Plan applies every code.
    return VMIZFixes::Applied(lines, VMIZFixes::Edits(lines, VMIZFixes::Plan(lines, {}, err))).join(QLatin1Char('\n'));
}

} // namespace

class tst_VMIZFixes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fixes_data();
    void fixes();
    void skipped_data();
    void skipped();
    void onlyChosenCodes();
    void realRuns_data();
    void realRuns();
};

void tst_VMIZFixes::fixes_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("expected");
    // The line, its marker, and the explanation at the end.
    const auto row = [](const char *name, const QString &line, const QList<std::pair<int, int>> &issues,
                        const QString &expected) {
        // Each row is the line, its marker, a bare "::>", and one explanation for the first
        // issue's code.
        QTest::newRow(name) << QStringList{line, Marker(issues), QStringLiteral("::>"),
                                           QStringLiteral("::> %1: Irrelevant").arg(issues.first().second)}
                            << expected;
    };
    // Column 24 is the "1" that ends "TARSKI:1". The reference and the ", " before it go.
    row("602 last of the list", "  x in X by A1, TARSKI:1;", {{24, 602}}, "  x in X by A1;");
    // When the first reference goes, the comma after it goes too.
    row("602 first of the list", "  x in X by TARSKI:1,A1;", {{20, 602}}, "  x in X by A1;");
    // Removing the only reference removes " by" as well.
    row("602 the only one takes its by", "  thus x in X by A1;", {{19, 602}}, "  thus x in X;");
    // Column 22 is the "5". Dropping it leaves "ORDINAL1:16", keeping the article for the number
    // that remains. Column 25, on the next row, ends "16".
    row("602 the article stays for the number after it", "  M in N by ORDINAL1:5,16;", {{22, 602}},
        "  M in N by ORDINAL1:16;");
    row("602 a number after its article", "  M in N by ORDINAL1:5,16;", {{25, 602}}, "  M in N by ORDINAL1:5;");
    // Columns 9 and 15 end A1 and A3, so both go from one line and only A2 remains.
    row("602 two on a line", "  x by A1,A2,A3;", {{9, 602}, {15, 602}}, "  x by A2;");
    // Column 16 is the last letter of "by". The fix drops the leading "then", or turns "hence"
    // into "thus".
    row("603 then goes", "  then X c= Y by A1;", {{16, 603}}, "  X c= Y by A1;");
    row("603 hence becomes thus", "  hence X c= Y by A1;", {{17, 603}}, "  thus X c= Y by A1;");
    // Column 9 ends the label A1, so "A1: " goes and "then" stays.
    row("601 after then", "  then A1: x = y by A2;", {{9, 601}}, "  then x = y by A2;");
    // Column 19 ends "Def1", so ":Def1: " goes.
    row("601 a definition's label", "  x = 1 means :Def1: x = y;", {{19, 601}}, "  x = 1 means x = y;");
    // Column 40 ends FINSEQ_1. The name and the ", " before it go.
    row("709 last entry", " vocabularies TARSKI, XBOOLE_0, FINSEQ_1;", {{40, 709}}, " vocabularies TARSKI, XBOOLE_0;");
    row("706 first entry", " theorems ENUMSET1, TARSKI;", {{18, 706}}, " theorems TARSKI;");
    row("706 a schemes entry", " schemes NAT_1, XBOOLE_0;", {{24, 706}}, " schemes NAT_1;");
    // The name must end at the column.
    // An emptied directive goes whole.
    QTest::newRow("709 the only entry") << QStringList{" vocabularies TARSKI;", " vocabularies FINSEQ_1;",
                                                      Marker({{22, 709}}), "::>", "::> 709: Irrelevant item"}
                                        << " vocabularies TARSKI;";
    // Another issue on the marker line stays, with its explanation.
    QTest::newRow("a marker shared with an error")
        << QStringList{"  x in X by A1,TARSKI:1;", Marker({{6, 4}, {23, 602}}), "::>",
                       "::> 4: This inference is not accepted", "::> 602: Irrelevant reference"}
        << "  x in X by A1;\n::>  *4\n::>\n::> 4: This inference is not accepted";
    // "::>,601" of errflag: no column.
    QTest::newRow("601 in the first columns") << QStringList{"A9: x in {x};", "::>,601", "::>", "::> 601: Irrelevant label"}
                                              << "    x in {x};";
}

void tst_VMIZFixes::fixes()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, expected);
    const QList<TVMIZFix> plan = VMIZFixes::Plan(lines);
    for (const TVMIZFix &fix : plan)
        QVERIFY2(fix.skipped.isEmpty(), qPrintable(fix.skipped));
    const QString fixed = Fixed(lines);
    // The explanations of the fixed codes went; the "::>" with the last.
    QCOMPARE(fixed.section(QStringLiteral("\n::>\n"), 0, 0), expected.section(QStringLiteral("\n::>\n"), 0, 0));
    if (expected.contains(QLatin1String("\n::>\n")))
        QCOMPARE(fixed, expected);
    else
        QVERIFY2(!fixed.contains(QLatin1String("::>")), qPrintable(fixed));
}

void tst_VMIZFixes::skipped_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("reason");
    // Edited since the run: the column no longer ends a reference.
    QTest::newRow("602 moved") << QStringList{"  x in X by A1;", Marker({{9, 602}})} << "No reference ends there.";
    QTest::newRow("602 over lines") << QStringList{"  x in X by A1,", "  TARSKI:1;", Marker({{10, 602}})}
                                    << "The list goes on over lines or belongs to a scheme.";
    QTest::newRow("603 without then") << QStringList{"  X c= Y by A1;", Marker({{14, 603}})}
                                      << "The step does not begin with then or hence.";
    QTest::newRow("601 not a label") << QStringList{"  x in {x};", Marker({{3, 601}})} << "No label ends there.";
    // Column 27 ends XBOOLE_0, but in notations, while 709 expects the vocabularies directive.
    QTest::newRow("709 in another directive") << QStringList{" notations TARSKI, XBOOLE_0;", Marker({{27, 709}})}
                                              << "The name is not in the directive expected.";
    // Column 17 is the "_" inside XBOOLE_0, not its end.
    QTest::newRow("706 inside a name") << QStringList{" theorems XBOOLE_0, TARSKI;", Marker({{17, 706}})}
                                       << "No article name ends there.";
    QTest::newRow("706 not a name") << QStringList{" theorems TARSKI, x;", Marker({{19, 706}})}
                                    << "No article name ends there.";
}

void tst_VMIZFixes::skipped()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, reason);
    const QList<TVMIZFix> plan = VMIZFixes::Plan(lines);
    QCOMPARE(plan.size(), 1);
    // The reason is compared after an "<ENU>" tag at the end of the skipped text.
    QVERIFY2(plan.first().skipped.endsWith(QStringLiteral("<ENU>") + reason), qPrintable(plan.first().skipped));
    // A skipped fix changes nothing, not even its marker.
    QCOMPARE(VMIZFixes::Edits(lines, plan), QList<TVMIZLineEdit>());
}

void tst_VMIZFixes::onlyChosenCodes()
{
    const QStringList lines{" theorems ENUMSET1, TARSKI;", Marker({{18, 706}}), "  x by A1,A2;", Marker({{9, 602}}),
                            "::>", "::> 602: Irrelevant reference", "::> 706: Unnecessary item"};
    // Only code 602 is chosen, so the 706 marker is not planned at all.
    const QList<TVMIZFix> plan = VMIZFixes::Plan(lines, {602});
    QCOMPARE(plan.size(), 1);
    QCOMPARE(plan.first().code, 602);
    QCOMPARE(plan.first().before, QStringLiteral("  x by A1,A2;"));
    QCOMPARE(plan.first().after, QStringLiteral("  x by A2;"));
    // The 706 marker, its explanation and the bare "::>" remain. The 602 marker and its
    // explanation are gone.
    QCOMPARE(VMIZFixes::Applied(lines, VMIZFixes::Edits(lines, plan)),
             QStringList({" theorems ENUMSET1, TARSKI;", Marker({{18, 706}}), "  x by A2;", "::>",
                          "::> 706: Unnecessary item"}));
}

void tst_VMIZFixes::realRuns_data()
{
    QTest::addColumn<QString>("run");
    QTest::addColumn<QString>("article");
    QTest::addColumn<int>("count");
    if (!QFile::exists(kSamples + QStringLiteral("/runs/e-relprem/after.miz")))
        QSKIP("The real captures are not beside the repository.");
    QTest::newRow("relprem 602 603") << "e-relprem" << "xboole_0.miz" << 2;
    QTest::newRow("chklab 601") << "f-chklab" << "xboole_0.miz" << 2;
    QTest::newRow("irrvoc 709, irrths 706") << "h-accom-irrvoc-irrths" << "xboole_1.miz" << 2;
    // Findings no fix is for: nothing changes.
    QTest::newRow("all detectors, nothing to fix") << "o-all-detectors-xboole_0" << "" << 0;
}

// The real detectors' annotated articles, every fix applied: the article the
// author had before adding what the detectors found, byte for byte, with the
// ".err" positions and with the markers' columns alone.
void tst_VMIZFixes::realRuns()
{
    QFETCH(QString, run);
    QFETCH(QString, article);
    QFETCH(int, count);
    const QDir folder(kSamples + QStringLiteral("/runs/") + run);
    const QString annotated = ReadText(folder.filePath(QStringLiteral("after.miz")));
    const QStringList lines = annotated.split(QLatin1Char('\n'));
    // Takes the first "*-errflag.err" file in the run folder, or an empty name when there is none.
    const QString errName = folder.entryList({QStringLiteral("*-errflag.err")}).value(0);
    const QList<TVMIZErrEntry> err = VMIZFixes::ParseErr(ReadText(folder.filePath(errName)));
    QVERIFY(!err.isEmpty());
    const QList<TVMIZFix> plan = VMIZFixes::Plan(lines, {}, err);
    // Each run must yield the planned number of fixes, with none skipped.
    QCOMPARE(plan.size(), count);
    for (const TVMIZFix &fix : plan)
        QVERIFY2(fix.skipped.isEmpty(), qPrintable(fix.skipped));
    // When no article is named, nothing should change, so the annotated text itself is expected.
    const QString expected = article.isEmpty() ? annotated : ReadText(kSamples + QStringLiteral("/articles/") + article);
    QCOMPARE(Fixed(lines, err), expected);
    // The result must be the same whether Plan gets the ".err" positions or only the marker
    // columns.
    QCOMPARE(Fixed(lines), expected);
}

QTEST_GUILESS_MAIN(tst_VMIZFixes)
#include "tst_VMIZFixes.moc"

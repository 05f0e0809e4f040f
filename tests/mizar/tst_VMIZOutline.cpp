/*
 * Tests TVMIZOutline::Parse, which reads a Mizar article into outline items (line, nesting level,
 * shortened text and label), fold blocks with a kind and a first and last line, and a fold level
 * for each line. Small texts pin the exact output. realArticles checks every sample article
 * against counts from plain line scans, and against the way blocks must nest.
 */
#include "VMIZOutline.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

const QString kArticles = QStringLiteral(QUILL_SAMPLES_DIR "/articles");

// "2 1 func A \/ B -> set [Def3]": line, level, text and label of each item.
QStringList Described(const TVMIZOutline &outline)
{
    QStringList described;
    for (const TVMIZOutlineItem &item : outline.Items()) {
        // Lines are counted from 0; level 0 is the article's top, and level 1 is an item inside a
        // definition, registration or notation block.
        QString line = QStringLiteral("%1 %2 %3").arg(item.line).arg(item.level).arg(item.text);
        if (!item.label.isEmpty())
            line += QStringLiteral(" [%1]").arg(item.label);
        described.append(line);
    }
    return described;
}

QByteArray ReadArticle(const QString &name)
{
    QFile file(kArticles + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

} // namespace

class tst_VMIZOutline : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void items_data();
    void items();
    void blocks_data();
    void blocks();
    void foldLevels();
    void realArticles_data();
    void realArticles();
};

void tst_VMIZOutline::items_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("expected");
    // Nothing is taken from environ. An item spread over several lines is joined onto one line
    // with its spaces folded and its comment dropped, and it is given at the line of its keyword.
    QTest::newRow("environ skipped, reserve, theorem with label")
        << QByteArray("environ\n vocabularies XBOOLE_0;\nbegin\nreserve x,y\n  for set;\ntheorem Th1: :: the first\n"
                      "  x c= x\nproof\n  thus thesis;\nend;\n")
        << QStringList{"3 0 reserve x,y for set", "5 0 theorem Th1: x c= x [Th1]"};
    // The block itself is an item at level 0, and each pattern in it is one at level 1, cut before
    // "means" or "equals". Its label is found on the same line or the next one. The "let" and
    // "existence" lines give no item.
    QTest::newRow("definition with patterns and labels")
        << QByteArray("begin\ndefinition\n  let X,Y be set;\n  func X \\/ Y -> set means\n  :Def2: x in it;\n"
                      "  existence proof end;\n  pred X c= Y means :Def3:\n x in Y;\n  redefine func X /\\ Y equals X;\nend;\n")
        << QStringList{"1 0 definition", "3 1 func X \\/ Y -> set [Def2]", "6 1 pred X c= Y [Def3]",
                       "8 1 redefine func X /\\ Y"};
    // A scheme keeps only its name, without parameters. A cluster or synonym is its text up to the
    // ";", found even after a "let" on the same line.
    QTest::newRow("registration, notation, scheme, lemma")
        << QByteArray("begin\nregistration\n  cluster empty -> finite for set;\n  coherence;\nend;\nnotation\n"
                      "  let X; synonym X is void for X is empty;\nend;\nscheme Sch1{P[set]}: P[1]\nproof\nend;\n"
                      "Lm1: 1 = 1;\n")
        << QStringList{"1 0 registration", "2 1 cluster empty -> finite for set", "5 0 notation",
                       "6 1 synonym X is void for X is empty", "8 0 scheme Sch1", "11 0 Lm1: 1 = 1 [Lm1]"};
    // Items in proofs are not the article's; a comment says nothing.
    QTest::newRow("nested and comments")
        << QByteArray("begin\ntheorem\n  x = x\nproof\n  A1: x = x;\n  now\n theorem :: not one\n  end;\nend;\n"
                      ":: theorem Th9: commented out\n")
        << QStringList{"1 0 theorem x = x"};
    // The text is cut to 100 characters, "theorem " and 92 letters, before "..." is added.
    QTest::newRow("long text cut")
        << (QByteArray("begin\ntheorem ") + QByteArray(150, 'a') + ";\n")
        << QStringList{"1 0 theorem " + QString(100 - 8, QLatin1Char('a')) + "..."};
    QTest::newRow("empty") << QByteArray() << QStringList();
}

void tst_VMIZOutline::items()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, expected);
    QCOMPARE(Described(TVMIZOutline::Parse(text)), expected);
}

void tst_VMIZOutline::blocks_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("expected");
    // Blocks run from the line of the opening word to the line of its "end", counted from 0, outer
    // before inner; "now" is of the kind Other.
    QTest::newRow("proof with nested now")
        << QByteArray("theorem\n x = x\nproof\n now\n  thus x;\n end;\n thus thesis;\nend;\n")
        << QStringList{"Proof 2-7", "Other 3-5"};
    QTest::newRow("one-line blocks do not fold") << QByteArray("theorem x = x proof end;\n") << QStringList();
    // A scheme block starts at "scheme" and ends with its proof's "end".
    QTest::newRow("scheme from its keyword")
        << QByteArray("scheme S{P[set]}:\n P[1]\nprovided A1: P[0]\nproof\n thus thesis;\nend;\n")
        << QStringList{"Scheme 0-5", "Proof 3-5"};
    QTest::newRow("definition and its proof")
        << QByteArray("definition\n func f -> set equals\n 0;\n coherence\n proof\n  thus thesis;\n end;\nend;\n")
        << QStringList{"Definition 0-7", "Proof 4-6"};
    // An abstract's scheme has no proof: the next block is not taken for it.
    QTest::newRow("scheme without proof")
        << QByteArray("scheme S{P[set]}: P[1]\nprovided P[0];\ntheorem x = x\nproof\nend;\n")
        << QStringList{"Proof 3-4"};
    // An "end" with no open block is passed over, both before and after the proof.
    QTest::newRow("an end too many") << QByteArray("end;\nproof\nend;\nend;\n") << QStringList{"Proof 1-2"};
    QTest::newRow("unclosed") << QByteArray("proof\n thus thesis;\n") << QStringList();
}

void tst_VMIZOutline::blocks()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, expected);
    // The array is in the order of TVMIZFoldBlock::TKind, since a kind indexes it by its number.
    static const char *const kinds[] = {"Proof", "Definition", "Registration", "Notation", "Scheme", "Other"};
    QStringList found;
    const TVMIZOutline outline = TVMIZOutline::Parse(text);
    for (const TVMIZFoldBlock &block : outline.Blocks())
        found.append(QStringLiteral("%1 %2-%3").arg(QLatin1String(kinds[int(block.kind)])).arg(block.first).arg(block.last));
    QCOMPARE(found, expected);
}

void tst_VMIZOutline::foldLevels()
{
    const TVMIZOutline outline =
        TVMIZOutline::Parse("theorem\n x = x\nproof\n now\n  thus x;\n end;\n thus thesis;\nend;\nLm1: 1 = 1;");
    const QList<int> expected{0x400, 0x400, 0x2400, 0x2401, 0x402, 0x402, 0x401, 0x401, 0x400};
    QCOMPARE(outline.FoldLevels(), expected);
}

void tst_VMIZOutline::realArticles_data()
{
    QTest::addColumn<QString>("name");
    const QStringList names = QDir(kArticles).entryList({QStringLiteral("*.miz")}, QDir::Files, QDir::Name);
    if (names.isEmpty())
        QSKIP("The real articles are not beside the repository.");
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

// Every theorem, definition block and "end" of a library article is found:
// counted against the lines that plainly begin with them.
void tst_VMIZOutline::realArticles()
{
    QFETCH(QString, name);
    const QByteArray text = ReadArticle(name);
    QVERIFY(!text.isEmpty());
    const TVMIZOutline outline = TVMIZOutline::Parse(text);
    // Latin-1 keeps one character to a byte. LineCount must equal the number of pieces of a split
    // at each newline, the empty one after a final newline included.
    const QStringList lines = QString::fromLatin1(text).split(QLatin1Char('\n'));
    QCOMPARE(outline.LineCount(), lines.size());
    static const QRegularExpression theoremLine(QStringLiteral("^\\s*theorem\\b"));
    static const QRegularExpression definitionLine(QStringLiteral("^\\s*definition\\b"));
    int theorems = 0, definitions = 0;
    for (const QString &line : lines) {
        theorems += theoremLine.match(line).hasMatch() ? 1 : 0;
        definitions += definitionLine.match(line).hasMatch() ? 1 : 0;
    }
    int foundTheorems = 0, foundDefinitions = 0;
    for (const TVMIZOutlineItem &item : outline.Items()) {
        QVERIFY2(!item.text.isEmpty(), qPrintable(QString::number(item.line)));
        foundTheorems += item.text.startsWith(QLatin1String("theorem")) ? 1 : 0;
        foundDefinitions += item.text == QLatin1String("definition") ? 1 : 0;
    }
    QCOMPARE(foundTheorems, theorems);
    QCOMPARE(foundDefinitions, definitions);
    // Blocks nest and never cross; each proof starts on a line with "proof"
    // and ends on one with "end".
    QList<int> ends;
    // Blocks are taken in the order given, outer before inner, and ends holds the last lines of
    // the blocks still open around this one. Those ending above it are popped, and it must close
    // no later than the innermost one left, so no two blocks cross.
    for (const TVMIZFoldBlock &block : outline.Blocks()) {
        while (!ends.isEmpty() && ends.last() < block.first)
            ends.removeLast();
        QVERIFY2(ends.isEmpty() || block.last <= ends.last(), qPrintable(QString::number(block.first)));
        ends.append(block.last);
        if (block.kind == TVMIZFoldBlock::TKind::Proof)
            QVERIFY2(lines.at(block.first).contains(QLatin1String("proof")), qPrintable(QString::number(block.first)));
        QVERIFY2(lines.at(block.last).contains(QLatin1String("end")), qPrintable(QString::number(block.last)));
    }
    // Every definition label of the article is on its pattern.
    static const QRegularExpression defLabel(QStringLiteral(":(Def\\d+[a-z]?):"));
    QSet<QString> labels, found;
    for (const QString &line : lines) {
        // Only the part before "::" is searched, so labels in comments don't count.
        const QString code = line.left(line.indexOf(QLatin1String("::")) < 0 ? line.size() : line.indexOf(QLatin1String("::")));
        for (auto it = defLabel.globalMatch(code); it.hasNext();)
            labels.insert(it.next().captured(1));
    }
    for (const TVMIZOutlineItem &item : outline.Items())
        found.insert(item.label);
    // Every label written in the code must belong to some item; items may carry more, and the
    // empty label of unlabelled items does no harm.
    QVERIFY2(labels.subtract(found).isEmpty(), qPrintable(QStringList(labels.values()).join(QLatin1Char(' '))));
}

QTEST_GUILESS_MAIN(tst_VMIZOutline)
#include "tst_VMIZOutline.moc"

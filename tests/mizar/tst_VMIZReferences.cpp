/*
 * Tests VMIZReferences, which finds the references written in a line of an article with the
 * columns they take, tells whether a reference list goes on to the next line, and finds a label's
 * definition and statement above a line. It also tests the abstract index, which answers a
 * reference with the library item it names. Line tests use texts written here. Abstract tests use
 * the library's abstracts when they are present, and also an empty folder.
 */
#include "VMIZAbstracts.h"
#include "VMIZReferences.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

using TKind = TVMIZReference::TKind;

// "Label A1 3-5": each reference with its place, for compact tables.
QStringList Described(const QList<TVMIZReference> &references)
{
    QStringList described;
    for (const TVMIZReference &reference : references) {
        // The array is in the order of TVMIZReference::TKind, which indexes it. Ranges are
        // half-open: in "    thus thesis by A2,..." A2 takes columns 19 and 20, written 19-21.
        static const char *const kinds[] = {"Label", "Theorem", "Definition", "Scheme", "Article"};
        described.append(QStringLiteral("%1 %2 %3-%4")
                             .arg(QLatin1String(kinds[int(reference.kind)]), reference.Key())
                             .arg(reference.start)
                             .arg(reference.end));
    }
    return described;
}

const QString kAbstracts = QStringLiteral(QUILL_ABSTRACTS_DIR);

} // namespace

class tst_VMIZReferences : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scan_data();
    void scan();
    void openList();
    void findLabel_data();
    void findLabel();
    void labelStatement();
    void abstractItems_data();
    void abstractItems();
    void wholeLibrary();
    void missingAbstract();
};

void tst_VMIZReferences::scan_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("directive");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("label and theorem") << "    thus thesis by A2,WELLORD2:15;" << false
                                       << QStringList{"Label A2 19-21", "Theorem WELLORD2:15 22-33"};
    // A number alone goes on with the article before it.
    QTest::newRow("number continues the article") << "  M in N iff not N c= M by ORDINAL1:5,16;" << false
                                                  << QStringList{"Theorem ORDINAL1:5 27-37", "Theorem ORDINAL1:16 38-40"};
    QTest::newRow("definition") << "  M in N by ORDINAL1:11,XBOOLE_0:def 8;" << false
                                << QStringList{"Theorem ORDINAL1:11 12-23", "Definition XBOOLE_0:def 8 24-38"};
    // Like a lone number, "def 9" is read as XBOOLE_0's, and its range covers only "def 9".
    QTest::newRow("def continues the article") << "then X = Y by XBOOLE_0:def 8,def 9;" << false
                                               << QStringList{"Definition XBOOLE_0:def 8 14-28",
                                                              "Definition XBOOLE_0:def 9 29-34"};
    // Premises in parentheses after a scheme are labels, and a local scheme's own name is reported
    // as a label too.
    QTest::newRow("scheme with its premises") << "A2: P[B] from ORDINAL1:sch 1(A1);" << false
                                              << QStringList{"Scheme ORDINAL1:sch 1 14-28", "Label A1 29-31"};
    QTest::newRow("local scheme") << "  ex x st P[x] from Sch1(A3,A4);" << false
                                  << QStringList{"Label Sch1 20-24", "Label A3 25-27", "Label A4 28-30"};
    // Nothing from a comment, nor from the label a statement defines.
    QTest::newRow("comment") << "A1: x in X by A2; :: by A3, TARSKI:1" << false << QStringList{"Label A2 14-16"};
    QTest::newRow("whole line a comment") << ":: see XBOOLE_0:def 1 by A1" << false << QStringList();
    QTest::newRow("no references") << "  then x = y;" << false << QStringList();
    QTest::newRow("theorem named in the text") << "  x in X;  :: XBOOLE_0:1" << false << QStringList();
    // In a directive the names are articles; a line going on from a directive is read the same way
    // when the caller marks it as one.
    QTest::newRow("directive") << " theorems TARSKI, XBOOLE_0;" << true
                               << QStringList{"Article TARSKI 10-16", "Article XBOOLE_0 18-26"};
    QTest::newRow("directive going on") << "      ZFMISC_1, ORDINAL2;" << true
                                        << QStringList{"Article ZFMISC_1 6-14", "Article ORDINAL2 16-24"};
}

void tst_VMIZReferences::scan()
{
    QFETCH(QString, line);
    QFETCH(bool, directive);
    QFETCH(QStringList, found);
    QCOMPARE(Described(VMIZReferences::Scan(line, directive)), found);
    // Each is found at each of its columns, and nothing around it.
    for (const TVMIZReference &reference : VMIZReferences::Scan(line, directive)) {
        // At must give back the same reference at its first and at its last column.
        QCOMPARE(VMIZReferences::At(line, reference.start, directive), reference);
        QCOMPARE(VMIZReferences::At(line, reference.end - 1, directive), reference);
    }
    // When the line begins with a space, nothing may be found at column 0.
    QVERIFY(!VMIZReferences::At(line, 0, directive) || line.startsWith(QLatin1Char(' ')) == false);
}

void tst_VMIZReferences::openList()
{
    // A line ending in a comma inside a "by" list is open, while a comma in a "let" is not. With
    // the second argument set, a line of bare labels ending in a comma counts as open, and one
    // ending in ";" still closes.
    const QString first = QStringLiteral("  .= x by A1, XBOOLE_0:def 3,");
    QVERIFY(VMIZReferences::EndsInOpenList(first));
    QVERIFY(!VMIZReferences::EndsInOpenList(QStringLiteral("  .= x by A1;")));
    QVERIFY(!VMIZReferences::EndsInOpenList(QStringLiteral("  let x, y,")));
    QVERIFY(VMIZReferences::EndsInOpenList(QStringLiteral("    A2, A3,"), true));
    QVERIFY(!VMIZReferences::EndsInOpenList(QStringLiteral("    A2, A3;"), true));
    // The third argument of Scan takes bare labels as references, as on a line continuing a list.
    QCOMPARE(Described(VMIZReferences::Scan(QStringLiteral("    A2, FUNCT_1:1;"), false, true)),
             QStringList({"Label A2 4-6", "Theorem FUNCT_1:1 8-17"}));
    // The same line without the open list holds only the library item.
    QCOMPARE(Described(VMIZReferences::Scan(QStringLiteral("    A2, FUNCT_1:1;"))),
             QStringList({"Theorem FUNCT_1:1 8-17"}));
}

void tst_VMIZReferences::findLabel_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("expected");
    QTest::newRow("defined above") << "A1" << 4 << 2;
    // A later definition shadows the earlier one for what follows it.
    QTest::newRow("shadowed by a later one") << "A1" << 8 << 6;
    QTest::newRow("theorem label") << "Th12" << 8 << 0;
    QTest::newRow("definition label") << "Def3" << 8 << 4;
    QTest::newRow("only below") << "A1" << 2 << -1;
    QTest::newRow("not a label") << "XBOOLE_0" << 8 << -1;
    QTest::newRow("unknown") << "A9" << 8 << -1;
}

void tst_VMIZReferences::findLabel()
{
    QFETCH(QString, label);
    QFETCH(int, before);
    QFETCH(int, expected);
    const QStringList lines{"theorem Th12: x in X",  "proof",         "A1: y in Y by XBOOLE_0:def 1;",
                            "  thus thesis by A1;", "  :Def3:",       "  for z holds z in Z;",
                            "A1: z in Z;",          ":: A9: comment", "  hence thesis by A1, Th12, Def3;"};
    QCOMPARE(VMIZReferences::FindLabel(lines, label, before), expected);
}

void tst_VMIZReferences::labelStatement()
{
    const QStringList lines{"A1: for x st x in X", "    holds x in Y by A0, XBOOLE_0:def 3;", "  :Def3:",
                            "  for z holds", "  z in Z;", "theorem Th1: X c= Y", "proof"};
    // A statement runs from the label's line to its ";", without the label, indentation or
    // justification, and its lines are joined with newlines. A definition label on a line of its
    // own takes the lines below it. A theorem's statement ends before "proof" with no ";", and a
    // line past the end gives an empty string.
    QCOMPARE(VMIZReferences::LabelStatement(lines, 0, QStringLiteral("A1")),
             QStringLiteral("for x st x in X\nholds x in Y;"));
    QCOMPARE(VMIZReferences::LabelStatement(lines, 2, QStringLiteral("Def3")),
             QStringLiteral("for z holds\nz in Z;"));
    QCOMPARE(VMIZReferences::LabelStatement(lines, 5, QStringLiteral("Th1")), QStringLiteral("X c= Y"));
    QCOMPARE(VMIZReferences::LabelStatement(lines, 9, QStringLiteral("A1")), QString());
}

void tst_VMIZReferences::abstractItems_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    // An item is its pattern line and definiens joined by a newline, with indentation and marks
    // dropped. A scheme starts with "scheme" on its own line, and a key the abstract doesn't
    // export has no item.
    QTest::newRow("definition") << "XBOOLE_0:def 1" << "attr X is empty means\nnot ex x st x in X;";
    QTest::newRow("definition with equals") << "XBOOLE_0:def 6" << "func X \\+\\ Y -> set equals\n(X \\ Y) \\/ (Y \\ X);";
    QTest::newRow("theorem") << "XBOOLE_0:1" << "x in X \\+\\ Y iff not (x in X iff x in Y);";
    QTest::newRow("scheme") << "XBOOLE_0:sch 1"
                            << "scheme\nSeparation { A()-> set, P[object] } :\nex X being set st for x holds x in X "
                               "iff x in A() & P[x];";
    QTest::newRow("another article") << "FUNCT_1:def 1"
                                     << "attr X is Function-like means\nfor x,y1,y2 st [x,y1] in X & [x,y2] in X "
                                        "holds y1 = y2;";
    QTest::newRow("not exported") << "XBOOLE_0:def 99" << QString();
}

void tst_VMIZReferences::abstractItems()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    if (!QFile::exists(kAbstracts + QStringLiteral("/xboole_0.abs")))
        QSKIP("the library's abstracts are not beside the project");
    TVMIZAbstractIndex index(kAbstracts);
    // The key is passed through Scan, so the lookup gets the reference exactly as a line of an
    // article would give it.
    const TVMIZReference reference = VMIZReferences::Scan(QStringLiteral("by ") + key + QLatin1Char(';')).value(0);
    QCOMPARE(reference.Key(), key);
    const TVMIZLibraryItem *item = index.Item(reference);
    QCOMPARE(item ? item->text : QString(), text);
    QCOMPARE(index.Abstract(QStringLiteral("xboole_0"))->Title(),
             QStringLiteral("Boolean Properties of Sets - Definitions"));
}

void tst_VMIZReferences::wholeLibrary()
{
    // Every abstract of the library: each item it marks is found, and a
    // statement ends with ";" or, when long, with "..." where it was cut.
    const QStringList files = QDir(kAbstracts).entryList({QStringLiteral("*.abs")});
    if (files.isEmpty())
        QSKIP("the library's abstracts are not beside the project");
    int items = 0;
    int unended = 0;
    for (const QString &name : files) {
        QFile file(kAbstracts + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(file.readAll());
        const TVMIZAbstract abstract = TVMIZAbstract::Parse(text);
        QVERIFY2(!abstract.Title().isEmpty(), qPrintable(name));
        // "xboole_0.abs" gives the article XBOOLE_0.
        const QString article = name.chopped(4).toUpper();
        // The article's own items (other articles' references stand in
        // comments beside them).
        const QRegularExpression own(QStringLiteral("^(?:theorem|scheme)?\\s*:: (") + article
                                         + QStringLiteral(":(?:def |sch )?\\d+)"),
                                     QRegularExpression::MultilineOption);
        // These are the keys marked at the start of a line, after an optional "theorem" or
        // "scheme" and spaces; marks after a pattern on the same line are not collected.
        QSet<QString> marked;
        for (QRegularExpressionMatchIterator it = own.globalMatch(text); it.hasNext();)
            marked.insert(it.next().captured(1));
        for (const QString &key : std::as_const(marked))
            QVERIFY2(abstract.Item(key), qPrintable(name + QLatin1Char(' ') + key));
        items += abstract.ItemCount();
        // Only the first three theorems are checked for their end: a ";" or, where a long text was
        // cut, a newline and "...".
        for (int n = 1; n <= 3; ++n) {
            if (const TVMIZLibraryItem *item = abstract.Item(article + QLatin1Char(':') + QString::number(n)))
                unended += item->text.endsWith(QLatin1Char(';')) || item->text.endsWith(QLatin1String("\n...")) ? 0 : 1;
        }
    }
    qInfo("%d items in %d abstracts, %d of the first theorems without their end", items, int(files.size()), unended);
    QVERIFY(items > 50000);
    QCOMPARE(unended, 0);
}

void tst_VMIZReferences::missingAbstract()
{
    QTemporaryDir folder;
    // An empty folder has no abstract, and a reference to an unknown article has no item.
    TVMIZAbstractIndex index(folder.path());
    QVERIFY(!index.Abstract(QStringLiteral("NOSUCH")));
    QVERIFY(!index.Item(VMIZReferences::Scan(QStringLiteral("by NOSUCH:1;")).value(0)));
    // A folder where the abstract should be is no abstract.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("odd.abs")));
    QVERIFY(!index.Abstract(QStringLiteral("ODD")));
}

// No application object is created; nothing here uses signals or an event loop.
QTEST_APPLESS_MAIN(tst_VMIZReferences)
#include "tst_VMIZReferences.moc"

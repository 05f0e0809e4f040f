/*
 * Tests searching the library's abstracts for text. SearchText is checked on strings held in
 * memory: which reference each matching line falls under, and how PatternOf turns the typed
 * pattern and two options into an expression. TVMIZLibrarySearch is then run on real and generated
 * folders. Found hands over matches, possibly in several batches, and Finished reports the files
 * searched, the matches and whether the search stopped early. Last, the form is driven by keys as
 * a user would drive it.
 */
#include "VMIZLibrarySearch.h"
#include "VMIZLibrarySearchForm.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

const QString kAbstracts = QStringLiteral(QUILL_ABSTRACTS_DIR);

// "line column reference" of each match.
QStringList Described(const QList<TVMIZLibraryMatch> &matches)
{
    QStringList described;
    for (const TVMIZLibraryMatch &match : matches)
        described.append(QStringLiteral("%1 %2 %3").arg(match.line).arg(match.column).arg(match.reference));
    return described;
}

// A folder of abstracts without the word searched for, large enough that a
// search of it takes a while.
void WriteSlowFolder(const QString &folder, int files)
{
    // Each file is 3000 copies of these two lines, 49 bytes a pair, so 147,000 bytes; "x" stands
    // on 3000 lines and "SLOW:1" on the other 3000.
    const QByteArray text = QByteArray("theorem :: SLOW:1\n  for x being set holds x = x;\n").repeated(3000);
    for (int i = 0; i < files; ++i) {
        QFile file(QStringLiteral("%1/slow%2.abs").arg(folder).arg(i, 4, 10, QLatin1Char('0')));
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    }
}

} // namespace

class tst_VMIZLibrarySearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void searchText_data();
    void searchText();
    void patterns_data();
    void patterns();
    void wholeLibrary();
    void limit();
    void cancel();
    void dialogKeys();
};

void tst_VMIZLibrarySearch::searchText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("expected");
    const QString abstract = QStringLiteral(
        ":: Boolean Properties of Sets\nbegin\ndefinition\n  let X,Y be set;\n"
        "  pred X misses Y means :: XBOOLE_0:def 7\n    not ex x st x in X & x in Y;\nend;\n"
        "theorem :: XBOOLE_0:1\n  X misses Y implies Y misses X;\n"
        ":: see XBOOLE_1:3 for more on misses\n"
        "scheme :: XBOOLE_0:sch 1\n  Separation{A()-> set}: ex X st X misses A()\n");
    // Line 8 holds the word twice: one match.
    QTest::newRow("references by the marks above, one match a line")
        << abstract << "misses"
        << QStringList{"4 9 XBOOLE_0:def 7", "8 4 XBOOLE_0:1", "9 30 XBOOLE_0:1", "11 35 XBOOLE_0:sch 1"};
    QTest::newRow("before any mark") << abstract << "Boolean" << QStringList{"0 3 "};
    // A pattern above its mark belongs to the definition marked below it.
    const QString union_ = QStringLiteral("theorem :: XBOOLE_0:2\n  X = X;\ndefinition\n  let X,Y be set;\n"
                                          "  func X \\/ Y -> set means\n:: XBOOLE_0:def 3\n\n"
                                          "  for x holds x in it iff x in X or x in Y;\nend;\n");
    QTest::newRow("pattern above its mark") << union_ << "set" << QStringList{"3 13 XBOOLE_0:2", "4 17 XBOOLE_0:def 3"};
    QTest::newRow("definiens below its mark") << union_ << "holds" << QStringList{"7 8 XBOOLE_0:def 3"};
    // A cross-reference in a comment is not the item's mark.
    QTest::newRow("comment names another article") << abstract << "for more" << QStringList{"9 18 XBOOLE_0:1"};
    QTest::newRow("no match") << abstract << "nothing" << QStringList();
}

void tst_VMIZLibrarySearch::searchText()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QStringList, expected);
    const QRegularExpression expression = TVMIZLibrarySearchForm::PatternOf(pattern, false, true);
    QCOMPARE(Described(TVMIZLibrarySearch::SearchText(QStringLiteral("XBOOLE_0"), text, expression, 100)), expected);
}

void tst_VMIZLibrarySearch::patterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("regularExpression");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QList<int>>("lines");
    // The text's lines, counted from 0, are "set", "Set", "subset a.b" and "axb". A plain pattern
    // is found inside words such as "subset", and its dot is literal. As an expression, the dot
    // also matches the x of "axb". "^" anchors at each line, and "x*" matches the empty string
    // everywhere yet gives one match a line.
    QTest::newRow("word, any case") << "set" << false << false << QList<int>{0, 1, 2};
    QTest::newRow("word, case") << "Set" << false << true << QList<int>{1};
    QTest::newRow("dots are dots") << "a.b" << false << false << QList<int>{2};
    QTest::newRow("expression") << "a.b" << true << false << QList<int>{2, 3};
    QTest::newRow("line anchors") << "^set" << true << false << QList<int>{0, 1};
    QTest::newRow("empty matches, once a line") << "x*" << true << false << QList<int>{0, 1, 2, 3};
}

void tst_VMIZLibrarySearch::patterns()
{
    QFETCH(QString, pattern);
    QFETCH(bool, regularExpression);
    QFETCH(bool, matchCase);
    QFETCH(QList<int>, lines);
    const QString text = QStringLiteral("set\nSet\nsubset a.b\naxb");
    QList<int> found;
    for (const TVMIZLibraryMatch &match : TVMIZLibrarySearch::SearchText(
             QStringLiteral("A"), text, TVMIZLibrarySearchForm::PatternOf(pattern, regularExpression, matchCase), 100))
        found.append(match.line);
    QCOMPARE(found, lines);
    // PatternOf does not refuse an unbalanced expression; it returns one whose isValid() is false.
    QVERIFY(!TVMIZLibrarySearchForm::PatternOf(QStringLiteral("(a"), true, false).isValid());
}

// All abstracts of the library: every line that holds the word, none more,
// in file order; the figures go to the log.
void tst_VMIZLibrarySearch::wholeLibrary()
{
    if (!QFile::exists(kAbstracts + QStringLiteral("/xboole_0.abs")))
        QSKIP("The library's abstracts are not beside the repository.");
    const QStringList names = QDir(kAbstracts).entryList({QStringLiteral("*.abs")}, QDir::Files, QDir::Name);
    // The expected count is every line holding the word, read byte by byte from each file. It must
    // lie under kMaxMatches, or the limit would cut the search short.
    int expected = 0;
    for (const QString &name : names) {
        QFile file(kAbstracts + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        for (const QByteArray &line : file.readAll().split('\n'))
            expected += line.contains("c=-comparable") ? 1 : 0;
    }
    QVERIFY(expected > 0 && expected < TVMIZLibrarySearch::kMaxMatches);
    TVMIZLibrarySearch search;
    QList<TVMIZLibraryMatch> found;
    QElapsedTimer clock;
    qint64 firstMs = -1;
    // Matches may come in several batches; the time of the first one is kept, and all of them are
    // gathered for the checks below.
    connect(&search, &TVMIZLibrarySearch::Found, this, [&](const QList<TVMIZLibraryMatch> &matches) {
        if (firstMs < 0)
            firstMs = clock.elapsed();
        found.append(matches);
    });
    QSignalSpy finished(&search, &TVMIZLibrarySearch::Finished);
    clock.start();
    QVERIFY(search.Start(kAbstracts, TVMIZLibrarySearchForm::PatternOf(QStringLiteral("c=-comparable"), false, true)));
    QVERIFY(finished.wait(20000));
    qInfo("first matches after %lld ms, all %lld after %lld ms", firstMs, qint64(found.size()), clock.elapsed());
    // Finished's arguments are the number of files searched (here all of them), the number of
    // matches, and false because the search ran to its end.
    QCOMPARE(finished.first().at(0).toInt(), int(names.size()));
    QCOMPARE(finished.first().at(1).toInt(), expected);
    QCOMPARE(finished.first().at(2).toBool(), false);
    QCOMPARE(found.size(), expected);
    for (qsizetype i = 1; i < found.size(); ++i)
        QVERIFY(found.at(i - 1).fileName <= found.at(i).fileName);
    // XBOOLE_0's definition of the predicate is found under its reference.
    const auto definition = std::find_if(found.begin(), found.end(), [](const TVMIZLibraryMatch &match) {
        // This finds XBOOLE_0's match whose text begins with "pred"; its reference must be one of
        // XBOOLE_0's definitions and its file xboole_0.abs.
        return match.article == QLatin1String("XBOOLE_0") && match.text.startsWith(QLatin1String("pred"));
    });
    QVERIFY(definition != found.end());
    QVERIFY2(definition->reference.startsWith(QLatin1String("XBOOLE_0:def")), qPrintable(definition->reference));
    QVERIFY(definition->fileName.endsWith(QLatin1String("/xboole_0.abs")));
}

void tst_VMIZLibrarySearch::limit()
{
    QTemporaryDir folder;
    WriteSlowFolder(folder.path(), 3);
    TVMIZLibrarySearch search;
    QSignalSpy finished(&search, &TVMIZLibrarySearch::Finished);
    QVERIFY(search.Start(folder.path(), TVMIZLibrarySearchForm::PatternOf(QStringLiteral("x"), false, false)));
    QVERIFY(finished.wait(20000));
    // Three files hold 9000 lines with "x", matched in any case, so the count stops at kMaxMatches
    // with the early-stop flag set; the test relies on kMaxMatches being below 9000.
    QCOMPARE(finished.first().at(1).toInt(), int(TVMIZLibrarySearch::kMaxMatches));
    QCOMPARE(finished.first().at(2).toBool(), true);
    QVERIFY(!search.IsRunning());
}

void tst_VMIZLibrarySearch::cancel()
{
    QTemporaryDir folder;
    WriteSlowFolder(folder.path(), 200);
    TVMIZLibrarySearch search;
    QSignalSpy finished(&search, &TVMIZLibrarySearch::Finished);
    // "(x|y)+z" never matches these files, which hold no "z", so the search would read all 200 of
    // them. Cancelling at once must leave fewer files searched and the flag set.
    QVERIFY(search.Start(folder.path(), TVMIZLibrarySearchForm::PatternOf(QStringLiteral("(x|y)+z"), true, false)));
    QVERIFY(search.IsRunning());
    search.Cancel();
    QVERIFY(finished.wait(20000));
    QVERIFY(finished.first().at(0).toInt() < 200);
    QCOMPARE(finished.first().at(2).toBool(), true);
    // Destroyed while running: it waits for its thread, nothing more.
    {
        TVMIZLibrarySearch running;
        QVERIFY(running.Start(folder.path(), TVMIZLibrarySearchForm::PatternOf(QStringLiteral("(x|y)+z"), true, false)));
    }
    // Start refuses an invalid expression and returns false.
    QVERIFY(!search.Start(folder.path(), QRegularExpression(QStringLiteral("(a"))));
}

// The window as a user meets it: type, Enter, Escape stops the search and
// leaves the window; Escape again closes it.
void tst_VMIZLibrarySearch::dialogKeys()
{
    QTemporaryDir folder;
    WriteSlowFolder(folder.path(), 300);
    TVMIZLibrarySearchForm form(folder.path());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    form.PatternEdit()->setFocus();
    QTRY_VERIFY(form.PatternEdit()->hasFocus());
    QTest::keyClick(form.PatternEdit(), Qt::Key_Return);
    QCOMPARE(form.StatusLabel()->text(), QStringLiteral("Type what to search for."));
    QTest::keyClick(form.RegularExpressionBox(), Qt::Key_Space);
    QVERIFY(form.RegularExpressionBox()->isChecked());
    // An unbalanced expression is reported in the status line. The field keeps its text, so the
    // ")+z" typed below completes it.
    QTest::keyClicks(form.PatternEdit(), QStringLiteral("(x|y"));
    QTest::keyClick(form.PatternEdit(), Qt::Key_Return);
    QVERIFY2(form.StatusLabel()->text().startsWith(QLatin1String("The regular expression is not valid:")),
             qPrintable(form.StatusLabel()->text()));
    QTest::keyClicks(form.PatternEdit(), QStringLiteral(")+z"));
    // The completed expression matches none of the 300 files, so the search is still running when
    // Escape comes.
    QTest::keyClick(form.PatternEdit(), Qt::Key_Return);
    QVERIFY(form.IsSearching());
    QTest::keyClick(form.PatternEdit(), Qt::Key_Escape);
    QVERIFY(form.isVisible());
    QTRY_VERIFY(!form.IsSearching());
    QVERIFY2(form.StatusLabel()->text().startsWith(QLatin1String("Stopped.")), qPrintable(form.StatusLabel()->text()));
    // Down goes from the field into the matches; Escape there closes.
    QVERIFY(form.Results()->topLevelItemCount() == 0);
    WriteSlowFolder(folder.path(), 1);
    form.PatternEdit()->setText(QStringLiteral("SLOW:1"));
    QTest::keyClick(form.PatternEdit(), Qt::Key_Return);
    QTRY_VERIFY(!form.IsSearching());
    QTest::keyClick(form.PatternEdit(), Qt::Key_Down);
    QVERIFY(form.Results()->hasFocus());
    QCOMPARE(form.Results()->currentItem(), form.Results()->topLevelItem(0));
    QSignalSpy opened(&form, &TVMIZLibrarySearchForm::OpenMatch);
    QTest::keyClick(form.Results(), Qt::Key_Return);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().at(1).toInt(), 0);
    QTest::keyClick(form.Results(), Qt::Key_Escape);
    QVERIFY(!form.isVisible());
}

QTEST_MAIN(tst_VMIZLibrarySearch)
#include "tst_VMIZLibrarySearch.moc"

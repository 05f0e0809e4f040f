/*
 * Tests TVURSynSearch against a real QsciScintilla editor. Each test fills the editor, sets a
 * selection given in character offsets, builds a TVURSynSearch on the editor, picks an engine and
 * calls SearchReplace with option flags. It then checks the returned number, the text and the
 * selection. The _data slots feed rows to find, replaceAll and prompting through QFETCH. Offsets
 * in rows count characters, while the control stores UTF-8 bytes, so the two helpers convert with
 * SCI_POSITIONRELATIVE and SCI_COUNTCHARACTERS. init builds a fresh editor before each test run,
 * so no text, selection or undo history carries over.
 */
#include "VURKernel.h"
#include "VURSynSearch.h"

#include <Qsci/qsciscintilla.h>

#include <QTest>

namespace {

using Engine = TVURSynSearch::Engine;
using Answer = TVURSynSearch::Answer;

// Selection as character offsets: (start, end).
QPair<int, int> Selection(QsciScintilla &editor)
{
    // SCI_COUNTCHARACTERS from 0 to a byte position gives the characters before it. In "zbiór" the
    // ó takes two bytes, so byte position 6 counts as 5 characters.
    const auto chars = [&editor](long position) {
        return int(editor.SendScintilla(QsciScintilla::SCI_COUNTCHARACTERS, 0UL, position));
    };
    // Both ends are converted, so a collapsed caret comes back as a pair of equal offsets.
    return {chars(editor.SendScintilla(QsciScintilla::SCI_GETSELECTIONSTART)),
            chars(editor.SendScintilla(QsciScintilla::SCI_GETSELECTIONEND))};
}

void Select(QsciScintilla &editor, int start, int end)
{
    // SCI_POSITIONRELATIVE steps the given number of characters from byte 0. In "zbiór ćma" offset
    // 8 lands on byte 10, because ó and ć take two bytes each.
    const auto position = [&editor](int chars) {
        return editor.SendScintilla(QsciScintilla::SCI_POSITIONRELATIVE, 0UL, long(chars));
    };
    // SCI_SETSEL takes the anchor first and the caret second, so the caret ends at end. A
    // backwards selection is made by passing start > end.
    editor.SendScintilla(QsciScintilla::SCI_SETSEL, static_cast<unsigned long>(position(start)), position(end));
}

} // namespace

// Registers Engine as a metatype so it can be a QTest column and be read back with QFETCH.
Q_DECLARE_METATYPE(TVURSynSearch::Engine)

class tst_VURSynSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void find_data();
    void find();
    void replaceAll_data();
    void replaceAll();
    void replaceAllIsOneUndoStep();
    void prompting_data();
    void prompting();
    void invalidPatternChangesNothing();
    void emptyMatches();

private:
    // Owned by the test object and replaced in init, which frees the previous editor.
    std::unique_ptr<QsciScintilla> m_editor;
};

void tst_VURSynSearch::init()
{
    m_editor = std::make_unique<QsciScintilla>();
    // The offset helpers and the rows with multi-byte letters rely on the document being UTF-8.
    m_editor->setUtf8(true);
}

void tst_VURSynSearch::find_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Engine>("engine");
    QTest::addColumn<QString>("search");
    QTest::addColumn<uint>("options");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionEnd");
    QTest::addColumn<int>("foundStart"); // -1: not found
    QTest::addColumn<int>("foundLength");

    // Line starts are at 0, 14 and 33: "in" is at 21 and 41, "by" at 26, "A1" at 29, and a lone
    // "A" at 24 and 44.
    const QString text = QStringLiteral("let x be set;\nthus X in A by A1;\nhence x in A;\n");
    const uint entire = TVURSynSearch::EntireScope;
    // The caret at 20 stands on the space before "in", so the match is the next two characters.
    QTest::newRow("from the caret") << text << Engine::Plain << "in" << 0u << 20 << 20 << 21 << 2;
    // The search starts after the selected "x" at 4. Case is ignored by default, so the next hit
    // is "X" at 19.
    QTest::newRow("after the selection") << text << Engine::Plain << "x" << 0u << 4 << 5 << 19 << 1;
    // EntireScope ignores the caret at 30 and starts at the top, finding "thus X" at 14 without
    // MatchCase.
    QTest::newRow("ignoring case") << text << Engine::Plain << "thus x" << entire << 30 << 30 << 14 << 6;
    // Not found: the selection is left as it was, here the caret at 0.
    QTest::newRow("matching case") << text << Engine::Plain << "thus x" << (entire | TVURSynSearch::MatchCase)
                                   << 0 << 0 << -1 << 0;
    // "A1" at 29 is not a whole word, so the first whole-word "A" is the one at 24.
    QTest::newRow("whole words") << text << Engine::Plain << "A" << (entire | TVURSynSearch::WholeWord
                                                                     | TVURSynSearch::MatchCase)
                                 << 0 << 0 << 24 << 1;
    // The prime belongs to the word, so "x'" at 0 does not count as "x" and the match is at 5.
    QTest::newRow("a word with a prime is one word")
        << QStringLiteral("x' = x;") << Engine::Plain << "x" << (entire | TVURSynSearch::WholeWord) << 0 << 0 << 5 << 1;
    // Without EntireScope, a backwards search starts at the selection start 34 and finds the "in"
    // at 21.
    QTest::newRow("backwards from the selection start")
        << text << Engine::Plain << "in" << uint(TVURSynSearch::Backwards) << 34 << 36 << 21 << 2;
    // With EntireScope, a backwards search starts at the end of the text and finds the last "in",
    // at 41.
    QTest::newRow("backwards through the whole text")
        << text << Engine::Plain << "in" << (entire | TVURSynSearch::Backwards) << 0 << 0 << 41 << 2;
    QTest::newRow("entire scope starts at the top") << text << Engine::Plain << "set" << entire << 30 << 30 << 9 << 3;
    // There is no wrap-around: "let" lies only before the caret.
    QTest::newRow("not beyond the end") << text << Engine::Plain << "let" << 0u << 30 << 30 << -1 << 0;
    // The scope 25..34 excludes the "A" at 24, so the first case-matching "A" inside it is in "A1"
    // at 29.
    QTest::newRow("selected text only")
        << text << Engine::Plain << "A" << (entire | TVURSynSearch::SelectedOnly | TVURSynSearch::MatchCase)
        << 25 << 34 << 29 << 1;
    QTest::newRow("selected text only, none inside")
        << text << Engine::Plain << "set" << (entire | TVURSynSearch::SelectedOnly) << 14 << 30 << -1 << 0;
    // The star takes " A1" and stops at the first ";" on the same line, so the match is 26..32.
    QTest::newRow("wildcard star stays in its line")
        << text << Engine::Wildcard << "by*;" << entire << 0 << 0 << 26 << 6;
    // "set" and "thus" are on different lines, and the star does not take the line break.
    QTest::newRow("wildcard star does not cross lines")
        << text << Engine::Wildcard << "set*thus" << entire << 0 << 0 << -1 << 0;
    // The question mark takes exactly one character: "A1;" at 29.
    QTest::newRow("wildcard question mark") << text << Engine::Wildcard << "A?;" << entire << 0 << 0 << 29 << 3;
    // Parentheses are not special under Wildcard, so the match is "(c)" at 4.
    QTest::newRow("wildcards take other characters literally")
        << QStringLiteral("a+b (c)") << Engine::Wildcard << "(?)" << entire << 0 << 0 << 4 << 3;
    QTest::newRow("regular expression") << text << Engine::RegEx << "A[0-9]+" << entire << 0 << 0 << 29 << 2;
    QTest::newRow("line anchors") << text << Engine::RegEx << "^hence" << entire << 0 << 0 << 33 << 5;
    // "$" matches before the CR LF pair, so the CR is not part of the match.
    QTest::newRow("line end before CR LF")
        << QStringLiteral("a;\r\nb;\r\n") << Engine::RegEx << "b;$" << entire << 0 << 0 << 4 << 2;
    // Under Plain the dot is an ordinary character, and "x.b" does not occur.
    QTest::newRow("plain text is not a pattern") << QStringLiteral("a.b axb") << Engine::Plain << "x.b" << entire << 0
                                                 << 0 << -1 << 0;
    // The caret at 8 is inside the first "ćma" (6..8), so the search goes on to the second at 15,
    // counted in characters, not bytes.
    QTest::newRow("after letters of several bytes")
        << QStringLiteral("zbiór ćma żółw ćma") << Engine::Plain << "ćma" << 0u << 8 << 8 << 15 << 3;
    // Offsets here count code points, as the control does.
    QTest::newRow("after a character outside the basic plane")
        << QStringLiteral("\U0001D49C x; x") << Engine::Plain << "x" << entire << 0 << 0 << 2 << 1;
}

void tst_VURSynSearch::find()
{
    QFETCH(QString, text);
    QFETCH(Engine, engine);
    QFETCH(QString, search);
    QFETCH(uint, options);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionEnd);
    QFETCH(int, foundStart);
    QFETCH(int, foundLength);
    m_editor->setText(text);
    Select(*m_editor, selectionStart, selectionEnd);
    // A new search object per row, so no state from another row takes part.
    TVURSynSearch search_(m_editor.get());
    search_.SetEngine(engine);
    // The options never include Replace here, so the empty replacement is never used.
    const int found = search_.SearchReplace(search, QString(), options);
    // A failed search must leave the selection exactly as Select set it.
    if (foundStart < 0) {
        QCOMPARE(found, 0);
        QCOMPARE(Selection(*m_editor), qMakePair(selectionStart, selectionEnd));
        return;
    }
    QCOMPARE(found, 1);
    QCOMPARE(Selection(*m_editor), qMakePair(foundStart, foundStart + foundLength));
    // The caret stands at the far end in the search direction.
    const long caret = m_editor->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS);
    // Forwards the caret is the selection end, backwards it is the start, so a repeated search
    // continues past the match.
    const bool backwards = options & TVURSynSearch::Backwards;
    QCOMPARE(caret, m_editor->SendScintilla(backwards ? QsciScintilla::SCI_GETSELECTIONSTART
                                                      : QsciScintilla::SCI_GETSELECTIONEND));
}

void tst_VURSynSearch::replaceAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Engine>("engine");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<uint>("options");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("count");

    // Replace with ReplaceAll over EntireScope. Most rows use it, so the caret at 0 does not
    // matter.
    const uint all = TVURSynSearch::Replace | TVURSynSearch::ReplaceAll | TVURSynSearch::EntireScope;
    // Plain matching also hits inside "A12", which gives "B22" and a count of 3.
    QTest::newRow("plain") << "A1 by A1, A12;" << Engine::Plain << "A1" << "B2" << all << 0 << "B2 by B2, B22;" << 3;
    QTest::newRow("whole words") << "A1 by A1, A12;" << Engine::Plain << "A1" << "B2"
                                 << (all | TVURSynSearch::WholeWord) << 0 << "B2 by B2, A12;" << 2;
    // Under RegEx the replacement refers to groups both as \2 and as $1. "x in A1" becomes "A1 has
    // x".
    QTest::newRow("groups") << "x in A1; y in B7;" << Engine::RegEx << "([a-z]) in ([A-Z])(\\d)" << "\\2\\3 has $1"
                            << all << 0 << "A1 has x; B7 has y;" << 2;
    // Under RegEx, "\n" in the replacement becomes a real line break.
    QTest::newRow("a line break in the replacement") << "a; b;" << Engine::RegEx << "; " << ";\\n" << all << 0
                                                     << "a;\nb;" << 1;
    QTest::newRow("other engines take the replacement as it is")
        << "a; b;" << Engine::Plain << "; " << "\\n$1" << all << 0 << "a\\n$1b;" << 1;
    // Without EntireScope only matches from caret 3 onward are replaced. In "x x x x" those are at
    // 4 and 6.
    QTest::newRow("from the caret only") << "x x x x" << Engine::Plain << "x" << "yy"
                                         << uint(TVURSynSearch::Replace | TVURSynSearch::ReplaceAll) << 3
                                         << "x x yy yy" << 2;
    // Backwards from caret 3 reaches the matches at 2 and 0.
    QTest::newRow("backwards from the caret") << "x x x x" << Engine::Plain << "x" << "yy"
                                              << uint(TVURSynSearch::Replace | TVURSynSearch::ReplaceAll
                                                      | TVURSynSearch::Backwards)
                                              << 3 << "yy yy x x" << 2;
    // A caret of -2 selects 2..3, the middle "x". A single Replace takes that selected match and
    // not the next one.
    QTest::newRow("a replace takes the selected match in") << "x x x" << Engine::Plain << "x" << "y"
                                                           << uint(TVURSynSearch::Replace) << -2 << "x y x" << 1;
    // One replacement of the first match, with a two-byte letter in place of a one-byte one.
    QTest::newRow("single replace") << "x x x" << Engine::Plain << "x" << "ż"
                                    << uint(TVURSynSearch::Replace | TVURSynSearch::EntireScope) << 0 << "ż x x" << 1;
    QTest::newRow("letters of several bytes") << "żółw, ćma, żółw" << Engine::Plain << "żółw" << "ß" << all << 0
                                              << "ß, ćma, ß" << 2;
    // The empty match at each line start, the empty third line included, gets a prefix. The
    // position after the final line break gets none, so the count is 4.
    QTest::newRow("a prefix for every line") << "a\nbc\n\nd\n" << Engine::RegEx << "^" << ":: " << all << 0
                                             << ":: a\n:: bc\n:: \n:: d\n" << 4;
    // The empty match before each CR LF and at the end of the text gets the suffix, three in all.
    QTest::newRow("a suffix for every line") << "a\r\nbc\r\nd" << Engine::RegEx << "$" << ";" << all << 0
                                             << "a;\r\nbc;\r\nd;" << 3;
    // The lookahead keeps the empty match only on lines that start with a letter, so " 1" gets no
    // prefix.
    QTest::newRow("a prefix for lines that start with a letter")
        << "a\n 1\nb\n" << Engine::RegEx << "^(?=[a-z])" << "> " << all << 0 << "> a\n 1\n> b\n" << 2;
}

void tst_VURSynSearch::replaceAll()
{
    QFETCH(QString, text);
    QFETCH(Engine, engine);
    QFETCH(QString, search);
    QFETCH(QString, replace);
    QFETCH(uint, options);
    QFETCH(int, caret);
    QFETCH(QString, expected);
    QFETCH(int, count);
    m_editor->setText(text);
    // Below zero: the match at -caret is selected.
    if (caret >= 0)
        Select(*m_editor, caret, caret);
    else
        Select(*m_editor, -caret, -caret + int(search.size()));
    TVURSynSearch search_(m_editor.get());
    search_.SetEngine(engine);
    // The returned number is the count of replacements the row expects.
    QCOMPARE(search_.SearchReplace(search, replace, options), count);
    QCOMPARE(m_editor->text(), expected);
}

void tst_VURSynSearch::replaceAllIsOneUndoStep()
{
    m_editor->setText(QStringLiteral("a b a b a"));
    // Clears the undo history of setText, so undo can only reach the replacements.
    m_editor->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    TVURSynSearch search(m_editor.get());
    search.SearchReplace(QStringLiteral("a"), QStringLiteral("cc"),
                         TVURSynSearch::Replace | TVURSynSearch::ReplaceAll | TVURSynSearch::EntireScope);
    QCOMPARE(m_editor->text(), QStringLiteral("cc b cc b cc"));
    // A single undo must bring back the original text, and nothing must be left to undo after it.
    // This shows that all three replacements form one step.
    m_editor->undo();
    QCOMPARE(m_editor->text(), QStringLiteral("a b a b a"));
    QVERIFY(!m_editor->isUndoAvailable());
}

void tst_VURSynSearch::prompting_data()
{
    QTest::addColumn<bool>("all");
    // Answers are kept as ints, so the column is a plain QList<int>.
    QTest::addColumn<QList<int>>("answers"); // Answer values in order
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("asked");
    const int replace = int(Answer::Replace), skip = int(Answer::Skip), everything = int(Answer::All),
              cancel = int(Answer::Cancel);
    // Skip leaves the first x, then two Replace answers change the other two, with three
    // questions.
    QTest::newRow("replace all, No skips and goes on") << true << QList<int>{skip, replace, replace} << "x, y, y"
                                                         << 3;
    // All replaces the rest without asking again, so only two questions are asked.
    QTest::newRow("replace all, All replaces the rest") << true << QList<int>{skip, everything} << "x, y, y" << 2;
    // Cancel after one Replace stops the run, and the last x is not asked about.
    QTest::newRow("replace all, Cancel stops") << true << QList<int>{replace, cancel} << "y, x, x" << 2;
    // Without ReplaceAll there is only one question, and Skip leaves the text untouched.
    QTest::newRow("single replace, No ends the run") << false << QList<int>{skip} << "x, x, x" << 1;
    QTest::newRow("single replace, Yes replaces one") << false << QList<int>{replace} << "y, x, x" << 1;
}

void tst_VURSynSearch::prompting()
{
    QFETCH(bool, all);
    QFETCH(QList<int>, answers);
    QFETCH(QString, expected);
    QFETCH(int, asked);
    m_editor->setText(QStringLiteral("x, x, x"));
    TVURSynSearch search(m_editor.get());
    QList<QPair<int, int>> places;
    QStringList selected;
    const auto confirm = [&](const QString &searchText, const QString &replaceText, int line, int column) {
        // QCOMPARE returns from the function it is in on failure. It is wrapped in an immediately
        // called lambda because confirm must return an Answer.
        [&] { QCOMPARE(searchText, QStringLiteral("x")); QCOMPARE(replaceText, QStringLiteral("y")); }();
        places.append({line, column});
        selected.append(m_editor->selectedText());
        // Answers are used in order. Once they run out, the callback answers Cancel, so an
        // unexpected extra question ends the run.
        return Answer(answers.value(int(places.size()) - 1, int(Answer::Cancel)));
    };
    unsigned options = TVURSynSearch::Replace | TVURSynSearch::Prompt | TVURSynSearch::EntireScope;
    if (all)
        options |= TVURSynSearch::ReplaceAll;
    // The result is 3 with ReplaceAll and 1 without in every row, whatever was answered. So it is
    // not the number of replacements made.
    QCOMPARE(search.SearchReplace(QStringLiteral("x"), QStringLiteral("y"), options, confirm), all ? 3 : 1);
    QCOMPARE(m_editor->text(), expected);
    QCOMPARE(int(places.size()), asked);
    // Line and column are zero-based. The second x is at column 3 after ", ", even after the first
    // x is replaced, since "y" has the same length.
    QCOMPARE(places.first(), qMakePair(0, 0));
    if (asked > 1)
        QCOMPARE(places.at(1), qMakePair(0, 3));
    // Each match is selected while the question is asked.
    QCOMPARE(selected, QStringList(asked, QStringLiteral("x")));
}

void tst_VURSynSearch::invalidPatternChangesNothing()
{
    m_editor->setText(QStringLiteral("a (b) c"));
    Select(*m_editor, 2, 3);
    TVURSynSearch search(m_editor.get());
    search.SetEngine(Engine::RegEx);
    // If nothing is thrown, the message stays empty and the startsWith check fails, showing it.
    QString message;
    try {
        search.SearchReplace(QStringLiteral("(b"), QStringLiteral("x"),
                             TVURSynSearch::Replace | TVURSynSearch::ReplaceAll | TVURSynSearch::EntireScope);
    } catch (const EVURException &error) {
        message = error.Message();
    }
    // The message gives the pattern on its own line between CR LF breaks and ends with the error
    // position.
    QVERIFY2(message.startsWith(QStringLiteral("Invalid regular expression:\r\n(b\r\n\r\n")), qPrintable(message));
    QVERIFY(message.endsWith(QStringLiteral("(at character 3).")));
    // The bad pattern is rejected before any change: text and selection are as they were.
    QCOMPARE(m_editor->text(), QStringLiteral("a (b) c"));
    QCOMPARE(Selection(*m_editor), qMakePair(2, 3));
}

void tst_VURSynSearch::emptyMatches()
{
    m_editor->setText(QStringLiteral("ab aab"));
    TVURSynSearch search(m_editor.get());
    search.SetEngine(Engine::RegEx);
    // "a*b" matches "ab" and "aab" as whole runs, so the count is 2 and each run becomes one dash.
    QCOMPARE(search.SearchReplace(QStringLiteral("a*b"), QStringLiteral("-"),
                                  TVURSynSearch::Replace | TVURSynSearch::ReplaceAll | TVURSynSearch::EntireScope),
             2);
    QCOMPARE(m_editor->text(), QStringLiteral("- -"));
    // Finding "^" again and again walks from line start to line start.
    m_editor->setText(QStringLiteral("a\nbc\nd\n"));
    // EntireScope makes the first search start at the top, so it finds the empty match at 0.
    QCOMPARE(search.SearchReplace(QStringLiteral("^"), QString(), TVURSynSearch::EntireScope), 1);
    QList<int> starts{int(m_editor->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS))};
    // Options 0 continue from the caret. The limit of 10 ends the loop if an empty match kept
    // being found at the same place, so a fault shows as a wrong list instead of a hang.
    while (search.SearchReplace(QStringLiteral("^"), QString(), 0) == 1 && starts.size() < 10)
        starts.append(int(m_editor->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS)));
    // The line starts in "a\nbc\nd\n" are 0, 2 and 5, and the position after the last line break
    // is not found. All characters are ASCII, so byte and character positions agree.
    QCOMPARE(starts, QList<int>({0, 2, 5}));
}

// QsciScintilla is a widget, so the test needs the full application that QTEST_MAIN creates.
QTEST_MAIN(tst_VURSynSearch)
#include "tst_VURSynSearch.moc"

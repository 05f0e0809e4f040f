/*
 * Checks that ApplyEditorSettings configures a QScintilla editor and, when given a highlighter,
 * installs a TVURSynLexer that colours text from that highlighter's attributes. Passing a null
 * highlighter removes the lexer. Each test sets the text before applying settings, then either
 * forces colouring with SCI_COLOURISE or runs the event loop so that painting triggers it. It
 * reads the result back through raw Scintilla messages. A style number is one more than its
 * attribute's index, so style 0 is text that no attribute covers. One highlighter can drive
 * several editors, and a change to one of its attributes reaches every editor that uses it.
 */
#include "EventLoop.h"
#include "VMIZHighlighter.h"
#include "VURSynEdit.h"
#include "VURSynLexer.h"

#include <Qsci/qsciscintilla.h>

#include <QFontInfo>
#include <QTest>

namespace {

// Forwards a raw Scintilla message and returns its result. The zero defaults let getters such as
// SCI_GETENDSTYLED be sent without arguments, and SCI_GETSTYLEAT be sent with only a position.
long Send(QsciScintilla &editor, unsigned int message, unsigned long wParam = 0, long lParam = 0)
{
    return editor.SendScintilla(message, wParam, lParam);
}

// The attribute name of the style at a character of a line.
QString AttributeAt(QsciScintilla &editor, TVURHighlighter &highlighter, int line, int index)
{
    // The line and index are converted to a document position because SCI_GETSTYLEAT takes a
    // position.
    const long position = editor.positionFromLineIndex(line, index);
    const int style = int(Send(editor, QsciScintilla::SCI_GETSTYLEAT, position));
    // Attribute indices start one below style numbers, so style 3 is looked up as attribute 2.
    // Style 0 becomes index -1.
    const TSynHighlighterAttributes *attribute = highlighter.Attribute(style - 1);
    // When no attribute matches, the raw style number is returned in its place so that a failed
    // comparison shows what was found.
    return attribute ? attribute->Name() : QStringLiteral("<style %1>").arg(style);
}

void ApplyDefaults(QsciScintilla &editor, TVURHighlighter *highlighter)
{
    // These are the values defaultsApplied checks: a 9-point font, a first margin 30 wide, and tab
    // and indent width 2. The sixth argument, false, keeps that margin a symbol margin;
    // gutterWithLineNumbers passes true to get line numbers.
    ApplyEditorSettings(&editor, true, true, 9, QStringLiteral("Courier New"), false, 30, true, 2, highlighter);
}

} // namespace

// QtTest runs each private slot as a test. Each slot ending in _data supplies the rows for the
// slot of the same name.
class tst_VURSynLexer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultsApplied();
    void gutterWithLineNumbers();
    void stylesFollowTokens_data();
    void stylesFollowTokens();
    void attributeChangeRepaints();
    void oneHighlighterManyEditors();
    void detachGivesPlainText();
    void onlyNeededLinesStyled();
    void smartTabs_data();
    void smartTabs();
};

void tst_VURSynLexer::defaultsApplied()
{
    QsciScintilla editor;
    TVMIZHighlighter highlighter;
    ApplyDefaults(editor, &highlighter);
    // The font is read through the lexer because, once a lexer is attached, its default font is
    // the one the editor shows.
    const QFont font = editor.lexer()->defaultFont(0);
    QCOMPARE(font.pointSize(), 9);
    // QFontInfo reports the font actually matched, so this checks that what was resolved is
    // monospaced and not just the requested family name.
    QVERIFY(QFontInfo(font).fixedPitch());
    QCOMPARE(editor.marginWidth(0), 30);
    QCOMPARE(editor.marginType(0), QsciScintilla::SymbolMargin);
    QCOMPARE(editor.tabWidth(), 2);
    QCOMPARE(editor.indentationWidth(), 2);
    QVERIFY(!editor.indentationsUseTabs());
    QVERIFY(editor.autoIndent());
    QVERIFY(qobject_cast<TVURSynLexer *>(editor.lexer()));
    // The smart-tab handler is found by object name. Its presence as a child of the editor is what
    // turns the feature on.
    QVERIFY(editor.findChild<QObject *>(QStringLiteral("SmartTabs")));
    // Switched off again.
    ApplyEditorSettings(&editor, false, false, 12, QStringLiteral("Courier New"), false, 30, false, 4, &highlighter);
    QVERIFY(!editor.autoIndent());
    QVERIFY(!editor.findChild<QObject *>(QStringLiteral("SmartTabs")));
    QCOMPARE(editor.marginWidth(0), 0);
    QCOMPARE(editor.tabWidth(), 4);
    QCOMPARE(editor.lexer()->defaultFont(0).pointSize(), 12);
}

void tst_VURSynLexer::gutterWithLineNumbers()
{
    QsciScintilla editor;
    QString text;
    // 12000 lines each ending in a newline give 12001 lines, so the margin must fit a five-digit
    // number.
    for (int i = 0; i < 12000; ++i)
        text += QStringLiteral("x\n");
    editor.setText(text);
    // With a null highlighter no lexer is set, so the width is compared against the editor's own
    // font.
    ApplyEditorSettings(&editor, true, true, 9, QStringLiteral("Courier New"), true, 10, true, 2, nullptr);
    QCOMPARE(editor.marginType(0), QsciScintilla::NumberMargin);
    // Wide enough for "12001" in the text font.
    QVERIFY(editor.marginWidth(0) >= QFontMetrics(editor.font()).horizontalAdvance(QStringLiteral("12001")));
}

void tst_VURSynLexer::stylesFollowTokens_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("attribute");
    // Each row gives a line and index into the expanded sample plus the appended line, and the
    // attribute expected there.
    QTest::newRow("comment") << 0 << 5 << "Comment";
    QTest::newRow("reserved word") << 2 << 0 << "Reserved Word";
    QTest::newRow("identifier") << 3 << 6 << "Identifier";
    QTest::newRow("space") << 3 << 1 << "Space";
    QTest::newRow("label colon") << 4 << 32 << "Symbol";
    QTest::newRow("label") << 4 << 33 << "Identifier";
    QTest::newRow("number") << 6 << 8 << "Number";
    QTest::newRow("marker line") << 10 << 4 << "Error";
    QTest::newRow("explanation line") << 14 << 20 << "Error";
    QTest::newRow("national letter") << 15 << 5 << "Symbol";
    QTest::newRow("between national letters") << 15 << 2 << "Identifier";
    QTest::newRow("after a national letter") << 15 << 6 << "Identifier";
}

void tst_VURSynLexer::stylesFollowTokens()
{
    QFETCH(int, line);
    QFETCH(int, index);
    QFETCH(QString, attribute);
    QsciScintilla editor;
    // UTF-8 mode must be on before setText so that the appended national letters are stored as
    // multibyte characters.
    editor.setUtf8(true);
    TVMIZHighlighter highlighter;
    QString sample = ExpandSample(highlighter.GetSampleText(), 2);
    // Line ends are normalised to match the bare newline that joins the appended line.
    sample.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    editor.setText(sample + QStringLiteral("\nłódź żaba"));
    ApplyDefaults(editor, &highlighter);
    // The lexer styles lazily, so the whole range 0..-1 is coloured at once before any style is
    // read.
    Send(editor, QsciScintilla::SCI_COLOURISE, 0, -1);
    QCOMPARE(AttributeAt(editor, highlighter, line, index), attribute);
}

void tst_VURSynLexer::attributeChangeRepaints()
{
    QsciScintilla editor;
    TVMIZHighlighter highlighter;
    editor.setText(QStringLiteral("x = 12;"));
    ApplyDefaults(editor, &highlighter);
    // StyleOf turns the attribute's index into the style number the lexer uses for it in every
    // editor.
    const int numberStyle = TVURSynLexer::StyleOf(highlighter.IndexOfAttribute(highlighter.NumberAttri()));
    // Scintilla reports the colour exactly as the highlighter stores it, with no conversion of the
    // value.
    QCOMPARE(Send(editor, QsciScintilla::SCI_STYLEGETFORE, numberStyle), 0x008000L);
    // Changing the attribute on the highlighter alone must update the editor's style, with no
    // further call made.
    highlighter.NumberAttri()->SetForeground(0x0000FF);
    QCOMPARE(Send(editor, QsciScintilla::SCI_STYLEGETFORE, numberStyle), 0x0000FFL);
    highlighter.NumberAttri()->SetFontStyle(TSynHighlighterAttributes::Bold | TSynHighlighterAttributes::Underline);
    // QScintilla passes Qt's weight as a negative Scintilla weight.
    QVERIFY(qAbs(Send(editor, QsciScintilla::SCI_STYLEGETWEIGHT, numberStyle)) >= 600);
    QVERIFY(Send(editor, QsciScintilla::SCI_STYLEGETUNDERLINE, numberStyle));
    const int commentStyle = TVURSynLexer::StyleOf(highlighter.IndexOfAttribute(highlighter.CommentAttri()));
    QVERIFY(Send(editor, QsciScintilla::SCI_STYLEGETITALIC, commentStyle));
}

void tst_VURSynLexer::oneHighlighterManyEditors()
{
    // The highlighter is declared before both editors, so it outlives them, and it is attached to
    // each of them.
    TVMIZHighlighter highlighter;
    QsciScintilla first;
    QsciScintilla second;
    first.setText(QStringLiteral("proof\n"));
    second.setText(QStringLiteral(":: note\n"));
    ApplyDefaults(first, &highlighter);
    ApplyDefaults(second, &highlighter);
    Send(first, QsciScintilla::SCI_COLOURISE, 0, -1);
    Send(second, QsciScintilla::SCI_COLOURISE, 0, -1);
    QCOMPARE(AttributeAt(first, highlighter, 0, 1), QStringLiteral("Reserved Word"));
    QCOMPARE(AttributeAt(second, highlighter, 0, 1), QStringLiteral("Comment"));
    // One change to the shared attribute must show up in both editors' styles.
    highlighter.ErrorAttri()->SetForeground(0x00FF00);
    const int errorStyle = TVURSynLexer::StyleOf(highlighter.IndexOfAttribute(highlighter.ErrorAttri()));
    QCOMPARE(Send(first, QsciScintilla::SCI_STYLEGETFORE, errorStyle), 0x00FF00L);
    QCOMPARE(Send(second, QsciScintilla::SCI_STYLEGETFORE, errorStyle), 0x00FF00L);
}

void tst_VURSynLexer::detachGivesPlainText()
{
    TVMIZHighlighter highlighter;
    QsciScintilla editor;
    editor.setText(QStringLiteral("proof 12\n"));
    ApplyDefaults(editor, &highlighter);
    // Passing null detaches the lexer. Colouring then leaves every character at style 0.
    ApplyDefaults(editor, nullptr);
    QCOMPARE(editor.lexer(), nullptr);
    Send(editor, QsciScintilla::SCI_COLOURISE, 0, -1);
    QCOMPARE(Send(editor, QsciScintilla::SCI_GETSTYLEAT, 0), 0L);
    // Attaching the same highlighter twice keeps one lexer.
    ApplyDefaults(editor, &highlighter);
    QsciLexer *lexer = editor.lexer();
    ApplyDefaults(editor, &highlighter);
    QCOMPARE(editor.lexer(), lexer);
}

void tst_VURSynLexer::onlyNeededLinesStyled()
{
    TVMIZHighlighter highlighter;
    QsciScintilla editor;
    QString text;
    // With 20000 long lines, styling everything would push the styled end far past a tenth of the
    // length. The first check below allows only a short styled prefix.
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("  hence x in A1 by A2, Th%1; :: step\n").arg(i);
    editor.setText(text);
    ApplyDefaults(editor, &highlighter);
    editor.resize(600, 400);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // Painting happens in the event loop, which is where the lexer is asked to style the visible
    // lines.
    RunEventLoopFor(50);
    const long length = editor.length();
    const long styledAtStart = Send(editor, QsciScintilla::SCI_GETENDSTYLED);
    QVERIFY2(styledAtStart > 0 && styledAtStart < length / 10, qPrintable(QString::number(styledAtStart)));

    // A jump to the middle and a keystroke there.
    editor.setCursorPosition(10000, 2);
    editor.ensureLineVisible(10000);
    RunEventLoopFor(50);
    editor.insert(QStringLiteral("x"));
    RunEventLoopFor(50);
    const long middle = editor.positionFromLineIndex(10000, 0);
    // The view is styled; the lines the jump passed and those far below
    // are not, until they are shown.
    const auto styled = [&editor](int line) {
        // Column 2 lies past the two leading blanks of each generated line, where a coloured line
        // has a nonzero style.
        return Send(editor, QsciScintilla::SCI_GETSTYLEAT, editor.positionFromLineIndex(line, 2)) != 0;
    };
    QVERIFY(styled(10000));
    QVERIFY(!styled(5000));
    QVERIFY(!styled(15000));
    QVERIFY(Send(editor, QsciScintilla::SCI_GETENDSTYLED) < middle);
    editor.setFirstVisibleLine(5000);
    RunEventLoopFor(50);
    QVERIFY(styled(5000));
    QVERIFY(styled(10000));
}

void tst_VURSynLexer::smartTabs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");
    // The tested line is the one after the text and holds `index` blanks. From column 0, Tab moves
    // under "let" at column 2. From 2 or 3 it moves to column 6, where "x" starts on the line
    // above.
    QTest::newRow("first word start") << "  let x be set;\n" << 1 << 0 << 2;
    QTest::newRow("next word start") << "  let x be set;\n" << 1 << 2 << 6;
    QTest::newRow("from inside a word") << "  let x be set;\n" << 1 << 3 << 6;
    QTest::newRow("skips empty lines") << "  let x;\n\n" << 2 << 0 << 2;
    // "let" ends at column 3 with nothing to its right, so Tab goes to the next multiple of the
    // tab width 2, which is 4.
    QTest::newRow("nothing to the right: plain tab") << "let\n" << 1 << 3 << 4;
}

void tst_VURSynLexer::smartTabs()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(int, index);
    QFETCH(int, expected);
    QsciScintilla editor;
    // The appended blanks make the caret column exist on the target line.
    editor.setText(text + QString(index, QLatin1Char(' ')));
    // No highlighter is given: smart tabs are expected to work without a lexer.
    ApplyDefaults(editor, nullptr);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.setFocus();
    editor.setCursorPosition(line, index);
    QTest::keyClick(editor.viewport(), Qt::Key_Tab);
    int caretLine = 0;
    int caretIndex = 0;
    editor.getCursorPosition(&caretLine, &caretIndex);
    QCOMPARE(caretLine, line);
    QCOMPARE(caretIndex, expected);
    // Indentation does not use tabs, so the move must be made with spaces only.
    QVERIFY(!editor.text(line).contains(QLatin1Char('\t')));
}

QTEST_MAIN(tst_VURSynLexer)
#include "tst_VURSynLexer.moc"

/*
 * Connects a TVURHighlighter to a QScintilla control. Each highlighter attribute becomes a
 * numbered style, its attribute index plus one, and style 0 is plain text. The lexer answers
 * QScintilla's colour, paper and font queries from those attributes, falling back to the
 * application palette and the base font. styleText runs the highlighter's scanner line by line
 * over the requested range, cut down to roughly the visible lines. It converts each token's length
 * in characters into bytes of the control's encoding and sends all the styles at once.
 * AnnounceStyles pushes every style's look again when an attribute or the base font changes or the
 * highlighter is destroyed.
 */
#include "VURSynLexer.h"

#include "VURSynEdit.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>

namespace {

// How many lines below the last visible one a single styleText call may scan; a larger request
// stops here and the control asks again once it shows more.
constexpr int kLinesPastView = 200;

} // namespace

TVURSynLexer::TVURSynLexer(TVURHighlighter *highlighter, QObject *parent)
    : QsciLexerCustom(parent)
    , m_highlighter(highlighter)
    , m_baseFont(QApplication::font())
{
    // With a null highlighter nothing is connected, AttributeOfStyle always yields null and
    // styleText returns at once, so the text keeps style 0.
    if (highlighter) {
        m_language = highlighter->LanguageName().toUtf8();
        connect(highlighter, &TVURHighlighter::AttributeChanged, this, &TVURSynLexer::AnnounceStyles);
        // When the highlighter goes away, AnnounceStyles takes its null-highlighter branch and
        // restyles the whole text as plain.
        connect(highlighter, &QObject::destroyed, this, &TVURSynLexer::AnnounceStyles);
    }
}

void TVURSynLexer::SetBaseFont(const QFont &font)
{
    m_baseFont = font;
    // font(style) is built on m_baseFont, so every style has to be announced again for the new
    // face and size to reach the control.
    setDefaultFont(font);
    AnnounceStyles();
}

const char *TVURSynLexer::language() const
{
    return m_language.constData();
}

QString TVURSynLexer::description(int style) const
{
    if (style == 0)
        return QStringLiteral("Default");
    const TSynHighlighterAttributes *attribute = AttributeOfStyle(style);
    return attribute ? attribute->Name() : QString();
}

TSynHighlighterAttributes *TVURSynLexer::AttributeOfStyle(int style) const
{
    // Style n reads attribute n-1, the reverse of StyleOf: style 3 is attribute 2, and style 0 or
    // an index past the list gives null.
    return m_highlighter && style > 0 ? m_highlighter->Attribute(style - 1) : nullptr;
}

QColor TVURSynLexer::defaultColor(int) const
{
    return QApplication::palette().color(QPalette::Text);
}

QColor TVURSynLexer::defaultPaper(int) const
{
    return QApplication::palette().color(QPalette::Base);
}

QFont TVURSynLexer::defaultFont(int) const
{
    return m_baseFont;
}

QColor TVURSynLexer::color(int style) const
{
    const TSynHighlighterAttributes *attribute = AttributeOfStyle(style);
    // Whenever ToQColor gives no valid colour, the palette's text colour is used instead.
    const QColor color = attribute ? VURColors::ToQColor(attribute->Foreground(), QApplication::palette()) : QColor();
    return color.isValid() ? color : defaultColor(style);
}

QColor TVURSynLexer::paper(int style) const
{
    const TSynHighlighterAttributes *attribute = AttributeOfStyle(style);
    const QColor color = attribute ? VURColors::ToQColor(attribute->Background(), QApplication::palette()) : QColor();
    return color.isValid() ? color : defaultPaper(style);
}

QFont TVURSynLexer::font(int style) const
{
    // Each flag is set both ways, so an attribute without Bold is drawn non-bold even if the base
    // font is bold.
    QFont font = m_baseFont;
    if (const TSynHighlighterAttributes *attribute = AttributeOfStyle(style)) {
        const auto flags = attribute->FontStyle();
        font.setBold(flags.testFlag(TSynHighlighterAttributes::Bold));
        font.setItalic(flags.testFlag(TSynHighlighterAttributes::Italic));
        font.setUnderline(flags.testFlag(TSynHighlighterAttributes::Underline));
        font.setStrikeOut(flags.testFlag(TSynHighlighterAttributes::StrikeOut));
    }
    return font;
}

void TVURSynLexer::AnnounceStyles()
{
    // Styles run from 0 to AttrCount. With 5 attributes that is styles 0..5, each announcing
    // colour, paper and font.
    const int styles = m_highlighter ? m_highlighter->AttrCount() + 1 : 1;
    for (int style = 0; style < styles; ++style) {
        Q_EMIT colorChanged(color(style), style);
        Q_EMIT paperChanged(paper(style), style);
        Q_EMIT fontChanged(font(style), style);
    }
    if (QsciScintilla *control = editor()) {
        if (!m_highlighter) {
            // Detached: the text is plain from now on.
            control->SendScintilla(QsciScintilla::SCI_STARTSTYLING, 0L);
            control->SendScintilla(QsciScintilla::SCI_SETSTYLING, control->length(), 0L);
        }
        control->viewport()->update();
    }
}

// Counts UTF-8 bytes from UTF-16 units: "aé€" gives 1+2+3 = 6. A valid surrogate pair counts 4 and
// skips its low half, and a lone surrogate counts 3. Any other encoding counts one byte per
// character.
int TVURSynLexer::EncodedLength(const QChar *text, int length, bool utf8)
{
    if (!utf8)
        return length;
    int bytes = 0;
    for (int i = 0; i < length; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            bytes += 1;
        } else if (c < 0x800) {
            bytes += 2;
        } else if (QChar::isHighSurrogate(c) && i + 1 < length && QChar::isLowSurrogate(text[i + 1].unicode())) {
            bytes += 4;
            ++i;
        } else {
            bytes += 3;
        }
    }
    return bytes;
}

void TVURSynLexer::styleText(int start, int end)
{
    QsciScintilla *control = editor();
    if (!control || !m_highlighter)
        return;
    const bool utf8 = control->isUtf8();
    // end is exclusive, so end-1 is the last byte to style; qMax keeps an empty range (start ==
    // end) on the start line.
    const int firstLine = int(control->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, long(start)));
    int lastLine = int(control->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, long(qMax(start, end - 1))));
    // A request for the whole text (attaching, recolouring) is cut at a
    // little past the view; the control asks again for what it shows later.
    const long firstVisible = control->SendScintilla(QsciScintilla::SCI_GETFIRSTVISIBLELINE);
    const long onScreen = control->SendScintilla(QsciScintilla::SCI_LINESONSCREEN);
    const int viewEnd = int(control->SendScintilla(QsciScintilla::SCI_DOCLINEFROMVISIBLE, firstVisible + onScreen));
    lastLine = qMax(firstLine, qMin(lastLine, viewEnd + kLinesPastView));
    // A line's colours depend on that line alone: a jump far down (Ctrl+End)
    // styles what is shown, and the lines it passed wait until they are.
    const int viewStart = int(control->SendScintilla(QsciScintilla::SCI_DOCLINEFROMVISIBLE, firstVisible));
    const int fromLine = firstLine < viewStart ? viewStart : firstLine;
    // A request that begins above the view is styled only from the first visible line to the
    // view's end, without the extra kLinesPastView.
    if (fromLine > firstLine)
        lastLine = qMax(fromLine, qMin(lastLine, viewEnd));
    const long startPosition = control->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, long(fromLine));
    // SCI_SETSTYLINGEX below writes its bytes from this position on.
    startStyling(int(startPosition));
    // The styles of the whole range go to the control in one message.
    QByteArray styles;
    TVURHighlighter *highlighter = m_highlighter;
    for (int line = fromLine; line <= lastLine; ++line) {
        // The control's line text includes its line end. content drops the line end for the
        // scanner, but lineBytes keeps it so the padding covers it too.
        const QString text = control->text(line);
        qsizetype contentLength = text.size();
        while (contentLength > 0 && (text.at(contentLength - 1) == QLatin1Char('\n') || text.at(contentLength - 1) == QLatin1Char('\r')))
            --contentLength;
        const QString content = text.left(contentLength);
        const qsizetype lineStart = styles.size();
        const int lineBytes = EncodedLength(text.constData(), int(text.size()), utf8);
        highlighter->SetLine(content, line);
        while (!highlighter->GetEol()) {
            const int bytes =
                EncodedLength(content.constData() + highlighter->GetTokenPos(), highlighter->GetTokenLength(), utf8);
            const int index = highlighter->IndexOfAttribute(highlighter->GetTokenAttribute());
            // Token positions are characters of content. Converting them to bytes makes each run
            // match the control's positions. A token whose attribute is not in the list gets style
            // 0.
            styles.append(bytes, char(index < 0 ? 0 : StyleOf(index)));
            highlighter->Next();
        }
        // The line end, and whatever a stop inside the line left over.
        const qsizetype styled = styles.size() - lineStart;
        // Example: "ab\r\n" scanned as one token "ab" has lineBytes 4 and styled 2, so two bytes
        // of style 0 follow.
        if (lineBytes > styled)
            styles.append(lineBytes - styled, char(0));
    }
    control->SendScintilla(QsciScintilla::SCI_SETSTYLINGEX, static_cast<unsigned long>(styles.size()), styles.constData());
    // The control styles from its first unstyled line on: the skipped lines.
    if (fromLine > firstLine)
        startStyling(int(control->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, long(firstLine))));
}

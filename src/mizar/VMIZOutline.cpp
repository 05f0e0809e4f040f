/*
 * Reads a Mizar article's bytes once to build its outline and its fold blocks. TScanner yields
 * words and one-byte symbols with 0-based line and byte column, and skips comments. Parse walks
 * these tokens. It keeps a stack of blocks that "end" closes and starts items at top-level
 * keywords or at defining words inside a definition, registration or notation block. Each item's
 * text runs from its keyword to the first terminator and is cut by Excerpt. Blocks are sorted
 * outer before inner, and FoldLevels turns them into a per-line depth through a difference array.
 */
#include "VMIZOutline.h"

#include <cstring>

namespace {

struct TToken
{
    // Byte offsets of the token, [begin, end), into the scanned text.
    qsizetype begin = 0;
    qsizetype end = 0;
    int line = 0;
    int column = 0;
    bool word = false;
};

bool IsWordByte(char c)
{
    // Bytes of 0x80 and above fail every test, so each byte of a UTF-8 character becomes a symbol
    // token of its own.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '\'';
}

// Words and single symbols of Mizar text; comments ("::" to the line end,
// the "::>" lines among them) are skipped.
class TScanner
{
public:
    explicit TScanner(QByteArrayView text)
        : m_text(text)
    {
    }

    // Lines are counted only here, at each "\n", so a comment skip stops before its line end and
    // leaves that "\n" to this loop.
    bool Next(TToken &token)
    {
        const qsizetype size = m_text.size();
        while (m_pos < size) {
            const char c = m_text[m_pos];
            if (c == '\n') {
                ++m_line;
                m_lineStart = ++m_pos;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++m_pos;
            } else if (c == ':' && m_pos + 1 < size && m_text[m_pos + 1] == ':') {
                // Jumps to the line end, or to the text's end when the comment is on the last
                // line.
                const void *lineEnd = std::memchr(m_text.data() + m_pos, '\n', size_t(size - m_pos));
                m_pos = lineEnd ? static_cast<const char *>(lineEnd) - m_text.data() : size;
            } else {
                break;
            }
        }
        if (m_pos >= size)
            return false;
        token.begin = m_pos;
        token.line = m_line;
        // The column counts bytes from the line start, not characters.
        token.column = int(m_pos - m_lineStart);
        // A symbol token is always exactly one byte; IsSymbol relies on this.
        token.word = IsWordByte(m_text[m_pos]);
        if (token.word) {
            while (m_pos < size && IsWordByte(m_text[m_pos]))
                ++m_pos;
        } else {
            ++m_pos;
        }
        token.end = m_pos;
        return true;
    }

    // After the last token, the number of line ends in the whole text; Parse adds one for the line
    // count.
    int Line() const { return m_line; }

private:
    QByteArrayView m_text;
    qsizetype m_pos = 0;
    qsizetype m_lineStart = 0;
    int m_line = 0;
};

bool Is(QByteArrayView text, const TToken &token, const char *word)
{
    const size_t length = std::strlen(word);
    // Case-sensitive and whole-token: "Proof" and "proofs" do not match "proof".
    return size_t(token.end - token.begin) == length && std::memcmp(text.data() + token.begin, word, length) == 0;
}

bool IsSymbol(QByteArrayView text, const TToken &token, char symbol)
{
    return !token.word && text[token.begin] == symbol;
}

bool IsAnyOf(QByteArrayView text, const TToken &token, std::initializer_list<const char *> words)
{
    if (!token.word)
        return false;
    for (const char *word : words) {
        if (Is(text, token, word))
            return true;
    }
    return false;
}

// The text between two offsets as one line: comments left out, every run
// of blanks and line ends one space, cut after the item's limit.
QString Excerpt(QByteArrayView text, qsizetype begin, qsizetype end)
{
    // Leading blanks never produce a space, because a space is only added before a byte once out
    // already holds something.
    QByteArray out;
    bool blank = false;
    for (qsizetype i = begin; i < end; ++i) {
        const char c = text[i];
        if (c == ':' && i + 1 < end && text[i + 1] == ':') {
            while (i < end && text[i] != '\n')
                ++i;
            blank = true;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
            blank = true;
            continue;
        }
        if (blank && !out.isEmpty())
            out.append(' ');
        blank = false;
        out.append(c);
        // The loop stops at kMaxText + 8 bytes and not at kMaxText, so multi-byte characters still
        // leave over kMaxText characters after decoding. For example, 150 ASCII bytes stop at 109
        // and end as 100 characters plus "...".
        if (out.size() > TVMIZOutlineItem::kMaxText + 8)
            break;
    }
    QString result = QString::fromUtf8(out);
    if (result.size() > TVMIZOutlineItem::kMaxText)
        result = result.left(TVMIZOutlineItem::kMaxText) + QStringLiteral("...");
    return result;
}

} // namespace

TVMIZOutline TVMIZOutline::Parse(QByteArrayView text)
{
    using TKind = TVMIZFoldBlock::TKind;
    TVMIZOutline outline;
    struct TOpen
    {
        TKind kind;
        // Line of the opening keyword; a block is recorded only when its "end" lies on a later
        // line.
        int line;
        // A scheme's proof: its end closes the scheme too.
        int schemeLine = -1;
    };
    QList<TOpen> open;
    TScanner scanner(text);
    TToken token;
    // True after ";", "begin" or a block keyword, where the next word may start an item.
    bool statementStart = true;
    // A scheme's block starts at its keyword and is closed by its proof's end.
    int pendingScheme = -1;
    // The item whose text runs up to its first terminator.
    qsizetype collecting = -1;
    qsizetype collectFrom = 0;
    // Set for a scheme, whose text ends at its name, before the "{", "[" or ":" that follows.
    bool schemeText = false;
    // A pattern's label (":Def3:") may come up to the ";" that ends it.
    qsizetype wantsLabel = -1;

    // Does nothing when no item is collecting, so it can be called before any keyword that might
    // end a text.
    const auto finish = [&](qsizetype end) {
        if (collecting >= 0)
            outline.m_items[collecting].text = Excerpt(text, collectFrom, end);
        collecting = -1;
    };
    const auto startItem = [&](const TToken &at, int level) {
        finish(at.begin);
        TVMIZOutlineItem item;
        item.line = at.line;
        item.column = at.column;
        item.level = level;
        outline.m_items.append(item);
        collecting = outline.m_items.size() - 1;
        collectFrom = at.begin;
        schemeText = false;
        // "Label:" right after the keyword.
        TScanner ahead = scanner;
        TToken label, colon;
        if (ahead.Next(label) && label.word && ahead.Next(colon) && IsSymbol(text, colon, ':'))
            outline.m_items[collecting].label = QString::fromLatin1(text.sliced(label.begin, label.end - label.begin));
    };

    while (scanner.Next(token)) {
        const bool top = open.isEmpty();
        if (token.word) {
            // Every one of these opens a level that a later "end" pops, including the "now",
            // "hereby", "case" and "suppose" kept as Other.
            if (IsAnyOf(text, token, {"proof", "now", "hereby", "case", "suppose", "definition", "registration", "notation"})) {
                TKind kind = TKind::Other;
                if (Is(text, token, "proof"))
                    kind = TKind::Proof;
                else if (Is(text, token, "definition"))
                    kind = TKind::Definition;
                else if (Is(text, token, "registration"))
                    kind = TKind::Registration;
                else if (Is(text, token, "notation"))
                    kind = TKind::Notation;
                if (kind == TKind::Proof)
                    finish(token.begin);
                if (kind == TKind::Proof && top && pendingScheme >= 0)
                    open.append({kind, token.line, std::exchange(pendingScheme, -1)});
                else
                    open.append({kind, token.line});
                if (top && kind != TKind::Proof && kind != TKind::Other) {
                    // A block keyword becomes a level-0 item whose text is only the keyword.
                    startItem(token, 0);
                    finish(token.end);
                }
                statementStart = true;
                continue;
            }
            if (Is(text, token, "begin")) {
                finish(token.begin);
                statementStart = true;
                continue;
            }
            if (Is(text, token, "end")) {
                finish(token.begin);
                wantsLabel = -1;
                // An unmatched "end" pops nothing and records no block.
                if (!open.isEmpty()) {
                    const TOpen closed = open.takeLast();
                    if (closed.schemeLine >= 0 && token.line > closed.schemeLine)
                        outline.m_blocks.append({TKind::Scheme, closed.schemeLine, token.line});
                    if (token.line > closed.line)
                        outline.m_blocks.append({closed.kind, closed.line, token.line});
                }
                statementStart = false;
                continue;
            }
            if (collecting >= 0
                && IsAnyOf(text, token, {"means", "equals", "by", "from", "coherence", "existence", "uniqueness",
                                         "compatibility", "consistency", "reducibility", "sethood", "provided"})) {
                // Justifications and correctness conditions end the text: "theorem Th1: A c= B by
                // X;" keeps "theorem Th1: A c= B".
                finish(token.begin);
            }
            if (statementStart) {
                // Exactly one open level, so words inside a correctness proof within a definition
                // start no item.
                const bool inBlock = open.size() == 1
                                     && (open.last().kind == TKind::Definition || open.last().kind == TKind::Registration
                                         || open.last().kind == TKind::Notation);
                if (top && IsAnyOf(text, token, {"reserve", "theorem", "scheme"})) {
                    startItem(token, 0);
                    if (Is(text, token, "scheme")) {
                        pendingScheme = token.line;
                        schemeText = true;
                    } else {
                        // A theorem or reserve cancels a scheme still waiting, so the next proof
                        // is not taken as the scheme's.
                        pendingScheme = -1;
                    }
                } else if (inBlock && IsAnyOf(text, token, {"func", "pred", "mode", "attr", "struct", "cluster", "synonym",
                                                             "antonym", "identify", "reduce", "redefine"})) {
                    startItem(token, 1);
                    // The lookahead of startItem may have read a word and ":" from the pattern; a
                    // definition's label comes only from ":Def3:".
                    outline.m_items[collecting].label.clear();
                    wantsLabel = collecting;
                } else if (top) {
                    // "Lm1: statement" at the top level.
                    TScanner ahead = scanner;
                    TToken colon;
                    if (ahead.Next(colon) && IsSymbol(text, colon, ':')) {
                        startItem(token, 0);
                        outline.m_items[collecting].label =
                            QString::fromLatin1(text.sliced(token.begin, token.end - token.begin));
                        pendingScheme = -1;
                    }
                }
            }
            statementStart = false;
            continue;
        }
        // A symbol.
        const char symbol = text[token.begin];
        if (symbol == ';') {
            finish(token.begin);
            // The ";" closes the pattern, so no later ":" can give it a label.
            wantsLabel = -1;
            statementStart = true;
            continue;
        }
        if (collecting >= 0 && schemeText && (symbol == '{' || symbol == ':' || symbol == '['))
            finish(token.begin);
        if (symbol == ':' && wantsLabel >= 0) {
            // ":Def3:"
            TScanner ahead = scanner;
            TToken label, colon;
            if (ahead.Next(label) && label.word && ahead.Next(colon) && IsSymbol(text, colon, ':')) {
                // The text ends before ":Def3:", and the item's label becomes "Def3".
                finish(token.begin);
                outline.m_items[wantsLabel].label = QString::fromLatin1(text.sliced(label.begin, label.end - label.begin));
                wantsLabel = -1;
                // Continues after the second ":", so that colon is not read again as a symbol.
                scanner = ahead;
            }
        }
        statementStart = false;
    }
    // An item still open at the end of the text takes the rest of the text.
    finish(text.size());
    outline.m_lineCount = scanner.Line() + 1;
    std::sort(outline.m_blocks.begin(), outline.m_blocks.end(),
              [](const TVMIZFoldBlock &a, const TVMIZFoldBlock &b) { return a.first < b.first || (a.first == b.first && a.last > b.last); });
    return outline;
}

QList<int> TVMIZOutline::FoldLevels() const
{
    constexpr int kBase = 0x400;
    constexpr int kHeader = 0x2000;
    // One slot more than the lines, because last + 1 can equal m_lineCount.
    QList<int> change(m_lineCount + 1, 0);
    QList<bool> header(m_lineCount, false);
    for (const TVMIZFoldBlock &block : m_blocks) {
        // Skipping these keeps every index in range.
        if (block.first < 0 || block.last >= m_lineCount || block.last <= block.first)
            continue;
        header[block.first] = true;
        ++change[block.first + 1];
        --change[block.last + 1];
    }
    QList<int> levels(m_lineCount);
    int depth = 0;
    for (int line = 0; line < m_lineCount; ++line) {
        depth += change[line];
        levels[line] = (kBase + depth) | (header[line] ? kHeader : 0);
    }
    return levels;
}

#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

// One item of an article's outline: a reserve, a definition, registration
// or notation block, a theorem, a scheme, a labelled statement at the top
// level, or what a block defines (func, pred, mode, attr, struct, cluster,
// synonym, antonym, identify, reduce).
struct TVMIZOutlineItem
{
    // The item's text from its keyword on, comments left out, blanks
    // collapsed, cut after kMaxText characters ("theorem Th1: A c= B").
    QString text;
    // The label defined with a pattern (":Def3:" gives "Def3").
    QString label;
    // 0-based line and byte column where the item begins.
    int line = 0;
    int column = 0;
    // 0 for the top level, 1 for what a block defines.
    int level = 0;

    static constexpr int kMaxText = 100;
};

// A block that folds: "proof" ... "end" (and the other blocks closed by
// "end": now, hereby, case, suppose), a definition, registration or
// notation, and a scheme from its keyword to the end of its proof.
struct TVMIZFoldBlock
{
    enum class TKind { Proof, Definition, Registration, Notation, Scheme, Other };
    TKind kind = TKind::Other;
    int first = 0;
    int last = 0;
};

// The structure of an article's text, read from its UTF-8 bytes in one pass
// without copying them: the outline and the blocks that fold.
class TVMIZOutline
{
public:
    static TVMIZOutline Parse(QByteArrayView text);

    const QList<TVMIZOutlineItem> &Items() const { return m_items; }
    // In the order their first lines come; only blocks of two lines or more.
    const QList<TVMIZFoldBlock> &Blocks() const { return m_blocks; }
    int LineCount() const { return m_lineCount; }

    // The fold depth at the start of each line and whether a block begins
    // there, in the control's encoding: base level 0x400 plus the depth, and
    // 0x2000 on a block's first line.
    QList<int> FoldLevels() const;

private:
    QList<TVMIZOutlineItem> m_items;
    QList<TVMIZFoldBlock> m_blocks;
    int m_lineCount = 0;
};

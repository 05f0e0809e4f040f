#pragma once

#include "VMIZFixes.h"
#include "VMIZIssues.h"
#include "VMIZOutline.h"
#include "ZOKChildEdit.h"

#include <QKeySequence>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <optional>

class QMouseEvent;
class TVMIZAbstractIndex;
struct TVMIZReference;
class TVMIZChildEditForm;

// One command of the Mizar menu: the programs it runs on the article.
struct TVMIZChainCommand
{
    const char *name;
    const char *caption;
    const char *hint;
    QKeySequence key;
    // Empty for the command that asks which detectors to run.
    QStringList programs;
    void (TVMIZChildEditForm::*handler)();
};

// What the keyword file says of a word: the base address of its pages and
// the topic addresses of each entry spelled so; parsed is false for a file
// that is not XML.
struct TVMIZKeywordTopics
{
    bool parsed = false;
    QString base;
    QList<QStringList> entries;
};
TVMIZKeywordTopics ReadKeywordTopics(const QByteArray &xml, const QString &word);

// How one program of a chain ended: its exit code, 128 + the signal that
// killed it, or TDosCommand's kStillActive (stopped) or kNotStarted.
struct TVMIZProgramEnd
{
    QString program;
    quint32 exitCode;
};

// A command of the article window beside the chains: going to references
// and back, folding, fixing the detectors' findings.
struct TVMIZCommand
{
    const char *name;
    const char *caption;
    // "short hint|long hint"
    const char *hint;
    QKeySequence key;
    bool (TVMIZChildEditForm::*handler)();
};
const QList<TVMIZCommand> &NavigationCommands();
// Fold all proofs and Unfold all, at the end of the Edit menu.
const QList<TVMIZCommand> &FoldCommands();
// Apply fix and Apply all fixes, in the Mizar menu after the issue commands.
const QList<TVMIZCommand> &FixCommands();

// The ten commands in the order of the Mizar menu.
const QList<TVMIZChainCommand> &MizarChainCommands();

// The article window of the Mizar layer: runs chains of Mizar programs on
// the saved article and brings the issues they find into its text.
class TVMIZChildEditForm : public TZOKChildEditForm
{
    Q_OBJECT

public:
    explicit TVMIZChildEditForm(QWidget *owner);
    ~TVMIZChildEditForm() override;

    void TranslateTexts() override;

    // The syntax help: a reserved word's page, or the wiki page of the error
    // number on an issue line.
    bool ShowContextHelp() override;
    // Opens the Mizar wiki's explanation of an error number; false when the
    // text is not one.
    bool OpenErrorWikiPage(const QString &number);
    // A left click on a number shows its message from "mizar.msg".
    void SynEditMouseDown(QMouseEvent *event);
    // What the reference at a place of the text stands for, as the mouse
    // resting on it shows it: where it comes from, then its statement (the
    // labelled statement above, the library item from its abstract, an
    // article's title); empty when nothing is found there. Line and column
    // count from 0, the column in characters.
    QString ReferenceTip(int line, int column);

    // A place of a document: its file and the caret's line and column.
    struct TPlace
    {
        QString fileName;
        int line = 0;
        int column = 0;
    };
    // F12 and Ctrl+click: to where the reference at the caret is defined. A
    // label's definition above; a library item or an article in its
    // abstract, opened read-only. False (and a word in the status bar) when
    // there is nothing to go to.
    bool GotoDefinition();
    // Alt+Left, Alt+Right: back and forward through the places gone from.
    bool GoBack();
    bool GoForward();
    // Where the next GoBack returns to, for a window opened by a jump.
    void PushBackPlace(const TPlace &place) { m_back.append(place); }
    // Back and Forward are there while there is a place to go to.
    void UpdateChildActions() override;
    // Moves the caret to a place and shows it with the lines around it,
    // unfolding what hides it; the text takes the focus.
    void MoveCaretShowing(int line, int column);

    // The article's outline, blocks and issues, read again a moment after
    // the text last changed (StructureChanged tells when).
    const TVMIZOutline &Outline() const { return m_outline; }
    const TVMIZIssues &Issues() const { return m_issues; }
    // Reads them now and sets the fold levels.
    void UpdateStructure();
    // An article over kStructureLimitBytes has no outline, folds or issues
    // list: reading them would stop the window at every pause in typing.
    bool StructureTooLarge() const { return m_structureTooLarge; }
    static constexpr qint64 kStructureLimitBytes = 16 * 1024 * 1024;
    // Edit > Fold all proofs, Unfold all.
    bool FoldAllProofs();
    bool UnfoldAll();
    // Mizar > Apply fix: the fixes of the detectors' findings on the
    // caret's issue line (or the line it marks), as one undoable step.
    bool ApplyFix();
    // Mizar > Apply all fixes: every fix, shown for choosing first.
    bool ApplyAllFixes();
    // Whether the caret's issue line has a finding a fix is for.
    bool HasFixAtCaret() const;
    // The fixes of the article's findings now, with the ".err" positions
    // of the last run when it left them.
    QList<TVMIZFix> PlanFixes() const;
    // Changes the lines as one undoable step, bottom line first.
    void ApplyLineEdits(const QList<TVMIZLineEdit> &edits);
    static constexpr int kFoldMargin = 3;
    static constexpr int kLongArticleBytes = 2 * 1024 * 1024;
    // "QuMIZ-reserved-words.xml" beside the program, or in its data folder
    // when installed.
    virtual QString KeywordFileName() const;
    // Where the wiki lives; the page of error 4 is this, the path
    // "/cgi-bin/twiki/view/Mizar/ErrorNo" and "4".
    static QString MizarWikiServer();

    void RunMizarChain(const QStringList &programs);
    // The programs of the last chain that ran, in order, with how each ended.
    const QList<TVMIZProgramEnd> &LastRunEnds() const { return m_lastRunEnds; }
    // One program of a chain; false when the chain must stop. A program that
    // failed (cancelled, not started, stopped, or ended with an error code
    // without reporting an issue) says so in failure.
    bool RunMizarProgram(const QString &mizarDir, const QString &articlePath, QStringList &issues,
                         const QString &programFile, const QString &articleFileName, QString &failure,
                         QPair<int, int> step = {1, 1});
    // Appends the lines of the article's ".err" file; raises EVURException
    // naming the file when it cannot be read.
    static void AddErrFileLines(const QString &articlePath, const QString &articleName, QStringList &issues);
    // The program list of "Run detectors" for the current choice; empty
    // when no detector is to run.
    static QStringList AllChecksPrograms();

    void MizarRunVerifierActionExecute();
    void MizarInaccActionExecute();
    void MizarRelInferActionExecute();
    void MizarRelItersActionExecute();
    void MizarRelPremActionExecute();
    void MizarTrivDemoActionExecute();
    void MizarChkLabActionExecute();
    void MizarIrrVocActionExecute();
    void MizarIrrThsActionExecute();
    void MizarRunAllChecksActionExecute();

Q_SIGNALS:
    // The outline, blocks and issues were read again.
    void StructureChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    QStringList ContextMenuCommands() const override;
    // The messages of the error numbers on an issue line: from the
    // explanation lines at the end of the article, else from "mizar.msg".
    QString IssueSummary(int line) const override;

private:
    // Per line, the base level past the list's end.
    void SetFoldLevels(const QList<int> &levels);
    // The lookup in the keyword file; false when nothing was shown.
    bool ShowReservedWordHelp(const QString &word);
    void WriteIssues(const QString &articlePath, const QString &articleName, const QStringList &issues);
    // Reads the article again when the programs changed it (before: its
    // bytes before the run), keeping in view the text that was: the top line
    // and the caret move past the issue lines added or removed above them.
    void ReloadKeepingView(const QByteArray &before);
    bool IsIssueLineAt(int line) const;
    // The marker line of the caret's issue: the caret's line or the next.
    int CaretMarkerLine() const;
    // The article's lines without their line ends.
    QStringList ArticleLines() const;

    // Shows ReferenceTip for the place under the mouse.
    bool ShowReferenceTip(const QPoint &where, const QPoint &global);

    // The reference at a place of the text, as its context reads it (the
    // environ's names, a "by" list left open on the line above).
    std::optional<TVMIZReference> ReferenceAt(int line, int column) const;
    TPlace CurrentPlace() const;
    // Moves the caret there, in this window or the file's own.
    bool GoTo(const TPlace &place, bool forward);
    // The line of each text line (one that is not an issue line), in order.
    QList<int> TextLineMap() const;
    // The index of the installation's abstracts, for MIZFILES as it is now.
    TVMIZAbstractIndex &Abstracts();

    TVMIZOutline m_outline;
    TVMIZIssues m_issues;
    bool m_structureTooLarge = false;
    bool m_foldLevelsSet = false;
    QTimer m_structureTimer;
    QList<TVMIZProgramEnd> m_lastRunEnds;
    QList<TPlace> m_back;
    QList<TPlace> m_forward;
    // The installation's abstracts, read as references ask for them.
    std::unique_ptr<TVMIZAbstractIndex> m_abstracts;
    QString m_abstractsFolder;
};

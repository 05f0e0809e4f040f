/*
 * An editor window for one article. It turns four command tables (navigation, checker chains,
 * folding, fixes) into actions, and after typing pauses it reads the outline and the issue markers
 * from the editor's bytes to set fold levels. Help, tooltips and go-to-definition come from the
 * reference at the caret and from the library abstracts. Running a chain saves the article, runs
 * each program in a modal run window, gathers the ".err" lines, writes them back, runs two hidden
 * programs and reloads the article, keeping the caret, the top line and the folds. Back and
 * forward places are kept in each window and handed on between windows on a jump.
 */
#include "VMIZChildEdit.h"

#include "DosCommand.h"
#include "VMIZAbstracts.h"
#include "VMIZDetectors.h"
#include "VMIZHelpContext.h"
#include "VMIZHighlighter.h"
#include "VMIZFiles.h"
#include "VMIZFixesForm.h"
#include "VMIZIssues.h"
#include "VMIZPrograms.h"
#include "VMIZRun.h"
#include "VMIZWaitForm.h"
#include "VURAppGUI.h"
#include "VURColors.h"
#include "VURFiles.h"
#include "VURKernel.h"
#include "VURLang.h"
#include "VURMessageBoxes.h"
#include "VURShell.h"
#include "VURStatus.h"
#include "VURSynEdit.h"
#include "VURTextFile.h"
#include "ZOKHighlighter.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QHash>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <exception>

namespace {

// Shared by a chain program that is not found and by one the run window could not start, so both
// report the same words.
const char kCannotStart[] = "<PLK>Nie można uruchomić programu %s.<ENU>%s could not be started.";

// A file that cannot be opened gives a null array; ReloadKeepingView then compares nothing and
// reloads.
QByteArray FileBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the status bar says of a program that failed.
QString ProgramFailure(const char *text, const QString &program)
{
    return FormatArgumentsFromRight(TranslateText(QString::fromUtf8(text)), {program});
}

} // namespace

namespace {

// Each chain is three programs in this order: RemFlags(), the environment program, then the
// program itself.
QStringList EnvironmentChain(const QString &environment, const QString &program)
{
    return {VMIZPrograms::RemFlags(), environment, program};
}

QStringList VerifierChain(const QString &program)
{
    return EnvironmentChain(VMIZPrograms::MakeEnv(), program);
}

QStringList AccomChain(const QString &program)
{
    return EnvironmentChain(VMIZPrograms::Accom(), program);
}

// The lines of a text; a line ends at CR LF, LF or CR, and a break at the
// very end starts no further line.
QStringList SplitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        lines.append(text.mid(start, i - start));
        // A CR followed by LF is one break: the LF is stepped over, so it does not end an empty
        // line.
        if (c == QLatin1Char('\r') && i + 1 < length && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < length)
        lines.append(text.mid(start));
    return lines;
}

// A program run hidden after the chain: from where the lookup found it, or
// from the installation directory, where a failed start goes unreported.
QString HiddenProgramPath(const QString &mizarDir, const QString &name)
{
    const VMIZFiles::TVMIZProgramLookup lookup = VMIZFiles::FindMizarProgram(name);
    return lookup.found ? lookup.path : mizarDir + name;
}

} // namespace

// Works in two passes over the same bytes. A streaming scan only counts nesting and elements and
// gives up past the bounds; a DOM parse then takes the base element's addr and, for each
// reserved-word entry whose spelling matches, the addr attributes of its children, giving one list
// per matching entry.
TVMIZKeywordTopics ReadKeywordTopics(const QByteArray &xml, const QString &word)
{
    TVMIZKeywordTopics found;
    // A file past these bounds is no keyword file: read whole, a deep or
    // huge one took minutes. It ends the lookup like one that is not XML.
    constexpr qsizetype kMaxBytes = 8 * 1024 * 1024;
    constexpr int kMaxDepth = 32;
    constexpr int kMaxElements = 200000;
    if (xml.size() > kMaxBytes)
        return found;
    QXmlStreamReader scan(xml);
    int depth = 0;
    int elements = 0;
    while (!scan.atEnd()) {
        const QXmlStreamReader::TokenType token = scan.readNext();
        // depth rises on each start tag and falls on each end tag, so it is the current nesting; a
        // 33rd level or a 200001st element ends the lookup with parsed still false.
        if (token == QXmlStreamReader::StartElement && (++depth > kMaxDepth || ++elements > kMaxElements))
            return found;
        if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    // The reader resolves no external entity and fetches nothing; a file
    // it cannot parse ends the lookup quietly.
    QDomDocument document;
    if (!document.setContent(xml))
        return found;
    // parsed marks a file that was read, even when word has no entry in it.
    found.parsed = true;
    const QDomElement root = document.documentElement();
    found.base = root.firstChildElement(QStringLiteral("base")).attribute(QStringLiteral("addr"));
    for (QDomElement entry = root.firstChildElement(QStringLiteral("reserved-word")); !entry.isNull();
         entry = entry.nextSiblingElement(QStringLiteral("reserved-word"))) {
        // The comparison is exact and case-sensitive; the caller passes "ampersand" for "&".
        if (entry.attribute(QStringLiteral("spelling")) != word)
            continue;
        QStringList topics;
        for (QDomElement topic = entry.firstChildElement(); !topic.isNull(); topic = topic.nextSiblingElement())
            topics.append(topic.attribute(QStringLiteral("addr")));
        found.entries.append(topics);
    }
    return found;
}

// The order is fixed: the Execute handlers at the end take their chain by index, so index 0 must
// stay the verifier and 2 to 9 the detectors. Index 1 has no chain, since its programs come from
// the detectors dialog.
const QList<TVMIZChainCommand> &MizarChainCommands()
{
    // Built on the first call, so the chains hold the program names VMIZPrograms gave at that
    // moment.
    static const QList<TVMIZChainCommand> commands = {
        {"MizarRunVerifierAction", "<PLK>Uruchom &weryfikator<ENU>Run &verifier",
         "<PLK>Uruchom weryfikator<ENU>Run verifier", QKeySequence(Qt::Key_F9),
         VerifierChain(VMIZPrograms::Verifier()), &TVMIZChildEditForm::MizarRunVerifierActionExecute},
        {"MizarRunAllChecksAction", "<PLK>Uruchom &detektory...<ENU>Run &detectors...",
         "<PLK>Uruchom wszystkie detektory<ENU>Run all detectors", QKeySequence(Qt::CTRL | Qt::Key_F9), {},
         &TVMIZChildEditForm::MizarRunAllChecksActionExecute},
        {"MizarInaccAction", "<PLK>Znajdź nieosiągalne e&lementy<ENU>Detect inaccessible ite&ms",
         "<PLK>Znajdź elementy, do których nie ma możliwości odwołania<ENU>Detect items that aren't later accessible",
         QKeySequence(), VerifierChain(QStringLiteral("inacc")), &TVMIZChildEditForm::MizarInaccActionExecute},
        {"MizarRelInferAction", "<PLK>Znajdź nieistotne in&ferencje<ENU>Detect irrelevant inf&erences",
         "<PLK>Znajdź inferencje, które można zastąpić wcześniejszymi inferencjami lub etykietami<ENU>Detect "
         "inferences that can be substituted with earlier inferences or labels",
         QKeySequence(), VerifierChain(QStringLiteral("relinfer")), &TVMIZChildEditForm::MizarRelInferActionExecute},
        {"MizarRelItersAction", "<PLK>Znajdź nieistotne &kroki iteracyjne<ENU>Detect irrelevant iter&ative steps",
         "<PLK>Znajdź kroki iteracyjne, które mogą być połączone z sąsiednimi krokami<ENU>Detect iterative steps "
         "that can be merged with surrounding steps",
         QKeySequence(), VerifierChain(QStringLiteral("reliters")), &TVMIZChildEditForm::MizarRelItersActionExecute},
        {"MizarRelPremAction", "<PLK>Znajdź ni&eistotne przesłanki<ENU>Detect &irrelevant premises",
         "<PLK>Znajdź przesłanki, które nie są potrzebne w danym kroku<ENU>Detect premises that aren't needed in the "
         "step",
         QKeySequence(), VerifierChain(QStringLiteral("relprem")), &TVMIZChildEditForm::MizarRelPremActionExecute},
        {"MizarTrivDemoAction", "<PLK>Znajdź &trywialne dowody<ENU>Detect &trivial proofs",
         "<PLK>Znajdź dowody, które można udowodnić przez \"by\"<ENU>Detect proofs that can be proven with \"by\"",
         QKeySequence(), VerifierChain(QStringLiteral("trivdemo")), &TVMIZChildEditForm::MizarTrivDemoActionExecute},
        {"MizarChkLabAction", "<PLK>&Znajdź nieistotne etykiety<ENU>Detect irrelevant la&bels",
         "<PLK>Znajdź etykiety, które nie są później używane<ENU>Detect labels that aren't later used",
         QKeySequence(), VerifierChain(QStringLiteral("chklab")), &TVMIZChildEditForm::MizarChkLabActionExecute},
        {"MizarIrrVocAction",
         "<PLK>Znajdź nieistotne dyrektywy \"&vocabularies\"<ENU>Detect irrelevant \"v&ocabularies\" directives",
         "<PLK>Znajdź dyrektywy \"vocabularies\", które są niepotrzebne w artykule<ENU>Detect \"vocabularies\" "
         "directives that aren't needed in this article",
         QKeySequence(), AccomChain(QStringLiteral("irrvoc")), &TVMIZChildEditForm::MizarIrrVocActionExecute},
        {"MizarIrrThsAction",
         "<PLK>Znajdź nieistotne dyrektywy \"t&heorems\" i \"schemes\"<ENU>Detect irrelevant \"t&heorems\" and "
         "\"schemes\" directives",
         "<PLK>Znajdź dyrektywy \"theorems\" i \"schemes\", które są niepotrzebne w artykule<ENU>Detect \"theorems\" "
         "and \"schemes\" directives that aren't needed in this article",
         QKeySequence(), AccomChain(QStringLiteral("irrths")), &TVMIZChildEditForm::MizarIrrThsActionExecute},
    };
    return commands;
}

const QList<TVMIZCommand> &NavigationCommands()
{
    // Each hint holds the short tooltip before '|' and the full status tip; TranslateTexts splits
    // them.
    static const QList<TVMIZCommand> commands{
        {"SearchGotoDefinitionAction", "<PLK>Przejdź do &definicji<ENU>Go to &Definition",
         "<PLK>Przejdź do definicji|Przejdź tam, gdzie zdefiniowano odwołanie przy migawce<ENU>Go to definition|Go to "
         "where the reference at the caret is defined",
         QKeySequence(Qt::Key_F12), &TVMIZChildEditForm::GotoDefinition},
        {"SearchGoBackAction", "<PLK>&Wstecz<ENU>&Back",
         "<PLK>Wstecz|Wróć do miejsca sprzed przejścia<ENU>Back|Go back to the place before the jump",
         QKeySequence(Qt::ALT | Qt::Key_Left), &TVMIZChildEditForm::GoBack},
        {"SearchGoForwardAction", "<PLK>Dal&ej<ENU>For&ward",
         "<PLK>Dalej|Przejdź znów do miejsca, z którego wrócono<ENU>Forward|Go again to the place gone back from",
         QKeySequence(Qt::ALT | Qt::Key_Right), &TVMIZChildEditForm::GoForward},
    };
    return commands;
}

const QList<TVMIZCommand> &FoldCommands()
{
    static const QList<TVMIZCommand> commands{
        {"EditFoldProofsAction", "<PLK>Zwiń wszystkie dowod&y<ENU>Fold all proof&s",
         "<PLK>Zwiń wszystkie dowody|Chowa treść każdego dowodu artykułu<ENU>Fold all proofs|Hides the body of every "
         "proof of the article",
         QKeySequence(), &TVMIZChildEditForm::FoldAllProofs},
        {"EditUnfoldAllAction", "<PLK>Rozwiń wszys&tko<ENU>Unfol&d all",
         "<PLK>Rozwiń wszystko|Pokazuje wszystkie zwinięte bloki<ENU>Unfold all|Shows every folded block", QKeySequence(),
         &TVMIZChildEditForm::UnfoldAll},
    };
    return commands;
}

const QList<TVMIZCommand> &FixCommands()
{
    static const QList<TVMIZCommand> commands{
        {"MizarApplyFixAction", "<PLK>Zastosuj popr&awkę<ENU>Apply fi&x",
         "<PLK>Zastosuj poprawkę|Usuwa to, co detektor uznał za zbędne w tej linii uwagi<ENU>Apply fix|Removes what the "
         "detector found superfluous on this issue line",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_X), &TVMIZChildEditForm::ApplyFix},
        {"MizarApplyAllFixesAction", "<PLK>Za&stosuj wszystkie poprawki...<ENU>Appl&y all fixes...",
         "<PLK>Zastosuj wszystkie poprawki|Pokazuje wszystkie poprawki uwag detektorów do wyboru i stosuje "
         "zaznaczone<ENU>Apply all fixes|Shows every fix of the detectors' findings to choose from and applies the "
         "ticked ones",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A), &TVMIZChildEditForm::ApplyAllFixes},
    };
    return commands;
}

TVMIZChildEditForm::TVMIZChildEditForm(QWidget *owner)
    : TZOKChildEditForm(owner)
{
    // The filter on the viewport sees Ctrl+click, plain clicks on issue numbers and tooltips; see
    // eventFilter.
    SynEdit()->viewport()->installEventFilter(this);
    // Generic, so one body serves both TVMIZCommand and TVMIZChainCommand, which both have name,
    // key and handler.
    const auto addCommand = [this](const auto &command, const char *category) {
        QAction *action = AddChildAction(command.name, category);
        action->setShortcut(command.key);
        const auto handler = command.handler;
        connect(action, &QAction::triggered, this,
                [this, handler] { TVURApplication::RunReportingErrors([this, handler] { (this->*handler)(); }); });
    };
    for (const TVMIZCommand &command : NavigationCommands())
        addCommand(command, "Search");
    for (const TVMIZChainCommand &command : MizarChainCommands())
        addCommand(command, "Process");
    for (const TVMIZCommand &command : FoldCommands())
        addCommand(command, "Edit");
    for (const TVMIZCommand &command : FixCommands())
        addCommand(command, "Process");

    // Proofs and blocks fold from their own margin, beside the markers.
    SynEdit()->setFolding(QsciScintilla::BoxedTreeFoldStyle, kFoldMargin);
    // A block that stops being one shows its lines again.
    SynEdit()->SendScintilla(QsciScintilla::SCI_SETAUTOMATICFOLD,
                             static_cast<unsigned long>(QsciScintilla::SC_AUTOMATICFOLD_SHOW | QsciScintilla::SC_AUTOMATICFOLD_CHANGE));
    // Read once typing pauses, not at every key.
    m_structureTimer.setSingleShot(true);
    connect(&m_structureTimer, &QTimer::timeout, this, &TVMIZChildEditForm::UpdateStructure);
    connect(SynEdit(), &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int, int modificationType, const char *, int, int, int, int, int, int, int) {
                // Only the "before" notifications restart the timer, one for each insertion or
                // deletion. Each restart puts the read off, so steady typing reads nothing until a
                // pause of 300 ms, or 1000 ms once the text is past kLongArticleBytes.
                if (modificationType & (QsciScintilla::SC_MOD_BEFOREINSERT | QsciScintilla::SC_MOD_BEFOREDELETE)) {
                    // A long article is read again after a longer pause: its
                    // reading takes tens of milliseconds.
                    m_structureTimer.start(SynEdit()->length() > kLongArticleBytes ? 1000 : 300);
                }
            });
}

void TVMIZChildEditForm::UpdateStructure()
{
    // Stops a pending timer, so a direct call from FoldAllProofs or ReloadKeepingView is not
    // followed by a second read.
    m_structureTimer.stop();
    QsciScintilla *edit = SynEdit();
    if (edit->length() > kStructureLimitBytes) {
        // Past the limit the structure is cleared once; while the text stays too large, later
        // calls return at once, and StructureChanged is emitted only on the change.
        if (m_structureTooLarge)
            return;
        m_structureTooLarge = true;
        m_outline = TVMIZOutline();
        m_issues = TVMIZIssues();
        // What was folded shows again, and no fold is left to click.
        if (std::exchange(m_foldLevelsSet, false)) {
            edit->SendScintilla(QsciScintilla::SCI_FOLDALL, long(QsciScintilla::SC_FOLDACTION_EXPAND));
            SetFoldLevels({});
        }
        Q_EMIT StructureChanged();
        return;
    }
    // Back under the limit, the structure is read again in full.
    m_structureTooLarge = false;
    // The control's own bytes, without a copy.
    const auto *data = reinterpret_cast<const char *>(edit->SendScintilla(QsciScintilla::SCI_GETCHARACTERPOINTER));
    // A null pointer gives an empty view rather than a length over nothing.
    const QByteArrayView text(data, data ? edit->length() : 0);
    m_outline = TVMIZOutline::Parse(text);
    m_issues = TVMIZIssues::Parse(text);
    SetFoldLevels(m_outline.FoldLevels());
    // Records that the fold levels came from the outline, so the too-large branch knows it must
    // expand and reset them.
    m_foldLevelsSet = true;
    Q_EMIT StructureChanged();
}

// Lines past the list get the base level, so an empty list flattens every line. A level is written
// only where it differs, which spares one message for each unchanged line.
void TVMIZChildEditForm::SetFoldLevels(const QList<int> &levels)
{
    QsciScintilla *edit = SynEdit();
    const int lines = edit->lines();
    for (int line = 0; line < lines; ++line) {
        const long level = line < levels.size() ? levels.at(line) : QsciScintilla::SC_FOLDLEVELBASE;
        if (edit->SendScintilla(QsciScintilla::SCI_GETFOLDLEVEL, long(line)) != level)
            edit->SendScintilla(QsciScintilla::SCI_SETFOLDLEVEL, long(line), level);
    }
}

bool TVMIZChildEditForm::FoldAllProofs()
{
    // A pending read is done first, so the blocks match the text just typed.
    if (m_structureTimer.isActive())
        UpdateStructure();
    QsciScintilla *edit = SynEdit();
    bool folded = false;
    // While the article is too large the outline is empty, nothing folds and the result is false.
    for (const TVMIZFoldBlock &block : m_outline.Blocks()) {
        if (block.kind != TVMIZFoldBlock::TKind::Proof)
            continue;
        edit->SendScintilla(QsciScintilla::SCI_FOLDLINE, long(block.first), long(QsciScintilla::SC_FOLDACTION_CONTRACT));
        folded = true;
    }
    // A caret in a folded proof goes to the line that shows it.
    int line = 0, index = 0;
    edit->getCursorPosition(&line, &index);
    if (!edit->SendScintilla(QsciScintilla::SCI_GETLINEVISIBLE, long(line))) {
        while (line > 0 && !edit->SendScintilla(QsciScintilla::SCI_GETLINEVISIBLE, long(line)))
            --line;
        edit->setCursorPosition(line, 0);
    }
    return folded;
}

QStringList TVMIZChildEditForm::ContextMenuCommands() const
{
    // On a finding a fix is for, the fixes come first.
    QStringList commands = TZOKChildEditForm::ContextMenuCommands();
    // The empty entry separates the two fix commands from the inherited ones.
    if (HasFixAtCaret())
        commands = QStringList{QStringLiteral("MizarApplyFixAction"), QStringLiteral("MizarApplyAllFixesAction"), QString()}
                   + commands;
    return commands;
}

// Splits at LF only and drops one trailing CR from each line, so CR LF and LF texts give the same
// lines. Unlike SplitLines, a lone CR is no break, and a final LF leaves an empty last line.
QStringList TVMIZChildEditForm::ArticleLines() const
{
    QStringList lines = Text().split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

// The caret's own line if it starts with "::>", else the line below if that one does, else -1; so
// a caret on the text line of a finding also reaches the marker line under it.
int TVMIZChildEditForm::CaretMarkerLine() const
{
    int line = 0, index = 0;
    SynEdit()->getCursorPosition(&line, &index);
    if (IsIssueLineAt(line))
        return line;
    return line + 1 < SynEdit()->lines() && IsIssueLineAt(line + 1) ? line + 1 : -1;
}

// Combines the article's lines with the positions of the last run. These are read only for a saved
// ".miz" article whose ".err" file stands beside it.
QList<TVMIZFix> TVMIZChildEditForm::PlanFixes() const
{
    // Where the last run left its positions: beside the article.
    QStringList err;
    const QFileInfo article(GetFileName());
    const QString articleName = article.completeBaseName();
    const QString articlePath = article.absolutePath() + QLatin1Char('/');
    // Only a regular file: a pipe in its place would block.
    if (!GetUntitled() && article.suffix() == QLatin1String("miz")
        && QFileInfo(articlePath + articleName + QStringLiteral(".err")).isFile()) {
        try {
            AddErrFileLines(articlePath, articleName, err);
        } catch (const EVURException &) {
            // Without the run's positions the markers' columns serve.
            err.clear();
        }
    }
    // The ".err" lines are joined with LF, so ParseErr gets them as one text.
    return VMIZFixes::Plan(ArticleLines(), {}, VMIZFixes::ParseErr(err.join(QLatin1Char('\n'))));
}

bool TVMIZChildEditForm::HasFixAtCaret() const
{
    const int marker = CaretMarkerLine();
    if (marker < 0)
        return false;
    // Parses only the marker line, with that line as both bounds, and asks whether any number on
    // it has a fix. It runs on every action update, so unlike PlanFixes it reads no ".err" file.
    const QList<TVMIZIssue> issues = TVMIZIssues::ParseMarker(LineText(marker).toUtf8(), marker, marker);
    return std::any_of(issues.begin(), issues.end(), [](const TVMIZIssue &issue) { return VMIZFixes::IsFixable(issue.number); });
}

// All edits form one undo step, and lines out of range are skipped. Each edit addresses the line
// number it has in the current text, after the edits before it in the list.
void TVMIZChildEditForm::ApplyLineEdits(const QList<TVMIZLineEdit> &edits)
{
    QsciScintilla *edit = SynEdit();
    edit->beginUndoAction();
    for (const TVMIZLineEdit &change : edits) {
        if (change.line < 0 || change.line >= edit->lines())
            continue;
        long start = edit->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, long(change.line));
        // Without removal, the line's text up to its line end, not including it, is replaced.
        long end = edit->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, long(change.line));
        QByteArray text = change.text.toUtf8();
        if (change.remove) {
            text.clear();
            // With its line end; the last line with the one before it.
            if (change.line + 1 < edit->lines())
                end = edit->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, long(change.line + 1));
            else if (change.line > 0)
                start = edit->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, long(change.line - 1));
        }
        edit->SendScintilla(QsciScintilla::SCI_SETTARGETSTART, start);
        edit->SendScintilla(QsciScintilla::SCI_SETTARGETEND, end);
        // The length is in bytes of UTF-8, which is what the control counts.
        edit->SendScintilla(QsciScintilla::SCI_REPLACETARGET, static_cast<unsigned long>(text.size()), text.constData());
    }
    edit->endUndoAction();
}

bool TVMIZChildEditForm::ApplyFix()
{
    const int marker = CaretMarkerLine();
    QList<TVMIZFix> fixes;
    QStringList skipped;
    // With no marker line at the caret, no plan is made and the loop sees nothing.
    for (const TVMIZFix &fix : marker < 0 ? QList<TVMIZFix>() : PlanFixes()) {
        if (fix.markerLine != marker)
            continue;
        // A fix with a reason to skip it is shown as "code: reason", not applied.
        if (fix.skipped.isEmpty())
            fixes.append(fix);
        else
            skipped.append(QString::number(fix.code) + QStringLiteral(": ") + TranslateText(fix.skipped));
    }
    if (fixes.isEmpty()) {
        ShowStatusMessage(skipped.isEmpty()
                              ? TranslateText(QStringLiteral("<PLK>Dla tej linii nie ma poprawki.<ENU>There is no fix for "
                                                             "this line."))
                              : skipped.join(QStringLiteral("   ")),
                          VURColors::kDarkRed, true, false);
        return false;
    }
    // A read-only article, such as an abstract opened by GotoDefinition, returns here without a
    // message.
    if (SynEdit()->isReadOnly())
        return false;
    ApplyLineEdits(VMIZFixes::Edits(ArticleLines(), fixes));
    // One status line: the count of applied fixes, then the reasons for skipped ones, in red when
    // any was skipped.
    ShowStatusMessage(FormatArgumentsFromRight(TranslateText(QStringLiteral(
                                                   "<PLK>Zastosowane poprawki: %s.<ENU>Fixes applied: %s.")),
                                               {QString::number(fixes.size())})
                          + (skipped.isEmpty() ? QString() : QStringLiteral("   ") + skipped.join(QStringLiteral("   "))),
                      skipped.isEmpty() ? VURColors::kDarkGreen : VURColors::kDarkRed, true, false);
    return true;
}

bool TVMIZChildEditForm::ApplyAllFixes()
{
    const QList<TVMIZFix> fixes = PlanFixes();
    if (fixes.isEmpty()) {
        ShowStatusMessage(TranslateText(QStringLiteral("<PLK>Żadna uwaga artykułu nie ma poprawki.<ENU>No issue of the "
                                                       "article has a fix.")),
                          VURColors::kDarkRed, true, false);
        return false;
    }
    QHash<int, QString> messages;
    for (const TVMIZFix &fix : fixes) {
        // Each code is looked up once: the article's own explanation if it has one, else the
        // message the Mizar files give for that number.
        if (!messages.contains(fix.code)) {
            const QString own = m_issues.Explanation(fix.code);
            messages.insert(fix.code, own.isEmpty() ? VMIZFiles::GetMizarMessage(QString::number(fix.code)) : own);
        }
    }
    TVMIZFixesForm form(fixes, messages, this);
    // Read-only is checked only after the dialog, so a read-only article still shows the choices
    // but changes nothing.
    if (form.exec() != QDialog::Accepted || SynEdit()->isReadOnly())
        return false;
    const QList<TVMIZFix> chosen = form.ChosenFixes();
    if (chosen.isEmpty())
        return false;
    ApplyLineEdits(VMIZFixes::Edits(ArticleLines(), chosen));
    ShowStatusMessage(FormatArgumentsFromRight(TranslateText(QStringLiteral(
                                                   "<PLK>Zastosowane poprawki: %s.<ENU>Fixes applied: %s.")),
                                               {QString::number(chosen.size())}),
                      VURColors::kDarkGreen, true, false);
    return true;
}

bool TVMIZChildEditForm::UnfoldAll()
{
    SynEdit()->SendScintilla(QsciScintilla::SCI_FOLDALL, long(QsciScintilla::SC_FOLDACTION_EXPAND));
    return true;
}

TVMIZChildEditForm::~TVMIZChildEditForm() = default;

void TVMIZChildEditForm::TranslateTexts()
{
    TZOKChildEditForm::TranslateTexts();
    // Chain commands use the whole hint for both tips.
    for (const TVMIZChainCommand &command : MizarChainCommands()) {
        QAction *action = Action(command.name);
        action->setText(TranslateText(QString::fromUtf8(command.caption)));
        action->setToolTip(TranslateText(QString::fromUtf8(command.hint)));
        action->setStatusTip(action->toolTip());
    }
    for (const TVMIZCommand &command : NavigationCommands() + FoldCommands() + FixCommands()) {
        QAction *action = Action(command.name);
        action->setText(TranslateText(QString::fromUtf8(command.caption)));
        const QString hint = TranslateText(QString::fromUtf8(command.hint));
        // The part before '|' is the tooltip; the whole hint is the status tip.
        action->setToolTip(hint.section(QLatin1Char('|'), 0, 0));
        action->setStatusTip(hint);
    }
}

QString TVMIZChildEditForm::MizarWikiServer()
{
    return QStringLiteral("http://wiki.mizar.org");
}

// First beside the executable, then "../share/quill-miz" from it; the second path is returned even
// when nothing is there, and the callers check.
QString TVMIZChildEditForm::KeywordFileName() const
{
    const QString name = QStringLiteral("QuMIZ-reserved-words.xml");
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString beside = QDir(programDir).filePath(name);
    if (QFileInfo::exists(beside))
        return beside;
    return QDir(programDir).filePath(QStringLiteral("../share/quill-miz/") + name);
}

bool TVMIZChildEditForm::OpenErrorWikiPage(const QString &number)
{
    bool ok = false;
    const int value = number.toInt(&ok);
    // Any integer but -1 opens a page; the result is true once the page is asked for, whatever
    // ShellOpen returns.
    if (!ok || value == -1)
        return false;
    VURShell::ShellOpen(nullptr, MizarWikiServer() + QStringLiteral("/cgi-bin/twiki/view/Mizar/ErrorNo") + number);
    return true;
}

// Chooses what to explain at the caret: on a line of issue marks, the number under or nearest the
// caret; on an issue line, the number after "::> " and before the first ": "; on any other line,
// the reserved word.
bool TVMIZChildEditForm::ShowContextHelp()
{
    int line = 0, index = 0;
    SynEdit()->getCursorPosition(&line, &index);
    const QString current = LineText(line);
    // The character right of the caret.
    const int column = CaretColumn();
    QString word = WordAtCaret();
    // With no word at the caret, the character at the caret is used, else the one left of it when
    // that is a space or missing, else a single space.
    if (word.isEmpty() && line < SynEdit()->lines()) {
        if (column < current.size())
            word = current.at(column);
        if ((word.isEmpty() || word == QStringLiteral(" ")) && column > 0 && column - 1 < current.size())
            word = current.at(column - 1);
        if (word.isEmpty())
            word = QStringLiteral(" ");
    }

    const TVURHighlighter *highlighter = SharedHighlighter();
    const TVMIZHighlighter classifier;
    // The shared highlighter decides which lines are issue lines; without one, a local
    // TVMIZHighlighter does.
    const TVURHighlighter *lines = highlighter ? highlighter : &classifier;
    if (lines->IsIssueMarkLine(current)) {
        if (OpenErrorWikiPage(word))
            return true;
        // The marks "*" and "," stand between the numbers: look outwards.
        for (int d = 1; column - d >= 0 || column + d < current.size(); ++d) {
            for (const int at : {column - d, column + d}) {
                if (at < 0 || at >= current.size())
                    continue;
                if (OpenErrorWikiPage(WordAtColumn(current, at).trimmed()))
                    return true;
            }
        }
        return false;
    }
    if (lines->IsIssueLine(current)) {
        // For "::> 12: text" the part before ": " is "::> 12", and after "::> " the number "12" is
        // left.
        const qsizetype colon = current.indexOf(QStringLiteral(": "));
        QString number = colon < 0 ? QString() : current.left(colon);
        const qsizetype marker = number.indexOf(QStringLiteral("::> "));
        number = marker < 0 ? QString() : number.mid(marker + 4);
        return OpenErrorWikiPage(number.trimmed());
    }
    return ShowReservedWordHelp(word);
}

bool TVMIZChildEditForm::ShowReservedWordHelp(const QString &word)
{
    // A word that is not reserved, compared lower-cased with the reserved list, gives false; only
    // "&" skips the check and is looked up as "ampersand".
    const bool ampersand = word == QStringLiteral("&");
    if (!ampersand) {
        const auto *keywords = dynamic_cast<const TZOKHighlighter *>(SharedHighlighter());
        const QStringList &reserved = keywords ? keywords->ReservedWords() : TVMIZHighlighter::MizarReservedWords();
        if (!reserved.contains(word.toLower()))
            return false;
    }
    const QString lookFor = ampersand ? QStringLiteral("ampersand") : word;
    const QString fileName = KeywordFileName();
    if (!QFileInfo::exists(fileName))
        return false;

    QFile file(fileName);
    // Only a regular file: a pipe in its place would block.
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    // At most 16 MiB is read, and ReadKeywordTopics turns away anything over 8 MiB.
    const TVMIZKeywordTopics found = ReadKeywordTopics(file.read(16 * 1024 * 1024), lookFor);
    if (!found.parsed)
        return false;
    QString base = found.base;
    // A base without a scheme is a folder next to the keyword file.
    if (QUrl(base).scheme().size() <= 1)
        base = QUrl::fromLocalFile(QFileInfo(fileName).absolutePath() + QLatin1Char('/')).toString() + base;

    bool shown = false;
    // Each matching entry is acted on by itself, so a word with two entries may open two pages or
    // dialogs.
    for (const QStringList &topics : found.entries) {
        if (topics.size() == 1) {
            if (!topics.first().isEmpty()) {
                VURShell::ShellOpen(nullptr, base + topics.first());
                shown = true;
            }
        } else if (topics.size() > 1) {
            // The longest common prefix of all topics: for "kw.html#a" and "kw.html#b" it is
            // "kw.html#". When it holds '#', the topics are anchors on one page and that page
            // opens; otherwise the user picks a topic in a dialog.
            QString common = topics.first();
            for (const QString &topic : std::as_const(topics)) {
                qsizetype same = 0;
                while (same < common.size() && same < topic.size() && common.at(same) == topic.at(same))
                    ++same;
                common.truncate(same);
            }
            const QString page = topics.first().section(QLatin1Char('#'), 0, 0);
            if (!common.isEmpty() && common.contains(QLatin1Char('#'))) {
                if (!page.isEmpty()) {
                    VURShell::ShellOpen(nullptr, base + page);
                    shown = true;
                }
            } else {
                std::unique_ptr<TVMIZHelpContextDialog> dialog = MakeForm<TVMIZHelpContextDialog>(this, word);
                for (const QString &topic : std::as_const(topics))
                    dialog->AddTopic(topic);
                const int result = dialog->ShowModal();
                const QString chosen = dialog->ChosenTopic();
                // The choice is copied out before the dialog is destroyed, and the page opens
                // afterwards.
                dialog.reset();
                if (result == TVURDialogForm::mrOk && !chosen.isEmpty())
                    VURShell::ShellOpen(nullptr, base + chosen);
                // True even when the user cancelled, since help was offered.
                shown = true;
            }
        }
    }
    return shown;
}

// A plain left click on an issue number shows its message in the status bar.
void TVMIZChildEditForm::SynEditMouseDown(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The position is -1 when the point is not near any character.
    const long position = SynEdit()->SendScintilla(QsciScintilla::SCI_POSITIONFROMPOINTCLOSE,
                                                   static_cast<unsigned long>(event->position().x()),
                                                   long(event->position().y()));
    if (position < 0)
        return;
    const int line = int(SynEdit()->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
    const long lineStart = SynEdit()->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    // Turns the byte offset into a character column for WordAtColumn.
    const int column = int(SynEdit()->SendScintilla(QsciScintilla::SCI_COUNTCHARACTERS,
                                                    static_cast<unsigned long>(lineStart), position));
    const QString word = WordAtColumn(LineText(line), column).trimmed();
    bool ok = false;
    // -1 and anything that is not a number show nothing.
    if (word.toInt(&ok) == -1 || !ok)
        return;
    ShowStatusMessage(QStringLiteral("#") + word + QStringLiteral(": ") + VMIZFiles::GetMizarMessage(word),
                      VURColors::clWindowText, true, false);
}

bool TVMIZChildEditForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == SynEdit()->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Ctrl+click: to the definition of what was clicked.
        if (mouse->button() == Qt::LeftButton && mouse->modifiers() == Qt::ControlModifier) {
            const long position = SynEdit()->SendScintilla(QsciScintilla::SCI_POSITIONFROMPOINTCLOSE,
                                                           static_cast<unsigned long>(mouse->position().x()),
                                                           static_cast<long>(mouse->position().y()));
            if (position >= 0) {
                // The caret moves to the clicked place first, since GotoDefinition reads the
                // reference at the caret.
                SynEdit()->SendScintilla(QsciScintilla::SCI_GOTOPOS, static_cast<unsigned long>(position));
                TVURApplication::RunReportingErrors([this] { GotoDefinition(); });
            }
            // The press is consumed either way, so the editor never gets it.
            return true;
        }
        SynEditMouseDown(mouse);
    }
    if (watched == SynEdit()->viewport() && event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        // Tooltips are handled here entirely: with no reference under the mouse, any tip showing
        // is hidden.
        if (!ShowReferenceTip(help->pos(), help->globalPos()))
            QToolTip::hideText();
        return true;
    }
    return TZOKChildEditForm::eventFilter(watched, event);
}

bool TVMIZChildEditForm::ShowReferenceTip(const QPoint &where, const QPoint &global)
{
    QsciScintilla *edit = SynEdit();
    const long position = edit->SendScintilla(QsciScintilla::SCI_POSITIONFROMPOINTCLOSE, static_cast<unsigned long>(where.x()),
                                              static_cast<long>(where.y()));
    if (position < 0)
        return false;
    const int line = int(edit->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
    const long lineStart = edit->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    // The control counts bytes of UTF-8; the references count characters.
    const int column = int(QString::fromUtf8(LineText(line).toUtf8().left(position - lineStart)).size());
    const QString tip = ReferenceTip(line, column);
    if (tip.isEmpty())
        return false;
    QFont font = edit->font();
    // The tip uses the editor's font; a font sized in pixels has a pointSize of -1, so 10 pt is
    // used instead.
    QString html = QStringLiteral("<pre style=\"font-family: '%1'; font-size: %2pt; margin: 0\">")
                       .arg(font.family().toHtmlEscaped())
                       .arg(font.pointSize() > 0 ? font.pointSize() : 10);
    const QStringList parts = tip.split(QLatin1Char('\n'));
    // The first line, the reference itself, is bold and the rest is plain; every line is
    // HTML-escaped.
    html += QStringLiteral("<b>") + parts.first().toHtmlEscaped() + QStringLiteral("</b>");
    for (qsizetype i = 1; i < parts.size(); ++i)
        html += QLatin1Char('\n') + parts.at(i).toHtmlEscaped();
    html += QStringLiteral("</pre>");
    QToolTip::showText(global, html, edit->viewport());
    return true;
}

std::optional<TVMIZReference> TVMIZChildEditForm::ReferenceAt(int line, int column) const
{
    if (line < 0 || line >= SynEdit()->lines())
        return std::nullopt;
    // The environ's lines name articles; "begin" ends it, and the lines
    // after it are read no further.
    bool directive = false;
    // A line is a directive line when an "environ" line comes before it with no "begin" in
    // between. The scan stops at the first "begin" at or above the line, so a line after it is
    // never one, and an "environ" on the line itself does not make it one.
    for (int i = 0; i <= line; ++i) {
        const QString word = VMIZReferences::WithoutComment(LineText(i)).trimmed().section(QLatin1Char(' '), 0, 0);
        if (word == QLatin1String("environ")) {
            directive = i < line;
        } else if (word == QLatin1String("begin")) {
            directive = false;
            break;
        }
    }
    // Whether the line before ends in an open list, which in turn depends on whether the line
    // before that did; no earlier line is looked at.
    const bool listOpen = line > 0
                          && VMIZReferences::EndsInOpenList(LineText(line - 1),
                                                            line > 1 && VMIZReferences::EndsInOpenList(LineText(line - 2)));
    return VMIZReferences::At(LineText(line), column, directive, listOpen);
}

TVMIZAbstractIndex &TVMIZChildEditForm::Abstracts()
{
    // Where MIZFILES says now.
    const QString folder = VMIZFiles::GetMizarDir() + QStringLiteral("abstr");
    // The index is rebuilt whenever the Mizar folder differs from the last call; a reference into
    // the old index is invalid after a rebuild.
    if (!m_abstracts || m_abstractsFolder != folder) {
        m_abstracts = std::make_unique<TVMIZAbstractIndex>(folder);
        m_abstractsFolder = folder;
    }
    return *m_abstracts;
}

QString TVMIZChildEditForm::ReferenceTip(int line, int column)
{
    const std::optional<TVMIZReference> reference = ReferenceAt(line, column);
    if (!reference)
        return QString();
    if (reference->kind == TVMIZReference::TKind::Label) {
        // Only a label needs the lines above.
        const QStringList lines = Text().split(QLatin1Char('\n'));
        const int defined = VMIZReferences::FindLabel(lines, reference->name, line);
        if (defined < 0)
            return QString();
        const QString statement = VMIZReferences::LabelStatement(lines, defined, reference->name);
        if (statement.isEmpty())
            return QString();
        return FormatArgumentsFromRight(TranslateText(QStringLiteral("<PLK>%s, linia %s<ENU>%s, line %s")),
                                        {reference->name, QString::number(defined + 1)})
               + QLatin1Char('\n') + statement;
    }
    if (reference->kind == TVMIZReference::TKind::Article) {
        const TVMIZAbstract *abstract = Abstracts().Abstract(reference->name);
        if (!abstract || abstract->Title().isEmpty())
            return QString();
        return reference->name + QLatin1Char('\n') + abstract->Title();
    }
    // A library item shows its key, then its text from the abstract.
    const TVMIZLibraryItem *item = Abstracts().Item(*reference);
    if (!item)
        return QString();
    return reference->Key() + QLatin1Char('\n') + item->text;
}

TVMIZChildEditForm::TPlace TVMIZChildEditForm::CurrentPlace() const
{
    int line = 0;
    int index = 0;
    SynEdit()->getCursorPosition(&line, &index);
    return {GetFileName(), line, index};
}

void TVMIZChildEditForm::MoveCaretShowing(int line, int column)
{
    SynEdit()->setCursorPosition(line, column);
    ShowCaretWithContext();
    // Focus goes to the editor, so keys reach the article after a jump.
    SynEdit()->setFocus(Qt::OtherFocusReason);
}

// A label jump stays in this article. A library item or an article opens its abstract through the
// host, which may hand back this same window.
bool TVMIZChildEditForm::GotoDefinition()
{
    int line = 0;
    int index = 0;
    SynEdit()->getCursorPosition(&line, &index);
    const std::optional<TVMIZReference> reference = ReferenceAt(line, index);
    const auto nothing = [this, &reference] {
        ShowStatusMessage(reference ? FormatArgumentsFromRight(TranslateText(QStringLiteral(
                                                                   "<PLK>Nie znaleziono definicji %s.<ENU>No definition "
                                                                   "of %s found.")),
                                                               {reference->Key()})
                                    : TranslateText(QStringLiteral("<PLK>Przy migawce nie ma odwołania.<ENU>There is no "
                                                                   "reference at the caret.")),
                          VURColors::kDarkRed, true, false);
        return false;
    };
    if (!reference)
        return nothing();
    if (reference->kind == TVMIZReference::TKind::Label) {
        const QStringList lines = Text().split(QLatin1Char('\n'));
        const int defined = VMIZReferences::FindLabel(lines, reference->name, line);
        if (defined < 0)
            return nothing();
        // The place left goes onto back, and forward is cleared, since a new jump starts a new
        // way.
        m_back.append(CurrentPlace());
        m_forward.clear();
        // The caret goes to "name:" on the defining line, or to the line's start when that text is
        // not there (-1 clamped to 0).
        const qsizetype at = lines.at(defined).indexOf(reference->name + QLatin1Char(':'));
        MoveCaretShowing(defined, int(std::max<qsizetype>(at, 0)));
        return true;
    }
    // A library item or an article: its abstract, read-only, at the item.
    int targetLine = 0;
    if (reference->kind != TVMIZReference::TKind::Article) {
        const TVMIZLibraryItem *item = Abstracts().Item(*reference);
        if (!item)
            return nothing();
        targetLine = item->line;
    } else if (!Abstracts().Abstract(reference->name)) {
        return nothing();
    }
    auto *opened = dynamic_cast<TVMIZChildEditForm *>(Host() ? Host()->OpenDocument(Abstracts().FileName(reference->name))
                                                             : nullptr);
    if (!opened)
        return nothing();
    const TPlace from = CurrentPlace();
    m_forward.clear();
    // When the abstract is this window, the history stays here; otherwise the place goes onto the
    // opened window's back list, so Back there returns to this article.
    if (opened == this) {
        m_back.append(from);
    } else {
        opened->PushBackPlace(from);
        // The library is read, not written.
        opened->SynEdit()->setReadOnly(true);
    }
    opened->MoveCaretShowing(targetLine, 0);
    return true;
}

// Moves to a stored place, opening its file through the host when it is another one. The current
// place goes onto the target's opposite list: going back fills forward and going forward fills
// back, so the two lists hand places between windows.
bool TVMIZChildEditForm::GoTo(const TPlace &place, bool forward)
{
    const TPlace here = CurrentPlace();
    TVMIZChildEditForm *target = this;
    if (place.fileName != GetFileName()) {
        target = dynamic_cast<TVMIZChildEditForm *>(Host() ? Host()->OpenDocument(place.fileName) : nullptr);
        if (!target)
            return false;
    }
    // The way back again from there.
    if (forward)
        target->m_back.append(here);
    else
        target->m_forward.append(here);
    target->MoveCaretShowing(place.line, place.column);
    return true;
}

// Collects the distinct issue numbers of a marker line in first-seen order, then looks for
// explanations from the end of the article upwards until as many have been found as there are
// numbers.
QString TVMIZChildEditForm::IssueSummary(int line) const
{
    const QByteArray marker = LineText(line).toUtf8();
    QList<int> numbers;
    for (const TVMIZIssue &issue : TVMIZIssues::ParseMarker(marker, line, line)) {
        if (!numbers.contains(issue.number))
            numbers.append(issue.number);
    }
    if (numbers.isEmpty())
        return QString();
    // The explanations stand at the end of the article.
    QHash<int, QString> explained;
    const int lines = SynEdit()->lines();
    for (int i = lines - 1; i >= 0 && explained.size() < numbers.size(); --i) {
        int number = 0;
        QString message;
        if (TVMIZIssues::ParseExplanation(LineText(i).toUtf8(), number, message))
            explained.insert(number, message);
    }
    QStringList parts;
    for (const int number : std::as_const(numbers)) {
        const QString code = QString::number(number);
        // The default argument is evaluated for every number, so GetMizarMessage runs even when an
        // explanation exists.
        parts.append(code + QStringLiteral(": ") + explained.value(number, VMIZFiles::GetMizarMessage(code)));
    }
    return parts.join(QStringLiteral("   "));
}

void TVMIZChildEditForm::UpdateChildActions()
{
    TZOKChildEditForm::UpdateChildActions();
    Action("SearchGoBackAction")->setEnabled(!m_back.isEmpty());
    const bool writable = !SynEdit()->isReadOnly();
    Action("MizarApplyFixAction")->setEnabled(writable && HasFixAtCaret());
    // Enabled on any writable article, even one without fixes; ApplyAllFixes then says so in the
    // status bar.
    Action("MizarApplyAllFixesAction")->setEnabled(writable);
    Action("SearchGoForwardAction")->setEnabled(!m_forward.isEmpty());
}

bool TVMIZChildEditForm::GoBack()
{
    if (m_back.isEmpty())
        return false;
    // takeLast removes the place even when GoTo fails, for example when its file cannot be opened.
    return GoTo(m_back.takeLast(), false);
}

bool TVMIZChildEditForm::GoForward()
{
    if (m_forward.isEmpty())
        return false;
    return GoTo(m_forward.takeLast(), true);
}

void TVMIZChildEditForm::RunMizarChain(const QStringList &programs)
{
    // An unsaved or untitled article is saved first; if it is still modified or untitled
    // afterwards, because the save failed or was cancelled, nothing runs.
    if (GetModified() || GetUntitled())
        SaveFile();
    if (GetModified() || GetUntitled())
        return;

    const QString mizarDir = VMIZFiles::GetMizarDir();
    const QFileInfo article(GetFileName());
    const QString articlePath = article.absolutePath() + QLatin1Char('/');
    const QString articleFileName = article.fileName();
    const QString articleName = VMIZPrograms::ArticleName(articleFileName);
    if (!VMIZFiles::IsMizarArticleName(articleFileName)) {
        ShowError(QStringLiteral(
            "<PLK>Nieprawidłowa nazwa pliku.\\n\\nMizar pozwala na nazwy zaczynające się od litery,\\nskładające się "
            "z liter, cyfr i znaku podkreślenia\\noraz mające standardowe rozszerzenie (.miz).<ENU>Invalid file "
            "name.\\n\\nMizar file names must start with a letter,\\ninclude letters, digits and the underscore "
            "only,\\nand have the standard extension (.miz)."));
        return;
    }
    // The Mizar programs add ".miz" to the article's name themselves, and on
    // this system file names are case-sensitive.
    if (!articleFileName.endsWith(QLatin1String(".miz"))) {
        ShowError(FormatArgumentsFromRight(
            TranslateText(QStringLiteral(
                "<PLK>Mizar nie otworzy pliku \"%s\":\\nrozszerzeniem artykułu musi być \".miz\", pisane małymi "
                "literami.\\n\\nZmień nazwę pliku (Plik > Zapisz jako...).<ENU>Mizar cannot open the file \"%s\":\\nthe "
                "article's extension must be \".miz\", in small letters.\\n\\nRename the file (File > Save as...).")),
            {articleFileName}));
        return;
    }
    // The marking programs write the issues into the article itself and would
    // fail on it silently, leaving a count of issues that are nowhere shown.
    if (!article.isWritable()) {
        ShowError(FormatArgumentsFromRight(
            TranslateText(QStringLiteral(
                "<PLK>Artykuł jest chroniony przed zapisem:\\n\"%s\".\\n\\nMizar zapisuje w nim znalezione "
                "błędy, więc nie można go sprawdzić.<ENU>The article is write-protected:\\n\"%s\".\\n\\nMizar "
                "writes the issues it finds into the article, so it cannot be checked.")),
            {GetFileName()}));
        return;
    }
    // The programs rewrite the article; that is no change by another program.
    const TOwnDiskChange ownChange(this);
    const QByteArray before = FileBytes(GetFileName());
    // Held, and held again while the run goes on: the main window's idle
    // "Ready" would take its place within moments of a run of minutes.
    const auto showChecking = [this] {
        ShowStatusMessage(QStringLiteral("<PLK>Sprawdzanie...<ENU>Checking..."), VURColors::clWindowText, true, false);
    };
    showChecking();
    // The timer lives on this stack frame: it fires while the run windows' event loops turn and
    // stops when the function returns.
    QTimer checking;
    checking.setInterval(2000);
    connect(&checking, &QTimer::timeout, this, showChecking);
    checking.start();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Each program run appends its name and exit code, so the list tells how far the chain got.
    m_lastRunEnds.clear();
    QStringList issues;
    QString failure;
    // Called on both the normal and the exceptional way out, so the cursor override set above is
    // undone exactly once.
    const auto cleanUp = [this, &issues, &failure] {
        if (failure.isEmpty())
            ReportIssueCount(int(issues.size()));
        else
            ShowStatusMessage(failure, VURColors::kDarkRed, true, false);
        QApplication::restoreOverrideCursor();
        // The run windows are gone. Where the window manager left the focus
        // nowhere, the keys (F9 again) would go nowhere: the article asks
        // for it back; a desktop whose user went elsewhere refuses.
        if (!QApplication::activeWindow() && window()) {
            window()->activateWindow();
            SynEdit()->setFocus(Qt::OtherFocusReason);
        }
    };
    try {
        // Each program gets its 1-based step and the count: the environment program of a detector
        // chain is step 2 of 3.
        for (qsizetype step = 0; step < programs.size(); ++step) {
            const QString &program = programs.at(step);
            const VMIZFiles::TVMIZProgramLookup lookup = VMIZFiles::FindMizarProgram(program);
            // A missing program ends the chain and records kNotStarted, yet the issues gathered so
            // far are still written and the article is reloaded.
            if (!lookup.found) {
                ShowError(FormatArgumentsFromRight(
                    TranslateText(QStringLiteral("<PLK>Nie znaleziono programu %s\\nw %s.<ENU>Program %s not "
                                                 "found\\nin %s.")),
                    {program, mizarDir}));
                failure = ProgramFailure(kCannotStart, program);
                m_lastRunEnds.append({program, TDosCommand::kNotStarted});
                break;
            }
            if (!RunMizarProgram(mizarDir, articlePath, issues, lookup.path, articleFileName, failure,
                                 {int(step) + 1, int(programs.size())}))
                break;
        }
        // The issues are written to the ".err" file, and the two hidden programs run, only when
        // some program left issues.
        if (!issues.isEmpty()) {
            WriteIssues(articlePath, articleName, issues);
            const VMIZPrograms::TVMIZProgram *errflag = VMIZPrograms::Program(VMIZPrograms::ErrFlag());
            const VMIZPrograms::TVMIZProgram *addfmsg = VMIZPrograms::Program(VMIZPrograms::AddFMsg());
            // Their exit codes and failed starts tell nothing the reload will not
            // show; one the user stopped (it hung) ends the chain as a failure.
            for (const VMIZPrograms::TVMIZProgram *hidden : {errflag, addfmsg}) {
                if (TVMIZWaitForm::RunHidden(this, articlePath, HiddenProgramPath(mizarDir, hidden->name),
                                             VMIZPrograms::Arguments(*hidden, articleFileName))
                    == TVMIZWaitForm::TOutcome::Stopped) {
                    failure = ProgramFailure("<PLK>Program %s został zatrzymany.<ENU>%s was stopped.",
                                             hidden->name);
                    m_lastRunEnds.append({hidden->name, TDosCommand::kStillActive});
                    break;
                }
            }
        }
        // The reload runs after a failure too, since the programs may already have changed the
        // article.
        ReloadKeepingView(before);
    } catch (...) {
        // Whatever the error box says, the check did not succeed.
        if (failure.isEmpty())
            failure = TranslateText(QStringLiteral("<PLK>Sprawdzanie nie powiodło się.<ENU>The check failed."));
        cleanUp();
        // The error goes on to the caller only after the cursor and the status bar are put right.
        throw;
    }
    cleanUp();
}

bool TVMIZChildEditForm::RunMizarProgram(const QString &mizarDir, const QString &articlePath, QStringList &issues,
                                         const QString &programFile, const QString &articleFileName,
                                         QString &failure, QPair<int, int> step)
{
    const QString name = QFileInfo(programFile).fileName();
    const VMIZPrograms::TVMIZProgram *program = VMIZPrograms::Program(name);
    // A program not in the table runs with the article's name as its argument, in a run window.
    const VMIZPrograms::TVMIZProgram fallback{name, VMIZPrograms::TVMIZArgument::ArticleName, VMIZPrograms::TVMIZRunMode::RunWindow,
                                false, true};
    if (!program)
        program = &fallback;
    const QStringList arguments = VMIZPrograms::Arguments(*program, articleFileName);

    // Judged when the program ends, while its window still shows the output:
    // a failure stays there to be read.
    bool goOn = true;
    std::exception_ptr readError;
    const QString articleName = VMIZPrograms::ArticleName(articleFileName);
    // Called by the run window when the program ends. It sets failure and goOn through the
    // captured references and returns the failure text, which is empty when the run went well.
    const auto judge = [&](quint32 exitCode) -> QString {
        if (exitCode == TDosCommand::kNotStarted) {
            // Its box has said why; there is no output to read.
            failure = ProgramFailure(kCannotStart, name);
            goOn = false;
            return QString();
        }
        // Killed by a signal (reported as 128 + the signal), or stopped.
        const bool stopped = exitCode == TDosCommand::kStillActive || (exitCode > 128 && exitCode <= 128 + 64);
        // The count before this program's lines, so a failure that added issues can be told from
        // one that added none.
        const qsizetype found = issues.size();
        // What a program found before it failed is still shown; a program
        // that failed before writing its ".err" leaves none to read.
        if (name != VMIZPrograms::RemFlags()
            && (exitCode == 0 || QFileInfo::exists(articlePath + articleName + QStringLiteral(".err")))) {
            try {
                AddErrFileLines(articlePath, articleName, issues);
            } catch (...) {
                // Reported once the window is gone, as the chain's error.
                readError = std::current_exception();
                goOn = false;
                return QString();
            }
        }
        if (stopped) {
            failure = ProgramFailure("<PLK>Program %s został zatrzymany.<ENU>%s was stopped.", name);
        } else if (exitCode != 0 && issues.size() == found) {
            // An error code with issues is how the programs report them;
            // without any, the program failed.
            failure = ProgramFailure("<PLK>Program %s zakończył się kodem %d.<ENU>%s ended with code %d.", name)
                          .replace(QStringLiteral("%d"), QString::number(exitCode));
        }
        // A program that reports on the environment ends the chain when any issue has been
        // gathered by then.
        goOn = failure.isEmpty() && (!program->reportsEnvironment || issues.isEmpty());
        return failure;
    };
    int result = 0;
    {
        // The braces destroy the run window before a stored error is rethrown.
        std::unique_ptr<TVMIZRunForm> runForm = MakeForm<TVMIZRunForm>(this);
        runForm->SetMizarDir(mizarDir);
        runForm->SetProgramFile(programFile);
        runForm->SetWorkingDirectory(articlePath);
        runForm->SetArguments(arguments);
        runForm->SetStep(step.first, step.second);
        runForm->SetOnEnded(judge);
        // The checker and the detectors count the article's lines as they
        // go, the environment programs the directives.
        if (program->reportsEnvironment)
            runForm->SetDirectiveProgress();
        else if (name != VMIZPrograms::RemFlags())
            runForm->SetArticleLines(SynEdit()->lines());
        // Busy, but the run window's Cancel is there to be pressed.
        QApplication::changeOverrideCursor(Qt::BusyCursor);
        result = runForm->ShowModal();
        QApplication::changeOverrideCursor(Qt::WaitCursor);
        // A window closed before the program ended, or cancelled, counts as a cancel, whatever
        // ShowModal returned.
        if (!runForm->HasEnded() || runForm->IsCancelled())
            result = TVURDialogForm::mrCancel;
        m_lastRunEnds.append({name, runForm->ExitCode()});
    }
    // A read error is thrown before the cancel is looked at, so it takes precedence.
    if (readError)
        std::rethrow_exception(readError);
    if (result == TVURDialogForm::mrCancel) {
        failure = ProgramFailure("<PLK>Przerwano program %s.<ENU>%s was cancelled.", name);
        return false;
    }
    return goOn;
}

// A read failure becomes a ReadFailure naming the ".err" file. The lines are appended, so the
// lines of several programs pile up in order.
void TVMIZChildEditForm::AddErrFileLines(const QString &articlePath, const QString &articleName, QStringList &issues)
{
    const QString fileName = articlePath + articleName + QStringLiteral(".err");
    QString text;
    try {
        text = VURTextFile::ReadTextFile(fileName).text;
    } catch (const EVURException &error) {
        throw TVURChildFileForm::ReadFailure(fileName, error);
    }
    issues.append(SplitLines(text));
}

void TVMIZChildEditForm::WriteIssues(const QString &articlePath, const QString &articleName,
                                     const QStringList &issues)
{
    QString text;
    // Each issue is followed by LF, and the whole text goes to the article's ".err" file as UTF-8.
    for (const QString &issue : issues)
        text += issue + QLatin1Char('\n');
    VURTextFile::WriteTextFile(articlePath + articleName + QStringLiteral(".err"), text,
                               VURTextFile::TVUREncoding::Utf8);
}

bool TVMIZChildEditForm::IsIssueLineAt(int line) const
{
    // On the control's bytes: a run over a long article asks this of every line.
    const long start = SynEdit()->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long length = SynEdit()->SendScintilla(QsciScintilla::SCI_GETLENGTH);
    // start is -1 for a line past the last, and start + 3 > length catches a line too near the end
    // to hold three bytes; only "::>" in the first column counts.
    if (start < 0 || start + 3 > length)
        return false;
    // Three bytes in place: the whole text's pointer would move the control's
    // gap, and this is asked as the caret moves.
    const auto *bytes = reinterpret_cast<const char *>(
        SynEdit()->SendScintilla(QsciScintilla::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), 3L));
    return bytes && std::memcmp(bytes, "::>", 3) == 0;
}

QList<int> TVMIZChildEditForm::TextLineMap() const
{
    QList<int> map;
    const int lines = SynEdit()->lines();
    map.reserve(lines);
    for (int i = 0; i < lines; ++i) {
        if (!IsIssueLineAt(i))
            map.append(i);
    }
    return map;
}

void TVMIZChildEditForm::ReloadKeepingView(const QByteArray &before)
{
    // Unchanged by the programs: nothing to read again, and the undo steps stay.
    if (!before.isNull() && FileBytes(GetFileName()) == before)
        return;
    // The caret where the selection starts, as before the run.
    int caretLine = 0, caretIndex = 0;
    SynEdit()->lineIndexFromPosition(int(SynEdit()->SendScintilla(QsciScintilla::SCI_GETSELECTIONSTART)), &caretLine,
                                     &caretIndex);
    const int topLine = TopLine();
    // The programs add and remove issue lines only: the other lines keep
    // their order, so they are counted, not numbered.
    const QList<int> textLines = TextLineMap();
    const auto textLinesBefore = [&textLines](int line) {
        return int(std::lower_bound(textLines.begin(), textLines.end(), line) - textLines.begin());
    };
    const bool caretOnIssue = IsIssueLineAt(caretLine);
    // For a caret on a text line, this is its own index among the text lines.
    const int caretText = textLinesBefore(caretLine);
    const int topText = textLinesBefore(topLine);
    QList<int> foldedText;
    // Folded blocks are remembered by the text index of their header lines, which survives the
    // programs adding and removing issue lines.
    for (const int line : SynEdit()->contractedFolds())
        foldedText.append(textLinesBefore(line));
    try {
        ReopenFile();
    } catch (const EVURException &error) {
        // The article went away during the run: the window holds the only
        // copy, and closing it asks to save.
        SetModified(true);
        throw TVURChildFileForm::ReadFailure(GetFileName(), error);
    }
    const QList<int> newTextLines = TextLineMap();
    const int lastLine = qMax(0, SynEdit()->lines() - 1);
    // A text index past the new text maps to the last line.
    const auto lineOfTextLine = [&newTextLines, lastLine](int k) {
        return k < newTextLines.size() ? newTextLines.at(k) : lastLine;
    };
    // The blocks folded before are folded again.
    UpdateStructure();
    for (const int k : std::as_const(foldedText)) {
        const int line = lineOfTextLine(k);
        if (SynEdit()->SendScintilla(QsciScintilla::SCI_GETFOLDLEVEL, long(line)) & QsciScintilla::SC_FOLDLEVELHEADERFLAG)
            SynEdit()->SendScintilla(QsciScintilla::SCI_FOLDLINE, long(line), long(QsciScintilla::SC_FOLDACTION_CONTRACT));
    }
    // An issue line the caret was on gave way to the lines now after the
    // text line before it.
    const int newCaretLine = caretOnIssue ? (caretText == 0 ? 0 : lineOfTextLine(caretText - 1) + 1)
                                          : lineOfTextLine(caretText);
    SetTopLine(lineOfTextLine(topText));
    const int line = qMin(newCaretLine, lastLine);
    // The column is clamped to the new line's length.
    SynEdit()->setCursorPosition(line, qMin(caretIndex, int(LineText(line).size())));
}

QStringList TVMIZChildEditForm::AllChecksPrograms()
{
    const bool all = VMIZDetectors::AllChosen();
    const auto &selection = VMIZDetectors::Selection();
    // Detectors 6 and 7 make the chain use Accom instead of MakeEnv.
    const bool needsAccom = all || selection[6] || selection[7];
    QStringList programs{VMIZPrograms::RemFlags(), needsAccom ? VMIZPrograms::Accom() : VMIZPrograms::MakeEnv()};
    bool added = false;
    for (int i = 0; i < VMIZDetectors::kDetectorCount; ++i) {
        if (all || selection[i]) {
            programs.append(VMIZDetectors::DetectorName(i));
            added = true;
        }
    }
    // With no detector chosen the list is empty, and nothing runs.
    return added ? programs : QStringList();
}

void TVMIZChildEditForm::MizarRunAllChecksActionExecute()
{
    if (ShowDialog<TVMIZDetectorsDialog>(this) != TVURDialogForm::mrOk)
        return;
    const QStringList programs = AllChecksPrograms();
    if (!programs.isEmpty())
        RunMizarChain(programs);
}

// Each handler runs the chain at its own index in MizarChainCommands, so these indices must follow
// that table's order.
void TVMIZChildEditForm::MizarRunVerifierActionExecute() { RunMizarChain(MizarChainCommands().at(0).programs); }
void TVMIZChildEditForm::MizarInaccActionExecute() { RunMizarChain(MizarChainCommands().at(2).programs); }
void TVMIZChildEditForm::MizarRelInferActionExecute() { RunMizarChain(MizarChainCommands().at(3).programs); }
void TVMIZChildEditForm::MizarRelItersActionExecute() { RunMizarChain(MizarChainCommands().at(4).programs); }
void TVMIZChildEditForm::MizarRelPremActionExecute() { RunMizarChain(MizarChainCommands().at(5).programs); }
void TVMIZChildEditForm::MizarTrivDemoActionExecute() { RunMizarChain(MizarChainCommands().at(6).programs); }
void TVMIZChildEditForm::MizarChkLabActionExecute() { RunMizarChain(MizarChainCommands().at(7).programs); }
void TVMIZChildEditForm::MizarIrrVocActionExecute() { RunMizarChain(MizarChainCommands().at(8).programs); }
void TVMIZChildEditForm::MizarIrrThsActionExecute() { RunMizarChain(MizarChainCommands().at(9).programs); }

// The article navigator in the program's own main window, on the real
// library: the outline of its largest article, the issues panel with 5 000
// issues, the statement behind a library reference (first and later), and
// a regular expression searched for in every abstract while the window
// stays responsive.
#include "BenchMainForm.h"
#include "BenchTable.h"
#include "VMIZApp.h"
#include "VMIZChildEdit.h"
#include "VMIZIssuesPane.h"
#include "VMIZLibrarySearch.h"
#include "VMIZLibrarySearchForm.h"
#include "VMIZMainForm.h"
#include "VMIZOutline.h"
#include "VMIZOutlinePane.h"
#include "VURAppGUI.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString kShared = QStringLiteral(QUILL_SHARED_DIR);

// Takes its own copy and sorts it. With an even count it picks the upper of the two middle values;
// for example, 20 values give index 10. An empty list gives 0.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Wall time of one call to the work, in milliseconds.
template<class F>
double Ms(F &&work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return double(clock.nsecsElapsed()) / 1e6;
}

// The stop flag's value is not read afterwards. The event pass lets the new child become active
// first. The result is null when the active child is not a TVMIZChildEditForm.
TVMIZChildEditForm *Open(TVMIZMainForm &form, const QString &fileName)
{
    bool stop = false;
    form.OpenOrActivateFile(fileName, stop);
    QCoreApplication::processEvents();
    return dynamic_cast<TVMIZChildEditForm *>(form.ActiveChildForm());
}

} // namespace

int main(int argc, char **argv)
{
    TVMIZApp app(argc, argv);
    SetCurrentApp(&app);
    const QString article = kShared + QStringLiteral("/mizar-samples/articles/jgraph_4.miz");
    // Both the sample article and one abstract must exist, otherwise nothing is measured and the
    // exit code is 1.
    if (!QFile::exists(article) || !QFile::exists(kShared + QStringLiteral("/mizar-abstr/xboole_0.abs"))) {
        std::fprintf(stderr, "the real articles and abstracts are not beside the project\n");
        return 1;
    }
    // An installation whose abstracts are the library's.
    QTemporaryDir mizar;
    // A temporary directory gets an abstr link to the library's abstracts and is exported as
    // MIZFILES before the main window is made.
    QFile::link(kShared + QStringLiteral("/mizar-abstr"), mizar.filePath(QStringLiteral("abstr")));
    qputenv("MIZFILES", mizar.path().toLocal8Bit());
    QTemporaryDir dir;

    TVMIZMainForm form;
    ShowMainForm(app, form);
    // The outline and issues panes are switched on before any article opens, so the structure
    // updates below run with both panes present.
    form.MainAction("ViewOutlineAction")->trigger();
    form.MainAction("ViewIssuesAction")->trigger();

    TBenchTable table("navigator");
    // 1. The outline of jgraph_4: parsed alone, and read again with the
    // panel filled, as after a pause in typing.
    QFile::copy(article, dir.filePath(QStringLiteral("jgraph_4.miz")));
    // The copy is opened, while the parse below reads the original's bytes, which are the same
    // text.
    TVMIZChildEditForm *jgraph = Open(form, dir.filePath(QStringLiteral("jgraph_4.miz")));
    QFile source(article);
    (void)source.open(QIODevice::ReadOnly);
    const QByteArray bytes = source.readAll();
    std::vector<double> parse, update;
    // Parsing alone and the full structure update are timed in turn, 20 times each.
    for (int i = 0; i < 20; ++i) {
        parse.push_back(Ms([&] { (void)TVMIZOutline::Parse(bytes); }));
        update.push_back(Ms([&] { jgraph->UpdateStructure(); }));
    }
    int outlineItems = 0;
    // The iterator walks the whole tree, so nested items are counted too.
    for (QTreeWidgetItemIterator it(form.OutlinePane()->Tree()); *it; ++it)
        ++outlineItems;
    table.Detail("jgraph_4.miz lines", jgraph->SynEdit()->lines(), "", 0);
    table.Detail("jgraph_4.miz outline items", outlineItems, "", 0);
    table.Detail("jgraph_4.miz outline parsed, median of 20", Median(parse), "ms", 2);
    table.Below("jgraph_4.miz outline, folds, issues and panels, median", Median(update), "ms", 20, 2);

    // 2. 5 000 issues in the issues panel, read again as after a pause.
    QByteArray flagged;
    // Each pass writes a statement followed by an issue line. Odd passes flag code 4 and even
    // passes flag 144, which makes 5 000 issues in total. The last lines explain both codes.
    for (int i = 0; i < 5000; ++i)
        flagged += "  x in A" + QByteArray::number(i) + " by A" + QByteArray::number(i + 1) + ";\n"
                   + (i % 2 ? "::>            *4\n" : "::>                *144\n");
    flagged += "::>\n::> 4: This inference is not accepted\n::> 144: Unknown label\n";
    {
        // Closing the file at the end of this scope writes it out before Open reads it.
        QFile file(dir.filePath(QStringLiteral("flagged.miz")));
        (void)file.open(QIODevice::WriteOnly);
        file.write(flagged);
    }
    TVMIZChildEditForm *issues = Open(form, dir.filePath(QStringLiteral("flagged.miz")));
    std::vector<double> issuesUpdate;
    for (int i = 0; i < 10; ++i)
        issuesUpdate.push_back(Ms([&] {
            // The repaint sits inside the timing, so drawing the list counts with the reading.
            issues->UpdateStructure();
            form.IssuesPane()->Tree()->viewport()->repaint();
        }));
    // The number of top-level rows in the issues model.
    table.Detail("issues listed", form.IssuesPane()->Tree()->model()->rowCount(), "", 0);
    table.Below("5 000 issues: read and listed, median", Median(issuesUpdate), "ms", 50, 2);

    // 3. The statement behind a library reference: the first ever reads the
    // abstract, later ones find it kept.
    const QString refs = QStringLiteral("environ\n theorems XBOOLE_0, XBOOLE_1, TARSKI;\nbegin\n"
                                        "  X = X by XBOOLE_1:1, XBOOLE_1:7, TARSKI:2;\n");
    {
        QFile file(dir.filePath(QStringLiteral("refs.miz")));
        (void)file.open(QIODevice::WriteOnly);
        file.write(refs.toUtf8());
    }
    TVMIZChildEditForm *referring = Open(form, dir.filePath(QStringLiteral("refs.miz")));
    // The line with index 3 is "  X = X by XBOOLE_1:1, ...". "XBOOLE_1:1" starts at column 11, so
    // first is 13, a column inside that reference.
    const int line = 3;
    const int first = int(refs.section(QLatin1Char('\n'), 3, 3).indexOf(QLatin1String("XBOOLE_1:1"))) + 2;
    const int second = int(refs.section(QLatin1Char('\n'), 3, 3).indexOf(QLatin1String("XBOOLE_1:7"))) + 2;
    QString tip;
    // Only the first lookup is timed apart from the rest. Whether it returned any text decides the
    // exit code.
    const double firstTip = Ms([&] { tip = referring->ReferenceTip(line, first); });
    const bool found = !tip.isEmpty();
    std::vector<double> later;
    for (int i = 0; i < 50; ++i)
        later.push_back(Ms([&] { tip = referring->ReferenceTip(line, second); }));
    table.Below("statement of XBOOLE_1:1, first ever (abstract read)", firstTip, "ms", 30, 2);
    table.Below("statement of XBOOLE_1:7 afterwards, median", Median(later), "ms", 2, 3);
    // In jgraph_4 itself: a reference in a long article.
    const QStringList jgraphLines = jgraph->Text().split(QLatin1Char('\n'));
    int refLine = -1, refColumn = -1;
    // The search runs from the last line backwards and stops at the first hit, which is the last
    // occurrence of XBOOLE_0:def. The column is moved 2 characters into the reference.
    for (int i = int(jgraphLines.size()) - 1; i >= 0 && refLine < 0; --i) {
        const qsizetype at = jgraphLines.at(i).indexOf(QLatin1String("XBOOLE_0:def"));
        if (at >= 0) {
            refLine = i;
            refColumn = int(at) + 2;
        }
    }
    std::vector<double> inLong;
    // When no reference was found the loop does not run, and the median of the empty list is 0.
    for (int i = 0; i < 20 && refLine >= 0; ++i)
        inLong.push_back(Ms([&] { tip = jgraph->ReferenceTip(refLine, refColumn); }));
    table.Below("a library reference at the end of jgraph_4.miz, median", Median(inLong), "ms", 2, 3);
    jgraph->SynEdit()->setCursorPosition(refLine, refColumn);
    // The event pass lets the definition's window open, and the repaint makes its drawing part of
    // the time.
    const double gotoMs = Ms([&] {
        jgraph->GotoDefinition();
        QCoreApplication::processEvents();
        if (form.ActiveChildForm())
            form.ActiveChildForm()->repaint();
    });
    table.Detail("F12 to the painted abstract, window opened", gotoMs, "ms", 1);

    // 4. The whole library searched for an expression; the window's longest
    // stall meanwhile, by a timer that asks every 5 ms.
    TVMIZLibrarySearch search;
    QElapsedTimer clock;
    double firstMs = -1, allMs = -1;
    int matches = 0;
    // Found can arrive several times. Only the first arrival sets firstMs, while matches adds up
    // every batch.
    QObject::connect(&search, &TVMIZLibrarySearch::Found, [&](const QList<TVMIZLibraryMatch> &found) {
        if (firstMs < 0)
            firstMs = double(clock.nsecsElapsed()) / 1e6;
        matches += int(found.size());
    });
    QObject::connect(&search, &TVMIZLibrarySearch::Finished, [&] { allMs = double(clock.nsecsElapsed()) / 1e6; });
    QElapsedTimer sinceTick;
    double longestStall = 0;
    QTimer ticks;
    ticks.setInterval(5);
    // The first tick only starts sinceTick. Each later tick records the gap since the previous
    // one, and the largest gap is kept.
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        if (sinceTick.isValid())
            longestStall = std::max(longestStall, double(sinceTick.nsecsElapsed()) / 1e6);
        sinceTick.restart();
    });
    ticks.start();
    clock.start();
    (void)search.Start(mizar.filePath(QStringLiteral("abstr")),
                       TVMIZLibrarySearchForm::PatternOf(QStringLiteral("misses.*implies"), true, false));
    // Events are handled, waiting up to 10 ms each time, until Finished sets allMs or 30 s pass.
    // On timeout allMs stays -1.
    while (allMs < 0 && clock.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    table.Detail("library matches of misses.*implies", matches, "", 0);
    table.Below("library search, first matches", firstMs, "ms", 100, 1);
    table.Below("library search, all 1357 abstracts", allMs, "ms", 1000, 1);
    table.Detail("longest stall of the window meanwhile", longestStall, "ms", 1);

    std::printf("%s\n", found ? "(the first statement was found)" : "(the first statement was NOT found)");
    const bool met = table.Print();
    SetCurrentApp(nullptr);
    // Nonzero when Print returns false or the first reference gave no text.
    return met && found ? 0 : 1;
}

// Typing into a long article in the program's own main window: the time
// from a key to the repainted text, at the top, the middle and the end of a
// 200 000-line article, and the process CPU for 200 keys; then Ctrl+End in
// a 20 MB article, to the painted last page.
#include "ArticleGenerator.h"
#include "BenchMainForm.h"
#include "BenchTable.h"
#include "VMIZApp.h"
#include "VMIZChildEdit.h"
#include "VMIZMainForm.h"
#include "VURAppGUI.h"
#include "VURChildEditSyn.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

double CpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 + usage.ru_stime.tv_sec * 1e3
           + usage.ru_stime.tv_usec / 1e3;
}

struct Typed
{
    double median;
    double slowTenth;
    double cpuMs;
};

// Keys typed one by one at the line, each followed by what the program does
// before the next: its queued work, idle pass and the repaint of the text.
Typed TypeAt(TVURChildEditSynForm *article, int line, int keys)
{
    QsciScintilla *edit = article->SynEdit();
    edit->setCursorPosition(line, 2);
    edit->setFocus();
    QCoreApplication::processEvents();
    std::vector<double> times;
    const double cpu = CpuMs();
    for (int k = 0; k < keys; ++k) {
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(edit, Qt::Key_A);
        QCoreApplication::processEvents();
        edit->viewport()->repaint();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    const double used = CpuMs() - cpu;
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times[times.size() * 9 / 10], used};
}

} // namespace

int main(int argc, char **argv)
{
    TVMIZApp app(argc, argv);
    SetCurrentApp(&app);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("long.miz"));
    {
        QString text = GenerateArticle(8 * 1000 * 1000);
        // Cut to 200 000 lines.
        qsizetype at = 0;
        for (int line = 0; line < 200000 && at >= 0; ++line)
            at = text.indexOf(QLatin1Char('\n'), at) + 1;
        if (at > 0)
            text.truncate(at);
        QFile file(name);
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
    }
    TVMIZMainForm form;
    ShowMainForm(app, form);
    bool stop = false;
    form.OpenOrActivateFile(name, stop);
    auto *article = qobject_cast<TVURChildEditSynForm *>(form.ActiveChildForm());
    if (!article) {
        std::fprintf(stderr, "the article did not open\n");
        return 1;
    }
    const int lines = article->SynEdit()->lines();
    constexpr int kKeys = 200;
    const Typed top = TypeAt(article, 10, kKeys);
    const Typed middle = TypeAt(article, lines / 2, kKeys);
    const Typed end = TypeAt(article, lines - 10, kKeys);
    // Again with the outline and the issues panels shown; and the work done
    // once typing pauses: the structure read again and both panels filled.
    form.MainAction("ViewOutlineAction")->trigger();
    form.MainAction("ViewIssuesAction")->trigger();
    QCoreApplication::processEvents();
    const Typed withPanels = TypeAt(article, lines / 2, kKeys);
    auto *mizarArticle = dynamic_cast<TVMIZChildEditForm *>(article);
    std::vector<double> pauses;
    for (int i = 0; i < 5 && mizarArticle; ++i) {
        QElapsedTimer pause;
        pause.start();
        mizarArticle->UpdateStructure();
        pauses.push_back(double(pause.nsecsElapsed()) / 1e6);
    }
    std::sort(pauses.begin(), pauses.end());

    // Ctrl+End in a 20 MB article just opened.
    const QString huge = dir.filePath(QStringLiteral("huge.miz"));
    WriteGeneratedArticle(huge, 20 * 1000 * 1000);
    form.OpenOrActivateFile(huge, stop);
    auto *hugeArticle = qobject_cast<TVURChildEditSynForm *>(form.ActiveChildForm());
    QCoreApplication::processEvents();
    hugeArticle->SynEdit()->viewport()->repaint();
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(hugeArticle->SynEdit(), Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::processEvents();
    hugeArticle->SynEdit()->viewport()->repaint();
    const double endMs = double(clock.nsecsElapsed()) / 1e6;

    TBenchTable table("typing");
    table.Detail("article lines", lines, "", 0);
    table.Detail("key to repaint at line 10, median", top.median, "ms", 2);
    table.Below("key to repaint at line 100 000, median", middle.median, "ms", 8, 2);
    table.Detail("key to repaint at line 100 000, slowest tenth", middle.slowTenth, "ms", 2);
    table.Detail("key to repaint at line 199 990, median", end.median, "ms", 2);
    table.Below("CPU for 200 keys at line 100 000", middle.cpuMs, "ms", 1000, 0);
    table.Below("the same with outline and issues shown, median", withPanels.median, "ms", 8, 2);
    table.Detail("the same with outline and issues shown, slowest tenth", withPanels.slowTenth, "ms", 2);
    table.Detail("after a pause: structure read, panels filled, median", pauses.empty() ? 0 : pauses[pauses.size() / 2],
                 "ms", 1);
    table.Below("Ctrl+End in a 20 MB article, to the painted page", endMs, "ms", 100, 1);
    const bool met = table.Print();
    SetCurrentApp(nullptr);
    return met ? 0 : 1;
}

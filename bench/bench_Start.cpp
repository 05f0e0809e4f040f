// The program as a user starts it: a process started with its articles
// (offscreen, in a temporary home), timed from its start to the first
// painted article (the moment it reports with QUILL_TIMING set), its CPU
// time by then and its resident memory once shown. The median of five runs.
#include "ArticleGenerator.h"
#include "BenchTable.h"
#include "ProgramProcess.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <vector>

namespace {

constexpr int kRuns = 5;

struct TStart
{
    double firstPaintMs = -1;
    double cpuMs = -1;
    double residentMb = -1;
};

TStart StartOnce(const QStringList &files)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUILL_TIMING"), QStringLiteral("1"));
    program.setProcessEnvironment(environment);
    const double started = MonotonicMs();
    program.start(QStringLiteral(QUILL_PROGRAM_PATH), files);
    TStart start;
    if (!program.waitForStarted())
        return start;
    QByteArray errors;
    while (!errors.contains("first-paint ") && program.state() == QProcess::Running) {
        program.waitForReadyRead(100);
        errors += program.readAllStandardError();
    }
    const qsizetype at = errors.indexOf("first-paint ");
    if (at >= 0) {
        start.firstPaintMs = errors.mid(at + 12).split('\n').value(0).toDouble() - started;
        start.cpuMs = ProcessCpuMs(program.processId());
    }
    // Settled: the windows shown, the loading threads done.
    QThread::msleep(2000);
    start.residentMb = ResidentMb(program.processId());
    program.kill();
    program.waitForFinished();
    return start;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

TStart Measure(const QStringList &files)
{
    std::vector<double> paint, cpu, resident;
    for (int run = 0; run < kRuns; ++run) {
        const TStart start = StartOnce(files);
        paint.push_back(start.firstPaintMs);
        cpu.push_back(start.cpuMs);
        resident.push_back(start.residentMb);
    }
    return {Median(paint), Median(cpu), Median(resident)};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    TBenchTable table("program start");

    // The largest article of the library, copied so that nothing is written
    // beside the original.
    const QString library = QStringLiteral(QUILL_SAMPLES_DIR "/articles/jgraph_4.miz");
    const QString jgraph = dir.filePath(QStringLiteral("jgraph_4.miz"));
    if (QFile::copy(library, jgraph)) {
        const TStart start = Measure({jgraph});
        table.Below("start with jgraph_4.miz (492 KB) to its painted screen", start.firstPaintMs, "ms", 250);
        table.Detail("CPU by then", start.cpuMs, "ms");
        table.Below("resident with jgraph_4.miz shown", start.residentMb, "MB", 60);
    } else {
        std::printf("%s is missing: the library article is not measured\n", qPrintable(library));
    }

    QStringList files;
    for (int i = 0; i < 10; ++i) {
        const QString name = dir.filePath(QStringLiteral("a%1.miz").arg(i));
        if (!WriteGeneratedArticle(name, 1000 * 1000))
            return 1;
        files.append(name);
    }
    const TStart one = Measure(files.mid(0, 1));
    const TStart ten = Measure(files);
    table.Detail("start with one 1 MB article to its painted screen", one.firstPaintMs, "ms");
    table.Detail("CPU by then, one 1 MB article", one.cpuMs, "ms");
    table.Detail("start with ten 1 MB articles to a painted screen", ten.firstPaintMs, "ms");
    table.Detail("CPU by then, ten 1 MB articles", ten.cpuMs, "ms");
    table.Below("resident with ten 1 MB articles", ten.residentMb, "MB", 150);
    table.Print();
    return 0;
}

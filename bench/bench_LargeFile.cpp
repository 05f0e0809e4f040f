// Opening a very large article in the program's own main window: the time
// to the opened window, the longest the window went without handling its
// events meanwhile and until the article settled (its structure read), and
// the process's peak resident memory against the file's size; then one line
// typed and the article saved. Each opening runs in a fresh process of this
// benchmark, so the peak is that opening's.
#include "ArticleGenerator.h"
#include "BenchMainForm.h"
#include "BenchTable.h"
#include "VMIZApp.h"
#include "VMIZMainForm.h"
#include "VURAppGUI.h"
#include "VURChildEditSyn.h"

#include <Qsci/qsciscintilla.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

double StatusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toDouble();
    }
    return -1;
}

double CpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 + usage.ru_stime.tv_sec * 1e3
           + usage.ru_stime.tv_usec / 1e3;
}

// The child: opens the file in the main window and prints its figures.
int OpenAndMeasure(int argc, char **argv)
{
    TVMIZApp app(argc, argv);
    SetCurrentApp(&app);
    const QString fileName = QString::fromLocal8Bit(argv[2]);
    TVMIZMainForm form;
    ShowMainForm(app, form);
    QCoreApplication::processEvents();
    const double baseKb = StatusKb("VmRSS:");

    // A 5 ms timer: the longest gap between its calls is the longest the
    // window could not answer the user.
    QElapsedTimer gap;
    double longestGapMs = 0;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGapMs = std::max(longestGapMs, double(gap.nsecsElapsed()) / 1e6);
        gap.restart();
    });
    const double cpu = CpuMs();
    QElapsedTimer clock;
    clock.start();
    gap.start();
    ticker.start();
    form.OpenFileInNewWindow(fileName);
    const double openMs = double(clock.nsecsElapsed()) / 1e6;
    const double openGapMs = std::max(longestGapMs, double(gap.nsecsElapsed()) / 1e6);
    const double openPeakKb = StatusKb("VmHWM:");
    auto *article = qobject_cast<TVURChildEditSynForm *>(form.ActiveChildForm());
    if (!article) {
        std::fprintf(stderr, "the article did not open\n");
        return 1;
    }
    article->SynEdit()->viewport()->repaint();
    // Settled: the structure is read once typing would have paused.
    QTest::qWait(3000);
    longestGapMs = std::max(longestGapMs, double(gap.nsecsElapsed()) / 1e6);
    const double settledCpu = CpuMs() - cpu;
    const double settledPeakKb = StatusKb("VmHWM:");
    // One line typed at the top, then saved (with its backup).
    article->SynEdit()->setFocus();
    QTest::keyClicks(article->SynEdit(), QStringLiteral(":: edited"));
    QTest::keyClick(article->SynEdit(), Qt::Key_Return);
    clock.restart();
    article->SaveFile();
    const double saveMs = double(clock.nsecsElapsed()) / 1e6;
    std::printf("open-ms %f\nopen-gap-ms %f\nsettled-gap-ms %f\ncpu-ms %f\nbase-kb %f\nopen-peak-kb %f\npeak-kb %f\n"
                "save-ms %f\nsave-peak-kb %f\nlines %d\n",
                openMs, openGapMs, longestGapMs, settledCpu, baseKb, openPeakKb, settledPeakKb, saveMs,
                StatusKb("VmHWM:"), article->SynEdit()->lines());
    SetCurrentApp(nullptr);
    return 0;
}

// A generated article of about that many bytes, written in pieces so that
// this process never holds it whole.
bool WriteLargeArticle(const QString &fileName, qint64 bytes)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray piece = GenerateArticle(1 << 20).toUtf8();
    for (qint64 written = 0; written < bytes; written += piece.size()) {
        if (file.write(piece) != piece.size())
            return false;
    }
    return true;
}

struct TOpening
{
    double openMs = -1, openGapMs = -1, settledGapMs = -1, cpuMs = -1, baseMb = -1, peakMb = -1, saveMs = -1,
           savePeakMb = -1;
};

TOpening Measure(const QString &fileName)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--open"), fileName});
    TOpening opening;
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        return opening;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> pair = line.split(' ');
        const double value = pair.value(1).toDouble();
        if (pair[0] == "open-ms")
            opening.openMs = value;
        else if (pair[0] == "open-gap-ms")
            opening.openGapMs = value;
        else if (pair[0] == "settled-gap-ms")
            opening.settledGapMs = value;
        else if (pair[0] == "cpu-ms")
            opening.cpuMs = value;
        else if (pair[0] == "base-kb")
            opening.baseMb = value / 1024;
        else if (pair[0] == "peak-kb")
            opening.peakMb = value / 1024;
        else if (pair[0] == "save-ms")
            opening.saveMs = value;
        else if (pair[0] == "save-peak-kb")
            opening.savePeakMb = value / 1024;
    }
    return opening;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--open") == 0)
        return OpenAndMeasure(argc, argv);
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    TBenchTable table("large file");
    for (const int megabytes : {256, 1024}) {
        const QString name = dir.filePath(QStringLiteral("large%1.miz").arg(megabytes));
        if (!WriteLargeArticle(name, qint64(megabytes) << 20)) {
            std::printf("%s could not be written\n", qPrintable(name));
            return 1;
        }
        const double fileMb = double(QFile(name).size()) / (1 << 20);
        const TOpening opening = Measure(name);
        QFile::remove(name);
        const std::string size = std::to_string(megabytes) + " MB";
        table.Detail("open a " + size + " article, to its window", opening.openMs, "ms", 0);
        table.Detail("  CPU until settled", opening.cpuMs, "ms", 0);
        table.Below("  longest the window stood still while opening", opening.openGapMs, "ms", 1000, 0);
        table.Below("  longest it stood still until settled", opening.settledGapMs, "ms", 1000, 0);
        table.Detail("  peak resident memory", opening.peakMb, "MB", 0);
        table.Below("  peak above the empty window, in file sizes", (opening.peakMb - opening.baseMb) / fileMb, "x", 3,
                    2);
        table.Detail("  one line typed, saved with its backup", opening.saveMs, "ms", 0);
        table.Below("  peak by then, in file sizes", (opening.savePeakMb - opening.baseMb) / fileMb, "x", 3, 2);
    }
    table.Print();
    return 0;
}

// The program as a user runs it: started with its articles (offscreen, in a
// temporary home), then left alone. The process's own CPU time while idle,
// read from /proc, and its resident memory. The caret rests after 10 s
// without input and the threads Qt started for loading end after 30 s, so
// the idle time is measured after that.
#include "ArticleGenerator.h"
#include "BenchTable.h"
#include "ProgramProcess.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {

constexpr int kSettleMs = 35000;
constexpr int kIdleMs = 30000;

struct TIdle
{
    double cpuPerMinuteMs = -1;
    double residentMb = -1;
};

TIdle MeasureIdle(const QStringList &files)
{
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(QUILL_PROGRAM_PATH), files);
    TIdle idle;
    if (!program.waitForStarted())
        return idle;
    QThread::msleep(kSettleMs);
    const double before = ProcessCpuMs(program.processId());
    QThread::msleep(kIdleMs);
    const double after = ProcessCpuMs(program.processId());
    idle.cpuPerMinuteMs = (after - before) * 60000.0 / kIdleMs;
    idle.residentMb = ResidentMb(program.processId());
    program.kill();
    program.waitForFinished();
    return idle;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < 10; ++i) {
        const QString name = dir.filePath(QStringLiteral("a%1.miz").arg(i));
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        if (i == 0) {
            // One long article: 200 000 short lines.
            for (int line = 0; line < 200000; ++line)
                file.write("  thus x in A;\n");
        } else {
            file.write(GenerateArticle(1000 * 1000).toUtf8());
        }
        files.append(name);
    }
    const TIdle one = MeasureIdle(files.mid(1, 1));
    const TIdle three = MeasureIdle(files.mid(0, 3));
    const TIdle ten = MeasureIdle(files);

    TBenchTable table("idle program");
    table.Below("idle CPU per minute, 1 article of 1 MB", one.cpuPerMinuteMs, "ms", 10);
    table.Below("idle CPU per minute, 3 articles (one of 200 000 lines)", three.cpuPerMinuteMs, "ms", 10);
    table.Below("idle CPU per minute, 10 articles", ten.cpuPerMinuteMs, "ms", 10);
    table.Below("resident, the program with 10 articles", ten.residentMb, "MB", 150);
    table.Detail("resident, the program with 1 article of 1 MB", one.residentMb, "MB");
    table.Print();
    return 0;
}

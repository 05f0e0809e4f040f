// The recovery copy of a modified 1 MB article, as the running program takes
// it every 30 s: the time on the user-interface thread (the typing must not
// wait) and the time until the copy is on disk.
#include "ArticleGenerator.h"
#include "BenchTable.h"
#include "VURChildEditSyn.h"
#include "VURForm.h"
#include "VURRecovery.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("a.miz"));
    QFile file(name);
    if (file.open(QIODevice::WriteOnly))
        file.write(GenerateArticle(1000 * 1000).toUtf8());
    file.close();
    auto editor = MakeForm<TVURChildEditSynForm>(nullptr);
    editor->OpenFile(name);
    TVURRecovery recovery([&editor] { return QList<TVURChildEditSynForm *>{editor.get()}; },
                          dir.filePath(QStringLiteral("recovery")));

    std::vector<double> uiMs;
    std::vector<double> diskMs;
    for (int round = 0; round < 20; ++round) {
        editor->SynEdit()->setCursorPosition(editor->SynEdit()->lines() / 2, 0);
        editor->SynEdit()->insert(QStringLiteral(":: edit %1\n").arg(round));
        QElapsedTimer clock;
        clock.start();
        recovery.Update(true);
        diskMs.push_back(double(clock.nsecsElapsed()) / 1e6);
        uiMs.push_back(double(recovery.LastUpdateNanoseconds()) / 1e6);
    }
    std::sort(uiMs.begin(), uiMs.end());
    std::sort(diskMs.begin(), diskMs.end());

    TBenchTable table("recovery copy");
    table.Below("recovery copy of a 1 MB article, UI thread (median)", uiMs[uiMs.size() / 2], "ms", 5, 2);
    table.Below("recovery copy of a 1 MB article, UI thread (worst)", uiMs.back(), "ms", 5, 2);
    table.Detail("  until it is on disk, synced (median)", diskMs[diskMs.size() / 2], "ms");
    recovery.RemoveOwn();
    table.Print();
    return 0;
}

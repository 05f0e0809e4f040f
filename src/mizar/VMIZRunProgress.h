#pragma once

#include <QString>
#include <QStringList>

// How far a program has come, read from the last lines of its output. The
// checker and the detectors count the article's lines in every pass
// ("Checker  [ 141 *2]"); the environment programs count directives
// ("-Theorems      [  22]", where the number is the directive's line), so
// their progress is the directive kind they have reached.
struct TVMIZRunProgress
{
    enum class TKind { ArticleLines, Directives };

    QString pass;
    int value = 0;
    // 0 when the output shows no progress yet.
    int maximum = 0;

    static TVMIZRunProgress Read(const QStringList &lines, TKind kind, int articleLines);
};

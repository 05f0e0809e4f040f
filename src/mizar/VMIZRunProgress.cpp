#include "VMIZRunProgress.h"

#include "VMIZRunOutput.h"

#include <QRegularExpression>

namespace {

// Every kind of directive the environment programs report, in their order;
// each program reports those it has and the article uses.
const char *const kDirectiveKinds[] = {"Parsing",    "Vocabularies", "Constructors", "Requirements", "Registrations",
                                       "Notations",  "Identify",     "Reductions",   "Properties",   "Definitions",
                                       "Equalities", "Expansions",   "Theorems",     "Schemes"};
constexpr int kDirectiveKindCount = int(std::size(kDirectiveKinds));

// The closing lines (the time, the verdict) have no counter: the progress
// stands a few lines up.
constexpr qsizetype kLinesLookedAt = 8;

} // namespace

TVMIZRunProgress TVMIZRunProgress::Read(const QStringList &lines, TKind kind, int articleLines)
{
    static const QRegularExpression counter(QStringLiteral("^(.*?)\\s*\\[\\s*(\\d+)"));
    TVMIZRunProgress progress;
    for (qsizetype i = lines.size() - 1; i >= 0 && i >= lines.size() - kLinesLookedAt; --i) {
        const QString &line = lines.at(i);
        if (kind == TKind::Directives) {
            const QString key = TVMIZRunOutput::LineKey(line);
            if (!key.startsWith(QLatin1Char('-')))
                continue;
            for (int at = 0; at < kDirectiveKindCount; ++at) {
                if (key.mid(1) != QLatin1String(kDirectiveKinds[at]))
                    continue;
                // A kind with its counter is done; without it, begun.
                const bool done = line.contains(QLatin1String(" ["));
                progress.pass = key.mid(1);
                progress.value = at + (done ? 1 : 0);
                progress.maximum = kDirectiveKindCount;
                return progress;
            }
            continue;
        }
        const QRegularExpressionMatch match = counter.match(line);
        if (!match.hasMatch() || articleLines <= 0)
            continue;
        progress.pass = TVMIZRunOutput::Trimmed(match.captured(1));
        progress.maximum = articleLines;
        progress.value = qMin(match.captured(2).toInt(), articleLines);
        return progress;
    }
    return progress;
}

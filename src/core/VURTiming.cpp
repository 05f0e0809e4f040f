/*
 * Only when the environment variable is set at the first query, and only once, writes the
 * monotonic time of the first paint to standard error in milliseconds with three decimals.
 */
#include "VURTiming.h"

#include <QtGlobal>

#include <cstdio>
#include <ctime>

namespace VURTiming {

bool Wanted()
{
    static const bool wanted = qEnvironmentVariableIsSet("QUILL_TIMING");
    return wanted;
}

void NoteFirstPaint()
{
    static bool said = false;
    if (said || !Wanted())
        return;
    said = true;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "quill-miz: first-paint %.3f\n", double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6);
    std::fflush(stderr);
}

} // namespace VURTiming

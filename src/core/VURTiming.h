#pragma once

// Moments a benchmark of the whole program reads from outside: with the
// environment variable QUILL_TIMING set, the program writes them to its
// standard error, as "quill-miz: <moment> <CLOCK_MONOTONIC milliseconds>".
namespace VURTiming {

// Whether the moments are wanted (read once).
bool Wanted();

// The first article's text has been painted; said once.
void NoteFirstPaint();

} // namespace VURTiming

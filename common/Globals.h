#pragma once
// Process-wide flags every thread reads.

#include <atomic>

// Set first when the program stops: every loop ends at its next test and every hand-over is skipped.
extern std::atomic<bool> Terminating;

#pragma once
// The whole acquisition without a window (TAcquisition), driven by a 200 ms timer like the window's main
// loop: every hand-over and every alert decided from them printed by THeadlessRecorder on standard output.

#include <optional>

#include "FrameClock.h"
#include "Settings.h"

struct THeadlessOptions {
  TSettings Settings;                  // the monitor settings and the place; the hosts must already be set
  int Seconds = 0;                     // stop after this many seconds; 0 runs until SIGINT or SIGTERM
  std::optional<TReplayStart> Replay;  // play the past from the first step on
};

// Needs a QCoreApplication and runs its event loop; returns the exit code (0 after a normal stop).
int RunHeadless(const THeadlessOptions& options);

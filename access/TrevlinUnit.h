#pragma once
// The acquisition: download workers, polling threads, the frame clock, the NTP client and the
// hand-over to the window.

#include "AccessGlobals.h"
#include "Synchronize.h"
#include "Thread.h"
#include "TrevlinView.h"

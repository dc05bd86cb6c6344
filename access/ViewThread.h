#pragma once
// An acquisition thread that hands its results to the window (or the headless recorder).

#include <functional>

#include "Thread.h"
#include "TrevlinView.h"

class TViewThread : public TThread {
 protected:
  explicit TViewThread(TTrevlinView* view) : FView(view) {}

  // Runs the call on the user-interface thread while this thread waits; skipped without a view and
  // once this thread or the program is stopping. True when it ran.
  bool HandOver(const std::function<void()>& call);

  TTrevlinView* const FView;
};

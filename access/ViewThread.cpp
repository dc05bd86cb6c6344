/*
 * Implements the hand-over; the && chain reaches Synchronize only with a view and no stop.
 */
#include "ViewThread.h"

#include "Synchronize.h"

bool TViewThread::HandOver(const std::function<void()>& call) { return FView && !ShouldStop() && Synchronize(call); }

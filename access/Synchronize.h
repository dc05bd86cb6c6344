#pragma once
// The synchronous hand-over from an acquisition thread to the user-interface thread.

#include <functional>
#include <vector>

class TThread;

// Runs Call on the user-interface (main Qt) thread and waits until it has run. On that thread itself,
// or when no application object exists (unit tests), it runs Call directly (serialised with every
// other direct call). Returns false, without running Call, once Terminating is set: a thread waiting
// for the hand-over gives up within a few milliseconds after Terminating is set, even if the main
// thread never serves it, so shutdown cannot deadlock.
bool Synchronize(const std::function<void()>& call);

// True on the thread of the application object (or when there is none).
bool IsMainThread();

// Ends the threads: sets Terminating, asks each to terminate, then waits for each while serving the
// calls queued to the main thread. Null entries are skipped. The threads are not freed.
void WaitForThreads(const std::vector<TThread*>& threads);

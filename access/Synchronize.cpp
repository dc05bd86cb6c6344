#include "Synchronize.h"

#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "Globals.h"
#include "Thread.h"

namespace {

// One hand-over in flight: the main thread claims it before running it, the waiting thread may
// withdraw it only while it is unclaimed.
struct THandOver {
  std::mutex Lock;
  std::condition_variable Done;
  bool Claimed = false;
  bool Withdrawn = false;
  bool Finished = false;
  bool Ran = false;
};

std::mutex DirectCallLock;
// Qt's event queue hands the posted call over with futexes that ThreadSanitizer cannot see. Posting
// under this lock and taking it first thing on the main thread makes the hand-off visible to it (and
// costs one uncontended lock per hand-over).
std::mutex PostLock;
constexpr std::chrono::milliseconds WithdrawCheck{10};

// Without an application object there is no user-interface thread: calls from several threads then
// at least never overlap.
bool RunWithoutApplication(const std::function<void()>& call) {
  std::lock_guard lock(DirectCallLock);
  if (Terminating.load()) return false;
  call();
  return true;
}

}  // namespace

bool IsMainThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return !app || QThread::currentThread() == app->thread();
}

bool Synchronize(const std::function<void()>& call) {
  if (Terminating.load() || !call) return false;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return RunWithoutApplication(call);
  if (QThread::currentThread() == app->thread()) {
    call();
    return true;
  }

  auto state = std::make_shared<THandOver>();
  const std::function<void()>* callPtr = &call;  // valid while this thread waits unwithdrawn
  std::unique_lock posting(PostLock);
  QMetaObject::invokeMethod(
      app,
      [state, callPtr] {
        { std::lock_guard posted(PostLock); }
        {
          std::lock_guard lock(state->Lock);
          if (state->Withdrawn) return;
          state->Claimed = true;
        }
        bool ran = false;
        if (!Terminating.load()) {
          (*callPtr)();
          ran = true;
        }
        std::lock_guard lock(state->Lock);
        state->Ran = ran;
        state->Finished = true;
        state->Done.notify_all();
      },
      Qt::QueuedConnection);
  posting.unlock();

  std::unique_lock lock(state->Lock);
  while (!state->Finished) {
    // Against the system clock: a wait against the steady clock is pthread_cond_clockwait, which GCC 12's
    // ThreadSanitizer does not intercept, so it misses that the wait takes the lock again and reports the
    // state's release as a race. The wait is only the interval of the withdraw check.
    state->Done.wait_until(lock, std::chrono::system_clock::now() + WithdrawCheck);
    if (!state->Finished && !state->Claimed && Terminating.load()) {
      state->Withdrawn = true;
      return false;
    }
  }
  return state->Ran;
}

void WaitForThreads(const std::vector<TThread*>& threads) {
  Terminating = true;
  for (TThread* thread : threads)
    if (thread) thread->Terminate();
  const bool serve = QCoreApplication::instance() && IsMainThread();
  for (TThread* thread : threads) {
    if (!thread) continue;
    while (serve && !thread->Finished()) {
      // The hand-overs queued to us, but no click or key: nothing of the user's runs in the middle of a stop.
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
      QThread::msleep(2);
    }
    thread->WaitFor();
  }
}

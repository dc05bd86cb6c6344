/*
 * Tests how worker threads hand calls to the main thread, and how the shared threads and queues
 * are started and stopped. TTestThread runs a body the test supplies, and ServeUntil pumps the
 * main event loop so that a worker's Synchronize call gets served. Synchronize returns whether its
 * function ran; it returns false once Terminating is set, even if that happens while it waits. The
 * fixture clears Terminating after each test because the flag is global. The last test builds the
 * shared queues, workers and NTP thread with InitNow and frees them with FinalNow.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <future>

#include "AccessGlobals.h"
#include "Globals.h"
#include "InitNow.h"
#include "Log.h"
#include "Synchronize.h"
#include "Thread.h"

namespace {

// A thread whose body runs the given function once, or loops on the queue's pause until stopped.
class TTestThread : public TThread {
 public:
  explicit TTestThread(std::function<void(TTestThread&)> body) : FBody(std::move(body)) {}
  // Exposes the protected stop check and pause to the test bodies.
  bool Stopping() const { return ShouldStop(); }
  void PauseOn(TThreadQueue<int>* queue) { Pause(queue); }

 protected:
  void Execute() override { FBody(*this); }

 private:
  std::function<void(TTestThread&)> FBody;
  // Declared last, so it is destroyed first: the thread is joined while FBody, which the thread
  // calls, still exists.
  TJoinOnDestroy FJoin{*this};
};

// Serves queued calls until the condition holds.
void ServeUntil(const std::function<bool()>& done) {
  while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

class HandOver : public ::testing::Test {
 protected:
  void TearDown() override { Terminating = false; }
};

TEST_F(HandOver, RunsOnTheMainThreadWhileTheCallerWaits) {
  const QThread* mainThread = QCoreApplication::instance()->thread();
  std::atomic<bool> ranOnMain{false}, returned{false}, result{false};
  TTestThread thread([&](TTestThread&) {
    result = Synchronize([&] { ranOnMain = QThread::currentThread() == mainThread; });
    returned = true;
  });
  thread.Start();
  // The worker waits inside Synchronize until the main thread pumps events; without ServeUntil it
  // would never return.
  ServeUntil([&] { return returned.load(); });
  thread.WaitFor();
  EXPECT_TRUE(result.load());
  EXPECT_TRUE(ranOnMain.load());
}

TEST_F(HandOver, OnTheMainThreadItRunsDirectly) {
  bool ran = false;
  EXPECT_TRUE(Synchronize([&] { ran = true; }));
  EXPECT_TRUE(ran);
}

TEST_F(HandOver, SkippedOnceTerminatingIsSet) {
  Terminating = true;
  bool ran = false;
  EXPECT_FALSE(Synchronize([&] { ran = true; }));
  EXPECT_FALSE(ran);
}

TEST_F(HandOver, WaitingThreadGivesUpWhenTheMainThreadNeverServesIt) {
  std::promise<void> queued;
  std::atomic<bool> ran{false}, result{true};
  TTestThread thread([&](TTestThread&) {
    queued.set_value();
    result = Synchronize([&] { ran = true; });
  });
  thread.Start();
  queued.get_future().wait();
  Terminating = true;  // the main thread goes straight to joining, serving nothing
  thread.WaitFor();
  EXPECT_FALSE(result.load());
  QCoreApplication::processEvents();  // the withdrawn call, if still queued, must not run
  EXPECT_FALSE(ran.load());
}

TEST_F(HandOver, WaitForThreadsEndsLoopsAndServesPendingCalls) {
  TThreadQueue<int> queue;
  std::atomic<int> handOvers{0};
  TTestThread looping([&](TTestThread& self) {
    while (!self.Stopping()) {
      Synchronize([&] { ++handOvers; });
      self.PauseOn(&queue);
    }
  });
  looping.Start();
  ServeUntil([&] { return handOvers.load() > 2; });
  // The null entry is passed along with the thread; WaitForThreads leaves Terminating set, as
  // checked below.
  WaitForThreads({&looping, nullptr});
  EXPECT_TRUE(looping.Finished());
  EXPECT_TRUE(Terminating.load());
}

TEST_F(HandOver, PauseEndsWhenWorkArrives) {
  TThreadQueue<int> queue;
  std::atomic<int> taken{0};
  TTestThread consumer([&](TTestThread& self) {
    while (!self.Stopping() && taken < 3) {
      if (queue.Pop()) ++taken;
      self.PauseOn(&queue);
    }
  });
  consumer.Start();
  // Each Push must end the consumer's pause, or it could not take all three values.
  for (int i = 0; i < 3; ++i) queue.Push(std::make_unique<int>(i));
  consumer.WaitFor();
  EXPECT_EQ(taken.load(), 3);
}

TEST(SharedMachinery, FinalNowFreesEverythingStillQueued) {
  InitNow(nullptr);
  ASSERT_NE(RequestQueue, nullptr);
  for (auto* queue : ResponseQueue) ASSERT_NE(queue, nullptr);
  for (const auto& worker : HTTPWorkers) ASSERT_TRUE(worker);
  ASSERT_TRUE(NTPClientThread);
  // Stale requests are dropped unread by the workers; responses wait for a polling thread that never comes.
  auto request = std::make_unique<TRequestRec>();
  request->URL = "http://127.0.0.1:1/never";
  RequestQueue->Push(std::move(request));
  auto response = std::make_unique<TResponseRec>();
  response->Stream = std::make_unique<QByteArray>(1000, 'x');
  ResponseQueue[akTrevlin]->Push(std::move(response));
  AddLog(ltInfo, "unwritten", "record");
  FinalNow();
  EXPECT_EQ(RequestQueue, nullptr);
  for (auto* queue : ResponseQueue) EXPECT_EQ(queue, nullptr);
  for (const auto& worker : HTTPWorkers) EXPECT_FALSE(worker);
  EXPECT_FALSE(NTPClientThread);
  EXPECT_EQ(LogQueue.load(), nullptr);
  // Cleared for later tests, as HandOver's TearDown does for its own tests.
  Terminating = false;
}

}  // namespace

/*
 * Checks an HTTP download worker against a loopback service whose answer depends on the requested
 * name. The fixture routes the process-wide request queue, the per-kind response queues and the
 * log queue to its own members. Counter snapshots measure how the fetch, error and retry totals
 * change. Tests either call AccessNow directly or run the worker through the request queue, then
 * stop it with Terminate and WaitFor. The hit counts show the worker is expected to check a file
 * with HEAD before fetching it with GET.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "AccessGlobals.h"
#include "Clock.h"
#include "DateTime.h"
#include "Globals.h"
#include "HTTPAccess.h"
#include "Log.h"
#include "LoopbackServer.h"
#include "TimeShift.h"

namespace {

// A loopback monitor service whose answers each test arranges.
class TLoopbackService {
 public:
  // Releasing first lets any handler blocked on held return, so the server member can stop while
  // its answers still have their state.
  ~TLoopbackService() { Release(); }

  QString URL(const char* name) const { return FServer.Base() + u'/' + QString::fromUtf8(name); }
  int Hits(const std::string& methodAndName) {
    std::lock_guard lock(FLock);
    return FHits[methodAndName];
  }
  // Blocks until a HEAD of "held" is being answered.
  void WaitForHeld() {
    std::unique_lock lock(FLock);
    // The hit is counted before the handler reaches its own wait, and that handler's notify wakes
    // this wait, so it returns once a HEAD of held is in progress.
    FChanged.wait(lock, [this] { return FHits["HEAD held"] > 0; });
  }
  void Release() {
    std::lock_guard lock(FLock);
    FReleased = true;
    FChanged.notify_all();
  }

 private:
  // Each name picks an answer: missing always gets 404; late fails its first two HEADs and passes
  // from the third; error fails only its GET, with 500; huge and midsize send a GET body one byte
  // over MonitorImageMaxBytes or EEWDocumentMaxBytes; empty gets 200 with no body; held blocks
  // until Release; every other name gets a short body naming it.
  void Answer(bool head, const std::string& name, int hit, httplib::Response& response) {
    response.status = 200;
    if (name == "missing" || (name == "late" && head && hit <= 2)) {
      response.status = 404;
    } else if (name == "error" && !head) {
      response.status = 500;
    } else if (name == "huge" && !head) {
      response.set_content(std::string(MonitorImageMaxBytes + 1, 'x'), "application/octet-stream");
      return;
    } else if (name == "midsize" && !head) {
      response.set_content(std::string(EEWDocumentMaxBytes + 1, 'x'), "image/gif");
      return;
    } else if (name == "empty") {
      return;
    } else if (name == "held") {
      std::unique_lock lock(FLock);
      FChanged.notify_all();
      // FReleased never goes back to false, so once released, every later held request is answered
      // at once.
      FChanged.wait(lock, [this] { return FReleased; });
    }
    response.set_content("GIF89a body of " + name, "image/gif");
  }

  void Count(const httplib::Request& request, httplib::Response& response) {
    // cpp-httplib dispatches HEAD requests to the GET handlers, so both methods arrive here and
    // are counted under separate keys such as "HEAD late".
    const std::string name = request.matches[1];
    int hit = 0;
    {
      std::lock_guard lock(FLock);
      // hit is this request's 1-based count for its method and name, so the third HEAD of late
      // sees 3 and is answered with 200.
      hit = ++FHits[request.method + " " + name];
    }
    Answer(request.method == "HEAD", name, hit, response);
  }

  std::mutex FLock;
  std::condition_variable FChanged;
  std::map<std::string, int> FHits;
  bool FReleased = false;
  // Last, so that it stops before the state its answers use goes away.
  TLoopbackServer FServer{[this](httplib::Server& s) {
    s.Get(R"(/(\w+))",
          [this](const httplib::Request& request, httplib::Response& response) { Count(request, response); });
  }};
};

struct TCounters {
  // The members snapshot the three global counters at construction. Since takes a fresh snapshot
  // and subtracts, so totals left by earlier tests do not matter.
  std::int64_t Fetch = FetchCount.load(), Error = ErrorCount.load(), Retry = RetryCount.load();
  TCounters Since() const {
    TCounters now;
    return {now.Fetch - Fetch, now.Error - Error, now.Retry - Retry};
  }
};

class HTTPAccess : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateLogQueue();
    RequestQueue = &Requests;
    // Each access kind gets its own queue, indexed by kind, so a test can check exactly where a
    // response landed.
    for (int kind = 0; kind < AccessKindCount; ++kind) ResponseQueue[kind] = &Responses[kind];
  }
  void TearDown() override {
    // Cleared before the fixture's queues are destroyed, so no global is left pointing at them.
    RequestQueue = nullptr;
    ResponseQueue = {};
    FreeLogQueue();
  }

  TRequestRec Request(const char* name, TAccessKind kind = akTrevlin, int secondsAgo = 1) {
    TRequestRec r;
    // The request is dated secondsAgo seconds before the adjusted present. The default of one
    // second keeps it fresh, while nine seconds in a later test makes it stale.
    r.DateTime = IncMilliSecond(AdjustedNow(), -1000LL * secondsAgo);
    r.URL = Service.URL(name);
    r.AccessKind = kind;
    r.TrevlinIndex = KIjma_b;
    return r;
  }
  std::vector<QString> NetErrors() {
    std::vector<QString> lines;
    // Drains the whole log queue and keeps only network errors raised by AccessNow; all other
    // records are dropped.
    while (auto rec = PopQueue(LogQueue.load()))
      if (rec->LogType == ltNetError && rec->Message1 == "THTTPAccess.AccessNow") lines.push_back(rec->Message2);
    return lines;
  }

  TLoopbackService Service;
  TThreadQueue<TRequestRec> Requests;
  std::array<TThreadQueue<TResponseRec>, AccessKindCount> Responses;
};

TEST_F(HTTPAccess, FilePublishedLateIsFoundOnALaterCheck) {
  THTTPAccess worker;
  const TCounters before;
  const TRequestRec request = Request("late", akPSWaves);
  // The HEADs for late answer 404 twice and then 200, giving two retries followed by one fetch.
  ASSERT_TRUE(worker.AccessNow(&request));
  const TCounters delta = before.Since();
  EXPECT_EQ(delta.Fetch, 1);
  EXPECT_EQ(delta.Retry, 2);
  EXPECT_EQ(delta.Error, 0);
  EXPECT_TRUE(NetErrors().empty());
  const auto response = Responses[akPSWaves].Pop();
  ASSERT_TRUE(response);
  // The response carries the request's time and index unchanged, together with the full body.
  EXPECT_EQ(response->DateTime, request.DateTime);
  EXPECT_EQ(response->TrevlinIndex, KIjma_b);
  EXPECT_EQ(*response->Stream, "GIF89a body of late");
}

TEST_F(HTTPAccess, FileThatNeverShowsUpIsGivenUpAfterFourChecks) {
  THTTPAccess worker;
  const TCounters before;
  const TRequestRec request = Request("missing");
  // Four HEADs that all answer 404 use up the checks: each counts as a retry, giving up counts one
  // error, and no GET is made.
  EXPECT_FALSE(worker.AccessNow(&request));
  const TCounters delta = before.Since();
  EXPECT_EQ(delta.Retry, 4);
  EXPECT_EQ(delta.Error, 1);
  EXPECT_EQ(delta.Fetch, 0);
  EXPECT_EQ(Service.Hits("HEAD missing"), 4);
  EXPECT_EQ(Service.Hits("GET missing"), 0);
  EXPECT_EQ(NetErrors(), std::vector<QString>{"Retry Error: Not Found"});
}

TEST_F(HTTPAccess, ServiceDownCarriesTheTransferError) {
  THTTPAccess worker;
  const TCounters before;
  TRequestRec request = Request("missing");
  request.URL = "http://127.0.0.1:1/missing";  // nothing listens there
  EXPECT_FALSE(worker.AccessNow(&request));
  EXPECT_EQ(before.Since().Error, 1);
  const auto lines = NetErrors();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].startsWith("Retry Error: ")) << lines[0].toStdString();
  // The line must carry a message after the prefix, which is the transfer error text.
  EXPECT_GT(lines[0].size(), QString("Retry Error: ").size());
}

TEST_F(HTTPAccess, LastFailureIsKeptUntilARequestSucceeds) {
  THTTPAccess worker;
  // Cleared first so the checks below do not depend on an earlier test.
  SetLastMonitorFailure({});
  TRequestRec down = Request("missing");
  down.URL = "http://127.0.0.1:1/missing";
  const TRequestRec missing = Request("missing"), late = Request("late");
  EXPECT_FALSE(worker.AccessNow(&down));
  EXPECT_FALSE(LastMonitorFailure().isEmpty());
  EXPECT_FALSE(worker.AccessNow(&missing));
  // A bad status replaces the earlier transfer error with the status text.
  EXPECT_EQ(LastMonitorFailure(), QStringLiteral("Not Found"));
  // Each test gets a new service, so late again fails its first two HEADs here and succeeds on the
  // third.
  EXPECT_TRUE(worker.AccessNow(&late));
  EXPECT_TRUE(LastMonitorFailure().isEmpty());
}

TEST_F(HTTPAccess, DownloadsThatGiveNoResponse) {
  struct TCase {
    const char* Name;
    std::int64_t Errors;  // an oversized body is a failed download; a bad status or empty body is not
    std::size_t NetErrorLines;
  };
  // error passes its HEAD and fails its GET with 500, empty returns no bytes, and huge is one byte
  // over the image limit for the default akTrevlin kind. None of them queues a response, but only
  // the oversized body counts as an error and logs a line.
  for (const TCase c : {TCase{"error", 0, 0}, TCase{"empty", 0, 0}, TCase{"huge", 1, 1}}) {
    THTTPAccess worker;
    const TCounters before;
    const TRequestRec request = Request(c.Name);
    EXPECT_FALSE(worker.AccessNow(&request)) << c.Name;
    // Since takes a fresh snapshot on each call, so both checks compare against the same starting
    // totals.
    EXPECT_EQ(before.Since().Error, c.Errors) << c.Name;
    EXPECT_EQ(before.Since().Fetch, 0) << c.Name;
    // NetErrors drains the log, so each case counts only its own lines.
    EXPECT_EQ(NetErrors().size(), c.NetErrorLines) << c.Name;
    EXPECT_EQ(Responses[akTrevlin].Count(), 0u) << c.Name;
  }
}

TEST_F(HTTPAccess, BodyLimitFollowsTheKindOfAnswer) {
  struct TCase {
    const char* Name;
    TAccessKind Kind;
    bool Queued;
  };
  // "midsize" is too large for an EEW document and a fine size for an image.
  for (const TCase c : {TCase{"midsize", akTrevlin, true},
                        {"midsize", akEstInt, true},
                        {"midsize", akEEW, false},
                        {"huge", akPSWaves, false}}) {
    THTTPAccess worker;
    const TRequestRec request = Request(c.Name, c.Kind);
    EXPECT_EQ(worker.AccessNow(&request), c.Queued) << c.Name << " " << c.Kind;
    EXPECT_EQ(Responses[c.Kind].Count(), c.Queued ? 1u : 0u) << c.Name << " " << c.Kind;
    // Drains the queue so a later case on the same kind starts from zero.
    while (PopQueue(&Responses[c.Kind])) {
    }
  }
}

TEST_F(HTTPAccess, WorkerDropsStaleRequestsAndServesTheRest) {
  THTTPAccess worker;
  // At nine seconds old this request is dropped without being asked for, as the zero HEAD count
  // below shows, while the one-second-old late request is served.
  Requests.Push(std::make_unique<TRequestRec>(Request("missing", akEEW, 9)));
  Requests.Push(std::make_unique<TRequestRec>(Request("late", akEEW)));
  // Both requests are queued before the worker starts, so it takes them in that order.
  worker.Start();
  // The wait is bounded, so a worker that never answers fails the test instead of hanging it.
  Responses[akEEW].WaitForItem(std::chrono::seconds(30));
  worker.Terminate();
  worker.WaitFor();
  EXPECT_EQ(Responses[akEEW].Count(), 1u);
  EXPECT_EQ(Service.Hits("HEAD missing"), 0);
}

// While replaying a day ago, a second of a day ago is fresh and the present second lies far off.
TEST_F(HTTPAccess, WorkerMeasuresTheAgeOnTheReplayedClock) {
  const TDateTime now = AdjustedNow();
  const TDateTime dayAgo = IncMilliSecond(now, -86'400'000);
  // Timeline 9 matches the tag given to the replayed request below.
  PublishTimeShift({9, DateTimeToMilliseconds(dayAgo), DateTimeToMilliseconds(now), 1});
  TRequestRec present = Request("present", akEEW, 0);
  TRequestRec replayed = Request("replayed", akEEW, 0);
  // One second before the replayed present, which is the same age the default request has on the
  // live clock.
  replayed.DateTime = IncMilliSecond(dayAgo, -1000);
  replayed.Timeline = 9;
  THTTPAccess worker;
  Requests.Push(std::make_unique<TRequestRec>(present));
  Requests.Push(std::make_unique<TRequestRec>(replayed));
  worker.Start();
  Responses[akEEW].WaitForItem(std::chrono::seconds(30));
  worker.Terminate();
  worker.WaitFor();
  // Cleared before the fatal assertion below, so a failure still leaves the live clock for later
  // tests.
  PublishTimeShift({});
  EXPECT_EQ(Service.Hits("HEAD present"), 0);
  ASSERT_EQ(Responses[akEEW].Count(), 1u);
  const auto response = Responses[akEEW].Pop();
  EXPECT_EQ(response->DateTime, replayed.DateTime);
  EXPECT_EQ(response->Timeline, 9u);
}

TEST_F(HTTPAccess, FailedRequestGivesTheWorkerAFreshClient) {
  THTTPAccess worker;
  // A new worker starts with a client using HTTPWorkerTimeoutMs; after a failed request it is
  // expected to hold one using DefaultHttpTimeoutMs.
  EXPECT_EQ(worker.ClientTimeoutMs(), HTTPWorkerTimeoutMs);
  const auto errors = ErrorCount.load();
  Requests.Push(std::make_unique<TRequestRec>(Request("missing")));
  Requests.Push(std::make_unique<TRequestRec>(Request("late", akEEW)));
  worker.Start();
  // A single worker takes requests in order, so a response to the second request shows the failing
  // first one has been handled.
  Responses[akEEW].WaitForItem(std::chrono::seconds(30));
  worker.Terminate();
  worker.WaitFor();
  EXPECT_EQ(ErrorCount.load() - errors, 1);
  EXPECT_EQ(worker.ClientTimeoutMs(), DefaultHttpTimeoutMs);
}

TEST_F(HTTPAccess, TerminateDuringACheckEndsTheWorkerWithoutAResponse) {
  const TCounters before;
  {
    THTTPAccess worker;
    Requests.Push(std::make_unique<TRequestRec>(Request("held")));
    Requests.Push(std::make_unique<TRequestRec>(Request("late")));
    worker.Start();
    // Terminate is called while the service still holds its answer to the first HEAD; the service
    // only releases it when it is destroyed at the end of the test.
    Service.WaitForHeld();
    worker.Terminate();
    worker.WaitFor();
    EXPECT_TRUE(worker.Finished());
  }
  const TCounters delta = before.Since();
  // An interrupted check counts nothing and queues nothing.
  EXPECT_EQ(delta.Fetch, 0);
  EXPECT_EQ(delta.Error, 0);
  EXPECT_EQ(delta.Retry, 0);
  EXPECT_EQ(Responses[akTrevlin].Count(), 0u);
  EXPECT_EQ(Requests.Count(), 1u);  // the second request was never taken
}

TEST_F(HTTPAccess, ProcessWideTerminatingStopsEveryWorker) {
  std::vector<std::unique_ptr<THTTPAccess>> workers;
  // Starts HTTPWorkerCount workers, all taking from the shared request queue.
  for (int i = 0; i < HTTPWorkerCount; ++i) {
    workers.push_back(std::make_unique<THTTPAccess>());
    workers.back()->Start();
  }
  // Twenty held requests, each of which blocks its worker's HEAD until the service is released.
  for (int i = 0; i < 20; ++i) Requests.Push(std::make_unique<TRequestRec>(Request("held")));
  Service.WaitForHeld();
  Terminating = true;
  workers.clear();  // each destructor terminates and joins
  // Set back so that workers in later tests are not stopped at once.
  Terminating = false;
  EXPECT_EQ(Responses[akTrevlin].Count(), 0u);
}

}  // namespace

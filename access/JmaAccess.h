#pragma once
// JMA's information thread: reads JMA's Atom feed at its start and then once a minute with a conditional
// request, fetches each new earthquake or tsunami document once, keeps it in the history and hands it
// over with its event as the history now tells it.

#include <QString>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

#include "JmaRecords.h"
#include "ViewThread.h"

class THTTPClient;
class TJmaHistory;

// The largest feed (the long feed of several days is about 1 MB) and document (about 200 KB) accepted.
inline constexpr qsizetype JmaFeedMaxBytes = 8 * 1024 * 1024;
inline constexpr qsizetype JmaDocumentMaxBytes = 4 * 1024 * 1024;
inline constexpr int JmaTimeoutMs = 10000;
inline constexpr int DefaultJmaHistoryEvents = 1000;

class TJmaAccess : public TViewThread {
 public:
  // The history lives in historyFile; the thread opens it itself (a database connection belongs to the
  // thread that made it). A period polls that often instead of once a minute (tests and measurements).
  TJmaAccess(TTrevlinView* view, QString historyFile, std::chrono::milliseconds period = {});
  ~TJmaAccess() override;

  // The number of events the history keeps.
  void SetHistoryLimit(int events) { FHistoryLimit.store(events); }
  // Requests made so far, for the counters and the network figure.
  std::int64_t FeedRequests() const { return FFeedRequests.load(); }
  std::int64_t DocumentRequests() const { return FDocumentRequests.load(); }
  // Feed requests answered "not modified".
  std::int64_t FeedsUnchanged() const { return FFeedsUnchanged.load(); }

 protected:
  void Execute() override;

 private:
  void Poll(TJmaHistory& history, const QString& feedUrl);
  void Fetch(TJmaHistory& history, const TJmaFeedEntry& entry);
  // A failure is logged when the source starts failing and when it answers again, not every minute.
  void NoteFeedResult(bool ok, const QString& reason);

  const QString FHistoryFile;
  const std::chrono::milliseconds FPeriod;
  std::unique_ptr<THTTPClient> FClient;
  QString FConditionalUrl;  // the feed whose time FFeedModified is
  std::int64_t FFeedModified = 0;
  bool FFeedFailing = false;
  std::atomic<int> FHistoryLimit{DefaultJmaHistoryEvents};
  std::atomic<std::int64_t> FFeedRequests{0};
  std::atomic<std::int64_t> FDocumentRequests{0};
  std::atomic<std::int64_t> FFeedsUnchanged{0};
  TJoinOnDestroy FJoin{*this};
};

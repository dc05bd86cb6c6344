#pragma once
// One of the download workers: takes a request off the shared request queue, checks with HEAD that
// the file is published (up to four checks, 100 ms apart), downloads it and queues the body for the
// polling thread of the request's kind.

#include <memory>

#include "Http.h"
#include "Records.h"
#include "Thread.h"

inline constexpr int HTTPWorkerCount = 8;
// Time-outs of the client a worker starts with; a replacement client keeps the factory's.
inline constexpr int HTTPWorkerTimeoutMs = 4000;
inline constexpr int ExistenceCheckCount = 4;
// A request this many whole seconds behind the clock is dropped unread.
inline constexpr int StaleRequestSeconds = 8;

class THTTPAccess : public TThread {
 public:
  THTTPAccess();

  // Performs one request; true when a response was queued.
  bool AccessNow(const TRequestRec* request);
  // The time-out of the current client (a replaced client has the factory's).
  int ClientTimeoutMs() const;

 protected:
  void Execute() override;

 private:
  // Up to four HEAD checks; true once one answered 200. Failure text goes to lastFailure.
  bool WaitForPublication(const QString& url, QString& lastFailure);
  void ReplaceClient();

  std::unique_ptr<THTTPClient> FHTTPClient;
  TJoinOnDestroy FJoin{*this};
};

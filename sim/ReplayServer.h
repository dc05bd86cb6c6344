#pragma once
// A replayed folder on a loopback port, as the monitor host of a replay. The base map and the legends,
// which a recording does not hold, come from the simulated service when the folder lacks them, so that
// the window has its map offline as well.

#include <QString>
#include <memory>

#include "ReplayFolder.h"

class TSimHttpServer;

class TReplayServer {
 public:
  // Null, with the reason in error, when the folder does not exist or no port can be had.
  static std::unique_ptr<TReplayServer> Start(const QString& folder, QString* error = nullptr);
  ~TReplayServer();
  TReplayServer(const TReplayServer&) = delete;
  TReplayServer& operator=(const TReplayServer&) = delete;

  // Stops answering and joins the server's threads.
  void Stop();
  // "127.0.0.1:port", for the monitor host.
  QString MonitorHost() const;
  const TReplayFolder& Folder() const { return FFolder; }

 private:
  explicit TReplayServer(const QString& folder);
  TAnswer Answer(const QString& path, const QUrlQuery& query) const;

  TReplayFolder FFolder;
  std::unique_ptr<TSimService> FStandIn;
  std::unique_ptr<TSimHttpServer> FHttp;
};

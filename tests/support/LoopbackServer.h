#pragma once
// A small HTTP server on a free loopback port that a test arranges, playing an outside service.

#include <httplib.h>

#include <QString>
#include <chrono>
#include <functional>
#include <thread>

class TLoopbackServer {
 public:
  explicit TLoopbackServer(const std::function<void(httplib::Server&)>& routes) {
    routes(FServer);
    FPort = FServer.bind_to_any_port("127.0.0.1");
    FThread = std::thread([this] { FServer.listen_after_bind(); });
    // The socket already listens; waiting for the accept loop keeps stop() from racing its start.
    while (!FServer.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~TLoopbackServer() {
    FServer.stop();
    FThread.join();
  }
  TLoopbackServer(const TLoopbackServer&) = delete;
  TLoopbackServer& operator=(const TLoopbackServer&) = delete;

  // "http://127.0.0.1:port"
  QString Base() const { return QStringLiteral("http://127.0.0.1:%1").arg(FPort); }
  QString Url(const char* path) const { return Base() + QString::fromUtf8(path); }

 private:
  httplib::Server FServer;
  int FPort = 0;
  std::thread FThread;
};

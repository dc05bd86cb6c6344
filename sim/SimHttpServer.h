#pragma once
// The HTTP side of the simulated services: cpp-httplib on a loopback port, every GET (and HEAD, which
// the library answers from the same handler without the body) handed to TSimService, or to another
// source of answers such as a replayed folder.

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "SimService.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

class TSimHttpServer {
 public:
  // Path without the query, the query and the headers as received; called from the server's threads.
  using TAnswerFunction =
      std::function<TAnswer(const QString& path, const QUrlQuery& query, const TRequestHeaders& headers)>;

  explicit TSimHttpServer(const TSimService& service);
  explicit TSimHttpServer(TAnswerFunction answer);
  ~TSimHttpServer();
  TSimHttpServer(const TSimHttpServer&) = delete;
  TSimHttpServer& operator=(const TSimHttpServer&) = delete;

  // Binds 127.0.0.1:port (0 = a free port) and starts serving; false when the port cannot be had.
  bool Start(int port);
  // Ends slow answers early, closes the port and joins every thread.
  void Stop();
  int Port() const { return FPort; }

 private:
  void Handle(const httplib::Request& request, httplib::Response& response);
  // Waits the delay of a slow answer, or less when the server stops.
  void WaitOrStop(double seconds);

  const TAnswerFunction FAnswer;
  std::unique_ptr<httplib::Server> FServer;
  std::thread FListener;
  int FPort = 0;
  std::atomic<bool> FStopping{false};
};

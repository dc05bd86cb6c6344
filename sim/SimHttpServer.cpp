#include "SimHttpServer.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>

namespace {

// Enough workers that a few deliberately slow answers never hold up the punctual ones.
constexpr std::size_t WorkerThreads = 24;
// A worker holds an idle keep-alive connection this long (whole seconds, the library's unit), and Stop
// has to wait for it: 0 closes a connection that stays idle for the library's poll interval (10 ms), so
// Stop is prompt; a client's HEAD and GET still share one connection.
constexpr time_t KeepAliveSeconds = 0;
constexpr std::size_t ChunkBytes = 64 * 1024;

QUrlQuery QueryOf(const httplib::Request& request) {
  QUrlQuery query;
  for (const auto& [name, value] : request.params)
    query.addQueryItem(QString::fromStdString(name), QString::fromStdString(value));
  return query;
}

}  // namespace

TSimHttpServer::TSimHttpServer(const TSimService& service)
    : TSimHttpServer([&service](const QString& path, const QUrlQuery& query) { return service.Answer(path, query); }) {}

TSimHttpServer::TSimHttpServer(TAnswerFunction answer) : FAnswer(std::move(answer)) {}

TSimHttpServer::~TSimHttpServer() { Stop(); }

bool TSimHttpServer::Start(int port) {
  FServer = std::make_unique<httplib::Server>();
  FServer->new_task_queue = [] { return new httplib::ThreadPool(WorkerThreads); };
  FServer->set_keep_alive_timeout(KeepAliveSeconds);
  // Headers and body of an answer go out at once: with Nagle's algorithm the body of a GET on a reused
  // connection waited for the client's delayed acknowledgement, about 10 ms a second.
  FServer->set_tcp_nodelay(true);
  FServer->Get(".*",
               [this](const httplib::Request& request, httplib::Response& response) { Handle(request, response); });
  FPort = port == 0 ? FServer->bind_to_any_port("127.0.0.1") : (FServer->bind_to_port("127.0.0.1", port) ? port : -1);
  if (FPort <= 0) {
    FServer.reset();
    FPort = 0;
    return false;
  }
  FStopping = false;
  FListener = std::thread([this] { FServer->listen_after_bind(); });
  // A stop before the accept loop runs would be missed and leave the loop running for ever.
  while (!FServer->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void TSimHttpServer::Stop() {
  FStopping = true;
  if (FServer) FServer->stop();
  if (FListener.joinable()) FListener.join();
  FServer.reset();
}

void TSimHttpServer::WaitOrStop(double seconds) {
  // Short naps on an atomic flag rather than a condition variable: a slow answer is rare, and the
  // sanitizers follow this without doubt.
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!FStopping && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

void TSimHttpServer::Handle(const httplib::Request& request, httplib::Response& response) {
  const TAnswer answer = FAnswer(QString::fromStdString(request.path), QueryOf(request));
  if (answer.DelaySeconds > 0) WaitOrStop(answer.DelaySeconds);
  response.status = answer.Status;
  const std::string type = answer.ContentType.toStdString();
  // The body is shared with the providers, never copied: some hostile ones are 20 MiB.
  const QByteArray body = answer.Body;
  const auto size = static_cast<std::size_t>(body.size());
  if (answer.Chunked) {
    response.set_chunked_content_provider(type, [body, size](std::size_t offset, httplib::DataSink& sink) {
      if (offset >= size) {
        sink.done();
        return true;
      }
      return sink.write(body.constData() + offset, std::min(size - offset, ChunkBytes));
    });
    return;
  }
  // The whole body is announced; a truncated answer sends only a part of it and drops the connection.
  const std::size_t sent = answer.SendBytes >= 0 ? std::min(size, static_cast<std::size_t>(answer.SendBytes)) : size;
  response.set_content_provider(size, type, [body, sent](std::size_t offset, std::size_t, httplib::DataSink& sink) {
    if (offset >= sent) return false;
    return sink.write(body.constData() + offset, std::min(sent - offset, ChunkBytes));
  });
}

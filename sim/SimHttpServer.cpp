#include "SimHttpServer.h"

#include <httplib.h>

#include <QRegularExpression>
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

// What Host may hold to be put into the addresses of an answer: a name or IPv4 address and a port.
bool UsableHost(const std::string& host) {
  static const QRegularExpression pattern = [] {
    QRegularExpression expression(QStringLiteral("^[A-Za-z0-9.-]{1,253}(:[0-9]{1,5})?$"));
    expression.optimize();
    return expression;
  }();
  return pattern.match(QString::fromStdString(host)).hasMatch();
}

// Spaces a padded body is streamed from.
const std::string& Spaces() {
  static const std::string spaces(ChunkBytes, ' ');
  return spaces;
}

// Writes the part from offset of the body followed by padding, at most ChunkBytes.
bool WriteBodyPart(const QByteArray& body, std::size_t offset, std::size_t end, httplib::DataSink& sink) {
  const auto size = static_cast<std::size_t>(body.size());
  if (offset < size) return sink.write(body.constData() + offset, std::min({size - offset, end - offset, ChunkBytes}));
  return sink.write(Spaces().data(), std::min(end - offset, ChunkBytes));
}

QUrlQuery QueryOf(const httplib::Request& request) {
  QUrlQuery query;
  for (const auto& [name, value] : request.params)
    query.addQueryItem(QString::fromStdString(name), QString::fromStdString(value));
  return query;
}

}  // namespace

TSimHttpServer::TSimHttpServer(const TSimService& service)
    : TSimHttpServer([&service](const QString& path, const QUrlQuery& query, const TRequestHeaders& headers) {
        return service.Answer(path, query, headers);
      }) {}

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
  TRequestHeaders headers;
  const std::string host = request.get_header_value("Host");
  headers.Host = UsableHost(host) ? QString::fromStdString(host) : QStringLiteral("127.0.0.1:%1").arg(FPort);
  headers.IfModifiedSince = QString::fromStdString(request.get_header_value("If-Modified-Since"));
  const TAnswer answer = FAnswer(QString::fromStdString(request.path), QueryOf(request), headers);
  if (answer.DelaySeconds > 0) WaitOrStop(answer.DelaySeconds);
  response.status = answer.Status;
  if (!answer.LastModified.isEmpty()) response.set_header("Last-Modified", answer.LastModified.toStdString());
  if (answer.Status == 304) return;
  const std::string type = answer.ContentType.toStdString();
  // The body is shared with the providers, never copied: some hostile ones are 20 MiB.
  const QByteArray body = answer.Body;
  const std::size_t size = static_cast<std::size_t>(body.size()) + static_cast<std::size_t>(answer.PadBytes);
  if (answer.Chunked) {
    response.set_chunked_content_provider(type, [body, size](std::size_t offset, httplib::DataSink& sink) {
      if (offset >= size) {
        sink.done();
        return true;
      }
      return WriteBodyPart(body, offset, size, sink);
    });
    return;
  }
  // The whole body is announced; a truncated answer sends only a part of it and drops the connection.
  const std::size_t sent = answer.SendBytes >= 0 ? std::min(size, static_cast<std::size_t>(answer.SendBytes)) : size;
  response.set_content_provider(size, type, [body, sent](std::size_t offset, std::size_t, httplib::DataSink& sink) {
    if (offset >= sent) return false;
    return WriteBodyPart(body, offset, sent, sink);
  });
}

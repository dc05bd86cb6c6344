/*
 * Puts a TReplayFolder behind a loopback TSimHttpServer. Every request is answered from the folder
 * first; only the unchanging base-map and legend pictures fall back to a TSimService built with an
 * empty scenario.
 */
#include "ReplayServer.h"

#include <QFileInfo>

#include "Clock.h"
#include "SimHttpServer.h"

TReplayServer::TReplayServer(const QString& folder)
    : FFolder(folder), FStandIn(std::make_unique<TSimService>(TScenario{}, TSimClock(JapanNow(), 0, 0))) {}

std::unique_ptr<TReplayServer> TReplayServer::Start(const QString& folder, QString* error) {
  if (!QFileInfo(folder).isDir()) {
    if (error) *error = QStringLiteral("no folder %1").arg(folder);
    return nullptr;
  }
  std::unique_ptr<TReplayServer> server(new TReplayServer(folder));
  // The handler holds a raw pointer; the destructor's Stop joins the server's threads, so no
  // answer runs after the object is gone.
  const TReplayServer* self = server.get();
  server->FHttp =
      std::make_unique<TSimHttpServer>([self](const QString& path, const QUrlQuery& query, const TRequestHeaders&) {
        return self->Answer(path, query);
      });
  // Port 0 asks for a free port; on failure, returning nullptr destroys the half-built server.
  if (!server->FHttp->Start(0)) {
    if (error) *error = QStringLiteral("cannot listen on 127.0.0.1");
    return nullptr;
  }
  return server;
}

TReplayServer::~TReplayServer() { Stop(); }

void TReplayServer::Stop() {
  if (FHttp) FHttp->Stop();
}

// Reports port 0 when there is no HTTP server.
QString TReplayServer::MonitorHost() const { return QStringLiteral("127.0.0.1:%1").arg(FHttp ? FHttp->Port() : 0); }

TAnswer TReplayServer::Answer(const QString& path, const QUrlQuery& query) const {
  TAnswer answer = FFolder.Answer(path);
  // Any status other than 200 from the folder counts as the file being absent.
  if (answer.Status == 200) return answer;
  // Only the pictures that never change: a second missing from the folder stays missing.
  if (path.startsWith(QLatin1String("/data/map_img/CommonImg/")) ||
      path.startsWith(QLatin1String("/data/map_img/ScaleImg/")))
    return FStandIn->Answer(path, query);
  return answer;
}

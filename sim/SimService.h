#pragma once
// Everything the simulated services answer, independent of the transport: one call per request gives
// the status, body and misbehaviour of the answer. Thread-safe; the HTTP server calls it from its workers.

#include <QByteArray>
#include <QString>
#include <QUrlQuery>
#include <memory>
#include <optional>

#include "FaultPlan.h"
#include "ImageCache.h"
#include "LandMap.h"
#include "Records.h"
#include "Scenario.h"
#include "ShakingModel.h"
#include "SimAnswer.h"
#include "SimClock.h"
#include "SimJmaService.h"
#include "Warning.h"

class TSimService {
 public:
  TSimService(TScenario scenario, TSimClock clock);

  // path without the query; the query and the headers as received.
  TAnswer Answer(const QString& path, const QUrlQuery& query, const TRequestHeaders& headers = {}) const;
  TNtpFault NtpFaultAt(TDateTime now) const;
  const TSimClock& Clock() const { return FClock; }
  const TScenario& Scenario() const { return FScenario; }
  const TSimJmaService& Jma() const { return FJma; }

  // The bodies of one second, whether published yet or not, without faults.
  QByteArray RealTimeGif(TTrevlinIndex kind, TDateTime second) const;
  QByteArray EstShindoGif(TDateTime second) const;
  QByteArray PsWaveGif(TDateTime second) const;
  QByteArray EewDocument(TDateTime second) const;
  std::optional<TWarning> WarningOf(TDateTime second) const;
  QByteArray BaseMapGif() const;
  QByteArray LegendGif(TTrevlinIndex kind) const;

 private:
  enum TRoute { rtRealTime, rtEstShindo, rtPsWave, rtEew };
  TAnswer SecondAnswer(TRoute route, int variant, TDateTime second) const;
  QByteArray Cached(TRoute route, int variant, TDateTime second) const;

  TScenario FScenario;
  TSimClock FClock;
  TFaultPlan FFaults;
  TShakingModel FShaking;
  TSimJmaService FJma;
  const TLandMap& FLand;
  mutable TImageCache FCache;
};

#pragma once
// JMA's side of the simulated world: the Atom feed (/jma/eqvol.xml, the last ten minutes;
// /jma/eqvol_l.xml, everything so far) and the documents (/jma/data/<file>), each document only from
// its publication second on. The feed answers conditional requests. Every document is written once at
// construction, so an answer only picks and filters; thread-safe afterwards.

#include <QString>
#include <vector>

#include "FaultPlan.h"
#include "Scenario.h"
#include "ShakingModel.h"
#include "SimAnswer.h"
#include "SimClock.h"
#include "SimJmaEnvelope.h"
#include "SimJmaSchedule.h"

// The short feed lists the documents of the last this many seconds, as JMA's does.
inline constexpr std::int64_t SimJmaShortFeedSeconds = 600;

class TSimJmaService {
 public:
  // The clock, shaking model and faults must outlive the service.
  TSimJmaService(const TScenario& scenario, const TSimClock& clock, const TShakingModel& shaking,
                 const TFaultPlan& faults);

  // path: from "/jma/" on, without the query.
  TAnswer Answer(const QString& path, const TRequestHeaders& headers) const;
  // Every document of the scenario in publication order, whether published yet or not, and its bytes.
  const std::vector<TSimJmaPublication>& Publications() const { return FPublications; }
  const TSimJmaWritten& Document(std::size_t index) const { return FDocuments.at(index); }

 private:
  TAnswer FeedAnswer(bool shortFeed, const TRequestHeaders& headers) const;
  TAnswer DocumentAnswer(const QString& fileName, const TRequestHeaders& headers) const;
  // 304 when the request's If-Modified-Since is not older than lastModified.
  static void AnswerConditionally(TAnswer& answer, TDateTime lastModified, const TRequestHeaders& headers);
  TAnswer Spoilt(TAnswer answer, const TAnswerKey& key) const;

  const TSimClock& FClock;
  const TFaultPlan& FFaults;
  std::vector<TSimJmaPublication> FPublications;
  std::vector<TSimJmaWritten> FDocuments;
};

#include "Scenario.h"
#include "FaultPlan.h"
#include "FuzzTargets.h"
#include "SimClock.h"
#include "Warning.h"

void FuzzScenario(const QByteArray& bytes) {
  TScenario scenario;
  QString error;
  const bool parsed = ParseScenario(bytes, scenario, error);
  FuzzCheck(parsed == error.isEmpty(), "a scenario, or a reason why not");
  if (!parsed) return;
  // What the simulator does with it each second: the report in force and the faults that strike.
  const TSimClock clock(45000.5, 0, scenario.PublicationDelay);
  const TFaultPlan plan(scenario.Faults);
  for (std::int64_t second : {-1, 0, 1, 7, 60, 600}) {
    WarningAt(scenario, clock, second);
    plan.Hits({TFaultTarget::RealTime, 1, second});
    plan.Hits({TFaultTarget::Eew, 0, second});
  }
}

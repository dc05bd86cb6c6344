#pragma once
// Which faults of the scenario hit one answer. Decided from a hash of (fault, second, answer), so the
// same second of the same file always fails the same way.

#include <cstdint>
#include <vector>

#include "Scenario.h"

// How an SNTP answer fails the client's validity test, when a fault asks for one.
enum class TNtpFault { None, LeapAlarm, StratumZero, ZeroTransmit };

// What a fault is keyed on: the kind of answer, plus the image kind for real-time images (for JMA:
// JmaFeedVariant or JmaDocumentVariant).
struct TAnswerKey {
  TFaultTarget Target = TFaultTarget::Any;
  int Variant = 0;
  std::int64_t Second = 0;  // scenario second of the file (of the request's arrival for NTP)
};

inline constexpr int JmaFeedVariant = 0, JmaDocumentVariant = 1;

class TFaultPlan {
 public:
  explicit TFaultPlan(std::vector<TScenarioFault> faults) : FFaults(std::move(faults)) {}
  // The faults that hit the answer, in scenario order; a fault whose kind does not fit the target
  // (a corrupt GIF for a JSON document, say) never applies.
  std::vector<const TScenarioFault*> Hits(const TAnswerKey& key) const;
  const std::vector<TScenarioFault>& Faults() const { return FFaults; }

 private:
  std::vector<TScenarioFault> FFaults;
};

bool FaultFits(TFaultKind kind, TFaultTarget target);

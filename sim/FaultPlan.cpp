/*
 * Decides which scenario faults apply to one answer. FaultFits filters fault kinds by the kind of
 * answer. Hits checks every fault for its target, for fitness, and then either for an explicitly
 * listed second or for a hashed random draw below the fault's rate. The draw depends only on the
 * fault's position, the target, the variant and the second, so repeating a request repeats the
 * outcome.
 */
#include "FaultPlan.h"

#include <algorithm>

#include "SimHash.h"

bool FaultFits(TFaultKind kind, TFaultTarget target) {
  // Only the three real-time image targets can take GIF-specific faults.
  const bool image =
      target == TFaultTarget::RealTime || target == TFaultTarget::EstShindo || target == TFaultTarget::PsWave;
  switch (kind) {
    case TFaultKind::Missing:
    case TFaultKind::Slow:
    case TFaultKind::ServerError:
    case TFaultKind::Truncated:
    case TFaultKind::Oversize:
      // Transport faults fit every target except NTP, which is not served over HTTP.
      return target != TFaultTarget::Ntp;
    case TFaultKind::CorruptGif:
    case TFaultKind::WrongSize:
    case TFaultKind::GifBomb:
    case TFaultKind::ManyFrames:
      return image;
    case TFaultKind::BadUtf8:
      return target == TFaultTarget::Eew || target == TFaultTarget::Jma;
    case TFaultKind::BadJson:
    case TFaultKind::HostileId:
    case TFaultKind::DeepJson:
    case TFaultKind::HugeJson:
    case TFaultKind::NanNumbers:
    case TFaultKind::ControlText:
      return target == TFaultTarget::Eew;
    case TFaultKind::NtpInvalid:
      return target == TFaultTarget::Ntp;
    case TFaultKind::XmlEntities:
    case TFaultKind::DeepXml:
    case TFaultKind::WrongNamespace:
    case TFaultKind::ManyEntries:
    case TFaultKind::RepeatedEntries:
      return target == TFaultTarget::Jma;
  }
  // Reached only for a value outside the listed enumerators.
  return false;
}

std::vector<const TScenarioFault*> TFaultPlan::Hits(const TAnswerKey& key) const {
  std::vector<const TScenarioFault*> hits;
  for (std::size_t i = 0; i < FFaults.size(); ++i) {
    const TScenarioFault& fault = FFaults[i];
    // JMA's feed is another service than the monitor's: only faults aimed at it reach it.
    const bool aimed =
        fault.Target == key.Target || (fault.Target == TFaultTarget::Any && key.Target != TFaultTarget::Jma);
    if (!aimed) continue;
    if (!FaultFits(fault.Kind, key.Target)) continue;
    const bool listed = std::find(fault.Seconds.begin(), fault.Seconds.end(), key.Second) != fault.Seconds.end();
    // The fault's index is part of the hash, so two faults on the same answer draw independently.
    const double draw = HashUnit(
        SimHash({static_cast<std::int64_t>(i), static_cast<std::int64_t>(key.Target), key.Variant, key.Second}));
    // A listed second always hits. Otherwise the draw is compared with the fault's rate.
    if (listed || draw < fault.Rate) hits.push_back(&fault);
  }
  return hits;
}

#include "AlertEvent.h"

#include <array>

namespace {

constexpr std::array<const char*, 6> KindNames = {"forecast", "warning", "upgrade", "cancel", "shaking", "end"};
constexpr std::array<const char*, AlertSoundCount> SoundNames = {"none", "forecast", "shaking", "warning"};
constexpr std::array<const char*, AlertSoundCount> SoundResources = {"", ":/AlertForecast.wav", ":/AlertShaking.wav",
                                                                     ":/AlertWarning.wav"};

}  // namespace

QString AlertKindName(TAlertKind kind) {
  return kind < KindNames.size() ? QString::fromLatin1(KindNames[kind]) : QString();
}

QString AlertSoundName(TAlertSound sound) {
  return sound < SoundNames.size() ? QString::fromLatin1(SoundNames[sound]) : QString();
}

QString AlertSoundResource(TAlertSound sound) {
  return sound < SoundResources.size() ? QString::fromLatin1(SoundResources[sound]) : QString();
}

/*
 * Maps each alert kind and sound to its trace name, and each sound to its built-in resource path,
 * by indexing a fixed table with the enum value. A value past the end of its table gives the empty
 * text.
 */
#include "AlertEvent.h"

#include <array>

namespace {

// Sized by their texts, so that a kind or sound added without its text fails to compile.
constexpr std::array KindNames = {"forecast", "warning", "upgrade",   "cancel",
                                  "shaking",  "end",     "jmaReport", "jmaTsunami"};
constexpr std::array SoundNames = {"none", "forecast", "shaking", "warning"};
// The first entry is the empty text, so asNone has no resource. Each later entry lines up with
// asForecast, asShaking and asWarning in enum order.
constexpr std::array SoundResources = {"", ":/AlertForecast.wav", ":/AlertShaking.wav", ":/AlertWarning.wav"};
static_assert(KindNames.size() == AlertKindCount);
static_assert(SoundNames.size() == AlertSoundCount && SoundResources.size() == AlertSoundCount);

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

#pragma once
// What the alert decisions hand on: one event per thing worth telling the user, with the sound it calls
// for, whether that sound may start now, and the texts of its notification. Plain data: the window
// plays and shows it, the headless run prints it.

#include <QString>
#include <cstdint>

enum TAlertKind : std::uint8_t {
  aeForecast,    // first report of a sequence, a forecast
  aeWarning,     // first report of a sequence, a warning
  aeUpgrade,     // the sequence became a warning, or its maximum intensity class rose
  aeCancel,      // the sequence was cancelled
  aeShaking,     // the intensity class at the place reached the threshold
  aeEnd,         // the warning ended (no report for a while)
  aeJmaReport,   // JMA's earthquake information (or its withdrawal) with an intensity worth telling
  aeJmaTsunami,  // JMA's tsunami warning, advisory or their lifting
};
inline constexpr int AlertKindCount = aeJmaTsunami + 1;

// In order of strength: a stronger sound may cut in on a weaker one.
enum TAlertSound : std::uint8_t { asNone, asForecast, asShaking, asWarning };
inline constexpr int AlertSoundCount = asWarning + 1;

struct TAlertEvent {
  TAlertKind Kind = aeForecast;
  TAlertSound Sound = asNone;  // the sound this kind of event calls for
  bool StartSound = false;     // start Sound now, stopping any sound still playing (the rate limit's verdict)
  bool Notify = false;         // worth a desktop notification
  bool Training = false;       // a training report: announced as such, never with the warning sound
  bool Replayed = false;       // decided while a replay plays: announced as such, never louder than a forecast
  QString Label;  // "予報", "警報", "訓練", "再生", "取消", "揺れ", "終了", "地震情報", "津波" or "解除"
  QString Title;    // notification title
  QString Message;  // notification text: region, magnitude, maximum intensity
  QString Region;
  QString Magnitude;     // one decimal; empty when the report has none
  QString MaxIntensity;  // the report's maximum intensity text; the class at the place for shaking
  QString ReportId;      // empty for shaking; JMA's event id for its information
  int ReportNo = 0;
};

// Names used in the trace lines.
QString AlertKindName(TAlertKind kind);
QString AlertSoundName(TAlertSound sound);
// The built-in sound's resource path (":/..."); empty for asNone.
QString AlertSoundResource(TAlertSound sound);

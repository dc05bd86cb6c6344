#pragma once
// What the simulated service plays: earthquakes with their warning reports, background noise,
// the publication delay and the faults to inject. Loaded from a small JSON file (sim/scenario-format.md).

#include <QString>
#include <optional>
#include <vector>

// One warning report; every value left out is taken from the earthquake.
struct TScenarioReport {
  double Time = 0;  // seconds after the origin time when the report is issued
  int Number = 1;
  bool Final = false;
  bool Cancel = false;
  bool Training = false;
  bool Alert = false;
  std::optional<double> Latitude, Longitude, Magnitude;
  std::optional<int> Depth;
  QString CalcIntensity;  // empty: estimated from the attenuation relation
};

struct TScenarioQuake {
  double Origin = 0;  // seconds after the scenario's time 0
  double Latitude = 0;
  double Longitude = 0;
  int Depth = 10;
  double Magnitude = 5.0;
  QString RegionName;
  QString RegionCode;
  int ReportIdDelay = 3;   // the report id is the origin time plus this many seconds
  double ReportHold = 60;  // the last report stays in force this long, then the no-data text returns
  std::vector<TScenarioReport> Reports;
};

enum class TFaultKind {
  Missing,
  Slow,
  ServerError,
  Truncated,
  CorruptGif,
  WrongSize,
  BadJson,
  HostileId,
  NtpInvalid,
  // The answers of a hostile service (HostileAnswers.h).
  GifBomb,
  Oversize,
  ManyFrames,
  DeepJson,
  HugeJson,
  BadUtf8,
  NanNumbers,
  ControlText
};

// Which answers a fault may hit.
enum class TFaultTarget { Any, RealTime, EstShindo, PsWave, Eew, Ntp };

struct TScenarioFault {
  TFaultKind Kind = TFaultKind::Missing;
  TFaultTarget Target = TFaultTarget::Any;
  double Rate = 0;                 // share of the seconds hit, 0..1
  std::vector<long long> Seconds;  // scenario seconds always hit
  double DelaySeconds = 12;        // slow answers: longer than every client time-out
};

struct TScenario {
  QString Name;
  double StartOffset = 0;         // added to the start time (rounded down to a second) to give time 0
  double PublicationDelay = 1.0;  // a second's files exist from that second plus this delay
  double NoiseLevel = 1.0;        // 0 = still stations, 1 = an ordinary day, 2 = a restless one
  std::vector<TScenarioQuake> Quakes;
  std::vector<TScenarioFault> Faults;
};

// False with a reason in error when the text is not a valid scenario.
bool ParseScenario(const QByteArray& json, TScenario& scenario, QString& error);
bool LoadScenarioFile(const QString& fileName, TScenario& scenario, QString& error);
// The built-in scenario (a moderate inland earthquake 20 s after the start).
TScenario DefaultScenario();

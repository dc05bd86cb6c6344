#pragma once
// What the simulated service plays: earthquakes with their warning reports, background noise,
// the publication delay and the faults to inject. Loaded from a small JSON file; the files of
// sim/scenarios/ show the keys in use, and JMA's keys are these:
//
// JMA's information of an earthquake, all times in seconds after its origin:
//   "jma": false                      no documents at all for this earthquake
//   "jma": {"schedule": [90, 180, 300, 600], "correction": 320, "cancel": 900}
//       schedule: 震度速報 (VXSE51), 震源に関する情報 (VXSE52), 震源・震度に関する情報 (VXSE53) serial 1,
//       then one more VXSE53 per extra time (serial 2, 3, ...); [90, 180, 300] when left out. JMA
//       issues the first two only for intensity 3 or more and the third for 1 or more, and so does
//       the simulator. correction: a 訂正 of the latest VXSE53, magnitude 0.2 higher; cancel: a 取消
//       of it. Both optional.
//   "tsunami": [{"time": 180, "areas": [{"code": "100", "name": "北海道太平洋沿岸東部", "category": "51",
//                "first_arrival": 900, "condition": "", "height": "3"}]}, ...]
//       one 津波警報・注意報・予報 (VTSE41) per stage, every region with its category code (53, 52, 51, 62,
//       71, 72, 73, 50, 60); the previous stage's category of the region (or 00) is its LastKind.
//       first_arrival (seconds after the origin) or condition (「ただちに津波来襲と予測」...) for the
//       first wave; height "0.2未満", "1", "3", "5", "10", "10超", "巨大" or "高い" (empty: unknown).
// Faults with target "jma" hit JMA's feed and documents only (no other target reaches them): the
// transport kinds (missing, error, slow, truncated), oversize (50 MiB), bad_utf8, and xml_entities (a
// DTD of nested entities), deep_xml (100,000 nested elements), wrong_namespace; on the feed also
// many_entries (10,000 entries) and repeated_entries (every entry listed twice). A document is hit by
// its publication second, the feed by the second of the request.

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

// One region of a tsunami stage.
struct TScenarioTsunamiArea {
  QString Code;                        // 津波予報区, e.g. "100"
  QString Name;                        // e.g. "北海道太平洋沿岸東部"
  QString Category;                    // "53", "52", "51", "62", "71", "72", "73", "50" or "60"
  std::optional<double> FirstArrival;  // seconds after the origin
  QString Condition;                   // the first wave in words, when no arrival time is given
  QString Height;                      // "1", "3", "10超", "巨大", ...; empty: unknown
};

struct TScenarioTsunamiStage {
  double Time = 0;  // seconds after the origin
  std::vector<TScenarioTsunamiArea> Areas;
};

// When JMA publishes the earthquake's documents, seconds after the origin.
struct TScenarioJma {
  bool Enabled = true;
  std::vector<double> Schedule{90, 180, 300};  // VXSE51, VXSE52, VXSE53 serial 1, further VXSE53 serials
  std::optional<double> Correction;
  std::optional<double> Cancel;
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
  TScenarioJma Jma;
  std::vector<TScenarioTsunamiStage> Tsunami;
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
  ControlText,
  // JMA's feed and documents (target "jma").
  XmlEntities,
  DeepXml,
  WrongNamespace,
  ManyEntries,
  RepeatedEntries
};

// Which answers a fault may hit. Any is any answer of the monitor service and NTP, not JMA's.
enum class TFaultTarget { Any, RealTime, EstShindo, PsWave, Eew, Ntp, Jma };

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

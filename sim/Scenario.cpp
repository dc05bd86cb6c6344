/*
 * Turns a scenario's JSON text into a TScenario, checking each member's type and range. One
 * TReader is passed through the Read functions, which go from earthquakes to their reports, JMA
 * schedule and tsunami stages, and from faults to their seconds. The reader keeps only the first
 * complaint, and the readers go on returning fallback values, so later reads never replace the
 * message. ParseScenario fills a local result and moves it into the caller's scenario only when no
 * complaint was recorded, so a failed parse leaves the caller's value as it was.
 */
#include "Scenario.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// A scenario file is a few kilobytes; anything far larger is not one.
constexpr qint64 MaxScenarioBytes = 4 * 1024 * 1024;
// A scenario plays for days at most; a fault second beyond a year is a mistake.
constexpr long long MaxFaultSecond = 366 * 86400;

struct TNamedFault {
  const char* Name;
  TFaultKind Kind;
};
// Names of the "kind" key; ReadFault compares them exactly, so "Slow" is unknown.
constexpr std::array<TNamedFault, 22> FaultNames{
    {{"missing", TFaultKind::Missing},          {"slow", TFaultKind::Slow},
     {"error", TFaultKind::ServerError},        {"truncated", TFaultKind::Truncated},
     {"corrupt_gif", TFaultKind::CorruptGif},   {"wrong_size", TFaultKind::WrongSize},
     {"bad_json", TFaultKind::BadJson},         {"hostile_id", TFaultKind::HostileId},
     {"ntp_invalid", TFaultKind::NtpInvalid},   {"gif_bomb", TFaultKind::GifBomb},
     {"oversize", TFaultKind::Oversize},        {"many_frames", TFaultKind::ManyFrames},
     {"deep_json", TFaultKind::DeepJson},       {"huge_json", TFaultKind::HugeJson},
     {"bad_utf8", TFaultKind::BadUtf8},         {"nan_numbers", TFaultKind::NanNumbers},
     {"control_text", TFaultKind::ControlText}, {"xml_entities", TFaultKind::XmlEntities},
     {"deep_xml", TFaultKind::DeepXml},         {"wrong_namespace", TFaultKind::WrongNamespace},
     {"many_entries", TFaultKind::ManyEntries}, {"repeated_entries", TFaultKind::RepeatedEntries}}};

struct TNamedTarget {
  const char* Name;
  TFaultTarget Target;
};
// Names of the "target" key; a missing or empty target is accepted and leaves Any.
constexpr std::array<TNamedTarget, 7> TargetNames{{{"any", TFaultTarget::Any},
                                                   {"realtime", TFaultTarget::RealTime},
                                                   {"estshindo", TFaultTarget::EstShindo},
                                                   {"pswave", TFaultTarget::PsWave},
                                                   {"eew", TFaultTarget::Eew},
                                                   {"ntp", TFaultTarget::Ntp},
                                                   {"jma", TFaultTarget::Jma}}};

// JMA's category codes of the tsunami forecast (警報等情報要素／津波警報・注意報・予報).
const QStringList TsunamiCategories{"53", "52", "51", "62", "71", "72", "73", "50", "60"};
// The heights a tsunami forecast gives: metres, or words when a height is beyond estimate.
const QStringList TsunamiHeights{"", "0.2未満", "1", "3", "5", "10", "10超", "巨大", "高い"};
// A JMA document's schedule: VXSE51, VXSE52, VXSE53 and a few more serials at most.
constexpr qsizetype MinScheduleTimes = 3, MaxScheduleTimes = 20;
// Seconds after the origin: a day at most, as for the warning reports.
constexpr double MaxReportSeconds = 86400;

// Reads members one by one and keeps the first complaint.
class TReader {
 public:
  // Holds a reference to the caller's error string, so it must not outlive it. Ok is true only
  // while that string is empty, which is why ParseScenario clears it first.
  explicit TReader(QString& error) : FError(error) {}
  bool Ok() const { return FError.isEmpty(); }

  // Returns the fallback when the key is missing, complaining only if it is required. A present
  // value that is not a number or lies outside the inclusive range also gets a complaint and the
  // fallback. For example, "magnitude": 11 against 0..10 records "must be a number from 0 to 10"
  // and gives 5.
  double Number(const QJsonObject& o, const char* name, double fallback, double low, double high, const QString& where,
                bool required = false) {
    const QJsonValue v = o.value(QLatin1String(name));
    if (v.isUndefined()) {
      if (required) Fail(where + QStringLiteral(": \"%1\" is missing").arg(QLatin1String(name)));
      return fallback;
    }
    if (!v.isDouble() || v.toDouble() < low || v.toDouble() > high) {
      Fail(where +
           QStringLiteral(": \"%1\" must be a number from %2 to %3").arg(QLatin1String(name)).arg(low).arg(high));
      return fallback;
    }
    return v.toDouble();
  }

  // Absent keys give nullopt; a present but bad value records a complaint and yields 0, which the
  // failed parse then discards.
  std::optional<double> Optional(const QJsonObject& o, const char* name, double low, double high,
                                 const QString& where) {
    if (!o.contains(QLatin1String(name))) return std::nullopt;
    return Number(o, name, 0, low, high, where);
  }

  // A non-boolean value records a complaint and reads as false.
  bool Flag(const QJsonObject& o, const char* name, const QString& where) {
    const QJsonValue v = o.value(QLatin1String(name));
    if (v.isUndefined()) return false;
    if (!v.isBool()) Fail(where + QStringLiteral(": \"%1\" must be true or false").arg(QLatin1String(name)));
    return v.toBool();
  }

  // A non-text value records a complaint and reads as an empty text.
  QString Text(const QJsonObject& o, const char* name, const QString& where) {
    const QJsonValue v = o.value(QLatin1String(name));
    if (v.isUndefined()) return {};
    if (!v.isString()) Fail(where + QStringLiteral(": \"%1\" must be a text").arg(QLatin1String(name)));
    return v.toString();
  }

  QJsonArray Array(const QJsonObject& o, const char* name, const QString& where) {
    const QJsonValue v = o.value(QLatin1String(name));
    if (v.isUndefined()) return {};
    if (!v.isArray()) Fail(where + QStringLiteral(": \"%1\" must be a list").arg(QLatin1String(name)));
    return v.toArray();
  }

  void Fail(const QString& message) {
    if (FError.isEmpty()) FError = message;
  }

 private:
  QString& FError;
};

TScenarioReport ReadReport(TReader& r, const QJsonObject& o, const QString& where) {
  TScenarioReport report;
  // "time" is required within 0..86400; "number" in 1..999 is truncated to an int, so 2.7 becomes
  // 2.
  report.Time = r.Number(o, "time", 0, 0, 86400, where, true);
  report.Number = static_cast<int>(r.Number(o, "number", 1, 1, 999, where, true));
  report.Final = r.Flag(o, "final", where);
  report.Cancel = r.Flag(o, "cancel", where);
  report.Training = r.Flag(o, "training", where);
  report.Alert = r.Flag(o, "alert", where);
  report.Latitude = r.Optional(o, "latitude", 20, 50, where);
  report.Longitude = r.Optional(o, "longitude", 120, 155, where);
  report.Magnitude = r.Optional(o, "magnitude", 0, 10, where);
  // Depth is set only when given and is truncated to whole kilometres.
  if (const auto depth = r.Optional(o, "depth", 0, 700, where)) report.Depth = static_cast<int>(*depth);
  report.CalcIntensity = r.Text(o, "calcintensity", where);
  return report;
}

TScenarioJma ReadJma(TReader& r, const QJsonObject& quake, const QString& where) {
  TScenarioJma jma;
  const QJsonValue v = quake.value(QLatin1String("jma"));
  // A missing "jma" or true keeps the defaults: enabled, with the schedule [90, 180, 300].
  if (v.isUndefined() || v == QJsonValue(true)) return jma;
  if (v == QJsonValue(false)) {
    jma.Enabled = false;
    return jma;
  }
  const QString at = where + QStringLiteral(" jma");
  if (!v.isObject()) {
    r.Fail(at + QStringLiteral(": must be false or an object"));
    return jma;
  }
  const QJsonObject o = v.toObject();
  // A given schedule replaces the default entirely, which is why the list is cleared first.
  if (o.contains(QLatin1String("schedule"))) {
    const QJsonArray times = r.Array(o, "schedule", at);
    jma.Schedule.clear();
    for (const QJsonValue& time : times) {
      // Reading stops at the first bad element. For [90, "x", 300], only one time is kept against
      // three given, so the size test below complains.
      if (!time.isDouble() || time.toDouble() < 0 || time.toDouble() > MaxReportSeconds) break;
      jma.Schedule.push_back(time.toDouble());
    }
    // The count of the list as written must lie in 3..20, and every element must have been kept.
    if (jma.Schedule.size() != static_cast<std::size_t>(times.size()) || times.size() < MinScheduleTimes ||
        times.size() > MaxScheduleTimes)
      r.Fail(at + QStringLiteral(": \"schedule\" must hold %1 to %2 numbers from 0 to %3")
                      .arg(MinScheduleTimes)
                      .arg(MaxScheduleTimes)
                      .arg(MaxReportSeconds));
  }
  jma.Correction = r.Optional(o, "correction", 0, MaxReportSeconds, at);
  jma.Cancel = r.Optional(o, "cancel", 0, MaxReportSeconds, at);
  return jma;
}

TScenarioTsunamiArea ReadTsunamiArea(TReader& r, const QJsonObject& o, const QString& where) {
  TScenarioTsunamiArea area;
  area.Code = r.Text(o, "code", where);
  area.Name = r.Text(o, "name", where);
  area.Category = r.Text(o, "category", where);
  area.FirstArrival = r.Optional(o, "first_arrival", 0, MaxReportSeconds, where);
  area.Condition = r.Text(o, "condition", where);
  area.Height = r.Text(o, "height", where);
  // The code must be exactly three characters, each a digit.
  if (area.Code.size() != 3 || !std::all_of(area.Code.begin(), area.Code.end(), [](QChar c) { return c.isDigit(); }))
    r.Fail(where + QStringLiteral(": \"code\" must be a 3-digit 津波予報区 code"));
  if (!TsunamiHeights.contains(area.Height))
    r.Fail(where +
           QStringLiteral(": \"height\" must be one of \"%1\"").arg(TsunamiHeights.join(QStringLiteral("\", \""))));
  if (!TsunamiCategories.contains(area.Category))
    r.Fail(where + QStringLiteral(": \"category\" must be one of %1").arg(TsunamiCategories.join(u' ')));
  return area;
}

std::vector<TScenarioTsunamiStage> ReadTsunami(TReader& r, const QJsonObject& quake, const QString& where) {
  std::vector<TScenarioTsunamiStage> stages;
  const QJsonArray list = r.Array(quake, "tsunami", where);
  // Stops at the first complaint, since later stages would only be discarded.
  for (qsizetype i = 0; i < list.size() && r.Ok(); ++i) {
    const QString at = where + QStringLiteral(" tsunami stage %1").arg(i + 1);
    if (!list[i].isObject()) {
      r.Fail(at + QStringLiteral(" is not an object"));
      break;
    }
    const QJsonObject o = list[i].toObject();
    TScenarioTsunamiStage stage;
    stage.Time = r.Number(o, "time", 0, 0, MaxReportSeconds, at, true);
    // Equal times are allowed; a stage may not come before the previous one.
    if (!stages.empty() && stage.Time < stages.back().Time)
      r.Fail(at + QStringLiteral(": stages must come in time order"));
    const QJsonArray areas = r.Array(o, "areas", at);
    for (qsizetype k = 0; k < areas.size() && r.Ok(); ++k) {
      const QString areaAt = at + QStringLiteral(" area %1").arg(k + 1);
      if (!areas[k].isObject())
        r.Fail(areaAt + QStringLiteral(" is not an object"));
      else
        stage.Areas.push_back(ReadTsunamiArea(r, areas[k].toObject(), areaAt));
    }
    // The stage is kept even after a complaint; ParseScenario discards the whole result in that
    // case.
    stages.push_back(std::move(stage));
  }
  return stages;
}

TScenarioQuake ReadQuake(TReader& r, const QJsonObject& o, const QString& where) {
  TScenarioQuake quake;
  // "origin" may lie from one day before time 0 to seven days after it.
  quake.Origin = r.Number(o, "origin", 0, -86400, 86400 * 7, where, true);
  quake.Latitude = r.Number(o, "latitude", 0, 20, 50, where, true);
  quake.Longitude = r.Number(o, "longitude", 0, 120, 155, where, true);
  // Depth is optional with a default of 10; the report id delay below is truncated to whole
  // seconds.
  quake.Depth = static_cast<int>(r.Number(o, "depth", 10, 0, 700, where));
  quake.Magnitude = r.Number(o, "magnitude", 5, 0, 10, where, true);
  quake.RegionName = r.Text(o, "region_name", where);
  quake.RegionCode = r.Text(o, "region_code", where);
  quake.ReportIdDelay = static_cast<int>(r.Number(o, "report_id_delay", 3, 0, 600, where));
  quake.ReportHold = r.Number(o, "report_hold", 60, 0, 86400, where);
  const QJsonArray reports = r.Array(o, "reports", where);
  // Unlike the other loops, this one reads on after a complaint, but only the first message is
  // kept.
  for (qsizetype i = 0; i < reports.size(); ++i) {
    const QString at = where + QStringLiteral(" report %1").arg(i + 1);
    if (!reports[i].isObject()) {
      r.Fail(at + QStringLiteral(" is not an object"));
      break;
    }
    quake.Reports.push_back(ReadReport(r, reports[i].toObject(), at));
    // Compares with the report just read; equal times are allowed.
    if (i > 0 && quake.Reports[i].Time < quake.Reports[i - 1].Time)
      r.Fail(at + QStringLiteral(": reports must come in time order"));
  }
  quake.Jma = ReadJma(r, o, where);
  quake.Tsunami = ReadTsunami(r, o, where);
  return quake;
}

TScenarioFault ReadFault(TReader& r, const QJsonObject& o, const QString& where) {
  TScenarioFault fault;
  const QString kind = r.Text(o, "kind", where);
  bool known = false;
  // A missing "kind" reads as empty, matches no name, and is reported as unknown, so a kind is
  // required in practice.
  for (const auto& named : FaultNames)
    if (kind == QLatin1String(named.Name)) fault.Kind = named.Kind, known = true;
  if (!known) r.Fail(where + QStringLiteral(": unknown kind \"%1\"").arg(kind));
  const QString target = r.Text(o, "target", where);
  // An empty or missing target counts as known and leaves the default Any.
  known = target.isEmpty();
  for (const auto& named : TargetNames)
    if (target == QLatin1String(named.Name)) fault.Target = named.Target, known = true;
  if (!known) r.Fail(where + QStringLiteral(": unknown target \"%1\"").arg(target));
  fault.Rate = r.Number(o, "rate", 0, 0, 1, where);
  fault.DelaySeconds = r.Number(o, "delay", 12, 0, 600, where);
  for (const QJsonValue& v : r.Array(o, "seconds", where)) {
    const double second = v.toDouble();
    // Each value must be a whole number within ±31,622,400. For example, 12.5 fails, and so does
    // 40000000.
    if (!v.isDouble() || second != std::trunc(second) || std::fabs(second) > MaxFaultSecond) {
      r.Fail(where + QStringLiteral(": \"seconds\" must hold whole numbers from %1 to %2")
                         .arg(-MaxFaultSecond)
                         .arg(MaxFaultSecond));
      break;
    }
    fault.Seconds.push_back(static_cast<long long>(second));
  }
  return fault;
}

}  // namespace

bool ParseScenario(const QByteArray& json, TScenario& scenario, QString& error) {
  // Cleared so that TReader's Ok sees no stale message from the caller.
  error.clear();
  QJsonParseError parseError;
  const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    // A syntax error reports Qt's message and the byte offset where parsing stopped.
    error = QStringLiteral("not JSON: %1 at offset %2").arg(parseError.errorString()).arg(parseError.offset);
    return false;
  }
  if (!doc.isObject()) {
    error = QStringLiteral("the scenario must be a JSON object");
    return false;
  }
  const QJsonObject o = doc.object();
  TReader r(error);
  const QString top = QStringLiteral("scenario");
  TScenario result;
  result.Name = r.Text(o, "name", top);
  // start_offset lies within ±7 days; publication_delay defaults to 1 in 0..60, and noise_level
  // defaults to 1 in 0..5.
  result.StartOffset = r.Number(o, "start_offset", 0, -86400 * 7, 86400 * 7, top);
  result.PublicationDelay = r.Number(o, "publication_delay", 1.0, 0, 60, top);
  result.NoiseLevel = r.Number(o, "noise_level", 1.0, 0, 5, top);
  const QJsonArray quakes = r.Array(o, "earthquakes", top);
  for (qsizetype i = 0; i < quakes.size() && r.Ok(); ++i) {
    const QString at = QStringLiteral("earthquake %1").arg(i + 1);
    if (!quakes[i].isObject())
      r.Fail(at + QStringLiteral(" is not an object"));
    else
      result.Quakes.push_back(ReadQuake(r, quakes[i].toObject(), at));
  }
  const QJsonArray faults = r.Array(o, "faults", top);
  for (qsizetype i = 0; i < faults.size() && r.Ok(); ++i) {
    const QString at = QStringLiteral("fault %1").arg(i + 1);
    if (!faults[i].isObject())
      r.Fail(at + QStringLiteral(" is not an object"));
    else
      result.Faults.push_back(ReadFault(r, faults[i].toObject(), at));
  }
  // On any complaint the partly filled result is dropped and error holds the first message.
  if (!r.Ok()) return false;
  scenario = std::move(result);
  return true;
}

bool LoadScenarioFile(const QString& fileName, TScenario& scenario, QString& error) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("cannot open %1: %2").arg(fileName, file.errorString());
    return false;
  }
  // The size is checked before reading, so an oversized file is never loaded into memory.
  if (file.size() > MaxScenarioBytes) {
    error = QStringLiteral("%1 is too large for a scenario").arg(fileName);
    return false;
  }
  return ParseScenario(file.readAll(), scenario, error);
}

// The error is ignored. A failed load leaves the scenario default-constructed, because
// ParseScenario assigns only on success and the open and size checks return before it.
TScenario DefaultScenario() {
  TScenario scenario;
  QString error;
  // The built-in file is checked by the tests; should it ever fail, an empty scenario still serves noise.
  LoadScenarioFile(QStringLiteral(":/sim/scenarios/default.json"), scenario, error);
  return scenario;
}

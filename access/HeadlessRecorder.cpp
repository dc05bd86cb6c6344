/*
 * Writes one compact JSON line per display update to a stdio stream in a headless run, flushing
 * after each line so that a reader of a pipe gets it at once. Emit adds the call name, live or
 * replay mode, and the adjusted clock's milliseconds to the fields of each call. Lines about a
 * monitor second also carry the milliseconds since that second's access time, which the frame
 * clock reports only for its last 16 steps. The official-information line is built elsewhere and
 * written as it comes.
 */
#include "HeadlessRecorder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

#include "AccessGlobals.h"
#include "Clock.h"
#include "ColorScale.h"
#include "DateTime.h"
#include "JmaInfoJson.h"

namespace {

// Counts entries appended, so skipped null areas do not use up a place.
constexpr int ListedAreas = 4;

// Single-precision values printed as their decimal text, not as the double nearest to the float.
double Rounded(float value, int decimals) {
  // 5.3f widened to double is about 5.3000001907; times 100 that rounds to 530, and divided back
  // it gives 5.3, which JSON prints without the float's trailing digits.
  const double scale = std::pow(10.0, decimals);
  return std::round(static_cast<double>(value) * scale) / scale;
}
// Eight uppercase hex digits, zero-padded: 0xFF00A0 gives "00FF00A0".
QString ColorText(TAlphaColor c) { return QStringLiteral("%1").arg(c, 8, 16, QLatin1Char('0')).toUpper(); }

}  // namespace

// The clock may be null; lines then carry no latency field.
THeadlessRecorder::THeadlessRecorder(std::FILE* out, const TFrameClock* clock) : FOut(out), FClock(clock) {}

// Fields arrive by value, so these keys go into the caller's copy, and each replaces a caller key
// of the same name. RequestTimeline 0 is the live timeline and anything else a replay.
void THeadlessRecorder::Emit(const QString& call, QJsonObject fields) {
  fields.insert(QStringLiteral("call"), call);
  // Whether the seconds of this line are live or replayed ones.
  fields.insert(QStringLiteral("mode"),
                RequestTimeline.load() == 0 ? QStringLiteral("live") : QStringLiteral("replay"));
  // Milliseconds since the day count's epoch on the adjusted clock: scripts subtract these.
  fields.insert(QStringLiteral("atMs"), static_cast<qint64>(DateTimeToMilliseconds(AdjustedNow())));
  // The newline ends each record, and the flush makes the line visible before the next call.
  const QByteArray line = QJsonDocument(fields).toJson(QJsonDocument::Compact) + '\n';
  std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), FOut);
  std::fflush(FOut);
}

void THeadlessRecorder::AddMsSinceAccess(QJsonObject& fields, const char* key, TDateTime second) const {
  // AccessTimeOf gives 0 for a second outside the clock's recent steps, and the key is then left
  // out. An access at 12:00:06.300, seen at 12:00:06.750, gives 450.
  const TDateTime accessTime = FClock ? FClock->AccessTimeOf(second) : 0;
  if (accessTime > 0)
    fields.insert(QLatin1String(key),
                  static_cast<qint64>(DateTimeToMilliseconds(AdjustedNow()) - DateTimeToMilliseconds(accessTime)));
}

void THeadlessRecorder::UpdateTrevlinSpots(const TSpotList& list, TDateTime dateTime, TTrevlinIndex trevlinIndex) {
  int coloured = 0, maxScale = -1;
  qint64 scaleSum = 0;
  for (const auto& station : list) {
    // Only scales 0..99 count as coloured. With none, maxScale stays -1 and scaleSum 0, while
    // stations still counts every entry, null ones included.
    if (!station || station->Scale < 0 || station->Scale > 99) continue;
    ++coloured;
    maxScale = std::max(maxScale, station->Scale);
    scaleSum += station->Scale;
  }
  // The modulo keeps the table lookup within TrevlinIndexCount for any index.
  QJsonObject fields{{"second", ClockText(dateTime)},
                     {"kind", QString::fromLatin1(TrevlinIndexURLStr[trevlinIndex % TrevlinIndexCount])},
                     {"stations", static_cast<int>(list.size())},
                     {"coloured", coloured},
                     {"maxScale", maxScale},
                     {"scaleSum", scaleSum}};
  AddMsSinceAccess(fields, "latencyMs", dateTime);
  Emit(QStringLiteral("UpdateTrevlinSpots"), fields);
}

void THeadlessRecorder::WriteRepaint(TDateTime second, int dots, int maxScale) {
  QJsonObject fields{{"second", ClockText(second)}, {"dots", dots}, {"maxScale", maxScale}};
  AddMsSinceAccess(fields, "sinceAccessMs", second);
  Emit(QStringLiteral("Repaint"), fields);
}

void THeadlessRecorder::ShowSpotDrawTime(std::int64_t milliseconds) {
  Emit(QStringLiteral("ShowSpotDrawTime"), {{"ms", static_cast<qint64>(milliseconds)}});
}

void THeadlessRecorder::UpdateShindoList(const TAreaList& areas, int areaListCount, int scale, TAlphaColor color) {
  QJsonArray top;
  // Takes the first four non-null areas in list order; areaListCount is reported as passed, not
  // counted here.
  for (const auto& area : areas) {
    if (top.size() >= ListedAreas) break;
    if (area) top.append(QJsonObject{{"name", area->Name}, {"scale", area->Scale}});
  }
  Emit(QStringLiteral("UpdateShindoList"),
       {{"areaListCount", areaListCount}, {"top", top}, {"placeScale", scale}, {"placeColor", ColorText(color)}});
}

void THeadlessRecorder::UpdateEstShindo(int scale, TAlphaColor color) {
  Emit(QStringLiteral("UpdateEstShindo"), {{"placeScale", scale}, {"placeColor", ColorText(color)}});
}

// Coordinates keep three decimals and the magnitude two, through Rounded.
void THeadlessRecorder::UpdateEEWDetails(const TEEWRec& rec) {
  Emit(QStringLiteral("UpdateEEWDetails"), {{"second", ClockText(rec.TrevlinTime)},
                                            {"reportId", rec.ReportID},
                                            {"reportNo", rec.ReportNo},
                                            {"reportTime", ClockText(rec.ReportTime)},
                                            {"originTime", ClockText(rec.OriginTIme)},
                                            {"alert", rec.IsAlert},
                                            {"final", rec.IsFinal},
                                            {"cancel", rec.IsCancel},
                                            {"training", rec.IsTraining},
                                            {"region", rec.EpicenterName},
                                            {"latitude", Rounded(rec.EpicenterF.Y, 3)},
                                            {"longitude", Rounded(rec.EpicenterF.X, 3)},
                                            {"depth", rec.Depth},
                                            {"magnitude", Rounded(rec.Magnitude, 2)},
                                            {"maxShindo", rec.MaxShindo}});
}

void THeadlessRecorder::ResetEEWDetails() { Emit(QStringLiteral("ResetEEWDetails"), {}); }

void THeadlessRecorder::UpdatePSWaves(const TPsWavesInfo& info) {
  Emit(QStringLiteral("UpdatePSWaves"), {{"travelTime", info.TravelTime},
                                         {"epicenterX", info.Epicenter.X},
                                         {"epicenterY", info.Epicenter.Y},
                                         {"epicenterScanned", info.EpicenterScanned},
                                         {"distanceToPlace", info.EpicenterToCurrPointF},
                                         {"pRadius", info.PRadius},
                                         {"sRadius", info.SRadius},
                                         {"pDistance", info.PDistance},
                                         {"sDistance", info.SDistance},
                                         {"arrivalSec", info.ArrivalSec}});
}

void THeadlessRecorder::UpdateNTPDisplay(const QString& time, const QString& offset, const QString& count) {
  Emit(QStringLiteral("UpdateNTPDisplay"), {{"time", time}, {"offset", offset}, {"count", count}});
}

// Bypasses Emit, so this line has none of the call or atMs fields; only the mode is worked out the
// same way.
void THeadlessRecorder::UpdateJmaInfo(const TJmaInfo& info) {
  const QString mode = RequestTimeline.load() == 0 ? QStringLiteral("live") : QStringLiteral("replay");
  const QByteArray line = JmaInfoJsonLine(info.Document, mode) + '\n';
  std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), FOut);
  std::fflush(FOut);
}

// Each counter is loaded on its own, so the values need not come from one instant.
void THeadlessRecorder::WriteCounters() {
  Emit(QStringLiteral("Counters"), {{"fetch", static_cast<qint64>(FetchCount.load())},
                                    {"error", static_cast<qint64>(ErrorCount.load())},
                                    {"retry", static_cast<qint64>(RetryCount.load())},
                                    {"request", static_cast<qint64>(RequestCount.load())},
                                    {"image", static_cast<qint64>(ImageCount.load())},
                                    {"eew", static_cast<qint64>(EEWParseCount.load())},
                                    {"estInt", static_cast<qint64>(EstIntCount.load())},
                                    {"psWaves", static_cast<qint64>(PSWavesCount.load())},
                                    {"spots", static_cast<qint64>(SpotCount.load())},
                                    {"fullColorSearch", static_cast<qint64>(FullColorSearchCount.load())},
                                    {"eewActive", EEWActive.load()},
                                    {"clockSynced", ClockSynced.load()},
                                    {"requestSecond", ClockText(RequestTime.load())}});
}

// Kind and sound are written as the names their helpers return, not as numbers.
void THeadlessRecorder::WriteAlert(const TAlertEvent& event) {
  Emit(QStringLiteral("Alert"), {{"kind", AlertKindName(event.Kind)},
                                 {"sound", AlertSoundName(event.Sound)},
                                 {"startSound", event.StartSound},
                                 {"notify", event.Notify},
                                 {"training", event.Training},
                                 {"replayed", event.Replayed},
                                 {"label", event.Label},
                                 {"title", event.Title},
                                 {"message", event.Message},
                                 {"region", event.Region},
                                 {"magnitude", event.Magnitude},
                                 {"maxIntensity", event.MaxIntensity},
                                 {"reportId", event.ReportId},
                                 {"reportNo", event.ReportNo}});
}

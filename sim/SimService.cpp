/*
 * Routes each simulated request to the code that answers it and applies the scenario's fault plan
 * to the files of each second. Paths under /jma/ go to TSimJmaService. Image and EEW paths are
 * matched by precompiled regular expressions, checked for consistent date, second and kind parts,
 * and handed to SecondAnswer. SecondAnswer gives an empty answer before the second is published,
 * takes the clean body from a cache keyed by route, variant and scenario second, and lets each
 * fault hitting that second rewrite the answer. The constructor depends on member order: FFaults,
 * FShaking and FJma are built from FScenario and FClock, which are declared and initialised first.
 */
#include "SimService.h"

#include <QRegularExpression>
#include <array>
#include <cmath>

#include "DateTime.h"
#include "EewDocument.h"
#include "GifEncoder.h"
#include "HostileAnswers.h"
#include "OutsideServices.h"
#include "ServiceImages.h"
#include "SimHash.h"

namespace {

constexpr std::size_t CacheEntries = 96;
const QString GifType = QStringLiteral("image/gif");
const QString JsonType = QStringLiteral("application/json; charset=utf-8");

// A linear search of TrevlinIndexURLStr. A code not in it gives nullopt, which the callers answer
// with an empty TAnswer.
std::optional<TTrevlinIndex> KindOfCode(const QString& code) {
  for (int i = 0; i < TrevlinIndexCount; ++i)
    if (code == QLatin1String(TrevlinIndexURLStr[i])) return static_cast<TTrevlinIndex>(i);
  return std::nullopt;
}

// The bytes after the header and palette replaced by noise: a file that starts like a GIF but does not decode.
QByteArray Corrupted(const QByteArray& gif, std::int64_t seed) {
  QByteArray bytes = gif;
  // Each byte from offset 800 on becomes the low byte of SimHash of the seed and that offset.
  for (qsizetype i = 800; i < bytes.size(); ++i) bytes[i] = static_cast<char>(SimHash({seed, i}) & 0xFF);
  if (bytes.size() > 790) bytes[790] = 0x21;  // an extension introducer where the frame should start
  return bytes;
}

// Compiled before the first match, so that the server's threads only ever read it.
QRegularExpression Pattern(const QString& pattern) {
  QRegularExpression expression(pattern);
  expression.optimize();
  return expression;
}

std::optional<TPointF> PointFromQuery(const QString& longitude, const QString& latitude) {
  bool okX = false, okY = false;
  const float x = longitude.toFloat(&okX), y = latitude.toFloat(&okY);
  // A part that is not a number, or that parses to a value that is not finite, gives nullopt.
  if (!okX || !okY || !std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
  return TPointF{x, y};
}

}  // namespace

// FFaults copies the fault plan out of FScenario after FScenario has taken over the moved
// scenario.
TSimService::TSimService(TScenario scenario, TSimClock clock)
    : FScenario(std::move(scenario)),
      FClock(clock),
      FFaults(FScenario.Faults),
      FShaking(FScenario, LoadSimStations()),
      FJma(FScenario, FClock, FShaking, FFaults),
      FLand(BuiltInLandMap()),
      FCache(CacheEntries) {}

std::optional<TWarning> TSimService::WarningOf(TDateTime second) const {
  // The clock maps the request second to a scenario second, and WarningAt picks the warning in
  // force then, if any.
  return WarningAt(FScenario, FClock, FClock.ScenarioSecond(second));
}

QByteArray TSimService::RealTimeGif(TTrevlinIndex kind, TDateTime second) const {
  std::vector<int> values;
  FShaking.StationValues(kind, FClock.ScenarioSecond(second), values);
  return EncodeGif(DrawRealTimeImage(kind, second, FShaking.Stations(), values));
}

QByteArray TSimService::EstShindoGif(TDateTime second) const {
  const auto warning = WarningOf(second);
  return EncodeGif(warning && !warning->Cancel ? DrawEstShindoImage(*warning, FLand) : DrawNoWarningImage());
}

QByteArray TSimService::PsWaveGif(TDateTime second) const {
  const auto warning = WarningOf(second);
  if (!warning || warning->Cancel) return EncodeGif(DrawNoWarningImage());
  // The time elapsed since the warning's origin, to the millisecond: a request 12.5 s after the
  // origin gives 12.5.
  const double elapsed =
      static_cast<double>(DateTimeToMilliseconds(second) - DateTimeToMilliseconds(warning->OriginTime)) / 1000.0;
  return EncodeGif(DrawPsWaveImage(*warning, elapsed));
}

QByteArray TSimService::EewDocument(TDateTime second) const {
  const auto warning = WarningOf(second);
  return warning ? ReportDocument(*warning, second) : NoDataDocument(second);
}

QByteArray TSimService::BaseMapGif() const {
  // Encoded on first use and shared by every instance and thread afterwards; C++ initialises a
  // function-local static only once, even when threads race for it.
  static const QByteArray gif = EncodeGif(DrawBaseMap(BuiltInLandMap()));
  return gif;
}

QByteArray TSimService::LegendGif(TTrevlinIndex kind) const {
  static const std::array<QByteArray, TrevlinIndexCount> legends = [] {
    std::array<QByteArray, TrevlinIndexCount> all;
    for (int i = 0; i < TrevlinIndexCount; ++i) all[i] = EncodeGif(DrawLegend(static_cast<TTrevlinIndex>(i)));
    return all;
  }();
  return legends[kind];
}

QByteArray TSimService::Cached(TRoute route, int variant, TDateTime second) const {
  // The key uses the scenario second, not the request time. A miss renders the body and stores it,
  // and faults are applied only after the cache, so the cache always holds clean bodies.
  const TImageKey key{route, variant, FClock.ScenarioSecond(second)};
  if (auto hit = FCache.Find(key)) return *hit;
  QByteArray bytes;
  switch (route) {
    case rtRealTime:
      bytes = RealTimeGif(static_cast<TTrevlinIndex>(variant), second);
      break;
    case rtEstShindo:
      bytes = EstShindoGif(second);
      break;
    case rtPsWave:
      bytes = PsWaveGif(second);
      break;
    case rtEew:
      bytes = EewDocument(second);
      break;
  }
  FCache.Put(key, bytes);
  return bytes;
}

TAnswer TSimService::SecondAnswer(TRoute route, int variant, TDateTime second) const {
  // The service publishes a second's files a little after it; asking earlier only earns a 404.
  if (!FClock.IsPublished(second)) return {};
  // Indexed by TRoute, so this order must match the enum's: real time, estimated intensity, P/S
  // wave, EEW.
  static constexpr std::array<TFaultTarget, 4> Targets{TFaultTarget::RealTime, TFaultTarget::EstShindo,
                                                       TFaultTarget::PsWave, TFaultTarget::Eew};
  const std::int64_t scenarioSecond = FClock.ScenarioSecond(second);
  const auto hits = FFaults.Hits({Targets[route], variant, scenarioSecond});
  TAnswer answer = FoundAnswer(Cached(route, variant, second), route == rtEew ? JsonType : GifType);
  for (const TScenarioFault* fault : hits) {
    // When a transport fault sets a status other than 200, that answer is returned at once.
    // Otherwise the remaining faults still apply to the body.
    if (ApplyTransportFault(*fault, answer)) {
      if (answer.Status != 200) return answer;
      continue;
    }
    switch (fault->Kind) {
      case TFaultKind::CorruptGif:
        answer.Body = Corrupted(answer.Body, scenarioSecond);
        break;
      case TFaultKind::WrongSize:
        answer.Body = EncodeGif(DrawWrongSizeImage());
        break;
      case TFaultKind::BadJson:
        // Keeps the first two thirds of the JSON and appends a fragment, so a 300-byte body
        // becomes 200 bytes plus the fragment.
        answer.Body = answer.Body.left(answer.Body.size() * 2 / 3) + "\"},";
        break;
      case TFaultKind::HostileId:
        // Rebuilds the report with a replaced report id. When no warning is in force, the body
        // stays as it was.
        if (auto warning = WarningOf(second)) {
          warning->ReportId = HostileReportId(warning->ReportId);
          answer.Body = ReportDocument(*warning, second);
        }
        break;
      case TFaultKind::GifBomb:
        answer.Body = GifBomb(scenarioSecond);
        break;
      case TFaultKind::ManyFrames:
        answer.Body = ManyFramesGif();
        break;
      case TFaultKind::Oversize:
        // Announced on even seconds, so that the client can refuse it before the transfer; on odd
        // ones it only shows while the bytes arrive.
        answer.Body = OversizeBody(route != rtEew);
        answer.Chunked = scenarioSecond % 2 != 0;
        break;
      case TFaultKind::DeepJson:
        answer.Body = DeepJsonDocument(scenarioSecond);
        break;
      case TFaultKind::HugeJson:
      case TFaultKind::BadUtf8:
      case TFaultKind::NanNumbers:
      case TFaultKind::ControlText:
        if (const auto warning = WarningOf(second)) answer.Body = HostileReportDocument(fault->Kind, *warning, second);
        break;
      // Listing every kind keeps the switch exhaustive. These kinds leave the body unchanged here.
      case TFaultKind::Missing:
      case TFaultKind::ServerError:
      case TFaultKind::Slow:
      case TFaultKind::Truncated:
      case TFaultKind::NtpInvalid:
      case TFaultKind::XmlEntities:
      case TFaultKind::DeepXml:
      case TFaultKind::WrongNamespace:
      case TFaultKind::ManyEntries:
      case TFaultKind::RepeatedEntries:
        break;
    }
  }
  return answer;
}

TAnswer TSimService::Answer(const QString& path, const QUrlQuery& query, const TRequestHeaders& headers) const {
  // Function-local statics, built on the first call. The captures give the kind, the date folder,
  // the 14-digit second and the kind suffix for the checks below.
  static const QRegularExpression realTime =
      Pattern(QStringLiteral("^/data/map_img/RealTimeImg/([a-z0-9_]+)/(\\d{8})/(\\d{14})\\.([a-z0-9_]+)\\.gif$"));
  static const QRegularExpression warningImage =
      Pattern(QStringLiteral("^/data/map_img/(EstShindoImg|PSWaveImg)/eew/(\\d{8})/(\\d{14})\\.eew\\.gif$"));
  static const QRegularExpression eew = Pattern(QStringLiteral("^/webservice/hypo/eew/(\\d{14})\\.json$"));
  static const QRegularExpression legend =
      Pattern(QStringLiteral("^/data/map_img/ScaleImg/nied_([a-z0-9_]+)_w_scale\\.gif$"));
  static const QRegularExpression mesh = Pattern(QStringLiteral("^/map/api/sstrct/V[123]/meshinfo\\.gml$"));

  // The JMA prefix is tested first, and the whole path is handed over.
  if (path.startsWith(QLatin1String("/jma/"))) return FJma.Answer(path, headers);
  if (const auto m = realTime.match(path); m.hasMatch()) {
    const auto kind = KindOfCode(m.captured(1));
    const auto second = ParseSecondText(m.captured(3));
    // Refused unless the kind is known, the second parses, the file's suffix repeats the folder's
    // kind and the second's first eight digits equal the date folder.
    if (!kind || !second || m.captured(4) != m.captured(1) || !m.captured(3).startsWith(m.captured(2))) return {};
    return SecondAnswer(rtRealTime, *kind, *second);
  }
  if (const auto m = warningImage.match(path); m.hasMatch()) {
    const auto second = ParseSecondText(m.captured(3));
    if (!second || !m.captured(3).startsWith(m.captured(2))) return {};
    // EstShindoImg and PSWaveImg share one pattern, and their variant is always 0.
    return SecondAnswer(m.captured(1) == QLatin1String("PSWaveImg") ? rtPsWave : rtEstShindo, 0, *second);
  }
  if (const auto m = eew.match(path); m.hasMatch()) {
    const auto second = ParseSecondText(m.captured(1));
    return second ? SecondAnswer(rtEew, 0, *second) : TAnswer{};
  }
  if (path == QLatin1String("/data/map_img/CommonImg/base_map_b.gif")) return FoundAnswer(BaseMapGif(), GifType);
  if (const auto m = legend.match(path); m.hasMatch()) {
    const auto kind = KindOfCode(m.captured(1));
    return kind ? FoundAnswer(LegendGif(*kind), GifType) : TAnswer{};
  }
  if (path == QLatin1String("/about/img/logo_taglinemaster.png")) {
    static const QByteArray logo = LogoPng();
    return FoundAnswer(logo, QStringLiteral("image/png"));
  }
  if (mesh.match(path).hasMatch()) {
    // position is "x,y" with the longitude first. Any other number of parts, or a part that does
    // not parse, gets an error document instead of an empty answer.
    const QStringList position = query.queryItemValue(QStringLiteral("position")).split(u',');
    const auto point = position.size() == 2 ? PointFromQuery(position[0], position[1]) : std::nullopt;
    if (!point) return FoundAnswer("<error>position is required</error>", QStringLiteral("text/xml"));
    return FoundAnswer(MeshInfoDocument(*point), QStringLiteral("text/xml; charset=utf-8"));
  }
  if (path == QLatin1String("/api/json") &&
      query.queryItemValue(QStringLiteral("method")) == QLatin1String("searchByGeoLocation")) {
    const auto point =
        PointFromQuery(query.queryItemValue(QStringLiteral("x")), query.queryItemValue(QStringLiteral("y")));
    // An unparsable point falls back to a default TPointF instead of failing.
    return FoundAnswer(AddressDocument(point.value_or(TPointF{})), JsonType);
  }
  return {};
}

TNtpFault TSimService::NtpFaultAt(TDateTime now) const {
  const std::int64_t second = FClock.ScenarioSecond(now);
  // When no fault hits this second, the NTP answer is left normal.
  if (FFaults.Hits({TFaultTarget::Ntp, 0, second}).empty()) return TNtpFault::None;
  // Each of the three ways to fail the client's validity test in turn.
  static constexpr std::array<TNtpFault, 3> Ways{TNtpFault::LeapAlarm, TNtpFault::StratumZero, TNtpFault::ZeroTransmit};
  // The remainder is made non-negative for seconds before the scenario's start: second -1 gives
  // ((-1 % 3) + 3) % 3 = 2, which picks ZeroTransmit.
  return Ways[static_cast<std::size_t>(((second % 3) + 3) % 3)];
}

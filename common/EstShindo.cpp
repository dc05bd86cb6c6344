/*
 * Estimates intensity in two ways: GetEstShindo first gets the distance from
 * GetDistanceWithMagnitude, while EstShindoAtDistance is given it. Both run EstimateIntensity, and
 * failed arithmetic ends as 0. The mesh part builds the request address from the configured host,
 * fetches it, and cuts the amplification text out of the answer.
 */
#include "EstShindo.h"

#include <cmath>
#include <optional>

#include "Hosts.h"
#include "Http.h"
#include "Log.h"
#include "TravelTime.h"

namespace {

float Single(double v) { return static_cast<float>(v); }

// The intensity, or nothing when the arithmetic fails (a velocity of 0 or less, non-finite input).
std::optional<float> EstimateIntensity(float distanceKm, int depth, float magnitude, float amplification) {
  const float mw = magnitude - 0.171f;
  const double x = distanceKm;
  // Peak ground velocity on engineering bedrock, cm/s.
  const float v600 = Single(std::pow(
      10.0, 0.58 * mw + 0.0038 * depth - 1.29 - std::log10(x + 0.0028 * std::pow(10.0, 0.5 * mw)) - 0.002 * x));
  const float v = amplification * v600;
  // !(v > 0) is also true for NaN, so a zero, negative or NaN velocity yields no result before the
  // logarithm is taken.
  if (!(v > 0) || !std::isfinite(v)) return std::nullopt;
  // The natural logarithm times log10(e) gives the base-10 logarithm of the velocity.
  const float log10V = Single(std::log(static_cast<double>(v)) * static_cast<double>(0.43429449f));
  const float intensity = Single(1.72 * log10V + 2.68);
  if (!std::isfinite(intensity)) return std::nullopt;
  // Negative intensities from small velocities are clamped to 0.
  return intensity < 0 ? 0.0f : intensity;
}

constexpr const char* ArvOpen = "<jshis:ARV>";
constexpr const char* ArvClose = "</jshis:ARV>";

}  // namespace

float EstShindoAtDistance(float distanceKm, int depth, float magnitude, float amplification) {
  return EstimateIntensity(distanceKm, depth, magnitude, amplification).value_or(0.0f);
}

float GetEstShindo(TPointF epicenter, int depth, float magnitude, TPointF site, float amplification) {
  const float x = GetDistanceWithMagnitude(epicenter, depth, magnitude, site);
  AddLog(ltDebug, QStringLiteral("GetEstShindo"), QString::number(static_cast<double>(x), 'g', 15));
  const std::optional<float> intensity = EstimateIntensity(x, depth, magnitude, amplification);
  if (!intensity) {
    AddErrorLog(QStringLiteral("GetEstShindo"), QStringLiteral("Invalid floating point operation"));
    return 0;
  }
  return *intensity;
}

QString MeshInfoURL(TPointF point, int version) {
  const QString host = Hosts().Mesh;
  if (host.isEmpty()) return {};
  // Coordinates are written with two decimals, longitude first: (139.691, 35.689) gives
  // position=139.69,35.69.
  return host + QStringLiteral("/map/api/sstrct/V") + QString::number(version) +
         QStringLiteral("/meshinfo.gml?position=") + QString::number(point.X, 'f', 2) + u',' +
         QString::number(point.Y, 'f', 2) + QStringLiteral("&epsg=4326");
}

QString MeshInfoFromBody(const QString& body) {
  const qsizetype open = body.indexOf(QLatin1String(ArvOpen));
  const qsizetype close = body.indexOf(QLatin1String(ArvClose));
  if (open < 0 || close < 0) return QStringLiteral("error");
  const qsizetype start = open + qsizetype(std::char_traits<char>::length(ArvOpen));
  // A closing tag that comes before or right after the opening one yields an empty text, not
  // "error".
  return close > start ? body.mid(start, close - start) : QString();
}

bool InJapanBox(TPointF point) { return point.Y >= 20 && point.Y <= 46 && point.X >= 122 && point.X <= 154; }

QString GetMeshInfo(TPointF point, int version) {
  // These checks run before the request, so a point outside the box or a bad version never reaches
  // the network; NaN coordinates fail every comparison in InJapanBox.
  if (!InJapanBox(point)) return {};
  if (version < 1 || version > 3) return {};
  const QString url = MeshInfoURL(point, version);
  if (url.isEmpty()) return QStringLiteral("error");
  return MeshInfoFromBody(GetStringFromURL(url));
}

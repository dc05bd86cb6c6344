#include "TravelTime.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <mutex>

#include "Convert.h"
#include "Grid.h"
#include "Log.h"
#include "Resources.h"
#include "TextLines.h"

namespace {

TTravelTimes Table{};
std::once_flag TableOnce;

// Times closer than this count as the same row: the table has three decimals, the callers' seconds
// come from a clock.
int CompareTimes(float a, float b) {
  const float e = std::max(1e-4f * std::min(std::fabs(a), std::fabs(b)), 1e-4f);
  if (std::fabs(a - b) <= e) return 0;
  return a < b ? -1 : 1;
}

float Single(double v) { return static_cast<float>(v); }

// Distance reached by one front: the exact row when the time is in the table, otherwise the quadratic
// through the three rows around it.
float FrontDistance(const TTravelTimeBlock& rows, float seconds, float TTravelTimeRec::*time) {
  if (!(seconds >= rows[0].*time)) return 0;
  int lo = 0, hi = TravelTimeRowCount;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (CompareTimes(rows[mid].*time, seconds) < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  if (lo < TravelTimeRowCount && CompareTimes(rows[lo].*time, seconds) == 0)
    return static_cast<float>(rows[lo].Distance);
  const int s = std::clamp(lo - 2, 0, TravelTimeRowCount - 3);
  float sum = 0;
  for (int i = 0; i < 3; ++i) {
    const double xi = rows[s + i].*time;
    float term = static_cast<float>(rows[s + i].Distance);
    for (int j = 0; j < 3; ++j) {
      if (j == i) continue;
      const double xj = rows[s + j].*time;
      term = Single(static_cast<double>(term) * (static_cast<double>(seconds) - xj) / (xi - xj));
    }
    sum = Single(static_cast<double>(sum) + term);
  }
  // Rows left zero by a damaged table give no usable curve.
  return std::isfinite(sum) ? sum : 0;
}

}  // namespace

TTravelTimes ParseTravelTimeTable(const QString& text) {
  TTravelTimes table{};
  int block = 0, row = 0, previousDepth = 0;
  try {
    for (const QString& line : SplitLines(text)) {
      const QStringList fields = line.split(u',');
      if (fields.size() != 4) continue;
      TTravelTimeRec rec;
      rec.PTime = static_cast<float>(StrToFloatStrict(fields[0]));
      rec.STime = static_cast<float>(StrToFloatStrict(fields[1]));
      rec.Depth = StrToIntStrict(fields[2]);
      rec.Distance = StrToIntStrict(fields[3]);
      if (rec.Depth != previousDepth) {
        previousDepth = rec.Depth;
        ++block;
        row = 0;
      }
      if (block >= TravelTimeDepthCount || row >= TravelTimeRowCount) break;
      table[block][row++] = rec;
    }
  } catch (const EConvertError&) {
    // A damaged line ends the table there; the rows read so far are still good.
  }
  return table;
}

void LoadTravelTimeTable() {
  std::call_once(TableOnce,
                 [] { Table = ParseTravelTimeTable(GetStringFromResource(QStringLiteral("TravelTimeTable"))); });
}

const TTravelTimes& TravelTimes() {
  LoadTravelTimeTable();
  return Table;
}

void SecondToDistanceIn(const TTravelTimes& table, float seconds, int depth, float& pDistance, float& sDistance) {
  pDistance = 0;
  sDistance = 0;
  if (!(seconds <= 240)) return;
  const int k = RoundToInt(depth / 10.0);
  if (k < 0 || k >= TravelTimeDepthCount) return;
  const TTravelTimeBlock& rows = table[k];
  pDistance = FrontDistance(rows, seconds, &TTravelTimeRec::PTime);
  sDistance = FrontDistance(rows, seconds, &TTravelTimeRec::STime);
}

void SecondToDistance(float seconds, int depth, float& pDistance, float& sDistance) {
  SecondToDistanceIn(TravelTimes(), seconds, depth, pDistance, sDistance);
}

float GetDistance(TPointF epicenter, int depth, TPointF site) {
  const double rad = M_PI / 180.0;
  // Geodetic to geocentric latitude: 0.1925 degrees at most.
  const auto geocentric = [](float phi) {
    return Single(phi - 0.0033597588100890844 * std::sin(2.0 * static_cast<double>(phi)));
  };
  const double lat1 = geocentric(Single(epicenter.Y * rad)), lon1 = Single(epicenter.X * rad);
  const double lat2 = geocentric(Single(site.Y * rad)), lon2 = Single(site.X * rad);
  // The hypocentre's distance from the Earth's centre as a fraction of the radius 6370.291 km.
  const double r = static_cast<double>(63702910LL - 10000LL * depth) / 63702910.0;
  const double dx = std::cos(lat1) * std::cos(lon1) * r - std::cos(lat2) * std::cos(lon2);
  const double dy = std::cos(lat1) * std::sin(lon1) * r - std::cos(lat2) * std::sin(lon2);
  const double dz = std::sin(lat1) * r - std::sin(lat2);
  const float result = Single(static_cast<double>(Single(std::sqrt(dx * dx + dy * dy + dz * dz))) * 6370.291);
  if (!std::isfinite(result)) {
    AddErrorLog(QStringLiteral("GetDistance"), QStringLiteral("Invalid floating point operation"));
    return 0;
  }
  return result;
}

float GetDistanceWithMagnitude(TPointF epicenter, int depth, float magnitude, TPointF site) {
  float x = GetDistance(epicenter, depth, site);
  const float mw = magnitude - 0.171f;
  const double faultLength = std::pow(10.0, 0.5 * mw - 1.85);
  if (!std::isfinite(faultLength)) {
    AddErrorLog(QStringLiteral("GetDistanceWithMagnitude"), QStringLiteral("Invalid floating point operation"));
    return x;
  }
  x = Single(static_cast<double>(x) - RoundToInt(faultLength / 2));
  return x < 3 ? 3.0f : x;
}

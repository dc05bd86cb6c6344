/*
 * Turns P/S-wave readings into texts and pictures. RestDistance sets the urgency colour used both
 * by the box texts and by the chart's tint. DrawSPWave clips each ring against the layer through
 * SquareReaching, so MakeWaveRing renders only the visible part of a ring. The chart maps one
 * kilometre to one pixel after a 16-pixel start. The four icons are rendered once, in a
 * function-local static.
 */
#include "PSWavesPictures.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "Icons.h"
#include "TextMeasure.h"
#include "WindowStyle.h"

namespace {

// Both limits are compared with "greater than": a rest of 121 km or more is black, 41..120 is
// green, and 1..40 is red.
constexpr int NearKm = 40;
constexpr int ApproachingKm = 120;

constexpr int MinTravelTime = 10, MaxTravelTime = 180;
constexpr int MinRadius = 10, MaxPRadius = 600, MaxSRadius = 400;
constexpr int EpicenterIconHalf = 12;

// Worked example: at t = 0.6 of the radius the alpha is lrint(57.6) = 58, which is below 64, so
// the pixel stays transparent. At the rim, t = 1 gives 3 × (96 − 64) = 96.
constexpr double RimAlpha = 96;
constexpr int RingAlphaFloor = 64;
// Inside this share of the radius the ring is transparent for sure (alpha 64 or less before the
// rewrite): the loop skips it.
constexpr double ClearShare = RingAlphaFloor / RimAlpha;

constexpr int ChartIconSize = 36;
constexpr int ChartBandHeight = 46;
constexpr int ChartLabelTop = 20;
constexpr int ChartLabelPixels = 20;
// Both bars start at axis 0 and are 4 pixels high, S above P. DrawBar sets the width on each draw.
constexpr QRectF PBar{PSChartAxisStart, 56, 0, 4};
constexpr QRectF SBar{PSChartAxisStart, 50, 0, 4};
constexpr double BandOpacity = 0.2;
// Distances are drawn within these bounds: beyond them nothing of an icon or the band reaches the chart,
// and a hostile value never gets near the painter's fixed-point limits.
constexpr double ChartDrawMinKm = -100, ChartDrawMaxKm = 700;

// The square of the given half size around the centre where it reaches the bounds; nothing otherwise.
// Reckoned in 64 bits: a centre far off the grid (a broken epicentre) must not overflow.
std::optional<QRect> SquareReaching(TPoint centre, int half, const QRect& bounds) {
  // For example, centre.X near INT_MAX plus half would overflow an int.
  const std::int64_t left = std::int64_t(centre.X) - half, top = std::int64_t(centre.Y) - half;
  const std::int64_t right = std::int64_t(centre.X) + half, bottom = std::int64_t(centre.Y) + half;
  // The square covers left..right−1, so right is exclusive. Once it reaches the bounds, each edge
  // lies within 2·half of them, so the int casts below fit.
  if (right <= bounds.left() || left > bounds.right() || bottom <= bounds.top() || top > bounds.bottom()) return {};
  return QRect(static_cast<int>(left), static_cast<int>(top), 2 * half, 2 * half);
}

void DrawRing(QPainter& painter, const QRect& bounds, TPoint centre, int radius, TAlphaColor color) {
  const std::optional<QRect> square = SquareReaching(centre, radius, bounds);
  if (!square) return;
  // Example: a 200-pixel square at (−100, −100) gives visible (0, 0, 100, 100). It is passed as
  // part (100, 100, 100, 100) in the square's own coordinates and drawn at (0, 0).
  const QRect visible = *square & bounds;
  painter.drawImage(visible.topLeft(),
                    MakeWaveRing(square->width(), square->height(), color, visible.translated(-square->topLeft())));
}

double ChartKm(double km) { return std::clamp(km, ChartDrawMinKm, ChartDrawMaxKm); }

void DrawChartIcon(QPainter& painter, int km, const QImage& icon) {
  // Icons are drawn only below 500 km. A distance at or past the axis end gets no icon, though its
  // bar is drawn at full length.
  if (km < PSChartAxisKm) painter.drawImage(PSChartIconSquare(ChartKm(km)), icon);
}

void DrawBar(QPainter& painter, QRectF bar, int km, TAlphaColor color) {
  // One pixel per kilometre. Negative or oversized distances are held to 0..500 px.
  bar.setWidth(std::clamp(km, 0, PSChartAxisKm));
  painter.fillRect(bar, QColor::fromRgba(color));
}

void DrawAxisLabels(QPainter& painter) {
  const QFont font = WindowStyle::Font(ChartLabelPixels);
  painter.setFont(font);
  painter.setPen(QColor::fromRgba(PSGrey));
  const TRectF sample = MeasureText(QStringLiteral("900"), font);
  // A box the size of "900" is centred on each tick: 0 at x = 16, then 116 up to 416. The loop
  // stops before 500, and "(km)" ends at x = 516 instead.
  QRectF box(PSChartAxisStart - sample.Width() / 2, ChartLabelTop, sample.Width(), sample.Height());
  for (int km = 0; km < PSChartAxisKm; km += 100) {
    painter.drawText(box, Qt::AlignCenter, QString::number(km));
    box.translate(100, 0);
  }
  const QString unit = QStringLiteral("(km)");
  const TRectF unitSize = MeasureText(unit, font);
  const double right = PSChartAxisStart + PSChartAxisKm;
  painter.drawText(QRectF(right - unitSize.Width(), ChartLabelTop, unitSize.Width(), unitSize.Height()),
                   Qt::AlignLeft | Qt::AlignVCenter, unit);
}

}  // namespace

TRestDistance RestDistance(int epicentralKm, int sDistanceKm) {
  // Uses 64 bits so extreme ints cannot overflow. Examples: 150 − 20 = 130 gives black, not bold;
  // 100 gives green, bold; 30 gives red; 0 or less gives "到達".
  const std::int64_t rest = std::int64_t(epicentralKm) - sDistanceKm;
  if (rest <= 0) return {QStringLiteral("到達"), PSBlack, true};
  const QString text = QString::number(rest) + QStringLiteral(" km");
  if (rest > ApproachingKm) return {text, PSBlack, false};
  if (rest > NearKm) return {text, PSGreen, true};
  return {text, PSRed, true};
}

TPSWavesTexts PSWavesTexts(const TPsWavesInfo& info) {
  TPSWavesTexts texts;
  texts.Epicentral = QString::number(info.EpicenterToCurrPointF) + QStringLiteral(" km");
  // A zero or negative S distance leaves SRadius empty.
  if (info.SDistance > 0) texts.SRadius = QString::number(info.SDistance) + QStringLiteral(" km");
  texts.Rest = RestDistance(info.EpicenterToCurrPointF, info.SDistance);
  return texts;
}

QImage MakeWaveRing(int width, int height, TAlphaColor color, QRect part) {
  // Negative sizes count as 0. An empty part means the whole box; any other part is cut down to
  // the box.
  const QRect whole(0, 0, std::max(0, width), std::max(0, height));
  const QRect area = part.isEmpty() ? whole : part & whole;
  QImage ring(area.size(), QImage::Format_ARGB32);
  ring.fill(Qt::transparent);
  if (area.isEmpty()) return ring;
  // Coordinates are normalised to the half sizes and taken at pixel centres (+0.5), so the ring
  // fills an ellipse in a non-square box.
  const double rx = whole.width() / 2.0, ry = whole.height() / 2.0;
  const TAlphaColor rgb = color & 0x00FFFFFFu;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const double dy = (y + 0.5 - ry) / ry, dy2 = dy * dy;
    if (dy2 >= 1) continue;
    // The row pointer is shifted by −area.left(), so row[x] is indexed by whole-box x.
    auto* row = reinterpret_cast<QRgb*>(ring.scanLine(y - area.top())) - area.left();
    const auto paint = [&](int from, int to) {
      for (int x = std::max(from, area.left()); x <= std::min(to, area.right()); ++x) {
        const double dx = (x + 0.5 - rx) / rx, t2 = dx * dx + dy2;
        if (t2 > 1) continue;
        // lrint rounds halves to even, like nearbyint, but without a library call: this runs per pixel.
        const int alpha = 3 * std::max(0, static_cast<int>(std::lrint(RimAlpha * std::sqrt(t2))) - RingAlphaFloor);
        if (alpha > 0) row[x] = (TAlphaColor(alpha) << 24) | rgb;
      }
    };
    // This is the ellipse's chord on this row. Floor and ceil widen it by up to a pixel, and the
    // per-pixel t2 > 1 test trims the excess.
    const double outer = rx * std::sqrt(1 - dy2);
    const int outerLeft = static_cast<int>(std::floor(rx - outer)),
              outerRight = static_cast<int>(std::ceil(rx + outer));
    const double clear2 = ClearShare * ClearShare - dy2;
    // A row that misses the clear inner ellipse is painted as one span. Otherwise it is painted as
    // two spans, one on each side.
    if (clear2 <= 0) {
      paint(outerLeft, outerRight);
      continue;
    }
    // Example: on the middle row (dy = 0), clear2 ≈ 0.444 and inner ≈ 0.667·rx. The spans run
    // 0..rx − inner and rx + inner..2·rx.
    const double inner = rx * std::sqrt(clear2);
    paint(outerLeft, static_cast<int>(std::ceil(rx - inner)));
    paint(static_cast<int>(std::floor(rx + inner)), outerRight);
  }
  return ring;
}

void DrawSPWave(QImage& layer, const TPsWavesInfo& info, const QImage& epicenterIcon,
                const std::function<bool()>& stop) {
  layer.fill(Qt::transparent);
  // A travel time outside 10..180 s leaves the layer cleared.
  if (info.TravelTime < MinTravelTime || info.TravelTime > MaxTravelTime) return;
  const auto stopped = [&] { return stop && stop(); };
  QPainter painter(&layer);
  const QRect bounds = layer.rect();
  if (info.PRadius >= MinRadius && info.PRadius <= MaxPRadius)
    DrawRing(painter, bounds, info.Epicenter, info.PRadius, PSBlue);
  if (stopped()) return;
  if (info.SRadius >= MinRadius && info.SRadius <= MaxSRadius)
    DrawRing(painter, bounds, info.Epicenter, info.SRadius, PSRed);
  if (stopped()) return;
  // A zero epicentre is treated as no epicentre.
  if (info.Epicenter == TPoint{}) return;
  if (const std::optional<QRect> square = SquareReaching(info.Epicenter, EpicenterIconHalf, bounds)) {
    // The 36-pixel icon is scaled down into a 24-pixel square.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(*square, epicenterIcon);
  }
}

// Centres the icon on the axis position: km + 16 − 18 = km − 2.
QRectF PSChartIconSquare(double km) { return {km - 2, 2, ChartIconSize, ChartIconSize}; }

const TPSIcons& PSWaveIcons() {
  static const TPSIcons icons{PictureIcon(QStringLiteral("location-red"), ChartIconSize),
                              PictureIcon(QStringLiteral("epicenter"), ChartIconSize),
                              PictureIcon(QStringLiteral("p-wave"), ChartIconSize),
                              PictureIcon(QStringLiteral("s-wave"), ChartIconSize)};
  return icons;
}

QImage MakePSWavesImage(const TPsWavesInfo& info, TAlphaColor restColor, const TPSIcons& icons) {
  QImage chart(PSChartWidth, PSChartHeight, QImage::Format_ARGB32_Premultiplied);
  chart.fill(Qt::white);
  QPainter painter(&chart);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // The stretch the S wave still has to cover.
  const double from = ChartKm(info.SDistance) + PSChartAxisStart,
               to = ChartKm(info.EpicenterToCurrPointF) + PSChartAxisStart;
  // No band is drawn for black, which covers both arrival and more than 120 km to go.
  if (restColor != PSBlack && to > from) {
    painter.setOpacity(BandOpacity);
    painter.fillRect(QRectF(from, 0, to - from, ChartBandHeight), QColor::fromRgba(restColor));
    painter.setOpacity(1);
  }
  DrawAxisLabels(painter);
  // The order puts the S bar and its icon on top of P, and both of them over the place's icon.
  DrawChartIcon(painter, info.EpicenterToCurrPointF, icons.Location);
  DrawBar(painter, PBar, info.PDistance, PSBlue);
  DrawChartIcon(painter, info.PDistance, icons.PWave);
  DrawBar(painter, SBar, info.SDistance, PSRed);
  DrawChartIcon(painter, info.SDistance, icons.SWave);
  return chart;
}

#include "RingSimplify.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

double SquaredDistanceToSegment(QPointF p, QPointF a, QPointF b) {
  const QPointF ab = b - a, ap = p - a;
  const double length2 = QPointF::dotProduct(ab, ab);
  const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(ap, ab) / length2, 0.0, 1.0) : 0.0;
  const QPointF d = ap - t * ab;
  return QPointF::dotProduct(d, d);
}

// The point of (first, last) farthest from the segment between them, and its squared distance.
std::pair<qsizetype, double> Farthest(const QPolygonF& ring, qsizetype first, qsizetype last) {
  std::pair<qsizetype, double> best{first, -1};
  const QPointF a = ring[first], b = ring[last % ring.size()];
  for (qsizetype i = first + 1; i < last; ++i) {
    const double d = SquaredDistanceToSegment(ring[i], a, b);
    if (d > best.second) best = {i, d};
  }
  return best;
}

// Marks the points of (first, last) that the tolerance needs; an explicit stack, since a ring of
// thousands of points along a smooth coast would recurse as deep.
void MarkKept(const QPolygonF& ring, qsizetype first, qsizetype last, double tolerance2, std::vector<bool>& keep) {
  std::vector<std::pair<qsizetype, qsizetype>> pending{{first, last}};
  while (!pending.empty()) {
    const auto [a, b] = pending.back();
    pending.pop_back();
    if (b - a < 2) continue;
    const auto [i, d] = Farthest(ring, a, b);
    if (d <= tolerance2) continue;
    keep[i] = true;
    pending.push_back({a, i});
    pending.push_back({i, b});
  }
}

}  // namespace

QPolygonF SimplifyRing(const QPolygonF& ring, double tolerance) {
  const qsizetype n = ring.size();
  if (n <= 3) return ring;
  std::vector<bool> keep(n, false);
  // The ring closes back to its first point, index n standing for it.
  qsizetype far = 1;
  for (qsizetype i = 2; i < n; ++i)
    if (QLineF(ring[0], ring[i]).length() > QLineF(ring[0], ring[far]).length()) far = i;
  const qsizetype third = std::max(Farthest(ring, 0, far), Farthest(ring, far, n), [](const auto& x, const auto& y) {
                            return x.second < y.second;
                          }).first;
  keep[0] = keep[far] = keep[third] = true;
  const double tolerance2 = tolerance * tolerance;
  MarkKept(ring, 0, std::min(far, third), tolerance2, keep);
  MarkKept(ring, std::min(far, third), std::max(far, third), tolerance2, keep);
  MarkKept(ring, std::max(far, third), n, tolerance2, keep);
  QPolygonF kept;
  for (qsizetype i = 0; i < n; ++i)
    if (keep[i]) kept << ring[i];
  return kept;
}

/*
 * Checks whether a saved corner keeps the title strip reachable, or else picks a corner on the
 * primary screen.
 */
#include "WindowPlacement.h"

#include <algorithm>

namespace {
// Enough of the strip to grab it with the mouse.
constexpr int GrabbableWidth = 48;
}  // namespace

QPoint VisiblePosition(QPoint saved, QSize windowSize, const QList<QRect>& screens, const QRect& primary) {
  const QRect strip(saved, QSize(windowSize.width(), TitleStripHeight));
  for (const QRect& screen : screens) {
    const QRect shown = screen.intersected(strip);
    // Reachable means at least 48 pixels wide and 16 high on a single screen.
    if (shown.width() >= GrabbableWidth && shown.height() >= TitleStripHeight / 2) return saved;
  }
  // The offset shrinks so the window still fits: a window 1880 wide on a screen 1920 wide starts
  // 40 in.
  const int x = primary.left() + std::max(0, std::min(100, primary.width() - windowSize.width()));
  const int y = primary.top() + std::max(0, std::min(100, primary.height() - windowSize.height()));
  return {x, y};
}

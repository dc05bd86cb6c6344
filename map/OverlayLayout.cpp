/*
 * Places the legend, logo and list from the sizes of the base image and of each overlay, mostly
 * with an 8-pixel margin from the edges. The view rectangle always has the image's size, and only
 * its origin changes with the state. NextLayoutState only picks the next state and uses none of
 * this.
 */
#include "OverlayLayout.h"

#include "Grid.h"

namespace {
constexpr int Margin = 8;
}

TOverlayLayout OverlayLayout(int state, const TOverlaySizes& s) {
  const int w = s.ImageBase.width(), h = s.ImageBase.height();
  const QSize view(ImageWidth, ImageHeight);
  TOverlayLayout l;
  switch (state) {
    case 0:
      l.Legend = {Margin, h - Margin - s.Legend.height()};
      l.Logo = {w - Margin - s.Logo.width(), h - Margin - s.Logo.height()};
      l.List = {0, s.TimeBox.height()};
      l.ViewRect = QRect(QPoint(48, 0), view);
      break;
    case 2:
      l.Legend = {Margin, s.TimeBox.height() + Margin};
      l.Logo = {s.TimeBox.width() + Margin, 4};
      l.List = {w - s.List.width(), h - s.List.height()};
      // GridHeight − ImageHeight puts the view's bottom edge on the grid's bottom edge.
      l.ViewRect = QRect(QPoint(0, GridHeight - ImageHeight), view);
      break;
    case 3:
      l.Legend = {w - Margin - s.Legend.width(), Margin};
      l.Logo = {w - Margin - s.Logo.width(), h - Margin - s.Logo.height()};
      l.List = {0, h - s.List.height()};
      l.ViewRect = QRect(QPoint(ImageGridColumn, GridHeight - ImageHeight), view);
      break;
    default:
      l.Legend = {w - Margin - s.Legend.width(), h - Margin - s.Legend.height()};
      // The logo sits to the left of the bottom-right legend, 32 pixels from it.
      l.Logo = {l.Legend.x() - 32 - s.Logo.width(), h - Margin - s.Logo.height()};
      l.List = {0, s.TimeBox.height()};
      l.ViewRect = QRect(QPoint(ImageGridColumn, 0), view);
      break;
  }
  return l;
}

int NextLayoutState(int state, bool shift, bool control) {
  // Shift wins over Ctrl. A plain click goes from normal to 2, and from any other state, 0 or 3
  // included, back to normal.
  if (shift) return 0;
  if (control) return 3;
  return state == NormalLayoutState ? 2 : NormalLayoutState;
}

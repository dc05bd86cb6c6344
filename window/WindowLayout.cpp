#include "WindowLayout.h"

#include <algorithm>

#include "WindowPlacement.h"

namespace {
// A window this wide and wider than high docks the panel: the map keeps at least as much width as the panel.
constexpr int DockingWidth = 2 * DockedPanelWidth;
// Up to this width the map is the compact layout's: its overlays fill it as they do at 360.
constexpr int CompactWidth = 480;
}  // namespace

TWindowLayout WindowLayoutFor(QSize window) {
  const int w = std::max(window.width(), CompactWindowSize.width());
  const int h = std::max(window.height(), CompactWindowSize.height());
  TWindowLayout l;
  l.Top = QRect(0, 0, w, TitleStripHeight);
  l.Docked = w >= DockingWidth && w > h;
  l.Compact = !l.Docked && w < CompactWidth;
  if (l.Docked) {
    l.Map = QRect(0, TitleStripHeight, w - DockedPanelWidth, h - TitleStripHeight);
    l.Panel = QRect(w - DockedPanelWidth, TitleStripHeight, DockedPanelWidth, h - TitleStripHeight);
  } else {
    l.Map = QRect(0, TitleStripHeight, w, h - TitleStripHeight - PanelHeight);
    l.Panel = QRect(0, h - PanelHeight, w, PanelHeight);
  }
  return l;
}

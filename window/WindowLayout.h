#pragma once
// Where the title strip, the map and the panel stand in a window of any size. At its smallest, 360 x 640,
// the window is the compact portrait layout; taller, the map takes the room above the panel; wide, the
// panel docks at the right and the map takes the rest.

#include <QRect>
#include <QSize>

inline constexpr QSize CompactWindowSize{360, 640};
// The panel's height below the map in a portrait window (the compact layout's), and its width when docked.
inline constexpr int PanelHeight = 187;
inline constexpr int DockedPanelWidth = 360;

struct TWindowLayout {
  bool Docked = false;   // the panel stands at the right of the map, always open
  bool Compact = false;  // narrow: the overlays and legend of the compact layout
  QRect Top, Map, Panel;
};

// A size below the compact one is laid out as the compact size.
TWindowLayout WindowLayoutFor(QSize window);

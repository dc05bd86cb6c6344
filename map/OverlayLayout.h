#pragma once
// Where the overlays sit over the map and which part of the grid is in view, for each of the four
// layout states (the overlays move away from the epicentre during a warning).

#include <QPoint>
#include <QRect>
#include <QSize>

// 0: shifted west, 1: the service's own area (normal), 2: south-west with the moved islands, 3: south-east.
inline constexpr int NormalLayoutState = 1;

struct TOverlaySizes {
  QSize ImageBase, Legend, Logo, List, TimeBox;
};
struct TOverlayLayout {
  QPoint Legend, Logo, List;
  QRect ViewRect;  // always 352 x 400, in grid pixels
};

// States outside 0..3 are laid out as the normal state.
TOverlayLayout OverlayLayout(int state, const TOverlaySizes& sizes);
// The state a click on the layout button chooses: Shift 0, else Ctrl 3, else 1 <-> 2.
int NextLayoutState(int state, bool shift, bool control);

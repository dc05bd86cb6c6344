#pragma once
// The map's colours and sizes in one place. Light land on a muted sea keeps every colour of the
// monitor's scale, dark blue to red, readable on it.

#include <QColor>

namespace MapStyle {

inline const QColor Sea{0x9D, 0xB8, 0xD9};
inline const QColor Land{0xEE, 0xED, 0xE8};
inline const QColor ForeignLand{0xDA, 0xD8, 0xD0};
inline const QColor LandEdge{0xA8, 0xA5, 0x9A};
inline const QColor AreaBorder{0xC4, 0xC1, 0xB8};
inline const QColor PrefectureBorder{0x80, 0x7D, 0x70};
inline constexpr double AreaBorderWidth = 1;
inline constexpr double PrefectureBorderWidth = 1;

inline const QColor LabelText{0x20, 0x24, 0x28};
inline const QColor LabelHalo{0xFF, 0xFF, 0xFF, 0xE0};
inline const QColor CityDot{0x20, 0x24, 0x28};
inline constexpr int LabelPixels = 12;
inline constexpr double LabelHaloWidth = 3;

inline const QColor NoData{0xA0, 0xA0, 0xA0};
inline const QColor StationEdge{0x30, 0x30, 0x30, 0x90};
inline constexpr double AreaFillOpacity = 0.35;

inline const QColor PWave{0x10, 0x50, 0xE0};
inline const QColor SWave{0xE0, 0x20, 0x20};
inline constexpr double WaveWidth = 2;
inline const QColor Epicentre{0xE0, 0x00, 0x00};
inline const QColor Pin{0x1A, 0x8F, 0x3C};
inline const QColor MarkerEdge{0xFF, 0xFF, 0xFF};

inline const QColor LegendBackground{0xFF, 0xFF, 0xFF, 0xD8};
inline constexpr int LegendPixels = 12;

}  // namespace MapStyle

/*
 * Draws one second of a simulated real-time picture. The image is transparent and indexed, with
 * the 100 scale colours at entries 1 to 100 and grey, white and black above them. Each station is
 * drawn as a 3×3 square in the colour of its value, and the measure's caption and the second are
 * written in the top-left corner.
 */
#include <array>

#include "BitmapFont.h"
#include "DateTime.h"
#include "Grid.h"
#include "ScalePalette.h"
#include "ServiceImages.h"

namespace {

constexpr std::uint8_t TransparentEntry = 0;
constexpr std::uint8_t FirstScaleEntry = 1;
constexpr std::uint8_t GreyEntry = 101;
constexpr std::uint8_t WhiteEntry = 102;
constexpr std::uint8_t TextEntry = 103;

constexpr std::array<const char*, 8> MeasureCaptions{"PGA",        "Realtime Sindo", "PGV",      "PGD",
                                                     "Sv 0.125Hz", "Sv 0.25Hz",      "Sv 0.5Hz", "Sv 1.0Hz"};

}  // namespace

// Kinds 0 to 7 are surface measures and 8 and above borehole ones, with kind % 8 choosing the
// caption. For example, kind 9 gives "Realtime Sindo (Borehole)".
QString KindCaption(TTrevlinIndex kind) {
  return QString::fromLatin1(MeasureCaptions[kind % 8]) +
         (kind < 8 ? QStringLiteral(" (Surface)") : QStringLiteral(" (Borehole)"));
}

TIndexedImage DrawRealTimeImage(TTrevlinIndex kind, TDateTime second, const std::vector<TSimStation>& stations,
                                const std::vector<int>& values) {
  TIndexedImage image(ImageWidth, ImageHeight, TransparentEntry);
  image.TransparentIndex = TransparentEntry;
  SetScalePalette(image, FirstScaleEntry);
  image.Palette[GreyEntry] = 0xFF808080;
  image.Palette[WhiteEntry] = 0xFFFFFFFF;
  image.Palette[TextEntry] = 0xFF000000;
  // Stations and values are paired by index; extra entries in the longer list are ignored.
  for (std::size_t i = 0; i < stations.size() && i < values.size(); ++i) {
    const int v = values[i];
    // A scale value v lands on palette entry 1 + v, while the two no-value markers get grey or
    // white instead.
    const std::uint8_t entry = v == NoValueGrey    ? GreyEntry
                               : v == NoValueWhite ? WhiteEntry
                                                   : static_cast<std::uint8_t>(FirstScaleEntry + v);
    // The square is centred on the station's pixel.
    image.FillRect(stations[i].X - 1, stations[i].Y - 1, 3, 3, entry);
  }
  DrawText(image, 6, 9, KindCaption(kind), TextEntry);
  DrawText(image, 6, 22, FormatDateTime(QStringLiteral("yyyy/mm/dd hh:nn:ss"), second), TextEntry);
  return image;
}

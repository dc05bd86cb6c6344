/*
 * Passes one input text to each resource parser and checks that parsed stations stay inside the
 * 352 x 400 image. The global colour cells are saved before the input is read into them and
 * restored afterwards.
 */
#include "AreaList.h"
#include "ColorScale.h"
#include "FuzzTargets.h"
#include "MaskArray.h"
#include "SpotList.h"
#include "TextLines.h"
#include "TravelTime.h"

void FuzzResources(const QByteArray& bytes) {
  PrepareFuzzing();
  const QString text = NormaliseLineBreaks(DecodeUtf8Text(bytes));
  for (const auto& station : ParseSpotList(text))
    FuzzCheck(station->ScanPoint.X >= 0 && station->ScanPoint.X < 352 && station->ScanPoint.Y >= 0 &&
                  station->ScanPoint.Y < 400,
              "a station's pixel lies inside the image");
  ParseSpotListRows(text);
  ParseAreaList(text);
  float p = 0, s = 0;
  const TTravelTimes table = ParseTravelTimeTable(text);
  SecondToDistanceIn(table, 20, 30, p, s);
  MaskArrayFromBytes(bytes);
  // The colour cells are the process's own: read into them, then put the built-in ones back.
  const TColorCells cells = ColorCells;
  CreateColorBlockFromText(text);
  // Only every 37th cell value is looked up, which keeps the run short while still crossing the
  // whole table.
  for (int cell = 0; cell < ColorCellCount; cell += 37) ColorToIndexScale(static_cast<TAlphaColor>(cell) * 0x8040201u);
  ColorCells = cells;
}

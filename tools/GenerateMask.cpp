// The island mask. The service draws the south-western islands in a box in the upper-left corner of
// its images, framed by a one-pixel line: down the column 172 from row 51 to row 135, diagonally to
// (111, 208) and along row 208 to the left edge. The mask marks the box's inside with a margin of a few
// pixels off the line, and a band of about four pixels around the line as frame, so that neither the
// line nor its antialiasing is ever read as a station or moved with the islands.

#include "Grid.h"
#include "MaskArray.h"
#include "ResourceGenerators.h"

namespace {

// Column of the frame's diagonal in a row: through (172, 135) and (111, 208).
double FrameDiagonal(int y) { return 172.0 - (y - 135) * 61.0 / 73.0; }

TMaskValue MaskValue(int x, int y) {
  const double diagonal = FrameDiagonal(y);
  if (x <= 169 && y >= 43 && y <= 205 && x <= diagonal - 4) return mvIsland;
  if (x <= 173 && y >= 39 && y <= 209 && x <= diagonal + 2) return mvFrame;
  return mvMap;
}

}  // namespace

QByteArray GenerateMaskArray() {
  QByteArray bytes;
  bytes.reserve(ImageWidth * ImageHeight);
  for (int y = 0; y < ImageHeight; ++y)
    for (int x = 0; x < ImageWidth; ++x) bytes.append(static_cast<char>(MaskValue(x, y)));
  return bytes;
}

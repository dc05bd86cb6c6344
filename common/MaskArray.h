#pragma once
// Which pixels of a 352 x 400 monitor image belong to the island box in its upper-left corner.

#include <QByteArray>
#include <array>
#include <cstdint>

// Values: 0 nothing loaded, 1 main map, 2 inside the island box, 3 the box's frame line.
enum TMaskValue : std::uint8_t { mvNone = 0, mvMap = 1, mvIsland = 2, mvFrame = 3 };

// Indexed [x][y] for image pixel (x, y).
using TMaskArray = std::array<std::array<std::uint8_t, 400>, 352>;
extern TMaskArray MaskArray;

// Fills MaskArray from the resource "MaskArray"; call before any thread starts. Without the resource
// every value stays 0.
void LoadMaskArray();
// The resource's bytes (row by row, x fastest) into a mask; bytes beyond 352 x 400 are ignored and
// missing ones leave the rest 0.
TMaskArray MaskArrayFromBytes(const QByteArray& bytes);

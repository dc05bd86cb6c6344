#pragma once
// How far the P and S fronts travel in a given time (JMA2001 table), and how far a site lies from a
// hypocentre or from the fault. Every function is reentrant.

#include <QString>
#include <array>

#include "Records.h"
#include "Types.h"

// 16 focal depths 0, 10, ..., 150 km, 236 standard distances each.
inline constexpr int TravelTimeDepthCount = 16;
inline constexpr int TravelTimeRowCount = 236;
using TTravelTimeBlock = std::array<TTravelTimeRec, TravelTimeRowCount>;
using TTravelTimes = std::array<TTravelTimeBlock, TravelTimeDepthCount>;

// Reads the resource "TravelTimeTable" once (later calls return at once); safe from any thread.
void LoadTravelTimeTable();
// The table read from the resource; loads it on first use.
const TTravelTimes& TravelTimes();
// The table from the resource's text: blocks follow the changes of the depth column. Reading stops at
// the first line that fails; the rows before it stay and the rest stay zero.
TTravelTimes ParseTravelTimeTable(const QString& text);

// Kilometres reached by the P and S fronts `seconds` after the origin time at focal depth `depth` km;
// both 0 when no value can be given.
void SecondToDistance(float seconds, int depth, float& pDistance, float& sDistance);
void SecondToDistanceIn(const TTravelTimes& table, float seconds, int depth, float& pDistance, float& sDistance);

// Straight-line kilometres from the hypocentre `depth` km below the epicentre to the site.
float GetDistance(TPointF epicenter, int depth, TPointF site);
// GetDistance shortened by half the fault length of the magnitude, never below 3 km.
float GetDistanceWithMagnitude(TPointF epicenter, int depth, float magnitude, TPointF site);

#pragma once
// The user's place the image targets read at: the settings' default place.

#include "Grid.h"
#include "Settings.h"

inline TPointF FuzzPlace() {
  const TSettings defaults;
  return {static_cast<float>(defaults.Longitude), static_cast<float>(defaults.Latitude)};
}

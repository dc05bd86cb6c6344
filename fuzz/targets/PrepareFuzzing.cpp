/*
 * Runs the grid, colour and mask setup only once per process. FuzzCheck prints the rule that
 * failed and aborts.
 */
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "ColorScale.h"
#include "FuzzTargets.h"
#include "Grid.h"
#include "MaskArray.h"
#include "SpotList.h"

void PrepareFuzzing() {
  static std::once_flag once;
  std::call_once(once, [] {
    InitGrid();
    CreateColorBlock();
    LoadMaskArray();
    if (MasterSpotList.empty()) MasterSpotList = GetSpotList();
  });
}

void FuzzCheck(bool condition, const char* message) {
  if (condition) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", message);
  std::abort();
}

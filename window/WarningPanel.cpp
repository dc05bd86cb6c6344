// The warning's P/S-wave figures: the distances, the circles on the map and the chart.

#include "HeadlessRecorder.h"
#include "MainForm.h"

void TMainForm::UpdatePSWaves(const TPsWavesInfo& info) {
  if (FTrace) FTrace->UpdatePSWaves(info);
}

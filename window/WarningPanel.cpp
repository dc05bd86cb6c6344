// The intensities and the warning: the list of shaking areas, the intensity boxes, the warning's report
// and its P/S-wave figures.

#include "HeadlessRecorder.h"
#include "MainForm.h"

void TMainForm::UpdateShindoList(const TAreaList& areas, int areaListCount, int scale, TAlphaColor color) {
  if (FTrace) FTrace->UpdateShindoList(areas, areaListCount, scale, color);
}

void TMainForm::UpdateEstShindo(int scale, TAlphaColor color) {
  if (FTrace) FTrace->UpdateEstShindo(scale, color);
}

void TMainForm::UpdateEEWDetails(const TEEWRec& rec) {
  if (FTrace) FTrace->UpdateEEWDetails(rec);
  FEqID = rec.ReportID;
}

void TMainForm::ResetEEWDetails() {
  if (FTrace) FTrace->ResetEEWDetails();
  FEqID.clear();
  ResetPSWaves();
}

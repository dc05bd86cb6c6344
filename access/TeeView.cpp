/*
 * Forwards each view call unchanged to two views, the first before the second, so both receive
 * identical arguments in the same order.
 */
#include "TeeView.h"

// Both views read the same spot list through a const reference, so the second sees exactly what
// the first saw.
void TTeeView::UpdateTrevlinSpots(const TSpotList& list, TDateTime dateTime, TTrevlinIndex trevlinIndex) {
  FFirst.UpdateTrevlinSpots(list, dateTime, trevlinIndex);
  FSecond.UpdateTrevlinSpots(list, dateTime, trevlinIndex);
}

void TTeeView::ShowSpotDrawTime(std::int64_t milliseconds) {
  FFirst.ShowSpotDrawTime(milliseconds);
  FSecond.ShowSpotDrawTime(milliseconds);
}

void TTeeView::UpdateShindoList(const TAreaList& areas, int areaListCount, int scale, TAlphaColor color) {
  FFirst.UpdateShindoList(areas, areaListCount, scale, color);
  FSecond.UpdateShindoList(areas, areaListCount, scale, color);
}

void TTeeView::UpdateEstShindo(int scale, TAlphaColor color) {
  FFirst.UpdateEstShindo(scale, color);
  FSecond.UpdateEstShindo(scale, color);
}

void TTeeView::UpdateEEWDetails(const TEEWRec& rec) {
  FFirst.UpdateEEWDetails(rec);
  FSecond.UpdateEEWDetails(rec);
}

void TTeeView::ResetEEWDetails() {
  FFirst.ResetEEWDetails();
  FSecond.ResetEEWDetails();
}

void TTeeView::UpdatePSWaves(const TPsWavesInfo& info) {
  FFirst.UpdatePSWaves(info);
  FSecond.UpdatePSWaves(info);
}

// The texts come already formatted, and both views show the same strings.
void TTeeView::UpdateNTPDisplay(const QString& time, const QString& offset, const QString& count) {
  FFirst.UpdateNTPDisplay(time, offset, count);
  FSecond.UpdateNTPDisplay(time, offset, count);
}

void TTeeView::UpdateJmaInfo(const TJmaInfo& info) {
  FFirst.UpdateJmaInfo(info);
  FSecond.UpdateJmaInfo(info);
}

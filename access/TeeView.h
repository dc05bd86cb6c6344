#pragma once
// Hands every hand-over to two views, the first first: the window and its trace lines see the same
// results in the same order, and neither knows of the other.

#include "TrevlinView.h"

class TTeeView : public TTrevlinView {
 public:
  TTeeView(TTrevlinView& first, TTrevlinView& second) : FFirst(first), FSecond(second) {}

  void UpdateTrevlinSpots(const TSpotList& list, TDateTime dateTime, TTrevlinIndex trevlinIndex) override;
  void ShowSpotDrawTime(std::int64_t milliseconds) override;
  void UpdateShindoList(const TAreaList& areas, int areaListCount, int scale, TAlphaColor color) override;
  void UpdateEstShindo(int scale, TAlphaColor color) override;
  void UpdateEEWDetails(const TEEWRec& rec) override;
  void ResetEEWDetails() override;
  void UpdatePSWaves(const TPsWavesInfo& info) override;
  void UpdateNTPDisplay(const QString& time, const QString& offset, const QString& count) override;
  void UpdateJmaInfo(const TJmaInfo& info) override;

 private:
  TTrevlinView& FFirst;
  TTrevlinView& FSecond;
};

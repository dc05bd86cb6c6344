/*
 * Stands in for TTrevlinView and records the name of each callback in Calls, under one mutex so an
 * image thread can call it while a test counts. Most callbacks go through Note, which also pushes
 * into Sizes the size of the list handed over, or 0. UpdateEEWDetails, UpdateNTPDisplay and
 * UpdateJmaInfo keep their arguments in their own vectors and push no size. Sizes therefore lines
 * up with Calls only until one of those three is called.
 */
#pragma once
// A view that records every hand-over it receives, for the acquisition tests.

#include <mutex>
#include <vector>

#include "TrevlinView.h"

class TFakeView : public TTrevlinView {
 public:
  void UpdateTrevlinSpots(const TSpotList& list, TDateTime, TTrevlinIndex) override {
    Note("UpdateTrevlinSpots", list.size());
  }
  void ShowSpotDrawTime(std::int64_t) override { Note("ShowSpotDrawTime"); }
  void UpdateShindoList(const TAreaList& areas, int, int, TAlphaColor) override {
    Note("UpdateShindoList", areas.size());
  }
  void UpdateEstShindo(int, TAlphaColor) override { Note("UpdateEstShindo"); }
  void UpdateEEWDetails(const TEEWRec& rec) override {
    std::lock_guard lock(FLock);
    Reports.push_back(rec);
    Calls.push_back("UpdateEEWDetails");
  }
  void ResetEEWDetails() override { Note("ResetEEWDetails"); }
  void UpdatePSWaves(const TPsWavesInfo&) override { Note("UpdatePSWaves"); }
  void UpdateNTPDisplay(const QString& time, const QString& offset, const QString& count) override {
    std::lock_guard lock(FLock);
    NTPDisplays.push_back({time, offset, count});
    Calls.push_back("UpdateNTPDisplay");
  }
  void UpdateJmaInfo(const TJmaInfo& info) override {
    std::lock_guard lock(FLock);
    JmaInfos.push_back(info);
    Calls.push_back("UpdateJmaInfo");
  }

  // Counts every recorded call of the given name, in any order.
  std::size_t Count(const std::string& name) const {
    std::lock_guard lock(FLock);
    std::size_t n = 0;
    for (const auto& call : Calls) n += call == name;
    return n;
  }

  std::vector<std::string> Calls;
  std::vector<TEEWRec> Reports;
  std::vector<TJmaInfo> JmaInfos;
  struct TNTPDisplay {
    QString Time, Offset, Count;
  };
  std::vector<TNTPDisplay> NTPDisplays;
  std::vector<std::size_t> Sizes;

 private:
  // Keeps Calls and Sizes the same length for every call that goes through here.
  void Note(const char* name, std::size_t size = 0) {
    std::lock_guard lock(FLock);
    Calls.push_back(name);
    Sizes.push_back(size);
  }
  mutable std::mutex FLock;
};

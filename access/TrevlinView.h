#pragma once
// What the acquisition threads hand to the window. Every call runs on the user-interface thread
// while the calling thread waits (see Synchronize.h); the arguments are valid only during the call,
// so an implementation copies what it keeps. The window implements it; so does the headless recorder.

#include <QString>
#include <cstdint>

#include "JmaInfo.h"
#include "Records.h"

class TTrevlinView {
 public:
  virtual ~TTrevlinView() = default;
  // A scanned image of the followed kind: the thread's station list in drawing order.
  virtual void UpdateTrevlinSpots(const TSpotList& list, TDateTime dateTime, TTrevlinIndex trevlinIndex) = 0;
  // Decode-to-drawn time of an acceleration frame, whole milliseconds (information page).
  virtual void ShowSpotDrawTime(std::int64_t milliseconds) = 0;
  // The areas in descending scale, how many of the first four reach the minimum, the value at the place.
  virtual void UpdateShindoList(const TAreaList& areas, int areaListCount, int scale, TAlphaColor color) = 0;
  virtual void UpdateEstShindo(int scale, TAlphaColor color) = 0;
  virtual void UpdateEEWDetails(const TEEWRec& rec) = 0;
  virtual void ResetEEWDetails() = 0;
  virtual void UpdatePSWaves(const TPsWavesInfo& info) = 0;
  // The last clock adjustment: time, offset and count texts.
  virtual void UpdateNTPDisplay(const QString& time, const QString& offset, const QString& count) = 0;
  // A new document of JMA's information, once, when it has been read and kept in the history.
  virtual void UpdateJmaInfo(const TJmaInfo& info) = 0;
};

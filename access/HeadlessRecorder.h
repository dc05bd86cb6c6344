#pragma once
// The view of the headless run: every hand-over becomes one JSON line (named by the hand-over, with a
// compact summary of what was handed over, and "mode": "live" or "replay"), and the main loop adds a
// counter snapshot each second.
// Scripts and the end-to-end tests read these lines.

#include <QJsonObject>
#include <cstdio>

#include "AlertEvent.h"
#include "FrameClock.h"
#include "TrevlinView.h"

class THeadlessRecorder : public TTrevlinView {
 public:
  // Clock, when given, supplies the access time of an image's second for the latency figure.
  THeadlessRecorder(std::FILE* out, const TFrameClock* clock);

  void UpdateTrevlinSpots(const TSpotList& list, TDateTime dateTime, TTrevlinIndex trevlinIndex) override;
  void ShowSpotDrawTime(std::int64_t milliseconds) override;
  void UpdateShindoList(const TAreaList& areas, int areaListCount, int scale, TAlphaColor color) override;
  void UpdateEstShindo(int scale, TAlphaColor color) override;
  void UpdateEEWDetails(const TEEWRec& rec) override;
  void ResetEEWDetails() override;
  void UpdatePSWaves(const TPsWavesInfo& info) override;
  void UpdateNTPDisplay(const QString& time, const QString& offset, const QString& count) override;
  // "JmaInfo": the document's line in JMA's terms, whatever its age.
  void UpdateJmaInfo(const TJmaInfo& info) override;

  // "Repaint": the window has painted the map with the stations of this second (drawn discs, their highest
  // scale), with the milliseconds since the second was due.
  void WriteRepaint(TDateTime second, int dots, int maxScale);
  // "Counters": every counter of the information page, the clock state and the warning flag.
  void WriteCounters();
  // "Alert": one decided alert event with its sound verdict and texts.
  void WriteAlert(const TAlertEvent& event);
  // One line of the given call with its fields and the time stamp (the window's own events).
  void Emit(const QString& call, QJsonObject fields);

 private:
  // The milliseconds from the second's access time to now, when the frame clock still knows it.
  void AddMsSinceAccess(QJsonObject& fields, const char* key, TDateTime second) const;

  std::FILE* FOut;
  const TFrameClock* FClock;
};

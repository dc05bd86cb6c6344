#pragma once
// The acquisition as the window and the headless run both drive it: the shared machinery (InitNow and
// FinalNow), the four polling threads and JMA's information thread, the frame clock with its time shift, the alert
// decider between the threads and the display, the event recorder's settings, the settings' mirrors the threads read,
// and the user's place. One start, one tick of the 200 ms main loop, one orderly stop: both modes behave alike because
// neither assembles any of it.

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include "AccessGlobals.h"
#include "AlertDecider.h"
#include "AlertingView.h"
#include "EventRecorder.h"
#include "FrameClock.h"
#include "Globals.h"
#include "HeadlessRecorder.h"
#include "Settings.h"
#include "TeeView.h"

class TJmaAccess;
class TThread;

// The counters of the information page, read together.
struct TAcquisitionCounters {
  std::int64_t Fetch = 0, Error = 0, Retry = 0, Request = 0, Image = 0, EEWParse = 0, EstInt = 0, PSWaves = 0, Spot = 0,
               FullColorSearch = 0;
};

class TAcquisition {
 public:
  // Display receives every hand-over after the alert decider; with Trace each also becomes a JSON line
  // there first (Display may then be null: the headless run). The alert sink gets every decided event; by
  // default it is recorded (trace line and alert log). Now defaults to the adjusted clock.
  TAcquisition(TTrevlinView* display, std::FILE* trace, TAlertingView::TSink alertSink = {},
               TFrameClock::TNowFunction now = {});
  ~TAcquisition();
  TAcquisition(const TAcquisition&) = delete;
  TAcquisition& operator=(const TAcquisition&) = delete;

  // Takes the settings and the place, loads the station list; with threads also the shared machinery, the
  // recorder's settings and the polling threads (EEW first, so a warning is known as early as possible).
  void Start(const TSettings& settings, bool threads);
  // The first frame step: the present, or the past from the replay's moment on.
  void StartClock(const std::optional<TReplayStart>& replay);
  // The main loop's turn: the frame clock, the log files, a counter line once a second.
  void Tick();
  // Ends the polling threads (Terminating first, hand-overs served meanwhile), runs WhileStopped (what the
  // caller must end before the machinery goes), then the machinery, and writes the last counter line.
  void Stop(const std::function<void()>& whileStopped = {});
  // The program is ending: every thread and loop stops at its next test, hand-overs are skipped.
  void BeginStop() { Terminating = true; }
  bool Stopping() const { return Terminating.load(); }

  // The live settings: changes take effect at once (mirrors, alert class, recorder); the hosts from the
  // next start, the place with ApplyPlace.
  const TSettings& Settings() const { return FSettings; }
  void UpdateSettings(const TSettings& settings);
  // The settings' place becomes the program's place: its grid pixel and nearest stations, published once.
  void ApplyPlace();
  const TPlace& Place() const { return FPlace; }
  // The image kind the threads follow.
  void SetTrevlinIndex(int index);
  int TrevlinIndex() const;

  void StartReplay(const TReplayStart& start);
  void ReturnToLive();
  const TFrameClock& Clock() const { return FClock; }

  // The event recorder records the next minutes on demand (false while it is off or replaying); the name
  // of what it records.
  static constexpr int OnDemandMinutes = RecordOnDemandMinutes;
  bool RecordNextMinutes();
  QString RecordingName() const;

  // One decided alert written to the trace and the alert log.
  void RecordAlert(const TAlertEvent& event);
  bool WarningActive() const;
  // The clock has been set by NTP: the stations' averages are of real seconds.
  bool ClockSynced() const;
  TAcquisitionCounters Counters() const;
  // Why the monitor service's last request failed (empty while it answers).
  QString MonitorFailure() const;
  const TAlertDecider& Decider() const { return FDecider; }
  // The JSON lines, when traced.
  THeadlessRecorder* Trace() const { return FTrace.get(); }
  // The history of JMA's information, in the data folder (empty: a temporary one); each thread opens its
  // own connection to it.
  static QString JmaHistoryFile();
  // What the threads hand over to.
  TTrevlinView* ThreadView() { return FAlertingView.get(); }

 private:
  void ApplyMirrors();
  std::array<TThread*, 5> Threads() const;

  TFrameClock FClock;
  std::unique_ptr<THeadlessRecorder> FTrace;
  std::unique_ptr<TTeeView> FTraceTee;
  TAlertDecider FDecider;
  std::unique_ptr<TAlertingView> FAlertingView;
  TSettings FSettings;
  TPlace FPlace;
  bool FMachineryStarted = false;
  bool FStopped = false;
  std::int64_t FLastCounterSecond = 0;
  std::unique_ptr<TThread> FEEWAccess, FTrevlinAccess, FEstIntAccess, FPSWavesAccess;
  std::unique_ptr<TJmaAccess> FJmaAccess;
};

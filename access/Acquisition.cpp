/*
 * Assembles one acquisition and runs its life: Start, then StartClock, then Tick on every turn of
 * the main loop, then Stop. The constructor chains the optional JSON trace and the display behind
 * a TAlertingView, which is the view every thread hands over to. Start and UpdateSettings copy the
 * settings into the process-wide atomics the threads read, and ApplyPlace publishes the user's
 * place. Stop ends the threads before it frees the shared machinery.
 */
#include "Acquisition.h"

#include "Clock.h"
#include "ColorScale.h"
#include "DateTime.h"
#include "EEWAccess.h"
#include "EstIntAccess.h"
#include "EventRecorder.h"
#include "Folders.h"
#include "Globals.h"
#include "Grid.h"
#include "InitNow.h"
#include "JmaAccess.h"
#include "Log.h"
#include "MaskArray.h"
#include "NearestSpots.h"
#include "PSWavesAccess.h"
#include "SpotList.h"
#include "Synchronize.h"
#include "TrevlinAccess.h"

TAcquisition::TAcquisition(TTrevlinView* display, std::FILE* trace, TAlertingView::TSink alertSink,
                           TFrameClock::TNowFunction now)
    : FClock(std::move(now)) {
  if (trace) FTrace = std::make_unique<THeadlessRecorder>(trace, &FClock);
  // With a trace, each hand-over's line goes out before the display shows it.
  if (FTrace && display) FTraceTee = std::make_unique<TTeeView>(*FTrace, *display);
  // The tee is used when both trace and display exist; otherwise the display, or the trace alone
  // in the headless run.
  TTrevlinView& shown = FTraceTee ? *FTraceTee : display ? *display : static_cast<TTrevlinView&>(*FTrace);
  // The default sink captures this, so every decided alert goes to RecordAlert for as long as the
  // object lives.
  if (!alertSink) alertSink = [this](const TAlertEvent& event) { RecordAlert(event); };
  FAlertingView = std::make_unique<TAlertingView>(shown, FDecider, std::move(alertSink));
}

TAcquisition::~TAcquisition() {
  // Stop returns at once when it has already run, so a caller's explicit Stop and this one never
  // both tear down.
  if (!FStopped) Stop();
}

void TAcquisition::Start(const TSettings& settings, bool threads) {
  // An acquisition started after another one stopped in the same process (the tests) starts afresh.
  Terminating = false;
  FStopped = false;
  UpdateSettings(settings);
  LoadMaskArray();
  // Without threads (the tests) only the lists, the place and the globals are set up, with no
  // InitNow and no polling.
  if (threads) {
    InitNow(FAlertingView.get());
    ConfigureEventRecorder(FSettings.Recorder);
    FMachineryStarted = true;
  }
  MasterSpotList = GetSpotList();
  // Runs after the station list is loaded, so the nearest stations come from the new list.
  ApplyPlace();
  SetLatestEEW({});
  CurrentTrevlinIndex = KIacmap_s;
  NextAccessTime = 0;
  if (!threads) return;
  TTrevlinView* view = FAlertingView.get();
  FEEWAccess = std::make_unique<TEEWAccess>(view);
  FTrevlinAccess = std::make_unique<TTrevlinAccess>(view);
  FEstIntAccess = std::make_unique<TEstIntAccess>(view);
  FPSWavesAccess = std::make_unique<TPSWavesAccess>(view);
  FJmaAccess = std::make_unique<TJmaAccess>(view, JmaHistoryFile());
  FJmaAccess->SetHistoryLimit(FSettings.Jma.HistoryEvents);
  // The threads start only after all five exist, in the order Threads lists them, EEW first.
  for (TThread* thread : Threads()) thread->Start();
}

QString TAcquisition::JmaHistoryFile() {
  // Without a folder (a program that never chose one) the history is a private temporary one, never a
  // file in the root folder.
  return AppFolder().isEmpty() ? QString() : AppFolder() + QStringLiteral("/JmaHistory.sqlite");
}

std::array<TThread*, 5> TAcquisition::Threads() const {
  return {FEEWAccess.get(), FTrevlinAccess.get(), FEstIntAccess.get(), FPSWavesAccess.get(), FJmaAccess.get()};
}

void TAcquisition::StartClock(const std::optional<TReplayStart>& replay) {
  NextAccessTime = 0;
  if (replay)
    StartReplay(*replay);
  else
    FClock.SetTrevlinTime(FSettings.Delay);
}

void TAcquisition::Tick() {
  if (Terminating.load()) return;
  try {
    // An exception from the clock is only logged; the logs and the counter line still follow on
    // this turn.
    FClock.AdvanceIfDue(FSettings.Delay);
  } catch (const std::exception& e) {
    AddErrorLog(QStringLiteral("TMainForm.SetTrevlinTime"), e);
  }
  WriteQueuedLogs();
  // Because FLastCounterSecond starts at 0, the first tick writes a counter line. After that,
  // ticks at 12:00:00.8 and 12:00:01.0 fall in different seconds and write a second line.
  const std::int64_t second = DateTimeToMilliseconds(FClock.Now()) / 1000;
  if (FTrace && second != FLastCounterSecond) {
    FLastCounterSecond = second;
    FTrace->WriteCounters();
  }
}

void TAcquisition::Stop(const std::function<void()>& whileStopped) {
  if (FStopped) return;
  FStopped = true;
  // Terminating first: threads waiting in a hand-over give up, every loop ends at its next test, and the
  // hand-overs already queued are served until every thread has ended.
  const std::array<TThread*, 5> threads = Threads();
  // The thread objects are freed only after every thread has ended.
  WaitForThreads({threads.begin(), threads.end()});
  FEEWAccess.reset();
  FTrevlinAccess.reset();
  FEstIntAccess.reset();
  FPSWavesAccess.reset();
  FJmaAccess.reset();
  // This runs after the threads are gone but before FinalNow frees the queues the caller might
  // still use.
  if (whileStopped) whileStopped();
  // FinalNow runs only when InitNow did, so a thread-less start never frees machinery it never
  // made.
  if (FMachineryStarted) {
    // What the threads logged while stopping is written, not dropped with the queue.
    WriteQueuedLogs();
    FinalNow();
    FMachineryStarted = false;
  }
  ClearSpotList(MasterSpotList);
  if (FTrace) FTrace->WriteCounters();
}

void TAcquisition::UpdateSettings(const TSettings& settings) {
  // The recorder settings are compared before FSettings is overwritten.
  const bool recorderChanged = settings.Recorder != FSettings.Recorder;
  FSettings = settings;
  ApplyMirrors();
  FDecider.SetShakingClass(FSettings.Alert.ShakingClass);
  FAlertingView->SetJmaReportClass(FSettings.Jma.ReportClass);
  if (FJmaAccess) FJmaAccess->SetHistoryLimit(FSettings.Jma.HistoryEvents);
  // When the machinery is not running, the recorder is configured by the next threaded Start
  // instead.
  if (recorderChanged && FMachineryStarted) ConfigureEventRecorder(FSettings.Recorder);
}

void TAcquisition::ApplyMirrors() {
  MinScale = FSettings.MinScale;
  MinShindoScale = FSettings.MinShindoScale;
  NoiseThreshold = FSettings.NoiseThreshold;
  IsDebug = FSettings.IsDebug;
}

void TAcquisition::ApplyPlace() {
  // Starting from the previous place keeps its nearest stations when the list is empty or the sort
  // throws.
  TPlace place = FPlace;
  // Longitude is the x and latitude the y of the point.
  place.Point = {static_cast<float>(FSettings.Longitude), static_cast<float>(FSettings.Latitude)};
  place.GridPoint = GeoToGrid(place.Point);
  try {
    // A list that cannot be sorted keeps the stations of the place before.
    if (!MasterSpotList.empty()) ComputeNearestSpots(MasterSpotList, place.Point, place.Nearest);
  } catch (const std::exception& e) {
    AddErrorLog(QStringLiteral("TMainForm.SetNearestSpots"), e);
  }
  FPlace = place;
  // The place is published as one value, so no thread sees one place's point with another's
  // stations.
  SetCurrentPlace(place);
}

void TAcquisition::SetTrevlinIndex(int index) { CurrentTrevlinIndex = index; }

int TAcquisition::TrevlinIndex() const { return CurrentTrevlinIndex.load(); }

void TAcquisition::StartReplay(const TReplayStart& start) {
  FClock.StartReplay(start, FSettings.Delay);
  AddLog(ltInfo, QStringLiteral("TMainForm.StartReplay"),
         FormatDateTime(QStringLiteral("yyyy/mm/dd hh:nn:ss"), start.From) + QStringLiteral(" x%1").arg(start.Speed));
}

void TAcquisition::ReturnToLive() { FClock.ReturnToLive(FSettings.Delay); }

bool TAcquisition::RecordNextMinutes() { return ::RecordNextMinutes(); }

QString TAcquisition::RecordingName() const { return EventRecordingName(); }

void TAcquisition::RecordAlert(const TAlertEvent& event) {
  if (FTrace) FTrace->WriteAlert(event);
  AddLog(ltAlert, event.Label, event.Title + u' ' + event.Message);
}

bool TAcquisition::WarningActive() const { return EEWActive.load(); }

bool TAcquisition::ClockSynced() const { return ::ClockSynced.load(); }

QString TAcquisition::MonitorFailure() const { return LastMonitorFailure(); }

// Each counter is loaded on its own, so the set is not taken at a single instant.
TAcquisitionCounters TAcquisition::Counters() const {
  return {FetchCount.load(), ErrorCount.load(),          RetryCount.load(),  RequestCount.load(),
          ImageCount.load(), EEWParseCount.load(),       EstIntCount.load(), PSWavesCount.load(),
          SpotCount.load(),  FullColorSearchCount.load()};
}

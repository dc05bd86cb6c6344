#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <set>

#include "AccessGlobals.h"
#include "DateTime.h"
#include "EventRecorder.h"
#include "Folders.h"
#include "Log.h"
#include "RecordedEvents.h"

namespace {

TDateTime Second(int second) { return IncMilliSecond(EncodeDateTime(2026, 12, 12, 12, 0, 0), second * 1000LL); }
QString Stamp(int second) { return FormatDateTime("yyyymmddhhnnss", Second(second)); }

QString ImagePath(int second) { return "data/map_img/RealTimeImg/jma_s/20261212/" + Stamp(second) + ".jma_s.gif"; }
QString EEWPath(int second) { return "webservice/hypo/eew/" + Stamp(second) + ".json"; }
QByteArray Body(int second) { return "GIF89a body of " + Stamp(second).toLatin1(); }

class EventRecorder : public ::testing::Test {
 protected:
  void SetUp() override { CreateLogQueue(); }
  void TearDown() override {
    Recorder.reset();
    FreeLogQueue();
    RequestTimeline = 0;
  }

  // The bodies of one second as the workers hand them over: an image and the EEW document.
  void Offer(int second) {
    Recorder->Offer(Second(second), "http://127.0.0.1:1/" + ImagePath(second), Body(second));
    Recorder->Offer(Second(second), "http://127.0.0.1:1/" + EEWPath(second) + "?jQuery(" + Stamp(second) + ")",
                    "{\"second\": " + QByteArray::number(second) + "}");
  }
  void OfferRange(int from, int to) {
    for (int second = from; second <= to; ++second) Offer(second);
  }
  // Writes what is queued: the recorder is gone afterwards.
  void Finish() { Recorder.reset(); }

  // The seconds recorded below Capture/<name>/service, of the images and of the EEW documents.
  std::set<int> RecordedSeconds(const QString& name, bool eew = false) const {
    std::set<int> seconds;
    for (int second = -200; second <= 400; ++second)
      if (QFile::exists(Service(name) + (eew ? EEWPath(second) : ImagePath(second)))) seconds.insert(second);
    return seconds;
  }
  QString Service(const QString& name) const { return Capture + u'/' + name + "/service/"; }
  static std::set<int> Range(int from, int to) {
    std::set<int> seconds;
    for (int second = from; second <= to; ++second) seconds.insert(second);
    return seconds;
  }
  int ErrorLines() {
    int lines = 0;
    while (auto rec = PopQueue(LogQueue.load())) lines += rec->LogType == ltError;
    return lines;
  }

  QTemporaryDir Root;
  QString Capture = Root.filePath("Capture");
  std::unique_ptr<TEventRecorder> Recorder = std::make_unique<TEventRecorder>(Capture, TRecorderSettings{});
};

// Two monitors of one folder set: the first holds the capture folder, the second records nothing and says
// so; once the first has gone, a new one records again.
TEST_F(EventRecorder, OneRecorderPerCaptureFolder) {
  auto second = std::make_unique<TEventRecorder>(Capture, TRecorderSettings{});
  OfferRange(0, 9);
  Recorder->WarningReport("20261212120005");
  EXPECT_EQ(Recorder->RecordingName(), "20261212120005");
  second->Offer(Second(5), "http://127.0.0.1:1/" + ImagePath(5), Body(5));
  second->WarningReport("20261212120005");
  EXPECT_TRUE(second->RecordingName().isEmpty());
  EXPECT_FALSE(second->RecordNextMinutes());
  EXPECT_EQ(ErrorLines(), 1);
  second.reset();
  Finish();
  EXPECT_EQ(RecordedSeconds("20261212120005"), Range(0, 9));
  Recorder = std::make_unique<TEventRecorder>(Capture, TRecorderSettings{});
  EXPECT_TRUE(Recorder->RecordNextMinutes());
}

// The minute before the warning, the warning, and the minute after it, each file under its service path.
TEST_F(EventRecorder, RecordsTheMinuteBeforeAWarningUntilAMinuteAfterIt) {
  OfferRange(0, 69);
  Recorder->WarningReport("20261212120110");
  EXPECT_EQ(Recorder->RecordingName(), "20261212120110");
  OfferRange(70, 79);
  Recorder->WarningReport("20261212120110");  // later reports keep the recording going
  Recorder->WarningEnded(Second(80));
  OfferRange(80, 150);
  EXPECT_TRUE(Recorder->RecordingName().isEmpty());
  Finish();

  EXPECT_EQ(RecordedSeconds("20261212120110"), Range(10, 140));
  EXPECT_EQ(RecordedSeconds("20261212120110", true), Range(10, 140));
  QFile image(Service("20261212120110") + ImagePath(10));
  ASSERT_TRUE(image.open(QIODevice::ReadOnly));
  EXPECT_EQ(image.readAll(), Body(10));
}

// A warning long after the last body: only what lies within 60 s of the newest body is remembered.
// A run on the simulator marks each recording it makes, so that playing it again shows it as simulated;
// a run on the real service marks none.
TEST_F(EventRecorder, RecordingsOfTheSimulatorAreMarkedAsSuch) {
  for (const bool simulated : {true, false}) {
    SCOPED_TRACE(simulated);
    SetRecordingsSimulated(simulated);
    Recorder = std::make_unique<TEventRecorder>(Capture, TRecorderSettings{});
    const QString name = simulated ? "20261212120005" : "20261212120006";
    OfferRange(0, 9);
    Recorder->WarningReport(name);
    Finish();
    SetRecordingsSimulated(false);
    EXPECT_FALSE(RecordedSeconds(name).empty());
    EXPECT_EQ(QFile::exists(Service(name) + SimulatedRecordingMarker), simulated);
    // Read back from the recording's folder or from its service folder, as --replay-dir takes either.
    EXPECT_EQ(IsSimulatedRecording(Capture + u'/' + name), simulated);
    EXPECT_EQ(IsSimulatedRecording(Service(name)), simulated);
  }
  EXPECT_FALSE(IsSimulatedRecording(Root.filePath("missing")));
}

TEST_F(EventRecorder, MemoryHoldsTheLastSixtySeconds) {
  OfferRange(0, 5);
  OfferRange(100, 130);
  Recorder->WarningReport("A");
  Finish();
  EXPECT_EQ(RecordedSeconds("A"), Range(100, 130));
}

// A second warning starting within the first one's last minute goes on in the same folder.
TEST_F(EventRecorder, WarningWithinTheLastMinuteContinuesTheRecording) {
  Recorder->WarningReport("A");
  OfferRange(0, 10);
  Recorder->WarningEnded(Second(10));
  OfferRange(11, 30);
  Recorder->WarningReport("B");
  OfferRange(31, 40);
  Recorder->WarningEnded(Second(40));
  OfferRange(41, 101);
  Finish();
  EXPECT_EQ(RecordedSeconds("A"), Range(0, 100));
  EXPECT_FALSE(QDir(Capture + "/B").exists());
}

TEST_F(EventRecorder, NextMinutesOnDemandWithTheMinuteBefore) {
  OfferRange(0, 9);
  EXPECT_TRUE(Recorder->RecordNextMinutes(1));
  EXPECT_EQ(Recorder->RecordingName(), "Manual-20261212-120009");
  OfferRange(10, 80);
  Finish();
  EXPECT_EQ(RecordedSeconds("Manual-20261212-120009"), Range(0, 69));
}

// Report ids and URL paths are network text: whatever they hold, every file lands below Capture.
TEST_F(EventRecorder, HostileIdsAndPathsStayInsideCapture) {
  const QString ids[] = {"../../etc", "..", "", "a/b\\c", "C:\\Windows", QString(600, u'.'), "id\nwith\0null"};
  int second = 0;
  for (const QString& id : ids) {
    Recorder->WarningReport(id);
    EXPECT_EQ(Recorder->RecordingName(), SafeFileName(id)) << id.toStdString();
    Offer(++second);
    Recorder->Offer(Second(second), "http://127.0.0.1:1/data/../../../escape.gif", "x");
    Recorder->Offer(Second(second), "http://127.0.0.1:1/data/%2e%2e/%2e%2e/escape.gif", "x");
    Recorder->WarningEnded(Second(second));
    second += 61;
    Offer(second);  // ends the recording
  }
  Finish();
  QDirIterator files(Root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  int count = 0;
  while (files.hasNext()) {
    const QString file = QDir::cleanPath(files.next());
    EXPECT_TRUE(file.startsWith(Capture + u'/')) << file.toStdString();
    EXPECT_FALSE(file.contains("escape")) << file.toStdString();
    ++count;
  }
  EXPECT_GT(count, 0);
}

// Off, or while the program replays, nothing is recorded.
TEST_F(EventRecorder, NothingWhileOffOrReplaying) {
  Recorder->Configure({false, 500});
  OfferRange(0, 5);
  Recorder->WarningReport("Off");
  EXPECT_FALSE(Recorder->RecordNextMinutes());

  Recorder->Configure({true, 500});
  RequestTimeline = 3;
  OfferRange(10, 15);
  Recorder->WarningReport("Replay");
  EXPECT_FALSE(Recorder->RecordNextMinutes());
  Finish();
  EXPECT_FALSE(QDir(Capture).exists());
}

// Switching off while recording ends the recording; what was written stays.
TEST_F(EventRecorder, SwitchingOffEndsTheRecording) {
  Recorder->WarningReport("A");
  OfferRange(0, 4);
  Recorder->Configure({false, 500});
  OfferRange(5, 9);
  Recorder->Configure({true, 500});
  OfferRange(10, 14);
  Finish();
  EXPECT_EQ(RecordedSeconds("A"), Range(0, 4));
}

// A folder that cannot be made: one log line per recording, and the monitor goes on.
TEST_F(EventRecorder, UnwritableFolderIsLoggedOncePerRecording) {
  QFile blocker(Root.filePath("not-a-folder"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  Recorder = std::make_unique<TEventRecorder>(blocker.fileName() + "/Capture", TRecorderSettings{});
  for (const char* id : {"A", "B"}) {
    Recorder->WarningReport(id);
    OfferRange(0, 20);
    Recorder->WarningEnded(Second(20));
    OfferRange(21, 81);
    OfferRange(150, 150);  // ends the recording
  }
  Finish();
  EXPECT_EQ(ErrorLines(), 2);
}

class RecorderBudget : public EventRecorder {
 protected:
  // A recording made earlier, of one file of the given size, written the given hours ago.
  void OldRecording(const QString& name, int kilobytes, int hoursAgo) {
    ASSERT_TRUE(QDir().mkpath(Service(name) + "data"));
    QFile file(Service(name) + "data/old.gif");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(kilobytes * 1024, 'x'));
    file.setFileTime(QDateTime::currentDateTime().addSecs(-3600LL * hoursAgo), QFileDevice::FileModificationTime);
  }
  // Bodies of 100 KB for the seconds.
  void OfferLarge(int from, int to) {
    for (int second = from; second <= to; ++second)
      Recorder->Offer(Second(second), "http://127.0.0.1:1/" + ImagePath(second), QByteArray(100 * 1024, 'y'));
  }
};

// Beyond the budget the oldest recordings go first; screenshots beside a recording stay.
TEST_F(RecorderBudget, OldestRecordingsGoFirst) {
  OldRecording("Oldest", 400, 48);
  OldRecording("Older", 400, 24);
  OldRecording("Recent", 100, 1);
  QFile screenshot(Capture + "/Oldest/screenshot.png");
  ASSERT_TRUE(screenshot.open(QIODevice::WriteOnly));
  screenshot.close();
  Recorder->Configure({true, 1});  // 1 MB: 900 KB are taken already

  Recorder->WarningReport("New");
  OfferLarge(0, 5);  // 600 KB
  Finish();
  EXPECT_EQ(RecordedSeconds("New"), Range(0, 5));
  EXPECT_FALSE(QDir(Service("Oldest")).exists());
  EXPECT_TRUE(screenshot.exists());
  EXPECT_FALSE(QDir(Capture + "/Older").exists());
  EXPECT_TRUE(QDir(Service("Recent")).exists());
}

// A recording larger than the whole budget keeps what it has written and stops, logged once.
TEST_F(RecorderBudget, RecordingBeyondTheWholeBudgetStops) {
  Recorder->Configure({true, 1});
  Recorder->WarningReport("Huge");
  OfferLarge(0, 19);  // 2 MB
  Finish();
  EXPECT_EQ(RecordedSeconds("Huge"), Range(0, 9));
  EXPECT_EQ(ErrorLines(), 1);
}

}  // namespace

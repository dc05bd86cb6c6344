// The main loop's steps on a clock of the test's: the warning page, the frame clock (a backward clock
// step included), the log files, stale stations and list, the stale mark and its trace lines, the
// counters and the clock shown.

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTimer>

#include "Clock.h"
#include "ColorScale.h"
#include "DateTime.h"
#include "Log.h"
#include "WindowTesting.h"

namespace {

class MainLoop : public TWindowTest {
 protected:
  void SetUp() override {
    TWindowTest::SetUp();
    FNow = EncodeDateTime(2026, 12, 12, 12, 0, 5, 500);
    ClockSynced = true;
  }
  void TearDown() override {
    ClockSynced = false;
    NextAccessTime = 0;
    RequestTime = 0;
    TWindowTest::TearDown();
  }
  std::unique_ptr<TMainForm> NewClockedForm(std::FILE* trace = nullptr) {
    TFormOptions options = Alone();
    options.Now = [this] { return FNow; };
    options.Trace = trace;
    return NewForm(options);
  }
  void Advance(int ms) { FNow = IncMilliSecond(FNow, ms); }
  // Ticks of 200 ms for the given time.
  void Run(TMainForm& form, int ms) {
    for (int t = 0; t < ms; t += 200) {
      Advance(200);
      form.MainLoopTimer();
    }
  }
  TDateTime FNow = 0;
};

TSpotList OneStation(int x, int y, int scale) {
  TSpotList list;
  auto station = std::make_unique<TTrevlinRec>();
  station->DispPoint = {x, y};
  station->Scale = scale;
  list.push_back(std::move(station));
  return list;
}

TEST_F(MainLoop, StationsAndListGoStaleAfterMoreThanFourSeconds) {
  auto form = NewClockedForm();
  form->UpdateTrevlinSpots(OneStation(300, 200, 70), FNow, KIjma_s);
  EXPECT_EQ(form->MonitorBitmap().pixel(300, 200), ScaleColors[70]);
  EXPECT_EQ(form->MainBitmap().pixel(300, 200), ScaleColors[70]);
  auto* list = Child<QFrame>(form.get(), "ShindoListBase");
  list->show();
  form->SetLastListShindoTime(FNow);
  Run(*form, 4800);  // 4.8 s: four whole seconds, not more
  EXPECT_EQ(form->MonitorBitmap().pixel(300, 200), ScaleColors[70]);
  EXPECT_FALSE(list->isHidden());
  Run(*form, 400);
  EXPECT_EQ(qAlpha(form->MonitorBitmap().pixel(300, 200)), 0);
  // Nothing else composes the map while no images come: the dots leave the screen at once.
  EXPECT_NE(form->MainBitmap().pixel(300, 200), ScaleColors[70]);
  EXPECT_TRUE(list->isHidden());
  form->UpdateTrevlinSpots(OneStation(300, 200, 70), FNow, KIjma_s);
  form->MainLoopTimer();
  EXPECT_EQ(form->MainBitmap().pixel(300, 200), ScaleColors[70]);
}

// The trace's lines of the given call.
QStringList TraceCalls(std::FILE* trace, const char* call) {
  std::rewind(trace);
  QStringList found;
  char line[4096];
  while (std::fgets(line, sizeof line, trace))
    if (QString::fromUtf8(line).contains(QStringLiteral("\"call\":\"%1\"").arg(QLatin1String(call))))
      found << QString::fromUtf8(line);
  std::fseek(trace, 0, SEEK_END);
  return found;
}

TEST_F(MainLoop, TimeBoxMarksDataOlderThanFiveSecondsUntilAFreshSecond) {
  THosts hosts;
  hosts.Monitor = QStringLiteral("127.0.0.1:1");
  SetHosts(hosts);
  SetLastMonitorFailure(QStringLiteral("Couldn't connect to server"));
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> trace(std::tmpfile(), &std::fclose);
  ASSERT_TRUE(trace);
  auto form = NewClockedForm(trace.get());
  auto* mark = Child<QLabel>(form.get(), "StaleLabel");
  auto* services = Child<QLabel>(form.get(), "UnconfiguredLabel");
  auto* message = Child<QLabel>(form.get(), "NoServiceLabel");
  auto* timeBox = Child<QFrame>(form.get(), "Rectangle9");
  form->show();
  const int currentHeight = timeBox->height();
  // Nothing has ever come: five seconds are allowed, not more.
  Run(*form, 5000);
  EXPECT_TRUE(mark->isHidden());
  EXPECT_FALSE(services->text().contains(QStringLiteral("応答のないサービス")));
  EXPECT_TRUE(message->isHidden());
  Run(*form, 200);
  EXPECT_FALSE(mark->isHidden());
  EXPECT_EQ(mark->text(), QStringLiteral("受信なし 5 秒"));
  EXPECT_GT(timeBox->height(), currentHeight);  // the box makes room for the mark
  EXPECT_TRUE(services->text().contains(QStringLiteral("応答のないサービス: モニタサービス (127.0.0.1:1)")));
  EXPECT_FALSE(message->isHidden());
  EXPECT_TRUE(message->text().contains(QStringLiteral("モニタサービス (127.0.0.1:1) から応答がありません")));
  EXPECT_TRUE(message->text().contains(QStringLiteral("接続できません")));
  Run(*form, 7000);
  EXPECT_EQ(mark->text(), QStringLiteral("受信なし 12 秒"));  // counting up
  ASSERT_EQ(TraceCalls(trace.get(), "Stale").size(), 1);      // told once, when it starts
  EXPECT_TRUE(TraceCalls(trace.get(), "Stale")[0].contains(QStringLiteral("\"seconds\":5")));

  // A fresh second ends it at once, without waiting for the loop.
  form->UpdateTrevlinSpots(OneStation(300, 200, 70), FNow, KIjma_s);
  EXPECT_TRUE(mark->isHidden());
  EXPECT_EQ(timeBox->height(), currentHeight);
  EXPECT_TRUE(message->isHidden());
  EXPECT_FALSE(services->text().contains(QStringLiteral("応答のないサービス")));
  const QStringList fresh = TraceCalls(trace.get(), "Fresh");
  ASSERT_EQ(fresh.size(), 1);
  EXPECT_TRUE(fresh[0].contains(QStringLiteral("\"staleSeconds\":12")));
  // And the count starts again from that second.
  Run(*form, 5000);
  EXPECT_TRUE(mark->isHidden());
  Run(*form, 200);
  EXPECT_EQ(mark->text(), QStringLiteral("受信なし 5 秒"));
  EXPECT_EQ(TraceCalls(trace.get(), "Stale").size(), 2);
  SetLastMonitorFailure({});
}

TEST_F(MainLoop, UnconfiguredMonitorIsNamedAndNeverCalledSilent) {
  auto form = NewClockedForm();
  Run(*form, 6000);
  auto* message = Child<QLabel>(form.get(), "NoServiceLabel");
  EXPECT_FALSE(message->isHidden());
  EXPECT_TRUE(message->text().contains(QStringLiteral("設定されていない")));
  const QString services = Child<QLabel>(form.get(), "UnconfiguredLabel")->text();
  EXPECT_TRUE(services.contains(QStringLiteral("未設定のサービス: モニタサービス")));
  EXPECT_FALSE(services.contains(QStringLiteral("応答のない")));
}

TEST_F(MainLoop, WarningPageComesUpOncePerWarning) {
  auto form = NewClockedForm();
  auto* pages = Child<QStackedWidget>(form.get(), "TabControl1");
  pages->setCurrentIndex(4);
  EEWActive = true;
  form->MainLoopTimer();
  EXPECT_EQ(pages->currentIndex(), 1);
  pages->setCurrentIndex(4);  // the user goes back during the same warning
  Run(*form, 1000);
  EXPECT_EQ(pages->currentIndex(), 4);
  EEWActive = false;
  form->MainLoopTimer();
  EXPECT_EQ(pages->currentIndex(), 4);
  EEWActive = true;
  form->MainLoopTimer();
  EXPECT_EQ(pages->currentIndex(), 1);
}

TEST_F(MainLoop, FrameClockAdvancesOncePerSecondAndSurvivesABackwardStep) {
  auto form = NewClockedForm();
  form->SetTrevlinTime();
  EXPECT_EQ(DateTimeToMilliseconds(RequestTime.load()), DateTimeToMilliseconds(EncodeDateTime(2026, 12, 12, 12, 0, 5)));
  Run(*form, 3000);
  EXPECT_EQ(DateTimeToMilliseconds(RequestTime.load()), DateTimeToMilliseconds(EncodeDateTime(2026, 12, 12, 12, 0, 7)));
  // The clock is set back three minutes (an NTP correction of a fast machine clock).
  Advance(-180000);
  Run(*form, 2000);
  EXPECT_LT(MilliSecondsBetween(RequestTime.load(), FNow), 3000);
  EXPECT_GE(FNow, NextAccessTime.load() - 1.0 / 86400);
}

TEST_F(MainLoop, CountersClockAndLogFilesAreWritten) {
  auto form = NewClockedForm();
  const auto fetched = FetchCount.load();
  FetchCount += 5;
  CreateLogQueue();
  AddLog(ltInfo, QStringLiteral("MainLoopTest"), QStringLiteral("written by the tick"));
  form->MainLoopTimer();
  FreeLogQueue();
  EXPECT_EQ(Child<QLineEdit>(form.get(), "Edit9")->text(), QString::number(fetched + 5));
  EXPECT_EQ(Child<QLineEdit>(form.get(), "Edit29")->text(), QStringLiteral("2026-12-12 12:00:05"));
  EXPECT_TRUE(ReadFile(QStringLiteral("Info.log")).contains(QStringLiteral("MainLoopTest:written by the tick")));
}

TEST_F(MainLoop, StopsReArmingOnceTerminating) {
  auto form = NewClockedForm();
  auto* timer = Child<QTimer>(form.get(), "MainLoop");
  form->MainLoopTimer();
  EXPECT_TRUE(timer->isActive());
  Terminating = true;
  form->MainLoopTimer();
  EXPECT_FALSE(timer->isActive());
}

}  // namespace

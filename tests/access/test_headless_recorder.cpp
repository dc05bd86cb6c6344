/*
 * Checks what a headless recorder writes to a stream and what a frame clock remembers. The tests
 * point a recorder at a temporary file, make calls on it, then read the file back as one JSON
 * object per line. Each line is checked for its fields, including the mode taken from the global
 * timeline. The tests share process-wide timing globals, and each test sets the ones it touched
 * back to zero for later tests.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "AccessGlobals.h"
#include "Clock.h"
#include "DateTime.h"
#include "FrameClock.h"
#include "HeadlessRecorder.h"

namespace {

std::vector<QJsonObject> ReadLines(std::FILE* file) {
  // The recorder's writes leave the position at the end of the file, so reading must start over
  // from the beginning.
  std::rewind(file);
  std::vector<QJsonObject> lines;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, file)) lines.push_back(QJsonDocument::fromJson(buffer).object());
  return lines;
}

TEST(HeadlessRecorder, OneLinePerHandOverNamedByIt) {
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  const TDateTime now = AdjustedNow();
  // The time source is frozen at now, so the step computed below with the same inputs is the one
  // SetTrevlinTime stored.
  TFrameClock clock([now] { return now; });
  clock.SetTrevlinTime(1300);
  const TDateTime second = ComputeFrameStep(now, 1300, ClockSynced.load()).RequestTime;
  THeadlessRecorder recorder(out, &clock);

  TSpotList spots;
  // The expectations count two of these four as coloured and let only 57 into the maximum and the
  // sum, so 255 and -1 stay out of both.
  for (int scale : {255, -1, 0, 57}) {
    spots.push_back(std::make_unique<TTrevlinRec>());
    spots.back()->Scale = scale;
  }
  recorder.UpdateTrevlinSpots(spots, second, KIjma_s);
  TAreaList areas;
  for (int i = 0; i < 6; ++i) {
    areas.push_back(std::make_unique<TAreaRec>());
    areas.back()->Name = QString("area %1").arg(i);
    // Scales run from 60 down to 55; the recorded top list keeps four of the six and starts with
    // 60, the largest.
    areas.back()->Scale = 60 - i;
  }
  recorder.UpdateShindoList(areas, 3, 45, 0xFF00FF00);
  TEEWRec rec;
  rec.ReportID = "20261212120003";
  rec.ReportNo = 7;
  rec.Magnitude = 5.7f;
  recorder.UpdateEEWDetails(rec);
  recorder.ResetEEWDetails();
  recorder.WriteCounters();

  const auto lines = ReadLines(out);
  std::fclose(out);
  // Reset before the fatal assertion below, which would otherwise return early and leave the
  // globals set for later tests.
  NextAccessTime = 0;
  RequestTime = 0;
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0]["call"], "UpdateTrevlinSpots");
  EXPECT_EQ(lines[0]["coloured"], 2);
  EXPECT_EQ(lines[0]["maxScale"], 57);
  EXPECT_EQ(lines[0]["scaleSum"], 57);
  EXPECT_EQ(lines[0]["kind"], "jma_s");
  EXPECT_TRUE(lines[0].contains("latencyMs"));
  EXPECT_EQ(lines[1]["call"], "UpdateShindoList");
  EXPECT_EQ(lines[1]["top"].toArray().size(), 4);
  EXPECT_EQ(lines[1]["top"].toArray()[0].toObject()["scale"], 60);
  // The last argument is written as eight upper-case hex digits.
  EXPECT_EQ(lines[1]["placeColor"], "FF00FF00");
  EXPECT_EQ(lines[2]["call"], "UpdateEEWDetails");
  EXPECT_EQ(lines[2]["reportNo"], 7);
  EXPECT_EQ(lines[2]["magnitude"], 5.7);
  EXPECT_EQ(lines[3]["call"], "ResetEEWDetails");
  EXPECT_EQ(lines[4]["call"], "Counters");
  EXPECT_TRUE(lines[4].contains("fetch"));
  for (const auto& line : lines) EXPECT_EQ(line["mode"], "live");
}

TEST(HeadlessRecorder, LinesSayWhenTheSecondsAreReplayed) {
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  // ResetEEWDetails is expected to write its line even with no clock.
  THeadlessRecorder recorder(out, nullptr);
  // Any non-zero timeline marks the line as replayed and zero marks it live; setting it back also
  // leaves the global at zero for later tests.
  RequestTimeline = 4;
  recorder.ResetEEWDetails();
  RequestTimeline = 0;
  recorder.ResetEEWDetails();
  const auto lines = ReadLines(out);
  std::fclose(out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["mode"], "replay");
  EXPECT_EQ(lines[1]["mode"], "live");
}

TEST(FrameClock, RemembersWhenEachRecentSecondWasDue) {
  TDateTime now = EncodeDateTime(2026, 12, 12, 12, 0, 5, 500);
  TFrameClock clock([&now] { return now; });
  // The time source reads now by reference, and the comma expression advances it after each call,
  // so the 20 calls fall one second apart from 12:00:05.500 to 12:00:24.500 and now ends at
  // 12:00:25.500.
  for (int step = 0; step < 20; ++step, now = IncMilliSecond(now, 1000)) clock.SetTrevlinTime(1300);
  // Stepping back one second gives the time of the last call, so ComputeFrameStep reproduces the
  // step that call stored.
  const TFrameStep last = ComputeFrameStep(IncMilliSecond(now, -1000), 1300, ClockSynced.load());
  EXPECT_EQ(clock.AccessTimeOf(last.RequestTime), last.NextAccessTime);
  EXPECT_EQ(clock.AccessTimeOf(IncMilliSecond(last.RequestTime, -19000)), 0);  // older than the last 16
  // No call was made for the second after the last one, so nothing is remembered for it.
  EXPECT_EQ(clock.AccessTimeOf(IncMilliSecond(last.RequestTime, 1000)), 0);
  NextAccessTime = 0;
  RequestTime = 0;
}

}  // namespace

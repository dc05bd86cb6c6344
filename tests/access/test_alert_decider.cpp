// The alert decisions as tables of hand-over sequences, and the view that feeds them.

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <variant>

#include "AlertDecider.h"
#include "AlertingView.h"
#include "FakeView.h"
#include "HeadlessRecorder.h"
#include "TimeShift.h"

namespace {

// Drives TAlertDecider, and the TAlertingView that puts it in front of a view, with hand-overs and
// checks what each one gives. The table test gives every case a fresh decider and feeds the case's
// steps in order through Feed with their clock values. It compares a one-line Summary of each
// returned event with the expected text. Further tests check the texts an event carries, how many
// report sequences the decider keeps, how drills and replays are marked, and that each sound has a
// resource. The view tests record alerts and view calls in the order they happen and switch
// between live and replay timelines through PublishTimeShift.
struct TReport {
  const char* Id;
  int No;
  bool Alert = false;
  const char* MaxShindo = "";
  bool Cancel = false;
  bool Training = false;
  bool Replayed = false;
};
// An end of the warning; Feed hands it to OnEnd, which takes no time, so the step's AtMs does not
// matter for it.
struct TEnd {};
// An intensity scale at the user's place, passed to OnPlaceScale; at the default class the table
// sounds from 55 upward and never for -1 or 255.
struct TPlace {
  int Scale;
  bool Replayed = false;
};
using TInput = std::variant<TReport, TEnd, TPlace>;

// One hand-over; AtMs is the decider's clock in milliseconds and grows or stays equal along each
// case.
struct TStep {
  std::int64_t AtMs;
  TInput Input;
  // "-" for no event, else the kind, the sound and "!" when the sound starts: "upgrade warning!".
  const char* Expected;
};

// ShakingClass goes to the decider's constructor; the 5弱 case sets 5, which moves the lowest
// sounding scale from 55 to 75.
struct TCase {
  const char* Name;
  std::vector<TStep> Steps;
  int ShakingClass = TAlertSettings{}.ShakingClass;
};

// Every record has the same epicentre and magnitude, so messages such as "三陸沖 M7.9 最大震度6弱" can be
// written out in the expectations.
TEEWRec Rec(const TReport& r) {
  TEEWRec rec;
  rec.ReportID = QString::fromUtf8(r.Id);
  rec.ReportNo = r.No;
  rec.IsAlert = r.Alert;
  rec.IsCancel = r.Cancel;
  rec.IsTraining = r.Training;
  rec.MaxShindo = QString::fromUtf8(r.MaxShindo);
  rec.EpicenterName = QStringLiteral("三陸沖");
  rec.Magnitude = 7.9f;
  return rec;
}

// Dispatches on the variant's alternative; anything that is neither a report nor a place scale is
// a TEnd.
std::optional<TAlertEvent> Feed(TAlertDecider& decider, const TStep& step) {
  if (const auto* report = std::get_if<TReport>(&step.Input))
    return decider.OnReport(Rec(*report), step.AtMs, report->Replayed);
  if (const auto* place = std::get_if<TPlace>(&step.Input))
    return decider.OnPlaceScale(place->Scale, step.AtMs, place->Replayed);
  return decider.OnEnd();
}

// An event whose sound is told but not started drops the "!", and no event at all gives "-".
std::string Summary(const std::optional<TAlertEvent>& event) {
  if (!event) return "-";
  return (AlertKindName(event->Kind) + u' ' + AlertSoundName(event->Sound) + (event->StartSound ? "!" : ""))
      .toStdString();
}

// Shared by several cases, so feeding it twice is the very same report: number 1 of sequence A.
const TReport Forecast3{"A", 1, false, "3"};

TEST(AlertDecider, ReportSequencesGiveEachEventOnce) {
  // In the burst case the 3 s gap counts from the last started sound: the warnings at 1200 and
  // 4200 sound, 3000 ms apart, while the one at 4199 does not. A weaker or equal sound inside the
  // gap is told without "!" and is never played later. Shaking sounds again only 60000 ms after it
  // last sounded, and shaking inside that minute gives no event at all. Report ids match without
  // regard to case, so "a" counts as A.
  const TCase cases[] = {
      {"new forecast", {{0, Forecast3, "forecast forecast!"}}},
      {"new warning", {{0, TReport{"A", 1, true, "5弱"}, "warning warning!"}}},
      {"same report again, and an older one",
       {{0, Forecast3, "forecast forecast!"},
        {5000, Forecast3, "-"},
        {9000, TReport{"A", 0, true, "7"}, "-"},
        {13000, TReport{"a", 1, true, "7"}, "-"}}},
      {"upgrade from forecast to warning cuts in on the forecast sound",
       {{0, Forecast3, "forecast forecast!"}, {1000, TReport{"A", 2, true, "3"}, "upgrade warning!"}}},
      {"class rise of the warning, only above the highest announced",
       {{0, TReport{"A", 1, true, "4"}, "warning warning!"},
        {4000, TReport{"A", 2, true, "4"}, "-"},
        {8000, TReport{"A", 3, true, "5弱"}, "upgrade warning!"},
        {12000, TReport{"A", 4, true, "4"}, "-"},
        {16000, TReport{"A", 5, true, "5弱"}, "-"},
        {20000, TReport{"A", 6, true, "6強"}, "upgrade warning!"}}},
      {"class rise of a forecast, then the warning without a rise",
       {{0, TReport{"A", 1, false, ""}, "forecast forecast!"},
        {4000, TReport{"A", 2, false, "不明"}, "-"},
        {8000, TReport{"A", 3, false, "4"}, "upgrade forecast!"},
        {12000, TReport{"A", 4, true, "4"}, "upgrade warning!"},
        {16000, TReport{"A", 5, false, "4"}, "-"},
        {20000, TReport{"A", 6, true, "4"}, "-"}}},
      {"cancel is told without sound and silences the sequence",
       {{0, TReport{"A", 1, true, "4"}, "warning warning!"},
        {5000, TReport{"A", 2, false, "", true}, "cancel none"},
        {6000, TReport{"A", 3, true, "7"}, "-"},
        {7000, TReport{"A", 4, false, "", true}, "-"}}},
      {"a sequence that starts with its cancel", {{0, TReport{"A", 1, false, "", true}, "cancel none"}}},
      {"training never sounds the warning",
       {{0, TReport{"T", 1, true, "5弱", false, true}, "warning forecast!"},
        {5000, TReport{"T", 2, true, "6弱", false, true}, "upgrade forecast!"},
        {9000, TReport{"T", 3, false, "", true, true}, "cancel none"},
        {9500, TReport{"A", 1, true, "4"}, "warning warning!"}}},
      {"a replay never sounds louder than a forecast",
       {{0, TReport{"R", 1, true, "5弱", false, false, true}, "warning forecast!"},
        {1000, TPlace{62, true}, "shaking forecast"},
        {5000, TReport{"R", 2, true, "6弱", false, false, true}, "upgrade forecast!"},
        {6000, TReport{"R", 3, false, "", true, false, true}, "cancel none"},
        {6500, TReport{"A", 1, true, "4"}, "warning warning!"},
        {70000, TPlace{62, true}, "shaking forecast!"}}},
      {"warning end once after reports, then a new sequence",
       {{0, TEnd{}, "-"},
        {0, Forecast3, "forecast forecast!"},
        {40000, TEnd{}, "end none"},
        {41000, TEnd{}, "-"},
        {50000, TReport{"B", 1, false, "2"}, "forecast forecast!"},
        {60000, TReport{"A", 2, false, "3"}, "-"},
        {90000, TEnd{}, "end none"}}},
      {"shaking above and below the threshold, at most once a minute",
       {{0, TPlace{54}, "-"},
        {1000, TPlace{55}, "shaking shaking!"},
        {2000, TPlace{64}, "-"},
        {10000, TPlace{40}, "-"},
        {30000, TPlace{56}, "-"},
        {60999, TPlace{99}, "-"},
        {61000, TPlace{99}, "shaking shaking!"},
        {62000, TPlace{-1}, "-"},
        {63000, TPlace{255}, "-"},
        {200000, TPlace{60}, "shaking shaking!"}}},
      {"shaking threshold of 5弱",
       {{0, TPlace{74}, "-"}, {1000, TPlace{75}, "shaking shaking!"}, {70000, TPlace{64}, "-"}},
       5},
      {"a burst: the first sound at once, only stronger ones within 3 s",
       {{0, Forecast3, "forecast forecast!"},
        {500, TReport{"A", 2, false, "4"}, "upgrade forecast"},
        {800, TPlace{60}, "shaking shaking!"},
        {1200, TReport{"A", 3, true, "4"}, "upgrade warning!"},
        {2000, TReport{"A", 4, true, "5弱"}, "upgrade warning"},
        {3100, TReport{"B", 1, true, "5強"}, "warning warning"},
        {4199, TReport{"B", 2, true, "6弱"}, "upgrade warning"},
        {4200, TReport{"B", 3, true, "6強"}, "upgrade warning!"}}},
      {"weaker sounds within 3 s of a warning are dropped, not postponed",
       {{0, TReport{"A", 1, true, "4"}, "warning warning!"},
        {1000, TPlace{60}, "shaking shaking"},
        {2000, TReport{"B", 1, false, "3"}, "forecast forecast"},
        {3000, TReport{"C", 1, false, "3"}, "forecast forecast!"},
        {4000, TReport{"C", 2, false, "4"}, "upgrade forecast"}}},
      {"interleaved sequences each get their own events",
       {{0, TReport{"A", 1, false, "3"}, "forecast forecast!"},
        {4000, TReport{"B", 1, false, "2"}, "forecast forecast!"},
        {8000, TReport{"A", 2, true, "3"}, "upgrade warning!"},
        {12000, TReport{"B", 2, false, "3"}, "upgrade forecast!"},
        {16000, TReport{"A", 3, true, "3"}, "-"}}},
  };
  for (const TCase& c : cases) {
    TAlertDecider decider(c.ShakingClass);
    // Each case starts from a fresh decider, so no sequence, sound gap or shaking minute carries
    // over between cases; the message names the case and step that failed.
    for (std::size_t i = 0; i < c.Steps.size(); ++i)
      EXPECT_EQ(Summary(Feed(decider, c.Steps[i])), c.Steps[i].Expected) << c.Name << ", step " << i;
  }
}

TEST(AlertDecider, EventsCarryTheTextsOfTheirNotification) {
  TAlertDecider decider;
  // A new decider shows the idle state text.
  EXPECT_EQ(decider.StateText(), "静穏");

  // The message is region, magnitude with one decimal and maximum intensity: 4.94 is written as
  // M4.9.
  TEEWRec rec = Rec({"A", 1, false, "3"});
  rec.EpicenterName = QStringLiteral("茨城県南部");
  rec.Magnitude = 4.94f;
  auto e = decider.OnReport(rec, 0);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Label, "予報");
  EXPECT_EQ(e->Title, "緊急地震速報（予報）");
  EXPECT_EQ(e->Message, "茨城県南部 M4.9 最大震度3");
  EXPECT_EQ(e->ReportId, "A");
  EXPECT_TRUE(e->Notify);
  EXPECT_FALSE(e->Training);
  // The state text follows the kind and region of the latest report.
  EXPECT_EQ(decider.StateText(), "予報 茨城県南部");

  rec.ReportNo = 2;
  rec.IsAlert = true;
  rec.MaxShindo = QStringLiteral("5弱");
  e = decider.OnReport(rec, 100);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Label, "警報");
  EXPECT_EQ(e->Message, "茨城県南部 M4.9 最大震度5弱");
  EXPECT_EQ(e->ReportNo, 2);
  EXPECT_EQ(decider.StateText(), "警報 茨城県南部");

  // Place scale 77 is told as intensity 5弱, and shaking leaves the state text at the warning.
  e = decider.OnPlaceScale(77, 200);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Label, "揺れ");
  EXPECT_EQ(e->Message, "現在地 震度5弱");
  EXPECT_EQ(e->MaxIntensity, "5弱");
  EXPECT_EQ(decider.StateText(), "警報 茨城県南部");

  // A cancel usually comes without data: the notification has a title only.
  TEEWRec cancel;
  cancel.ReportID = QStringLiteral("B");
  cancel.IsCancel = true;
  e = decider.OnReport(cancel, 300);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Label, "取消");
  EXPECT_EQ(e->Title, "緊急地震速報（取消）");
  EXPECT_EQ(e->Message, "");
  EXPECT_TRUE(e->Notify);
  // After a cancel the state text is the cancel label alone.
  EXPECT_EQ(decider.StateText(), "取消");

  // The drill is a new sequence T, so it gives an event right after the cancel, with Rec's fixed
  // epicentre in its message.
  TEEWRec drill = Rec({"T", 1, true, "6弱", false, true});
  e = decider.OnReport(drill, 400);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Label, "訓練");
  EXPECT_EQ(e->Title, "緊急地震速報（訓練・警報）");
  EXPECT_EQ(e->Message, "三陸沖 M7.9 最大震度6弱");
  EXPECT_TRUE(e->Training);

  // The end carries the region of the last report, the drill's, is not notified, and puts the
  // state back to idle.
  e = decider.OnEnd();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Title, "緊急地震速報 終了");
  EXPECT_EQ(e->Message, "三陸沖");
  EXPECT_FALSE(e->Notify);
  EXPECT_EQ(decider.StateText(), "静穏");
}

TEST(AlertDecider, RemembersOnlyTheMostRecentlyStartedSequences) {
  TAlertDecider decider;
  std::int64_t now = 0;
  // Each call moves the clock on by AlertSoundGapMs, so every new start can sound and the "!"
  // shows whether the id was taken as new.
  const auto firstReportOf = [&](std::size_t sequence) {
    TEEWRec rec = Rec(Forecast3);
    rec.ReportID = QStringLiteral("S%1").arg(sequence);
    return Summary(decider.OnReport(rec, now += AlertSoundGapMs));
  };
  // Starts MaxSequences + 1 sequences, S0 first, so S0 is the one dropped.
  for (std::size_t i = 0; i <= MaxSequences; ++i) ASSERT_EQ(firstReportOf(i), "forecast forecast!") << i;
  // S1 to S64 are remembered; seeing S1 again does not make it any younger.
  EXPECT_EQ(firstReportOf(1), "-");
  // The youngest started sequence is kept as well.
  EXPECT_EQ(firstReportOf(MaxSequences), "-");
  // S0, the oldest started, was dropped: its report starts a sequence anew and drops S1.
  EXPECT_EQ(firstReportOf(0), "forecast forecast!");
  // S1 had become the oldest started once S0 started anew, so it was dropped; its new start now
  // drops S2.
  EXPECT_EQ(firstReportOf(1), "forecast forecast!");
  // S3 is still kept.
  EXPECT_EQ(firstReportOf(3), "-");
  // S0 is kept again after its new start.
  EXPECT_EQ(firstReportOf(0), "-");
}

TEST(AlertDecider, DrillsAndReplaysSayWhatTheyAre) {
  struct TMarkCase {
    TInput Input;
    const char* Label;
    const char* Title;
    const char* Sound;
  };
  // A drill that is also replayed keeps the drill label while its title names both marks; drills
  // and replays play at most the forecast sound, cancels none.
  const TMarkCase cases[] = {
      {TReport{"A", 1, true, "5弱"}, "警報", "緊急地震速報（警報）", "warning"},
      {TReport{"A", 1, true, "5弱", false, true}, "訓練", "緊急地震速報（訓練・警報）", "forecast"},
      {TReport{"A", 1, true, "5弱", false, false, true}, "再生", "緊急地震速報（再生・警報）", "forecast"},
      {TReport{"A", 1, false, "3", false, false, true}, "再生", "緊急地震速報（再生・予報）", "forecast"},
      {TReport{"A", 1, false, "", true, false, true}, "再生", "緊急地震速報（再生・取消）", "none"},
      {TReport{"A", 1, true, "5弱", false, true, true}, "訓練", "緊急地震速報（再生・訓練・警報）", "forecast"},
      {TPlace{62}, "揺れ", "強い揺れ", "shaking"},
      {TPlace{62, true}, "再生", "強い揺れ（再生）", "forecast"},
  };
  for (const TMarkCase& c : cases) {
    TAlertDecider decider;
    // Each input is fed at time 0 to a fresh decider; the expected text of the step is not used
    // here.
    const std::optional<TAlertEvent> e = Feed(decider, {0, c.Input, ""});
    ASSERT_TRUE(e) << c.Title;
    EXPECT_EQ(e->Label, QString::fromUtf8(c.Label)) << c.Title;
    EXPECT_EQ(e->Title, QString::fromUtf8(c.Title)) << c.Title;
    EXPECT_EQ(AlertSoundName(e->Sound), c.Sound) << c.Title;
    const auto* report = std::get_if<TReport>(&c.Input);
    EXPECT_EQ(e->Training, report && report->Training) << c.Title;
    // std::get on TPlace is reached only for inputs that are not reports, which in this table are
    // all place scales.
    EXPECT_EQ(e->Replayed, report ? report->Replayed : std::get<TPlace>(c.Input).Replayed) << c.Title;
  }
}

TEST(AlertDecider, SoundsHaveNamesAndBuiltInResources) {
  // asNone has no resource; the three other sounds open as built-in resources that begin with a
  // RIFF header.
  EXPECT_EQ(AlertSoundResource(asNone), "");
  for (TAlertSound sound : {asForecast, asShaking, asWarning}) {
    QFile file(AlertSoundResource(sound));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << AlertSoundName(sound).toStdString();
    EXPECT_TRUE(file.read(4) == "RIFF") << AlertSoundName(sound).toStdString();
  }
}

// The glue both the window and the headless run use, writing into the headless recorder.
TEST(AlertingView, AlertsGoOutBeforeTheHandOverTheyComeFrom) {
  // The recorder writes one JSON object per line into this temporary file, which is read back
  // after the calls.
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  THeadlessRecorder recorder(out, nullptr);
  TAlertDecider decider;
  std::int64_t now = 0;
  // Alerts go into the same recorder as the view calls, so the file shows both in the order they
  // happened; the clock moves 1000 ms each time it is read.
  TAlertingView view(
      recorder, decider, [&](const TAlertEvent& e) { recorder.WriteAlert(e); }, [&now] { return now += 1000; });

  view.UpdateEEWDetails(Rec({"A", 1, true, "5強"}));
  // The repeated report is still handed on to the view but raises no alert.
  view.UpdateEEWDetails(Rec({"A", 1, true, "5強"}));
  TAreaList areas;
  // Scale 62 gives a shaking alert ahead of the shindo list.
  view.UpdateShindoList(areas, 0, 62, 0xFF000000);
  // The estimated intensity raises no alert.
  view.UpdateEstShindo(40, 0xFF000000);
  // Resetting the details ends the warning, and the end alert is written before the reset.
  view.ResetEEWDetails();
  view.UpdateNTPDisplay("t", "o", "c");

  std::rewind(out);
  std::vector<QJsonObject> lines;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, out)) lines.push_back(QJsonDocument::fromJson(buffer).object());
  std::fclose(out);
  std::vector<QString> calls;
  for (const auto& line : lines)
    calls.push_back(line["call"].toString() + (line.contains("kind") ? " " + line["kind"].toString() : ""));
  EXPECT_EQ(calls, (std::vector<QString>{"Alert warning", "UpdateEEWDetails", "UpdateEEWDetails", "Alert shaking",
                                         "UpdateShindoList", "UpdateEstShindo", "Alert end", "ResetEEWDetails",
                                         "UpdateNTPDisplay"}));
  // The first line is the warning alert, written before the hand-over that caused it.
  const QJsonObject& warning = lines[0];
  EXPECT_EQ(warning["sound"], "warning");
  EXPECT_EQ(warning["startSound"], true);
  EXPECT_EQ(warning["notify"], true);
  EXPECT_EQ(warning["training"], false);
  EXPECT_EQ(warning["replayed"], false);
  EXPECT_EQ(warning["label"], "警報");
  EXPECT_EQ(warning["title"], "緊急地震速報（警報）");
  EXPECT_EQ(warning["message"], "三陸沖 M7.9 最大震度5強");
  EXPECT_EQ(warning["region"], "三陸沖");
  EXPECT_EQ(warning["magnitude"], "7.9");
  EXPECT_EQ(warning["maxIntensity"], "5強");
  EXPECT_EQ(warning["reportId"], "A");
  EXPECT_EQ(warning["reportNo"], 1);
  EXPECT_TRUE(warning.contains("atMs"));
  // The shaking came 2 s after the warning sound: weaker, so it is told but not sounded.
  EXPECT_EQ(lines[3]["startSound"], false);
}

// A replay starting, another replay and the return to live each begin a timeline of their own: the
// sequences seen before are new again, and inside a replay every event says so.
TEST(AlertingView, EveryTimelineDecidesAfreshAndAReplaySaysSo) {
  struct TTimelineStep {
    // Zero is the live timeline, any other value a replay.
    std::uint64_t Timeline;
    TInput Input;
    const char* Expected;  // the summary and the label
  };
  const TReport warning{"A", 1, true, "5強"};
  const TReport raised{"A", 2, true, "6弱"};
  // On timeline 7 the warning seen live is new again and plays only the forecast sound, and
  // timeline 8 starts afresh once more. Back on 0, report number 2 starts its sequence as a
  // warning, not an upgrade. Shaking sounds again at once, but the next shaking on the same
  // timeline gives nothing.
  const TTimelineStep steps[] = {
      {0, warning, "warning warning! 警報"},
      {0, warning, "-"},
      {0, TPlace{62}, "shaking shaking! 揺れ"},
      {7, warning, "warning forecast! 再生"},
      {7, warning, "-"},
      {7, TPlace{62}, "shaking forecast! 再生"},
      {7, raised, "upgrade forecast! 再生"},
      {8, warning, "warning forecast! 再生"},
      {0, raised, "warning warning! 警報"},
      {0, TPlace{62}, "shaking shaking! 揺れ"},
      {0, TPlace{62}, "-"},
  };
  TFakeView inner;
  TAlertDecider decider;
  std::optional<TAlertEvent> last;
  std::int64_t now = 0;
  // The clock moves 4000 ms on each read, more than the 3 s sound gap, so a shaking that follows a
  // warning can still sound.
  TAlertingView view(
      inner, decider, [&last](const TAlertEvent& e) { last = e; }, [&now] { return now += 4000; });
  const TAreaList areas;
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const TTimelineStep& step = steps[i];
    // The step's timeline is published before its hand-over.
    PublishTimeShift({step.Timeline, 0, 0, 1});
    // Cleared so that a step without an event reads as "-".
    last.reset();
    // Reports go through UpdateEEWDetails, place scales through UpdateShindoList.
    if (const auto* report = std::get_if<TReport>(&step.Input))
      view.UpdateEEWDetails(Rec(*report));
    else
      view.UpdateShindoList(areas, 0, std::get<TPlace>(step.Input).Scale, 0xFF000000);
    const std::string label = last ? " " + last->Label.toStdString() : "";
    EXPECT_EQ(Summary(last) + label, step.Expected) << "step " << i;
    if (last) {
      // Every event on a nonzero timeline is marked as replayed.
      EXPECT_EQ(last->Replayed, step.Timeline != 0) << "step " << i;
    }
  }
  // Back to live, so later tests do not run inside a replay.
  PublishTimeShift({});
}

// Leaving a replay in the middle of its warning ends that warning quietly: no live "end" is told of it.
// A warning that ends on its own timeline is told as before.
TEST(AlertingView, AWarningEndsQuietlyWithItsTimeline) {
  TFakeView inner;
  TAlertDecider decider;
  std::vector<TAlertEvent> events;
  TAlertingView view(inner, decider, [&events](const TAlertEvent& e) { events.push_back(e); });
  // Replay timeline 5 is in force while the warning arrives.
  PublishTimeShift({5, 0, 0, 1});
  view.UpdateEEWDetails(Rec({"A", 1, true, "5強"}));
  ASSERT_EQ(events.size(), 1u);
  PublishTimeShift({});  // back to the present
  // The reset comes after the return to live, so the replayed warning ends without an end event.
  view.ResetEEWDetails();
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(decider.StateText(), TAlertDecider().StateText());  // and the tray is quiet again

  // A live warning and its reset give two more events, the last an end on the live timeline.
  view.UpdateEEWDetails(Rec({"B", 1, true, "5強"}));
  view.ResetEEWDetails();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events.back().Kind, aeEnd);
  EXPECT_FALSE(events.back().Replayed);
}

}  // namespace

/*
 * Checks TEEWAccess from the service's text to the view. ParseJson turns a JSON report into a
 * TEEWRec, and the tests cover member conversions, defaults for missing or unreadable values, and
 * epicentres off the globe. They also cover length limits and the member at which a malformed
 * value stops the filling. BuildEEWURL, IsNewReport and GetEEWJson follow: a sequence is shown
 * once per new number, and a no-data answer keeps the warning in force while the last report is 29
 * s old but ends it at 32 s. The thread tests swap in their own request and response queues and
 * change globals that SetUp and TearDown put back.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include "AccessGlobals.h"
#include "Clock.h"
#include "DateTime.h"
#include "EEWAccess.h"
#include "FakeView.h"
#include "Globals.h"
#include "Grid.h"
#include "Hosts.h"
#include "Log.h"
#include "Synchronize.h"
#include "TimeShift.h"

namespace {

// A report document as the service writes it, with members replaced or removed as the case needs.
QString Report(const QJsonObject& changes = {}, const QStringList& removed = {}) {
  // Every value is text, as in the service's document; cases replace a member with other JSON
  // types to test the conversions.
  QJsonObject o{{"report_time", "2022/06/20 10:32:37"},
                {"region_code", ""},
                {"request_time", "20220620103237"},
                {"region_name", "石川県能登地方"},
                {"longitude", "137.3"},
                {"is_cancel", false},
                {"depth", "10km"},
                {"calcintensity", "5強"},
                {"is_final", true},
                {"is_training", false},
                {"latitude", "37.5"},
                {"origin_time", "20220620103134"},
                {"magunitude", "5.7"},
                {"report_num", "13"},
                {"report_id", "20220620103137"},
                {"alertflg", "警報"}};
  // A change replaces a member or adds one the sample lacks.
  for (auto it = changes.begin(); it != changes.end(); ++it) o[it.key()] = it.value();
  for (const auto& name : removed) o.remove(name);
  return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// A no-data answer: a result object and empty report members; GetEEWJson takes it as no report in
// force.
const char NoData[] =
    R"({"result": {"status": "success", "message": "データがありません", "is_auth": true}, "report_time": "", )"
    R"("region_code": "", "request_time": "20220620103100", "latitude": "", "report_id": ""})";

class EEWParse : public ::testing::Test {
 protected:
  // The grid must be ready before parsing, since the record's grid epicentre comes from GeoToGrid.
  void SetUp() override { InitGrid(); }
};

TEST_F(EEWParse, ServiceReport) {
  // EEWParseCount is global and counts completed fillings, so only its growth from the value
  // before is checked.
  const auto before = EEWParseCount.load();
  const auto rec = TEEWAccess::ParseJson(Report());
  ASSERT_TRUE(rec);
  EXPECT_EQ(rec->ReportTime, EncodeDateTime(2022, 6, 20, 10, 32, 37));
  EXPECT_EQ(rec->ReportID, "20220620103137");
  EXPECT_EQ(rec->ReportNo, 13);
  EXPECT_FALSE(rec->IsCancel);
  EXPECT_TRUE(rec->IsAlert);
  EXPECT_TRUE(rec->IsFinal);
  EXPECT_FALSE(rec->IsTraining);
  EXPECT_EQ(rec->OriginTIme, EncodeDateTime(2022, 6, 20, 10, 31, 34));
  // An empty region code reads as 0.
  EXPECT_EQ(rec->EpicenterCode, 0);
  EXPECT_EQ(rec->EpicenterName, QString::fromUtf8("石川県能登地方"));
  EXPECT_FLOAT_EQ(rec->EpicenterF.X, 137.3f);
  EXPECT_FLOAT_EQ(rec->EpicenterF.Y, 37.5f);
  EXPECT_EQ(rec->Epicenter, GeoToGrid(rec->EpicenterF));
  EXPECT_EQ(rec->Depth, "10km");
  // The number comes from the text "10km", while Depth keeps the text itself.
  EXPECT_EQ(rec->DepthInt, 10);
  EXPECT_FLOAT_EQ(rec->Magnitude, 5.7f);
  EXPECT_EQ(rec->MaxShindo, QString::fromUtf8("5強"));
  EXPECT_EQ(EEWParseCount.load(), before + 1);
}

TEST_F(EEWParse, MemberValues) {
  struct TCase {
    const char* Member;
    QJsonValue Value;
    std::function<bool(const TEEWRec&)> Check;
  };
  // " 40 km " is trimmed to 40, and "不明" gives 0 but keeps the text. is_cancel takes true or
  // "true" but not "True". A text that overflows, such as "1e999" or "99999999999" for an int,
  // reads as 0. JSON numbers are taken as well as texts, and report_time accepts a one-digit hour.
  const TCase cases[] = {
      {"depth", " 40 km ", [](const TEEWRec& r) { return r.DepthInt == 40; }},
      {"depth", "不明", [](const TEEWRec& r) { return r.DepthInt == 0 && r.Depth == QString::fromUtf8("不明"); }},
      {"is_cancel", true, [](const TEEWRec& r) { return r.IsCancel; }},
      {"is_cancel", "true", [](const TEEWRec& r) { return r.IsCancel; }},
      {"is_cancel", "True", [](const TEEWRec& r) { return !r.IsCancel; }},
      {"alertflg", "予報", [](const TEEWRec& r) { return !r.IsAlert; }},
      {"alertflg", "true", [](const TEEWRec& r) { return r.IsAlert; }},
      {"latitude", "", [](const TEEWRec& r) { return r.EpicenterF.Y == 0; }},
      {"latitude", "1e999", [](const TEEWRec& r) { return r.EpicenterF.Y == 0; }},
      {"magunitude", "1e999", [](const TEEWRec& r) { return r.Magnitude == 0; }},
      {"magunitude", 6.25, [](const TEEWRec& r) { return r.Magnitude == 6.25f; }},
      {"report_num", 7, [](const TEEWRec& r) { return r.ReportNo == 7; }},
      {"report_num", "seven", [](const TEEWRec& r) { return r.ReportNo == 0; }},
      {"report_num", "99999999999", [](const TEEWRec& r) { return r.ReportNo == 0; }},
      {"region_code", "562", [](const TEEWRec& r) { return r.EpicenterCode == 562; }},
      {"report_time", "2023/09/05 9:34:56",
       [](const TEEWRec& r) { return r.ReportTime == EncodeDateTime(2023, 9, 5, 9, 34, 56); }},
      {"origin_time", "", [](const TEEWRec& r) { return r.OriginTIme == 0; }},
  };
  // Each case changes one member of the sample and checks only what that member feeds.
  for (const auto& c : cases) {
    const auto rec = TEEWAccess::ParseJson(Report({{c.Member, c.Value}}));
    ASSERT_TRUE(rec) << c.Member;
    EXPECT_TRUE(c.Check(*rec)) << c.Member << " = " << c.Value.toVariant().toString().toStdString();
  }
}

TEST_F(EEWParse, EmptyCoordinatesGiveTheGridPointOfZero) {
  const auto rec = TEEWAccess::ParseJson(Report({{"latitude", ""}, {"longitude", ""}}));
  ASSERT_TRUE(rec);
  EXPECT_EQ(rec->EpicenterF, (TPointF{0, 0}));
  // Longitude 0 and latitude 0 lie on the grid at (-2493, 1135).
  EXPECT_EQ(rec->Epicenter, (TPoint{-2493, 1135}));
}

TEST_F(EEWParse, EpicentreOffTheGlobeIsNoEpicentre) {
  // A latitude past ±90, a longitude past ±180, NaN or infinity leaves both coordinates at 0 and
  // the grid point at that of (0, 0).
  for (const auto& [latitude, longitude] : std::initializer_list<std::pair<const char*, const char*>>{
           {"92010313", "137.3"}, {"37.5", "-180.5"}, {"90.5", "0"}, {"NaN", "Infinity"}}) {
    const auto rec = TEEWAccess::ParseJson(Report({{"latitude", latitude}, {"longitude", longitude}}));
    ASSERT_TRUE(rec) << latitude;
    EXPECT_EQ(rec->EpicenterF, (TPointF{0, 0})) << latitude << " " << longitude;
    EXPECT_EQ(rec->Epicenter, GeoToGrid({0, 0})) << latitude << " " << longitude;
  }
  const auto edge = TEEWAccess::ParseJson(Report({{"latitude", "-90"}, {"longitude", "180"}}));
  // The bounds themselves are accepted; X holds the longitude and Y the latitude.
  EXPECT_EQ(edge->EpicenterF, (TPointF{180, -90}));
  // The filling ends at a longitude without text: the latitude read before it is not kept either.
  const auto partial = TEEWAccess::ParseJson(Report({{"latitude", "3.9e25"}, {"longitude", QJsonObject{}}}));
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->EpicenterF, (TPointF{0, 0}));
}

TEST_F(EEWParse, OverlongTextsMakeNoReport) {
  // 1024 characters pass and 1025 make no record; the limit also holds for a member the record
  // does not use.
  EXPECT_TRUE(TEEWAccess::ParseJson(Report({{"region_name", QString(1024, u'X')}})));
  EXPECT_EQ(TEEWAccess::ParseJson(Report({{"region_name", QString(1025, u'X')}})), nullptr);
  EXPECT_EQ(TEEWAccess::ParseJson(Report({{"comment", QString(100000, u'X')}})), nullptr);
}

TEST_F(EEWParse, AbsentMembersStayZero) {
  // Without depth, report_time and alertflg, the record keeps empty text, zero and not-alert.
  const auto rec = TEEWAccess::ParseJson(Report({}, {"depth", "report_time", "alertflg"}));
  ASSERT_TRUE(rec);
  EXPECT_TRUE(rec->Depth.isEmpty());
  EXPECT_EQ(rec->DepthInt, 0);
  EXPECT_EQ(rec->ReportTime, 0);
  EXPECT_FALSE(rec->IsAlert);
}

TEST_F(EEWParse, MemberWithoutTextEndsTheFillingUncounted) {
  const auto before = EEWParseCount.load();
  // A member whose value is an object stops the filling, yet the record is still returned and the
  // parse count does not move.
  const auto rec = TEEWAccess::ParseJson(Report({{"report_num", QJsonObject{{"n", 13}}}}));
  ASSERT_TRUE(rec);
  EXPECT_EQ(rec->ReportID, "20220620103137");  // filled before the bad member
  EXPECT_EQ(rec->ReportNo, 0);
  EXPECT_TRUE(rec->EpicenterName.isEmpty());  // not reached
  EXPECT_EQ(EEWParseCount.load(), before);
}

TEST_F(EEWParse, HugeNumberLiteralIsNoDocument) {
  // A number literal beyond double makes the whole document unreadable, unlike the text "1e999",
  // which reads as 0.
  EXPECT_EQ(TEEWAccess::ParseJson(R"({"report_id": "1", "latitude": 1e999})"), nullptr);
}

TEST_F(EEWParse, TextThatIsNoObject) {
  EXPECT_EQ(TEEWAccess::ParseJson(""), nullptr);
  EXPECT_EQ(TEEWAccess::ParseJson("{\"report_id\": "), nullptr);
  EXPECT_EQ(TEEWAccess::ParseJson("<html>502 Bad Gateway</html>"), nullptr);
  // Text that is not JSON gives nullptr, while valid JSON that is an array throws.
  EXPECT_THROW(TEEWAccess::ParseJson("[1, 2, 3]"), std::runtime_error);
}

TEST(EEWURL, ServicePath) {
  THosts hosts;
  hosts.Monitor = "127.0.0.1:8080";
  SetHosts(hosts);
  // The request time, as yyyymmddhhnnss, goes after the monitor host both in the path and in the
  // jQuery argument.
  EXPECT_EQ(TEEWAccess::BuildEEWURL(EncodeDateTime(2023, 9, 5, 12, 34, 56)),
            "http://127.0.0.1:8080/webservice/hypo/eew/20230905123456.json?jQuery(20230905123456)");
  SetHosts({});
  // Without a monitor host there is no URL.
  EXPECT_TRUE(TEEWAccess::BuildEEWURL(EncodeDateTime(2023, 9, 5, 12, 34, 56)).isEmpty());
}

TEST(EEWReports, NewReportSequences) {
  // IsNewReport needs no view, so none is given.
  TEEWAccess access(nullptr);
  auto rec = [](const char* id, int no) {
    TEEWRec r;
    r.ReportID = id;
    r.ReportNo = no;
    return r;
  };
  // One sequence out of order and repeated; a second sequence alternating with it; ids without case.
  const std::vector<std::pair<TEEWRec, bool>> sequence = {
      {rec("A", 1), true},   {rec("A", 2), true},    {rec("A", 2), false}, {rec("A", 4), true},  {rec("A", 3), false},
      {rec("B", 1), true},   {rec("A", 5), true},    {rec("B", 2), true},  {rec("b", 2), false}, {rec("B", 1), false},
      {rec("x=1", 1), true}, {rec("x=1", 1), false}, {rec("", 0), true},   {rec("", 0), false},
  };
  // A4 is new and A3 after it is not: only a number above the highest seen counts. B is tracked
  // apart from A, so A5 after B1 is still new. "b" 2 matches B 2, and an empty id with number 0 is
  // new once.
  for (std::size_t i = 0; i < sequence.size(); ++i)
    EXPECT_EQ(access.IsNewReport(sequence[i].first), sequence[i].second) << "step " << i;
}

// Drives GetEEWJson on the calling (main) thread, so the hand-overs run directly.
class EEWStates : public ::testing::Test {
 protected:
  // EEWActive and the latest report are shared beyond one test, so each test starts idle.
  void SetUp() override {
    InitGrid();
    EEWActive = false;
    SetLatestEEW({});
  }
  void TearDown() override { EEWActive = false; }

  // Hands the text to GetEEWJson as a response body, with no thread in between.
  void Answer(const QString& text) {
    TResponseRec response;
    response.Stream = std::make_unique<QByteArray>(text.toUtf8());
    Access.GetEEWJson(response);
  }
  // The report's time lies secondsAgo before ServiceNow, so the 30 s rule is tested without
  // waiting; number and id choose the sequence.
  static QString ReportAt(int secondsAgo, int number, const char* id = "20220620103137") {
    const QString time = FormatDateTime("yyyy/mm/dd hh:nn:ss", IncMilliSecond(ServiceNow(), -secondsAgo * 1000LL));
    return Report({{"report_time", time}, {"report_num", QString::number(number)}, {"report_id", id}});
  }

  TFakeView View;
  TEEWAccess Access{&View};
};

TEST_F(EEWStates, SameReportTwentyTimesIsShownOnce) {
  // Identical answers reach the view once and leave the warning active.
  for (int i = 0; i < 20; ++i) Answer(ReportAt(0, 1));
  EXPECT_EQ(View.Count("UpdateEEWDetails"), 1u);
  EXPECT_TRUE(EEWActive.load());
  EXPECT_EQ(LatestEEW().ReportNo, 1);
}

TEST_F(EEWStates, NoDataEndsTheWarningOnlyAfterThirtySeconds) {
  // The report is 29 s old, so the no-data answer leaves it in force.
  Answer(ReportAt(29, 1));
  Answer(QString::fromUtf8(NoData));
  EXPECT_TRUE(EEWActive.load());
  EXPECT_EQ(View.Count("ResetEEWDetails"), 0u);
  EXPECT_EQ(LatestEEW().ReportNo, 1);

  // Report 2 of the same sequence is shown but is already 32 s old, so the next no-data answer
  // ends the warning.
  Answer(ReportAt(32, 2));
  Answer(QString::fromUtf8(NoData));
  EXPECT_FALSE(EEWActive.load());
  EXPECT_EQ(View.Count("ResetEEWDetails"), 1u);
  // The report ends with its warning, for every thread that reads it.
  EXPECT_TRUE(LatestEEW().ReportID.isEmpty());

  // Idle: further no-data answers do nothing; the old sequence's numbers are never shown again.
  Answer(QString::fromUtf8(NoData));
  // The sequence has ended, yet its number 2 is still known, so nothing is shown and the warning
  // stays off.
  Answer(ReportAt(0, 2));
  EXPECT_EQ(View.Count("ResetEEWDetails"), 1u);
  EXPECT_EQ(View.Count("UpdateEEWDetails"), 2u);
  EXPECT_FALSE(EEWActive.load());
}

// A replayed warning ends 30 s after its last report on the replayed clock, not on today's.
TEST_F(EEWStates, ReplayedWarningEndsOnTheReplayedClock) {
  const std::int64_t now = DateTimeToMilliseconds(AdjustedNow());
  PublishTimeShift({2, now - 86'400'000, now, 1});
  Answer(ReportAt(29, 1));
  Answer(QString::fromUtf8(NoData));
  EXPECT_TRUE(EEWActive.load());
  Answer(ReportAt(32, 2));
  Answer(QString::fromUtf8(NoData));
  EXPECT_FALSE(EEWActive.load());
  // Back to live for the tests that follow.
  PublishTimeShift({});
}

TEST_F(EEWStates, ReportWithoutTimeEndsAtTheFirstNoData) {
  // The report has no time, so its time reads as 0.
  Answer(Report({}, {"report_time"}));
  EXPECT_TRUE(EEWActive.load());
  Answer("");  // an empty body is a no-data answer
  EXPECT_FALSE(EEWActive.load());
  EXPECT_EQ(View.Count("ResetEEWDetails"), 1u);
}

TEST_F(EEWStates, BrokenAnswersChangeNothing) {
  // The log queue collects the errors so that they can be counted.
  CreateLogQueue();
  Answer("{\"report_id\": ");
  // A JSON array, the one answer logged as an error.
  Answer("[{\"report_id\": \"1\"}]");
  Answer("<html><body>500 Internal Server Error</body></html>");
  EXPECT_EQ(View.Calls.size(), 0u);
  EXPECT_FALSE(EEWActive.load());
  // Only the array is reported: a text that is no JSON at all is ignored silently.
  int errors = 0;
  // Counts the error entries whose source is GetEEWJson.
  while (auto rec = PopQueue(LogQueue.load()))
    errors += rec->LogType == ltError && rec->Message1 == "TEEWAccess.GetEEWJson";
  EXPECT_EQ(errors, 1);
  FreeLogQueue();
}

TEST_F(EEWStates, HostileReportIdIsOnlyText) {
  // The id reaches the view unchanged.
  Answer(ReportAt(0, 1, "../../etc/passwd\n<script>"));
  ASSERT_EQ(View.Reports.size(), 1u);
  EXPECT_EQ(View.Reports[0].ReportID, "../../etc/passwd\n<script>");
}

}  // namespace

namespace {

class EEWThread : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGrid();
    THosts hosts;
    hosts.Monitor = "monitor.test";
    SetHosts(hosts);
    // The thread reads its requests and responses through these globals, so the test can inspect
    // its requests and feed its responses.
    RequestQueue = &Requests;
    ResponseQueue[akEEW] = &Responses;
    EEWActive = false;
  }
  // Puts back every global the thread tests change, Terminating included.
  void TearDown() override {
    RequestQueue = nullptr;
    ResponseQueue[akEEW] = nullptr;
    NextAccessTime = 0;
    RequestTime = 0;
    RequestTimeline = 0;
    EEWActive = false;
    Terminating = false;
    SetHosts({});
  }
  // The response carries its second as DateTime and the timeline it was asked on, 0 for live.
  void Respond(int second, const char* id, std::uint64_t timeline = 0) {
    auto response = std::make_unique<TResponseRec>();
    response->DateTime = EncodeDateTime(2026, 12, 12, 12, 0, second);
    response->AccessKind = akEEW;
    response->Timeline = timeline;
    response->Stream = std::make_unique<QByteArray>(Report({{"report_id", id}}).toUtf8());
    Responses.Push(std::move(response));
  }

  TThreadQueue<TRequestRec> Requests;
  TThreadQueue<TResponseRec> Responses;
  TFakeView View;
};

TEST_F(EEWThread, OneRequestPerAccessTimeAndOnlyNewerResponses) {
  // The request is for 12:00:03 and is due at once.
  RequestTime = EncodeDateTime(2026, 12, 12, 12, 0, 3);
  NextAccessTime = AdjustedNow();
  TEEWAccess access(&View);
  access.Start();
  // Waits up to 30 s for the thread's first request.
  Requests.WaitForItem(std::chrono::seconds(30));

  // Out of order: the response for :04 arrives after the one for :05 and is dropped unread.
  Respond(5, "A");
  Respond(4, "B");
  Respond(6, "C");
  while (View.Count("UpdateEEWDetails") < 2) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  WaitForThreads({&access});

  ASSERT_EQ(View.Reports.size(), 2u);
  EXPECT_EQ(View.Reports[0].ReportID, "A");
  EXPECT_EQ(View.Reports[1].ReportID, "C");
  // TrevlinTime carries the DateTime of the response the report came from.
  EXPECT_EQ(View.Reports[1].TrevlinTime, EncodeDateTime(2026, 12, 12, 12, 0, 6));
  // One request per access time.
  ASSERT_EQ(Requests.Count(), 1u);
  const auto request = Requests.Pop();
  EXPECT_EQ(request->DateTime, RequestTime.load());
  // The URL is built from RequestTime.
  EXPECT_EQ(request->URL, "http://monitor.test/webservice/hypo/eew/20261212120003.json?jQuery(20261212120003)");
}

// A replay starts: the warning in force ends, the reports seen and the newest second are forgotten (the
// replayed ones lie before it), and what was asked for before the replay is dropped when it comes.
TEST_F(EEWThread, ReplayForgetsTheReportsAndSecondsSeen) {
  TEEWAccess access(&View);
  access.Start();
  Respond(5, "A");
  while (View.Count("UpdateEEWDetails") < 1) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

  // Asking for timeline 4 starts a replay; the thread answers by resetting the view.
  RequestTimeline = 4;
  while (View.Count("ResetEEWDetails") < 1) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_FALSE(EEWActive.load());
  // A live response, dropped once the replay has begun.
  Respond(9, "C");     // asked for before the replay
  // Shown although A was seen and :03 is older than :05, since both were forgotten.
  Respond(3, "A", 4);  // the replay's
  while (View.Count("UpdateEEWDetails") < 2) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  WaitForThreads({&access});

  // The response for :09 never reached the view.
  EXPECT_EQ(View.Calls, (std::vector<std::string>{"UpdateEEWDetails", "ResetEEWDetails", "UpdateEEWDetails"}));
  EXPECT_EQ(View.Reports[1].ReportID, "A");
  EXPECT_EQ(View.Reports[1].TrevlinTime, EncodeDateTime(2026, 12, 12, 12, 0, 3));
}

}  // namespace

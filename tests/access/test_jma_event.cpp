/*
 * Checks how FoldJmaEvent reduces the documents of one event to a single TJmaEvent, and how the
 * tsunami helpers classify, name, colour and combine forecast categories. Test documents are built
 * with TJmaDocBuilder chains at fixed times, so each case gives only its inputs and the fields
 * expected after folding. The fold cases cover serials, corrections, cancels, exercises, arrival
 * order and VXSE61 precedence. The tsunami tests pass folded events with a "now" time to
 * JmaTsunamiInForce to see which warnings remain in force.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "JmaDocBuilder.h"
#include "JmaEvent.h"
#include "JmaTsunamiState.h"

namespace {

using TDocs = QList<TJmaDocument>;
using B = TJmaDocBuilder;
// Short local names for the document types keep the case tables on few lines.
constexpr TJmaType VXSE51 = TJmaType::VXSE51, VXSE52 = TJmaType::VXSE52, VXSE53 = TJmaType::VXSE53,
                   VXSE61 = TJmaType::VXSE61, VTSE41 = TJmaType::VTSE41, VTSE51 = TJmaType::VTSE51;

// Every test document falls in the 16 o'clock hour passed to JmaTestTime, so At(12) is 16:12:00
// and At(20, 30) is 16:20:30.
TDateTime At(int minute, int second = 0) { return JmaTestTime(16, minute, second); }

// The Noto sequence: intensity first, then the hypocentre, then both in two serials.
TDocs Sequence() {
  // Sequence()[3], VXSE53 serial 2 at 16:20 with M7.6 and intensity 7 over five areas, is the
  // newest report; cases index into this list or append to it with operator<<.
  return {
      B(VXSE51, At(12)).Intensity(QStringLiteral("7")), B(VXSE52, At(13)).Hypocentre(QStringLiteral("能登半島沖"), 7.4),
      B(VXSE53, At(14)).Serial(1).Hypocentre(QStringLiteral("石川県能登地方"), 7.5).Intensity(QStringLiteral("6+"), 3),
      B(VXSE53, At(20)).Serial(2).Hypocentre(QStringLiteral("石川県能登地方"), 7.6).Intensity(QStringLiteral("7"), 5)};
}

// Turns an optional magnitude into text, so that "-" for absent and "7.6" for a value can sit in
// one string column of the case table.
QString Text(const std::optional<double>& value) { return value ? QString::number(*value) : QStringLiteral("-"); }

// One expected outcome of a fold; the strings are UTF-8 literals compared after QString::fromUtf8,
// and "" means the field must be empty.
struct TEventCase {
  const char* Name;
  TDocs Docs;
  const char* MaxInt;
  const char* Region;
  const char* Magnitude;  // "-" when absent
  bool Withdrawn;
  const char* Status;
  // Compared with the area count of the first intensity entry, or with 0 when the event has no
  // intensity entries.
  qsizetype Areas;  // in the intensity tree
};

// Each row names one rule of the fold. For "cancel of VXSE53": the serial-3 cancel removes both
// VXSE53 serials, so the region and M7.4 come from the VXSE52, while the maximum 7 and its single
// area come from the VXSE51.
TEST(JmaEvent, RulesPickTheDocumentsThatCount) {
  const TEventCase cases[] = {
      {"intensity only", {B(VXSE51, At(12)).Intensity(QStringLiteral("5-"))}, "5-", "", "-", false, "通常", 1},
      {"full sequence", Sequence(), "7", "石川県能登地方", "7.6", false, "通常", 5},
      {"serial 2 before serial 1",
       {Sequence()[3], Sequence()[2], Sequence()[1], Sequence()[0]},
       "7",
       "石川県能登地方",
       "7.6",
       false,
       "通常",
       5},
      {"correction of serial 2",
       Sequence() << B(VXSE53, At(25))
                         .Serial(2)
                         .Correction()
                         .Hypocentre(QStringLiteral("能登半島沖"), 7.7)
                         .Intensity(QStringLiteral("6+"), 4),
       "6+", "能登半島沖", "7.7", false, "通常", 4},
      {"correction sent later in the same minute",
       Sequence() << B(VXSE53, At(20))
                         .Sent(At(20, 30))
                         .Serial(2)
                         .Correction()
                         .Hypocentre(QStringLiteral("能登半島沖"), 7.7)
                         .Intensity(QStringLiteral("6-"), 2),
       "6-", "能登半島沖", "7.7", false, "通常", 2},
      {"cancel of VXSE53 falls back to VXSE52 and VXSE51", Sequence() << B(VXSE53, At(30)).Serial(3).Cancel(), "7",
       "能登半島沖", "7.4", false, "通常", 1},
      {"a serial after the cancel counts again",
       Sequence() << B(VXSE53, At(30)).Serial(3).Cancel()
                  << B(VXSE53, At(40))
                         .Serial(4)
                         .Hypocentre(QStringLiteral("石川県能登地方"), 7.6)
                         .Intensity(QStringLiteral("6-"), 2),
       "6-", "石川県能登地方", "7.6", false, "通常", 2},
      {"every type cancelled",
       Sequence() << B(VXSE51, At(30)).Cancel() << B(VXSE52, At(30)).Cancel() << B(VXSE53, At(30)).Serial(3).Cancel(),
       "", "", "-", true, "通常", 0},
      {"VXSE61 overwrites the hypocentre",
       Sequence() << B(VXSE61, At(50)).Hypocentre(QStringLiteral("石川県能登地方"), 7.5, 16), "7", "石川県能登地方",
       "7.5", false, "通常", 5},
      {"VXSE61 outranks a later VXSE53",
       TDocs{B(VXSE61, At(50)).Hypocentre(QStringLiteral("改訂"), 7.5)}
           << B(VXSE53, At(55)).Serial(3).Hypocentre(QStringLiteral("速報"), 7.6).Intensity(QStringLiteral("7")),
       "7", "改訂", "7.5", false, "通常", 1},
      {"an exercise only",
       {B(VXSE53, At(14))
            .Serial(1)
            .Training()
            .Hypocentre(QStringLiteral("訓練震源"), 8.0)
            .Intensity(QStringLiteral("7"))},
       "7",
       "訓練震源",
       "8",
       false,
       "訓練",
       1},
      {"an exercise never mixes with a real event",
       Sequence() << B(VXSE53, At(40))
                         .Serial(9)
                         .Training()
                         .Hypocentre(QStringLiteral("訓練震源"), 9.0)
                         .Intensity(QStringLiteral("1")),
       "7", "石川県能登地方", "7.6", false, "通常", 5},
      {"a distant earthquake known from the tsunami forecast only",
       {B(VTSE41, At(30)).Hypocentre(QStringLiteral("南米西部"), 8.8).Tsunami({{"100", "71"}})},
       "",
       "南米西部",
       "8.8",
       false,
       "通常",
       0},
  };
  for (const TEventCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TJmaEvent event = FoldJmaEvent(c.Docs);
    // Every case keeps the builder's default event id, so the fold must carry it through
    // unchanged.
    EXPECT_EQ(event.EventId, JmaTestEventId);
    EXPECT_EQ(event.MaxInt, QString::fromUtf8(c.MaxInt));
    EXPECT_EQ(event.Region, QString::fromUtf8(c.Region));
    EXPECT_EQ(Text(event.Magnitude), QString::fromUtf8(c.Magnitude));
    EXPECT_EQ(event.Withdrawn, c.Withdrawn);
    EXPECT_EQ(event.Status, QString::fromUtf8(c.Status));
    // The index is guarded: a withdrawn or tsunami-only event has no intensity entries and counts
    // as 0 areas.
    EXPECT_EQ(event.Intensity.isEmpty() ? 0 : event.Intensity[0].Areas.size(), c.Areas);
  }
}

// The comment is set on serial 2; after the reverse that document sits at docs[0], which is why
// the comments are compared with docs[0].
TEST(JmaEvent, SummaryOfTheFullSequence) {
  TDocs docs = Sequence();
  docs[3].Comments = {QStringLiteral("この地震による津波の心配はありません。")};
  // The documents' order of arrival does not matter.
  std::reverse(docs.begin(), docs.end());
  const TJmaEvent event = FoldJmaEvent(docs);
  EXPECT_EQ(event.OriginTime, JmaTestTime(16, 10, 10));
  EXPECT_EQ(event.OriginTimeText, QStringLiteral("2024-01-01T16:10:00+09:00"));
  EXPECT_EQ(event.RegionCode, QStringLiteral("390"));
  EXPECT_EQ(event.Latitude, 37.5);
  EXPECT_EQ(event.DepthKm, 10.0);
  EXPECT_EQ(event.MagnitudeText, QStringLiteral("M7.6"));
  EXPECT_EQ(event.FirstReportTime, At(12));
  EXPECT_EQ(event.LastReportTime, At(20));
  EXPECT_EQ(event.LastTitle, QStringLiteral("VXSE53"));
  // Once an origin time is known, the event is listed by it and not by its first report.
  EXPECT_EQ(event.ListTime(), event.OriginTime);
  EXPECT_EQ(event.Comments, docs[0].Comments);
  ASSERT_EQ(event.Intensity.size(), 1);
  // Details of serial 2, which has five areas, survive down to the stations, so index 4 is its
  // last area.
  EXPECT_EQ(event.Intensity[0].Areas[4].Cities[0].Stations[0].Name, QStringLiteral("観測点4＊"));
  // The sequence holds no tsunami document, so there is no level and no category.
  EXPECT_EQ(event.TsunamiLevel, TJmaTsunamiLevel::None);
  EXPECT_TRUE(event.TsunamiCategories.isEmpty());
}

// Only VXSE51 reports: there is no hypocentre, so OriginTime stays 0 and ListTime falls back to
// the first report at 16:12, while MaxInt follows the newer report, 4 rather than 3.
TEST(JmaEvent, ListedByFirstReportWhileTheOriginIsUnknown) {
  const TJmaEvent event = FoldJmaEvent(
      {B(VXSE51, At(12)).Intensity(QStringLiteral("3")), B(VXSE51, At(15)).Intensity(QStringLiteral("4"))});
  EXPECT_EQ(event.OriginTime, 0);
  EXPECT_EQ(event.MaxInt, QStringLiteral("4"));
  EXPECT_EQ(event.ListTime(), At(12));
}

// JmaCurrentDocuments returns indexes: 1 is the only VXSE51, and 4 is the correction of serial 2
// sent at 16:30, which outranks VXSE53 serials 1 and 2; the exercise at index 3 is left out beside
// real documents.
TEST(JmaEvent, CurrentDocumentsAreTheNewestOfEachType) {
  const TDocs docs = {B(VXSE53, At(20)).Serial(2), B(VXSE51, At(12)), B(VXSE53, At(14)).Serial(1),
                      B(VXSE53, At(40)).Serial(5).Training(), B(VXSE53, At(30)).Serial(2).Correction()};
  EXPECT_EQ(JmaCurrentDocuments(docs), (QList<qsizetype>{1, 4}));
  // Alone, an exercise document does count.
  EXPECT_EQ(JmaCurrentDocuments({docs[3]}), (QList<qsizetype>{0}));
  // An empty list gives no indexes.
  EXPECT_TRUE(JmaCurrentDocuments({}).isEmpty());
}

// The level comes from the code alone, while the shown name comes from the given name or the code:
// "53" with "大津波警報：発表" shows "大津波警報", so the text from the colon on is cut; "72" and "73" with no
// name still show the forecast name; " 62 " is read as "62"; unknown "99" gets no level but keeps
// its cut name.
TEST(JmaTsunamiLevel, CodesNamesAndColours) {
  struct TCase {
    const char* Code;
    const char* Name;
    TJmaTsunamiLevel Level;
    const char* Shown;
  } const cases[] = {
      {"53", "大津波警報：発表", TJmaTsunamiLevel::MajorWarning, "大津波警報"},
      {"52", "大津波警報", TJmaTsunamiLevel::MajorWarning, "大津波警報"},
      {"51", "津波警報", TJmaTsunamiLevel::Warning, "津波警報"},
      {"62", "津波注意報", TJmaTsunamiLevel::Advisory, "津波注意報"},
      {"71", "津波予報（若干の海面変動）", TJmaTsunamiLevel::Forecast, "津波予報（若干の海面変動）"},
      {"72", "", TJmaTsunamiLevel::Forecast, "津波予報（若干の海面変動）"},
      {"73", "", TJmaTsunamiLevel::Forecast, "津波予報（若干の海面変動）"},
      {"50", "警報解除", TJmaTsunamiLevel::None, "津波警報解除"},
      {"60", "津波注意報解除", TJmaTsunamiLevel::None, "津波注意報解除"},
      {"00", "津波なし", TJmaTsunamiLevel::None, ""},
      {" 62 ", "", TJmaTsunamiLevel::Advisory, "津波注意報"},
      {"99", "新しい区分：発表", TJmaTsunamiLevel::None, "新しい区分"},
      {"", "", TJmaTsunamiLevel::None, ""},
  };
  for (const TCase& c : cases) {
    TJmaTsunamiItem item;
    item.CategoryCode = QString::fromUtf8(c.Code);
    item.CategoryName = QString::fromUtf8(c.Name);
    EXPECT_EQ(JmaTsunamiLevelOfCode(item.CategoryCode), c.Level) << c.Code;
    EXPECT_EQ(JmaTsunamiCategoryName(item), QString::fromUtf8(c.Shown)) << c.Code;
  }
  EXPECT_EQ(JmaTsunamiColor(TJmaTsunamiLevel::MajorWarning), QColor(200, 0, 255));
  EXPECT_EQ(JmaTsunamiColor(TJmaTsunamiLevel::Warning), QColor(0xFF, 0x28, 0x00));
  EXPECT_EQ(JmaTsunamiColor(TJmaTsunamiLevel::Advisory), QColor(0xFA, 0xF5, 0x00));
  // The None level has a fully transparent colour.
  EXPECT_EQ(JmaTsunamiColor(TJmaTsunamiLevel::None).alpha(), 0);
  EXPECT_EQ(JmaTsunamiLevelName(TJmaTsunamiLevel::Warning), QStringLiteral("津波警報"));
  EXPECT_TRUE(JmaTsunamiLevelName(TJmaTsunamiLevel::None).isEmpty());
}

// Seven items, two of them "62", reduce to five distinct names, most severe first and the lifting
// of the advisory last; the highest level comes from "53".
TEST(JmaTsunamiLevel, CategoriesAreDistinctMostSevereFirst) {
  const TJmaDocument doc = B(VTSE41, At(22))
                               .Tsunami({{"100", "60"},
                                         {"101", "71"},
                                         {"102", "62"},
                                         {"103", "53", "大津波警報：発表"},
                                         {"104", "52"},
                                         {"105", "51"},
                                         {"106", "62"}});
  EXPECT_EQ(JmaTsunamiCategories(doc.Tsunami),
            (QStringList{QStringLiteral("大津波警報"), QStringLiteral("津波警報"), QStringLiteral("津波注意報"),
                         QStringLiteral("津波予報（若干の海面変動）"), QStringLiteral("津波注意報解除")}));
  EXPECT_EQ(JmaTsunamiHighestLevel(doc.Tsunami), TJmaTsunamiLevel::MajorWarning);
}

// Each step is the newest VTSE41 of the event; the banner follows the last one alone.
TEST(JmaTsunami, IssueUpgradeAndLifting) {
  // Items are the areas of one VTSE41; Level and InForce are what JmaTsunamiInForce must report
  // once that document is added.
  struct TStep {
    QList<TJmaTsunamiRow> Items;
    TJmaTsunamiLevel Level;
    qsizetype InForce;
  };
  struct TCase {
    const char* Name;
    QList<TStep> Steps;
  } const cases[] = {
      {"lifted with the lifting codes",
       {{{{"360", "62"}, {"361", "62"}}, TJmaTsunamiLevel::Advisory, 2},
        {{{"360", "51"}, {"361", "62"}, {"362", "71"}}, TJmaTsunamiLevel::Warning, 2},
        {{{"360", "50"}, {"361", "60"}}, TJmaTsunamiLevel::None, 0}}},
      {"lifted to sea-level changes",
       {{{{"360", "53"}, {"361", "51"}}, TJmaTsunamiLevel::MajorWarning, 2},
        {{{"360", "73"}, {"361", "72"}, {"362", "71"}}, TJmaTsunamiLevel::None, 0}}},
  };
  // Sea-level-change items are not counted as in force: the second step of the first case has
  // three areas but only 360 and 361 count.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TDocs docs = {B(VXSE53, At(14)).Serial(1).Hypocentre(QStringLiteral("石川県能登地方"), 7.6)};
    for (int i = 0; i < c.Steps.size(); ++i) {
      // Each step adds one more VTSE41 a minute apart and folds the whole list again, so the
      // newest forecast alone decides.
      docs.append(B(VTSE41, At(20 + i)).Tsunami(c.Steps[i].Items));
      const TJmaEvent event = FoldJmaEvent(docs);
      // The state is taken at 16:30, after every step's report time of 16:20 to 16:22.
      const TJmaTsunamiState state = JmaTsunamiInForce({event}, At(30));
      EXPECT_EQ(state.Level, c.Steps[i].Level) << i;
      EXPECT_EQ(state.Items.size(), c.Steps[i].InForce) << i;
      EXPECT_EQ(state.EventIds, c.Steps[i].InForce ? QStringList{JmaTestEventId} : QStringList()) << i;
      // A tsunami report moves the tsunami time but leaves the region taken from the VXSE53.
      EXPECT_EQ(event.TsunamiReportTime, At(20 + i));
      EXPECT_EQ(event.Region, QStringLiteral("石川県能登地方"));
    }
  }
}

// Forecast (VTSE41) and information (VTSE51) are compared by time: the 16:25 advisory beats the
// 16:20 warning, and the 16:30 lifting beats both.
TEST(JmaTsunami, NewerOfForecastAndInformationIsTheState) {
  const TJmaDocument warning = B(VTSE41, At(20)).Tsunami({{"360", "51"}});
  const TJmaDocument information = B(VTSE51, At(25)).Serial(1).Tsunami({{"360", "62"}});
  const TJmaDocument lifted = B(VTSE41, At(30)).Tsunami({{"360", "60"}});
  EXPECT_EQ(FoldJmaEvent({warning, information}).TsunamiLevel, TJmaTsunamiLevel::Advisory);
  EXPECT_EQ(FoldJmaEvent({information, warning, lifted}).TsunamiLevel, TJmaTsunamiLevel::None);
  // A cancelled forecast leaves the information standing.
  EXPECT_EQ(FoldJmaEvent({information, warning, B(VTSE41, At(31)).Cancel()}).TsunamiLevel, TJmaTsunamiLevel::Advisory);
}

// Four events: the default id with an advisory on 360 and 361, a second id with a warning on 361
// and a forecast on 400, an exercise with a major warning, and a withdrawn major warning.
TEST(JmaTsunami, InForceAcrossEvents) {
  const TJmaEvent advisory = FoldJmaEvent({B(VTSE41, At(20)).Tsunami({{"360", "62"}, {"361", "62"}})});
  const TJmaEvent warning =
      FoldJmaEvent({B(VTSE41, At(25)).Event(QStringLiteral("20240101162000")).Tsunami({{"361", "51"}, {"400", "71"}})});
  const TJmaEvent exercise =
      FoldJmaEvent({B(VTSE41, At(26)).Event(QStringLiteral("20240101162500")).Training().Tsunami({{"500", "53"}})});
  const TJmaEvent withdrawn =
      FoldJmaEvent({B(VTSE41, At(20)).Event(QStringLiteral("20240101160000")).Tsunami({{"600", "53"}}),
                    B(VTSE41, At(21)).Event(QStringLiteral("20240101160000")).Cancel()});

  // Items 400 (forecast only), 500 (exercise) and 600 (withdrawn) are dropped, and the ids list
  // just the two events that contribute.
  const TJmaTsunamiState state = JmaTsunamiInForce({advisory, warning, exercise, withdrawn}, At(40));
  EXPECT_EQ(state.Level, TJmaTsunamiLevel::Warning);
  ASSERT_EQ(state.Items.size(), 2);  // 361 once, at its most severe
  // Items run most severe first, so 361 at "51" comes before 360 at "62".
  EXPECT_EQ(state.Items[0].AreaCode, QStringLiteral("361"));
  EXPECT_EQ(state.Items[0].CategoryCode, QStringLiteral("51"));
  EXPECT_EQ(state.Items[1].AreaCode, QStringLiteral("360"));
  EXPECT_EQ(state.EventIds, (QStringList{JmaTestEventId, QStringLiteral("20240101162000")}));
  // The exercise raises the Training flag even though its item is not counted.
  EXPECT_TRUE(state.Training);

  // With the exercise alone nothing is in force, yet Training still reads true.
  const TJmaTsunamiState exerciseOnly = JmaTsunamiInForce({exercise}, At(40));
  EXPECT_EQ(exerciseOnly.Level, TJmaTsunamiLevel::None);
  EXPECT_TRUE(exerciseOnly.Items.isEmpty());
  EXPECT_TRUE(exerciseOnly.Training);
}

// A report at 16:20 still holds 47 hours later but not 49; TDateTime counts days, so one hour is
// 1/24.
TEST(JmaTsunami, AStateWithoutNewsForTwoDaysHasEnded) {
  const TJmaEvent event = FoldJmaEvent({B(VTSE41, At(20)).Tsunami({{"360", "51"}})});
  const TDateTime hour = 1.0 / 24;
  EXPECT_EQ(JmaTsunamiInForce({event}, At(20) + 47 * hour).Level, TJmaTsunamiLevel::Warning);
  EXPECT_EQ(JmaTsunamiInForce({event}, At(20) + 49 * hour).Level, TJmaTsunamiLevel::None);
  EXPECT_TRUE(JmaTsunamiInForce({event}, At(20) + 49 * hour).Items.isEmpty());
}

}  // namespace

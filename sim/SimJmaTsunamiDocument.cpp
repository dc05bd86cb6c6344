/*
 * Writes the XML document of one tsunami stage of a scenario earthquake. Summarise walks the
 * stage's regions once and records which levels occur, the highest level, and the highest former
 * level of regions now lifted or down to a forecast. That summary decides the head title, the
 * headline, whether headline items are written and which fixed comments appear. Each region's
 * previous category is looked up in the stage before, so stage 0 always reports 00 as LastKind.
 * The document is built in order: envelope head, headline items, then a body holding CodeDefine,
 * one Item per region, the earthquake and the comments.
 */
#include "SimJmaTsunamiDocument.h"

#include <QStringList>
#include <array>
#include <cmath>

#include "DateTime.h"
#include "SimJmaEnvelope.h"
#include "SimJmaText.h"

namespace {

struct TCategory {
  const char16_t* Code;
  const char16_t* Name;
};
// SimTsunamiCategoryName searches this table in order. Codes 71 to 73 share one name, and a code
// absent here gets an empty name.
constexpr std::array<TCategory, 10> Categories{{{u"53", u"大津波警報：発表"},
                                                {u"52", u"大津波警報"},
                                                {u"51", u"津波警報"},
                                                {u"62", u"津波注意報"},
                                                {u"71", u"津波予報（若干の海面変動）"},
                                                {u"72", u"津波予報（若干の海面変動）"},
                                                {u"73", u"津波予報（若干の海面変動）"},
                                                {u"50", u"警報解除"},
                                                {u"60", u"津波注意報解除"},
                                                {u"00", u"津波なし"}}};

// The fixed comments of the categories (固定付加文).
const QString MajorWarningText = QStringLiteral(
    "＜大津波警報＞\n大きな津波が襲い甚大な被害が発生します。\n"
    "沿岸部や川沿いにいる人はただちに高台や避難ビルなど安全な場所へ避難してください。\n"
    "津波は繰り返し襲ってきます。警報が解除されるまで安全な場所から離れないでください。");
const QString WarningText = QStringLiteral(
    "＜津波警報＞\n津波による被害が発生します。\n"
    "沿岸部や川沿いにいる人はただちに高台や避難ビルなど安全な場所へ避難してください。\n"
    "津波は繰り返し襲ってきます。警報が解除されるまで安全な場所から離れないでください。");
const QString AdvisoryText = QStringLiteral(
    "＜津波注意報＞\n海の中や海岸付近は危険です。\n"
    "海の中にいる人はただちに海から上がって、海岸から離れてください。\n"
    "潮の流れが速い状態が続きますので、注意報が解除されるまで海に入ったり海岸に近づいたりしないようにしてください。");
const QString ForecastText =
    QStringLiteral("＜津波予報（若干の海面変動）＞\n若干の海面変動が予想されますが、被害の心配はありません。");
const QString NoneLeftText = QStringLiteral("現在、大津波警報・津波警報・津波注意報を発表している沿岸はありません。");

// The levels are ordered, so a test such as >= lvAdvisory selects advisory, warning and major at
// once. The values also index Present and LevelNames.
enum TLevel { lvNone, lvForecast, lvAdvisory, lvWarning, lvMajor };

TLevel LevelOf(const QString& category) {
  // Lifted (50, 60), no tsunami (00) and any unknown code all fall through to lvNone.
  if (category == u"53" || category == u"52") return lvMajor;
  if (category == u"51") return lvWarning;
  if (category == u"62") return lvAdvisory;
  if (category == u"71" || category == u"72" || category == u"73") return lvForecast;
  return lvNone;
}

const std::array<const char16_t*, 5> LevelNames{u"", u"津波予報", u"津波注意報", u"津波警報", u"大津波警報"};

// The previous stage's category of a region, or 00 when the region was not in it.
QString LastCategory(const TScenarioQuake& quake, int stage, const QString& areaCode) {
  // Scans the previous stage and returns the category of the first area with the same code.
  if (stage > 0)
    for (const TScenarioTsunamiArea& area : quake.Tsunami[stage - 1].Areas)
      if (area.Code == areaCode) return area.Category;
  return QStringLiteral("00");
}

void WriteKind(TSimXml& xml, const char* element, const QString& code) {
  xml.Line(element, {{"Name", SimTsunamiCategoryName(code)}, {"Code", code}});
}

void WriteHeight(TSimXml& xml, const QString& height) {
  const QString type = QStringLiteral("津波の高さ");
  const QString unit = QStringLiteral("m");
  xml.Open("MaxHeight");
  // Words without a figure, or no height at all, are written as NaN with condition 不明 and the
  // original text as the description.
  if (height == u"巨大" || height == u"高い" || height.isEmpty()) {
    xml.Leaf("jmx_eb:TsunamiHeight", QStringLiteral("NaN"),
             {{"type", type}, {"unit", unit}, {"condition", QStringLiteral("不明")}, {"description", height}});
  } else {
    // "10超" and "0.2未満" keep their words after the metres.
    QString number = height;
    // Removing the words leaves the figure, and because the words follow it, mid(number.size())
    // recovers them: "10超" gives number "10" and words "超", described as "１０ｍ超".
    number.remove(QStringLiteral("超")).remove(QStringLiteral("未満"));
    const QString words = height.mid(number.size());
    xml.Leaf("jmx_eb:TsunamiHeight", number,
             {{"type", type}, {"unit", unit}, {"description", SimFullWidth(number) + QStringLiteral("ｍ") + words}});
  }
  xml.Close();
}

void WriteItem(TSimXml& xml, const TSimJmaQuake& quake, const TScenarioQuake& scenarioQuake, int stage,
               const TScenarioTsunamiArea& area) {
  xml.Open("Item");
  xml.Line("Area", {{"Name", area.Name}, {"Code", area.Code}});
  xml.Open("Category");
  WriteKind(xml, "Kind", area.Category);
  WriteKind(xml, "LastKind", LastCategory(scenarioQuake, stage, area.Code));
  xml.Close();
  const TLevel level = LevelOf(area.Category);
  // A lifted region (50, 60) carries its categories only; a slight sea-level change has no first wave.
  if (level >= lvAdvisory) {
    xml.Open("FirstHeight");
    // The arrival time is the origin plus FirstArrival seconds, rounded to milliseconds and then
    // cut to the minute: an origin of 16:15:30 plus 100 s gives 16:17:00. Without an arrival time,
    // the area's Condition is written, with a default text when it is empty.
    if (area.FirstArrival)
      xml.Leaf("ArrivalTime",
               SimJmaJapanText(StartOfMinute(IncMilliSecond(quake.Origin, std::llround(*area.FirstArrival * 1000)))));
    else
      xml.Leaf("Condition", area.Condition.isEmpty() ? QStringLiteral("ただちに津波来襲と予測") : area.Condition);
    xml.Close();
  }
  // Lifted and no-tsunami regions write no MaxHeight. Forecast regions write one even though they
  // have no FirstHeight.
  if (level != lvNone) WriteHeight(xml, area.Height);
  xml.Close();
}

struct TStageSummary {
  std::array<bool, 5> Present{};  // by level
  TLevel Highest = lvNone;
  TLevel HighestLifted = lvNone;  // the highest previous level of a region now lifted or at forecast
};

TStageSummary Summarise(const TScenarioQuake& quake, int stage) {
  TStageSummary summary;
  for (const TScenarioTsunamiArea& area : quake.Tsunami[stage].Areas) {
    const TLevel level = LevelOf(area.Category);
    summary.Present[level] = true;
    summary.Highest = std::max(summary.Highest, level);
    const TLevel last = LevelOf(LastCategory(quake, stage, area.Code));
    // A region counts as lifted only when it drops from advisory or above to forecast or below.
    // For example, 51 followed by 71 raises HighestLifted to lvWarning.
    if (level <= lvForecast && last >= lvAdvisory) summary.HighestLifted = std::max(summary.HighestLifted, last);
  }
  return summary;
}

QString HeadTitle(const TStageSummary& summary) {
  QStringList parts;
  // Lists the levels from major down to forecast, highest first, joined with a middle dot. A stage
  // with only lifted or no-tsunami regions is titled 津波予報.
  for (int level = lvMajor; level >= lvForecast; --level)
    if (summary.Present[level]) parts.append(QString::fromUtf16(LevelNames[level]));
  return parts.isEmpty() ? QStringLiteral("津波予報") : parts.join(u'・');
}

QString Headline(const TStageSummary& summary) {
  QStringList issued;
  for (int level = lvMajor; level >= lvAdvisory; --level)
    if (summary.Present[level]) issued.append(QString::fromUtf16(LevelNames[level]));
  // The evacuation line is added only when a warning or a major warning is present.
  if (!issued.isEmpty())
    return issued.join(u'・') + QStringLiteral("を発表しています。") +
           (summary.Highest >= lvWarning ? QStringLiteral("\nただちに避難してください。") : QString());
  // When nothing is issued, the headline names the highest lifted level. A lifted major warning is
  // also reported as a lifted 津波警報.
  if (summary.HighestLifted >= lvWarning) return QStringLiteral("津波警報を解除しました。");
  if (summary.HighestLifted == lvAdvisory) return QStringLiteral("津波注意報を解除しました。");
  return QStringLiteral("津波予報（若干の海面変動）を発表しています。");
}

void WriteHeadlineItems(TSimXml& xml, const TScenarioTsunamiStage& stage) {
  xml.Open("Information", {{"type", QStringLiteral("津波予報領域表現")}});
  // One item per warning level, as the headline's summary; the body has every region's own category.
  for (const char16_t* code : {u"52", u"51", u"62"}) {
    const QString kind = QString::fromUtf16(code);
    bool opened = false;
    for (const TScenarioTsunamiArea& area : stage.Areas) {
      // Levels are compared rather than codes, so areas with 53 are listed under the 52 item. The
      // Kind written is always the loop's own code.
      if (LevelOf(area.Category) != LevelOf(kind)) continue;
      // Item and Areas open only at the first matching region and close together, so a level
      // without regions writes nothing.
      if (!opened) {
        xml.Open("Item");
        WriteKind(xml, "Kind", kind);
        xml.Open("Areas", {{"codeType", QStringLiteral("津波予報区")}});
        opened = true;
      }
      xml.Line("Area", {{"Name", area.Name}, {"Code", area.Code}});
    }
    if (opened) {
      xml.Close();
      xml.Close();
    }
  }
  xml.Close();
}

void WriteComments(TSimXml& xml, const TStageSummary& summary) {
  QStringList texts, codes;
  const auto add = [&](const QString& text, const char* code) {
    texts.append(text);
    codes.append(QLatin1String(code));
  };
  // The order is fixed: the evacuation line for a warning or higher, one fixed text per level
  // present, then the none-left text when the highest level is forecast or below. The texts are
  // joined with blank lines and the codes with spaces.
  if (summary.Highest >= lvWarning) add(QStringLiteral("ただちに避難してください。"), "0149");
  if (summary.Present[lvMajor]) add(MajorWarningText, "0121");
  if (summary.Present[lvWarning]) add(WarningText, "0122");
  if (summary.Present[lvAdvisory]) add(AdvisoryText, "0123");
  if (summary.Present[lvForecast]) add(ForecastText, "0124");
  if (summary.Highest <= lvForecast) add(NoneLeftText, "0107");
  xml.Open("Comments");
  xml.Open("WarningComment", {{"codeType", QStringLiteral("固定付加文")}});
  xml.Leaf("Text", texts.join(QStringLiteral("\n\n")));
  xml.Leaf("Code", codes.join(u' '));
  xml.Close();
  xml.Close();
}

}  // namespace

QString SimTsunamiCategoryName(const QString& code) {
  for (const TCategory& category : Categories)
    if (code == QStringView(category.Code)) return QString::fromUtf16(category.Name);
  return {};
}

TSimJmaWritten SimJmaTsunamiDocument(const TSimJmaQuake& quake, const TScenarioQuake& scenarioQuake, int stage,
                                     TDateTime sent) {
  // A stage outside the scenario's tsunami list gives a default-constructed TSimJmaWritten.
  if (stage < 0 || stage >= static_cast<int>(scenarioQuake.Tsunami.size())) return {};
  const TStageSummary summary = Summarise(scenarioQuake, stage);
  TSimJmaWritten written;
  TSimJmaHead& head = written.Head;
  head.ControlTitle = QStringLiteral("津波警報・注意報・予報a");
  head.HeadTitle = HeadTitle(summary);
  // Sent and Target are the same moment.
  head.Sent = head.Target = sent;
  head.EventId = quake.EventId;
  head.InfoType = QStringLiteral("発表");
  head.InfoKind = QStringLiteral("津波警報・注意報・予報");
  head.InfoKindVersion = QStringLiteral("1.0_1");
  head.Headline = Headline(summary);
  head.Training = quake.Training;
  TSimXml xml;
  OpenSimJmaDocument(xml, head);
  // Headline items are written only when an advisory or higher is present, and they come before
  // the body opens.
  if (summary.Highest >= lvAdvisory) WriteHeadlineItems(xml, scenarioQuake.Tsunami[stage]);
  OpenSimJmaBody(xml);
  xml.Open("Tsunami");
  xml.Open("Forecast");
  xml.Open("CodeDefine");
  xml.Leaf("Type", QStringLiteral("津波予報区"), {{"xpath", QStringLiteral("Item/Area/Code")}});
  const QString categoryList = QStringLiteral("警報等情報要素／津波警報・注意報・予報");
  xml.Leaf("Type", categoryList, {{"xpath", QStringLiteral("Item/Category/Kind/Code")}});
  xml.Leaf("Type", categoryList, {{"xpath", QStringLiteral("Item/Category/LastKind/Code")}});
  xml.Close();
  for (const TScenarioTsunamiArea& area : scenarioQuake.Tsunami[stage].Areas)
    WriteItem(xml, quake, scenarioQuake, stage, area);
  xml.Close();
  xml.Close();
  WriteSimJmaEarthquake(xml, quake, quake.Magnitude);
  WriteComments(xml, summary);
  // Finish closes the body and whatever elements the envelope left open.
  written.Xml = xml.Finish();
  return written;
}

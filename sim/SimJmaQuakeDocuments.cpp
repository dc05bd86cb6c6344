/*
 * Writes the XML of one VXSE51, VXSE52 or VXSE53 publication for a gathered quake. QuakeDocument
 * fills the shared head fields first, then hands off to a writer per type and info. Each writer
 * sets its titles and headline, opens the document, and writes headline Information before
 * OpenSimJmaBody and observations after. Each relies on quake.Areas being strongest first. The
 * head is filled in place, so the caller gets the titles and headline along with the XML.
 */
#include "SimJmaQuakeDocuments.h"

#include <QStringList>
#include <functional>

#include "SimJmaEnvelope.h"
#include "SimJmaText.h"

namespace {

// Areas of intensity 3 and more are the ones headlines and VXSE51 list.
bool Strong(const TSimJmaArea& area) { return area.Int != u"1" && area.Int != u"2"; }

// The city and station that stand for an area: one each, named after the area, coded from
// prefecture and area code so that the codes are 7 digits and never collide.
QString CityCode(const TSimJmaArea& area) { return area.PrefCode + area.AreaCode + QStringLiteral("00"); }
// For example, prefecture "13" and area "350" give city "1335000" and station "1335001".
QString StationCode(const TSimJmaArea& area) { return area.PrefCode + area.AreaCode + QStringLiteral("01"); }
QString StationName(const TSimJmaArea& area) { return area.AreaName + QStringLiteral("役場"); }

// Headline items per intensity, strongest first: the areas (or their cities) of 3 and more.
void WriteHeadlineItems(TSimXml& xml, const TSimJmaQuake& quake, const QString& codeType, bool cities) {
  // Holds the class of the open Item. It is empty until the first strong area, which is why an
  // empty value means nothing is open.
  QString current;
  for (const TSimJmaArea& area : quake.Areas) {
    // Areas are strongest first, so the first weak one means the rest are weak too.
    if (!Strong(area)) break;
    // Equal classes sit next to each other in strongest-first order. For example, 5-, 5-, 4 then 2
    // writes an Item for 5- with two areas and one for 4, then stops.
    if (area.Int != current) {
      if (!current.isEmpty()) {
        xml.Close();  // Areas
        xml.Close();  // Item
      }
      current = area.Int;
      xml.Open("Item");
      xml.Line("Kind", {{"Name", SimIntensityName(area.Int)}});
      xml.Open("Areas", {{"codeType", codeType}});
    }
    xml.Line("Area", {{"Name", area.AreaName}, {"Code", cities ? CityCode(area) : area.AreaCode}});
  }
  // Closes the last Item, if any strong area opened one.
  if (!current.isEmpty()) {
    xml.Close();
    xml.Close();
  }
}

void WriteInformation(TSimXml& xml, const TSimJmaQuake& quake, const QString& type, const QString& codeType,
                      bool cities) {
  // With no area of 3 or more there would be no items, so no Information element is written at
  // all.
  if (quake.Areas.empty() || !Strong(quake.Areas.front())) return;
  xml.Open("Information", {{"type", type}});
  WriteHeadlineItems(xml, quake, codeType, cities);
  xml.Close();
}

// The intensity tree: prefectures in the order of their strongest area, each area written by writeArea.
void WriteObservation(TSimXml& xml, const TSimJmaQuake& quake, bool strongOnly, bool tree,
                      const std::function<void(const TSimJmaArea&)>& writeArea) {
  xml.Open("Intensity");
  xml.Open("Observation");
  xml.Open("CodeDefine");
  xml.Leaf("Type", QStringLiteral("地震情報／都道府県等"), {{"xpath", QStringLiteral("Pref/Code")}});
  xml.Leaf("Type", QStringLiteral("地震情報／細分区域"), {{"xpath", QStringLiteral("Pref/Area/Code")}});
  // The city and station code types are declared only when areas carry City and IntensityStation
  // children.
  if (tree) {
    xml.Leaf("Type", QStringLiteral("気象・地震・火山情報／市町村等"),
             {{"xpath", QStringLiteral("Pref/Area/City/Code")}});
    xml.Leaf("Type", QStringLiteral("震度観測点"), {{"xpath", QStringLiteral("Pref/Area/City/IntensityStation/Code")}});
  }
  xml.Close();
  // The first area is the strongest, which makes it the overall maximum; with no areas MaxInt is
  // empty.
  xml.Leaf("MaxInt", quake.Areas.empty() ? QString() : quake.Areas.front().Int);
  QStringList prefectures;
  // Prefectures are listed in first-seen order, which is the order of their strongest areas. With
  // strongOnly, prefectures that have only weak areas are left out.
  for (const TSimJmaArea& area : quake.Areas)
    if ((!strongOnly || Strong(area)) && !prefectures.contains(area.PrefCode)) prefectures.append(area.PrefCode);
  for (const QString& pref : prefectures) {
    bool opened = false;
    for (const TSimJmaArea& area : quake.Areas) {
      if (area.PrefCode != pref || (strongOnly && !Strong(area))) continue;
      if (!opened) {
        xml.Open("Pref");
        xml.Leaf("Name", area.PrefName);
        xml.Leaf("Code", area.PrefCode);
        // The first area met for a prefecture is its strongest, so its class is the prefecture's
        // MaxInt.
        xml.Leaf("MaxInt", area.Int);
        opened = true;
      }
      writeArea(area);
    }
    // Each listed prefecture has at least one matching area, so a Pref was opened and this Close
    // pairs with it.
    xml.Close();
  }
  xml.Close();
  xml.Close();
}

void WriteComments(TSimXml& xml, const TSimJmaQuake& quake) {
  xml.Open("Comments");
  xml.Open("ForecastComment", {{"codeType", QStringLiteral("固定付加文")}});
  // The fixed comment code is 0211 when the quake has tsunami stages and 0215 when it has none.
  if (quake.Tsunami) {
    xml.Leaf("Text", QStringLiteral("津波警報等（大津波警報・津波警報あるいは津波注意報）を発表中です。"));
    xml.Leaf("Code", QStringLiteral("0211"));
  } else {
    xml.Leaf("Text", QStringLiteral("この地震による津波の心配はありません。"));
    xml.Leaf("Code", QStringLiteral("0215"));
  }
  xml.Close();
  xml.Close();
}

QByteArray IntensityReport(const TSimJmaQuake& quake, TSimJmaHead& head) {
  head.ControlTitle = head.HeadTitle = head.InfoKind = QStringLiteral("震度速報");
  // VXSE51 targets the origin time, overriding the sent time set in QuakeDocument.
  head.Target = quake.Origin;
  head.Headline = SimJmaHeadlineTime(quake.Origin) +
                  QStringLiteral("、地震による強い揺れを感じました。震度３以上が観測された地域をお知らせします。");
  TSimXml xml;
  OpenSimJmaDocument(xml, head);
  // Called between the document and body openings, so the headline areas come before the body.
  WriteInformation(xml, quake, QStringLiteral("震度速報"), QStringLiteral("地震情報／細分区域"), false);
  OpenSimJmaBody(xml);
  // Only areas of 3 and more are listed, flat, with no city or station.
  WriteObservation(xml, quake, true, false, [&xml](const TSimJmaArea& area) {
    xml.Line("Area", {{"Name", area.AreaName}, {"Code", area.AreaCode}, {"MaxInt", area.Int}});
  });
  return xml.Finish();
}

QByteArray HypocentreReport(const TSimJmaQuake& quake, TSimJmaHead& head) {
  head.ControlTitle = head.HeadTitle = QStringLiteral("震源に関する情報");
  head.InfoKind = QStringLiteral("震源速報");
  head.Headline = SimJmaHeadlineTime(quake.Origin) + QStringLiteral("、地震がありました。");
  TSimXml xml;
  OpenSimJmaDocument(xml, head);
  // No Information block and no intensity: this report gives only the hypocentre and the comment.
  // Target keeps the sent time.
  OpenSimJmaBody(xml);
  WriteSimJmaEarthquake(xml, quake, quake.Magnitude);
  WriteComments(xml, quake);
  return xml.Finish();
}

QByteArray FullReport(const TSimJmaQuake& quake, TSimJmaHead& head, double magnitude) {
  head.Headline = SimJmaHeadlineTime(quake.Origin) + QStringLiteral("、地震がありました。");
  TSimXml xml;
  OpenSimJmaDocument(xml, head);
  WriteInformation(xml, quake, QStringLiteral("震源・震度に関する情報（細分区域）"),
                   QStringLiteral("地震情報／細分区域"), false);
  WriteInformation(xml, quake, QStringLiteral("震源・震度に関する情報（市町村等）"),
                   QStringLiteral("気象・地震・火山情報／市町村等"), true);
  OpenSimJmaBody(xml);
  WriteSimJmaEarthquake(xml, quake, magnitude);
  // Lists every area of class 1 and up, each with one city and one station standing in for it, all
  // at the area's class.
  WriteObservation(xml, quake, false, true, [&xml](const TSimJmaArea& area) {
    xml.Open("Area");
    xml.Leaf("Name", area.AreaName);
    xml.Leaf("Code", area.AreaCode);
    xml.Leaf("MaxInt", area.Int);
    xml.Open("City");
    xml.Leaf("Name", area.AreaName);
    xml.Leaf("Code", CityCode(area));
    xml.Leaf("MaxInt", area.Int);
    xml.Line("IntensityStation", {{"Name", StationName(area)}, {"Code", StationCode(area)}, {"Int", area.Int}});
    xml.Close();
    xml.Close();
  });
  WriteComments(xml, quake);
  return xml.Finish();
}

// A cancellation has no Earthquake or Intensity, only a fixed text in the body.
QByteArray Cancellation(TSimJmaHead& head) {
  head.Headline = QStringLiteral("震源・震度情報を取り消します。");
  TSimXml xml;
  OpenSimJmaDocument(xml, head);
  OpenSimJmaBody(xml);
  xml.Leaf("Text", QStringLiteral("先ほどの、震源・震度情報を取り消します。"));
  return xml.Finish();
}

QByteArray QuakeDocument(const TSimJmaQuake& quake, const TSimJmaPublication& publication, TDateTime sent,
                         TSimJmaHead& head) {
  // These head fields are set before the type switch, so every writer and every info kind shares
  // them.
  head.Sent = head.Target = sent;
  head.EventId = quake.EventId;
  head.InfoKindVersion = QStringLiteral("1.0_0");
  head.Training = quake.Training;
  head.InfoType = QStringLiteral("発表");
  switch (publication.Type) {
    case TSimJmaType::VXSE51:
      return IntensityReport(quake, head);
    case TSimJmaType::VXSE52:
      return HypocentreReport(quake, head);
    case TSimJmaType::VXSE53:
      break;
    // Tsunami forecasts are written by SimJmaTsunamiDocument, and this returns empty bytes for
    // them.
    case TSimJmaType::VTSE41:
      return {};
  }
  head.ControlTitle = QStringLiteral("震源・震度に関する情報");
  head.HeadTitle = QStringLiteral("震源・震度情報");
  head.InfoKind = QStringLiteral("地震情報");
  // Serial is set only for VXSE53, the only type whose schedule entries carry one.
  head.Serial = publication.Serial;
  switch (publication.Info) {
    case TSimJmaInfo::Issue:
      return FullReport(quake, head, quake.Magnitude);
    case TSimJmaInfo::Correction:
      head.InfoType = QStringLiteral("訂正");
      // For example, a quake of magnitude 6.8 is corrected to 7.0, as the correction step is 0.2.
      return FullReport(quake, head, quake.Magnitude + SimJmaCorrectionStep);
    case TSimJmaInfo::Cancel:
      head.InfoType = QStringLiteral("取消");
      return Cancellation(head);
  }
  return {};
}

}  // namespace

TSimJmaWritten SimJmaQuakeDocument(const TSimJmaQuake& quake, const TSimJmaPublication& publication, TDateTime sent) {
  TSimJmaWritten written;
  // QuakeDocument fills written.Head through the reference while it builds the XML.
  written.Xml = QuakeDocument(quake, publication, sent, written.Head);
  return written;
}

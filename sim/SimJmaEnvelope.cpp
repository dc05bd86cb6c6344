/*
 * Writes the shared frame of a JMA document through TSimXml's open, leaf and close stack, so the
 * calls must come in order. OpenSimJmaDocument leaves Report, Head and Headline open.
 * OpenSimJmaBody closes Headline and Head and opens Body. WriteSimJmaEarthquake then adds one
 * closed Earthquake inside Body, and Body and Report stay open after these calls.
 */
#include "SimJmaEnvelope.h"

#include "DateTime.h"
#include "SimJmaText.h"

void OpenSimJmaDocument(TSimXml& xml, const TSimJmaHead& head) {
  xml.Open("Report", {{"xmlns", SimJmaReportNamespace}, {"xmlns:jmx", SimJmaReportNamespace}});
  xml.Open("Control");
  xml.Leaf("Title", head.ControlTitle);
  xml.Leaf("DateTime", SimJmaUtcText(head.Sent));
  xml.Leaf("Status", head.Training ? QStringLiteral("訓練") : QStringLiteral("通常"));
  xml.Leaf("EditorialOffice", QStringLiteral("気象庁本庁"));
  xml.Leaf("PublishingOffice", QStringLiteral("気象庁"));
  xml.Close();
  xml.Open("Head", {{"xmlns", SimJmaHeadNamespace}});
  xml.Leaf("Title", head.HeadTitle);
  // ReportDateTime and TargetDateTime are cut to the minute, while Control/DateTime keeps Sent's
  // full time in UTC.
  xml.Leaf("ReportDateTime", SimJmaJapanText(StartOfMinute(head.Sent)));
  xml.Leaf("TargetDateTime", SimJmaJapanText(StartOfMinute(head.Target)));
  xml.Leaf("EventID", head.EventId);
  xml.Leaf("InfoType", head.InfoType);
  // A serial of 0 or less still writes a Serial element, only an empty one.
  xml.Leaf("Serial", head.Serial > 0 ? QString::number(head.Serial) : QString());
  xml.Leaf("InfoKind", head.InfoKind);
  xml.Leaf("InfoKindVersion", head.InfoKindVersion);
  xml.Open("Headline");
  xml.Leaf("Text", head.Headline);
}

void OpenSimJmaBody(TSimXml& xml) {
  xml.Close();  // Headline
  xml.Close();  // Head
  xml.Open("Body", {{"xmlns", SimJmaSeismologyNamespace}, {"xmlns:jmx_eb", SimJmaElementBasisNamespace}});
}

void WriteSimJmaEarthquake(TSimXml& xml, const TSimJmaQuake& quake, double magnitude) {
  // JMA gives origin times to the minute; the event id keeps the second.
  const QString origin = SimJmaJapanText(StartOfMinute(quake.Origin));
  xml.Open("Earthquake");
  xml.Leaf("OriginTime", origin);
  xml.Leaf("ArrivalTime", origin);
  xml.Open("Hypocenter");
  xml.Open("Area");
  xml.Leaf("Name", quake.RegionName);
  xml.Leaf("Code", quake.RegionCode, {{"type", QStringLiteral("震央地名")}});
  xml.Leaf("jmx_eb:Coordinate", SimCoordinateText(quake.Latitude, quake.Longitude, quake.Depth),
           {{"description", SimCoordinateDescription(quake.Latitude, quake.Longitude, quake.Depth)}});
  // Closes Area and then Hypocenter, so Magnitude sits directly under Earthquake.
  xml.Close();
  xml.Close();
  xml.Leaf("jmx_eb:Magnitude", QString::number(magnitude, 'f', 1),
           {{"type", QStringLiteral("Mj")}, {"description", SimMagnitudeDescription(magnitude)}});
  xml.Close();
}

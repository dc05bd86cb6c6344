#pragma once
// The parts every JMA document shares: the root with its namespaces, Control, Head and the Earthquake
// element of the body. Each section declares its own default namespace, as JMA writes them.

#include <QString>

#include "SimJmaQuake.h"
#include "SimXmlText.h"

inline const QString SimJmaReportNamespace = QStringLiteral("http://xml.kishou.go.jp/jmaxml1/");
inline const QString SimJmaHeadNamespace = QStringLiteral("http://xml.kishou.go.jp/jmaxml1/informationBasis1/");
inline const QString SimJmaSeismologyNamespace = QStringLiteral("http://xml.kishou.go.jp/jmaxml1/body/seismology1/");
inline const QString SimJmaElementBasisNamespace = QStringLiteral("http://xml.kishou.go.jp/jmaxml1/elementBasis1/");

struct TSimJmaHead {
  QString ControlTitle;  // the type's fixed name, e.g. 震源・震度に関する情報
  QString HeadTitle;     // the title shown, e.g. 震源・震度情報
  TDateTime Sent = 0;    // Japan time of publication (Control/DateTime; ReportDateTime is its minute)
  TDateTime Target = 0;  // what the information refers to (written to the minute)
  QString EventId;
  QString InfoType;  // 発表, 訂正 or 取消
  int Serial = 0;    // 0: the type has none
  QString InfoKind;
  QString InfoKindVersion;
  QString Headline;
  bool Training = false;
};

// A document and the texts its feed entry repeats.
struct TSimJmaWritten {
  QByteArray Xml;
  TSimJmaHead Head;
};

// Writes the declaration, the root, Control and Head up to the headline's text; Headline stays open
// for the Information elements.
void OpenSimJmaDocument(TSimXml& xml, const TSimJmaHead& head);
// Closes Headline and Head and opens Body.
void OpenSimJmaBody(TSimXml& xml);
void WriteSimJmaEarthquake(TSimXml& xml, const TSimJmaQuake& quake, double magnitude);

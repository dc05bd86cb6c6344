/*
 * Gives tests the sample XML files under the fixture folder named by TREVLIN_TEST_FIXTURES, parsed
 * with a non-fatal check. Small report texts can also be built around a hand-written body.
 * JmaReportText wraps a body in a full Control, Head and Body envelope, and JmaEarthquakeText
 * makes the Earthquake element that such bodies often hold.
 */
#pragma once
// JMA's official sample documents of tests/fixtures/jmaxml, and small documents written for a case.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "JmaDocumentParser.h"

inline QString JmaSampleFolder() { return QStringLiteral(TREVLIN_TEST_FIXTURES "/jmaxml"); }

inline QByteArray ReadJmaSample(const QString& name) {
  QFile file(JmaSampleFolder() + u'/' + name);
  // A file that will not open is a non-fatal failure naming it, and the test carries on with
  // whatever readAll returns.
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
  return file.readAll();
}

inline QStringList JmaSampleNames() {
  // Sorted by name so tests walk the samples in a stable order.
  return QDir(JmaSampleFolder()).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
}

inline TJmaDocument ParseJmaSample(const QString& name) {
  TJmaDocument doc;
  QString error;
  // The document is returned even when parsing fails, after the failure and parser error are
  // reported.
  EXPECT_TRUE(ParseJmaDocument(ReadJmaSample(name), doc, error)) << qPrintable(name) << ": " << qPrintable(error);
  return doc;
}

// A whole document of the given Control/Title around the given Body content, in JMA's namespaces.
inline QByteArray JmaReportText(const QString& title, const QString& body, const QString& head = {}) {
  // %1 is the title in both Control and Head, %2 the Body content, and %3 extra Head elements
  // placed after Serial. The single multi-argument arg fills all three at once, so a %n inside the
  // body is not substituted again.
  return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<Report xmlns="http://xml.kishou.go.jp/jmaxml1/" xmlns:jmx="http://xml.kishou.go.jp/jmaxml1/">
<Control><Title>%1</Title><DateTime>2024-01-01T07:12:00Z</DateTime><Status>通常</Status></Control>
<Head xmlns="http://xml.kishou.go.jp/jmaxml1/informationBasis1/"><Title>%1</Title>
<ReportDateTime>2024-01-01T16:12:00+09:00</ReportDateTime><EventID>20240101161010</EventID>
<InfoType>発表</InfoType><Serial>1</Serial>%3<Headline><Text>テスト</Text></Headline></Head>
<Body xmlns="http://xml.kishou.go.jp/jmaxml1/body/seismology1/"
 xmlns:jmx_eb="http://xml.kishou.go.jp/jmaxml1/elementBasis1/">%2</Body>
</Report>
)")
      .arg(title, body, head)
      .toUtf8();
}

// An Earthquake element with the given coordinate, magnitude and origin time.
inline QString JmaEarthquakeText(const QString& coordinate, const QString& magnitude,
                                 const QString& originTime = QStringLiteral("2024-01-01T16:10:00+09:00")) {
  // %1 is the coordinate element, %2 the magnitude element and %3 the origin time.
  return QStringLiteral(
             "<Earthquake><OriginTime>%3</OriginTime><Hypocenter><Area><Name>石川県能登地方</Name>"
             "<Code type=\"震央地名\">390</Code>%1</Area></Hypocenter>%2</Earthquake>")
      .arg(coordinate, magnitude, originTime);
}

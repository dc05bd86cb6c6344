#pragma once
// One answer of the simulated services, independent of the transport, and the few request headers an
// answer may depend on.

#include <QByteArray>
#include <QString>

#include "Scenario.h"

struct TAnswer {
  int Status = 404;
  QByteArray Body;
  QString ContentType = QStringLiteral("text/plain");
  QString LastModified;      // an HTTP date, sent as Last-Modified when not empty
  double DelaySeconds = 0;   // wait this long before answering
  qsizetype SendBytes = -1;  // send only this many bytes of a body announced whole, then drop the connection
  bool Chunked = false;      // send the body in chunks, its length announced nowhere
  qsizetype PadBytes = 0;    // spaces streamed after the body, never held in memory
};

struct TRequestHeaders {
  QString Host;             // the address the client asked, "host[:port]"
  QString IfModifiedSince;  // as received, or empty
};

TAnswer FoundAnswer(QByteArray body, const QString& contentType);
// The faults any answer can suffer whatever it carries: missing (404), server error (500), slow and
// truncated. False for every other kind, which only the answer's own route knows how to apply.
bool ApplyTransportFault(const TScenarioFault& fault, TAnswer& answer);

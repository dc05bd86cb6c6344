#include "DateTime.h"
#include "FuzzTargets.h"
#include "ReportDateTime.h"

void FuzzDates(const QByteArray& bytes) {
  const QString text = QString::fromUtf8(bytes);
  for (const TDateTime t : {ParseCompactDateTime(text), ParseReportDateTime(text)}) {
    if (t == 0) continue;
    // Whatever was read is a time that prints and reads back to itself.
    const QString compact = FormatDateTime(QStringLiteral("yyyymmddhhnnss"), t);
    FuzzCheck(ParseCompactDateTime(compact) == t, "a parsed time reads back from its compact form");
    FuzzCheck(ParseReportDateTime(FormatDateTime(QStringLiteral("yyyy/mm/dd hh:nn:ss"), t)) == t,
              "a parsed time reads back from its report form");
  }
}

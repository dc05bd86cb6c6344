#include "ReportDateTime.h"

#include <QRegularExpression>
#include <array>

#include "Convert.h"
#include "DateTime.h"

namespace {

struct TField {
  int Start;
  int Length;
};

// Reads year, month, day, hour, minute and second from the given positions; 0 when a part is not an
// integer or the parts are no valid time.
TDateTime EncodeFields(const QString& text, const std::array<TField, 6>& fields) {
  int values[6] = {};
  for (int i = 0; i < 6; ++i)
    if (!TryStrToInt(text.mid(fields[i].Start, fields[i].Length), values[i])) return 0;
  TDateTime result = 0;
  return TryEncodeDateTime({values[0], values[1], values[2], values[3], values[4], values[5], 0}, result) ? result : 0;
}

}  // namespace

TDateTime ParseCompactDateTime(const QString& text) {
  if (text.size() != 14) return 0;
  return EncodeFields(text, {{{0, 4}, {4, 2}, {6, 2}, {8, 2}, {10, 2}, {12, 2}}});
}

TDateTime ParseReportDateTime(const QString& text) {
  if (text.isEmpty()) return 0;
  // The program's own date and time format, as the service writes it.
  static const QRegularExpression ownFormat(
      QStringLiteral(R"(^(\d{4})/(\d{1,2})/(\d{1,2}) (\d{1,2}):(\d{1,2}):(\d{1,2})$)"));
  const QRegularExpressionMatch match = ownFormat.match(text);
  if (match.hasMatch()) {
    TDateTime result = 0;
    const TDateTimeParts parts{match.captured(1).toInt(),
                               match.captured(2).toInt(),
                               match.captured(3).toInt(),
                               match.captured(4).toInt(),
                               match.captured(5).toInt(),
                               match.captured(6).toInt(),
                               0};
    if (TryEncodeDateTime(parts, result)) return result;
  }
  if (text.size() == 19) return EncodeFields(text, {{{0, 4}, {5, 2}, {8, 2}, {11, 2}, {14, 2}, {17, 2}}});
  if (text.size() == 18) return EncodeFields(text, {{{0, 4}, {5, 2}, {8, 2}, {11, 1}, {13, 2}, {16, 2}}});
  return 0;
}

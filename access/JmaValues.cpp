/*
 * Reads JMA's small value forms: ISO 6709 coordinates through a strict signed-number splitter,
 * bounded numbers, and full-width descriptions turned into ASCII.
 */
#include "JmaValues.h"

#include <QList>
#include <cmath>

namespace {

constexpr double MaxDepthKm = 1000;

// The signed decimal numbers the text is made of ("+37.6+141.6-50000" -> 37.6, 141.6, -50000);
// nothing when any part is not a sign followed by digits and at most one point.
QList<double> SignedNumbers(QStringView text) {
  QList<double> numbers;
  qsizetype i = 0;
  while (i < text.size()) {
    // Every number must open with a sign, so "37.6+141.6" fails at its first character.
    if (text[i] != u'+' && text[i] != u'-') return {};
    qsizetype end = i + 1;
    int points = 0, digits = 0;
    for (; end < text.size() && text[end] != u'+' && text[end] != u'-'; ++end) {
      if (text[end] == u'.')
        ++points;
      else if (text[end] >= u'0' && text[end] <= u'9')
        ++digits;
      else
        return {};
    }
    // "+" or "+." has no digits and "+1.2.3" two points; either rejects the whole text.
    if (digits == 0 || points > 1) return {};
    numbers.append(text.mid(i, end - i).toDouble());
    i = end;
  }
  return numbers;
}

}  // namespace

TJmaCoordinate ParseJmaCoordinate(const QString& text) {
  QStringView rest = QStringView(text).trimmed();
  // The closing "/" is required: "+37.6+141.6" alone gives an empty coordinate.
  if (!rest.endsWith(u'/')) return {};
  rest.chop(1);
  const QList<double> numbers = SignedNumbers(rest);
  if (numbers.size() != 2 && numbers.size() != 3) return {};
  if (std::fabs(numbers[0]) > 90 || std::fabs(numbers[1]) > 180) return {};
  TJmaCoordinate coordinate{numbers[0], numbers[1], std::nullopt};
  // A positive height leaves the depth unknown; "-50000" gives 50 km, and anything below
  // -1,000,000 m exceeds MaxDepthKm and also leaves it unknown.
  if (numbers.size() == 3 && numbers[2] <= 0) {
    // Written as 0 - height, so that "+0" gives 0 and not -0.
    const double depthKm = 0 - numbers[2] / 1000;
    if (depthKm <= MaxDepthKm) coordinate.DepthKm = depthKm;
  }
  return coordinate;
}

std::optional<double> ParseJmaNumber(const QString& text, double min, double max) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  // A NaN or infinity that the conversion yields is rejected along with values outside [min, max].
  if (!ok || !std::isfinite(value) || value < min || value > max) return std::nullopt;
  return value;
}

QString FullWidthToAscii(const QString& text) {
  QString result = text;
  for (QChar& c : result)
    if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E) c = QChar(static_cast<char16_t>(c.unicode() - 0xFEE0));
  return result;
}

QString JmaMagnitudeText(const QString& description, std::optional<double> magnitude) {
  if (!description.isEmpty()) return FullWidthToAscii(description);
  // 7 gives "M7.0": one decimal always.
  if (magnitude) return QStringLiteral("M") + QString::number(*magnitude, 'f', 1);
  return {};
}

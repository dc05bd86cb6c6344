/*
 * Text-to-number conversions built on two Try functions. These trim blanks, parse base-10 integers
 * or C-locale decimals, and leave the output untouched on failure. The OrZero forms turn failure
 * into 0, and the Strict forms throw EConvertError.
 */
#include "Convert.h"

#include <QLocale>
#include <cmath>

bool TryStrToInt(const QString& text, int& value) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok, 10);
  if (ok) value = v;
  return ok;
}

bool TryStrToFloat(const QString& text, double& value) {
  const QString t = text.trimmed();
  // Only plain decimal notation: words such as "inf" or "nan" are not numbers here.
  if (t.isEmpty() || t.contains(u'n', Qt::CaseInsensitive)) return false;
  // The C locale fixes "." as the separator; rejecting group separators makes "1,000" fail instead
  // of reading as 1000.
  static const QLocale locale = [] {
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    return c;
  }();
  bool ok = false;
  const double v = locale.toDouble(t, &ok);
  if (!ok || !std::isfinite(v)) return false;
  value = v;
  return true;
}

int StrToIntOrZero(const QString& text) {
  int v = 0;
  return TryStrToInt(text, v) ? v : 0;
}

float StrToFloatOrZero(const QString& text) {
  double v = 0;
  if (!TryStrToFloat(text, v)) return 0;
  // A finite double can still overflow a float: 1e39 becomes infinity here and then 0.
  const float f = static_cast<float>(v);
  return std::isfinite(f) ? f : 0;
}

int StrToIntStrict(const QString& text) {
  int v = 0;
  if (!TryStrToInt(text, v)) throw EConvertError(("'" + text + "' is not a valid integer value").toStdString());
  return v;
}

double StrToFloatStrict(const QString& text) {
  double v = 0;
  if (!TryStrToFloat(text, v))
    throw EConvertError(("'" + text + "' is not a valid floating point value").toStdString());
  return v;
}

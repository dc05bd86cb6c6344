/*
 * Measures one-line text with the font's metrics, and shrinks a point size until the text fits a
 * width.
 */
#include "TextMeasure.h"

#include <QFontMetricsF>

TRectF MeasureText(const QString& text, const QFont& font) {
  const QFontMetricsF metrics(font);
  return {0, 0, metrics.horizontalAdvance(text), metrics.height()};
}

float FitFontSize(const QString& text, const QFont& font, double maxWidth) {
  QFont sized(font);
  float size = 32.0f;
  for (;;) {
    sized.setPointSizeF(size);
    if (size <= 1.0f || QFontMetricsF(sized).horizontalAdvance(text) <= maxWidth) return size;
    // Steps of 0.5 from 32 land exactly on 1, so the loop ends there.
    size -= 0.5f;
  }
}

/*
 * Checks that a missing resource name gives a null bitmap, a null stream and an empty string.
 * FitFontSize is expected to search down from 32 points for a size whose text fits the width, and
 * to stop at 1. MeasureText starts its box at left 0.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>

#include "Resources.h"
#include "TextMeasure.h"

TEST(Resources, MissingNamesGiveNullOrEmpty) {
  EXPECT_TRUE(GetBitmapFromResource(QStringLiteral("NoSuchResource")).isNull());
  EXPECT_EQ(GetStreamFromResource(QStringLiteral("NoSuchResource")), nullptr);
  EXPECT_EQ(GetStringFromResource(QStringLiteral("NoSuchResource")), QString());
}

TEST(TextMeasure, FitFontSizeSearchesDownFrom32) {
  QFont font;
  const QString sample = QStringLiteral("2023-12-26 23:12:34");
  EXPECT_EQ(FitFontSize(sample, font, 1e6), 32.0f);
  QFont at32(font);
  at32.setPointSizeF(32);
  const double wide = QFontMetricsF(at32).horizontalAdvance(sample);
  const float half = FitFontSize(sample, font, wide / 2);
  EXPECT_NEAR(half, 16.0f, 2.0f);
  // Half a pixel fits no size, so the search ends at its floor of 1.
  EXPECT_EQ(FitFontSize(sample, font, 0.5), 1.0f);
  const TRectF r = MeasureText(sample, at32);
  EXPECT_DOUBLE_EQ(r.Left, 0);
  EXPECT_NEAR(r.Width(), wide, 1e-6);
  EXPECT_GT(r.Height(), 0);
}

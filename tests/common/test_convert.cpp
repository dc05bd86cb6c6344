/*
 * Checks the lenient number parsers, which give zero for anything not a complete in-range value,
 * the strict ones, which throw EConvertError, and the line helpers.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "Convert.h"
#include "TextLines.h"

// 2147483648 is one past the int maximum, so it reads as zero like trailing junk or a fraction;
// surrounding spaces are allowed.
TEST(Convert, IntOrZero) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {{"", 0}, {"abc", 0}, {"-12", -12}, {" 42 ", 42}, {"2147483648", 0}, {"12abc", 0}, {"1.5", 0}};
  for (const Case& c : cases) EXPECT_EQ(StrToIntOrZero(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(Convert, FloatOrZero) {
  struct Case {
    const char* text;
    float value;
  } cases[] = {{"35.5", 35.5f}, {"word", 0},       {"", 0},    {"1e999", 0}, {"nan", 0},
               {"inf", 0},      {"-0.25", -0.25f}, {"1,5", 0}, {"1e39", 0}};
  for (const Case& c : cases) EXPECT_EQ(StrToFloatOrZero(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(Convert, PointStaysTheSeparatorUnderACommaLocale) {
  // The default locale is saved and put back, so the German comma setting does not leak into later
  // tests.
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::German));
  EXPECT_EQ(StrToFloatOrZero(QStringLiteral("141.7754")), 141.7754f);
  EXPECT_DOUBLE_EQ(StrToFloatStrict(QStringLiteral("43.1968")), 43.1968);
  QLocale::setDefault(saved);
}

TEST(Convert, StrictFormsRaise) {
  EXPECT_THROW(StrToIntStrict(QStringLiteral("x")), EConvertError);
  EXPECT_THROW(StrToFloatStrict(QStringLiteral("")), EConvertError);
  EXPECT_EQ(StrToIntStrict(QStringLiteral("-1")), -1);
}

TEST(TextLines, SplitsEveryBreakAndJoinsWithCrLf) {
  EXPECT_EQ(SplitLines(QStringLiteral("a\r\nb\rc\nd")), (QStringList{"a", "b", "c", "d"}));
  // A trailing break adds no empty line, but an empty line between breaks is kept.
  // NormaliseLineBreaks ends every line with CR LF, the last one included.
  EXPECT_EQ(SplitLines(QStringLiteral("a\n\nb\n")), (QStringList{"a", "", "b"}));
  EXPECT_EQ(NormaliseLineBreaks(QStringLiteral("x\ny")), QStringLiteral("x\r\ny\r\n"));
  EXPECT_EQ(NormaliseLineBreaks(QString()), QString());
  EXPECT_EQ(DecodeUtf8Text(QByteArray("\xEF\xBB\xBF"
                                      "abc")),
            QStringLiteral("abc"));
  EXPECT_EQ(TrimControls(QStringLiteral(" \t x y\r\n")), QStringLiteral("x y"));
}

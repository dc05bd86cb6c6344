/*
 * Checks the value parsers beneath the JMA records: date-time text turned into Japan time, signed
 * coordinate strings with depth in metres, full-width magnitude text, bounded numbers and
 * intensity codes. Each parser's failure value is tested next to its successes: 0 for dates,
 * nullopt for coordinate parts and numbers, and rank 0 for intensities.
 */
#include <gtest/gtest.h>

#include "DateTime.h"
#include "JmaDateTime.h"
#include "JmaRecords.h"
#include "JmaValues.h"

namespace {

TEST(JmaValues, DateTimesInJapanTime) {
  // Results are in Japan time, UTC+9: 07:22:32Z gives 16:22:32, and 00:00 at -05:00 is 05:00 UTC,
  // so 14:00. A fractional second is dropped and surrounding whitespace is trimmed. Text with no
  // zone, an impossible date or hour, an offset of +15:00, full-width digits, or either extreme
  // year gives 0.
  const struct {
    const char* Text;
    TDateTime Expected;
  } cases[] = {
      {"2024-01-01T07:22:32Z", EncodeDateTime(2024, 1, 1, 16, 22, 32)},
      {"2024-01-01T16:10:00+09:00", EncodeDateTime(2024, 1, 1, 16, 10)},
      {"2024-01-01T16:10+09:00", EncodeDateTime(2024, 1, 1, 16, 10)},
      {"2023-12-31T20:00:00Z", EncodeDateTime(2024, 1, 1, 5, 0)},  // across the year
      {"2024-01-01T00:00:00-05:00", EncodeDateTime(2024, 1, 1, 14, 0)},
      {"2024-01-01T07:22:32.5Z", EncodeDateTime(2024, 1, 1, 16, 22, 32)},
      {" 2024-01-01T07:22:32Z\n", EncodeDateTime(2024, 1, 1, 16, 22, 32)},
      {"2024-01-01T16:10:00", 0},  // no zone
      {"2024-02-30T16:10:00+09:00", 0},
      {"2024-01-01T24:00:00+09:00", 0},
      {"2024-01-01T16:10:00+15:00", 0},
      {"２０２４-01-01T16:10:00+09:00", 0},
      {"9999-12-31T23:59:59Z", 0},
      {"1899-12-30T00:00:00Z", 0},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseJmaDateTime(QString::fromUtf8(c.Text)), c.Expected) << c.Text;
  // Formatting writes the seconds and the +09:00 offset; 0, the failure value, formats as empty
  // text.
  EXPECT_EQ(JmaDateTimeText(EncodeDateTime(2016, 4, 14, 21, 26)), u"2016-04-14T21:26:00+09:00");
  EXPECT_EQ(JmaDateTimeText(0), u"");
}

TEST(JmaValues, Coordinates) {
  // Latitude and longitude each carry a sign, an optional depth follows as signed metres, and a
  // slash closes the text; a depth of -50000 m becomes 50 km. A height above the sea, or a depth
  // as large as 5000 km, gives no depth. An out-of-range latitude or longitude, or any syntax
  // fault, empties all three parts.
  const struct {
    const char* Text;
    std::optional<double> Latitude, Longitude, DepthKm;
  } cases[] = {
      {"+37.6+141.6-50000/", 37.6, 141.6, 50.0},
      {"+35.6+136.6+0/", 35.6, 136.6, 0.0},
      {"-05.1+151.3/", -5.1, 151.3, std::nullopt},
      {"-36.1-072.6/", -36.1, -72.6, std::nullopt},
      {"-17.2+178.6-570000/", -17.2, 178.6, 570.0},
      {"+37.6+141.6+500/", 37.6, 141.6, std::nullopt},  // above the sea: no depth
      {"+37.6+141.6-5000000/", 37.6, 141.6, std::nullopt},
      {"+90.1+141.6-50000/", std::nullopt, std::nullopt, std::nullopt},
      {"+37.6-180.5/", std::nullopt, std::nullopt, std::nullopt},
      {"+37.6+141.6-50000", std::nullopt, std::nullopt, std::nullopt},  // no closing slash
      {"+37.6/", std::nullopt, std::nullopt, std::nullopt},
      {"+37.6+141.6-1+2/", std::nullopt, std::nullopt, std::nullopt},
      {"+3.7.6+141.6/", std::nullopt, std::nullopt, std::nullopt},
      {"37.6+141.6/", std::nullopt, std::nullopt, std::nullopt},
      {"+1e2+141.6/", std::nullopt, std::nullopt, std::nullopt},
      {"++/", std::nullopt, std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const TJmaCoordinate coordinate = ParseJmaCoordinate(QString::fromUtf8(c.Text));
    EXPECT_EQ(coordinate.Latitude, c.Latitude) << c.Text;
    EXPECT_EQ(coordinate.Longitude, c.Longitude) << c.Text;
    EXPECT_EQ(coordinate.DepthKm, c.DepthKm) << c.Text;
  }
  // +0 metres must give 0 km without the sign bit, because a plain negation of 0.0 gives -0.0,
  // which compares equal above but prints as -0.
  EXPECT_FALSE(std::signbit(*ParseJmaCoordinate(QStringLiteral("+35.6+136.6+0/")).DepthKm));
}

TEST(JmaValues, MagnitudeTexts) {
  // Full-width letters and digits in the text become ASCII, and the text wins over the value. Only
  // when the text is empty is the value formatted, with one decimal, as in M7.0.
  EXPECT_EQ(JmaMagnitudeText(QStringLiteral("Ｍ６．４"), 6.4), u"M6.4");
  EXPECT_EQ(JmaMagnitudeText(QStringLiteral("Ｍ不明"), std::nullopt), u"M不明");
  EXPECT_EQ(JmaMagnitudeText(QStringLiteral("Ｍ８を超える巨大地震"), std::nullopt), u"M8を超える巨大地震");
  EXPECT_EQ(JmaMagnitudeText({}, 7.0), u"M7.0");
  EXPECT_EQ(JmaMagnitudeText({}, std::nullopt), u"");
  // The full-width block from ！ to ～ maps one to one onto ASCII ! to ~.
  EXPECT_EQ(FullWidthToAscii(QStringLiteral("！～ＡＺａｚ０９")), u"!~AZaz09");
  // ParseJmaNumber trims spaces and accepts only finite values within the given bounds, so NaN,
  // infinity and 11 against an upper bound of 10 all give nullopt.
  EXPECT_FALSE(ParseJmaNumber(QStringLiteral("NaN"), 0, 10).has_value());
  EXPECT_FALSE(ParseJmaNumber(QStringLiteral("inf"), 0, 10).has_value());
  EXPECT_FALSE(ParseJmaNumber(QStringLiteral("11"), 0, 10).has_value());
  EXPECT_EQ(ParseJmaNumber(QStringLiteral(" 4.5 "), 0, 10), 4.5);
}

TEST(JmaValues, IntensityRanks) {
  // The index into this array is the expected rank, so an empty code is rank 0 and 7 is rank 9,
  // with the lower and upper halves of 5 and 6 ranked separately.
  const char* codes[] = {"", "1", "2", "3", "4", "5-", "5+", "6-", "6+", "7"};
  for (int rank = 0; rank < 10; ++rank)
    EXPECT_EQ(JmaIntensityRank(QString::fromUtf8(codes[rank])), rank) << codes[rank];
  // Anything outside the list ranks 0, including 5 without a half, a Japanese label and a code
  // with a leading space, so unlike ParseJmaNumber this parser does not trim.
  for (const char* other : {"0", "8", "5", "5弱", "震度５弱以上未入電", " 4"})
    EXPECT_EQ(JmaIntensityRank(QString::fromUtf8(other)), 0) << other;
}

}  // namespace

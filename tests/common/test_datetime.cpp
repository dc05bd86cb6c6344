/*
 * Checks the day-count time value, whose whole part counts days from 1899-12-30 and whose fraction
 * is the time of day, through encoding, formatting and millisecond arithmetic.
 */
#include <gtest/gtest.h>

#include "DateTime.h"

TEST(DateTime, EncodeDecodeRoundTripsEveryField) {
  const TDateTime t = EncodeDateTime(2023, 9, 6, 14, 3, 7, 250);
  const TDateTimeParts p = DecodeDateTime(t);
  EXPECT_EQ(p.Year, 2023);
  EXPECT_EQ(p.Month, 9);
  EXPECT_EQ(p.Day, 6);
  EXPECT_EQ(p.Hour, 14);
  EXPECT_EQ(p.Minute, 3);
  EXPECT_EQ(p.Second, 7);
  EXPECT_EQ(p.MilliSecond, 250);
  EXPECT_DOUBLE_EQ(EncodeDateTime(1899, 12, 30), 0.0);
  // Day 2 is 1900-01-01, and 12 hours adds 0.5, giving 2.5.
  EXPECT_DOUBLE_EQ(EncodeDateTime(1900, 1, 1, 12), 2.5);
}

// Zero, which is also 1899-12-30, marks parts that form no real time: month 13, 29 February in
// non-leap 2023, hour 24 or minute 60.
TEST(DateTime, InvalidPartsEncodeToZero) {
  EXPECT_EQ(EncodeDateTime(2023, 13, 5), 0);
  EXPECT_EQ(EncodeDateTime(2023, 2, 29), 0);
  EXPECT_NE(EncodeDateTime(2024, 2, 29), 0);
  EXPECT_EQ(EncodeDateTime(2023, 1, 1, 24), 0);
  EXPECT_EQ(EncodeDateTime(2023, 1, 1, 0, 60), 0);
}

// In these patterns mm is the month, nn the minute and zzz three-digit milliseconds; other
// characters are copied unchanged.
TEST(DateTime, FormatsTheProgramsPatterns) {
  const TDateTime t = EncodeDateTime(2023, 9, 5, 9, 4, 56, 7);
  struct Case {
    const char* pattern;
    const char* text;
  } cases[] = {{"yyyy/mm/dd hh:nn:ss-", "2023/09/05 09:04:56-"},
               {"yyyymmddhhnnss", "20230905090456"},
               {"yyyymmdd", "20230905"},
               {"hh:nn:ss", "09:04:56"},
               {"yyyy-mm-dd hh:nn:ss", "2023-09-05 09:04:56"},
               {"yyyymmdd-hhnnss", "20230905-090456"},
               {"hhnnss", "090456"},
               {"ss.zzz", "56.007"}};
  for (const Case& c : cases) EXPECT_EQ(FormatDateTime(QString::fromLatin1(c.pattern), t), QLatin1String(c.text));
}

// From 12:00:05.000 to 12:00:13.999 is 8999 ms in either order, and whole seconds drop the
// remainder, giving 8.
TEST(DateTime, DifferencesAreAbsoluteAndTruncated) {
  const TDateTime a = EncodeDateTime(2023, 9, 5, 12, 0, 5, 0);
  const TDateTime b = EncodeDateTime(2023, 9, 5, 12, 0, 13, 999);
  EXPECT_EQ(MilliSecondsBetween(a, b), 8999);
  EXPECT_EQ(MilliSecondsBetween(b, a), 8999);
  EXPECT_EQ(SecondsBetween(a, b), 8);
  EXPECT_EQ(SecondsBetween(a, IncMilliSecond(a, 9000)), 9);
}

TEST(DateTime, MillisecondArithmeticIsExact) {
  // Adding 600 ms to 23:59:59.700 carries through every field into the next year.
  const TDateTime t = EncodeDateTime(2023, 12, 31, 23, 59, 59, 700);
  EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss.zzz"), IncMilliSecond(t, 600)),
            QStringLiteral("2024-01-01 00:00:00.300"));
  EXPECT_EQ(MilliSecondOf(RecodeMilliSecond(t, 300)), 300);
  EXPECT_EQ(SecondsBetween(RecodeMilliSecond(t, 0), EncodeDateTime(2023, 12, 31, 23, 59, 59)), 0);
  EXPECT_DOUBLE_EQ(StartOfMinute(t), EncodeDateTime(2023, 12, 31, 23, 59));
}

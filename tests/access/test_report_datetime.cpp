/*
 * Checks the two text forms of report times, each parsed to a TDateTime, with 0 for any text that
 * is refused. The compact form needs exactly fourteen digits. The other form does not check its
 * separators and lets the hour have one digit.
 */
#include <gtest/gtest.h>

#include "DateTime.h"
#include "ReportDateTime.h"

namespace {

struct TDateCase {
  const char* Text;
  TDateTime Expected;
};

TEST(ReportDateTime, CompactForm) {
  const TDateCase cases[] = {
      {"20230905123400", EncodeDateTime(2023, 9, 5, 12, 34, 0)},
      {"20220620103137", EncodeDateTime(2022, 6, 20, 10, 31, 37)},
      {"202309051234", 0},    // 12 characters
      {"20231305123400", 0},  // month 13
      {"20230230123400", 0},  // 30 February
      {"2023090512340x", 0},  // not a number
      {"", 0},
      {"202309051234000", 0},
  };
  // Each failure prints its text, and the empty string is among the refused cases.
  for (const auto& c : cases) EXPECT_EQ(ParseCompactDateTime(QString::fromUtf8(c.Text)), c.Expected) << c.Text;
}

TEST(ReportDateTime, ReportForm) {
  const TDateCase cases[] = {
      {"2022/06/20 10:32:37", EncodeDateTime(2022, 6, 20, 10, 32, 37)},
      {"2023/09/05 9:34:56", EncodeDateTime(2023, 9, 5, 9, 34, 56)},
      {"2023-09-05 09:34:56", EncodeDateTime(2023, 9, 5, 9, 34, 56)},  // separators are not looked at
      {"2023-09-05T9:34:56", EncodeDateTime(2023, 9, 5, 9, 34, 56)},
      {"2023/13/05 09:34:56", 0},
      {"2023/09/05 25:34:56", 0},
      {"2023/09/05 09:34", 0},
      {"not a time at all!!", 0},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseReportDateTime(QString::fromUtf8(c.Text)), c.Expected) << c.Text;
}

}  // namespace

// A download's failure as the window words it: the known texts of the transfer and of HTTP answers in
// Japanese, anything else kept but cut to one short line.

#include <gtest/gtest.h>

#include "FailureText.h"

namespace {

TEST(FailureText, KnownFailuresInJapaneseOthersAsOneShortLine) {
  const std::pair<QString, QString> cases[] = {
      {QStringLiteral("Couldn't connect to server"), QStringLiteral("接続できません")},
      {QStringLiteral("Couldn't resolve host name"), QStringLiteral("ホスト名が見つかりません")},
      {QStringLiteral("Timeout was reached"), QStringLiteral("タイムアウト")},
      {QStringLiteral("Not Found"), QStringLiteral("(404)")},
      {QStringLiteral("Internal Server Error"), QStringLiteral("(500)")},
      {QStringLiteral("response body larger than 524288 bytes"), QStringLiteral("大きすぎます")},
      {QStringLiteral("Teapot\nforged line"), QStringLiteral("Teapot forged line")},
  };
  for (const auto& [failure, expected] : cases)
    EXPECT_TRUE(FailureForUser(failure).contains(expected)) << failure.toStdString();
  const QString hostile = FailureForUser(QString(5000, u'x'));
  EXPECT_LE(hostile.size(), 121);
}

}  // namespace

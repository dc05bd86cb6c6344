/*
 * FailureForUser compares a failure text, ignoring case, against a table of English phrases and
 * returns the Japanese line of the first phrase it contains. A text with no match keeps its own
 * words, with its whitespace folded to single blanks and its length cut to 120 characters plus an
 * ellipsis.
 */
#include "FailureText.h"

namespace {

constexpr int MaxShownLength = 120;

struct TFailureWords {
  const char* Contains;  // a part of the transfer's or the answer's text, any case
  const char* Japanese;
};
// The table is searched in order and the first phrase found wins: "Connection timed out" contains
// "connect", so it reads as the connection message, not the timeout.
const TFailureWords KnownFailures[] = {
    {"connect", "接続できません（ホストが起動していないか、ポートが閉じています）"},
    {"resolve", "ホスト名が見つかりません"},
    {"timeout", "応答がありません（タイムアウト）"},
    {"timed out", "応答がありません（タイムアウト）"},
    {"not found", "データが見つかりません (404)"},
    {"internal server error", "サーバーのエラーです (500)"},
    {"service unavailable", "サーバーが一時的に利用できません (503)"},
    {"larger than", "応答が大きすぎます"},
    {"receiving data", "受信が途中で切れました"},
    {"returned nothing", "サーバーから何も返ってきません"},
};

}  // namespace

QString FailureForUser(const QString& failure) {
  for (const TFailureWords& known : KnownFailures)
    if (failure.contains(QLatin1String(known.Contains), Qt::CaseInsensitive)) return QString::fromUtf8(known.Japanese);
  QString line = failure.simplified();
  // A 200-character text becomes its first 120 characters and "…", 121 in all.
  if (line.size() > MaxShownLength) line = line.left(MaxShownLength) + QStringLiteral("…");
  return line;
}

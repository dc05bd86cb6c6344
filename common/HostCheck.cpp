/*
 * Checks host settings and returns what is wrong with them as Japanese text, or empty text when
 * the setting can be used. Scheme and path checks run before the host shape, so each text gets the
 * most specific message. The web and feed checks remove their own parts and then pass the
 * remaining host[:port] to HostPortProblem.
 */
#include "HostCheck.h"

#include <QRegularExpression>

namespace {

// Labels of letters, digits and hyphens (not at either end), 1..63 each, dot-separated, 253 at most.
bool IsHostName(const QString& host) {
  // Anchored, so each label must match whole. A label is one character, or 2 to 63 with hyphens
  // only inside. An empty label, as in "a..b" or "a.", fails. An IPv4 address passes as labels of
  // digits.
  static const QRegularExpression label(
      QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?")));
  if (host.isEmpty() || host.size() > 253) return false;
  for (const QString& part : host.split(u'.'))
    if (!label.match(part).hasMatch()) return false;
  return true;
}

// The characters and colons of an IPv6 address; the service's own resolver has the last word.
bool IsIPv6Address(const QString& host) {
  static const QRegularExpression shape(QRegularExpression::anchoredPattern(QStringLiteral("[0-9A-Fa-f:.]{2,45}")));
  // Requires at least two colons: "::1" passes, while "12" or "1:2" fail.
  return shape.match(host).hasMatch() && host.count(u':') >= 2;
}

bool IsPort(const QString& text) {
  bool ok = false;
  const int port = text.toInt(&ok);
  // toInt accepts a leading '+', so "+80" is rejected here. Empty text fails toInt, and "0" and
  // "65536" fail the range.
  return ok && !text.startsWith(u'+') && port >= 1 && port <= 65535;
}

QString HostPortShape() {
  return QStringLiteral("ホスト[:ポート] の形で入力してください（例: www.example.jp、192.0.2.1:8080）");
}

}  // namespace

QString HostPortProblem(const QString& text) {
  if (text.isEmpty()) return {};
  if (text.contains(QStringLiteral("://"))) return QStringLiteral("http:// などは付けずに、") + HostPortShape();
  if (text.contains(u'/') || text.contains(u'?') || text.contains(u'#'))
    return QStringLiteral("パスは付けずに、") + HostPortShape();
  QString host = text, port;
  // Bracket form: "[::1]:8080" gives host "::1", rest ":8080" and port "8080". "[::1]x" fails
  // because the rest must begin with a colon.
  if (text.startsWith(u'[')) {
    const qsizetype close = text.indexOf(u']');
    if (close < 0) return HostPortShape();
    host = text.mid(1, close - 1);
    const QString rest = text.mid(close + 1);
    if (!rest.isEmpty() && !rest.startsWith(u':')) return HostPortShape();
    port = rest.mid(1);
    if (!IsIPv6Address(host)) return HostPortShape();
    if (!rest.isEmpty() && !IsPort(port)) return QStringLiteral("ポートは 1〜65535 の数です");
    return {};
  }
  // Splits at the first colon, so an unbracketed "::1" gives host "" and port ":1", which fails as
  // a port.
  const qsizetype colon = text.indexOf(u':');
  if (colon >= 0) {
    host = text.left(colon);
    port = text.mid(colon + 1);
    if (!IsPort(port)) return QStringLiteral("ポートは 1〜65535 の数です");
  }
  return IsHostName(host) ? QString() : HostPortShape();
}

QString HostNameProblem(const QString& text) {
  const QString problem = HostPortProblem(text);
  if (!problem.isEmpty()) return problem;
  // The problem check says nothing of whether a port was present, so the text is inspected again:
  // "]:" in the bracket form, any colon otherwise.
  const bool port = text.startsWith(u'[') ? text.contains(QStringLiteral("]:")) : text.contains(u':');
  return port ? QStringLiteral("ポートは付けずに、ホスト名か IP アドレスだけを入力してください（ポートは下の欄）")
              : QString();
}

QString WebAddressProblem(const QString& text) {
  if (text.isEmpty()) return {};
  const QString shape =
      QStringLiteral("http:// または https:// で始まるアドレスを入力してください（例: https://www.example.jp）");
  QString rest;
  for (const QString& scheme : {QStringLiteral("https://"), QStringLiteral("http://")})
    if (text.startsWith(scheme, Qt::CaseInsensitive)) rest = text.mid(scheme.size());
  if (rest.isEmpty()) return shape;
  if (rest.contains(u'/') || rest.contains(u'?') || rest.contains(u'#'))
    return QStringLiteral("ホストの後ろにパスは付けないでください（例: https://www.example.jp）");
  return HostPortProblem(rest).isEmpty() ? QString() : shape;
}

QString FeedAddressProblem(const QString& text) {
  if (text.isEmpty()) return {};
  const int pathStart = text.indexOf(u'/', text.indexOf(QStringLiteral("://")) + 3);
  const QString shape = QStringLiteral(
      "http:// または https:// で始まるフィードのアドレスを入力してください（例: https://www.example.jp/feed.xml）");
  if (pathStart < 0 || text.indexOf(QStringLiteral("://")) < 0) return shape;
  if (!WebAddressProblem(text.left(pathStart)).isEmpty()) return shape;
  const QString path = text.mid(pathStart);
  for (const QChar c : path)
    if (c.unicode() <= 0x20 || c.unicode() == 0x7F) return shape;
  return {};
}

/*
 * Converts text between UTF-8 bytes, lines and CR LF text, and trims the blanks and controls from
 * a line's ends.
 */
#include "TextLines.h"

#include <QStringDecoder>

QString DecodeUtf8Text(const QByteArray& bytes) {
  // Exactly one mark goes: Qt's own decoding drops a mark too, which after ours would take a second one.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
  QString text = decoder(bytes);
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  return text;
}

QStringList SplitLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    // For the text a CR LF b LF this gives a and b: a CR LF pair ends one line, while two LFs in a
    // row give an empty line between them.
    if (c != u'\r' && c != u'\n') continue;
    lines << text.mid(start, i - start);
    if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < n) lines << text.mid(start);
  return lines;
}

QString JoinLines(const QStringList& lines) {
  QString out;
  for (const QString& line : lines) out += line + QStringLiteral("\r\n");
  return out;
}

QString NormaliseLineBreaks(const QString& text) { return JoinLines(SplitLines(text)); }

QString TrimControls(const QString& text) {
  qsizetype b = 0, e = text.size();
  while (b < e && text[b].unicode() <= 32) ++b;
  while (e > b && text[e - 1].unicode() <= 32) --e;
  return text.mid(b, e - b);
}

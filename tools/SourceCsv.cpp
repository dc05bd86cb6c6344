/*
 * Parses a source table into a map from header name to column index plus rows of split fields,
 * answers single fields by row and column name, and writes generated lines back as CR LF UTF-8
 * text.
 */
#include "SourceCsv.h"

#include "TextLines.h"

TSourceCsv::TSourceCsv(const QByteArray& bytes) {
  const QStringList lines = SplitLines(DecodeUtf8Text(bytes));
  if (lines.isEmpty()) return;
  const QStringList header = lines.first().split(u',');
  // A header name that repeats maps to its last column, since insert overwrites the earlier index.
  for (qsizetype i = 0; i < header.size(); ++i) FColumns.insert(header[i].trimmed(), i);
  for (qsizetype i = 1; i < lines.size(); ++i)
    if (!lines[i].trimmed().isEmpty()) FRows << lines[i].split(u',');
}

QString TSourceCsv::Value(qsizetype row, const QString& column) const {
  const qsizetype c = FColumns.value(column, -1);
  // A row shorter than the header reads as empty in its missing columns.
  if (row < 0 || row >= FRows.size() || c < 0 || c >= FRows[row].size()) return {};
  return FRows[row][c].trimmed();
}

QByteArray CrLfUtf8(const QStringList& lines, bool byteOrderMark) {
  QByteArray out = byteOrderMark ? QByteArray("\xEF\xBB\xBF") : QByteArray();
  out += JoinLines(lines).toUtf8();
  return out;
}

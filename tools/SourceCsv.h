#pragma once
// The source data's comma-separated tables: a header row, then plain fields (no quoting in our data).

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class TSourceCsv {
 public:
  explicit TSourceCsv(const QByteArray& bytes);
  qsizetype RowCount() const { return FRows.size(); }
  // The field of the named column, empty when the row or the column has none.
  QString Value(qsizetype row, const QString& column) const;

 private:
  QHash<QString, qsizetype> FColumns;
  QList<QStringList> FRows;
};

// Lines joined with CR LF after each, as UTF-8, optionally with a byte-order mark first.
QByteArray CrLfUtf8(const QStringList& lines, bool byteOrderMark);

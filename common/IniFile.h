#pragma once
// A plain ini file read and written the Windows way: sections and keys keep the order in which they
// appear or are first written, and everything this program does not know is written back unchanged.

#include <QString>
#include <QStringList>
#include <vector>

class TIniFile {
 public:
  // Reads the file when it exists. A line that is no text (binary garbage, not UTF-8) or far too long for
  // a value is skipped and logged, an unreadable or huge file reads as empty; either way the file counts
  // as damaged.
  explicit TIniFile(QString fileName);

  QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
  // The value as a decimal integer, or the default when it is absent or no integer.
  int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
  // Any non-zero integer reads as true; absent or no integer gives the default.
  bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
  // A decimal number with "." (never locale dependent), or the default.
  double ReadFloat(const QString& section, const QString& key, double defaultValue) const;

  void WriteString(const QString& section, const QString& key, const QString& value);
  void WriteInteger(const QString& section, const QString& key, int value);
  void WriteBool(const QString& section, const QString& key, bool value);
  void WriteFloat(const QString& section, const QString& key, double value);

  // Writes the file (UTF-8); a damaged file is first kept aside as "<name>.bad" (logged). False when it
  // cannot be written.
  bool UpdateFile() const;
  bool Damaged() const { return FDamaged; }

 private:
  struct TEntry {
    QString Key;  // empty for a line kept as it is (comment, blank)
    QString Value;
  };
  struct TSection {
    QString Name;
    std::vector<TEntry> Entries;
  };
  const QString* Find(const QString& section, const QString& key) const;

  QString FFileName;
  bool FDamaged = false;
  std::vector<TSection> FSections;  // the first one, without header, holds lines before any section
};

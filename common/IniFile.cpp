#include "IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <cmath>
#include <optional>

#include "Convert.h"
#include "Log.h"

namespace {
// An ini file of a few kilobytes is all this program writes; a file far larger is not read at all, a line
// far longer than any value is skipped.
constexpr qint64 MaxIniBytes = 64 * 1024 * 1024;
constexpr qsizetype MaxLineBytes = 4096;

// The line as text, or nothing when it is no text: not UTF-8, or with control characters (binary garbage).
std::optional<QString> DecodeLine(QByteArrayView bytes, bool first) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
  QString line = decoder(bytes);
  if (decoder.hasError()) return std::nullopt;
  for (const QChar c : line)
    if (c.unicode() < 0x20 && c != u'\t') return std::nullopt;
  // Only the file's own byte-order mark goes, exactly one.
  if (first && line.startsWith(QChar(0xFEFF))) line.remove(0, 1);
  return line;
}

}  // namespace

TIniFile::TIniFile(QString fileName) : FFileName(std::move(fileName)) {
  FSections.push_back({});
  QFile file(FFileName);
  if (!file.exists()) return;
  if (!file.open(QIODevice::ReadOnly) || file.size() > MaxIniBytes) {
    FDamaged = true;
    AddErrorLog(QStringLiteral("TIniFile"), FFileName + QStringLiteral(" cannot be read"));
    return;
  }
  const QByteArray bytes = file.readAll();
  int lineNumber = 0;
  for (QByteArray raw : bytes.split('\n')) {
    ++lineNumber;
    if (raw.endsWith('\r')) raw.chop(1);
    const std::optional<QString> decoded = raw.size() > MaxLineBytes ? std::nullopt : DecodeLine(raw, lineNumber == 1);
    if (!decoded) {
      FDamaged = true;
      AddErrorLog(QStringLiteral("TIniFile"), QStringLiteral("%1 line %2 (%3 bytes) is no setting: skipped")
                                                  .arg(FFileName)
                                                  .arg(lineNumber)
                                                  .arg(raw.size()));
      continue;
    }
    const QString& line = *decoded;
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
      FSections.push_back({trimmed.mid(1, trimmed.size() - 2).trimmed(), {}});
      continue;
    }
    const qsizetype equals = line.indexOf(u'=');
    // A line without a key is kept as it is: written back as "=value" it would become a key of its own.
    const QString key = equals < 0 ? QString() : line.left(equals).trimmed();
    if (trimmed.startsWith(u';') || trimmed.startsWith(u'#') || key.isEmpty()) {
      if (!trimmed.isEmpty()) FSections.back().Entries.push_back({QString(), line});
      continue;
    }
    FSections.back().Entries.push_back({key, line.mid(equals + 1).trimmed()});
  }
}

const QString* TIniFile::Find(const QString& section, const QString& key) const {
  for (const TSection& s : FSections) {
    if (s.Name.compare(section, Qt::CaseInsensitive) != 0) continue;
    for (const TEntry& e : s.Entries)
      if (!e.Key.isEmpty() && e.Key.compare(key, Qt::CaseInsensitive) == 0) return &e.Value;
  }
  return nullptr;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
  const QString* value = Find(section, key);
  return value ? *value : defaultValue;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
  int value = 0;
  const QString* text = Find(section, key);
  return text && TryStrToInt(*text, value) ? value : defaultValue;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(const QString& section, const QString& key, double defaultValue) const {
  double value = 0;
  const QString* text = Find(section, key);
  return text && TryStrToFloat(*text, value) && std::isfinite(value) ? value : defaultValue;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  TSection* target = nullptr;
  for (TSection& s : FSections)
    if (!s.Name.isEmpty() && s.Name.compare(section, Qt::CaseInsensitive) == 0) {
      target = &s;
      break;
    }
  if (!target) {
    FSections.push_back({section, {}});
    target = &FSections.back();
  }
  // A line break in a value would start a new line of the file.
  QString flat = value;
  flat.replace(u'\r', u' ').replace(u'\n', u' ');
  for (TEntry& e : target->Entries)
    if (!e.Key.isEmpty() && e.Key.compare(key, Qt::CaseInsensitive) == 0) {
      e.Value = flat;
      return;
    }
  target->Entries.push_back({key, flat});
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value) {
  WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value) {
  WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::WriteFloat(const QString& section, const QString& key, double value) {
  WriteString(section, key, QString::number(value, 'g', 10));
}

bool TIniFile::UpdateFile() const {
  // What could not be read would be lost with the file: it is kept aside, once per damaged file read.
  if (FDamaged && QFile::exists(FFileName)) {
    const QString aside = FFileName + QStringLiteral(".bad");
    QFile::remove(aside);
    if (!QFile::copy(FFileName, aside)) return false;
    AddErrorLog(QStringLiteral("TIniFile"),
                QStringLiteral("%1 could not be read whole: kept as %2").arg(FFileName, aside));
  }
  QString text;
  // Every section but the leading lines has its header written, "[]" too: left out, its keys would
  // fall into the section before it.
  for (std::size_t i = 0; i < FSections.size(); ++i) {
    const TSection& s = FSections[i];
    if (i > 0) text += u'[' + s.Name + QStringLiteral("]\r\n");
    for (const TEntry& e : s.Entries)
      text += (e.Key.isEmpty() ? e.Value : e.Key + u'=' + e.Value) + QStringLiteral("\r\n");
    if (i > 0) text += QStringLiteral("\r\n");
  }
  // The reader takes a mark at the very start for a byte-order mark: a first line that begins with one
  // (blank lines before it are not kept) keeps it behind a mark of its own.
  if (text.startsWith(QChar(0xFEFF))) text.prepend(QChar(0xFEFF));
  QSaveFile file(FFileName);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // QSaveFile can commit a file the disk cut short (a short write is no error to it): only a file whose
  // every byte reached the disk may replace the old one.
  const QByteArray bytes = text.toUtf8();
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

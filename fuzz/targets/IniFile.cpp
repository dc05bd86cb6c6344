#include <QFile>
#include <QTemporaryDir>

#include "FuzzTargets.h"
#include "IniFile.h"
#include "Settings.h"
#include "TextLines.h"

namespace {

QByteArray Contents(const QString& fileName) {
  QFile file(fileName);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Write(const QString& fileName, const QByteArray& bytes) {
  QFile file(fileName);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// "section|key=value" of every key line of the file outside the program's own sections, as read.
QStringList ForeignKeys(const QString& fileName) {
  const TIniFile ini(fileName);
  QStringList keys;
  QString section;
  for (const QString& raw : DecodeUtf8Text(Contents(fileName)).split(u'\n')) {
    const QString line = raw.trimmed();
    if (line.startsWith(u'[') && line.endsWith(u']')) {
      section = line.mid(1, line.size() - 2).trimmed();
      continue;
    }
    const QString key = line.section(u'=', 0, 0).trimmed();
    // The settings' own sections may be clamped and rewritten; only the others must come back as they were.
    static const QStringList own = SettingsSections();
    if (!line.contains(u'=') || key.isEmpty() || own.contains(section, Qt::CaseInsensitive)) continue;
    // Comments and the like read as no key at all.
    const QString value = ini.ReadString(section, key, QStringLiteral("(absent)"));
    if (value != QLatin1String("(absent)")) keys << section + u'|' + key + u'=' + value;
  }
  return keys;
}

}  // namespace

void FuzzIniFile(const QByteArray& bytes) {
  static const QTemporaryDir folder;
  const QString original = folder.filePath(QStringLiteral("original.ini"));
  const QString once = folder.filePath(QStringLiteral("once.ini"));
  const QString twice = folder.filePath(QStringLiteral("twice.ini"));
  if (!Write(original, bytes) || !Write(once, bytes) || !Write(twice, bytes)) return;
  // Saving the settings must not change what the file means: saved once or twice, it reads the same,
  // and the keys of other sections keep their values.
  if (!SaveSettings(once, LoadSettings(original))) return;
  if (!SaveSettings(twice, LoadSettings(once))) return;
  FuzzCheck(Contents(once) == Contents(twice), "settings saved again from what they read give the same file");
  const QStringList after = ForeignKeys(once);
  for (const QString& key : ForeignKeys(original)) FuzzCheck(after.contains(key), "other keys keep their values");
}

/*
 * Settings are read and written through the table of SettingRows. Each row names its section, key
 * and an accessor for one TSettings member. ReadRow and WriteRow visit the accessor and branch on
 * the member's type. Loading starts from the defaults, so a key that is absent or rejected keeps
 * its default.
 */
#include "Settings.h"

#include <algorithm>
#include <type_traits>

#include "Folders.h"
#include "IniFile.h"
#include "SettingsTable.h"

namespace {

// One row's value read from the file into the record; a value that does not read keeps the default.
void ReadRow(const TIniFile& ini, const TSettingRow& row, TSettings& s) {
  const QString section = QLatin1String(row.Section), key = QLatin1String(row.Key);
  std::visit(
      [&](auto field) {
        auto& value = field(s);
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, QString>) {
          const QString read = ini.ReadString(section, key, value);
          // A row's check returns problem text, and only text that yields an empty problem
          // replaces the default.
          if (!row.Check || row.Check(read).isEmpty()) value = read;
        } else if constexpr (std::is_same_v<T, bool>) {
          value = ini.ReadBool(section, key, value);
        } else {
          T read;
          if constexpr (std::is_same_v<T, int>)
            read = ini.ReadInteger(section, key, value);
          else
            read = ini.ReadFloat(section, key, value);
          // Example: Delay 2500 clamps to 1900. A ShindoColor of 5 on a KeepDefault row keeps the
          // default 2.
          if (row.OutOfRange == TOutOfRange::Clamp)
            value = std::clamp(read, static_cast<T>(row.Low), static_cast<T>(row.High));
          else if (InSettingRange(row, read))
            value = read;
        }
      },
      row.Field);
}

// Takes a mutable record only because the accessors return non-const references.
void WriteRow(TIniFile& ini, const TSettingRow& row, TSettings& s) {
  const QString section = QLatin1String(row.Section), key = QLatin1String(row.Key);
  std::visit(
      [&](auto field) {
        const auto& value = field(s);
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, QString>) {
          ini.WriteString(section, key, value);
        } else if constexpr (std::is_same_v<T, bool>) {
          ini.WriteBool(section, key, value);
        } else if (row.OutOfRange == TOutOfRange::Clamp || InSettingRange(row, value)) {
          if constexpr (std::is_same_v<T, int>)
            ini.WriteInteger(section, key, value);
          else
            ini.WriteFloat(section, key, value);
        }
      },
      row.Field);
}

}  // namespace

QString SettingsFileName() { return ConfigFolder() + u'/' + AppName() + QStringLiteral(".ini"); }

QStringList SettingsSections() {
  QStringList sections;
  for (const TSettingRow& row : SettingRows())
    if (!sections.contains(QLatin1String(row.Section))) sections.push_back(QLatin1String(row.Section));
  return sections;
}

TSettings LoadSettings(const QString& fileName) {
  const TIniFile ini(fileName);
  TSettings s;
  for (const TSettingRow& row : SettingRows()) ReadRow(ini, row, s);
  return s;
}

bool SaveSettings(const QString& fileName, const TSettings& settings) {
  TIniFile ini(fileName);
  // A copy, because WriteRow needs a mutable record.
  TSettings s = settings;
  for (const TSettingRow& row : SettingRows()) WriteRow(ini, row, s);
  return ini.UpdateFile();
}

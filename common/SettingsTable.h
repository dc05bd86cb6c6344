#pragma once
// Every setting of the ini file declared once: its section, key, type (the field it fills), range and the
// control it binds to. The ini reader and writer, the window's controls and their first values all come
// from these rows; a setting's default is its field's initial value in TSettings.

#include <QString>
#include <span>
#include <variant>

#include "Settings.h"

// How a number outside its range reads: limited to the range, or the default kept (a radio group's number
// or a port that names nothing, which is then not written back either).
enum class TOutOfRange { Clamp, KeepDefault };

// The field of a settings record that a row reads and writes.
using TSettingField =
    std::variant<int& (*)(TSettings&), bool& (*)(TSettings&), double& (*)(TSettings&), QString& (*)(TSettings&)>;

// What is wrong with a text setting (empty when nothing is): a text that fails reads as the default from
// the ini file and never enters the live settings from its control.
using TTextCheck = QString (*)(const QString&);

struct TSettingRow {
  const char* Section;
  const char* Key;
  TSettingField Field;
  double Low = 0, High = 0;  // the range of a number (and of its control)
  TOutOfRange OutOfRange = TOutOfRange::Clamp;
  const char* Control = nullptr;  // the object name of the control that shows it; null: none
  double Step = 1;                // the control's step
  TTextCheck Check = nullptr;     // a text's check; null: any text
};

// In the order the ini file is written, sections and keys alike.
std::span<const TSettingRow> SettingRows();

// The row of a key in a section; null when there is none.
const TSettingRow* FindSettingRow(const QString& section, const QString& key);

// True when a number lies in its row's range.
bool InSettingRange(const TSettingRow& row, double value);

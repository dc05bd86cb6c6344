#pragma once
// The settings table's rows and the window's controls: each control named by a row is made with the row's
// range, shows the row's field of a record, and writes a change of the user's back into the live record.

#include <QString>
#include <functional>

#include "Settings.h"

class QDoubleSpinBox;
class QLineEdit;
class QObject;
class QSpinBox;
class TSwitch;

// The control of a setting, named, limited and stepped as its row says (the value follows with
// ShowSettings). A key without a row is a programming error: it throws std::logic_error.
QSpinBox* NewSettingSpinBox(const char* section, const char* key);
QDoubleSpinBox* NewSettingDoubleSpinBox(const char* section, const char* key, int decimals);
TSwitch* NewSettingSwitch(const char* section, const char* key);
QLineEdit* NewSettingLineEdit(const char* section, const char* key);
// The object name of a setting's control (a radio group's, a list's).
QString SettingControlName(const char* section, const char* key);
// The object name of the label that tells what is wrong with a checked text setting's entry.
QString SettingNoteName(const char* section, const char* key);

// Shows every field of the record in the control its row names, where the form has one. A control shows
// what it can: a number outside its range as its limit, a radio group's number outside it not at all; a
// text field shows its start.
void ShowSettings(const QObject* form, const TSettings& settings);

// A change of any such control takes the current record, sets the control's field to the control's value
// and hands the record on. A text its row's check refuses stays in the field for the user to correct, its
// problem shown in the setting's note (where the form has one), and the record keeps the last good value.
void BindSettings(const QObject* form, const std::function<TSettings()>& current,
                  const std::function<void(const TSettings&)>& changed);

/*
 * Ties the settings table's rows to the form's controls by object name. The New helpers create a
 * control named after a row, with its range and step; ShowSettings copies each field into the
 * control of that name, and BindSettings connects each control's change signal to a setter that
 * reads the current settings, replaces that one field and passes the result to changed. Both
 * passes skip rows whose control is not on the form. An integer setting can be shown by a spin
 * box, a combo box or a radio group.
 */
#include "SettingsBinding.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <stdexcept>
#include <type_traits>

#include "PageBuilder.h"
#include "SettingsTable.h"
#include "Switch.h"

namespace {

const TSettingRow& RowOf(const char* section, const char* key) {
  const TSettingRow* row = FindSettingRow(QLatin1String(section), QLatin1String(key));
  // A row missing from the table or without a control name throws, so a page asking for an unknown
  // setting fails while it is built.
  if (!row || !row->Control) throw std::logic_error(std::string("no control for the setting ") + key);
  return *row;
}

// A control named X has its note named XNote.
QString NoteNameOf(const TSettingRow& row) { return QLatin1String(row.Control) + QStringLiteral("Note"); }

QObject* ControlOf(const QObject* form, const TSettingRow& row) {
  return row.Control ? form->findChild<QObject*>(QLatin1String(row.Control)) : nullptr;
}

template <class T>
T& FieldOf(const TSettingRow& row, TSettings& s) {
  // std::get throws bad_variant_access when T is not the row's field type.
  return std::get<T& (*)(TSettings&)>(row.Field)(s);
}

void ShowInt(QObject* control, const TSettingRow& row, int value) {
  if (auto* box = qobject_cast<QSpinBox*>(control)) {
    box->setValue(value);
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    // Out-of-range numbers are clamped first: with Low 0 and High 1, a value of 5 selects index 1.
    combo->setCurrentIndex(std::clamp(value, static_cast<int>(row.Low), static_cast<int>(row.High)) -
                           static_cast<int>(row.Low));
  } else if (auto* group = qobject_cast<QButtonGroup*>(control)) {
    // A number outside the group checks no button: the group keeps the one it has.
    const QList<QAbstractButton*> buttons = group->buttons();
    if (value >= 0 && value < buttons.size()) buttons[value]->setChecked(true);
  }
}

void BindInt(QObject* control, const TSettingRow& row, const std::function<void(int)>& set) {
  if (auto* box = qobject_cast<QSpinBox*>(control)) {
    QObject::connect(box, &QSpinBox::valueChanged, box, set);
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    const int low = static_cast<int>(row.Low);
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [set, low](int index) { set(index + low); });
  } else if (auto* group = qobject_cast<QButtonGroup*>(control)) {
    QObject::connect(group, &QButtonGroup::buttonToggled, group, [set, group](QAbstractButton* button, bool on) {
      // buttonToggled fires for the button turned off and the one turned on; only the latter
      // stores, so a switch reports one value.
      if (on) set(static_cast<int>(group->buttons().indexOf(button)));
    });
  }
}

}  // namespace

QSpinBox* NewSettingSpinBox(const char* section, const char* key) {
  const TSettingRow& row = RowOf(section, key);
  // The box starts at the row's low end until ShowSettings sets the stored value.
  return NewSpinBox(row.Control, static_cast<int>(row.Low), static_cast<int>(row.High), static_cast<int>(row.Step),
                    static_cast<int>(row.Low));
}

QDoubleSpinBox* NewSettingDoubleSpinBox(const char* section, const char* key, int decimals) {
  const TSettingRow& row = RowOf(section, key);
  QDoubleSpinBox* box = NewDoubleSpinBox(row.Control, row.Low, row.High, decimals, row.Low);
  box->setSingleStep(row.Step);
  return box;
}

TSwitch* NewSettingSwitch(const char* section, const char* key) { return NewSwitch(RowOf(section, key).Control); }

QLineEdit* NewSettingLineEdit(const char* section, const char* key) {
  auto* edit = new QLineEdit;
  edit->setObjectName(SettingControlName(section, key));
  return edit;
}

QString SettingControlName(const char* section, const char* key) { return QLatin1String(RowOf(section, key).Control); }

QString SettingNoteName(const char* section, const char* key) { return NoteNameOf(RowOf(section, key)); }

// Setting a bound control emits its change signal, so showing after BindSettings reports each
// value that differs through changed.
void ShowSettings(const QObject* form, const TSettings& settings) {
  // A copy, since the field accessors take a non-const TSettings&.
  TSettings s = settings;
  for (const TSettingRow& row : SettingRows()) {
    QObject* control = ControlOf(form, row);
    if (!control) continue;
    std::visit(
        [&](auto field) {
          const auto& value = field(s);
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, QString>) {
            if (auto* edit = qobject_cast<QLineEdit*>(control)) {
              edit->setText(value);
              edit->setCursorPosition(0);  // a long address shows where it starts
            }
          } else if constexpr (std::is_same_v<T, bool>) {
            if (auto* button = qobject_cast<QAbstractButton*>(control)) button->setChecked(value);
          } else if constexpr (std::is_same_v<T, double>) {
            if (auto* box = qobject_cast<QDoubleSpinBox*>(control)) box->setValue(value);
          } else {
            // Every other field type goes to ShowInt as an int.
            ShowInt(control, row, value);
          }
        },
        row.Field);
  }
}

void BindSettings(const QObject* form, const std::function<TSettings()>& current,
                  const std::function<void(const TSettings&)>& changed) {
  for (const TSettingRow& row : SettingRows()) {
    QObject* control = ControlOf(form, row);
    if (!control) continue;
    const auto setter = [&row, current, changed](auto value) {
      // current() is read at each change, not at bind time, so each change starts from the latest
      // settings and the other fields keep their values.
      TSettings s = current();
      FieldOf<decltype(value)>(row, s) = value;
      changed(s);
    };
    std::visit(
        [&](auto field) {
          using T = std::decay_t<decltype(field(std::declval<TSettings&>()))>;
          if constexpr (std::is_same_v<T, QString>) {
            if (auto* edit = qobject_cast<QLineEdit*>(control)) {
              // Looked up once here, so the note must exist before binding; without it the text is
              // still checked but no message shows.
              auto* note = form->findChild<QLabel*>(NoteNameOf(row));
              QObject::connect(edit, &QLineEdit::textChanged, edit,
                               [setter, check = row.Check, note](const QString& text) {
                                 const QString value = text.trimmed();
                                 const QString problem = check ? check(value) : QString();
                                 if (note) {
                                   note->setText(problem);
                                   note->setVisible(!problem.isEmpty());
                                 }
                                 // Text failing its check is not stored: the settings keep the
                                 // last accepted value while the note shows the problem.
                                 if (problem.isEmpty()) setter(value);
                               });
            }
          } else if constexpr (std::is_same_v<T, bool>) {
            if (auto* button = qobject_cast<QAbstractButton*>(control))
              QObject::connect(button, &QAbstractButton::toggled, button, [setter](bool on) { setter(on); });
          } else if constexpr (std::is_same_v<T, double>) {
            if (auto* box = qobject_cast<QDoubleSpinBox*>(control))
              QObject::connect(box, &QDoubleSpinBox::valueChanged, box, [setter](double value) { setter(value); });
          } else {
            BindInt(control, row, [setter](int value) { setter(value); });
          }
        },
        row.Field);
  }
}

/*
 * One table row describes each setting: its section and key, an accessor for its TSettings member,
 * its low and high bounds and its out-of-range policy. The remaining values name a window control,
 * give a further number and, for host texts, a check function that returns problem text.
 * Settings.cpp loads and saves by walking the rows in order, and FindSettingRow and InSettingRange
 * give others access to single rows.
 */
#include "SettingsTable.h"

#include <array>
#include <limits>

#include "HostCheck.h"

namespace {

// With these bounds the Form position rows accept any int.
constexpr double AnyInteger = std::numeric_limits<int>::max();

// A row's field: a captureless lambda that names the member once.
#define TREVLIN_FIELD(type, member) static_cast<type& (*)(TSettings&)>([](TSettings& s) -> type& { return s.member; })

// The row order is the order keys are read and written and the order SettingsSections lists
// sections. The 0..1 ranges on bool rows and the 0..0 ranges on text rows are not consulted when
// reading those types.
const std::array Rows = {
    TSettingRow{"Form", "Left", TREVLIN_FIELD(int, Left), -AnyInteger, AnyInteger},
    TSettingRow{"Form", "Top", TREVLIN_FIELD(int, Top), -AnyInteger, AnyInteger},
    TSettingRow{"Trevlin", "Delay", TREVLIN_FIELD(int, Delay), 1300, 1900, TOutOfRange::Clamp, "SpinBox6", 100},
    TSettingRow{"Trevlin", "MinScale", TREVLIN_FIELD(int, MinScale), 0, 50, TOutOfRange::Clamp, "SpinBox3", 5},
    TSettingRow{"Trevlin", "NoiseEnabled", TREVLIN_FIELD(bool, NoiseEnabled), 0, 1, TOutOfRange::Clamp, "Switch3"},
    TSettingRow{"Trevlin", "NoiseThreshold", TREVLIN_FIELD(int, NoiseThreshold), 0, 16, TOutOfRange::Clamp, "SpinBox9"},
    TSettingRow{"Trevlin", "DrawRadius", TREVLIN_FIELD(int, DrawRadius), 2, 5, TOutOfRange::Clamp, "SpinBox5"},
    TSettingRow{"Trevlin", "MinShindoScale", TREVLIN_FIELD(int, MinShindoScale), 0, 50, TOutOfRange::Clamp, "SpinBox4",
                5},
    TSettingRow{"Trevlin", "ShindoValueEnabled", TREVLIN_FIELD(bool, ShindoValueEnabled), 0, 1, TOutOfRange::Clamp,
                "Switch4"},
    TSettingRow{"Trevlin", "ShindoColor", TREVLIN_FIELD(int, ShindoColor), 0, 2, TOutOfRange::KeepDefault,
                "ShindoColorCurrentPos"},
    TSettingRow{"Trevlin", "EEWCaptureEnabled", TREVLIN_FIELD(bool, EEWCaptureEnabled), 0, 1, TOutOfRange::Clamp,
                "Switch5"},
    TSettingRow{"Trevlin", "EEWCaptureBase", TREVLIN_FIELD(int, EEWCaptureBase), 0, 2, TOutOfRange::KeepDefault,
                "EEWCapture"},
    TSettingRow{"Trevlin", "IsDebug", TREVLIN_FIELD(bool, IsDebug), 0, 1, TOutOfRange::Clamp, "Switch2"},
    TSettingRow{"Hosts", "Monitor", TREVLIN_FIELD(QString, Hosts.Monitor), 0, 0, TOutOfRange::Clamp, "MonitorHostEdit",
                1, HostPortProblem},
    TSettingRow{"Hosts", "Logo", TREVLIN_FIELD(QString, Hosts.Logo), 0, 0, TOutOfRange::Clamp, "LogoHostEdit", 1,
                WebAddressProblem},
    TSettingRow{"Hosts", "Mesh", TREVLIN_FIELD(QString, Hosts.Mesh), 0, 0, TOutOfRange::Clamp, "MeshHostEdit", 1,
                WebAddressProblem},
    TSettingRow{"Hosts", "Address", TREVLIN_FIELD(QString, Hosts.Address), 0, 0, TOutOfRange::Clamp, "AddressHostEdit",
                1, WebAddressProblem},
    TSettingRow{"Hosts", "Ntp", TREVLIN_FIELD(QString, Hosts.Ntp), 0, 0, TOutOfRange::Clamp, "NtpHostEdit", 1,
                HostNameProblem},
    TSettingRow{"Hosts", "NtpPort", TREVLIN_FIELD(int, Hosts.NtpPort), 1, 65535, TOutOfRange::KeepDefault,
                "NtpPortSpinBox"},
    TSettingRow{"Hosts", "JmaFeed", TREVLIN_FIELD(QString, Hosts.JmaFeed), 0, 0, TOutOfRange::Clamp, "JmaFeedEdit", 1,
                FeedAddressProblem},
    // Degrees, within what the place's spin boxes allow.
    TSettingRow{"Place", "Longitude", TREVLIN_FIELD(double, Longitude), 0, 180, TOutOfRange::Clamp, "SpinBox2", 0.01},
    TSettingRow{"Place", "Latitude", TREVLIN_FIELD(double, Latitude), 0, 180, TOutOfRange::Clamp, "SpinBox1", 0.01},
    TSettingRow{"Alert", "SoundEnabled", TREVLIN_FIELD(bool, Alert.SoundEnabled), 0, 1, TOutOfRange::Clamp,
                "SoundSwitch"},
    TSettingRow{"Alert", "Volume", TREVLIN_FIELD(int, Alert.Volume), 0, 100, TOutOfRange::Clamp, "VolumeSpinBox", 10},
    TSettingRow{"Alert", "Muted", TREVLIN_FIELD(bool, Alert.Muted), 0, 1, TOutOfRange::Clamp, "MuteButton"},
    // 1..9: the intensity class at the place that alerts (5 is 5弱, 9 is 7), the list's items in order.
    TSettingRow{"Alert", "ShakingClass", TREVLIN_FIELD(int, Alert.ShakingClass), 1, 9, TOutOfRange::Clamp,
                "ShakingClassComboBox"},
    TSettingRow{"Alert", "NotificationsEnabled", TREVLIN_FIELD(bool, Alert.NotificationsEnabled), 0, 1,
                TOutOfRange::Clamp, "NotifySwitch"},
    TSettingRow{"Alert", "CloseToTray", TREVLIN_FIELD(bool, Alert.CloseToTray), 0, 1, TOutOfRange::Clamp,
                "CloseToTraySwitch"},
    TSettingRow{"Recorder", "Enabled", TREVLIN_FIELD(bool, Recorder.Enabled), 0, 1, TOutOfRange::Clamp,
                "RecorderSwitch"},
    TSettingRow{"Recorder", "BudgetMB", TREVLIN_FIELD(int, Recorder.BudgetMB), 10, 1000000, TOutOfRange::Clamp,
                "RecorderBudgetSpinBox", 100},
    TSettingRow{"Window", "Width", TREVLIN_FIELD(int, Window.Width), 360, 20000},
    TSettingRow{"Window", "Height", TREVLIN_FIELD(int, Window.Height), 640, 20000},
    TSettingRow{"Window", "MapStyle", TREVLIN_FIELD(int, Window.MapStyle), 0, 1, TOutOfRange::KeepDefault,
                "MapStyleComboBox"},
    TSettingRow{"Window", "AutoZoom", TREVLIN_FIELD(bool, Window.AutoZoom), 0, 1, TOutOfRange::Clamp, "AutoZoomSwitch"},
    TSettingRow{"Jma", "ReportClass", TREVLIN_FIELD(int, Jma.ReportClass), 1, 9, TOutOfRange::Clamp,
                "JmaReportClassComboBox"},
    TSettingRow{"Jma", "HistoryEvents", TREVLIN_FIELD(int, Jma.HistoryEvents), 100, 100000, TOutOfRange::Clamp,
                "JmaHistorySpinBox", 100},
};

#undef TREVLIN_FIELD

}  // namespace

// A view of the static table, valid for the program's lifetime.
std::span<const TSettingRow> SettingRows() { return Rows; }

// Linear search with an exact, case-sensitive match on both names. Null when no row matches.
const TSettingRow* FindSettingRow(const QString& section, const QString& key) {
  for (const TSettingRow& row : Rows)
    if (section == QLatin1String(row.Section) && key == QLatin1String(row.Key)) return &row;
  return nullptr;
}

// Both bounds are inclusive: for Delay, 1300 and 1900 are both in range.
bool InSettingRange(const TSettingRow& row, double value) { return value >= row.Low && value <= row.High; }

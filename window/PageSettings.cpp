// Page 2: the settings, and the hosts of the outside services.

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <array>

#include "MainForm.h"
#include "PageBuilder.h"
#include "SettingsBinding.h"
#include "StartupSettings.h"
#include "Switch.h"

namespace {

// Object name and visible caption of one radio button; the caption is read as UTF-8, the name as
// Latin-1.
struct TRadio {
  const char* Name;
  const char* Text;
};

// Three radio buttons side by side in one group, the control of a setting of [Trevlin].
std::array<QRadioButton*, 3> AddRadioRow(QWidget* owner, QVBoxLayout* page, const char* settingKey,
                                         const std::array<TRadio, 3>& radios) {
  auto* row = new QHBoxLayout;
  auto* group = new QButtonGroup(owner);
  // The group, not a button, carries the setting's control name: the binding finds it by that name
  // and maps the setting's number to the button at that index in the group.
  group->setObjectName(SettingControlName("Trevlin", settingKey));
  std::array<QRadioButton*, 3> buttons{};
  // The buttons enter the group in the array's order, so radios[i] stands for the value i; for
  // ShindoColor, 1 checks "Jma 諧調".
  for (int i = 0; i < 3; ++i) {
    buttons[i] = new QRadioButton(QString::fromUtf8(radios[i].Text));
    buttons[i]->setObjectName(QString::fromLatin1(radios[i].Name));
    group->addButton(buttons[i]);
    row->addWidget(buttons[i]);
  }
  row->addStretch(1);
  page->addLayout(row);
  return buttons;
}

// A host's row and, below it, the note that says what is wrong with the text entered (found by the
// settings' binding by its name).
QLineEdit* AddHostRow(QVBoxLayout* page, const char* key, const QString& label, const QString& example) {
  // The edit is named after the Hosts row, so ShowSettings fills it and BindSettings stores its
  // trimmed text only while the row's check finds no problem.
  QLineEdit* edit = NewSettingLineEdit("Hosts", key);
  edit->setPlaceholderText(example);
  edit->setClearButtonEnabled(true);
  AddRow(page, label, edit);
  QLabel* note = AddNote(page, QString(), "warning");
  // The binding looks the note up by this name when it binds the edit, and sets its text and
  // visibility on each change.
  note->setObjectName(SettingNoteName("Hosts", key));
  // Hidden until a check reports a problem.
  note->hide();
  return edit;
}

}  // namespace

void TMainForm::BuildSettingsPage(QVBoxLayout* page) {
  AddSection(page, QStringLiteral("表示"));
  // Each setting control must be built on this page before the settings are shown and bound: both
  // passes look controls up by name and skip the ones not found.
  SpinBox3 = NewSettingSpinBox("Trevlin", "MinScale");
  AddRow(page, QStringLiteral("最小描画スケール (0..50)"), SpinBox3);
  SpinBox4 = NewSettingSpinBox("Trevlin", "MinShindoScale");
  AddRow(page, QStringLiteral("最小表示スケール (0..50)"), SpinBox4);
  SpinBox5 = NewSettingSpinBox("Trevlin", "DrawRadius");
  AddRow(page, QStringLiteral("観測点描画半径 (px)"), SpinBox5);
  Switch4 = NewSettingSwitch("Trevlin", "ShindoValueEnabled");
  AddRow(page, QStringLiteral("震度値を表示する"), Switch4);
  AddNote(page, QStringLiteral("震度の色"));
  const auto colours = AddRadioRow(
      this, page, "ShindoColor", {{{"RadioButton4", "Jma"}, {"RadioButton5", "Jma 諧調"}, {"RadioButton6", "モニタ"}}});
  RadioButton4 = colours[0];
  RadioButton5 = colours[1];
  RadioButton6 = colours[2];
  auto* mapStyle = new QComboBox;
  // The combo is built by hand; its item order is the setting's value minus the row's low end, so
  // reordering the items changes what is stored.
  mapStyle->setObjectName(SettingControlName("Window", "MapStyle"));
  mapStyle->addItems({QStringLiteral("ベクター"), QStringLiteral("観測画像")});
  mapStyle->setFixedWidth(110);
  AddRow(page, QStringLiteral("地図"), mapStyle);
  AddRow(page, QStringLiteral("自動ズーム"), NewSettingSwitch("Window", "AutoZoom"));
  AddNote(page, QStringLiteral("緊急地震速報の間は震源のまわりを大きく表示し、終了の1分後に全国に戻します。"
                               "地図を動かすと、その速報の間は自動で動きません。"));

  AddSection(page, QStringLiteral("観測"));
  SpinBox6 = NewSettingSpinBox("Trevlin", "Delay");
  AddRow(page, QStringLiteral("取得の遅延 (ミリ秒)"), SpinBox6);
  Switch3 = NewSettingSwitch("Trevlin", "NoiseEnabled");
  AddRow(page, QStringLiteral("ノイズ低減処理をする"), Switch3);
  SpinBox9 = NewSettingSpinBox("Trevlin", "NoiseThreshold");
  AddRow(page, QStringLiteral("ノイズ閾値"), SpinBox9);
  Switch2 = NewSettingSwitch("Trevlin", "IsDebug");
  AddRow(page, QStringLiteral("Debug"), Switch2);

  AddSection(page, QStringLiteral("EEW キャプチャ"));
  Switch5 = NewSettingSwitch("Trevlin", "EEWCaptureEnabled");
  AddRow(page, QStringLiteral("EEW時に１秒ごと自動"), Switch5);
  // Order here, not the button names, gives the values: RadioButton3 is 0, RadioButton1 is 1,
  // RadioButton2 is 2.
  const auto targets =
      AddRadioRow(this, page, "EEWCaptureBase",
                  {{{"RadioButton3", "メインフレーム"}, {"RadioButton1", "アプリ"}, {"RadioButton2", "画像のみ"}}});
  RadioButton3 = targets[0];
  RadioButton1 = targets[1];
  RadioButton2 = targets[2];

  BuildAlertSettings(page);
  BuildReplaySettings(page);
  AddStartupSettings(page);

  AddSection(page, QStringLiteral("接続先"));
  AddNote(page, QStringLiteral("空欄のサービスは使いません。変更は次回の起動から使われます。"));
  MonitorHostEdit =
      AddHostRow(page, "Monitor", QStringLiteral("モニタサービス (HTTP)"), QStringLiteral("ホスト[:ポート]"));
  AddressHostEdit = AddHostRow(page, "Address", QStringLiteral("住所検索"), QStringLiteral("https://ホスト"));
  MeshHostEdit = AddHostRow(page, "Mesh", QStringLiteral("地盤情報 (J-SHIS)"), QStringLiteral("https://ホスト"));
  LogoHostEdit = AddHostRow(page, "Logo", QStringLiteral("ロゴ (防災科研)"), QStringLiteral("https://ホスト"));
  NtpHostEdit = AddHostRow(page, "Ntp", QStringLiteral("NTP サーバー"), QStringLiteral("ホスト"));
  // An integer row: the box takes its range and step from the table and starts at the low end
  // until the settings are shown.
  NtpPortSpinBox = NewSettingSpinBox("Hosts", "NtpPort");
  AddRow(page, QStringLiteral("NTP ポート"), NtpPortSpinBox);
  JmaFeedEdit = AddHostRow(page, "JmaFeed", QStringLiteral("気象庁の地震・津波情報 (フィード)"),
                           QStringLiteral("https://ホスト/パス.xml"));
  // Shown only in a simulated run, after the host rows it refers to.
  if (FOptions.Simulated)
    AddNote(page,
            QStringLiteral("いまは内蔵のシミュレーターに接続しています。ここに入力した接続先は保存され、"
                           "次回の通常の起動で使われます。"),
            "warning");
}

// Page 2: the settings, and the hosts of the outside services.

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <array>

#include "AccessGlobals.h"
#include "MainForm.h"
#include "PageBuilder.h"
#include "StartupSettings.h"
#include "Switch.h"

namespace {

struct TRadio {
  const char* Name;
  const char* Text;
};

// Three radio buttons side by side in one group (named for the settings' choice), the given one checked.
std::array<QRadioButton*, 3> AddRadioRow(QWidget* owner, QVBoxLayout* page, const char* groupName,
                                         const std::array<TRadio, 3>& radios, int checked) {
  auto* row = new QHBoxLayout;
  auto* group = new QButtonGroup(owner);
  group->setObjectName(QString::fromLatin1(groupName));
  std::array<QRadioButton*, 3> buttons{};
  for (int i = 0; i < 3; ++i) {
    buttons[i] = new QRadioButton(QString::fromUtf8(radios[i].Text));
    buttons[i]->setObjectName(QString::fromLatin1(radios[i].Name));
    group->addButton(buttons[i]);
    row->addWidget(buttons[i]);
  }
  buttons[checked]->setChecked(true);
  row->addStretch(1);
  page->addLayout(row);
  return buttons;
}

QLineEdit* NewHostEdit(const char* name, const QString& example) {
  auto* edit = new QLineEdit;
  edit->setObjectName(QString::fromLatin1(name));
  edit->setPlaceholderText(example);
  edit->setClearButtonEnabled(true);
  return edit;
}

}  // namespace

void TMainForm::BuildSettingsPage(QVBoxLayout* page) {
  // Until the ini file is read, every control shows its setting's default.
  const TSettings defaults;
  AddSection(page, QStringLiteral("表示"));
  SpinBox3 = NewSpinBox("SpinBox3", 0, 50, 5, defaults.MinScale);
  AddRow(page, QStringLiteral("最小描画スケール (0..50)"), SpinBox3);
  SpinBox4 = NewSpinBox("SpinBox4", 0, 50, 5, defaults.MinShindoScale);
  AddRow(page, QStringLiteral("最小表示スケール (0..50)"), SpinBox4);
  SpinBox5 = NewSpinBox("SpinBox5", 2, 5, 1, defaults.DrawRadius);
  AddRow(page, QStringLiteral("観測点描画半径 (px)"), SpinBox5);
  Switch4 = NewSwitch("Switch4");
  Switch4->setChecked(defaults.ShindoValueEnabled);
  AddRow(page, QStringLiteral("震度値を表示する"), Switch4);
  AddNote(page, QStringLiteral("震度の色"));
  const auto colours = AddRadioRow(
      this, page, "ShindoColorCurrentPos",
      {{{"RadioButton4", "Jma"}, {"RadioButton5", "Jma 諧調"}, {"RadioButton6", "モニタ"}}}, defaults.ShindoColor);
  RadioButton4 = colours[0];
  RadioButton5 = colours[1];
  RadioButton6 = colours[2];

  AddSection(page, QStringLiteral("観測"));
  SpinBox6 = NewSpinBox("SpinBox6", 1300, 1900, 100, defaults.Delay);
  AddRow(page, QStringLiteral("取得の遅延 (ミリ秒)"), SpinBox6);
  Switch3 = NewSwitch("Switch3");
  Switch3->setChecked(defaults.NoiseEnabled);
  AddRow(page, QStringLiteral("ノイズ低減処理をする"), Switch3);
  SpinBox9 = NewSpinBox("SpinBox9", 0, 16, 1, defaults.NoiseThreshold);
  AddRow(page, QStringLiteral("ノイズ閾値"), SpinBox9);
  Switch2 = NewSwitch("Switch2");
  AddRow(page, QStringLiteral("Debug"), Switch2);

  AddSection(page, QStringLiteral("EEW キャプチャ"));
  Switch5 = NewSwitch("Switch5");
  AddRow(page, QStringLiteral("EEW時に１秒ごと自動"), Switch5);
  const auto targets =
      AddRadioRow(this, page, "EEWCapture",
                  {{{"RadioButton3", "メインフレーム"}, {"RadioButton1", "アプリ"}, {"RadioButton2", "画像のみ"}}},
                  defaults.EEWCaptureBase);
  RadioButton3 = targets[0];
  RadioButton1 = targets[1];
  RadioButton2 = targets[2];

  // The mirrors the threads read follow their controls at once.
  connect(SpinBox3, &QSpinBox::valueChanged, this, [](int value) { MinScale = value; });
  connect(SpinBox4, &QSpinBox::valueChanged, this, [](int value) { MinShindoScale = value; });
  connect(SpinBox9, &QSpinBox::valueChanged, this, [](int value) { NoiseThreshold = value; });
  connect(Switch2, &TSwitch::toggled, this, [](bool on) { IsDebug = on; });

  BuildAlertSettings(page);
  BuildReplaySettings(page);
  AddStartupSettings(page);

  AddSection(page, QStringLiteral("接続先"));
  AddNote(page, QStringLiteral("空欄のサービスは使いません。変更は次回の起動から使われます。"));
  MonitorHostEdit = NewHostEdit("MonitorHostEdit", QStringLiteral("ホスト[:ポート]"));
  AddRow(page, QStringLiteral("モニタサービス (HTTP)"), MonitorHostEdit);
  AddressHostEdit = NewHostEdit("AddressHostEdit", QStringLiteral("https://ホスト"));
  AddRow(page, QStringLiteral("住所検索"), AddressHostEdit);
  MeshHostEdit = NewHostEdit("MeshHostEdit", QStringLiteral("https://ホスト"));
  AddRow(page, QStringLiteral("地盤情報 (J-SHIS)"), MeshHostEdit);
  LogoHostEdit = NewHostEdit("LogoHostEdit", QStringLiteral("https://ホスト"));
  AddRow(page, QStringLiteral("ロゴ (防災科研)"), LogoHostEdit);
  NtpHostEdit = NewHostEdit("NtpHostEdit", QStringLiteral("ホスト"));
  AddRow(page, QStringLiteral("NTP サーバー"), NtpHostEdit);
  NtpPortSpinBox = NewSpinBox("NtpPortSpinBox", 1, 65535, 1, defaults.Hosts.NtpPort);
  AddRow(page, QStringLiteral("NTP ポート"), NtpPortSpinBox);
  if (FOptions.Simulated)
    AddNote(page,
            QStringLiteral("いまは内蔵のシミュレーターに接続しています。ここに入力した接続先は保存され、"
                           "次回の通常の起動で使われます。"),
            "warning");
}

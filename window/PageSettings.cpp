// Page 2: the settings, and the hosts of the outside services.

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "AccessGlobals.h"
#include "MainForm.h"
#include "PageBuilder.h"
#include "Switch.h"

namespace {

QRadioButton* NewRadio(const char* name, const QString& text, QButtonGroup* group, QHBoxLayout* row) {
  auto* button = new QRadioButton(text);
  button->setObjectName(QString::fromLatin1(name));
  group->addButton(button);
  row->addWidget(button);
  return button;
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
  AddSection(page, QStringLiteral("表示"));
  SpinBox3 = NewSpinBox("SpinBox3", 0, 50, 5, 20);
  AddRow(page, QStringLiteral("最小描画スケール (0..50)"), SpinBox3);
  SpinBox4 = NewSpinBox("SpinBox4", 0, 50, 5, 35);
  AddRow(page, QStringLiteral("最小表示スケール (0..50)"), SpinBox4);
  SpinBox5 = NewSpinBox("SpinBox5", 2, 5, 1, 4);
  AddRow(page, QStringLiteral("観測点描画半径 (px)"), SpinBox5);
  Switch4 = NewSwitch("Switch4");
  Switch4->setChecked(true);
  AddRow(page, QStringLiteral("震度値を表示する"), Switch4);
  auto* colours = new QHBoxLayout;
  auto* colourGroup = new QButtonGroup(this);
  colourGroup->setObjectName(QStringLiteral("ShindoColorCurrentPos"));
  RadioButton4 = NewRadio("RadioButton4", QStringLiteral("Jma"), colourGroup, colours);
  RadioButton5 = NewRadio("RadioButton5", QStringLiteral("Jma 諧調"), colourGroup, colours);
  RadioButton6 = NewRadio("RadioButton6", QStringLiteral("強震モニタ"), colourGroup, colours);
  RadioButton6->setChecked(true);
  colours->addStretch(1);
  AddNote(page, QStringLiteral("震度の色"));
  page->addLayout(colours);

  AddSection(page, QStringLiteral("観測"));
  SpinBox6 = NewSpinBox("SpinBox6", 1300, 1900, 100, 1300);
  AddRow(page, QStringLiteral("取得の遅延 (ミリ秒)"), SpinBox6);
  Switch3 = NewSwitch("Switch3");
  Switch3->setChecked(true);
  AddRow(page, QStringLiteral("ノイズ低減処理をする"), Switch3);
  SpinBox9 = NewSpinBox("SpinBox9", 0, 16, 1, 8);
  AddRow(page, QStringLiteral("ノイズ閾値"), SpinBox9);
  Switch2 = NewSwitch("Switch2");
  AddRow(page, QStringLiteral("Debug"), Switch2);

  AddSection(page, QStringLiteral("EEW キャプチャ"));
  Switch5 = NewSwitch("Switch5");
  AddRow(page, QStringLiteral("EEW時に１秒ごと自動"), Switch5);
  auto* targets = new QHBoxLayout;
  auto* targetGroup = new QButtonGroup(this);
  targetGroup->setObjectName(QStringLiteral("EEWCapture"));
  RadioButton3 = NewRadio("RadioButton3", QStringLiteral("メインフレーム"), targetGroup, targets);
  RadioButton1 = NewRadio("RadioButton1", QStringLiteral("アプリ"), targetGroup, targets);
  RadioButton2 = NewRadio("RadioButton2", QStringLiteral("画像のみ"), targetGroup, targets);
  RadioButton1->setChecked(true);
  targets->addStretch(1);
  page->addLayout(targets);

  // The mirrors the threads read follow their controls at once.
  connect(SpinBox3, &QSpinBox::valueChanged, this, [](int value) { MinScale = value; });
  connect(SpinBox4, &QSpinBox::valueChanged, this, [](int value) { MinShindoScale = value; });
  connect(SpinBox9, &QSpinBox::valueChanged, this, [](int value) { NoiseThreshold = value; });
  connect(Switch2, &TSwitch::toggled, this, [](bool on) { IsDebug = on; });

  BuildAlertSettings(page);
  BuildReplaySettings(page);

  AddSection(page, QStringLiteral("接続先"));
  AddNote(page, QStringLiteral("空欄のサービスは使いません。変更は次回の起動から使われます。"));
  MonitorHostEdit = NewHostEdit("MonitorHostEdit", QStringLiteral("ホスト[:ポート]"));
  AddRow(page, QStringLiteral("強震モニタ (HTTP)"), MonitorHostEdit);
  AddressHostEdit = NewHostEdit("AddressHostEdit", QStringLiteral("https://ホスト"));
  AddRow(page, QStringLiteral("住所検索"), AddressHostEdit);
  MeshHostEdit = NewHostEdit("MeshHostEdit", QStringLiteral("https://ホスト"));
  AddRow(page, QStringLiteral("地盤情報 (J-SHIS)"), MeshHostEdit);
  LogoHostEdit = NewHostEdit("LogoHostEdit", QStringLiteral("https://ホスト"));
  AddRow(page, QStringLiteral("ロゴ (防災科研)"), LogoHostEdit);
  NtpHostEdit = NewHostEdit("NtpHostEdit", QStringLiteral("ホスト"));
  AddRow(page, QStringLiteral("NTP サーバー"), NtpHostEdit);
  NtpPortSpinBox = NewSpinBox("NtpPortSpinBox", 1, 65535, 1, 123);
  AddRow(page, QStringLiteral("NTP ポート"), NtpPortSpinBox);
  if (FOptions.Simulated)
    AddNote(page,
            QStringLiteral("いまは内蔵のシミュレーターに接続しています。ここに入力した接続先は保存され、"
                           "次回の通常の起動で使われます。"),
            "warning");
}

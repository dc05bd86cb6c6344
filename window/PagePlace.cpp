// Page 0: the user's place, its address, the clock and the intensity there.

#include <QDoubleSpinBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "ImageView.h"
#include "MainForm.h"
#include "PageBuilder.h"
#include "SettingsBinding.h"

void TMainForm::BuildPlacePage(QVBoxLayout* page) {
  AddSection(page, QStringLiteral("現在地"));
  // Both boxes take their name, range, step and first value (the row's low end) from the settings
  // table, so ShowSettings and BindSettings later find them by that name; they show two decimals.
  SpinBox2 = NewSettingDoubleSpinBox("Place", "Longitude", 2);
  SpinBox1 = NewSettingDoubleSpinBox("Place", "Latitude", 2);
  AddRow(page, QStringLiteral("経度"), SpinBox2, QStringLiteral("°E"));
  AddRow(page, QStringLiteral("緯度"), SpinBox1, QStringLiteral("°N"));
  SpeedButton1 = new QToolButton;
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setText(QStringLiteral("この地点を現在地にする"));
  SpeedButton1->setCursor(Qt::PointingHandCursor);
  // A click applies the settings' place, moves the map to it and starts the address lookup as a
  // one-off task whose result comes back through Synchronize.
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  auto* applyRow = new QHBoxLayout;
  applyRow->addStretch(1);
  applyRow->addWidget(SpeedButton1);
  page->addLayout(applyRow);
  Edit27 = NewReadOnlyEdit("Edit27");
  // An unusable reply sets the box to empty text, which brings this placeholder back.
  Edit27->setPlaceholderText(QStringLiteral("（住所を取得できません）"));
  AddRow(page, QStringLiteral("住所"), Edit27);
  Edit29 = NewReadOnlyEdit("Edit29");
  AddRow(page, QStringLiteral("現在の時刻"), Edit29);

  AddSection(page, QStringLiteral("現在地の震度"));
  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  Rectangle6 = NewIntensityBox("Rectangle6", "Label23", &Label23);
  Image4 = NewScaleMarker("Image4");
  row->addWidget(Rectangle6);
  row->addWidget(Image4);
  row->addStretch(1);
  page->addLayout(row);
}

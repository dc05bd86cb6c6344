// The P/S-wave display: the three distance boxes of the warning page, the rings and the epicentre on
// the map, and the distance chart, from each analysed P/S-wave image.

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <exception>

#include "ImageView.h"
#include "Log.h"
#include "MainForm.h"
#include "PSWavesPictures.h"
#include "PageBuilder.h"
#include "WindowStyle.h"

namespace {

// The chart view sits 1 pixel inside its frame on every side: 1 + 218 + 1 = 220 wide and 1 + 30 +
// 1 = 32 high.
constexpr QSize ChartFrameSize{220, 32};
constexpr QRect ChartArea{1, 1, 218, 30};
constexpr int DistancePixels = 14;

// Sets the text together with its colour and weight. A default TRestDistance (empty text, black,
// not bold) blanks the box, as the build does.
void ShowRestDistance(QLineEdit* edit, const TRestDistance& rest) {
  edit->setText(rest.Text);
  WindowStyle::SetStyleSheet(edit, WindowStyle::TextColor(rest.Color, rest.Bold));
}

}  // namespace

// Builds a two-row grid with the captions in row 0 and the boxes in row 1: epicentral distance
// (Edit6), S radius (Edit4) and rest distance (Edit5). Below it comes a row with the chart view
// framed at a fixed size.
void TMainForm::BuildPSWavesPanel(QVBoxLayout* page) {
  auto* boxes = new QGridLayout;
  boxes->setHorizontalSpacing(6);
  boxes->setVerticalSpacing(2);
  Edit6 = NewReadOnlyEdit("Edit6");
  Edit4 = NewReadOnlyEdit("Edit4");
  Edit5 = NewReadOnlyEdit("Edit5");
  const std::pair<const char*, QLineEdit*> fields[] = {{"震央距離", Edit6}, {"S波半径", Edit4}, {"残り距離", Edit5}};
  for (int column = 0; column < 3; ++column) {
    const auto& [caption, edit] = fields[column];
    boxes->addWidget(new QLabel(QString::fromUtf8(caption)), 0, column);
    edit->setAlignment(Qt::AlignCenter);
    edit->setFont(WindowStyle::Font(DistancePixels));
    edit->setMinimumHeight(26);
    boxes->addWidget(edit, 1, column);
  }
  ShowRestDistance(Edit5, {});
  page->addLayout(boxes);

  auto* row = new QHBoxLayout;
  row->setSpacing(6);
  row->addWidget(new QLabel(QStringLiteral("P波・S波")));
  auto* frame = new QFrame;
  frame->setObjectName(QStringLiteral("Image5Frame"));
  frame->setFixedSize(ChartFrameSize);
  Image5 = new TImageView(frame);
  Image5->setObjectName(QStringLiteral("Image5"));
  Image5->setGeometry(ChartArea);
  row->addWidget(frame);
  row->addStretch(1);
  page->addLayout(row);
}

// Does nothing outside an active warning. The three boxes are always updated first. Stopping is
// checked after the texts and again after the map drawing, so a stop skips the heavier map and
// chart work.
void TMainForm::UpdatePSWaves(const TPsWavesInfo& info) {
  if (!FAcquisition->WarningActive()) return;
  const TPSWavesTexts texts = PSWavesTexts(info);
  Edit6->setText(texts.Epicentral);
  // An empty S radius leaves the box's previous text in place.
  if (!texts.SRadius.isEmpty()) Edit4->setText(texts.SRadius);
  ShowRestDistance(Edit5, texts.Rest);
  if (FAcquisition->Stopping()) return;
  ShowWavesOnMap(info);
  // The map zooms only when the epicentre was actually scanned.
  if (info.EpicenterScanned) AutoZoomTo(info.EpicenterF);
  DrawSPWave(info);
  if (FAcquisition->Stopping()) return;
  UpDateMainImage();
  MakePSWavesImage(info);
}

// Drawing errors are logged and not thrown on, so UpdatePSWaves still refreshes the main image and
// the chart.
void TMainForm::DrawSPWave(const TPsWavesInfo& info) {
  try {
    ::DrawSPWave(FMapView.Raster().WavesLayer(), info, PSWaveIcons().Epicenter,
                 [this] { return FAcquisition->Stopping(); });
  } catch (const std::exception& e) {
    AddErrorLog(QStringLiteral("TMainForm.DrawSPWave"), e);
  }
}

void TMainForm::MakePSWavesImage(const TPsWavesInfo& info) {
  try {
    // Recomputes the rest from the same two distances that PSWavesTexts uses, so the chart's tint
    // matches Edit5's colour.
    const TRestDistance rest = RestDistance(info.EpicenterToCurrPointF, info.SDistance);
    Image5->SetBitmap(::MakePSWavesImage(info, rest.Color, PSWaveIcons()));
  } catch (const std::exception& e) {
    AddErrorLog(QStringLiteral("TMainForm.MakePSWavesImage"), e);
  }
}

void TMainForm::ResetPSWaves() {
  FMapView.Raster().WavesLayer().fill(Qt::transparent);
  for (QLineEdit* edit : {Edit4, Edit5, Edit6}) edit->clear();
  Image5->Clear();
}

// The warning's report: the detail grid, the summary with the magnitude's swatch and the maximum
// intensity, the layout that keeps the overlays off the epicentre, and the reset when the warning ends.

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <exception>

#include "ColorScale.h"
#include "EEWGrid.h"
#include "EEWPanelText.h"
#include "ImageView.h"
#include "IntensityPictures.h"
#include "Log.h"
#include "MainForm.h"
#include "WindowStyle.h"

namespace {

void FillSwatch(QFrame* swatch, TAlphaColor color) {
  WindowStyle::SetStyleSheet(swatch, WindowStyle::Swatch(swatch->objectName(), color));
}

}  // namespace

void TMainForm::FillEEWCaptions() {
  const QStringList captions = EEWCaptions();
  for (int row = 0; row < EEWRowCount; ++row) StringGrid1->item(row, 0)->setText(captions[row]);
}

void TMainForm::UpdateEEWDetails(const TEEWRec& rec) {
  UpdateEEWItems(rec);
  FEqID = rec.ReportID;
  SetLayoutState(LayoutStateForEpicenter(rec.EpicenterF));
  if (rec.EpicenterF != TPointF{}) FMapView.SetEpicentre(rec.EpicenterF);
  // The warning's map has no room for an earlier earthquake's intensities.
  FMapView.SetObservedIntensity(std::nullopt, {});
  AutoZoomTo(rec.EpicenterF);
}

void TMainForm::UpdateEEWItems(const TEEWRec& rec) {
  try {
    const QStringList values = EEWValues(rec);
    for (int row = 0; row < EEWMaxShindoRow; ++row) StringGrid1->SetValue(row, values[row]);
    Edit25->setText(values[EEWMagnitudeRow]);
    FillSwatch(Rectangle23, MagnitudeSwatch(rec.Magnitude));
    StringGrid1->SetValue(EEWMaxShindoRow, values[EEWMaxShindoRow]);
    Edit26->setText(values[EEWMaxShindoRow]);
    DrawScaleMarker(Image3, TextToScale(rec.MaxShindo));
    EEWSummaryLabel->setText(EEWSummary(rec));
    WindowStyle::SetRole(EEWSummaryLabel, rec.IsAlert && !rec.IsTraining && !rec.IsCancel ? "alert" : "report");
  } catch (const std::exception& e) {
    AddErrorLog(QStringLiteral("TMainForm.UpdateEEWItems"), e);
  }
}

void TMainForm::ResetEEWDetails() {
  for (int row = 0; row < EEWRowCount; ++row) StringGrid1->SetValue(row, QString());
  Edit25->clear();
  Edit26->clear();
  ResetPSWaves();
  Label29->clear();
  // Empty as every intensity box that shows nothing.
  WindowStyle::SetStyleSheet(Rectangle5, WindowStyle::FilledBox(Rectangle5->objectName(), WindowStyle::EmptyBox));
  FillSwatch(Rectangle23, 0xFFFFFFFF);
  Image2->Clear();
  Image3->Clear();
  FEqID.clear();
  FollowMapAfterWarning();
  EEWSummaryLabel->setText(QStringLiteral("緊急地震速報は発表されていません"));
  WindowStyle::SetRole(EEWSummaryLabel, "quiet");
  SetLayoutState(1);
}

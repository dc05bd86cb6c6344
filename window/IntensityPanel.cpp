// The intensities: the list of the most strongly shaking areas over the map, the intensity at the place
// and the expected intensity, in the colours of the display setting.

#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <exception>

#include "AccessGlobals.h"
#include "ColorScale.h"
#include "ImageView.h"
#include "IntensityPictures.h"
#include "Log.h"
#include "MainForm.h"
#include "ShindoList.h"
#include "Switch.h"
#include "WindowStyle.h"

namespace {
constexpr int ListedAreas = 4;
constexpr TAlphaColor EmptyBox = 0xFFE0E0E0;

QString ColorName(TAlphaColor color) { return QColor::fromRgba(color).name(); }
}  // namespace

void TMainForm::BuildShindoList() {
  auto* column = new QVBoxLayout(ShindoListBase);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  ShindoListBase->setStyleSheet(
      QStringLiteral("#ShindoListBase { background: rgba(255, 255, 255, 215); border-bottom-right-radius: 4px; }"));
  Rectangle20 = new QLabel(QStringLiteral("現在の震度"), ShindoListBase);
  Rectangle20->setObjectName(QStringLiteral("Rectangle20"));
  Rectangle20->setFixedHeight(24);
  Rectangle20->setStyleSheet(
      QStringLiteral("#Rectangle20 { background: #B0E0E6; color: #263238; font-weight: bold; padding-left: 6px; }"));
  ListView1 = new TShindoList(ShindoListBase);
  ListView1->setObjectName(QStringLiteral("ListView1"));
  column->addWidget(Rectangle20);
  column->addWidget(ListView1, 1);
}

TAlphaColor TMainForm::DisplayColor(int scale, TAlphaColor color) const {
  const TShindoColor choice = RadioButton4->isChecked() ? scJma : RadioButton5->isChecked() ? scJmaGradient : scMonitor;
  return DisplayColorFor(choice, scale, color);
}

void TMainForm::DrawScaleMarker(TImageView* image, int scale) {
  const QImage& legend = RadioButton4->isChecked()   ? FJmaScale
                         : RadioButton5->isChecked() ? FJmaScaleGrad
                                                     : FTrevlinScale;
  image->SetBitmap(ScaleMarkerPicture(legend, image->size(), scale));
}

void TMainForm::ShowIntensityBox(QFrame* box, QLabel* label, TImageView* marker, int scale, TAlphaColor fill,
                                 TAlphaColor textColor) {
  const bool shown = scale >= 0 && scale <= 99;
  WindowStyle::SetStyleSheet(box, QStringLiteral("#%1 { background: %2; border-radius: 3px; }")
                                      .arg(box->objectName(), ColorName(shown ? fill : EmptyBox)));
  if (!shown) {
    marker->Clear();
    label->clear();
    return;
  }
  DrawScaleMarker(marker, scale);
  if (Switch4->isChecked()) {
    WindowStyle::SetStyleSheet(label, QStringLiteral("color: %1; background: transparent;").arg(ColorName(textColor)));
    label->setText(ClassText(scale));
  } else {
    label->clear();
  }
}

void TMainForm::UpdateShindoList(const TAreaList& areas, int areaListCount, int scale, TAlphaColor color) {
  if (areaListCount < 1) {
    ShindoListBase->hide();
  } else {
    ShindoListBase->show();
    std::vector<TShindoListItem> items;
    try {
      for (int i = 0; i < ListedAreas && i < static_cast<int>(areas.size()); ++i) {
        const TAreaRec* area = areas[i].get();
        if (!area || area->Scale < MinShindoScale.load()) break;
        const TAlphaColor fill = DisplayColor(area->Scale, area->Color);
        const QString text = Switch4->isChecked() ? ClassTextAscii(area->Scale) : QString();
        items.push_back({area->Name, StationNames(*area), ClassIcon(fill, text, ContrastTextColor(area->Color))});
      }
      FLastListShindoTime = Now();
    } catch (const std::exception& e) {
      AddErrorLog(QStringLiteral("TMainForm.UpdateShindoList"), e);
    }
    const int shown = static_cast<int>(items.size());
    ListView1->SetItems(std::move(items));
    // As high as its items: four fill the list's 152 pixels, fewer leave no empty panel over the map.
    ShindoListBase->resize(ShindoListBase->width(), Rectangle20->height() + TShindoList::ItemHeight * shown);
    ArrangeOverlays();  // in the southern layouts the list stands on the map's bottom edge
  }
  try {
    const TAlphaColor shownColor = DisplayColor(scale, color);
    ShowIntensityBox(Rectangle4, Label26, Image1, scale, shownColor, ContrastTextColor(shownColor));
    ShowIntensityBox(Rectangle6, Label23, Image4, scale, shownColor, ContrastTextColor(shownColor));
  } catch (const std::exception& e) {
    AddErrorLog(QStringLiteral("TMainForm.UpdateShindoList_1"), e);
  }
}

void TMainForm::UpdateEstShindo(int scale, TAlphaColor color) {
  // The text's colour follows the monitor's colour, not the one shown.
  ShowIntensityBox(Rectangle5, Label29, Image2, scale, DisplayColor(scale, color), ContrastTextColor(color));
}

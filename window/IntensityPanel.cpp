// The intensities: the list of the most strongly shaking areas over the map, the intensity at the place
// and the expected intensity, in the colours of the display setting.

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>
#include <exception>

#include "ColorScale.h"
#include "ImageView.h"
#include "IntensityPictures.h"
#include "Log.h"
#include "MainForm.h"
#include "ShindoList.h"
#include "WindowStyle.h"

namespace {
constexpr int ListedAreas = 4;
}  // namespace

void TMainForm::BuildShindoList() {
  auto* column = new QVBoxLayout(ShindoListBase);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  Rectangle20 = new QLabel(QStringLiteral("現在の震度"), ShindoListBase);
  Rectangle20->setObjectName(QStringLiteral("Rectangle20"));
  Rectangle20->setFixedHeight(24);
  ListView1 = new TShindoList(ShindoListBase);
  ListView1->setObjectName(QStringLiteral("ListView1"));
  column->addWidget(Rectangle20);
  column->addWidget(ListView1, 1);
}

TAlphaColor TMainForm::DisplayColor(int scale, TAlphaColor color) const {
  const int choice = Settings().ShindoColor;
  return DisplayColorFor(choice == 0 ? scJma : choice == 1 ? scJmaGradient : scMonitor, scale, color);
}

void TMainForm::DrawScaleMarker(TImageView* image, int scale) {
  const int choice = Settings().ShindoColor;
  const QImage& legend = choice == 0 ? FJmaScale : choice == 1 ? FJmaScaleGrad : FTrevlinScale;
  image->SetBitmap(ScaleMarkerPicture(legend, image->size(), scale));
}

void TMainForm::ShowIntensityBox(QFrame* box, QLabel* label, TImageView* marker, int scale, TAlphaColor fill,
                                 TAlphaColor textColor) {
  const bool shown = scale >= 0 && scale <= 99;
  // Below class 1 there is no class to colour the box with: "-" stands on the empty box.
  const bool classed = shown && ScaleToClass(scale) >= 0;
  WindowStyle::SetStyleSheet(box, WindowStyle::FilledBox(box->objectName(), classed ? fill : WindowStyle::EmptyBox));
  if (!shown) {
    marker->Clear();
    label->clear();
    return;
  }
  DrawScaleMarker(marker, scale);
  if (Settings().ShindoValueEnabled) {
    WindowStyle::SetStyleSheet(label, WindowStyle::TextColor(classed ? textColor : WindowStyle::TextColour));
    label->setText(ClassText(scale));
  } else {
    label->clear();
  }
}

void TMainForm::UpdateShindoList(const TAreaList& areas, int areaListCount, int scale, TAlphaColor color) {
  if (areaListCount < 1) {
    ShindoListBase->hide();
    ShowAreasOnMap(areas, 0);
  } else {
    ShindoListBase->show();
    std::vector<TShindoListItem> items;
    try {
      for (int i = 0; i < ListedAreas && i < static_cast<int>(areas.size()); ++i) {
        const TAreaRec* area = areas[i].get();
        if (!area || area->Scale < Settings().MinShindoScale) break;
        const TAlphaColor fill = DisplayColor(area->Scale, area->Color);
        const QString text = Settings().ShindoValueEnabled ? ClassTextAscii(area->Scale) : QString();
        items.push_back({area->Name, StationNames(*area), ClassIcon(fill, text, ContrastTextColor(area->Color))});
      }
      FLastListShindoTime = Now();
    } catch (const std::exception& e) {
      AddErrorLog(QStringLiteral("TMainForm.UpdateShindoList"), e);
    }
    const int shown = static_cast<int>(items.size());
    ShowAreasOnMap(areas, shown);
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

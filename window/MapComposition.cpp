// The map: the base map built once, the overlays' places for the layout state, the time box, and the
// composition of the layers into the picture the paint box shows.

#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <exception>

#include "DateTime.h"
#include "Grid.h"
#include "HeadlessRecorder.h"
#include "Hosts.h"
#include "Http.h"
#include "ImageView.h"
#include "Log.h"
#include "MainForm.h"
#include "OverlayLayout.h"
#include "PaintBox.h"
#include "Resources.h"
#include "Synchronize.h"
#include "TextLines.h"
#include "TextMeasure.h"
#include "WindowStyle.h"

namespace {

const QString BaseMapPath = QStringLiteral("/data/map_img/CommonImg/base_map_b.gif");
const QString LogoPath = QStringLiteral("/about/img/logo_taglinemaster.png");
const QString ClockSample = QStringLiteral("2023-12-26 23:12:34");
constexpr int CityLabelPixels = 10;
const char* const LabelledCities[] = {"札幌", "仙台", "東京", "大阪", "福岡", "那覇"};

}  // namespace

void TMainForm::CreateMap() {
  // The downloads run beside the window, so that a slow or absent network never holds up its start;
  // nothing of the map is painted until they are done.
  FOneOffs.Start([this] {
    QImage map, logo;
    try {
      const QString mapUrl = MonitorURL(BaseMapPath);
      const QImage serviceMap = mapUrl.isEmpty() ? QImage() : GetBitmapFromURL(mapUrl);
      if (!serviceMap.isNull()) {
        map = BuildBaseMap(serviceMap);
        const QString logoHost = Hosts().Logo;
        if (!logoHost.isEmpty()) logo = MakeLogoImage(GetBitmapFromURL(logoHost + LogoPath));
      }
    } catch (const std::exception& e) {
      AddErrorLog(QStringLiteral("TMainForm.CreateMap"), e);
    }
    Synchronize([&] { FinishMap(map, logo); });
  });
}

void TMainForm::FinishMap(QImage map, const QImage& logo) {
  try {
    if (!map.isNull()) {
      const QStringList cities = SplitLines(GetStringFromResource(QStringLiteral("CityLabel")));
      if (!cities.isEmpty())
        for (const char* city : LabelledCities)
          DrawCityOnMap(map, QString::fromUtf8(city), cities, WindowStyle::Font(CityLabelPixels), CityLabelFill);
      LogoImage->SetBitmap(logo);
    }
  } catch (const std::exception& e) {
    AddErrorLog(QStringLiteral("TMainForm.CreateMap"), e);
  }
  FMapView.Raster().SetBaseMap(std::move(map));
  UpDateMainImage();
}

void TMainForm::SetLayoutState(int state) {
  if (state == FMapView.LayoutState()) return;
  FMapView.SetLayoutState(state);
  ArrangeOverlays();
}

int TMainForm::ShownMapHeight() const {
  // A docked panel stands beside the map, open or not.
  return FBottomBaseExpanded && !FWindowLayout.Docked
             ? std::clamp(BottomBase->y() - ImageBase->y(), 0, ImageBase->height())
             : ImageBase->height();
}

void TMainForm::ArrangeOverlays() {
  const TOverlayLayout layout = FMapView.ArrangeOverlays(
      {QSize(ImageBase->width(), ShownMapHeight()), ColorScaleBase->size(), LogoImageBase->size(),
       ShindoListBase->size(), Rectangle9->size() + QSize(0, TsunamiBannerHeight())});
  ColorScaleBase->move(layout.Legend);
  LogoImageBase->move(layout.Logo);
  ShindoListBase->move(layout.List);
  // A tsunami banner takes the map's top edge; the time box follows below it.
  Rectangle9->move(0, TsunamiBannerHeight());
  if (TsunamiBannerHeight() > 0) TsunamiBanner->setGeometry(0, 0, ImageBase->width(), TsunamiBannerHeight());
  FitClockBoxHeight();
  // The vector map keeps to what the open panel leaves of it, so that its view (an epicentre in the
  // south) stays in sight; the service's picture keeps its size.
  const QRect mapRect(0, 0, ImageBase->width(), VectorMap() ? ShownMapHeight() : ImageBase->height());
  if (PaintBox1->geometry() != mapRect) PaintBox1->setGeometry(mapRect);
  // The compact vector map shows the layout's rectangle as the service's picture does.
  if (VectorMap() && FWindowLayout.Compact && !FUserMovedMap) {
    FitMapViewport();
    FMapView.FrameGridRect(QRectF(layout.ViewRect), 0);
  }
}

void TMainForm::SpeedButton4Click() {
  FMapView.SetLayoutState(NextLayoutState(FMapView.LayoutState(), FShiftState.testFlag(Qt::ShiftModifier),
                                          FShiftState.testFlag(Qt::ControlModifier)));
  ArrangeOverlays();
  // Each state is a view of its own on the vector map too, whatever the window's size.
  if (VectorMap()) {
    FUserMovedMap = false;
    FitMapViewport();
    FMapView.FrameGridRect(QRectF(FMapView.LayoutRect()), 0);
  }
  // The user asked for it: the new view shows now, not with the next second's stations.
  UpDateMainImage();
}

void TMainForm::PlaceClockBox() {
  // Half the compact map; on a large map the box keeps the size a clock needs.
  Rectangle9->setFixedWidth(std::min(PaintBox1->width() / 2, 260));
  Rectangle9->move(0, TsunamiBannerHeight());
  QFont font(WindowStyle::FontFamily);
  font.setPointSizeF(FitFontSize(ClockSample, font, Rectangle9->width() - 16 - 1));
  Label4->setFont(font);
  Label4->setText(ClockText(Now()));
  FitClockBoxHeight();
}

void TMainForm::FitClockBoxHeight() {
  int height = Label11->sizeHint().height() + 12 + Label4->sizeHint().height();
  for (const QLabel* mark : {ReplayLabel, SimulationLabel, StaleLabel})
    if (mark->isVisibleTo(Rectangle9)) height += mark->sizeHint().height() + 2;
  Rectangle9->setFixedHeight(height);
  // The moved islands' inset starts just below the time box.
  FMapView.Raster().PlaceInsetBelow(Rectangle9->geometry().bottom());
}

void TMainForm::UpDateMainImage() {
  TRasterMap& raster = FMapView.Raster();
  if (!raster.Ready() || FAcquisition->Stopping()) return;
  // The picture style composes its layers when it is painted or captured, not here.
  raster.SetWarning(FAcquisition->WarningActive());
  raster.SetPlace(FAcquisition->Place().GridPoint);
  PaintBox1->update();
}

void TMainForm::PaintBox1Paint(QPainter& painter) {
  if (VectorMap()) {
    PaintVectorMap(painter);
    TraceRepaint();
    return;
  }
  TRasterMap& raster = FMapView.Raster();
  if (!raster.Ready()) return;
  try {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(PaintBox1->rect()), raster.FramedImage());
  } catch (const std::exception& e) {
    AddErrorLog(QStringLiteral("TMainForm.UpDateMainImage"), e);
  }
  TraceRepaint();
}

void TMainForm::TraceRepaint() {
  if (!Trace() || FShownSecond <= 0 || FShownSecond == FTracedSecond) return;
  FTracedSecond = FShownSecond;
  Trace()->WriteRepaint(FShownSecond, FShownDots, FShownMaxScale);
}

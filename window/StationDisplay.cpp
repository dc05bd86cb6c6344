// The stations on the map: the image kind followed and its legend, one disc per station each second,
// the stations nearest the place, and the map point under the mouse.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <exception>

#include "DateTime.h"
#include "Hosts.h"
#include "Http.h"
#include "ImageView.h"
#include "Log.h"
#include "MainForm.h"
#include "PaintBox.h"
#include "Synchronize.h"

namespace {
// The placeholder is replaced by the chosen kind's URL part in ComboBox2Change.
const QString LegendPath = QStringLiteral("/data/map_img/ScaleImg/nied_%TrevlinIndexURLStr%_w_scale.gif");
}

void TMainForm::ComboBox2Change() {
  const int index = TrevlinIndexFromCombos(ComboBox1->currentIndex(), ComboBox2->currentIndex());
  // A pair of combo choices that names no kind changes nothing, not even the caption.
  if (index < 0 || index >= TrevlinIndexCount) return;
  FAcquisition->SetTrevlinIndex(index);
  Label11->setText(QString::fromUtf8(TrevlinIndexCaption[index]));
  // The legend is fetched on a one-off thread; FormDestroy waits for these through
  // FOneOffs.WaitAll before releasing the map.
  FOneOffs.Start([this] {
    // The kind as it is when the thread runs: a quick second choice wins.
    const int kind = FAcquisition->TrevlinIndex();
    const QString url = MonitorURL(QString(LegendPath)
                                       .replace(QStringLiteral("%TrevlinIndexURLStr%"),
                                                QString::fromLatin1(TrevlinIndexURLStr[kind % TrevlinIndexCount])));
    // With no URL or an image that fails to load, the legend shown before stays.
    if (url.isEmpty()) return;
    QImage legend = GetBitmapFromURL(url);
    if (legend.isNull()) return;
    InvertLegendGreys(legend);
    if (legend.width() > 0) Synchronize([&] { ScaleImage->SetBitmap(legend); });
  });
}

void TMainForm::UpdateTrevlinSpots(const TSpotList& list, TDateTime dateTime, TTrevlinIndex trevlinIndex) {
  // An empty list leaves the time box and the last draw time untouched, so the stale watch keeps
  // counting.
  if (list.empty()) return;
  int dots = 0, maxScale = -1;
  try {
    TStationDrawing drawing;
    drawing.MinScale = Settings().MinScale;
    drawing.Radius = Settings().DrawRadius;
    // Averages are drawn only with noise enabled, the clock synced and the KIacmap_s kind all at
    // once.
    drawing.UseAverage = Settings().NoiseEnabled && FAcquisition->ClockSynced() && trevlinIndex == KIacmap_s;
    const std::optional<TStationDots> drawn =
        DrawStationDots(FMapView.Raster().StationLayer(), list, drawing, [this] { return FAcquisition->Stopping(); });
    // Without a result the method returns before the time box moves, so a second that was not
    // drawn never shows as current.
    if (!drawn) return;
    FMapView.SetStations(list, drawing.MinScale, drawing.Radius, drawing.UseAverage);
    dots = drawn->Count;
    maxScale = drawn->MaxScale;
    FLastDrawTime = Now();
    // Only a drawn second counts as fresh data, which can end a stale spell.
    FStaleWatch.Fresh(FLastDrawTime);
    ShowStaleState();
  } catch (const std::exception& e) {
    // After a failure the time box still advances, with zero dots and a maximum scale of -1.
    AddErrorLog(QStringLiteral("TMainForm.UpdateTrevlinSpots"), e);
  }
  // The time box shows the second of the image, not the clock.
  Label4->setText(ClockText(dateTime));
  FShownSecond = dateTime;
  FShownDots = dots;
  FShownMaxScale = maxScale;
  UpDateMainImage();
}

void TMainForm::ShowSpotDrawTime(std::int64_t milliseconds) { Edit32->setText(QString::number(milliseconds)); }

void TMainForm::UpdateNTPDisplay(const QString& time, const QString& offset, const QString& count) {
  Edit10->setText(time);
  Edit11->setText(offset);
  Edit13->setText(count);
}

void TMainForm::PaintBox1MouseDown(QMouseEvent* event) {
  FShiftState = event->modifiers();
  // The press position is kept in whole pixels for ClickedGridPoint.
  FMousePos = {qRound(event->position().x()), qRound(event->position().y())};
}

TPoint TMainForm::ClickedGridPoint() const {
  // The vector map converts through its own view; the raster scales the point by the paint box's
  // size.
  if (VectorMap()) return FMapView.ScreenToGridPixel(QPointF(FMousePos.X, FMousePos.Y));
  return FMapView.Raster().ViewPointToGrid(QPointF(FMousePos.X, FMousePos.Y), QSizeF(PaintBox1->size()));
}

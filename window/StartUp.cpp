// Start-up, shutdown and the window's chrome: the title strip, the close button, the tab buttons and
// the sliding bottom panel.

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "Folders.h"
#include "Grid.h"
#include "Icons.h"
#include "ImageView.h"
#include "JmaHistory.h"
#include "MainForm.h"
#include "PaintBox.h"
#include "Resources.h"

namespace {
constexpr int PlaceMarkerSize = 16;
// A press and release of the grab handle closer than this is a click, farther a swipe.
constexpr int SwipeThreshold = 8;
}  // namespace

TMainForm::TMainForm(TFormOptions options) : FOptions(std::move(options)) {
  FAcquisition = std::make_unique<TAcquisition>(
      this, FOptions.Trace, [this](const TAlertEvent& event) { OnAlert(event); }, FOptions.Now);
  BuildForm();
  FormCreate();
}

TMainForm::~TMainForm() {
  if (FCreated && !FDestroyed) FormDestroy();
}

void TMainForm::FormCreate() {
  if (AppFolder().isEmpty()) InitFolder();
  Edit30->setText(AppName());
  Edit31->setText(AppFolder());
  LoadSettings();
  Button1->hide();
  FEqID.clear();
  FMapView.Raster().SetMarker(PictureIcon(QStringLiteral("marker"), PlaceMarkerSize));
  FLastScreenshot = 0;
  FEEWState = false;
  BuildAlertOutput();
  FAcquisition->Start(Settings(), FOptions.StartAcquisition);
  CreateMap();
  OpenJmaHistory();
  FillEEWCaptions();
  SpeedButton1Click();
  FLastDrawTime = 0;
  FLastListShindoTime = 0;
  FStaleWatch.Start(Now());
  FBottomBaseExpanded = false;
  ShowServiceState();
  FCreated = true;
}

void TMainForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!FShown) FormShow();
}

void TMainForm::FormShow() {
  FShown = true;
  FJmaScale = GetBitmapFromResource(QStringLiteral("JmaScale"));
  FJmaScaleGrad = GetBitmapFromResource(QStringLiteral("JmaScaleGrad"));
  FTrevlinScale = GetBitmapFromResource(QStringLiteral("TrevlinScale"));
  ArrangeWindow();
  ShindoListBase->hide();
  ComboBox2Change();
  TabControl1->setCurrentIndex(0);
  UpDateMainImage();
  MainLoop->start();
  FFolderPlaying = FOptions.Replay && FOptions.ReplayFromFolder;
  FFolderSimulated = FFolderPlaying && FOptions.ReplayFolderSimulated;
  FAcquisition->StartClock(FOptions.Replay);
  if (FOptions.Replay) ShowReplayState();
}

void TMainForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (FShown) ArrangeWindow();
}

void TMainForm::ArrangeWindow() {
  FWindowLayout = WindowLayoutFor(size());
  FormBase->setGeometry(rect());
  TopBase->setGeometry(FWindowLayout.Top);
  ImageBase->setGeometry(FWindowLayout.Map);
  PaintBox1->setGeometry(ImageBase->rect());
  BottomBox->setGeometry(FWindowLayout.Panel);
  // Docked at the side the panel is always open: the handle has nothing to do.
  Layout1->setVisible(!FWindowLayout.Docked);
  PlaceClockBox();
  // The service's legend belongs to the compact layout; larger, the map draws a legend of its own.
  const int legendHeight = static_cast<int>(std::min(ImageBase->height(), 421) / 2.5);
  ColorScaleBase->resize(legendHeight * 55 / 301, legendHeight);
  ScaleImage->resize(ColorScaleBase->size());
  ColorScaleBase->setVisible(FWindowLayout.Compact || !VectorMap());
  WholeCountryButton->setVisible(!FWindowLayout.Compact && VectorMap());
  BottomBoxResize();
  ArrangeOverlays();
  // A view the user chose keeps its centre and scale; otherwise the map fills its new room.
  if (FUserMovedMap)
    FitMapViewport();
  else
    ShowWholeCountry();
}

void TMainForm::ToggleFullScreen() {
  if (isFullScreen())
    showNormal();
  else
    showFullScreen();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // With "close to tray" the monitor keeps watching from the tray; only quitting ends it.
  if (!FDestroyed && CloseToTrayActive()) {
    HideToTray();
    event->ignore();
    return;
  }
  if (!FDestroyed) FormDestroy();
  event->accept();
}

void TMainForm::FormDestroy() {
  FDestroyed = true;
  try {
    MainLoop->stop();
    FAcquisition->Stop([this] { FOneOffs.WaitAll(); });
    FMapView.Raster().Release();
    FJmaHistory.reset();
    FJmaScale = FJmaScaleGrad = FTrevlinScale = QImage();
    SaveSettings();
  } catch (...) {
  }
}

void TMainForm::keyPressEvent(QKeyEvent* event) {
  const QPointF centre = QRectF(PaintBox1->rect()).center();
  switch (event->key()) {
    case Qt::Key_Escape:
      if (!FBottomBaseExpanded) break;
      SetBottomBaseExpanded(false);
      return;
    case Qt::Key_F11:
      ToggleFullScreen();
      return;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      ZoomMapAt(centre, 2);
      return;
    case Qt::Key_Minus:
      ZoomMapAt(centre, 0.5);
      return;
    case Qt::Key_0:
      ShowWholeCountry();
      return;
    default:
      break;
  }
  QWidget::keyPressEvent(event);
}

void TMainForm::SpeedButton2Click() {
  if (CloseToTrayActive())
    HideToTray();
  else
    Quit();
}

void TMainForm::TabButtonClick(int tag) {
  if (tag < 0 || tag >= TabControl1->count()) return;
  // The open panel's own page: the click means "enough", as a click on the handle does.
  if (FBottomBaseExpanded && tag == TabControl1->currentIndex())
    SetBottomBaseExpanded(false);
  else
    TabControl1->setCurrentIndex(tag);
}

void TMainForm::Layout1Click() { SetBottomBaseExpanded(!FBottomBaseExpanded); }

bool TMainForm::Layout1Gesture(int dy) {
  if (dy < 0 && !FBottomBaseExpanded) {
    SetBottomBaseExpanded(true);
    return true;
  }
  if (dy > 0 && FBottomBaseExpanded) {
    SetBottomBaseExpanded(false);
    return true;
  }
  return false;
}

void TMainForm::SetBottomBaseExpanded(bool expanded) {
  FBottomBaseExpanded = expanded;
  BottomBoxResize();
  // What the open panel covers of the map, the overlays leave: they stand above its top edge.
  ArrangeOverlays();
}

void TMainForm::BottomBoxResize() {
  const QRect box = BottomBox->geometry();
  if (!FBottomBaseExpanded || FWindowLayout.Docked) {
    BottomBase->setGeometry(box);
    return;
  }
  const int top = FormBase->height() / 2;
  BottomBase->setGeometry(QRect(QPoint(box.left(), top), QPoint(box.right(), box.bottom())));
}

bool TMainForm::SpinBoxMouseWheel(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Wheel || !qobject_cast<QAbstractSpinBox*>(watched)) return false;
  // The value stays; the turn scrolls the page the box sits on, as it would a box away from the pointer.
  for (QObject* parent = watched->parent(); parent; parent = parent->parent())
    if (auto* page = qobject_cast<QScrollArea*>(parent)) {
      QCoreApplication::sendEvent(page->verticalScrollBar(), event);
      break;
    }
  return true;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (SpinBoxMouseWheel(watched, event)) return true;
  const auto* mouse = dynamic_cast<QMouseEvent*>(event);
  if (watched == TopBase && mouse && mouse->button() == Qt::LeftButton && event->type() == QEvent::MouseButtonPress) {
    // Without a border the title strip moves the window; where the window system cannot, we do.
    if (!windowHandle() || !windowHandle()->startSystemMove()) FDragOffset = mouse->globalPosition().toPoint() - pos();
    return true;
  }
  if (watched == TopBase && mouse && event->type() == QEvent::MouseMove && FDragOffset.x() >= 0) {
    move(mouse->globalPosition().toPoint() - FDragOffset);
    return true;
  }
  if (watched == TopBase && event->type() == QEvent::MouseButtonRelease) FDragOffset = {-1, -1};
  if (watched == TopBase && event->type() == QEvent::MouseButtonDblClick) {
    if (isMaximized())
      showNormal();
    else
      showMaximized();
    return true;
  }
  if (watched == SpeedButton4 && mouse && event->type() == QEvent::MouseButtonPress) FShiftState = mouse->modifiers();
  if (watched == ReplayLabel && event->type() == QEvent::MouseButtonRelease) {
    ReturnToLive();
    return true;
  }
  if (watched == Layout1 && mouse && mouse->button() == Qt::LeftButton) {
    if (event->type() == QEvent::MouseButtonPress) {
      FSwipeStartY = qRound(mouse->globalPosition().y());
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && FSwipeStartY >= 0) {
      const int dy = qRound(mouse->globalPosition().y()) - FSwipeStartY;
      FSwipeStartY = -1;
      if (std::abs(dy) < SwipeThreshold)
        Layout1Click();
      else
        Layout1Gesture(dy);
      return true;
    }
  }
  if (event->type() == QEvent::Resize) {
    if (watched == BottomBox) BottomBoxResize();
    if (watched == ImageBase) {
      ArrangeOverlays();  // the paint box with them
      NoServiceLabel->setGeometry(ImageBase->rect().adjusted(40, 120, -40, -160));
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Pictures of the window: saved from the menu under the camera button or copied, and one a second into
// the warning's own folder while a warning lasts.

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QToolButton>

#include "DateTime.h"
#include "Folders.h"
#include "Log.h"
#include "MainForm.h"

namespace {

enum TCaptureTarget { ctWindow = 0, ctMainFrame = 1, ctMainImage = 2, ctClipboard = 3 };

QString CaptureName(TDateTime t) {
  return FormatDateTime(QStringLiteral("yyyymmdd_hhnnss"), t) + QStringLiteral(".png");
}

}  // namespace

void TMainForm::BuildPopup1() {
  Popup1 = new QMenu(this);
  Popup1->setObjectName(QStringLiteral("Popup1"));
  const char* texts[] = {"ウィンドウ全体を保存", "メインフレームを保存", "メイン画像のみを保存", "メイン画像をコピー"};
  for (int tag = 0; tag < 4; ++tag) {
    QAction* item = Popup1->addAction(QString::fromUtf8(texts[tag]));
    connect(item, &QAction::triggered, this, [this, tag] { ScreenShotMenuClick(tag); });
  }
  Popup1->addSeparator();
  RecordAction = Popup1->addAction(QStringLiteral("次の5分間を記録"));
  RecordAction->setObjectName(QStringLiteral("RecordAction"));
  // A recording that has ended or a replay begun since: the item says what holds when the menu opens.
  connect(Popup1, &QMenu::aboutToShow, this, [this] { ShowRecordingState(); });
  connect(RecordAction, &QAction::triggered, this, [this] { RecordNextMinutesClick(); });
  if (FOptions.PlayFolder)
    connect(Popup1->addAction(QStringLiteral("記録したフォルダを再生…")), &QAction::triggered, this,
            [this] { PlayFolderFromDialog(); });
  LiveAction = Popup1->addAction(QStringLiteral("現在のデータに戻る"));
  LiveAction->setObjectName(QStringLiteral("LiveAction"));
  LiveAction->setEnabled(false);
  connect(LiveAction, &QAction::triggered, this, [this] { ReturnToLive(); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
}

void TMainForm::SpeedButton3Click() {
  Popup1->popup(
      SpeedButton3->mapToGlobal(QPoint(SpeedButton3->width() - Popup1->sizeHint().width(), SpeedButton3->height())));
}

void TMainForm::ScreenShotMenuClick(int tag) {
  Popup1->close();
  if (tag == ctClipboard) {
    ShowToast(CopyBitmapToClipboard(ShownMapImage()) ? QStringLiteral("メイン画像をクリップボードにコピーしました")
                                                     : QStringLiteral("メイン画像をコピーできませんでした"));
    return;
  }
  // A second save within the same second replaces the first.
  SaveCapture(CaptureFolder() + u'/' + CaptureName(Now()), tag, QString());
}

void TMainForm::SaveCapture(const QString& fileName, int target, const QString& warning) {
  switch (target) {
    case ctWindow:
      ScreenShot(fileName, FormBase, warning);
      break;
    case ctMainFrame:
      ScreenShot(fileName, ImageBase, warning);
      break;
    default:
      CaptureDone(fileName, target, warning, ShownMapImage().save(fileName, "PNG"));
      break;
  }
}

void TMainForm::ScreenShot(const QString& fileName, QWidget* control, const QString& warning) {
  const int target = control == FormBase ? ctWindow : ctMainFrame;
  // After the handler that asked for it: a menu is closed by then and does not show in the picture.
  QMetaObject::invokeMethod(
      this,
      [this, fileName, control, warning, target] {
        if (FAcquisition->Stopping()) return;
        const QPixmap snapshot = control->grab();
        if (snapshot.width() > 0) CaptureDone(fileName, target, warning, snapshot.save(fileName, "PNG"));
      },
      Qt::QueuedConnection);
}

void TMainForm::CaptureDone(const QString& fileName, int target, const QString& warning, bool saved) {
  if (!saved) CaptureFailed(warning, fileName);
  if (!warning.isEmpty()) return;  // a warning's own pictures, one a second, go by quietly
  const QFileInfo file(fileName);
  if (!saved) {
    ShowToast(QStringLiteral("保存できませんでした: ") + file.absoluteFilePath());
    return;
  }
  const char* what[] = {"ウィンドウ全体", "メインフレーム", "メイン画像"};
  ShowToast(
      QStringLiteral("%1を保存しました: %2").arg(QString::fromUtf8(what[std::clamp(target, 0, 2)]), file.fileName()),
      file.absolutePath());
}

void TMainForm::CaptureFailed(const QString& warning, const QString& fileName) {
  // A warning's captures fail alike second after second (a full disk, a folder taken away): once is told.
  if (!warning.isEmpty()) {
    if (FCaptureFailedFor == warning) return;
    FCaptureFailedFor = warning;
  }
  AddErrorLog(QStringLiteral("TMainForm.ScreenShot"), QStringLiteral("cannot write ") + fileName);
}

bool TMainForm::CopyBitmapToClipboard(const QImage& bitmap) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard || bitmap.isNull()) return false;
  clipboard->setImage(bitmap);
  return true;
}

void TMainForm::AutomaticCapture() {
  const TDateTime now = Now();
  // One picture in every second of the clock: "more than a second since the last one" would, with the
  // loop's 200 ms ticks, take one every 1.2 s and leave a second out every few seconds.
  if (FEqID.isEmpty() || !Settings().EEWCaptureEnabled ||
      DateTimeToMilliseconds(FLastScreenshot) / 1000 == DateTimeToMilliseconds(now) / 1000)
    return;
  FLastScreenshot = now;
  // The report id comes from the network: reduced to a safe name, it can only name a folder in Capture.
  const QString folder = CaptureFolder() + u'/' + SafeFileName(FEqID);
  const QString fileName = folder + u'/' + CaptureName(now);
  if (!QDir().mkpath(folder)) {
    CaptureFailed(FEqID, fileName);
    return;
  }
  const int base = Settings().EEWCaptureBase;
  const int target = base == 1 ? ctWindow : base == 0 ? ctMainFrame : ctMainImage;
  SaveCapture(fileName, target, FEqID);
}

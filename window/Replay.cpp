// Replay in the window: the past played from a moment (the settings' control, --from) or from a folder
// (--replay-dir, the menu's file dialog), the "再生" mark that leads back to the present, and the event
// recorder's settings and its "record the next 5 minutes".

#include <QAction>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeZone>
#include <QVBoxLayout>

#include "DateTime.h"
#include "EventRecorder.h"
#include "Folders.h"
#include "Log.h"
#include "MainForm.h"
#include "PageBuilder.h"
#include "Switch.h"

namespace {

const QTimeZone JapanTime(9 * 3600);

QDateTime ToQDateTime(TDateTime t) {
  const TDateTimeParts p = DecodeDateTime(t);
  return QDateTime(QDate(p.Year, p.Month, p.Day), QTime(p.Hour, p.Minute, p.Second), JapanTime);
}

TDateTime FromQDateTime(const QDateTime& value) {
  const QDateTime t = value.toTimeZone(JapanTime);
  return EncodeDateTime(t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(),
                        t.time().second());
}

}  // namespace

void TMainForm::BuildReplaySettings(QVBoxLayout* page) {
  AddSection(page, QStringLiteral("過去の時刻から再生"));
  ReplayFromEdit = new QDateTimeEdit;
  ReplayFromEdit->setObjectName(QStringLiteral("ReplayFromEdit"));
  ReplayFromEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  ReplayFromEdit->setTimeSpec(Qt::OffsetFromUTC);
  ReplayFromEdit->setDateTime(ToQDateTime(IncMilliSecond(Now(), -10 * 60 * 1000)));
  ReplayFromEdit->installEventFilter(this);
  AddRow(page, QStringLiteral("開始時刻 (日本時間)"), ReplayFromEdit);
  ReplaySpeedSpinBox = NewSpinBox("ReplaySpeedSpinBox", 1, MaxReplaySpeed, 1, 1);
  ReplaySpeedSpinBox->installEventFilter(this);
  AddRow(page, QStringLiteral("速さ"), ReplaySpeedSpinBox, QStringLiteral("倍"));
  auto* play = new QPushButton(QStringLiteral("この時刻から再生"));
  play->setObjectName(QStringLiteral("ReplayButton"));
  connect(play, &QPushButton::clicked, this, [this] {
    StartReplay({FromQDateTime(ReplayFromEdit->dateTime()), ReplaySpeedSpinBox->value()});
  });
  page->addWidget(play, 0, Qt::AlignRight);
  AddNote(page, QStringLiteral("再生中は時刻の欄に「再生」と出ます。それをクリックすると現在に戻ります。"));

  AddSection(page, QStringLiteral("地震の記録"));
  RecorderSwitch = new TSwitch;
  RecorderSwitch->setObjectName(QStringLiteral("RecorderSwitch"));
  AddRow(page, QStringLiteral("緊急地震速報の前後を記録する"), RecorderSwitch);
  RecorderBudgetSpinBox = NewSpinBox("RecorderBudgetSpinBox", 10, 1000000, 100, 500);
  RecorderBudgetSpinBox->installEventFilter(this);
  AddRow(page, QStringLiteral("記録に使うディスク"), RecorderBudgetSpinBox, QStringLiteral("MB"));
  const auto configure = [this] {
    FSettings.Recorder.Enabled = RecorderSwitch->isChecked();
    FSettings.Recorder.BudgetMB = RecorderBudgetSpinBox->value();
    ConfigureEventRecorder(FSettings.Recorder);
  };
  connect(RecorderSwitch, &TSwitch::toggled, this, configure);
  connect(RecorderBudgetSpinBox, &QSpinBox::editingFinished, this, configure);
}

void TMainForm::StartReplay(const TReplayStart& start) {
  FFrameClock.StartReplay(start, SpinBox6->value());
  AddLog(ltInfo, QStringLiteral("TMainForm.StartReplay"),
         FormatDateTime(QStringLiteral("yyyy/mm/dd hh:nn:ss"), start.From) + QStringLiteral(" x%1").arg(start.Speed));
  ShowReplayState();
}

void TMainForm::ReturnToLive() {
  if (FFolderPlaying && FOptions.StopFolder) FOptions.StopFolder();
  FFolderPlaying = false;
  FFrameClock.ReturnToLive(SpinBox6->value());
  ShowReplayState();
}

void TMainForm::PlayFolderFromDialog() {
  if (!FOptions.PlayFolder) return;
  const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("再生するフォルダ"), CaptureFolder());
  if (folder.isEmpty()) return;
  if (FFolderPlaying && FOptions.StopFolder) FOptions.StopFolder();
  std::optional<TDateTime> from;
  const QString error = FOptions.PlayFolder(folder, from);
  if (!error.isEmpty() || !from) {
    FFolderPlaying = false;
    AddErrorLog(QStringLiteral("TMainForm.PlayFolderFromDialog"), error);
    EEWSummaryLabel->setText(QStringLiteral("再生できません: ") + error);
    return;
  }
  FFolderPlaying = true;
  StartReplay({*from, ReplaySpeedSpinBox->value()});
}

void TMainForm::RecordNextMinutesClick() {
  RecordAction->setText(RecordNextMinutes() ? QStringLiteral("記録中: ") + EventRecordingName()
                                            : QStringLiteral("次の5分間を記録（記録はオフです）"));
}

void TMainForm::ShowReplayState() {
  const bool replaying = FFrameClock.IsReplaying();
  ReplayLabel->setText(QStringLiteral("再生 ×%1 ｜ 現在に戻る").arg(FFrameClock.ReplaySpeed()));
  ReplayLabel->setVisible(replaying);
  LiveAction->setEnabled(replaying);
  PlaceClockBox();
  ArrangeOverlays();
}

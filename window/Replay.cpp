// Replay in the window: the past played from a moment (the settings' control, --from) or from a folder
// (--replay-dir, the menu's file dialog), the "再生" mark that leads back to the present, and the event
// recorder's settings and its "record the next 5 minutes".

#include <QAction>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "AlertOutput.h"
#include "DateTime.h"
#include "Folders.h"
#include "Log.h"
#include "MainForm.h"
#include "PageBuilder.h"
#include "RecordedEvents.h"
#include "SettingsBinding.h"
#include "Switch.h"

namespace {

// The edit shows and takes Japan time's fields whatever the machine's zone: it holds them as a UTC value,
// since an edit with a fixed offset shows its fields in UTC in this Qt.
QDateTime ToQDateTime(TDateTime t) {
  const TDateTimeParts p = DecodeDateTime(t);
  return QDateTime(QDate(p.Year, p.Month, p.Day), QTime(p.Hour, p.Minute, p.Second), Qt::UTC);
}

TDateTime FromQDateTime(const QDateTime& value) {
  return EncodeDateTime(value.date().year(), value.date().month(), value.date().day(), value.time().hour(),
                        value.time().minute(), value.time().second());
}

}  // namespace

void TMainForm::BuildReplaySettings(QVBoxLayout* page) {
  AddSection(page, QStringLiteral("過去の時刻から再生"));
  ReplayFromEdit = new QDateTimeEdit;
  ReplayFromEdit->setObjectName(QStringLiteral("ReplayFromEdit"));
  ReplayFromEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  ReplayFromEdit->setTimeSpec(Qt::UTC);
  ReplayFromEdit->setDateTime(ToQDateTime(IncMilliSecond(Now(), -10 * 60 * 1000)));
  AddRow(page, QStringLiteral("開始時刻 (日本時間)"), ReplayFromEdit);
  ReplaySpeedSpinBox = NewSpinBox("ReplaySpeedSpinBox", 1, MaxReplaySpeed, 1, 1);
  AddRow(page, QStringLiteral("速さ"), ReplaySpeedSpinBox, QStringLiteral("倍"));
  auto* play = new QPushButton(QStringLiteral("この時刻から再生"));
  play->setObjectName(QStringLiteral("ReplayButton"));
  connect(play, &QPushButton::clicked, this, [this] {
    StopFolder();  // the moment is the service's, not a folder's
    StartReplay({FromQDateTime(ReplayFromEdit->dateTime()), ReplaySpeedSpinBox->value()});
  });
  page->addWidget(play, 0, Qt::AlignRight);
  AddNote(page, QStringLiteral("再生中は時刻の欄に「再生」と出ます。それをクリックすると現在に戻ります。"));

  AddSection(page, QStringLiteral("地震の記録"));
  RecorderSwitch = NewSettingSwitch("Recorder", "Enabled");
  AddRow(page, QStringLiteral("緊急地震速報の前後を記録"), RecorderSwitch);
  RecorderBudgetSpinBox = NewSettingSpinBox("Recorder", "BudgetMB");
  // The budget is taken when it is entered, not at each key: one typed digit by digit would otherwise
  // delete recordings on the way.
  RecorderBudgetSpinBox->setKeyboardTracking(false);
  AddRow(page, QStringLiteral("記録に使うディスク"), RecorderBudgetSpinBox, QStringLiteral("MB"));
}

void TMainForm::StartReplay(const TReplayStart& start) {
  FAcquisition->StartReplay(start);
  ShowReplayState();
}

void TMainForm::StopFolder() {
  if (FFolderPlaying && FOptions.StopFolder) FOptions.StopFolder();
  FFolderPlaying = false;
  FFolderSimulated = false;
}

void TMainForm::ReturnToLive() {
  StopFolder();
  FAcquisition->ReturnToLive();
  ShowReplayState();
}

void TMainForm::PlayFolderFromDialog() {
  if (!FOptions.PlayFolder) return;
  const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("再生するフォルダ"), CaptureFolder());
  if (folder.isEmpty()) return;
  // What plays goes on playing when the folder cannot be played.
  std::optional<TDateTime> from;
  const QString error = FOptions.PlayFolder(folder, from);
  if (!error.isEmpty() || !from) {
    AddErrorLog(QStringLiteral("TMainForm.PlayFolderFromDialog"), error);
    QMessageBox::warning(this, QStringLiteral("Trevlin Mobile"), QStringLiteral("再生できません: ") + error);
    return;
  }
  FFolderPlaying = true;
  FFolderSimulated = IsSimulatedRecording(folder);
  StartReplay({*from, ReplaySpeedSpinBox->value()});
}

void TMainForm::RecordNextMinutesClick() {
  // What a replay plays is on disk or on the service already: the recorder takes live seconds only.
  if (FAcquisition->Clock().IsReplaying()) {
    ShowRecordingState();
    ShowToast(QStringLiteral("再生中は記録しません。現在のデータに戻ってから記録してください。"));
    return;
  }
  if (!FAcquisition->RecordNextMinutes()) {
    RecordAction->setText(QStringLiteral("次の5分間を記録（記録はオフです）"));
    ShowToast(QStringLiteral("記録はオフです。設定の「地震の記録」をオンにすると記録できます。"));
    return;
  }
  const QString name = FAcquisition->RecordingName();
  RecordAction->setText(QStringLiteral("記録中: ") + name);
  const TDateTime until = IncMilliSecond(Now(), TAcquisition::OnDemandMinutes * 60'000LL);
  ShowToast(QStringLiteral("記録しています: %1\n%2 ごろまで").arg(name, ClockText(until)),
            CaptureFolder() + u'/' + name);
}

void TMainForm::ShowSimulatedMark() {
  // A recording of the simulator stays the simulator's, played back on whatever hosts; the real service's
  // recording is real data, also in a run that started on the simulator.
  const bool simulated = FFolderPlaying ? FFolderSimulated : FOptions.Simulated;
  SimulationLabel->setVisible(simulated);
  FAlertOutput->SetSimulated(simulated);
}

void TMainForm::ShowRecordingState() {
  const bool replaying = FAcquisition->Clock().IsReplaying();
  const QString name = replaying ? QString() : FAcquisition->RecordingName();
  RecordAction->setEnabled(!replaying);
  RecordAction->setText(replaying        ? QStringLiteral("次の5分間を記録（再生中は記録しません）")
                        : name.isEmpty() ? QStringLiteral("次の5分間を記録")
                                         : QStringLiteral("記録中: ") + name);
}

void TMainForm::ShowReplayState() {
  const TFrameClock& clock = FAcquisition->Clock();
  const bool replaying = clock.IsReplaying();
  ReplayLabel->setText(QStringLiteral("再生 ×%1 ｜ 現在に戻る").arg(clock.ReplaySpeed()));
  ReplayLabel->setVisible(replaying);
  LiveAction->setEnabled(replaying);
  ShowRecordingState();
  ShowSimulatedMark();
  PlaceClockBox();
  ArrangeOverlays();
}

// Stale data never passes for current: while the newest second is older than the limit (the monitor
// host down, the network gone, a replay run dry), the time box says since how long nothing came, the
// trace tells when that starts and ends, and the services' state names the one that does not answer.

#include <QLabel>
#include <QVBoxLayout>

#include "HeadlessRecorder.h"
#include "MainForm.h"
#include "WindowStyle.h"

void TMainForm::BuildStaleMark(QVBoxLayout* timeBox) {
  StaleLabel = new QLabel(Rectangle9);
  StaleLabel->setObjectName(QStringLiteral("StaleLabel"));
  StaleLabel->setAlignment(Qt::AlignCenter);
  StaleLabel->setFont(WindowStyle::Font(11, true));
  StaleLabel->setToolTip(QStringLiteral("新しいデータが届いていません。表示は最後に受信した時点のものです。"));
  StaleLabel->hide();
  timeBox->addWidget(StaleLabel);
}

void TMainForm::ShowStaleState() {
  const int seconds = FStaleWatch.StaleSeconds(Now());
  if (seconds == FStaleSeconds) return;
  const bool began = FStaleSeconds == 0, ended = seconds == 0;
  if (Trace() && began) Trace()->Emit(QStringLiteral("Stale"), {{"seconds", seconds}});
  if (Trace() && ended) Trace()->Emit(QStringLiteral("Fresh"), {{"staleSeconds", FStaleSeconds}});
  FStaleSeconds = seconds;
  StaleLabel->setText(QStringLiteral("受信なし %1 秒").arg(seconds));
  ShowServiceState();
  if (!began && !ended) return;
  StaleLabel->setVisible(!ended);
  FitClockBoxHeight();
  ArrangeOverlays();
  UpDateMainImage();
}

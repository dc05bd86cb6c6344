#include "EstIntAccess.h"

#include <exception>

#include "AccessGlobals.h"
#include "EstShindoScan.h"
#include "Log.h"
#include "MonitorGif.h"
#include "PollingTurn.h"

TEstIntAccess::TEstIntAccess(TTrevlinView* view) : TViewThread(view) {}

TEstIntAccess::~TEstIntAccess() {
  Terminate();
  WaitFor();
}

QString TEstIntAccess::BuildEstIntURL(TDateTime dateTime) {
  return BuildMonitorImageURL(QStringLiteral("/data/map_img/EstShindoImg/eew/%Date%/%DateTime%.eew.gif"), dateTime);
}

void TEstIntAccess::Execute() {
  TThreadQueue<TResponseRec>* queue = ResponseQueue[akEstInt];
  while (!ShouldStop()) {
    try {
      if (TimelineChanged(FTimeline)) FEstShindoResponseTime = 0;
      if (std::unique_ptr<TResponseRec> response = PopQueue(queue)) {
        EstIntCount.fetch_add(1);
        if (EEWActive.load() && response->Timeline == FTimeline && response->DateTime > FEstShindoResponseTime) {
          FEstShindoResponseTime = response->DateTime;
          DoEstShindo(*response);
        }
      } else if (EEWActive.load() && AccessTimeReached(FLastAccessTime)) {
        const TFrameSecond frame = RequestedSecond();
        IssueRequest(frame, BuildEstIntURL(frame.Second), akEstInt);
      }
    } catch (const std::exception& e) {
      AddErrorLog(QStringLiteral("TEstIntAccess.Execute"), e);
    }
    if (ShouldStop()) break;
    Pause(queue);
  }
}

void TEstIntAccess::DoEstShindo(const TResponseRec& response) {
  TEstShindoValue value;
  if (response.Stream) {
    QImage image;
    // Outside a warning the service answers with a 1 x 1 picture: neutral, not an error.
    const TMonitorGifStatus status = DecodeMonitorGif(*response.Stream, image);
    if (status == TMonitorGifStatus::Undecodable) {
      AddErrorLog(QStringLiteral("TEstIntAccess.DoEstShindo"), QStringLiteral("the image does not decode"));
    } else if (status == TMonitorGifStatus::Ok) {
      QStringList skipped;
      const TPlace place = CurrentPlace();
      value = ReadEstShindo(image, place.GridPoint, place.Nearest, &skipped);
      for (const QString& text : skipped) AddErrorLog(QStringLiteral("TEstIntAccess.DoEstShindo"), text);
      if (ShouldStop()) return;
    }
  }
  HandOver([&] { FView->UpdateEstShindo(value.Scale, value.Color); });
}

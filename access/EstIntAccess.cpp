/*
 * Polls the estimated-intensity image only while EEWActive is set. A response is read only if it
 * belongs to the newest second seen so far. Each image that is read is decoded, and the place's
 * scale and colour are handed to the view on the user-interface thread.
 */
#include "EstIntAccess.h"

#include "AccessGlobals.h"
#include "EstShindoScan.h"
#include "Log.h"
#include "MonitorGif.h"
#include "PollingTurn.h"

TEstIntAccess::TEstIntAccess(TTrevlinView* view)
    : TPollingThread(view, akEstInt, QStringLiteral("TEstIntAccess.Execute"), &EstIntCount) {}

QString TEstIntAccess::BuildEstIntURL(TDateTime dateTime) {
  return BuildMonitorImageURL(QStringLiteral("/data/map_img/EstShindoImg/eew/%Date%/%DateTime%.eew.gif"), dateTime);
}

void TEstIntAccess::HandleResponse(const TResponseRec& response) {
  // EEWActive is tested first, so an answer that arrives after the warning has ended is neither
  // read nor taken as the newest second.
  if (EEWActive.load() && FEstShindoSecond.Take(response.DateTime)) DoEstShindo(response);
}

bool TEstIntAccess::Requesting() const { return EEWActive.load(); }

void TEstIntAccess::IssueRequests(const TFrameSecond& frame) {
  IssueRequest(frame, BuildEstIntURL(frame.Second), akEstInt);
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
      // A stop requested during the scan ends the work without a hand-over.
      if (ShouldStop()) return;
    }
  }
  // A missing stream, an undecodable image or the 1 x 1 picture still hand over the default scale
  // -1 and colour 0.
  HandOver([&] { FView->UpdateEstShindo(value.Scale, value.Color); });
}

#pragma once
// The real-time image thread: asks for each frame second's image of the followed kind (and the
// real-time intensity image beside it), scans the stations' pixels, hands the stations to the window
// and, from the intensity image, the shaking forecast areas and the value at the user's place.

#include <QString>
#include <functional>

#include "PollingThread.h"
#include "Records.h"

class TTrevlinAccess : public TPollingThread {
 public:
  // The thread's own copies of the station list (averages started now) and of the area list.
  explicit TTrevlinAccess(TTrevlinView* view);
  // With given lists, for tests and measurements; station Index values must equal list positions.
  TTrevlinAccess(TTrevlinView* view, TSpotList spotList, TAreaList areaList);

  // Empty when the monitor host is not configured or the kind is none of the sixteen.
  static QString BuildTrevlinURL(TDateTime dateTime, int trevlinIndex);

  // Scans one image into the station list; true only when every station was scanned.
  bool UpdateSpotList(const TResponseRec& response);
  // An image of the followed kind: scan, sort, hand over (and the areas for the intensity image).
  void DoMainTrevlin(const TResponseRec& response);
  // A real-time intensity image; Scanned when DoMainTrevlin has just scanned it.
  void DoRealShindoTrevlin(const TResponseRec& response, bool scanned);

  // The thread's lists, for tests while the thread is not running.
  const TSpotList& SpotList() const { return FSpotList; }
  const TAreaList& AreaList() const { return FAreaList; }

 private:
  void HandleResponse(const TResponseRec& response) override;
  void IssueRequests(const TFrameSecond& frame) override;
  // The seconds seen and the averages belong to another time.
  void ForgetTimeline() override;

  TNewestSecond FTrevlinSecond;
  TNewestSecond FRealShindoSecond;
  TSpotList FSpotList;
  TAreaList FAreaList;
  TJoinOnDestroy FJoin{*this};
};

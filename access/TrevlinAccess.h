#pragma once
// The real-time image thread: asks for each frame second's image of the followed kind (and the
// real-time intensity image beside it), scans the stations' pixels, hands the stations to the window
// and, from the intensity image, the shaking forecast areas and the value at the user's place.

#include <QString>
#include <functional>

#include "Records.h"
#include "ViewThread.h"

class TTrevlinAccess : public TViewThread {
 public:
  // The thread's own copies of the station list (averages started now) and of the area list.
  explicit TTrevlinAccess(TTrevlinView* view);
  // With given lists, for tests and measurements; station Index values must equal list positions.
  TTrevlinAccess(TTrevlinView* view, TSpotList spotList, TAreaList areaList);
  ~TTrevlinAccess() override;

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

 protected:
  void Execute() override;

 private:
  void HandleResponse(const TResponseRec& response);
  void IssueRequests();
  // A replay started or ended: the seconds seen and the averages belong to another time.
  void ForgetTimeline();

  TDateTime FLastAccessTime = 0;
  std::uint64_t FTimeline = 0;
  TDateTime FTrevlinResponseTime = 0;
  TDateTime FRealShindoResponseTime = 0;
  TSpotList FSpotList;
  TAreaList FAreaList;
};

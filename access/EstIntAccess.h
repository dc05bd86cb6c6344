#pragma once
// The estimated-intensity thread: while a warning is in force, asks for each frame second's
// estimated-intensity image and hands the value at the user's place to the window.

#include <QString>
#include <functional>

#include "PollingThread.h"
#include "Records.h"

class TEstIntAccess : public TPollingThread {
 public:
  explicit TEstIntAccess(TTrevlinView* view);

  // Empty when the monitor host is not configured.
  static QString BuildEstIntURL(TDateTime dateTime);
  // Reads the image at the place (or the nearest stations) and hands over the scale and colour,
  // (-1, 0) when the image cannot be read.
  void DoEstShindo(const TResponseRec& response);

 private:
  // Images are read, and asked for, only while a warning is in force.
  void HandleResponse(const TResponseRec& response) override;
  bool Requesting() const override;
  void IssueRequests(const TFrameSecond& frame) override;
  void ForgetTimeline() override { FEstShindoSecond.Forget(); }

  TNewestSecond FEstShindoSecond;
  TJoinOnDestroy FJoin{*this};
};

#pragma once
// The estimated-intensity thread: while a warning is in force, asks for each frame second's
// estimated-intensity image and hands the value at the user's place to the window.

#include <QString>
#include <functional>

#include "Records.h"
#include "ViewThread.h"

class TEstIntAccess : public TViewThread {
 public:
  explicit TEstIntAccess(TTrevlinView* view);
  ~TEstIntAccess() override;

  // Empty when the monitor host is not configured.
  static QString BuildEstIntURL(TDateTime dateTime);
  // Reads the image at the place (or the nearest stations) and hands over the scale and colour,
  // (-1, 0) when the image cannot be read.
  void DoEstShindo(const TResponseRec& response);

 protected:
  void Execute() override;

 private:
  TDateTime FLastAccessTime = 0;
  std::uint64_t FTimeline = 0;
  TDateTime FEstShindoResponseTime = 0;
};

#pragma once
// A folder laid out with the monitor service's paths (a recording of the event recorder, or any copy of
// the service's files) answered like the service: each file is the answer to its own path, anything
// else is 404. Whatever the files hold is sent as it is; judging it is the client's work.

#include <QString>
#include <optional>

#include "SimService.h"
#include "Types.h"

class TReplayFolder {
 public:
  // A folder that holds a "service" folder and none of the service's own folders (the folder of one
  // recording) stands for that service folder.
  explicit TReplayFolder(const QString& folder);

  // The folder whose files are served.
  const QString& Folder() const { return FFolder; }
  // The answer to a GET of the path (the query plays no part); thread-safe.
  TAnswer Answer(const QString& path) const;
  // The earliest second among the files named after a second ("yyyymmddhhnnss." and the rest); none
  // when no file is.
  std::optional<TDateTime> FirstSecond() const;

 private:
  QString FFolder;
  QString FCanonicalFolder;  // symbolic links resolved: no file outside it is ever served
};

#pragma once
// The EEW polling thread: asks for each frame second's EEW document, parses it, keeps LatestEEW,
// shows every report it has not shown before and keeps EEWActive while a warning is in force.

#include <QString>
#include <map>
#include <memory>

#include "PollingThread.h"
#include "Records.h"
#include "ReportDateTime.h"

// The service's answer when no warning is in force.
inline constexpr char16_t EEWNoDataText[] = u"データがありません";
// A warning ends at a no-data answer more than this many whole seconds after its last new report.
inline constexpr int EEWEndSeconds = 30;

class TEEWAccess : public TPollingThread {
 public:
  explicit TEEWAccess(TTrevlinView* view);

  static QString BuildEEWURL(TDateTime dateTime);
  // A record from the document; null when the text is no JSON at all or a member's text is far longer
  // than any report's (logged). Throws std::runtime_error when
  // the JSON is not an object. A member of a type that has no text (object, array) ends the filling
  // with an "Error.log" line: the record filled so far is returned and not counted.
  static std::unique_ptr<TEEWRec> ParseJson(const QString& text);

  // Handles one downloaded document of the newest second read.
  void GetEEWJson(const TResponseRec& response);
  // True for a sequence not seen yet or a number higher than any seen for it.
  bool IsNewReport(const TEEWRec& rec);

 private:
  void HandleResponse(const TResponseRec& response) override;
  void IssueRequests(const TFrameSecond& frame) override;
  // The seconds, reports and warning seen belong to another time.
  void ForgetTimeline() override;
  void HandleNoData();
  void HandleReport(const QString& text);
  // EEWActive cleared and every warning display emptied.
  void EndWarning();

  TNewestSecond FResponseSecond;
  TDateTime FLastReportTime = 0;
  // Highest report number per sequence id, ids compared without case.
  std::map<QString, int> FReportList;
  TJoinOnDestroy FJoin{*this};
};

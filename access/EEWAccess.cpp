#include "EEWAccess.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cmath>
#include <stdexcept>

#include "AccessGlobals.h"
#include "Convert.h"
#include "DateTime.h"
#include "EventRecorder.h"
#include "Grid.h"
#include "Hosts.h"
#include "Log.h"
#include "PollingTurn.h"
#include "TextLines.h"
#include "TimeShift.h"

namespace {

// Region names and report ids run to a few dozen characters; a member text this long makes no report.
constexpr qsizetype MaxMemberTextLength = 1024;

// The name of the first member whose text is overlong, or the empty text.
QString OverlongMember(const QJsonObject& object) {
  for (auto it = object.begin(); it != object.end(); ++it)
    if (it.value().isString() && it.value().toString().size() > MaxMemberTextLength) return it.key();
  return {};
}

// The text form of a member: a string's content, the literals as "true"/"false", a number as written.
// Objects and arrays have none.
QString MemberText(const QJsonObject& object, const char* name) {
  const QJsonValue value = object.value(QLatin1String(name));
  switch (value.type()) {
    case QJsonValue::Undefined:
    case QJsonValue::Null:
      return {};
    case QJsonValue::String:
      return value.toString();
    case QJsonValue::Bool:
      return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
      const double d = value.toDouble();
      if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15) return QString::number(qint64(d));
      return QString::number(d, 'g', 17);
    }
    default:
      throw std::runtime_error(std::string("member \"") + name + "\" has no text value");
  }
}

void FillRecord(const QJsonObject& o, TEEWRec& rec) {
  rec.ReportTime = ParseReportDateTime(MemberText(o, "report_time"));
  rec.ReportID = MemberText(o, "report_id");
  rec.ReportNo = StrToIntOrZero(MemberText(o, "report_num"));
  rec.IsCancel = MemberText(o, "is_cancel") == u"true";
  // The service marks a warning with "警報" (a forecast is "予報"); "true" is accepted as well.
  const QString alert = MemberText(o, "alertflg");
  rec.IsAlert = alert == u"true" || alert == u"警報";
  rec.IsFinal = MemberText(o, "is_final") == u"true";
  rec.IsTraining = MemberText(o, "is_training") == u"true";
  rec.OriginTIme = ParseCompactDateTime(MemberText(o, "origin_time"));
  rec.EpicenterCode = StrToIntOrZero(MemberText(o, "region_code"));
  rec.EpicenterName = MemberText(o, "region_name");
  // Both read before either is kept: a point off the globe is no epicentre, as an empty one is, also
  // when the longitude turns out to have no text.
  const float latitude = StrToFloatOrZero(MemberText(o, "latitude"));
  const float longitude = StrToFloatOrZero(MemberText(o, "longitude"));
  if (std::fabs(latitude) <= 90 && std::fabs(longitude) <= 180) rec.EpicenterF = {longitude, latitude};
  rec.Epicenter = GeoToGrid(rec.EpicenterF);
  rec.Depth = MemberText(o, "depth");
  if (!rec.Depth.isEmpty()) rec.DepthInt = StrToIntOrZero(QString(rec.Depth).remove(QStringLiteral("km")).trimmed());
  rec.Magnitude = StrToFloatOrZero(MemberText(o, "magunitude"));
  rec.MaxShindo = MemberText(o, "calcintensity");
}

}  // namespace

TEEWAccess::TEEWAccess(TTrevlinView* view) : TPollingThread(view, akEEW, QStringLiteral("TEEWAccess.Execute")) {}

QString TEEWAccess::BuildEEWURL(TDateTime dateTime) {
  const QString second = FormatDateTime(QStringLiteral("yyyymmddhhnnss"), dateTime);
  return MonitorURL(QStringLiteral("/webservice/hypo/eew/%1.json?jQuery(%1)").arg(second));
}

std::unique_ptr<TEEWRec> TEEWAccess::ParseJson(const QString& text) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(text.trimmed().toUtf8(), &error);
  if (error.error != QJsonParseError::NoError || document.isNull()) return nullptr;
  if (!document.isObject()) throw std::runtime_error("the EEW document is not a JSON object");
  if (const QString member = OverlongMember(document.object()); !member.isEmpty()) {
    AddErrorLog(QStringLiteral("TEEWAccess.ParseJson"),
                QStringLiteral("member \"%1\" is far longer than any report's").arg(member.left(64)));
    return nullptr;
  }
  auto rec = std::make_unique<TEEWRec>();
  try {
    FillRecord(document.object(), *rec);
    ++EEWParseCount;
  } catch (const std::exception& e) {
    AddErrorLog(QStringLiteral("TEEWAccess.ParseJson"), e);
  }
  return rec;
}

bool TEEWAccess::IsNewReport(const TEEWRec& rec) {
  const QString key = rec.ReportID.toCaseFolded();
  const auto found = FReportList.find(key);
  if (found != FReportList.end() && found->second >= rec.ReportNo) return false;
  FReportList[key] = rec.ReportNo;
  return true;
}

void TEEWAccess::GetEEWJson(const TResponseRec& response) {
  try {
    const QString text = response.Stream ? TrimControls(DecodeUtf8Text(*response.Stream)) : QString();
    if (ShouldStop()) return;
    if (text.isEmpty() || text.contains(QStringView(EEWNoDataText)))
      HandleNoData();
    else
      HandleReport(text);
  } catch (const std::exception& e) {
    AddErrorLog(QStringLiteral("TEEWAccess.GetEEWJson"), e);
  }
}

void TEEWAccess::HandleNoData() {
  // The report's time is the service's: a replayed warning ends on the replayed clock.
  if (!EEWActive.load() || SecondsBetween(FLastReportTime, ServiceNow()) <= EEWEndSeconds) return;
  RecordWarningEnd(FResponseSecond.Second());
  EndWarning();
}

void TEEWAccess::EndWarning() {
  EEWActive = false;
  FLastReportTime = 0;
  // The report belongs to the warning: once it has ended, no thread may take it for a current one.
  SetLatestEEW({});
  HandOver([this] { FView->ResetEEWDetails(); });
}

void TEEWAccess::ForgetTimeline() {
  FResponseSecond.Forget();
  FReportList.clear();
  SetLatestEEW({});
  if (EEWActive.load()) EndWarning();
}

void TEEWAccess::HandleReport(const QString& text) {
  std::unique_ptr<TEEWRec> rec = ParseJson(text);
  if (!rec) return;
  rec->TrevlinTime = FResponseSecond.Second();
  SetLatestEEW(*rec);
  if (!IsNewReport(*rec) || ShouldStop()) return;
  RecordWarningReport(rec->ReportID);
  HandOver([this, &rec] { FView->UpdateEEWDetails(*rec); });
  EEWActive = true;
  FLastReportTime = rec->ReportTime;
}

void TEEWAccess::HandleResponse(const TResponseRec& response) {
  if (FResponseSecond.Take(response.DateTime)) GetEEWJson(response);
}

void TEEWAccess::IssueRequests(const TFrameSecond& frame) { IssueRequest(frame, BuildEEWURL(frame.Second), akEEW); }

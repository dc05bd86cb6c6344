/*
 * Turns a warning report into the panel's texts without touching any widget. The captions and the
 * values come as two lists in the same row order, thirteen long, so row N of one matches row N of
 * the other. Every free text taken from the report passes through OneLineText first.
 * LayoutStateForEpicenter looks the epicentre up in a small table of longitude and latitude boxes,
 * and EEWSummary builds the headline from the report's flags.
 */
#include "EEWPanelText.h"

#include "DateTime.h"

namespace {

// The cancel, alert and final rows show these English words.
QString BoolText(bool value) { return value ? QStringLiteral("Yes") : QStringLiteral("No"); }

// West and East bound X, the longitude; South and North bound Y, the latitude, as
// LayoutStateForEpicenter compares them.
struct TLayoutBox {
  float West, East, South, North;
  int State;
};
// Each box includes its west and south edges and excludes its east and north edges; the first that
// holds the epicentre decides.
constexpr TLayoutBox LayoutBoxes[] = {
    {127.0f, 133.3f, 37.7f, 48.0f, 0}, {118.0f, 135.0f, 20.0f, 32.7f, 2}, {135.0f, 160.0f, 20.0f, 32.7f, 3}};

}  // namespace

// There must be exactly EEWRowCount captions, because the captions are read by row index for every
// row.
QStringList EEWCaptions() {
  return {QStringLiteral("発表時刻"),   QStringLiteral("地震 ID"),  QStringLiteral("報番号"),
          QStringLiteral("キャンセル"), QStringLiteral("警報"),     QStringLiteral("最終報"),
          QStringLiteral("発生時刻"),   QStringLiteral("震央地名"), QStringLiteral("震央経緯度"),
          QStringLiteral("震央座標"),   QStringLiteral("深さ"),     QStringLiteral("マグニチュード"),
          QStringLiteral("最大震度")};
}

QString OneLineText(const QString& text) {
  QString line = text;
  // Each character is replaced in place, so the length stays the same: "a\r\nb" becomes "a  b".
  // U+2028 and U+2029 are line and paragraph separators rather than control characters, so they
  // are tested on their own.
  for (QChar& c : line)
    if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format || c == QChar(0x2028) ||
        c == QChar(0x2029))
      c = u' ';
  return line;
}

QStringList EEWValues(const TEEWRec& rec) {
  // The order must match EEWCaptions, with the magnitude at index 11 and the maximum intensity at
  // 12. The latitude is written first: X = 139.84 and Y = 35.66 give "35.7N 139.8E".
  return {ClockText(rec.ReportTime),
          OneLineText(rec.ReportID),
          QString::number(rec.ReportNo),
          BoolText(rec.IsCancel),
          BoolText(rec.IsAlert),
          BoolText(rec.IsFinal),
          ClockText(rec.OriginTIme),
          OneLineText(rec.EpicenterName),
          QString::number(rec.EpicenterF.Y, 'f', 1) + QStringLiteral("N ") + QString::number(rec.EpicenterF.X, 'f', 1) +
              QStringLiteral("E"),
          QString::number(rec.Epicenter.X) + QStringLiteral(", ") + QString::number(rec.Epicenter.Y),
          OneLineText(rec.Depth),
          QString::number(rec.Magnitude, 'f', 1),
          OneLineText(rec.MaxShindo)};
}

// Example: (140.0, 36.0) lies east of the first box and north of the other two, so it gets 1;
// (130.0, 40.0) falls in the first box and gets 0.
int LayoutStateForEpicenter(TPointF p) {
  for (const TLayoutBox& box : LayoutBoxes)
    if (p.X >= box.West && p.X < box.East && p.Y >= box.South && p.Y < box.North) return box.State;
  return 1;
}

// Later flags overrule earlier ones: a cancelled report reads 取消 even if it is a training report.
// A final alert that is report number 4 starts "警報 第4報（最終）".
QString EEWSummary(const TEEWRec& rec) {
  QString kind = rec.IsAlert ? QStringLiteral("警報") : QStringLiteral("予報");
  if (rec.IsTraining) kind = QStringLiteral("訓練");
  if (rec.IsCancel) kind = QStringLiteral("取消");
  QString text = kind + QStringLiteral(" 第%1報").arg(rec.ReportNo);
  if (rec.IsFinal) text += QStringLiteral("（最終）");
  if (!rec.EpicenterName.isEmpty()) text += u' ' + OneLineText(rec.EpicenterName);
  if (!rec.Depth.isEmpty()) text += QStringLiteral(" 深さ") + OneLineText(rec.Depth);
  return text;
}

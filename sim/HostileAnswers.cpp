#include "HostileAnswers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "EewDocument.h"

namespace {

constexpr int ManyFrames = 3000;
constexpr int NestingDeep = 200000, NestingShallow = 20000;
constexpr qsizetype OversizeBytes = 20 * 1024 * 1024;
constexpr qsizetype HugeTextBytes = 7 * 1000 * 1000;
// Stand in the report's texts until the hostile bytes replace them in the encoded document.
const QByteArray RegionMarker = "@HOSTILE-REGION@";
const QByteArray IdMarker = "@HOSTILE-ID@";

void AppendWord(QByteArray& bytes, int value) {
  bytes.append(static_cast<char>(value & 0xFF));
  bytes.append(static_cast<char>((value >> 8) & 0xFF));
}

// Signature, logical screen and a 256-entry grey palette.
QByteArray GifHead(int width, int height) {
  QByteArray bytes("GIF89a");
  AppendWord(bytes, width);
  AppendWord(bytes, height);
  bytes.append("\xF7\x00\x00", 3);
  for (int i = 0; i < 256; ++i) bytes.append(3, static_cast<char>(i));
  return bytes;
}

// A transparent one-pixel frame at (left, top): control extension, descriptor, LZW data of one pixel.
void AppendPixelFrame(QByteArray& bytes, int left, int top) {
  bytes.append("\x21\xF9\x04\x01\x00\x00\x00\x00", 8);
  bytes.append('\x2C');
  AppendWord(bytes, left);
  AppendWord(bytes, top);
  AppendWord(bytes, 1);
  AppendWord(bytes, 1);
  bytes.append("\x00\x02\x02\x44\x01\x00", 6);
}

// A comment extension of filler, so that the body is not taken for one of the service's short error answers.
void AppendComment(QByteArray& bytes, int length) {
  bytes.append("\x21\xFE", 2);
  for (; length > 0; length -= 255) {
    const int block = std::min(length, 255);
    bytes.append(static_cast<char>(block));
    bytes.append(block, 'x');
  }
  bytes.append('\0');
}

QByteArray Oversize(const QByteArray& start) {
  QByteArray bytes = start;
  bytes.append(OversizeBytes - start.size(), ' ');
  return bytes;
}

// The texts each kind puts into the report: region name and report id.
struct THostileTexts {
  QByteArray Region;
  QByteArray ReportId;
};

// The text as it stands between the quotes of a JSON string.
QByteArray JsonEscaped(const QString& text) {
  return QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact).chopped(2).mid(2);
}

THostileTexts TextsOf(TFaultKind kind, const TWarning& warning) {
  const QByteArray reportId = JsonEscaped(warning.ReportId);
  switch (kind) {
    case TFaultKind::HugeJson:
      return {QByteArray(HugeTextBytes, 'X'), reportId};
    case TFaultKind::BadUtf8:
      // A lone continuation byte, an overlong slash, a surrogate, bytes that never occur in UTF-8.
      return {"\x80\xC0\xAF\xED\xA0\x80\xFE\xFF", reportId + "\xC3\x28/\xC0\xAE\xC0\xAE"};
    case TFaultKind::ControlText:
      return {"\\r\\n2000/01/01 00:00:00-TEEWAccess.ParseJson:forged line\\u0000\\u001b[2J\\u2028",
              reportId + "\\n\\u0000\\r..\\/forged"};
    default:
      return {JsonEscaped(warning.RegionName), reportId};
  }
}

QByteArray NanNumbers(const QByteArray& document) {
  QJsonObject o = QJsonDocument::fromJson(document).object();
  o.insert(QStringLiteral("latitude"), QStringLiteral("NaN"));
  o.insert(QStringLiteral("longitude"), QStringLiteral("Infinity"));
  o.insert(QStringLiteral("magunitude"), QStringLiteral("-Infinity"));
  o.insert(QStringLiteral("depth"), QStringLiteral("NaNkm"));
  o.insert(QStringLiteral("report_num"), QStringLiteral("1e999"));
  return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

}  // namespace

QByteArray GifBomb(std::int64_t second) {
  QByteArray bytes = GifHead(second % 2 == 0 ? 0xFFFF : 352, 0xFFFF);
  AppendComment(bytes, 400);
  AppendPixelFrame(bytes, 0, 0);
  return bytes + ';';
}

QByteArray ManyFramesGif() {
  static const QByteArray gif = [] {
    QByteArray bytes = GifHead(352, 400);
    for (int i = 0; i < ManyFrames; ++i) AppendPixelFrame(bytes, i % 352, (i / 352) % 400);
    return bytes + ';';
  }();
  return gif;
}

QByteArray OversizeBody(bool image) {
  static const QByteArray gif = Oversize(GifHead(352, 400));
  static const QByteArray json = Oversize("{\"result\":{\"status\":\"success\"},\"region_name\":\"");
  return image ? gif : json;
}

QByteArray DeepJsonDocument(std::int64_t second) {
  const int depth = second % 2 == 0 ? NestingDeep : NestingShallow;
  return "{\"report_id\":" + QByteArray(depth, '[') + QByteArray(depth, ']') + '}';
}

QByteArray HostileReportDocument(TFaultKind kind, TWarning warning, TDateTime requestTime) {
  const THostileTexts texts = TextsOf(kind, warning);
  warning.RegionName = QString::fromLatin1(RegionMarker);
  warning.ReportId = QString::fromLatin1(IdMarker);
  QByteArray document = ReportDocument(warning, requestTime);
  if (kind == TFaultKind::NanNumbers) document = NanNumbers(document);
  return document.replace(IdMarker, texts.ReportId).replace(RegionMarker, texts.Region);
}

/*
 * Serves the files of a folder as answers to request paths. The constructor chooses the folder to
 * serve and resolves its canonical path once. Answer maps a path to a file under that folder and
 * refuses anything that leads outside it, is too large or cannot be read, returning an empty
 * TAnswer. FirstSecond walks the whole tree for the earliest file named after a second.
 */
#include "ReplayFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "Folders.h"
#include "SimClock.h"

namespace {

// The service's files are tens of kilobytes; nothing of this size is one of them.
constexpr qint64 MaxServedBytes = 16 * 1024 * 1024;

QString ServiceFolderOf(const QString& folder) {
  const QDir dir(folder);
  // A folder holding "data" or "webservice" is served as it is, even if it also holds a "service"
  // folder.
  const bool ownServicePaths = dir.exists(QStringLiteral("data")) || dir.exists(QStringLiteral("webservice"));
  if (!ownServicePaths && QFileInfo(dir.filePath(QStringLiteral("service"))).isDir())
    return dir.filePath(QStringLiteral("service"));
  // cleanPath removes trailing slashes, so FFolder + '/' + relative has exactly one separator.
  return QDir::cleanPath(folder);
}

QString ContentTypeOf(const QString& path) {
  if (path.endsWith(QLatin1String(".gif"))) return QStringLiteral("image/gif");
  if (path.endsWith(QLatin1String(".json"))) return QStringLiteral("application/json; charset=utf-8");
  if (path.endsWith(QLatin1String(".png"))) return QStringLiteral("image/png");
  return QStringLiteral("application/octet-stream");
}

}  // namespace

TReplayFolder::TReplayFolder(const QString& folder)
    : FFolder(ServiceFolderOf(folder)), FCanonicalFolder(QFileInfo(FFolder).canonicalFilePath()) {}

TAnswer TReplayFolder::Answer(const QString& path) const {
  const QString relative = SafeRelativePath(path);
  // When the folder does not exist its canonical path is empty, and nothing is served.
  if (relative.isEmpty() || FCanonicalFolder.isEmpty()) return {};
  const QFileInfo info(FFolder + u'/' + relative);
  // The file's canonical path must lie under the canonical folder plus '/'. That refuses symbolic
  // links leading out, and also sibling folders whose names merely share the prefix, such as
  // "rec2" beside "rec". The size is checked before anything is read.
  if (!info.isFile() || info.size() > MaxServedBytes || !info.canonicalFilePath().startsWith(FCanonicalFolder + u'/'))
    return {};
  QFile file(info.filePath());
  if (!file.open(QIODevice::ReadOnly)) return {};
  TAnswer answer;
  answer.Status = 200;
  answer.Body = file.readAll();
  // The type comes from the extension and the match is case-sensitive, so ".GIF" is sent as
  // octet-stream.
  answer.ContentType = ContentTypeOf(relative);
  return answer;
}

std::optional<TDateTime> TReplayFolder::FirstSecond() const {
  static const QRegularExpression secondName(QStringLiteral("^(\\d{14})\\."));
  std::optional<TDateTime> first;
  QDirIterator files(FFolder, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QRegularExpressionMatch match = secondName.match(QFileInfo(files.next()).fileName());
    // Names whose fourteen digits do not parse as a second are skipped.
    const auto second = match.hasMatch() ? ParseSecondText(match.captured(1)) : std::nullopt;
    // Keeps the minimum, so the order in which the directory is walked does not matter.
    if (second && (!first || *second < *first)) first = second;
  }
  return first;
}

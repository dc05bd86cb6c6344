#include "Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "Guarded.h"
#include "Log.h"

namespace {

struct TFolders {
  QString App, Name, Capture, Executable;
};

TFolders DetachedCopy(const TFolders& f) {
  return {DetachedCopy(f.App), DetachedCopy(f.Name), DetachedCopy(f.Capture), DetachedCopy(f.Executable)};
}

TGuarded<TFolders> Folders;

TFolders Snapshot() { return Folders.Get(); }

bool CanWriteIn(const QString& folder) {
  if (folder.isEmpty() || !QDir(folder).exists()) return false;
  QTemporaryFile probe(folder + QStringLiteral("/.write-test-XXXXXX"));
  return probe.open();
}

QString UserDataFolder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  QDir().mkpath(folder);
  return QDir::cleanPath(folder);
}

}  // namespace

QString AppFolder() { return Snapshot().App; }
QString AppName() { return Snapshot().Name; }
QString CaptureFolder() { return Snapshot().Capture; }
QString ExecutableFolder() { return Snapshot().Executable; }

void InitFolderFor(const QString& executableFolder, const QString& appName) {
  try {
    TFolders f;
    f.Executable = QDir::cleanPath(executableFolder);
    f.Name = appName;
    f.App = CanWriteIn(f.Executable) ? f.Executable : UserDataFolder();
    f.Capture = f.App + QStringLiteral("/Capture");
    Folders.Set(f);
    if (!QDir().mkpath(f.Capture))
      AddErrorLog(QStringLiteral("InitFolder"), QStringLiteral("cannot create ") + f.Capture);
  } catch (const std::exception& e) {
    AddErrorLog(QStringLiteral("InitFolder"), e);
  }
}

void InitFolder() {
  QString path = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
  if (path.isEmpty()) path = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
  const QFileInfo exe(path);
  InitFolderFor(exe.absolutePath(), exe.completeBaseName());
}

namespace {

bool IsNameCharacter(QChar c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
}

constexpr int MaxPathComponents = 16;
constexpr int MaxComponentLength = 128;

}  // namespace

QString SafeFileName(const QString& text) {
  QString out;
  for (const QChar c : text.left(64)) out += IsNameCharacter(c) ? c : QChar(u'_');
  // Names that Windows keeps for devices are no files there, whatever follows them.
  static const QRegularExpression reserved(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])$"),
                                           QRegularExpression::CaseInsensitiveOption);
  if (reserved.match(out).hasMatch()) out.prepend(u'_');
  return out.isEmpty() ? QStringLiteral("_") : out;
}

QString SafeRelativePath(const QString& path) {
  const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
  if (parts.isEmpty() || parts.size() > MaxPathComponents) return {};
  for (const QString& part : parts) {
    if (part == u"." || part == u".." || part.size() > MaxComponentLength) return {};
    for (const QChar c : part)
      if (!IsNameCharacter(c) && c != u'.') return {};
  }
  return parts.join(u'/');
}

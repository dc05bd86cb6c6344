/*
 * Decides and holds the program's folders. InitFolder or InitFolderFor finds the executable, and
 * RunsInstalled tells the layout. ChooseFolders picks each folder through FirstUsable with
 * CanWriteIn as the test, and SetFolders stores the result in the guarded Folders. Each getter
 * reads one Snapshot of that set. SafeFileName and SafeRelativePath reduce network text to names
 * usable below these folders.
 */
#include "Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>

#include "Guarded.h"
#include "Log.h"

namespace {

struct TFolders {
  QString App, Config, Name, Capture, Executable, Shared;
};

TFolders DetachedCopy(const TFolders& f) {
  return {DetachedCopy(f.App),     DetachedCopy(f.Config),     DetachedCopy(f.Name),
          DetachedCopy(f.Capture), DetachedCopy(f.Executable), DetachedCopy(f.Shared)};
}

TGuarded<TFolders> Folders;

TFolders Snapshot() { return Folders.Get(); }

const QString FolderName = QStringLiteral("TrevlinMobile");

// Creates the folder, then proves it can be written by opening a uniquely named temporary file,
// which is removed when probe goes out of scope.
bool CanWriteIn(const QString& folder) {
  if (folder.isEmpty() || !QDir().mkpath(folder)) return false;
  QTemporaryFile probe(folder + QStringLiteral("/.write-test-XXXXXX"));
  return probe.open();
}

QString SharedFolderBeside(const QString& executableFolder) {
  return QDir::cleanPath(executableFolder + QStringLiteral("/../share/trevlin-mobile"));
}

// The first candidate that can be used, else the last; a line in fallbacks unless it is the first.
QString FirstUsable(QStringList candidates, const char* role, const std::function<bool(const QString&)>& usable,
                    QStringList& fallbacks) {
  // Empty candidates, such as a desktop folder the system lacks, are dropped first. Example: with
  // State unusable and Data usable, the result is Data and the line "logs: cannot write <State>,
  // using <Data>".
  candidates.removeAll(QString());
  const auto found = std::find_if(candidates.begin(), candidates.end(), usable);
  const QString chosen = QDir::cleanPath(found == candidates.end() ? candidates.last() : *found);
  if (found == candidates.end())
    fallbacks << QStringLiteral("%1: no folder can be written, not even %2").arg(QLatin1String(role), chosen);
  else if (found != candidates.begin())
    fallbacks << QStringLiteral("%1: cannot write %2, using %3").arg(QLatin1String(role), candidates.first(), chosen);
  return chosen;
}

}  // namespace

QString AppFolder() { return Snapshot().App; }
QString ConfigFolder() { return Snapshot().Config; }
QString AppName() { return Snapshot().Name; }
QString CaptureFolder() { return Snapshot().Capture; }
QString ExecutableFolder() { return Snapshot().Executable; }
QString SharedDataFolder() { return Snapshot().Shared; }

TUserFolders DesktopFolders() {
  const auto located = [](QStandardPaths::StandardLocation location) {
    return QStandardPaths::writableLocation(location);
  };
  // Qt 6.4 knows no state location: XDG_STATE_HOME, or ~/.local/state where it is not set.
  QString state = qEnvironmentVariable("XDG_STATE_HOME");
  // A relative XDG_STATE_HOME is ignored like an unset one.
  if (!QDir::isAbsolutePath(state)) state = QDir::homePath() + QStringLiteral("/.local/state");
  const QString pictures = located(QStandardPaths::PicturesLocation);
  // The temporary fallback is per user, "<temp>/TrevlinMobile-<USER>", with "user" when USER is
  // unset.
  return {located(QStandardPaths::AppConfigLocation), state + u'/' + FolderName,
          located(QStandardPaths::AppDataLocation), pictures.isEmpty() ? QString() : pictures + u'/' + FolderName,
          QDir::tempPath() + QStringLiteral("/%1-%2").arg(FolderName, qEnvironmentVariable("USER", "user"))};
}

TFolderChoice ChooseFolders(const QString& executableFolder, bool installed, const TUserFolders& user,
                            const std::function<bool(const QString&)>& usable) {
  TFolderChoice c;
  const QString capture = QStringLiteral("/Capture");
  if (!installed) {
    // When not installed, settings and logs share one folder, and the capture folder is derived
    // from it without a test of its own.
    c.App = c.Config = FirstUsable({executableFolder, user.Data, user.Temp}, "folder", usable, c.Fallbacks);
    c.Capture = c.App + capture;
    return c;
  }
  // Each role falls back on its own, so settings may stay in the config folder while logs move to
  // the data folder.
  c.Config = FirstUsable({user.Config, user.Data, user.Temp}, "settings", usable, c.Fallbacks);
  c.App = FirstUsable({user.State, user.Data, user.Temp}, "logs", usable, c.Fallbacks);
  c.Capture = FirstUsable({user.Pictures, user.Data + capture, user.Temp + capture}, "captures", usable, c.Fallbacks);
  return c;
}

bool RunsInstalled(const QString& executableFolder) {
  // Example: /usr/bin counts as installed only when /usr/share/trevlin-mobile exists.
  return QFileInfo(executableFolder).fileName() == u"bin" && QFileInfo(SharedFolderBeside(executableFolder)).isDir();
}

namespace {

void SetFolders(const QString& executableFolder, const QString& appName, bool installed) {
  // An exception from choosing or storing is logged, not passed on.
  try {
    const TFolderChoice choice = ChooseFolders(executableFolder, installed, DesktopFolders(), CanWriteIn);
    TFolders f;
    f.Executable = QDir::cleanPath(executableFolder);
    f.Name = appName;
    f.App = choice.App;
    f.Config = choice.Config;
    f.Capture = choice.Capture;
    // Shared stays empty when not installed.
    if (installed) f.Shared = SharedFolderBeside(f.Executable);
    Folders.Set(f);
    // Said where the user sees it at once, and kept in the log of the folder that is used.
    for (const QString& fallback : choice.Fallbacks) {
      std::fprintf(stderr, "TrevlinMobile: %s\n", qPrintable(fallback));
      AddErrorLog(QStringLiteral("InitFolder"), fallback);
    }
    // The capture folder is created even when it was never tested as usable; a failure is only
    // logged.
    if (!QDir().mkpath(f.Capture))
      AddErrorLog(QStringLiteral("InitFolder"), QStringLiteral("cannot create ") + f.Capture);
  } catch (const std::exception& e) {
    AddErrorLog(QStringLiteral("InitFolder"), e);
  }
}

}  // namespace

void InitFolderFor(const QString& executableFolder, const QString& appName) {
  SetFolders(executableFolder, appName, false);
}

void InitFolder(bool portable) {
  QString path = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
  // Without a QCoreApplication, the path comes from the /proc/self/exe link.
  if (path.isEmpty()) path = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
  const QFileInfo exe(path);
  SetFolders(exe.absolutePath(), exe.completeBaseName(), !portable && RunsInstalled(exe.absolutePath()));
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
  // Only the first 64 characters are kept, and the reserved-name prefix can make the result 65
  // long. Examples: "a.b/c" gives "a_b_c", and "com1" gives "_com1".
  for (const QChar c : text.left(64)) out += IsNameCharacter(c) ? c : QChar(u'_');
  // Names that Windows keeps for devices are no files there, whatever follows them.
  static const QRegularExpression reserved(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])$"),
                                           QRegularExpression::CaseInsensitiveOption);
  if (reserved.match(out).hasMatch()) out.prepend(u'_');
  return out.isEmpty() ? QStringLiteral("_") : out;
}

QString SafeRelativePath(const QString& path) {
  // Example: "/maps//a.png/" gives "maps/a.png", while "a/../b" gives an empty result.
  const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
  if (parts.isEmpty() || parts.size() > MaxPathComponents) return {};
  for (const QString& part : parts) {
    if (part == u"." || part == u".." || part.size() > MaxComponentLength) return {};
    for (const QChar c : part)
      if (!IsNameCharacter(c) && c != u'.') return {};
  }
  return parts.join(u'/');
}

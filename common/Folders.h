#pragma once
// Where the program keeps its files. Run from a build tree, from a copied folder or with --portable, the
// ini, the logs and "Capture" live beside the executable when that folder can be written, otherwise in
// the user's data folder. Installed (a "bin" folder beside the "share" folder holding our data), they
// live where the desktop expects them: the ini in the config folder, the logs in the state folder, the
// captures and recordings in the pictures folder. A folder that cannot be used gives way to the user's
// data folder, then to the temporary folder, and the program says so.

#include <QString>
#include <QStringList>
#include <functional>

// The folder used for the logs and the program's own files, without a trailing separator.
QString AppFolder();
// The folder of the ini file.
QString ConfigFolder();
// The executable's file name without folder and extension.
QString AppName();
// Where captures and recordings go: AppFolder + "/Capture" beside the executable.
QString CaptureFolder();
// The executable's own folder (shown beside AppFolder on the information page).
QString ExecutableFolder();
// The installed program's read-only data ("<prefix>/share/trevlin-mobile"); empty when not installed.
QString SharedDataFolder();

// The desktop's folders for this program (a folder may be empty when the desktop has none).
struct TUserFolders {
  QString Config, State, Data, Pictures, Temp;
};
// This user's, from QStandardPaths and the XDG variables.
TUserFolders DesktopFolders();

struct TFolderChoice {
  QString Config, App, Capture;
  QStringList Fallbacks;  // one line for each folder that could not be used, naming the one used instead
};
// The folders for a program in executableFolder, installed or not; usable(folder) creates the folder and
// tells whether files can be written in it.
TFolderChoice ChooseFolders(const QString& executableFolder, bool installed, const TUserFolders& user,
                            const std::function<bool(const QString&)>& usable);
// Whether a program in this folder runs installed.
bool RunsInstalled(const QString& executableFolder);

// Sets the folders from the running executable and creates the capture folder; portable keeps them
// beside the executable even when it runs installed.
void InitFolder(bool portable = false);
// The same beside a given executable folder and name (tests, tools).
void InitFolderFor(const QString& executableFolder, const QString& appName);

// A report id (or any network text) reduced to a safe single path component:
// letters, digits, '-' and '_' only, at most 65 characters, never empty, "." or "..", never a name
// Windows reserves for a device ("CON", "LPT1", ...).
QString SafeFileName(const QString& text);
// A relative path from the network (a URL's path) checked for use below a folder of ours: its
// components joined by "/", or empty when one of them holds anything but letters, digits, '.', '-' and
// '_', is "." or "..", or is longer than 128 characters, or when there are none or more than 16. Empty
// components (leading, trailing or doubled separators) are dropped.
QString SafeRelativePath(const QString& path);

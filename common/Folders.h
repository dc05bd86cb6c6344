#pragma once
// Where the program keeps its files. Data (ini, logs, "Capture") lives beside the executable
// when that folder can be written, otherwise in the user's data folder.

#include <QString>

// The folder used for the ini file, the logs and "Capture", without a trailing separator.
QString AppFolder();
// The executable's file name without folder and extension.
QString AppName();
// AppFolder + "/Capture".
QString CaptureFolder();
// The executable's own folder (shown beside AppFolder on the information page).
QString ExecutableFolder();

// Sets the folders from the running executable and creates the capture folder.
void InitFolder();
// The same for a given executable folder and name (tests, tools).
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

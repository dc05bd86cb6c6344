/*
 * Builds the desktop entry text that launches the program, escaping each argument for the Exec
 * key, and writes that text to the autostart file or removes the file. AutostartEntry produces the
 * text that SetAutostart writes, while AutostartEnabled only checks whether the file exists.
 */
#include "Autostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

QString AutostartFileName(const QString& configHome) {
  return configHome + QStringLiteral("/autostart/" TREVLIN_APP_ID ".desktop");
}

QString AutostartFileName() {
  return AutostartFileName(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

QString ExecArgument(const QString& argument) {
  // Only an argument holding one of these characters is wrapped in double quotes; "my file"
  // becomes "\"my file\"", while "50%" only becomes "50%%".
  static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
  QString text = argument;
  // The percent sign is doubled first, since the Exec key reserves % for field codes; "%" is not
  // in the reserved set, so this alone never forces quotes.
  text.replace(u'%', QStringLiteral("%%"));
  if (!std::any_of(text.begin(), text.end(), [](QChar c) { return reserved.contains(c); })) return text;
  QString quoted = QStringLiteral("\"");
  for (const QChar c : text) {
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
    quoted += c;
  }
  return quoted + u'"';
}

QString AutostartEntry(const QString& program, const QStringList& arguments) {
  QStringList exec{ExecArgument(program)};
  for (const QString& argument : arguments) exec << ExecArgument(argument);
  // The Exec value is a string of the format too, whose own escape doubles every backslash.
  const QString line = exec.join(u' ').replace(u'\\', QStringLiteral("\\\\"));
  return QStringLiteral(
             "[Desktop Entry]\n"
             "Type=Application\n"
             "Name=Trevlin Mobile\n"
             "Name[ja]=Trevlin Mobile 地震モニタ\n"
             "Comment=Watch the shaking of earthquakes in Japan\n"
             "Comment[ja]=日本の地震の揺れを見守ります\n"
             "Icon=" TREVLIN_APP_ID
             "\n"
             "Exec=%1\n"
             "Terminal=false\n"
             "X-GNOME-Autostart-enabled=true\n")
      .arg(line);
}

bool AutostartEnabled(const QString& fileName) { return QFileInfo(fileName).isFile(); }

QString SetAutostart(const QString& fileName, bool enabled, const QString& entry) {
  if (!enabled) {
    QFile file(fileName);
    // A file that is already absent counts as success, so turning autostart off twice returns
    // empty both times.
    return !file.exists() || file.remove() ? QString() : QStringLiteral("cannot remove ") + fileName;
  }
  if (!QDir().mkpath(QFileInfo(fileName).path())) return QStringLiteral("cannot create ") + QFileInfo(fileName).path();
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves any earlier entry untouched.
  QSaveFile file(fileName);
  const QByteArray bytes = entry.toUtf8();
  // A short write counts as a failure as well as a failed open or commit.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    return QStringLiteral("cannot write ") + fileName;
  return {};
}

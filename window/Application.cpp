#include "Application.h"

#include <QDateTime>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <exception>

#include "Folders.h"
#include "WindowStyle.h"

void OnApplicationException(const QString& message) {
  try {
    // Beside the other logs: the working directory may be anywhere, or not writable at all.
    const QString folder = AppFolder();
    if (folder.isEmpty()) return;
    QFile file(folder + QStringLiteral("/Error.log"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    QString text = message;
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    const QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss-")) +
                         QStringLiteral("TMainForm.OnApplicationException: ") + text + QStringLiteral("\r\n");
    file.write(line.toUtf8());
  } catch (...) {
  }
}

bool InstallQtTranslations(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);
  if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
      QCoreApplication::installTranslator(translator))
    return true;
  delete translator;
  return false;
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setStyle(QStringLiteral("Fusion"));
  // The window speaks Japanese; so do the dialogs Qt brings along.
  InstallQtTranslations(*this);
  // Popups and dialogs are windows of their own: they take the application's font, not the form's.
  setFont(WindowStyle::Font(12));
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    OnApplicationException(QString::fromUtf8(e.what()));
  } catch (...) {
    OnApplicationException(QStringLiteral("unknown exception"));
  }
  return false;
}

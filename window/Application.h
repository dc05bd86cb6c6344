#pragma once
// The application object of the window: whatever escapes an event handler is caught here, written to
// "Error.log" and the program goes on.

#include <QApplication>
#include <QString>

class TApplication : public QApplication {
 public:
  // With the Fusion style: the window looks the same on every desktop.
  TApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// Qt's own texts (the standard dialogs' buttons and fields, context menus) in Japanese, from the
// translations the set-up installs; false when they are missing.
bool InstallQtTranslations(QCoreApplication& app);

// Appends "<local time>-TMainForm.OnApplicationException: <message>" to Error.log in the program's folder.
void OnApplicationException(const QString& message);

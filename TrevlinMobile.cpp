// Entry point: the application object, the command line, then the main window.

#include <QApplication>
#include <QCommandLineParser>
#include <QWidget>

#include "CommonUnit.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("TrevlinMobile"));
  QApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION_TEXT));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Strong-motion monitor of Japan"));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.process(app);

  InitFolder();
  QWidget window;
  window.setWindowTitle(QStringLiteral("Trevlin Mobile"));
  window.setWindowFlag(Qt::FramelessWindowHint);
  window.resize(360, 640);
  window.show();
  return app.exec();
}

// The main of every test program: a GUI application object on the offscreen platform, so that
// pictures, fonts and queued hand-overs work without a display. The window's tests get the window's
// own application object (widgets, and the handler of what escapes an event handler).

#include <gtest/gtest.h>

#ifdef TREVLIN_TEST_WIDGETS
#include "Application.h"
using TTestApplication = TApplication;
#else
#include <QGuiApplication>
using TTestApplication = QGuiApplication;
#endif

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TTestApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

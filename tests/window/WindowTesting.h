#pragma once
// Shared by the window's tests: a program folder of its own per test (ini and logs land there), a
// window with or without its acquisition threads, and a wait that keeps serving the event loop.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <memory>

#include "AccessGlobals.h"
#include "Folders.h"
#include "Globals.h"
#include "Hosts.h"
#include "MainForm.h"

// Serves the event loop until the condition holds or the limit passes; the condition's last answer.
inline bool WaitUntil(const std::function<bool()>& condition, int limitMs = 10000) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > limitMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(2);
  }
  return true;
}

template <class T>
T* Child(const QObject* parent, const char* name) {
  T* child = parent->findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

class TWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FFolder.isValid());
    InitFolderFor(FFolder.path(), QStringLiteral("TrevlinMobile"));
    SetHosts({});
    Terminating = false;
    EEWActive = false;
  }
  void TearDown() override {
    Terminating = false;
    EEWActive = false;
    SetHosts({});
  }

  // The window alone, without its threads.
  static TFormOptions Alone() {
    TFormOptions options;
    options.StartAcquisition = false;
    return options;
  }
  // Its base map is finished before it returns.
  std::unique_ptr<TMainForm> NewForm(TFormOptions options = Alone()) {
    auto form = std::make_unique<TMainForm>(std::move(options));
    EXPECT_TRUE(WaitUntil([&] { return form->MapBitmapReady(); }));
    return form;
  }

  QString FilePath(const QString& name) const { return FFolder.filePath(name); }
  QString IniPath() const { return FilePath(QStringLiteral("TrevlinMobile.ini")); }
  void WriteIni(const QByteArray& text) const {
    QFile ini(IniPath());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(text);
  }
  QString ReadFile(const QString& name) const {
    QFile file(FilePath(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  QTemporaryDir FFolder;
};

// One window per folder set, between processes of the program (offscreen): a second start brings the
// first to the front and ends with 0; after the first has crashed, a start takes over its stale lock and
// socket; a headless run and a window of another folder run beside it.

#include <QDeadlineTimer>
#include <QThread>

#include "ProgramRun.h"

namespace {

// Waits, within a minute, for a condition another process brings about.
template <typename TCondition>
bool Eventually(TCondition condition) {
  const QDeadlineTimer deadline(60000);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QThread::msleep(100);
  }
  return true;
}

bool Listening(const QTemporaryDir& runtime) {
  return !QDir(runtime.path()).entryList({"TrevlinMobile-*.socket"}, QDir::System).isEmpty();
}

}  // namespace

TEST(SingleInstance, SecondStartHandsOverAndOthersRunBeside) {
  QTemporaryDir runtime;  // the user's runtime folder, where the windows listen
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_RUNTIME_DIR", runtime.path());

  TProgramFolder folder;
  QProcess first;
  first.setProcessEnvironment(environment);
  first.setWorkingDirectory(folder.Path());
  first.start(folder.Program(), {"--seconds", "600"});
  ASSERT_TRUE(Eventually([&] { return Listening(runtime); }));

  // The second window of the folder runs no window of its own: no trace line, exit code 0.
  const TRun second = folder.Run({"--trace"}, 60, environment);
  EXPECT_EQ(second.ExitCode, 0) << second.Errors.toStdString();
  EXPECT_TRUE(second.Lines.empty());
  EXPECT_TRUE(Eventually(
      [&] { return folder.LogLines("Info.log").filter("brought to the front by a second start").size() == 1; }));

  // Not held back: a headless run of the same folder, a window of another folder.
  const TRun headless = folder.Run({"--simulate"}, 2, environment);
  EXPECT_EQ(headless.ExitCode, 0) << headless.Errors.toStdString();
  EXPECT_FALSE(headless.Calls("Counters").empty());
  TProgramFolder other;
  const TRun otherWindow = other.Run({"--trace"}, 2, environment);
  EXPECT_EQ(otherWindow.ExitCode, 0) << otherWindow.Errors.toStdString();
  EXPECT_FALSE(otherWindow.Calls("Counters").empty());

  // A crash leaves the lock and the socket behind; the next start takes both over and runs its window.
  first.kill();
  first.waitForFinished();
  ASSERT_TRUE(Listening(runtime));
  const TRun after = folder.Run({"--trace"}, 2, environment);
  EXPECT_EQ(after.ExitCode, 0) << after.Errors.toStdString();
  EXPECT_FALSE(after.Calls("Counters").empty());
}

// The command line on a machine without a display: help, version and every option that cannot be used
// are answered before any window system is touched, with the exit codes of a desktop program.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace {

QProcessEnvironment WithoutDisplay() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
  return environment;
}

}  // namespace

TEST(CommandLine, AnswersWithoutADisplay) {
  struct Case {
    QStringList Arguments;
    int ExitCode;
    const char* Output;  // expected on standard output
    const char* Errors;  // expected on standard error
    int ErrorLines;      // no warning of Qt's platform plugin, nothing but the answer
  } cases[] = {
      {{"--help"}, 0, "--headless", "", 0},
      {{"-h"}, 0, "--simulate", "", 0},
      {{"--version"}, 0, "TrevlinMobile " PROJECT_VERSION_TEXT "\n", "", 0},
      {{"--no-such-option"}, 2, "", "no-such-option", 2},
      {{"--headless", "--seconds", "soon"}, 2, "", "--seconds", 1},
      {{"--headless", "stray.json"}, 2, "", "--simulate", 1},
      {{}, 2, "", "--headless", 1},
      {{"--simulate"}, 2, "", "画面を開けません", 1},
  };
  for (const Case& c : cases) {
    const std::string name = c.Arguments.join(' ').toStdString();
    QProcess process;
    process.setProcessEnvironment(WithoutDisplay());
    process.start(TREVLIN_MOBILE_PATH, c.Arguments);
    ASSERT_TRUE(process.waitForFinished(60000)) << name;
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << name;
    EXPECT_EQ(process.exitCode(), c.ExitCode) << name;
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    EXPECT_TRUE(output.contains(QString::fromUtf8(c.Output))) << name << ": " << output.toStdString();
    EXPECT_TRUE(errors.contains(QString::fromUtf8(c.Errors))) << name << ": " << errors.toStdString();
    EXPECT_EQ(errors.count(u'\n'), c.ErrorLines) << name << ": " << errors.toStdString();
  }
}

// The log-in start: the autostart entry's Exec line quoted as the desktop entry format wants, and the
// entry written and removed in a config home of the test's own.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "Autostart.h"

// Each case pairs a program path with the Exec value as it must appear in the file. A plain path
// stays bare, and a space forces double quotes. Inside quotes a dollar sign, double quote or
// backslash gets a backslash, and the value's own string escaping then doubles that backslash. A
// percent sign is doubled and needs no quotes.
TEST(Autostart, ExecLineQuotesWhatTheFormatReserves) {
  struct Case {
    QString Program;
    QString Exec;  // as it stands in the file
  } cases[] = {
      {"/usr/bin/TrevlinMobile", "/usr/bin/TrevlinMobile --minimized"},
      {"/home/u/my build/TrevlinMobile", "\"/home/u/my build/TrevlinMobile\" --minimized"},
      {"/home/u/$x/TrevlinMobile", "\"/home/u/\\\\$x/TrevlinMobile\" --minimized"},
      {"/home/u/a\"b/TrevlinMobile", "\"/home/u/a\\\\\"b/TrevlinMobile\" --minimized"},
      {"/home/u/back\\slash/TrevlinMobile", "\"/home/u/back\\\\\\\\slash/TrevlinMobile\" --minimized"},
      {"/home/u/100%/TrevlinMobile", "/home/u/100%%/TrevlinMobile --minimized"},
  };
  for (const Case& c : cases) {
    const QString entry = AutostartEntry(c.Program, {"--minimized"});
    // Multiline mode lets ^ and $ match at each line of the entry, so only the Exec line's value
    // is captured, without its key.
    const QRegularExpressionMatch exec =
        QRegularExpression("^Exec=(.*)$", QRegularExpression::MultilineOption).match(entry);
    ASSERT_TRUE(exec.hasMatch()) << c.Program.toStdString();
    EXPECT_EQ(exec.captured(1), c.Exec) << c.Program.toStdString();
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(entry.contains("\nType=Application\n"));
  }
}

TEST(Autostart, EntryIsWrittenAndRemoved) {
  QTemporaryDir home;
  // The path is derived from the config home alone, and nothing exists until SetAutostart runs. An
  // empty string from SetAutostart means success.
  const QString file = AutostartFileName(home.path());
  EXPECT_TRUE(file.startsWith(home.path() + "/autostart/"));
  EXPECT_TRUE(file.endsWith(".desktop"));
  EXPECT_FALSE(AutostartEnabled(file));

  const QString entry = AutostartEntry("/usr/bin/TrevlinMobile", {"--minimized"});
  EXPECT_EQ(SetAutostart(file, true, entry), QString());
  ASSERT_TRUE(AutostartEnabled(file));
  QFile written(file);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(written.readAll()), entry);
  // Written again (the switch set twice) it stays one entry.
  EXPECT_EQ(SetAutostart(file, true, entry), QString());

  EXPECT_EQ(SetAutostart(file, false, entry), QString());
  EXPECT_FALSE(AutostartEnabled(file));
  EXPECT_EQ(SetAutostart(file, false, entry), QString()) << "removing what is gone is no error";
}

// A folder under /proc cannot be created, so SetAutostart returns a message naming it and the
// entry stays disabled.
TEST(Autostart, AFolderThatCannotBeWrittenIsReported) {
  const QString file = AutostartFileName("/proc/no-config");
  EXPECT_TRUE(SetAutostart(file, true, AutostartEntry("/usr/bin/TrevlinMobile", {})).contains("/proc/no-config"));
  EXPECT_FALSE(AutostartEnabled(file));
}

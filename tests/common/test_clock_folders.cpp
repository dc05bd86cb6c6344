/*
 * Checks the program clock, which is Japan time plus a settable offset, and how the program picks
 * its settings, log and capture folders. The tests cover the real set-up on disk, the choice made
 * with writability injected, the installed-or-not test, and the sanitising of names and paths
 * taken from the service. ClockOffset is shared state, so the clock test sets it back to zero
 * right after measuring.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <chrono>

#include "Clock.h"
#include "DateTime.h"
#include "Folders.h"

TEST(Clock, AdjustedNowIsJapanTimePlusTheOffset) {
  const auto utcMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  // Day 0 is 1899-12-30, so 25569 is the day number of 1970-01-01. Adding the UTC milliseconds as
  // a day fraction and nine hours gives the Japan time to compare within a second.
  const TDateTime expectedJapan = 25569.0 + utcMs / MSecsPerDay + 9.0 / 24.0;
  EXPECT_LT(MilliSecondsBetween(JapanNow(), expectedJapan), 1000);
  // A 1.5 s offset, as a day fraction, should make AdjustedNow run about 1500 ms ahead of
  // JapanNow. The 50 ms tolerance covers the gap between the two calls, and the offset is cleared
  // before the checks.
  ClockOffset = 1500.0 / MSecsPerDay;
  const std::int64_t ahead = DateTimeToMilliseconds(AdjustedNow()) - DateTimeToMilliseconds(JapanNow());
  ClockOffset = 0;
  EXPECT_NEAR(static_cast<double>(ahead), 1500.0, 50.0);
  EXPECT_LT(MilliSecondsBetween(AdjustedNow(), JapanNow()), 50);
}

TEST(Folders, CaptureIsCreatedOnceBesideAWritableExecutable) {
  QTemporaryDir dir;
  InitFolderFor(dir.path(), QStringLiteral("TrevlinMobile"));
  EXPECT_EQ(AppFolder(), QDir::cleanPath(dir.path()));
  EXPECT_EQ(AppName(), QStringLiteral("TrevlinMobile"));
  EXPECT_EQ(CaptureFolder(), AppFolder() + QStringLiteral("/Capture"));
  EXPECT_TRUE(QFileInfo(CaptureFolder()).isDir());
  QFile marker(CaptureFolder() + QStringLiteral("/kept.png"));
  ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
  marker.close();
  // A second set-up over the same folder must keep the existing Capture folder and the file in it.
  InitFolderFor(dir.path(), QStringLiteral("TrevlinMobile"));
  EXPECT_TRUE(marker.exists());
}

TEST(Folders, AnUnwritableExecutableFolderUsesTheUserDataFolder) {
  // Test mode points QStandardPaths at test locations, so the fallback does not touch the real
  // user folders. /proc cannot be written, so AppFolder moves away while ExecutableFolder still
  // reports /proc.
  QStandardPaths::setTestModeEnabled(true);
  InitFolderFor(QStringLiteral("/proc"), QStringLiteral("TrevlinMobile"));
  EXPECT_EQ(ExecutableFolder(), QStringLiteral("/proc"));
  EXPECT_NE(AppFolder(), QStringLiteral("/proc"));
  EXPECT_TRUE(QFileInfo(CaptureFolder()).isDir());
  QStandardPaths::setTestModeEnabled(false);
}

// Writability comes from a predicate, so no case touches the disk. Outside an install every role
// uses the executable folder; installed, settings go to Config or else Data, logs to State, and
// captures to Pictures or else Data/Capture, with Temp last. The installed case ignores its
// writable executable folder, and a missing pictures folder moves captures without a fallback
// line.
TEST(Folders, ChoiceFollowsHowTheProgramRunsAndWhatCanBeWritten) {
  const QString exe = QStringLiteral("/src/build");
  const TUserFolders user{"/h/.config/TM", "/h/.local/state/TM", "/h/.local/share/TM", "/h/Pictures/TM", "/tmp/TM-u"};
  TUserFolders noPictures = user;
  noPictures.Pictures.clear();
  struct Case {
    const char* Name;
    bool Installed;
    TUserFolders User;
    QStringList Writable;
    QString Config, App, Capture;
    QStringList FallbackRoles;  // the roles whose first folder could not be used, in order
  } cases[] = {
      {"build tree", false, user, {exe, user.Data}, exe, exe, exe + "/Capture", {}},
      {"build tree not writable", false, user, {user.Data}, user.Data, user.Data, user.Data + "/Capture", {"folder"}},
      {"installed",
       true,
       user,
       {user.Config, user.State, user.Pictures, exe},
       user.Config,
       user.State,
       user.Pictures,
       {}},
      {"installed, config folder not writable",
       true,
       user,
       {user.State, user.Data, user.Pictures},
       user.Data,
       user.State,
       user.Pictures,
       {"settings"}},
      {"installed, no pictures folder",
       true,
       noPictures,
       {user.Config, user.State, user.Data + "/Capture"},
       user.Config,
       user.State,
       user.Data + "/Capture",
       {}},
      {"installed, only the temporary folder",
       true,
       user,
       {user.Temp, user.Temp + "/Capture"},
       user.Temp,
       user.Temp,
       user.Temp + "/Capture",
       {"settings", "logs", "captures"}},
      {"nothing writable", false, user, {}, user.Temp, user.Temp, user.Temp + "/Capture", {"folder"}},
  };
  for (const Case& c : cases) {
    const auto usable = [&c](const QString& folder) { return c.Writable.contains(folder); };
    const TFolderChoice choice = ChooseFolders(exe, c.Installed, c.User, usable);
    EXPECT_EQ(choice.Config, c.Config) << c.Name;
    EXPECT_EQ(choice.App, c.App) << c.Name;
    EXPECT_EQ(choice.Capture, c.Capture) << c.Name;
    QStringList roles;
    for (const QString& line : choice.Fallbacks) roles << line.section(u':', 0, 0);
    EXPECT_EQ(roles, c.FallbackRoles) << c.Name;
    // A fallback says where the files go instead.
    for (const QString& line : choice.Fallbacks)
      EXPECT_TRUE(line.contains(c.Config) || line.contains(c.App) || line.contains(c.Capture)) << c.Name;
  }
}

// Only usr/bin counts as installed. bare/bin has no shared data, and build and usr/share are
// rejected though a trevlin-mobile data folder lies below each.
TEST(Folders, AProgramRunsInstalledOnlyBesideItsSharedData) {
  QTemporaryDir root;
  for (const char* folder : {"usr/bin", "usr/share/trevlin-mobile", "bare/bin", "build/share/trevlin-mobile"})
    ASSERT_TRUE(QDir(root.path()).mkpath(folder));
  EXPECT_TRUE(RunsInstalled(root.filePath("usr/bin")));
  EXPECT_FALSE(RunsInstalled(root.filePath("bare/bin")));
  EXPECT_FALSE(RunsInstalled(root.filePath("build")));
  EXPECT_FALSE(RunsInstalled(root.filePath("usr/share")));
}

// Slashes, backslashes, colons and dots each become an underscore, an empty id becomes one
// underscore, and length is cut to 64. Reserved device names such as CON or lpt1 gain a leading
// underscore, while COM10 is kept as it is.
TEST(Folders, SafeFileNameKeepsReportIdsInsideTheirFolder) {
  struct Case {
    QString in, out;
  } cases[] = {{QStringLiteral("20220620103137"), QStringLiteral("20220620103137")},
               {QStringLiteral("../../etc/passwd"), QStringLiteral("______etc_passwd")},
               {QStringLiteral(".."), QStringLiteral("__")},
               {QString(), QStringLiteral("_")},
               {QStringLiteral("a/b\\c:d"), QStringLiteral("a_b_c_d")},
               {QString(200, u'9'), QString(64, u'9')},
               {QStringLiteral("CON"), QStringLiteral("_CON")},
               {QStringLiteral("lpt1"), QStringLiteral("_lpt1")},
               {QStringLiteral("COM10"), QStringLiteral("COM10")}};
  for (const Case& c : cases) EXPECT_EQ(SafeFileName(c.in), c.out) << c.in.toStdString();
}

// Leading, doubled and trailing slashes are dropped. Any . or .. component, space, backslash,
// drive colon or query suffix empties the result, as do a component over 128 characters or more
// than 16 components.
TEST(Folders, SafeRelativePathTakesOnlyPlainComponents) {
  struct Case {
    QString in, out;
  } cases[] = {
      {QStringLiteral("/data/map_img/RealTimeImg/jma_s/20261212/20261212120103.jma_s.gif"),
       QStringLiteral("data/map_img/RealTimeImg/jma_s/20261212/20261212120103.jma_s.gif")},
      {QStringLiteral("//webservice//hypo/eew/20261212120103.json/"),
       QStringLiteral("webservice/hypo/eew/20261212120103.json")},
      {QStringLiteral("/data/../../etc/passwd"), QString()},
      {QStringLiteral("/data/./x.gif"), QString()},
      {QStringLiteral("/data/a b.gif"), QString()},
      {QStringLiteral("/data/a\\b.gif"), QString()},
      {QStringLiteral("/C:/x.gif"), QString()},
      {QStringLiteral("/data/x.gif?jQuery(1)"), QString()},
      {QStringLiteral("/"), QString()},
      {QString(), QString()},
      {QStringLiteral("/") + QString(129, u'a'), QString()},
      {QStringLiteral("/a").repeated(17), QString()},
      {QStringLiteral("/a").repeated(16), QStringLiteral("a") + QStringLiteral("/a").repeated(15)},
  };
  for (const Case& c : cases) EXPECT_EQ(SafeRelativePath(c.in), c.out) << c.in.toStdString();
}

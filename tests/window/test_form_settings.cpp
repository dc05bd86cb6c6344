// The ini file through the window: defaults on a first run, every key written back in order, values
// the controls limit, radio numbers outside their group, a broken file, and a save that cannot corrupt.

#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <csignal>

#include <sys/resource.h>

#include "Settings.h"
#include "Switch.h"
#include "WindowPlacement.h"
#include "WindowTesting.h"

namespace {

class WindowSettings : public TWindowTest {};

// The form's first shown position is (100, 100) with no ini; closing it must then write these
// defaults, and the order check below also requires each section header to come before its keys.
TEST_F(WindowSettings, FirstRunOpensWithDefaultsAndCloseWritesThemInOrder) {
  auto form = NewForm();
  form->show();
  EXPECT_EQ(form->pos(), QPoint(100, 100));
  form->close();
  const QString ini = ReadFile(QStringLiteral("TrevlinMobile.ini"));
  const QStringList keys = {"[Form]",
                            "Left=100",
                            "Top=100",
                            "[Trevlin]",
                            "Delay=1300",
                            "MinScale=20",
                            "NoiseEnabled=1",
                            "NoiseThreshold=8",
                            "DrawRadius=4",
                            "MinShindoScale=35",
                            "ShindoValueEnabled=1",
                            "ShindoColor=2",
                            "EEWCaptureEnabled=0",
                            "EEWCaptureBase=1",
                            "IsDebug=0",
                            "[Hosts]",
                            "Monitor=",
                            "[Place]",
                            "Longitude=139.69",
                            "Latitude=35.69"};
  // Each key is searched from where the previous one was found, so the keys must appear in this
  // order. A key that is missing gives -1, which fails the check and leaves the search point where
  // it was, so the keys after it are still checked.
  qsizetype at = 0;
  for (const QString& key : keys) {
    // Searching with the trailing CRLF matches whole lines only. "Monitor=" then matches only an
    // empty value, and "Delay=1300" cannot match a longer number.
    const qsizetype found = ini.indexOf(key + QStringLiteral("\r\n"), at);
    EXPECT_GE(found, at) << key.toStdString() << "\n" << ini.toStdString();
    if (found >= 0) at = found;
  }
}

TEST_F(WindowSettings, LoadedValuesReachControlsAndMirrorsAndComeBackUnchanged) {
  // Every value differs from its default. The ini also holds keys the defaults list leaves out
  // (Ntp, NtpPort), a non-boolean IsDebug=7, and an [Other] section the form does not know, which
  // must survive the rewrite.
  WriteIni(
      "[Form]\r\nLeft=140\r\nTop=120\r\n[Trevlin]\r\nDelay=1700\r\nMinScale=35\r\nNoiseEnabled=0\r\n"
      "NoiseThreshold=3\r\nDrawRadius=2\r\nMinShindoScale=45\r\nShindoValueEnabled=0\r\nShindoColor=0\r\n"
      "EEWCaptureEnabled=1\r\nEEWCaptureBase=2\r\nIsDebug=7\r\n[Hosts]\r\nMonitor=monitor.example:8080\r\n"
      "Ntp=ntp.example\r\nNtpPort=1123\r\n[Place]\r\nLongitude=135.5\r\nLatitude=34.7\r\n[Other]\r\nKept=yes\r\n");
  auto form = NewForm();
  EXPECT_EQ(Child<QSpinBox>(form.get(), "SpinBox6")->value(), 1700);
  EXPECT_EQ(MinScale.load(), 35);
  EXPECT_EQ(MinShindoScale.load(), 45);
  EXPECT_EQ(NoiseThreshold.load(), 3);
  EXPECT_TRUE(IsDebug.load());  // any non-zero integer is true
  EXPECT_FALSE(Child<TSwitch>(form.get(), "Switch3")->isChecked());
  // ShindoColor=0 selects RadioButton4 and EEWCaptureBase=2 selects RadioButton2; the defaults 2
  // and 1 select RadioButton6 and RadioButton1.
  EXPECT_TRUE(Child<QRadioButton>(form.get(), "RadioButton4")->isChecked());
  EXPECT_TRUE(Child<QRadioButton>(form.get(), "RadioButton2")->isChecked());
  EXPECT_EQ(Child<QLineEdit>(form.get(), "MonitorHostEdit")->text(), QStringLiteral("monitor.example:8080"));
  EXPECT_EQ(Child<QSpinBox>(form.get(), "NtpPortSpinBox")->value(), 1123);
  EXPECT_DOUBLE_EQ(Child<QDoubleSpinBox>(form.get(), "SpinBox2")->value(), 135.5);
  // The file is read before and after close, so the comparison shows that the values written back
  // are the ones loaded, not the control values after their limits.
  const TSettings before = LoadSettings(IniPath());
  form->close();
  const TSettings after = LoadSettings(IniPath());
  EXPECT_EQ(after.Delay, before.Delay);
  EXPECT_EQ(after.ShindoColor, 0);
  EXPECT_EQ(after.EEWCaptureBase, 2);
  EXPECT_TRUE(after.IsDebug);
  EXPECT_EQ(after.Hosts.Monitor, QStringLiteral("monitor.example:8080"));
  EXPECT_DOUBLE_EQ(after.Latitude, 34.7);
  // The unknown section and its key must be copied into the rewritten file unchanged.
  EXPECT_TRUE(ReadFile(QStringLiteral("TrevlinMobile.ini")).contains(QStringLiteral("[Other]\r\nKept=yes")));
  // IsDebug is not part of the form, so it is set back here to keep the loaded 7 from leaving it
  // true after this test.
  IsDebug = false;
}

// A host typed wrong stays in its field with a note that says what is wrong; the live settings and the
// ini keep the last good value; a long host shows its start.
TEST_F(WindowSettings, HostFieldsTakeOnlyWhatCanBeUsed) {
  // The host is 8 + 60 + 13 = 81 characters, longer than the field can show at once.
  const QString longHost = QStringLiteral("monitor.") + QString(60, u'a') + QStringLiteral(".example:8080");
  WriteIni(("[Hosts]\r\nMonitor=" + longHost + "\r\nLogo=https://logo.example\r\n").toUtf8());
  auto form = NewForm();
  auto* monitor = Child<QLineEdit>(form.get(), "MonitorHostEdit");
  auto* monitorNote = Child<QLabel>(form.get(), "MonitorHostEditNote");
  EXPECT_EQ(monitor->text(), longHost);
  // The cursor at 0 makes the field show the host's start rather than its port.
  EXPECT_EQ(monitor->cursorPosition(), 0);
  EXPECT_TRUE(monitorNote->isHidden());

  struct TEntry {
    const char* Field;
    const char* Text;
    bool Taken;
  };
  // Each text is set into its field in turn, and Taken says whether the form should accept it. As
  // the table expects, Monitor takes host:port with no scheme, Logo takes a scheme and host with
  // no path, NTP takes a host with no port, and an empty Mesh host is accepted.
  const TEntry entries[] = {{"MonitorHostEdit", "not a url at all", false},
                            {"MonitorHostEdit", "http://monitor.example", false},
                            {"MonitorHostEdit", "monitor.example:8081", true},
                            {"LogoHostEdit", "logo.example", false},
                            {"LogoHostEdit", "https://logo.example/x", false},
                            {"NtpHostEdit", "ntp.example:123", false},
                            {"NtpHostEdit", "ntp.example", true},
                            {"MeshHostEdit", "", true}};
  for (const TEntry& entry : entries) {
    auto* edit = Child<QLineEdit>(form.get(), entry.Field);
    // Each field's note label is named after it, e.g. "MonitorHostEdit" has "MonitorHostEditNote".
    auto* note = Child<QLabel>(form.get(), qPrintable(QLatin1String(entry.Field) + QStringLiteral("Note")));
    // This is taken before each edit, so a rejected text can be shown to leave the live hosts
    // exactly as they were.
    const THosts before = form->Settings().Hosts;
    edit->setText(QString::fromUtf8(entry.Text));
    EXPECT_EQ(edit->text(), QString::fromUtf8(entry.Text)) << entry.Text;  // left for the user to correct
    EXPECT_EQ(note->isHidden(), entry.Taken) << entry.Text;
    // A shown note must say something; an accepted text hides the note and empties it.
    EXPECT_EQ(note->text().isEmpty(), entry.Taken) << entry.Text;
    if (!entry.Taken) {
      EXPECT_EQ(form->Settings().Hosts, before) << entry.Text;
    }
  }
  // Only the accepted texts count: Monitor becomes 8081, Logo keeps the ini's value because both
  // Logo texts were rejected, and NTP becomes the bare host.
  const THosts live = form->Settings().Hosts;
  EXPECT_EQ(live.Monitor, QStringLiteral("monitor.example:8081"));
  EXPECT_EQ(live.Logo, QStringLiteral("https://logo.example"));
  EXPECT_EQ(live.Ntp, QStringLiteral("ntp.example"));
  // A rejected text still in its field at close must not reach the ini either.
  Child<QLineEdit>(form.get(), "LogoHostEdit")->setText(QStringLiteral("still wrong"));
  form->close();
  EXPECT_EQ(LoadSettings(IniPath()).Hosts, live);
}

// Out-of-range numbers go to the nearest control limit, while unparsable or unusable ones leave
// the default. Delay 99999 becomes 1900 and MinScale -5 becomes 0. DrawRadius "abc",
// NoiseThreshold "1e9" and Longitude "nan" keep 4, 8 and 139.69, and Latitude 500 becomes 180.
TEST_F(WindowSettings, BadValuesAreLimitedOrIgnored) {
  WriteIni(
      "[Trevlin]\r\nDelay=99999\r\nMinScale=-5\r\nDrawRadius=abc\r\nShindoColor=7\r\nEEWCaptureBase=-1\r\n"
      "NoiseThreshold=1e9\r\n[Place]\r\nLongitude=nan\r\nLatitude=500\r\n");
  auto form = NewForm();
  EXPECT_EQ(Child<QSpinBox>(form.get(), "SpinBox6")->value(), 1900);
  EXPECT_EQ(Child<QSpinBox>(form.get(), "SpinBox3")->value(), 0);
  EXPECT_EQ(Child<QSpinBox>(form.get(), "SpinBox5")->value(), 4);
  // 1e9 is not read as an integer here, so the default 8 stays rather than the limit 16.
  EXPECT_EQ(Child<QSpinBox>(form.get(), "SpinBox9")->value(), 8);
  EXPECT_TRUE(Child<QRadioButton>(form.get(), "RadioButton6")->isChecked());  // 7 checks none: the default stays
  EXPECT_TRUE(Child<QRadioButton>(form.get(), "RadioButton1")->isChecked());
  EXPECT_DOUBLE_EQ(Child<QDoubleSpinBox>(form.get(), "SpinBox2")->value(), 139.69);
  EXPECT_DOUBLE_EQ(Child<QDoubleSpinBox>(form.get(), "SpinBox1")->value(), 180);
  form->close();
  const TSettings saved = LoadSettings(IniPath());
  // The radio numbers with no button are not written back: the saved values are those of the
  // default buttons still checked.
  EXPECT_EQ(saved.ShindoColor, 2);
  EXPECT_EQ(saved.EEWCaptureBase, 1);
}

TEST_F(WindowSettings, BrokenIniGivesDefaults) {
  // The explicit length keeps the zero byte and what follows it in the data, where a constructor
  // reading a plain char string would stop.
  WriteIni(QByteArray("\xFF\xFE\x00[Trev\x01lin\r\n=\r\n[[[\r\nDelay\r\n", 22));
  auto form = NewForm();
  // The defaults are the first-run values, Delay 1300 and MinScale 20.
  EXPECT_EQ(Child<QSpinBox>(form.get(), "SpinBox6")->value(), 1300);
  EXPECT_EQ(Child<QSpinBox>(form.get(), "SpinBox3")->value(), 20);
}

TEST_F(WindowSettings, SaveThatCannotWriteLeavesTheFileAsItWas) {
  WriteIni("[Trevlin]\r\nDelay=1500\r\n");
  auto form = NewForm();
  // Only the control changes here; the file still says 1500 until a save.
  Child<QSpinBox>(form.get(), "SpinBox6")->setValue(1800);
  // A disk that fills up in the middle of the save: files may not grow beyond 16 bytes (root too).
  rlimit saved{};
  // The current limit is kept so it can be put back once the failing save is done.
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // SIGXFSZ's default action ends the process. Ignoring it makes an oversized write fail with an
  // error that the save has to handle.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tiny = saved;
  // The existing file is 23 bytes, so not even the old content fits under 16: any save that writes
  // in place would leave a cut file.
  tiny.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  form->SaveSettings();
  // The limit and handler are restored before any check, so a failed expectation cannot leave the
  // process limited.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  // An exact comparison shows the file is neither truncated nor partly replaced.
  EXPECT_EQ(ReadFile(QStringLiteral("TrevlinMobile.ini")), QStringLiteral("[Trevlin]\r\nDelay=1500\r\n"));
  // With the limit lifted, a second save writes the 1800 the form kept, so the failed save lost
  // nothing.
  form->SaveSettings();
  EXPECT_TRUE(ReadFile(QStringLiteral("TrevlinMobile.ini")).contains(QStringLiteral("Delay=1800")));
}

// VisiblePosition takes a saved position, the window size, the screens and the primary screen. A
// window still usefully on some screen keeps its place; otherwise it goes to (100, 100), the same
// place as a first run.
TEST(WindowPlacement, SavedPlaceOffEveryScreenMovesToThePrimaryScreen) {
  const QRect primary(0, 0, 1920, 1080), second(1920, 0, 1280, 1024);
  const QSize window(360, 640);
  EXPECT_EQ(VisiblePosition({100, 100}, window, {primary}, primary), QPoint(100, 100));
  EXPECT_EQ(VisiblePosition({2500, 300}, window, {primary, second}, primary), QPoint(2500, 300));
  EXPECT_EQ(VisiblePosition({2500, 300}, window, {primary}, primary), QPoint(100, 100));  // unplugged
  // With a width of 360, x = -340 leaves only 20 px on screen, so the window is moved.
  EXPECT_EQ(VisiblePosition({-340, 200}, window, {primary}, primary), QPoint(100, 100));  // only 20 px showing
  EXPECT_EQ(VisiblePosition({500, -30}, window, {primary}, primary), QPoint(100, 100));   // strip above the top
  // At x = 1800 the window shows 120 px of its width, and that is enough to keep it.
  EXPECT_EQ(VisiblePosition({1800, 50}, window, {primary}, primary), QPoint(1800, 50));   // strip partly shown
  // With no screens and a primary only 300 by 500, the result is the origin rather than (100,
  // 100).
  EXPECT_EQ(VisiblePosition({5000, 5000}, window, {}, QRect(0, 0, 300, 500)), QPoint(0, 0));
}

}  // namespace

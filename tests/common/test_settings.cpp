/*
 * Reads and writes a real INI file in a temporary folder through LoadSettings and SaveSettings.
 * The tests cover defaults for a missing file and the exact section order and CRLF layout on save.
 * They also cover values clamped or defaulted, hosts that cannot be used read as empty, and
 * foreign or keyless lines kept. A file that cannot be read whole is copied to ".bad", and errors
 * are counted from the log queue.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "IniFile.h"
#include "Log.h"
#include "Settings.h"

namespace {

// Each test gets its own QTemporaryDir, deleted with the fixture. FileName is declared after
// Folder, so it is initialised after the folder exists.
class SettingsFile : public ::testing::Test {
 protected:
  // WriteOnly truncates, so each call replaces the whole file; the path is returned for chaining.
  QString Write(const QByteArray& text) {
    QFile file(FileName);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return FileName;
  }
  QByteArray Read() {
    QFile file(FileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }
  QTemporaryDir Folder;
  QString FileName = Folder.filePath("TrevlinMobile.ini");
};

TEST_F(SettingsFile, MissingFileGivesTheDefaultsAndIsWrittenInOrder) {
  const TSettings s = LoadSettings(FileName);
  EXPECT_EQ(s.Left, 100);
  EXPECT_EQ(s.Delay, 1300);
  EXPECT_EQ(s.DrawRadius, 4);
  EXPECT_TRUE(s.NoiseEnabled);
  EXPECT_EQ(s.ShindoColor, 2);
  EXPECT_EQ(s.EEWCaptureBase, 1);
  EXPECT_FALSE(s.IsDebug);
  EXPECT_DOUBLE_EQ(s.Longitude, 139.69);
  EXPECT_DOUBLE_EQ(s.Latitude, 35.69);
  ASSERT_TRUE(SaveSettings(FileName, s));
  // Exact bytes are expected: fixed section and key order, CRLF endings, a blank line after each
  // section, and unset hosts written as empty values.
  EXPECT_EQ(Read(),
            "[Form]\r\nLeft=100\r\nTop=100\r\n\r\n"
            "[Trevlin]\r\nDelay=1300\r\nMinScale=20\r\nNoiseEnabled=1\r\nNoiseThreshold=8\r\nDrawRadius=4\r\n"
            "MinShindoScale=35\r\nShindoValueEnabled=1\r\nShindoColor=2\r\nEEWCaptureEnabled=0\r\n"
            "EEWCaptureBase=1\r\nIsDebug=0\r\n\r\n"
            "[Hosts]\r\nMonitor=\r\nLogo=\r\nMesh=\r\nAddress=\r\nNtp=\r\nNtpPort=123\r\n"
            "JmaFeed=https://www.data.jma.go.jp/developer/xml/feed/eqvol.xml\r\n\r\n"
            "[Place]\r\nLongitude=139.69\r\nLatitude=35.69\r\n\r\n"
            "[Alert]\r\nSoundEnabled=1\r\nVolume=80\r\nMuted=0\r\nShakingClass=3\r\nNotificationsEnabled=1\r\n"
            "CloseToTray=0\r\n\r\n"
            "[Recorder]\r\nEnabled=1\r\nBudgetMB=500\r\n\r\n"
            "[Window]\r\nWidth=360\r\nHeight=640\r\nMapStyle=0\r\nAutoZoom=1\r\n\r\n"
            "[Jma]\r\nReportClass=3\r\nHistoryEvents=1000\r\n\r\n");
}

TEST_F(SettingsFile, BadValuesGiveDefaultsOrLimits) {
  Write(
      "[Trevlin]\nDelay=abc\nMinScale=90\nNoiseThreshold=-4\nNoiseEnabled=2\nShindoColor=7\n"
      "EEWCaptureBase=-1\nIsDebug=yes\nDrawRadius=\n"
      "[Hosts]\nMonitor= 127.0.0.1:8080 \nNtpPort=70000\n[Place]\nLongitude=1e999\nLatitude=nan\n"
      "garbage line without equals\n\0\xff\xfe");
  const TSettings s = LoadSettings(FileName);
  EXPECT_EQ(s.Delay, 1300);
  EXPECT_EQ(s.MinScale, 50);
  EXPECT_EQ(s.NoiseThreshold, 0);
  EXPECT_TRUE(s.NoiseEnabled);
  EXPECT_EQ(s.ShindoColor, 2);
  EXPECT_EQ(s.EEWCaptureBase, 1);
  EXPECT_FALSE(s.IsDebug);
  EXPECT_EQ(s.DrawRadius, 4);
  EXPECT_EQ(s.Hosts.Monitor, "127.0.0.1:8080");
  EXPECT_EQ(s.Hosts.NtpPort, 123);
  EXPECT_DOUBLE_EQ(s.Longitude, 139.69);
  EXPECT_DOUBLE_EQ(s.Latitude, 35.69);
}

TEST_F(SettingsFile, HostThatCannotBeUsedReadsAsNotConfigured) {
  // Only the https URL without a path survives. A bare word, a bare host, a URL with a path and
  // host:port all read as empty.
  Write(
      "[Hosts]\nMonitor=not a url at all\nLogo=https://logo.example\nMesh=mesh.example\n"
      "Address=https://address.example/path\nNtp=ntp.example:123\n");
  const TSettings s = LoadSettings(FileName);
  EXPECT_TRUE(s.Hosts.Monitor.isEmpty());
  EXPECT_EQ(s.Hosts.Logo, "https://logo.example");
  EXPECT_TRUE(s.Hosts.Mesh.isEmpty());
  EXPECT_TRUE(s.Hosts.Address.isEmpty());
  EXPECT_TRUE(s.Hosts.Ntp.isEmpty());
}

TEST_F(SettingsFile, AlertSectionRoundTripsAndLimitsBadValues) {
  TSettings s;
  // The fields are positional, in the file's order: SoundEnabled, Volume, Muted, ShakingClass,
  // NotificationsEnabled, CloseToTray.
  s.Alert = {false, 35, true, 6, false, true};
  ASSERT_TRUE(SaveSettings(FileName, s));
  EXPECT_EQ(LoadSettings(FileName).Alert, s.Alert);

  const struct {
    const char* Text;
    TAlertSettings Expected;
  } cases[] = {
      {"", {}},
      {"[Alert]\nVolume=250\nShakingClass=0\n", {true, 100, false, 1, true, false}},
      {"[Alert]\nVolume=-5\nShakingClass=12\nMuted=1\n", {true, 0, true, 9, true, false}},
      {"[Alert]\nSoundEnabled=maybe\nVolume=loud\nShakingClass=5弱\nNotificationsEnabled=0\nCloseToTray=\n",
       {true, 80, false, 3, false, false}},
      {"[Trevlin]\nVolume=10\nShakingClass=7\n", {}},
  };
  for (const auto& c : cases) {
    Write(c.Text);
    EXPECT_EQ(LoadSettings(FileName).Alert, c.Expected) << c.Text;
  }
}

TEST_F(SettingsFile, SavingKeepsForeignContentAndUpdatesValues) {
  Write("; written by hand\r\n[Other]\r\nKeep=this\r\n[Trevlin]\r\nIsDebug=0\r\nDelay=1500\r\n");
  TSettings s = LoadSettings(FileName);
  EXPECT_EQ(s.Delay, 1500);
  s.IsDebug = true;
  // A line break in a value would split the line in two, so it is saved as a space.
  s.Hosts.Monitor = "line\nbreak";
  ASSERT_TRUE(SaveSettings(FileName, s));
  const TIniFile ini(FileName);
  EXPECT_EQ(ini.ReadString("Other", "Keep", ""), "this");
  EXPECT_TRUE(ini.ReadBool("Trevlin", "IsDebug", false));
  EXPECT_EQ(ini.ReadInteger("Trevlin", "Delay", 0), 1500);
  EXPECT_EQ(ini.ReadString("Hosts", "Monitor", ""), "line break");
  // The hand-written comment and the foreign section stay first, byte for byte.
  EXPECT_TRUE(Read().startsWith("; written by hand\r\n[Other]\r\nKeep=this\r\n"));
}

TEST_F(SettingsFile, RecorderSectionRoundTripsAndKeepsItsLimits) {
  TSettings s;
  s.Recorder.Enabled = false;
  s.Recorder.BudgetMB = 1234;
  ASSERT_TRUE(SaveSettings(FileName, s));
  const TSettings back = LoadSettings(FileName);
  EXPECT_FALSE(back.Recorder.Enabled);
  EXPECT_EQ(back.Recorder.BudgetMB, 1234);

  struct TCase {
    const char* Text;
    bool Enabled;
    int BudgetMB;
  } cases[] = {{"", true, 500},
               {"BudgetMB=1\nEnabled=0", false, 10},
               {"BudgetMB=99999999", true, 1000000},
               {"BudgetMB=lots\nEnabled=maybe", true, 500}};
  for (const TCase& c : cases) {
    Write(QByteArray("[Recorder]\n") + c.Text);
    const TSettings read = LoadSettings(FileName);
    EXPECT_EQ(read.Recorder.Enabled, c.Enabled) << c.Text;
    EXPECT_EQ(read.Recorder.BudgetMB, c.BudgetMB) << c.Text;
  }
}

TEST_F(SettingsFile, LinesWithoutAKeySurviveASaveAsTheyWere) {
  // Written back as "NoiseThreshold=1" the ignored line would become a key shadowing the saved value.
  Write("[Trevlin]\n =NoiseThreshold=1\n=Delay=1900\n");
  const TSettings s = LoadSettings(FileName);
  EXPECT_EQ(s.NoiseThreshold, 8);
  EXPECT_EQ(s.Delay, 1300);
  ASSERT_TRUE(SaveSettings(FileName, s));
  EXPECT_TRUE(Read().startsWith("[Trevlin]\r\n =NoiseThreshold=1\r\n=Delay=1900\r\n")) << Read().toStdString();
  EXPECT_EQ(LoadSettings(FileName).NoiseThreshold, 8);
  EXPECT_EQ(LoadSettings(FileName).Delay, 1300);
}

TEST_F(SettingsFile, SectionWithoutANameKeepsItsHeader) {
  // The nameless section's key does not reach Trevlin on load, yet its header and key are written
  // back unchanged.
  Write("[Trevlin]\nNoiseThreshold=3\n[]\nNoiseThreshold=5\n");
  ASSERT_TRUE(SaveSettings(FileName, LoadSettings(FileName)));
  EXPECT_TRUE(Read().contains("[]\r\nNoiseThreshold=5\r\n")) << Read().toStdString();
  EXPECT_EQ(LoadSettings(FileName).NoiseThreshold, 3);
  EXPECT_EQ(TIniFile(FileName).ReadInteger("", "NoiseThreshold", 0), 5);
}

TEST_F(SettingsFile, MarkThatIsNoByteOrderMarkSurvivesASave) {
  // Once the blank lines are gone the key line comes first, where a mark would be taken for the byte order's.
  const QString mark(QChar(0xFEFF));  // built by hand: text from UTF-8 would drop a leading one
  // Two blank lines, then two byte-order marks joined to the key; both marks must stay part of the
  // key name.
  Write("\n\n\xEF\xBB\xBF\xEF\xBB\xBFKey=1\n");
  ASSERT_TRUE(SaveSettings(FileName, LoadSettings(FileName)));
  EXPECT_EQ(TIniFile(FileName).ReadString("", mark + mark + "Key", ""), "1");
  // A file that starts with a byte-order mark loses that one only.
  Write("\xEF\xBB\xBF\xEF\xBB\xBFKey=2\n");
  // Only the first mark at the very start of the file is stripped as the byte-order mark.
  EXPECT_EQ(TIniFile(FileName).ReadString("", mark + "Key", ""), "2");
}

TEST_F(SettingsFile, ByteOrderMarkIsNoPartOfTheFirstSection) {
  // The byte-order mark before the first header would otherwise make "[Form]" unreadable as a
  // section.
  Write("\xEF\xBB\xBF[Form]\r\nLeft=250\r\n");
  EXPECT_EQ(LoadSettings(FileName).Left, 250);
}

// One bad line among sound ones: the sound keys are read, and a file that could not be read whole is kept
// aside before a fresh one is written, so that nothing of the user's is lost.
TEST_F(SettingsFile, DamagedLineKeepsTheSoundKeysAndTheFileAside) {
  const QByteArray huge(1024 * 1024, 'x');
  const struct {
    const char* What;
    QByteArray Line;
    bool Damaged;
  } cases[] = {
      {"a 1 MB value", "Monitor=" + huge, true},
      {"a 1 MB key", huge + "=1", true},
      {"binary garbage", QByteArray("\x00\xff\xfe\x01GIF89a\x80", 11), true},
      {"invalid UTF-8", "Name=\xc3\x28", true},
      {"a line without a key", "=1", false},
  };
  for (const auto& c : cases) {
    // The bad line sits between sound keys of one section and before another section, so reading
    // must go on past it.
    const QByteArray text = "[Trevlin]\r\nDelay=1700\r\n" + c.Line + "\r\nMinScale=30\r\n[Alert]\r\nVolume=40\r\n";
    Write(text);
    // Cases share one file name, so a ".bad" left by the previous case would be counted wrongly.
    QFile::remove(FileName + ".bad");
    // A fresh queue per case means only this case's errors are counted; it is drained and freed
    // below.
    CreateLogQueue();
    const TSettings s = LoadSettings(FileName);
    EXPECT_EQ(s.Delay, 1700) << c.What;
    EXPECT_EQ(s.MinScale, 30) << c.What;
    EXPECT_EQ(s.Alert.Volume, 40) << c.What;
    ASSERT_TRUE(SaveSettings(FileName, s)) << c.What;
    int errors = 0;
    while (auto rec = PopQueue(LogQueue.load())) errors += rec->LogType == ltError;
    FreeLogQueue();
    QFile aside(FileName + ".bad");
    EXPECT_EQ(aside.exists(), c.Damaged) << c.What;
    if (c.Damaged) {
      ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
      EXPECT_EQ(aside.readAll(), text) << c.What;
      EXPECT_EQ(errors, 3) << c.What;  // the line when loading and when saving, and the file set aside
    }
    // A damaged line is dropped from the rewritten file, while a line without a key is kept as it
    // was.
    EXPECT_EQ(Read().contains(c.Line), !c.Damaged) << c.What;
    EXPECT_EQ(LoadSettings(FileName).Delay, 1700) << c.What;
  }
}

TEST_F(SettingsFile, UnwritableFileIsReported) {
  // The folder does not exist, so the file cannot be created and SaveSettings returns false.
  EXPECT_FALSE(SaveSettings(Folder.filePath("missing-folder/x.ini"), TSettings{}));
}

}  // namespace

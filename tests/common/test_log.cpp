/*
 * Tests the log writer inside a temporary folder. AddLog and AddErrorLog queue records, and each
 * record reaches a file named after its kind, such as NTP.log or Error.log, only when
 * WriteQueuedLogs runs. While Terminating is set, or when no queue exists, each line is written at
 * once and its two texts are joined with '-' instead of ':'. The fixture points the folders at the
 * temporary directory and creates the queue before each test, then frees it afterwards. This way
 * every test starts with an empty queue and with Terminating false.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <thread>
#include <vector>

#include "Folders.h"
#include "Globals.h"
#include "Log.h"
#include "TextLines.h"

namespace {

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    // Points the log folder at the temporary directory, so every file the tests read lies inside
    // Dir.
    InitFolderFor(Dir.path(), QStringLiteral("TrevlinTest"));
    // Cleared here and again in TearDown because some tests set it to true.
    Terminating = false;
    CreateLogQueue();
  }
  void TearDown() override {
    FreeLogQueue();
    Terminating = false;
  }
  // Reads one log file from Dir and returns an empty list when the file is absent. On the way it
  // checks that the file has no UTF-8 byte order mark and ends with CRLF.
  QStringList Lines(const QString& file) const {
    QFile f(Dir.path() + u'/' + file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith("\r\n"));
    return SplitLines(QString::fromUtf8(bytes));
  }
  // The text after the "yyyy/mm/dd hh:nn:ss-" stamp, which is checked on the way.
  static QString Body(const QString& line) {
    static const QRegularExpression stamp(QStringLiteral("^\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d-"));
    EXPECT_TRUE(stamp.match(line).hasMatch()) << line.toStdString();
    // The stamp is 19 characters ("yyyy/mm/dd" 10, a space, "hh:nn:ss" 8) plus the hyphen, so the
    // body starts at index 20.
    return line.mid(20);
  }
  // QTemporaryDir removes the directory and its files when the fixture is destroyed.
  QTemporaryDir Dir;
};

}  // namespace

TEST_F(LogTest, QueuedRecordsReachTheirFilesOnlyWhenWritten) {
  AddLog(ltNTP, QStringLiteral("NTPClient start"), QString());
  AddLog(ltNetError, QStringLiteral("THTTPAccess.AccessNow"), QStringLiteral("Retry Error: Not Found"));
  AddErrorLog(QStringLiteral("THTTPAccess.Execute"), QStringLiteral("boom"));
  // Nothing reaches the disk before WriteQueuedLogs.
  EXPECT_TRUE(Lines(QStringLiteral("NTP.log")).isEmpty());
  WriteQueuedLogs();
  EXPECT_EQ(Lines(QStringLiteral("NTP.log")).size(), 1);
  EXPECT_EQ(Body(Lines(QStringLiteral("NTP.log")).value(0)), QStringLiteral("NTPClient start"));
  // A queued record joins its two texts with ':'; an empty second text adds nothing, as the NTP
  // line shows.
  EXPECT_EQ(Body(Lines(QStringLiteral("NetError.log")).value(0)),
            QStringLiteral("THTTPAccess.AccessNow:Retry Error: Not Found"));
  EXPECT_EQ(Body(Lines(QStringLiteral("Error.log")).value(0)), QStringLiteral("THTTPAccess.Execute:boom"));
  // Only kinds that had records get a file.
  EXPECT_FALSE(QFile::exists(Dir.path() + QStringLiteral("/Debug.log")));
}

TEST_F(LogTest, WhileStoppingLinesAreWrittenAtOnceWithAHyphen) {
  Terminating = true;
  AddErrorLog(QStringLiteral("THTTPAccess.Execute"), QStringLiteral("late"));
  AddLog(ltInfo, QStringLiteral("alone"), QString());
  EXPECT_EQ(Body(Lines(QStringLiteral("Error.log")).value(0)), QStringLiteral("THTTPAccess.Execute-late"));
  // In direct mode the hyphen is written even when the second text is empty.
  EXPECT_EQ(Body(Lines(QStringLiteral("Info.log")).value(0)), QStringLiteral("alone-"));
}

TEST_F(LogTest, WithoutAQueueLinesAreWrittenDirectly) {
  // TearDown frees the queue a second time, so this test also shows that FreeLogQueue can be
  // called twice.
  FreeLogQueue();
  AddLog(ltDebug, QStringLiteral("GetEstShindo"), QStringLiteral("38.3"));
  EXPECT_EQ(Body(Lines(QStringLiteral("Debug.log")).value(0)), QStringLiteral("GetEstShindo-38.3"));
}

TEST_F(LogTest, RecordsLeftInTheQueueAtShutdownAreDiscarded) {
  AddErrorLog(QStringLiteral("x"), QStringLiteral("never written"));
  // Freeing the queue drops its pending records, and a later write finds nothing to write.
  FreeLogQueue();
  WriteQueuedLogs();
  EXPECT_FALSE(QFile::exists(Dir.path() + QStringLiteral("/Error.log")));
}

TEST_F(LogTest, ALineBreakInAMessageCannotForgeALine) {
  AddErrorLog(QStringLiteral("TEEWAccess.ParseJson"), QStringLiteral("bad\r\n2023/09/06 00:00:00-forged\nline"));
  WriteQueuedLogs();
  const QStringList lines = Lines(QStringLiteral("Error.log"));
  ASSERT_EQ(lines.size(), 1);
  // Each CR and each LF becomes a space, so "\r\n" gives two spaces and the forged stamp stays
  // inside the single line.
  EXPECT_EQ(Body(lines[0]), QStringLiteral("TEEWAccess.ParseJson:bad  2023/09/06 00:00:00-forged line"));
}

TEST_F(LogTest, RecordsFromManyThreadsKeepQueueOrder) {
  constexpr int threads = 4, perThread = 200;
  std::vector<std::thread> writers;
  for (int t = 0; t < threads; ++t)
    writers.emplace_back([t] {
      // Threads may interleave freely, but each thread's numbers 0 to 199 must appear in rising
      // order.
      for (int i = 0; i < perThread; ++i) AddLog(ltInfo, QStringLiteral("T%1").arg(t), QString::number(i));
    });
  for (std::thread& w : writers) w.join();
  WriteQueuedLogs();
  const QStringList lines = Lines(QStringLiteral("Info.log"));
  ASSERT_EQ(lines.size(), threads * perThread);
  std::vector<int> next(threads, 0);
  for (const QString& line : lines) {
    const QStringList parts = Body(line).split(u':');
    // "T3" becomes 3, the index into next.
    const int t = parts[0].mid(1).toInt();
    EXPECT_EQ(parts[1].toInt(), next[t]++) << "thread " << t << " out of order";
  }
}

TEST_F(LogTest, AnUnwritableFileLosesItsLinesOnly) {
  // A folder named Error.log cannot be opened as a file, yet the NTP line must still be written.
  ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("Error.log")));  // a folder where the file should be
  AddErrorLog(QStringLiteral("lost"), QStringLiteral("line"));
  AddLog(ltNTP, QStringLiteral("kept"), QString());
  WriteQueuedLogs();
  EXPECT_EQ(Body(Lines(QStringLiteral("NTP.log")).value(0)), QStringLiteral("kept"));
}

TEST_F(LogTest, UnknownKindsAndEmptyDirectTextsAreDropped) {
  TLogRec rec;
  rec.LogType = static_cast<TLogType>(9);
  rec.Message1 = QStringLiteral("x");
  // WriteLogRec writes a single record without the queue. An unknown kind, a null record, an empty
  // direct text and an unknown direct kind each create no file.
  WriteLogRec(&rec);
  WriteLogRec(nullptr);
  WriteLogDirect(ltError, QString());
  WriteLogDirect(static_cast<TLogType>(7), QStringLiteral("x"));
  EXPECT_TRUE(QDir(Dir.path()).entryList({QStringLiteral("*.log")}, QDir::Files).isEmpty());
}

TEST_F(LogTest, ARecordWithoutATimeIsStampedWhenWritten) {
  TLogRec rec;
  rec.LogType = ltAlert;
  rec.Message1 = QStringLiteral("a");
  rec.Message2 = QStringLiteral("b");
  WriteLogRec(&rec);
  const QString line = Lines(QStringLiteral("Alert.log")).value(0);
  EXPECT_EQ(Body(line), QStringLiteral("a:b"));
  // A record whose time was never set must not carry a 1899 year; it is stamped with the time it
  // is written.
  EXPECT_FALSE(line.startsWith(QStringLiteral("1899")));
}

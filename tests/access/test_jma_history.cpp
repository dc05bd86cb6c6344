/*
 * Exercises TJmaHistory, the SQLite store of JMA documents and folded events, in a temporary
 * folder: adding and folding documents, listing and pruning events, remembering fetched addresses,
 * the tsunami state, and recovery from unusable, locked or half-written files. TRawConnection
 * opens a second plain QSQLITE connection to the same file, so a test can read tables directly or
 * hold the locks the history must cope with. JmaHistoryTest points the program's folders at the
 * temporary directory, where Error.log and files kept aside are checked. The last tests check that
 * the JSON forms of documents and event details round-trip.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "Folders.h"
#include "JmaDocBuilder.h"
#include "JmaHistory.h"
#include "JmaRecordJson.h"
#include "Log.h"

namespace {

using B = TJmaDocBuilder;
constexpr TJmaType VXSE51 = TJmaType::VXSE51, VXSE52 = TJmaType::VXSE52, VXSE53 = TJmaType::VXSE53,
                   VTSE41 = TJmaType::VTSE41;
// Set in the child process that dies in the middle of a write.
constexpr char DyingWriterVariable[] = "TREVLIN_JMA_DYING_WRITER";

// Minutes of the 16 o'clock hour of the test day, as in the fold tests.
TDateTime At(int minute) { return JmaTestTime(16, minute); }

// The same four documents as the fold tests, but serial 2 has 20 areas and the event id can be
// chosen.
QList<TJmaDocument> Sequence(const QString& eventId = JmaTestEventId) {
  return {B(VXSE51, At(12)).Event(eventId).Intensity(QStringLiteral("7")),
          B(VXSE52, At(13)).Event(eventId).Hypocentre(QStringLiteral("能登半島沖"), 7.4),
          B(VXSE53, At(14))
              .Event(eventId)
              .Serial(1)
              .Hypocentre(QStringLiteral("石川県能登地方"), 7.5)
              .Intensity(QStringLiteral("6+"), 3),
          B(VXSE53, At(20))
              .Event(eventId)
              .Serial(2)
              .Hypocentre(QStringLiteral("石川県能登地方"), 7.6)
              .Intensity(QStringLiteral("7"), 20)};
}

// An event of its own whose only report gives its origin time (minutes after the made-up one).
TJmaDocument EventAt(int index) {
  // Each index gets its own event id with the index padded to two digits, and every such event has
  // report time 16:20.
  TJmaDocument doc = B(VXSE53, At(20))
                         .Event(QStringLiteral("202401011610%1").arg(index, 2, 10, QLatin1Char('0')))
                         .Serial(1)
                         .Hypocentre(QStringLiteral("震央%1").arg(index), 5.0)
                         .Intensity(QStringLiteral("3"), 2);
  // The origin time is set after building, one minute per index (1/1440 of a day), so index 3 is
  // 16:13; the origin alone orders these events.
  doc.Hypocentre.OriginTime = JmaTestTime(16, 10) + index / 1440.0;
  return doc;
}

// A plain connection of the test's own beside the history's, for what the history must survive.
class TRawConnection {
 public:
  // Qt registers connections by name; "raw-" plus the path gives this one a name of its own.
  explicit TRawConnection(const QString& fileName) : FName(QStringLiteral("raw-") + fileName) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FName);
    db.setDatabaseName(fileName);
    EXPECT_TRUE(db.open());
  }
  ~TRawConnection() {
    // database(FName, false) fetches the connection without opening it again before it is closed
    // and removed.
    QSqlDatabase::database(FName, false).close();
    QSqlDatabase::removeDatabase(FName);
  }
  // A failure is reported through EXPECT with the SQL and the driver's message, and also returned.
  bool Exec(const QString& sql) {
    QSqlQuery query(QSqlDatabase::database(FName, false));
    const bool ok = query.exec(sql);
    EXPECT_TRUE(ok) << sql.toStdString() << ": " << query.lastError().text().toStdString();
    return ok;
  }
  // First column of the first row, or an invalid QVariant when the query fails or yields no row;
  // nothing is reported, so a missing table reads as invalid.
  QVariant Value(const QString& sql) {
    QSqlQuery query(QSqlDatabase::database(FName, false));
    return query.exec(sql) && query.next() ? query.value(0) : QVariant();
  }

 private:
  QString FName;
};

class JmaHistoryTest : public ::testing::Test {
 protected:
  // InitFolderFor points the program's folders at the temporary directory, where ErrorLines and
  // KeptAside look.
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    InitFolderFor(Dir.path(), QStringLiteral("TrevlinTest"));
    WriteQueuedLogs();
  }
  QString File() const { return Dir.filePath(QStringLiteral("JmaHistory.sqlite")); }
  // Queued logs are written first; Error.log is split on CRLF with empty pieces dropped, and a
  // missing log reads as no errors.
  QStringList ErrorLines() const {
    WriteQueuedLogs();
    QFile file(Dir.filePath(QStringLiteral("Error.log")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  }
  // Files the history set aside are found by the pattern JmaHistory.sqlite.bad-*.
  QStringList KeptAside() const {
    return QDir(Dir.path()).entryList({QStringLiteral("JmaHistory.sqlite.bad-*")}, QDir::Files);
  }
  static QList<QString> Ids(const QList<TJmaEvent>& events) {
    QList<QString> ids;
    for (const TJmaEvent& event : events) ids.append(event.EventId);
    return ids;
  }
  QTemporaryDir Dir;
};

// The first history is destroyed at the end of the block, so the second one reads everything back
// from the file.
TEST_F(JmaHistoryTest, KeepsEventsAndDocumentsAcrossARestart) {
  {
    TJmaHistory history(File());
    ASSERT_TRUE(history.IsOpen());
    std::optional<TJmaEvent> added;
    for (const TJmaDocument& doc : Sequence()) added = history.Add(doc, QByteArray("<Report/>"));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->Magnitude, 7.6);
    EXPECT_EQ(added->Intensity.value(0).Areas.size(), 20);
    // The tsunami-only document has its own event id and an empty raw body.
    history.Add(B(VTSE41, At(25)).Event(QStringLiteral("20240101161500")).Tsunami({{"360", "53"}}), {});
    history.MarkFetched(QStringLiteral("http://127.0.0.1/a.xml"), true, At(30));
    history.MarkFetched(QStringLiteral("http://127.0.0.1/broken.xml"), false, At(30));
  }
  TJmaHistory history(File());
  ASSERT_TRUE(history.IsOpen());
  // A plain connection reads the schema version the history stored.
  EXPECT_EQ(TRawConnection(File()).Value(QStringLiteral("PRAGMA user_version")).toInt(), 1);

  const QList<TJmaEvent> events = history.Events(10);
  // The tsunami-only event is listed by its first report (16:25), after the 16:10 origin.
  EXPECT_EQ(Ids(events), (QList<QString>{QStringLiteral("20240101161500"), JmaTestEventId}));
  const TJmaEvent& summary = events[1];
  EXPECT_EQ(summary.Region, QStringLiteral("石川県能登地方"));
  EXPECT_EQ(summary.MaxInt, QStringLiteral("7"));
  EXPECT_EQ(summary.Magnitude, 7.6);
  EXPECT_EQ(summary.DepthKm, 10.0);
  EXPECT_EQ(summary.LastTitle, QStringLiteral("VXSE53"));
  EXPECT_TRUE(summary.Intensity.isEmpty());  // summaries come without details
  EXPECT_EQ(events[0].TsunamiCategories, QStringList{QStringLiteral("大津波警報")});
  EXPECT_EQ(events[0].TsunamiLevel, TJmaTsunamiLevel::MajorWarning);
  // The tsunami-only event has no magnitude.
  EXPECT_FALSE(events[0].Magnitude);

  // Event() loads full details, unlike Events(), so the 20 areas come back here; an unknown id
  // gives no event.
  const std::optional<TJmaEvent> event = history.Event(JmaTestEventId);
  ASSERT_TRUE(event);
  ASSERT_EQ(event->Intensity.size(), 1);
  EXPECT_EQ(event->Intensity[0].Areas.size(), 20);
  EXPECT_EQ(event->Intensity[0].Areas[0].Cities[0].Condition, QStringLiteral("震度５弱以上未入電"));
  EXPECT_EQ(event->Intensity[0].Areas[19].Cities[0].Stations[0].Name, QStringLiteral("観測点19＊"));
  EXPECT_FALSE(history.Event(QStringLiteral("19990101000000")));

  // The event's four documents come back oldest first, with their serials and URLs.
  const QList<TJmaDocument> docs = history.Documents(JmaTestEventId);
  ASSERT_EQ(docs.size(), 4);
  EXPECT_EQ(docs[0].Type, VXSE51);
  EXPECT_EQ(docs[3].Serial, 2);
  EXPECT_EQ(docs[3].Url, Sequence()[3].Url);

  // WasFetched is true after a failed fetch as well as after a successful one.
  EXPECT_TRUE(history.WasFetched(QStringLiteral("http://127.0.0.1/a.xml")));
  EXPECT_TRUE(history.WasFetched(QStringLiteral("http://127.0.0.1/broken.xml")));
  EXPECT_FALSE(history.WasFetched(QStringLiteral("http://127.0.0.1/new.xml")));
  EXPECT_EQ(history.Tsunami(At(30)).Level, TJmaTsunamiLevel::MajorWarning);
  // No error was logged along the way.
  EXPECT_TRUE(ErrorLines().isEmpty()) << ErrorLines().join(u'\n').toStdString();
}

TEST_F(JmaHistoryTest, AddFoldsEveryDocumentOfTheEventOnce) {
  TJmaHistory history(File());
  const QList<TJmaDocument> docs = Sequence();
  for (const TJmaDocument& doc : docs) history.Add(doc, {});
  // The same document fetched twice is kept once and changes nothing.
  EXPECT_EQ(history.Add(docs[1], {})->Magnitude, 7.6);
  // Re-adding docs[1] still gives M7.6 from serial 2, and the store keeps four documents.
  EXPECT_EQ(history.Documents(JmaTestEventId).size(), 4);

  // The serial-3 cancel gives M7.4 and one area, as in the fold tests.
  const std::optional<TJmaEvent> cancelled = history.Add(B(VXSE53, At(30)).Serial(3).Cancel(), {});
  ASSERT_TRUE(cancelled);
  EXPECT_EQ(cancelled->Magnitude, 7.4);
  EXPECT_EQ(cancelled->Intensity.value(0).Areas.size(), 1);
  EXPECT_EQ(history.Event(JmaTestEventId)->Region, QStringLiteral("能登半島沖"));
  // The documents table marks one row per type as current, and for VXSE53 that row is the serial-3
  // cancel.
  EXPECT_EQ(TRawConnection(File()).Value(QStringLiteral("SELECT group_concat(type || '/' || serial, ' ') FROM "
                                                        "documents WHERE current = 1 ORDER BY id")),
            QStringLiteral("VXSE51/0 VXSE52/0 VXSE53/3"));

  // Once VXSE51 and VXSE52 are cancelled too, the stored event reads as withdrawn.
  for (const TJmaDocument doc : {B(VXSE51, At(31)).Cancel(), B(VXSE52, At(31)).Cancel()}) history.Add(doc, {});
  EXPECT_TRUE(history.Event(JmaTestEventId)->Withdrawn);

  // A document without an event id is refused: Add returns no event and no event is listed.
  TJmaDocument noEvent = docs[0];
  noEvent.EventId.clear();
  EXPECT_FALSE(history.Add(noEvent, {}));
  EXPECT_EQ(history.Events(10).size(), 1);
}

// Events go in out of order; Prune(3) keeps the three latest origins, 4, 3 and 2, deletes the
// documents of the rest and leaves 3 document rows.
TEST_F(JmaHistoryTest, PruneKeepsTheNewestEvents) {
  TJmaHistory history(File());
  for (int i : {3, 0, 4, 1, 2}) history.Add(EventAt(i), {});
  history.Prune(3);
  EXPECT_EQ(Ids(history.Events(10)), (QList<QString>{EventAt(4).EventId, EventAt(3).EventId, EventAt(2).EventId}));
  EXPECT_TRUE(history.Documents(EventAt(1).EventId).isEmpty());
  EXPECT_FALSE(history.Event(EventAt(0).EventId));
  EXPECT_EQ(TRawConnection(File()).Value(QStringLiteral("SELECT count(*) FROM documents")).toInt(), 3);
  // Events(n) lists at most n events, newest first, and Prune(0) removes all events.
  EXPECT_EQ(Ids(history.Events(2)), (QList<QString>{EventAt(4).EventId, EventAt(3).EventId}));
  history.Prune(0);
  EXPECT_TRUE(history.Events(10).isEmpty());
}

// day0 is midnight of the test day and TDateTime counts days: after the mark at day 15, the day-0
// address (15 days old) is forgotten and the day-10 one (5 days old) is kept.
TEST_F(JmaHistoryTest, FetchedAddressesAreForgottenAfterTwoWeeks) {
  TJmaHistory history(File());
  const TDateTime day0 = JmaTestTime(0, 0);
  history.MarkFetched(QStringLiteral("old"), true, day0);
  history.MarkFetched(QStringLiteral("recent"), false, day0 + 10);
  history.MarkFetched(QStringLiteral("now"), true, day0 + 15);
  EXPECT_FALSE(history.WasFetched(QStringLiteral("old")));
  EXPECT_TRUE(history.WasFetched(QStringLiteral("recent")));
  EXPECT_TRUE(history.WasFetched(QStringLiteral("now")));
}

TEST_F(JmaHistoryTest, TsunamiInForceFromTheStore) {
  TJmaHistory history(File());
  history.Add(B(VTSE41, At(20)).Tsunami({{"360", "51"}, {"361", "62"}}), {});
  history.Add(B(VTSE41, At(21)).Event(QStringLiteral("20240101162100")).Training().Tsunami({{"500", "53"}}), {});
  // The real warning on 360 and 361 is in force at 16:30, with the training flag raised by the
  // exercise.
  TJmaTsunamiState state = history.Tsunami(At(30));
  EXPECT_EQ(state.Level, TJmaTsunamiLevel::Warning);
  EXPECT_EQ(state.Items.size(), 2);
  EXPECT_EQ(state.Items[0].FirstArrivalCondition, QStringLiteral("ただちに津波来襲と予測"));
  EXPECT_TRUE(state.Training);
  // Three days after the reports nothing is in force.
  EXPECT_EQ(history.Tsunami(At(20) + 3).Level, TJmaTsunamiLevel::None);

  // A newer forecast holding only sea-level changes ends the state.
  history.Add(B(VTSE41, At(40)).Tsunami({{"360", "73"}, {"361", "72"}}), {});
  state = history.Tsunami(At(45));
  EXPECT_EQ(state.Level, TJmaTsunamiLevel::None);
  EXPECT_TRUE(state.Items.isEmpty());
}

// Each case writes a file the history cannot use; the history keeps it aside untouched and starts anew.
TEST_F(JmaHistoryTest, AnUnusableFileIsKeptAside) {
  // Make writes the unusable file at the given path before the history opens it.
  struct TCase {
    const char* Name;
    std::function<void(const QString&)> Make;
  } const cases[] = {
      {"not SQLite",
       [](const QString& file) {
         QFile f(file);
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         f.write(QByteArray(8192, 'x'));
       }},
      {"damaged pages",
       [](const QString& file) {
         {
           // Thirty events with 3000-byte bodies make the file larger than 40000 bytes, which the
           // check below requires.
           TJmaHistory history(file);
           for (int i = 0; i < 30; ++i) history.Add(EventAt(i), QByteArray(3000, 'r'));
         }
         QFile f(file);
         ASSERT_TRUE(f.open(QIODevice::ReadWrite));
         ASSERT_GT(f.size(), 40000);
         // Overwriting 16384 bytes from offset 8192 damages pages past the start of the file and
         // leaves the header as written.
         f.seek(8192);
         f.write(QByteArray(16384, '\xA5'));
       }},
      {"a newer version",
       [](const QString& file) {
         // A schema version of 99, above the 1 the history stores.
         TRawConnection raw(file);
         raw.Exec(QStringLiteral("CREATE TABLE events(x)"));
         raw.Exec(QStringLiteral("PRAGMA user_version = 99"));
       }},
      {"another program's tables",
       [](const QString& file) { TRawConnection(file).Exec(QStringLiteral("CREATE TABLE notes(text)")); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case starts from an empty directory, so KeptAside sees only its own file.
    QDir(Dir.path()).removeRecursively();
    QDir().mkpath(Dir.path());
    c.Make(File());
    QFile original(File());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // The bytes are read before the history opens the file, so the kept copy can be compared with
    // them.
    const QByteArray bytes = original.readAll();
    original.close();

    // The history must start a fresh store that accepts a document, keep exactly one bad-* copy
    // identical to the file, and log one error naming that copy.
    TJmaHistory history(File());
    ASSERT_TRUE(history.IsOpen());
    EXPECT_TRUE(history.Events(100).isEmpty());
    EXPECT_TRUE(history.Add(Sequence()[0], {}));
    const QStringList kept = KeptAside();
    ASSERT_EQ(kept.size(), 1);
    QFile keptFile(Dir.filePath(kept[0]));
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(keptFile.readAll(), bytes);
    const QStringList errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(kept[0])) << errors[0].toStdString();
  }
}

// A busy file is sound: it stays where it is, and the history opens it once it is free.
TEST_F(JmaHistoryTest, AFileLockedBeyondTheBusyTimeStaysAndOpensOnceFree) {
  {
    TJmaHistory first(File());
    ASSERT_TRUE(first.Add(Sequence()[0], {}));
  }
  auto holder = std::make_unique<TRawConnection>(File());
  // In rollback journal mode, BEGIN EXCLUSIVE followed by a write holds a lock that keeps the
  // history from reading the file at all.
  holder->Exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
  holder->Exec(QStringLiteral("BEGIN EXCLUSIVE"));
  holder->Exec(QStringLiteral("CREATE TABLE held(x)"));
  TJmaHistory history(File());
  // Opening fails, the file is not set aside, and calling EnsureOpen again adds no error line.
  EXPECT_FALSE(history.IsOpen());
  EXPECT_FALSE(history.EnsureOpen());
  EXPECT_TRUE(KeptAside().isEmpty());
  EXPECT_EQ(ErrorLines().size(), 1);  // once, however often it is tried
  holder->Exec(QStringLiteral("ROLLBACK"));
  holder.reset();
  // After the lock is released, EnsureOpen succeeds and finds the event written earlier.
  EXPECT_TRUE(history.EnsureOpen());
  EXPECT_EQ(history.Events(10).size(), 1);
}

// The window and the polling thread open a new file at the same moment: both end up with one history.
TEST_F(JmaHistoryTest, TwoConnectionsCreatingTheFileAtOnceShareIt) {
  // Five rounds, each from a missing file, with a history created on a second thread and on this
  // one at once; both must open.
  for (int round = 0; round < 5; ++round) {
    QFile::remove(File());
    std::atomic<bool> otherOpen{false};
    std::thread other([&] {
      TJmaHistory history(File());
      otherOpen = history.IsOpen();
    });
    TJmaHistory history(File());
    other.join();
    EXPECT_TRUE(history.IsOpen());
    EXPECT_TRUE(otherOpen.load());
  }
  EXPECT_TRUE(KeptAside().isEmpty());
  EXPECT_TRUE(ErrorLines().isEmpty()) << ErrorLines().join(u'\n').toStdString();
}

TEST_F(JmaHistoryTest, AFailingWriteIsLoggedOnceAndLeavesNothingHalfWritten) {
  TJmaHistory history(File());
  history.Add(Sequence()[0], {});
  {
    TRawConnection writer(File());
    // BEGIN IMMEDIATE takes the write lock on the raw connection, so both Adds fail while Events
    // still reads.
    writer.Exec(QStringLiteral("BEGIN IMMEDIATE"));
    EXPECT_FALSE(history.Add(Sequence()[1], {}));
    EXPECT_FALSE(history.Add(Sequence()[2], {}));
    // Reading goes on while another connection writes.
    EXPECT_EQ(history.Events(10).size(), 1);
    writer.Exec(QStringLiteral("ROLLBACK"));
  }
  // Two failed Adds give a single error line.
  EXPECT_EQ(ErrorLines().size(), 1);
  EXPECT_EQ(history.Documents(JmaTestEventId).size(), 1);
  // Only the VXSE51 reached the store, so the event has no region until the retried VXSE52
  // succeeds.
  EXPECT_EQ(history.Event(JmaTestEventId)->Region, QString());
  EXPECT_TRUE(history.Add(Sequence()[1], {}));
  EXPECT_EQ(history.Event(JmaTestEventId)->Region, QStringLiteral("能登半島沖"));
}

// In the child: one write committed, then a large one begun on a plain connection, and the process ends
// without a word while that write is open.
[[noreturn]] void DieInTheMiddleOfAWrite(const QString& file) {
  // Neither object is deleted: _exit ends the process without running destructors, so the raw
  // connection never closes and its transaction is never rolled back.
  auto* history = new TJmaHistory(file);
  history->Add(EventAt(7), {});
  auto* raw = new TRawConnection(file);
  raw->Exec(QStringLiteral("BEGIN IMMEDIATE"));
  raw->Exec(QStringLiteral("DELETE FROM documents"));
  raw->Exec(QStringLiteral("DELETE FROM events"));
  raw->Exec(QStringLiteral("CREATE TABLE filler(x)"));
  // Larger than SQLite's page cache, so that uncommitted pages reach the WAL file.
  for (int i = 0; i < 40; ++i) raw->Exec(QStringLiteral("INSERT INTO filler VALUES(zeroblob(262144))"));
  // Exit code 3 tells the parent the child got this far.
  _exit(3);
}

TEST_F(JmaHistoryTest, AWriterThatDiesMidTransactionLeavesTheHistoryWhole) {
  // Only the child has the variable set, and there the test goes straight to dying; in the parent
  // it is unset.
  if (const QString file = qEnvironmentVariable(DyingWriterVariable); !file.isEmpty()) DieInTheMiddleOfAWrite(file);
  {
    TJmaHistory history(File());
    for (const TJmaDocument& doc : Sequence()) history.Add(doc, {});
  }
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(DyingWriterVariable), File());
  child.setProcessEnvironment(environment);
  // The child is this same test binary, filtered to this one test.
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=JmaHistoryTest.AWriterThatDiesMidTransactionLeavesTheHistoryWhole")});
  // The child has up to two minutes to finish.
  ASSERT_TRUE(child.waitForFinished(120000));
  ASSERT_EQ(child.exitStatus(), QProcess::NormalExit);
  ASSERT_EQ(child.exitCode(), 3) << child.readAllStandardOutput().toStdString();

  // Reopening must recover: EventAt(7), committed in the child, and the four documents written
  // before remain, and the filler table of the unfinished transaction is gone.
  TJmaHistory history(File());
  ASSERT_TRUE(history.IsOpen());
  EXPECT_TRUE(KeptAside().isEmpty());
  EXPECT_EQ(Ids(history.Events(10)), (QList<QString>{EventAt(7).EventId, JmaTestEventId}));
  EXPECT_EQ(history.Documents(JmaTestEventId).size(), 4);
  EXPECT_EQ(history.Event(JmaTestEventId)->Magnitude, 7.6);
  EXPECT_FALSE(TRawConnection(File())
                   .Value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'filler'"))
                   .toBool());
}

// The record leaves out the magnitude and the maximum height and gives depth 0 with the text ごく浅い,
// so absent values and zero must survive as different things.
TEST(JmaRecordJson, DocumentRoundTrip) {
  TJmaDocument doc = B(VTSE41, At(22))
                         .Serial(4)
                         .Correction()
                         .Hypocentre(QStringLiteral("石川県能登地方"), 7.6, 0)
                         .Intensity(QStringLiteral("6-"), 2)
                         .Tsunami({{"360", "53", "大津波警報：発表"}})
                         .Comment(QStringLiteral("今後の情報に注意してください。"));
  doc.HeadTitle = QStringLiteral("大津波警報・津波警報・津波注意報・津波予報");
  doc.SentText = QStringLiteral("2024-01-01T07:22:32Z");
  doc.ReportTimeText = QStringLiteral("2024-01-01T16:22:00+09:00");
  doc.Headline = QStringLiteral("大津波警報を発表しました。");
  doc.Hypocentre.Magnitude.reset();
  doc.Hypocentre.DepthText = QStringLiteral("ごく浅い");
  doc.Tsunami[0].LastCategoryCode = QStringLiteral("51");
  doc.Tsunami[0].FirstArrivalText = QStringLiteral("2024-01-01T16:22:00+09:00");
  doc.Tsunami[0].MaxHeightM.reset();
  doc.TsunamiObservations = doc.Tsunami;
  doc.BodyText = QStringLiteral("本文");

  const QJsonObject json = JmaDocumentToJson(doc);
  // The JSON is serialised to text and parsed again before being read, and converting the result
  // back must give the same JSON.
  const TJmaDocument back = JmaDocumentFromJson(QJsonDocument::fromJson(QJsonDocument(json).toJson()).object());
  EXPECT_EQ(JmaDocumentToJson(back), json);
  EXPECT_EQ(back.Type, VTSE41);
  EXPECT_EQ(back.InfoType, QStringLiteral("訂正"));
  EXPECT_EQ(back.Serial, 4);
  EXPECT_EQ(back.ReportTime, At(22));
  EXPECT_EQ(back.Hypocentre.DepthKm, 0.0);  // ごく浅い stays apart from unknown
  EXPECT_FALSE(back.Hypocentre.Magnitude);
  EXPECT_EQ(back.Prefs[0].Areas[1].Cities[0].Stations[0].Code, doc.Prefs[0].Areas[1].Cities[0].Stations[0].Code);
  EXPECT_EQ(back.Tsunami[0].LastCategoryCode, QStringLiteral("51"));
  EXPECT_FALSE(back.Tsunami[0].MaxHeightM);
  EXPECT_EQ(back.TsunamiObservations.size(), 1);
  EXPECT_EQ(back.Comments, doc.Comments);
}

// Empty text, an array, values of the wrong types, and elements of the wrong types each yield a
// document with type Other, serial 0, no hypocentre and no areas.
TEST(JmaRecordJson, DamagedJsonGivesEmptyFields) {
  const char* const texts[] = {"", "[]", "{\"type\": 5, \"serial\": \"x\", \"prefs\": {}, \"hypocentre\": []}",
                               "{\"prefs\": [1, \"a\", {\"areas\": 7}]}"};
  for (const char* text : texts) {
    const TJmaDocument doc = JmaDocumentFromJson(QJsonDocument::fromJson(text).object());
    EXPECT_EQ(doc.Type, TJmaType::Other) << text;
    EXPECT_EQ(doc.Serial, 0) << text;
    EXPECT_FALSE(doc.Hypocentre.Present) << text;
    for (const TJmaPref& pref : doc.Prefs) EXPECT_TRUE(pref.Areas.isEmpty()) << text;
  }
  // Type codes are matched exactly, and an unknown code is Other.
  EXPECT_EQ(JmaTypeOfCode(QStringLiteral("VXSE53")), VXSE53);
  EXPECT_EQ(JmaTypeOfCode(QStringLiteral("VZSE40")), TJmaType::Other);
}

// Event details carry intensity, tsunami items and comments; reading them into an empty event and
// writing them again must give the same JSON.
TEST(JmaRecordJson, EventDetailsRoundTrip) {
  TJmaEvent event = FoldJmaEvent(
      {B(VTSE41, At(20)).Tsunami({{"360", "51"}}).Intensity(QStringLiteral("5+"), 3).Comment(QStringLiteral("注意"))});
  // The intensity is replaced by the prefectures of a built VXSE53 with three areas; operator
  // TJmaDocument turns the builder into its document.
  event.Intensity = B(VXSE53, At(20)).Intensity(QStringLiteral("5+"), 3).operator TJmaDocument().Prefs;
  TJmaEvent back;
  ReadJmaEventDetails(JmaEventDetailsToJson(event), back);
  EXPECT_EQ(JmaEventDetailsToJson(back), JmaEventDetailsToJson(event));
  EXPECT_EQ(back.Intensity[0].Areas.size(), 3);
  EXPECT_EQ(back.Tsunami[0].CategoryCode, QStringLiteral("51"));
  EXPECT_EQ(back.Comments, QStringList{QStringLiteral("注意")});
}

}  // namespace

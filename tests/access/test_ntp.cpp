/*
 * Tests the SNTP pieces from the wire up: conversion between Japan time and NTP timestamps,
 * building and checking packets, the offset formula, a real UDP exchange, the offset text, the
 * exchange schedule and the client that publishes the offset. ServerAnswer builds a server reply
 * that echoes the request's transmit timestamp. TLoopbackSntpServer sends that reply back over
 * loopback UDP, so the exchange tests need no network. The NTPClientExchange fixture sets the
 * shared globals (hosts, ClockOffset, ClockSynced, the log queue) before each client test, resets
 * them afterwards, and reads the log queue back to check what the client wrote.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <future>
#include <thread>

#include "Clock.h"
#include "DateTime.h"
#include "FakeView.h"
#include "Hosts.h"
#include "Log.h"
#include "NTPClient.h"
#include "NTPSchedule.h"
#include "SntpExchange.h"
#include "SntpPacket.h"

namespace {

// TDateTime counts days, so one second is 1/86400 of a day; every offset and skew below is a
// multiple of it.
constexpr double Second = 1.0 / 86400.0;
using TEdit = std::function<void(QByteArray&)>;

// A server's answer to Request from a clock Skew days ahead of ours, altered by Edit.
QByteArray ServerAnswer(const QByteArray& request, double skew, const TEdit& edit = {}) {
  QByteArray answer(SntpPacketSize, '\0');
  // The first byte packs leap indicator 0, version 4 and mode 4 (server) into bits 7-6, 5-3 and
  // 2-0.
  answer[0] = static_cast<char>((0 << 6) | (4 << 3) | 4);
  // Stratum 2 is one the checks accept, unlike the 0 and 16 used in the validity cases.
  answer[1] = 2;
  // The originate timestamp (bytes 24-31) echoes the request's transmit timestamp (bytes 40-47),
  // which is how the client matches the answer to its own request.
  answer.replace(24, 8, request.mid(40, 8));
  const TNtpTimestamp now = JapanTimeToNtpTimestamp(JapanNow() + skew);
  // The receive (32) and transmit (40) timestamps get the same moment, written big-endian: byte i
  // takes bits 56-8i up to 63-8i of the 64-bit value.
  for (int field : {32, 40})
    for (int i = 0; i < 8; ++i) answer[field + i] = static_cast<char>(now >> (56 - 8 * i));
  // Edit runs last, so a case can overwrite any field, the echoed originate included.
  if (edit) edit(answer);
  return answer;
}

// A one-shot SNTP server on a loopback UDP port: answers the first request with Answer(request).
class TLoopbackSntpServer {
 public:
  explicit TLoopbackSntpServer(std::function<QByteArray(const QByteArray&)> answer) : FAnswer(std::move(answer)) {
    FSocket = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(FSocket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // Binding to port 0 lets the kernel choose a free port, and getsockname reads back which one
    // it chose.
    socklen_t length = sizeof address;
    ::getsockname(FSocket, reinterpret_cast<sockaddr*>(&address), &length);
    FPort = ntohs(address.sin_port);
    // The thread starts last, once FSocket and FPort are set, because Serve reads them.
    FThread = std::thread([this] { Serve(); });
  }
  // Joining can block for up to Serve's 5 s poll if no request ever comes; the socket is closed
  // only after the thread has stopped using it.
  ~TLoopbackSntpServer() {
    FThread.join();
    ::close(FSocket);
  }
  int Port() const { return FPort; }

 private:
  void Serve() {
    pollfd wait{FSocket, POLLIN, 0};
    // Gives up after 5 s without a request, or on a poll error.
    if (::poll(&wait, 1, 5000) <= 0) return;
    QByteArray request(512, '\0');
    sockaddr_in from{};
    socklen_t length = sizeof from;
    const ssize_t got =
        ::recvfrom(FSocket, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
    if (got <= 0) return;
    // Answer sees the request cut to the number of bytes actually received.
    const QByteArray answer = FAnswer(request.left(got));
    // An empty answer sends nothing, which makes the server silent and leaves the client to run
    // into its timeout.
    if (!answer.isEmpty())
      ::sendto(FSocket, answer.constData(), answer.size(), 0, reinterpret_cast<sockaddr*>(&from), length);
  }
  std::function<QByteArray(const QByteArray&)> FAnswer;
  int FSocket = -1;
  int FPort = 0;
  std::thread FThread;
};

TEST(SntpPacket, TimestampsOfOurClock) {
  // The Unix epoch is 2208988800 s after the NTP epoch; our clock reads Japan time.
  EXPECT_EQ(JapanTimeToNtpTimestamp(EncodeDateTime(1970, 1, 1, 9, 0, 0)) >> 32, 2208988800u);
  // Both dates round-trip to the millisecond, including one after 2036, when the 32-bit NTP
  // seconds field wraps.
  for (const TDateTime t : {EncodeDateTime(2026, 12, 12, 13, 45, 6, 789), EncodeDateTime(2040, 1, 1, 0, 0, 0, 500)})
    EXPECT_EQ(DateTimeToMilliseconds(NtpTimestampToJapanTime(JapanTimeToNtpTimestamp(t))), DateTimeToMilliseconds(t));
}

TEST(SntpPacket, Request) {
  // The given value lands unchanged in the transmit field at bytes 40-47, which a server echoes
  // back as the originate timestamp.
  const QByteArray request = BuildSntpRequest(0x0123456789ABCDEFull);
  ASSERT_EQ(request.size(), SntpPacketSize);
  EXPECT_EQ(static_cast<std::uint8_t>(request[0]), 0x23);  // version 4, client
  EXPECT_EQ(request.mid(40, 8), QByteArray::fromHex("0123456789ABCDEF"));
}

TEST(SntpPacket, ValidityTests) {
  // Sent is the request's transmit time; SntpAnswerFault compares the answer's originate timestamp
  // against it.
  const TNtpTimestamp sent = JapanTimeToNtpTimestamp(JapanNow());
  const QByteArray request = BuildSntpRequest(sent);
  // Each case edits a plain answer and says whether it should be found faultless: 0x25 is version
  // 4 mode 5, 0xE4 sets leap indicator 3 with mode 4, and flipping the low bit of byte 31 spoils
  // the echoed originate.
  const std::vector<std::tuple<const char*, TEdit, bool>> cases = {
      {"plain answer", {}, true},
      {"broadcast mode", [](QByteArray& a) { a[0] = 0x25; }, true},
      {"alarm condition", [](QByteArray& a) { a[0] = static_cast<char>(0xE4); }, false},
      {"client mode", [](QByteArray& a) { a[0] = 0x23; }, false},
      {"stratum 0", [](QByteArray& a) { a[1] = 0; }, false},
      {"stratum 16", [](QByteArray& a) { a[1] = 16; }, false},
      {"zero transmit", [](QByteArray& a) { a.replace(40, 8, QByteArray(8, '\0')); }, false},
      {"foreign originate", [](QByteArray& a) { a[31] = static_cast<char>(a[31] ^ 1); }, false},
  };
  for (const auto& [name, edit, valid] : cases) {
    TSntpAnswer answer;
    // Every case decodes; faults are found in a separate step, so a decoded answer is not yet a
    // usable one.
    ASSERT_TRUE(DecodeSntpAnswer(ServerAnswer(request, 0, edit), answer)) << name;
    EXPECT_EQ(SntpAnswerFault(answer, sent).isEmpty(), valid) << name;
  }
  TSntpAnswer answer;
  // Length is checked while decoding, before any fault test, so a 47-byte buffer is refused there.
  EXPECT_FALSE(DecodeSntpAnswer(QByteArray(47, '\x24'), answer));
}

TEST(SntpPacket, Offset) {
  // Server 2 s ahead, 40 ms each way.
  const TDateTime t1 = 46000.5;
  // With these four times, ((T2-T1)+(T3-T4))/2 = (2.04 + 1.96)/2 = 2.0 s, and the round trip
  // (T4-T1)-(T3-T2) = 0.09 - 0.01 = 0.08 s, split as 40 ms each way.
  EXPECT_NEAR(SntpClockOffset(t1, t1 + 2.04 * Second, t1 + 2.05 * Second, t1 + 0.09 * Second) / Second, 2.0, 1e-6);
}

TEST(SntpExchange, LoopbackServer) {
  {
    // Each block has its own server, so the destructor joins that server's thread before the next
    // block starts.
    TLoopbackSntpServer server([](const QByteArray& request) { return ServerAnswer(request, 2 * Second); });
    const TSntpResult result = SntpExchange("127.0.0.1", server.Port(), 5000);
    ASSERT_TRUE(result.Valid) << result.Error.toStdString();
    // The 0.25 s tolerance leaves room for the real round trip and scheduling on loopback.
    EXPECT_NEAR(result.Offset / Second, 2.0, 0.25);
  }
  {
    TLoopbackSntpServer server(
        [](const QByteArray& request) { return ServerAnswer(request, 0, [](QByteArray& a) { a[1] = 0; }); });
    const TSntpResult result = SntpExchange("127.0.0.1", server.Port(), 5000);
    EXPECT_FALSE(result.Valid);
    EXPECT_TRUE(result.Error.contains("stratum"));
  }
  {
    TLoopbackSntpServer silent([](const QByteArray&) { return QByteArray(); });
    // A 300 ms timeout; the server takes the request but replies with nothing.
    const TSntpResult result = SntpExchange("127.0.0.1", silent.Port(), 300);
    EXPECT_FALSE(result.Valid);
    EXPECT_FALSE(result.Error.isEmpty());
  }
  // Names under .invalid never resolve, so this failure comes from the lookup, not from a timeout.
  EXPECT_FALSE(SntpExchange("no-such-host.invalid", 123, 300).Valid);
}

TEST(NTPClient, OffsetText) {
  // Each case gives seconds, the behind flag and the expected text: three decimals, rounded,
  // signed by the offset, so 1.2344 gives 1.234 and 0.0016 gives 0.002.
  const std::vector<std::tuple<double, bool, const char*>> cases = {
      {0.8, true, "0.800 秒"},    {-0.8, false, "-0.800 秒"}, {61.5, true, "61.500 秒"},
      {1.2344, true, "1.234 秒"}, {0.0016, true, "0.002 秒"}, {0.0, false, "0.000 秒"},
  };
  for (const auto& [seconds, behind, text] : cases) EXPECT_EQ(FormatClockOffset(seconds * Second, behind), text);
}

// Runs the loop's turns every 100 ms of a simulated clock and returns when the exchanges happened
// (seconds after the start); Gap, when set, jumps the clock once at that second by that many seconds.
std::vector<double> ExchangeTimes(double untilSeconds, double jumpAt = -1, double jumpBy = 0) {
  const TDateTime start = EncodeDateTime(2026, 12, 12, 12, 0, 0);
  TNTPSchedule schedule(start);
  std::vector<double> times;
  double t = 0;
  while (t < untilSeconds) {
    t += 0.1;
    // The jump is applied only on the one step whose t falls in [jumpAt, jumpAt + 0.1), so it
    // happens once.
    if (jumpAt >= 0 && t >= jumpAt && t < jumpAt + 0.1) t += jumpBy;
    // The time is converted to whole milliseconds, so the schedule sees exact times.
    const TDateTime now = IncMilliSecond(start, std::llround(t * 1000));
    if (schedule.Turn(now)) {
      // Rounding to a tenth hides the error that adding 0.1 again and again builds up, so times
      // compare exactly with literals like 160.2.
      times.push_back(std::round(t * 10) / 10);
      // The schedule is told of each exchange at the moment Turn allowed it.
      schedule.ExchangeDone(now);
    }
  }
  return times;
}

TEST(NTPSchedule, DenseThenThinning) {
  // After the first exchange at 5 s, the gaps are 30, 180, 600 and then 1800 s.
  EXPECT_EQ(ExchangeTimes(4500), (std::vector<double>{5, 35, 215, 815, 2615, 4415}));
}

TEST(NTPSchedule, ClockJumpGivesAnExtraExchange) {
  // Sleeping for a minute at 100 s: the next turn notes the jump, the one after exchanges.
  const auto times = ExchangeTimes(300, 100, 60);
  // Indices 0 and 1 are the 5 s and 35 s exchanges, so index 2 is the first one after the jump.
  ASSERT_GE(times.size(), 3u);
  EXPECT_EQ(times[2], 160.2);
  // A jump 10 s after an exchange waits until more than 15 whole seconds have passed.
  const auto early = ExchangeTimes(60, 45, 1);
  ASSERT_GE(early.size(), 3u);
  // The jump at 45 s puts the clock at 46 s; the extra exchange comes at 51 s, 16 s after the 35 s
  // one, instead of the regular 215 s.
  EXPECT_EQ(early[2], 51.0);
}

class NTPClientExchange : public ::testing::Test {
 protected:
  // A host is set so the client has a server to name; ClockOffset starts at 0.25 s so a test can
  // see whether the client changed it.
  void SetUp() override {
    THosts hosts;
    hosts.Ntp = "ntp.test";
    SetHosts(hosts);
    ClockOffset = 0.25 * Second;
    ClockSynced = false;
    // The log queue must exist before the client writes its start line.
    CreateLogQueue();
  }
  // These globals are shared by all tests, so each one is put back.
  void TearDown() override {
    SetHosts({});
    ClockOffset = 0;
    ClockSynced = false;
    FreeLogQueue();
  }
  // Drains the queue, joining the two message parts with a colon, the way the expected strings are
  // written.
  std::vector<std::pair<TLogType, QString>> Logs() {
    std::vector<std::pair<TLogType, QString>> lines;
    while (auto rec = PopQueue(LogQueue.load())) lines.emplace_back(rec->LogType, rec->Message1 + ":" + rec->Message2);
    return lines;
  }
  TFakeView View;
};

TEST_F(NTPClientExchange, ValidTimeIsPublished) {
  // The client takes the exchange as a function; this one returns a valid result 0.8 s ahead.
  TNTPClient client(&View, [](const QString&, int, int) {
    TSntpResult r;
    r.Valid = true;
    r.Offset = 0.8 * Second;
    r.ServerTime = JapanNow() + 0.8 * Second;
    return r;
  });
  client.DoNow();
  EXPECT_DOUBLE_EQ(ClockOffset.load(), 0.8 * Second);
  EXPECT_TRUE(ClockSynced.load());
  EXPECT_EQ(client.AdjustedCount(), 1);
  ASSERT_EQ(View.NTPDisplays.size(), 1u);
  EXPECT_EQ(View.NTPDisplays[0].Offset, "0.800 秒");
  EXPECT_EQ(View.NTPDisplays[0].Count, "1");
  const auto logs = Logs();
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_EQ(logs[0], std::make_pair(ltNTP, QString("NTPClient start:")));
  EXPECT_EQ(logs[1], std::make_pair(ltNTP, QString("TNTPClient.DoNow:adjusted clock")));
}

TEST_F(NTPClientExchange, NoValidTimeChangesNothing) {
  TNTPClient client(&View, [](const QString&, int, int) {
    TSntpResult r;
    // Offset is set but Valid is not, so the 5 s must not reach ClockOffset.
    r.Offset = 5 * Second;
    r.Error = "stratum 0 unusable";
    return r;
  });
  client.DoNow();
  EXPECT_DOUBLE_EQ(ClockOffset.load(), 0.25 * Second);
  EXPECT_FALSE(ClockSynced.load());
  EXPECT_EQ(client.AdjustedCount(), 0);
  EXPECT_TRUE(View.NTPDisplays.empty());
  const auto logs = Logs();
  ASSERT_EQ(logs.size(), 2u);
  // The exchange's error text is logged as a network error after the start line.
  EXPECT_EQ(logs[1], std::make_pair(ltNetError, QString("TNTPClient.DoNow:stratum 0 unusable")));
}

TEST_F(NTPClientExchange, TerminateDuringAnExchangeEndsItQuietly) {
  // The server fulfils this when the request arrives, so Terminate below comes while the client is
  // waiting for an answer.
  std::promise<void> asked;
  TLoopbackSntpServer silent([&](const QByteArray&) {
    asked.set_value();
    return QByteArray();
  });
  THosts hosts;
  hosts.Ntp = "127.0.0.1";
  hosts.NtpPort = silent.Port();
  SetHosts(hosts);
  // Without an exchange function, the client exchanges with the host and port given to SetHosts.
  TNTPClient client(&View);
  std::thread exchange([&] { client.DoNow(); });
  asked.get_future().wait();
  client.Terminate();
  exchange.join();
  // Nothing is published and no error line is logged.
  EXPECT_FALSE(ClockSynced.load());
  EXPECT_EQ(client.AdjustedCount(), 0);
  EXPECT_EQ(Logs().size(), 1u);  // only the start line
}

}  // namespace

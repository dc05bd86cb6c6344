/*
 * Answers SNTP client requests on a loopback UDP socket from a background thread, stamping each
 * reply with the supplied clock and letting the fault callback distort it. Start binds the socket
 * and launches Serve. Stop raises the atomic flag, joins the thread and only then closes the
 * socket, so the socket stays open while Serve still polls it. JapanTimeToNtp and NtpToJapanTime
 * convert between Japan time and 32.32 NTP timestamps for these replies.
 */
#include "SntpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstring>

#include "DateTime.h"

namespace {

constexpr int PacketSize = 48;
// 1900-01-01 as milliseconds since 1899-12-30, the day count's origin.
constexpr std::int64_t NtpEpochMs = 2LL * 86400000;
// Japan time runs nine hours ahead of UTC, so this is subtracted before counting seconds from the
// NTP epoch.
constexpr std::int64_t JapanOffsetMs = 9LL * 3600000;
// Bounds how long Stop waits for Serve to notice FStopping.
constexpr int PollMs = 50;

// Writes most significant byte first, the network order every NTP field uses.
void PutTimestamp(std::uint8_t* at, std::uint64_t ts) {
  for (int i = 0; i < 8; ++i) at[i] = static_cast<std::uint8_t>(ts >> (56 - 8 * i));
}

void PutWord(std::uint8_t* at, std::uint32_t w) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(w >> (24 - 8 * i));
}

}  // namespace

// Splits milliseconds into whole seconds and a 32-bit binary fraction: 1500 ms gives seconds 1 and
// fraction (500 << 32) / 1000 = 0x80000000.
std::uint64_t JapanTimeToNtp(TDateTime japanTime) {
  const std::int64_t ms = DateTimeToMilliseconds(japanTime) - JapanOffsetMs - NtpEpochMs;
  const std::uint64_t seconds = static_cast<std::uint64_t>(ms / 1000);
  const std::uint64_t fraction = (static_cast<std::uint64_t>(ms % 1000) << 32) / 1000;
  return (seconds << 32) | fraction;
}

// Inverse of JapanTimeToNtp, truncating the fraction to whole milliseconds: fraction 0x80000000
// times 1000, shifted right 32, gives 500 ms.
TDateTime NtpToJapanTime(std::uint64_t ntp) {
  const std::int64_t ms =
      static_cast<std::int64_t>(ntp >> 32) * 1000 + static_cast<std::int64_t>(((ntp & 0xFFFFFFFFull) * 1000) >> 32);
  return MillisecondsToDateTime(ms + NtpEpochMs + JapanOffsetMs);
}

TSntpServer::TSntpServer(TClockSource clock, TFaultSource faults)
    : FClock(std::move(clock)), FFaults(std::move(faults)) {}

TSntpServer::~TSntpServer() { Stop(); }

// With port 0 the kernel picks a free port, and getsockname reads back the port actually bound
// into FPort.
bool TSntpServer::Start(int port) {
  FSocket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (FSocket < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  if (::bind(FSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::getsockname(FSocket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(FSocket);
    FSocket = -1;
    return false;
  }
  FPort = ntohs(address.sin_port);
  // Cleared before the thread starts so a server stopped earlier serves again.
  FStopping = false;
  FThread = std::thread([this] { Serve(); });
  return true;
}

// Also run by the destructor; a second call finds no joinable thread and no socket, so it only
// sets the flag again.
void TSntpServer::Stop() {
  FStopping = true;
  if (FThread.joinable()) FThread.join();
  if (FSocket >= 0) ::close(FSocket);
  FSocket = -1;
}

void TSntpServer::Serve() {
  std::array<std::uint8_t, 512> request{};
  while (!FStopping) {
    pollfd waiting{FSocket, POLLIN, 0};
    // A timeout or poll error just loops back to recheck FStopping.
    if (::poll(&waiting, 1, PollMs) <= 0) continue;
    sockaddr_in peer{};
    socklen_t peerLength = sizeof(peer);
    const ssize_t received =
        ::recvfrom(FSocket, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&peer), &peerLength);
    // Taken straight after the datagram arrives, before it is checked, so the receive timestamp is
    // as close to arrival as possible.
    const TDateTime receivedAt = FClock();
    // Only client requests (mode 3) of full length get an answer.
    if (received < PacketSize || (request[0] & 0x07) != 3) continue;
    const TNtpFault fault = FFaults ? FFaults(receivedAt) : TNtpFault::None;
    std::array<std::uint8_t, PacketSize> answer{};
    // The client's version is echoed, with 0 answered as 4; the low three bits 4 mark a server
    // reply.
    const std::uint8_t version = (request[0] >> 3) & 0x07;
    const std::uint8_t leap = fault == TNtpFault::LeapAlarm ? 3 : 0;
    answer[0] = static_cast<std::uint8_t>((leap << 6) | ((version ? version : 4) << 3) | 4);
    answer[1] = fault == TNtpFault::StratumZero ? 0 : 2;
    answer[2] = request[2];
    answer[3] = static_cast<std::uint8_t>(-20);  // about a microsecond
    PutWord(&answer[4], 0x00000010);             // root delay, 1/4096 s
    PutWord(&answer[8], 0x00000020);             // root dispersion
    PutWord(&answer[12], 0x7F000001);            // reference: the loopback address
    // The reference time is placed 16 s before receipt.
    PutTimestamp(&answer[16], JapanTimeToNtp(IncMilliSecond(receivedAt, -16000)));
    // Copying the client's transmit timestamp lets the client match this reply to its request.
    std::memcpy(&answer[24], &request[40], 8);  // originate = the client's transmit time
    PutTimestamp(&answer[32], JapanTimeToNtp(receivedAt));
    // The clock is read again so the transmit time is never before the receive time; ZeroTransmit
    // leaves the field zero.
    if (fault != TNtpFault::ZeroTransmit) PutTimestamp(&answer[40], JapanTimeToNtp(FClock()));
    ::sendto(FSocket, answer.data(), answer.size(), 0, reinterpret_cast<sockaddr*>(&peer), peerLength);
  }
}

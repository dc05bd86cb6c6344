/*
 * Sends one 48-byte SNTP client request to the loopback port and waits up to three seconds for the
 * reply, whose bytes are kept whole so that tests can read its header fields and timestamps.
 */
#pragma once
// One SNTP question to the simulator's UDP port, the way a client asks it.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdint>

struct TNtpAnswer {
  bool Received = false;
  std::array<std::uint8_t, 48> Bytes{};
  // Reads the big-endian 64-bit timestamp that starts at byte at, e.g. 40 for the transmit
  // timestamp.
  std::uint64_t Timestamp(int at) const {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | Bytes[at + i];
    return v;
  }
};

inline TNtpAnswer AskNtp(int port) {
  TNtpAnswer answer;
  const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<std::uint16_t>(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::array<std::uint8_t, 48> request{};
  request[0] = (4 << 3) | 3;  // version 4, client
  for (int i = 0; i < 8; ++i) request[40 + i] = static_cast<std::uint8_t>(0x11 * (i + 1));
  ::sendto(s, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to));
  pollfd waiting{s, POLLIN, 0};
  // Received is set only when exactly 48 bytes arrive.
  if (::poll(&waiting, 1, 3000) > 0) answer.Received = ::recv(s, answer.Bytes.data(), answer.Bytes.size(), 0) == 48;
  ::close(s);
  return answer;
}

/*
 * Converts between the program's Japan-time TDateTime (in days) and 64-bit NTP timestamps, and
 * writes and reads the 48-byte SNTP packet byte by byte in network order. The request carries our
 * transmit timestamp at offset 40, which the server must echo as originate. SntpAnswerFault checks
 * that echo and the header fields before SntpClockOffset combines the four times.
 */
#include "SntpPacket.h"

#include <cmath>

#include "Clock.h"
#include "DateTime.h"

namespace {

// TDateTime of 1900-01-01 00:00 (day 0 is 1899-12-30).
constexpr double NtpEpochDays = 2.0;
constexpr double SecondsPerDay = 86400.0;
constexpr double FractionScale = 4294967296.0;  // 2^32

// Big-endian: the byte at offset ends up in the top eight bits.
std::uint64_t ReadBigEndian64(const QByteArray& bytes, int offset) {
  std::uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value = (value << 8) | static_cast<std::uint8_t>(bytes[offset + i]);
  return value;
}

void WriteBigEndian64(QByteArray& bytes, int offset, std::uint64_t value) {
  for (int i = 7; i >= 0; --i) {
    bytes[offset + i] = static_cast<char>(value & 0xFF);
    value >>= 8;
  }
}

}  // namespace

TNtpTimestamp JapanTimeToNtpTimestamp(TDateTime japanTime) {
  // Subtracting the Japan offset gives UTC days, and the epoch shift gives days since 1900. Any
  // time at or before 1900 gives 0.
  const double seconds = (japanTime - JapanUtcOffsetDays - NtpEpochDays) * SecondsPerDay;
  if (!std::isfinite(seconds) || seconds <= 0) return 0;
  const double whole = std::floor(seconds);
  // Past 2036 the seconds wrap into the next era.
  const auto wrapped = static_cast<std::uint64_t>(std::fmod(whole, FractionScale));
  const auto fraction = static_cast<std::uint64_t>((seconds - whole) * FractionScale);
  return (wrapped << 32) | (fraction & 0xFFFFFFFFu);
}

TDateTime NtpTimestampToJapanTime(TNtpTimestamp timestamp) {
  double seconds = static_cast<double>(timestamp >> 32) + static_cast<double>(timestamp & 0xFFFFFFFFu) / FractionScale;
  // Timestamps from 1968 to 2036 have the top bit set. A clear top bit is read as era 1, which is
  // what the wrap in JapanTimeToNtpTimestamp produces.
  if ((timestamp >> 63) == 0) seconds += FractionScale;  // era 1, from 2036-02-07 on
  return NtpEpochDays + seconds / SecondsPerDay + JapanUtcOffsetDays;
}

QByteArray BuildSntpRequest(TNtpTimestamp transmit) {
  QByteArray packet(SntpPacketSize, '\0');
  packet[0] = static_cast<char>((0 << 6) | (4 << 3) | 3);  // no leap warning, version 4, client
  WriteBigEndian64(packet, 40, transmit);
  return packet;
}

bool DecodeSntpAnswer(const QByteArray& datagram, TSntpAnswer& answer) {
  if (datagram.size() < SntpPacketSize) return false;
  const auto first = static_cast<std::uint8_t>(datagram[0]);
  answer.LeapIndicator = first >> 6;
  answer.Version = (first >> 3) & 7;
  answer.Mode = first & 7;
  answer.Stratum = static_cast<std::uint8_t>(datagram[1]);
  answer.Originate = ReadBigEndian64(datagram, 24);
  answer.Receive = ReadBigEndian64(datagram, 32);
  answer.Transmit = ReadBigEndian64(datagram, 40);
  return true;
}

QString SntpAnswerFault(const TSntpAnswer& answer, TNtpTimestamp requestTransmit) {
  if (answer.LeapIndicator == 3) return QStringLiteral("server clock not synchronised (leap indicator 3)");
  if (answer.Mode != 4 && answer.Mode != 5) return QStringLiteral("answer mode %1 is not a server's").arg(answer.Mode);
  if (answer.Stratum == 0 || answer.Stratum > 15) return QStringLiteral("stratum %1 unusable").arg(answer.Stratum);
  if (answer.Transmit == 0) return QStringLiteral("zero transmit time");
  if (answer.Originate != requestTransmit) return QStringLiteral("answer does not match the request");
  return {};
}

// A symmetric network delay cancels: it adds to T2 - T1 and subtracts from T3 - T4 by the same
// amount.
double SntpClockOffset(TDateTime t1, TDateTime t2, TDateTime t3, TDateTime t4) { return ((t2 - t1) + (t3 - t4)) / 2.0; }

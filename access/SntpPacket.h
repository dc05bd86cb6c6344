#pragma once
// The SNTP (RFC 4330) packets of our clock exchange: the request we send, the answer's fields, the
// validity tests an answer must pass and the clock offset it gives. No sockets here.

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "Types.h"

inline constexpr int SntpPacketSize = 48;

// 64-bit NTP timestamp: seconds since 1900-01-01 UTC in the high half, the fraction in the low half.
using TNtpTimestamp = std::uint64_t;

// Japan time (this program's clock) to and from NTP timestamps. Timestamps with the top bit clear
// are read as the era after 2036.
TNtpTimestamp JapanTimeToNtpTimestamp(TDateTime japanTime);
TDateTime NtpTimestampToJapanTime(TNtpTimestamp timestamp);

// A client request (version 4, mode 3) carrying our send time as its transmit timestamp.
QByteArray BuildSntpRequest(TNtpTimestamp transmit);

struct TSntpAnswer {
  int LeapIndicator = 0;
  int Version = 0;
  int Mode = 0;
  int Stratum = 0;
  TNtpTimestamp Originate = 0;
  TNtpTimestamp Receive = 0;
  TNtpTimestamp Transmit = 0;
};

// False when the datagram is shorter than a packet.
bool DecodeSntpAnswer(const QByteArray& datagram, TSntpAnswer& answer);
// Empty when the answer may be used for the request sent at Transmit; otherwise why not: the alarm
// condition (leap indicator 3), a mode other than server or broadcast, stratum 0 (a kiss-o'-death) or
// above 15, a zero transmit time, or an originate time that does not echo our request.
QString SntpAnswerFault(const TSntpAnswer& answer, TNtpTimestamp requestTransmit);

// ((T2 - T1) + (T3 - T4)) / 2 in days: T1 our send time, T2 the server's receive time, T3 its transmit
// time, T4 our receive time, all Japan time.
double SntpClockOffset(TDateTime t1, TDateTime t2, TDateTime t3, TDateTime t4);

#include "FuzzTargets.h"
#include "NTPClient.h"
#include "SntpPacket.h"

void FuzzSntpAnswer(const QByteArray& bytes) {
  TSntpAnswer answer;
  const bool decoded = DecodeSntpAnswer(bytes, answer);
  FuzzCheck(decoded == (bytes.size() >= SntpPacketSize), "every full-sized datagram decodes");
  // The request is taken to have carried the answer's originate time, so the other tests get their turn.
  if (!decoded || !SntpAnswerFault(answer, answer.Originate).isEmpty()) return;
  constexpr TDateTime Sent = 46000.5, Received = Sent + 0.05 / 86400;
  const TDateTime serverTime = NtpTimestampToJapanTime(answer.Transmit);
  const double offset = SntpClockOffset(Sent, NtpTimestampToJapanTime(answer.Receive), serverTime, Received);
  FormatClockOffset(offset, Received <= serverTime);
}

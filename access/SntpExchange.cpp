/*
 * Performs one SNTP exchange over a connected UDP socket. TUdpSocket resolves the host and owns
 * the descriptor. SntpExchange then stamps and sends the request, polls in short slices so that
 * both the abort callback and the time-out are checked, and hands the datagram to the SntpPacket
 * functions for decoding, validation and the offset. Every failure returns early with only Error
 * set.
 */
#include "SntpExchange.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <cerrno>
#include <cstring>

#include "Clock.h"
#include "SntpPacket.h"

namespace {

// Owns one descriptor and closes it on destruction, so each early return in SntpExchange releases
// it.
class TUdpSocket {
 public:
  ~TUdpSocket() {
    if (FHandle >= 0) ::close(FHandle);
  }
  // Resolves and connects; the error text otherwise.
  QString Connect(const QString& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const int resolved = ::getaddrinfo(host.toUtf8().constData(), QByteArray::number(port).constData(), &hints, &found);
    if (resolved != 0 || !found)
      return QStringLiteral("cannot resolve %1: %2").arg(host, QString::fromUtf8(gai_strerror(resolved)));
    QString error;
    // Tries each resolved address in turn and keeps the first that connects. Connecting a datagram
    // socket fixes its peer, so send and recv need no address and errors from that peer are
    // reported on recv.
    for (addrinfo* a = found; a; a = a->ai_next) {
      FHandle = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
      if (FHandle < 0) continue;
      if (::connect(FHandle, a->ai_addr, a->ai_addrlen) == 0) break;
      ::close(FHandle);
      FHandle = -1;
    }
    // When every address failed, errno is the one left by the last attempt.
    if (FHandle < 0)
      error = QStringLiteral("cannot open a socket to %1: %2").arg(host, QString::fromUtf8(std::strerror(errno)));
    ::freeaddrinfo(found);
    return error;
  }
  int Handle() const { return FHandle; }

 private:
  int FHandle = -1;
};

constexpr int AbortCheckMs = 100;

}  // namespace

TSntpResult SntpExchange(const QString& host, int port, int timeoutMs, const std::function<bool()>& abort) {
  TSntpResult result;
  TUdpSocket socket;
  result.Error = socket.Connect(host, port);
  if (!result.Error.isEmpty()) return result;

  const TDateTime t1 = JapanNow();
  const TNtpTimestamp sent = JapanTimeToNtpTimestamp(t1);
  const QByteArray request = BuildSntpRequest(sent);
  // A partial send counts as a failure too.
  if (::send(socket.Handle(), request.constData(), request.size(), 0) != request.size()) {
    result.Error = QStringLiteral("cannot send to %1: %2").arg(host, QString::fromUtf8(std::strerror(errno)));
    return result;
  }

  QElapsedTimer waited;
  waited.start();
  QByteArray datagram(512, '\0');
  while (true) {
    if (abort && abort()) {
      result.Error = QStringLiteral("exchange abandoned");
      return result;
    }
    const qint64 left = timeoutMs - waited.elapsed();
    if (left <= 0) {
      result.Error = QStringLiteral("no answer from %1 within %2 ms").arg(host).arg(timeoutMs);
      return result;
    }
    pollfd wait{socket.Handle(), POLLIN, 0};
    // Waits at most AbortCheckMs per turn: with a 1000 ms time-out the loop runs about ten turns
    // and checks abort before each.
    const int ready = ::poll(&wait, 1, static_cast<int>(std::min<qint64>(left, AbortCheckMs)));
    // No datagram yet, or an interrupted poll: loop back so that abort and the remaining time are
    // checked again.
    if (ready <= 0) continue;
    const ssize_t got = ::recv(socket.Handle(), datagram.data(), datagram.size(), 0);
    // T4 is taken right after the receive and before decoding, so parsing time does not enter the
    // offset.
    const TDateTime t4 = JapanNow();
    if (got < 0) {
      // An ICMP "port unreachable" shows up here on a connected socket.
      result.Error = QStringLiteral("no answer from %1: %2").arg(host, QString::fromUtf8(std::strerror(errno)));
      return result;
    }
    TSntpAnswer answer;
    if (!DecodeSntpAnswer(datagram.left(static_cast<qsizetype>(got)), answer)) {
      result.Error = QStringLiteral("short answer of %1 bytes").arg(got);
      return result;
    }
    result.Error = SntpAnswerFault(answer, sent);
    if (!result.Error.isEmpty()) return result;
    result.ServerTime = NtpTimestampToJapanTime(answer.Transmit);
    result.Offset = SntpClockOffset(t1, NtpTimestampToJapanTime(answer.Receive), result.ServerTime, t4);
    result.Valid = true;
    return result;
  }
}

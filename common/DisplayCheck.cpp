/*
 * Probes display servers without Qt. DisplayCanBeOpened reads the platform list and the display
 * variables through the given environment function. It turns WAYLAND_DISPLAY into a socket path
 * and DISPLAY into a local socket or a TCP port, then tries a connection to each. Every attempt
 * goes through ConnectsTo, which gives up after ConnectTimeoutMs.
 */
#include "DisplayCheck.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QRegularExpression>
#include <cerrno>
#include <cstring>

namespace {

// A display server that drops the connection's packets must not hold the start up for minutes.
constexpr int ConnectTimeoutMs = 2000;

// The socket is non-blocking so the wait has a bound: a connect still in progress is polled for
// writability, then SO_ERROR tells whether it succeeded. A refusal or a timeout gives false, and
// the socket is closed either way.
bool ConnectsTo(int family, const sockaddr* address, socklen_t length) {
  const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  bool connected = ::connect(fd, address, length) == 0;
  if (!connected && errno == EINPROGRESS) {
    pollfd waiting{fd, POLLOUT, 0};
    int error = 0;
    socklen_t size = sizeof(error);
    connected = ::poll(&waiting, 1, ConnectTimeoutMs) == 1 &&
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
  }
  ::close(fd);
  return connected;
}

bool LocalSocketAccepts(const QString& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray bytes = path.toLocal8Bit();
  // The zero-filled address keeps a terminating zero only when the path is shorter than sun_path,
  // so longer paths are refused.
  if (bytes.isEmpty() || static_cast<std::size_t>(bytes.size()) >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, bytes.constData(), bytes.size());
  return ConnectsTo(AF_UNIX, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
}

bool TcpPortAccepts(const QString& host, int port) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.toLocal8Bit().constData(), QByteArray::number(port).constData(), &hints, &found) != 0)
    return false;
  bool connected = false;
  // Each resolved address is tried in turn until one connects.
  for (const addrinfo* a = found; a && !connected; a = a->ai_next)
    connected = ConnectsTo(a->ai_family, a->ai_addr, a->ai_addrlen);
  ::freeaddrinfo(found);
  return connected;
}

// DISPLAY is "[host]:number[.screen]"; without a host (or "unix") the server listens on a local socket.
bool XDisplayAccepts(const QString& display) {
  static const QRegularExpression form(QStringLiteral("^([^:]*):(\\d+)(\\.\\d+)?$"));
  const QRegularExpressionMatch match = form.match(display);
  if (!match.hasMatch()) return false;
  const QString host = match.captured(1);
  const int number = match.captured(2).toInt();
  // Example: ":0" or "unix:0" tries /tmp/.X11-unix/X0, while "host:1.0" tries TCP port 6001 on
  // host.
  if (host.isEmpty() || host == u"unix") return LocalSocketAccepts(QStringLiteral("/tmp/.X11-unix/X%1").arg(number));
  return TcpPortAccepts(host, 6000 + number);
}

bool WaylandAccepts(const QString& name, const QString& runtimeFolder) {
  if (name.startsWith(u'/')) return LocalSocketAccepts(name);
  return !runtimeFolder.isEmpty() && LocalSocketAccepts(runtimeFolder + u'/' + name);
}

}  // namespace

bool DisplayCanBeOpened(const std::function<QString(const char* name)>& environment) {
  // A list such as "wayland;xcb" tries each in turn; any platform but those two is Qt's own business.
  const QString platforms = environment("QT_QPA_PLATFORM");
  // Options after ":" are dropped. The first entry that is neither xcb nor a wayland variant
  // returns true, so "xcb;offscreen" is true without any probe.
  for (const QString& platform : platforms.split(u';', Qt::SkipEmptyParts)) {
    const QString name = platform.section(u':', 0, 0).trimmed();
    if (name != u"xcb" && !name.startsWith(QStringLiteral("wayland"))) return true;
  }
  const QString wayland = environment("WAYLAND_DISPLAY");
  if (!wayland.isEmpty() && WaylandAccepts(wayland, environment("XDG_RUNTIME_DIR"))) return true;
  const QString x = environment("DISPLAY");
  return !x.isEmpty() && XDisplayAccepts(x);
}

bool DisplayCanBeOpened() {
  return DisplayCanBeOpened([](const char* name) { return qEnvironmentVariable(name); });
}

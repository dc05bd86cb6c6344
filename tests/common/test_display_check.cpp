// The display check made before Qt's platform plugin is loaded: a listening socket of our own plays
// the display server, a closed one the server that is gone.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cstring>
#include <map>
#include <string>

#include "DisplayCheck.h"

namespace {

// A stream socket listening on a local path or on a loopback port, closed with the object. It never
// accepts: its backlog holds every connection the cases make.
class TListener {
  static constexpr int Backlog = 32;

 public:
  explicit TListener(const QString& path) : FFd(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = path.toLocal8Bit();
    std::memcpy(address.sun_path, bytes.constData(), bytes.size());
    EXPECT_EQ(::bind(FFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    EXPECT_EQ(::listen(FFd, Backlog), 0);
  }
  TListener() : FFd(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(FFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    EXPECT_EQ(::listen(FFd, Backlog), 0);
    socklen_t length = sizeof(address);
    ::getsockname(FFd, reinterpret_cast<sockaddr*>(&address), &length);
    FPort = ntohs(address.sin_port);
  }
  ~TListener() { ::close(FFd); }
  int Port() const { return FPort; }

 private:
  int FFd;
  int FPort = 0;
};

}  // namespace

TEST(DisplayCheck, FindsTheDisplayTheEnvironmentNames) {
  QTemporaryDir runtime;
  const TListener wayland(runtime.filePath("wayland-7"));
  const TListener x;  // an X display number whose TCP port (6000 + number) is ours
  const QString tcpDisplay = QStringLiteral("127.0.0.1:%1").arg(x.Port() - 6000);

  struct Case {
    const char* Name;
    std::map<std::string, QString> Environment;
    bool Opens;
  } cases[] = {
      {"nothing set", {}, false},
      {"offscreen needs no server", {{"QT_QPA_PLATFORM", "offscreen"}}, true},
      {"minimal with arguments", {{"QT_QPA_PLATFORM", "minimal:enable_fonts"}}, true},
      {"xcb asked for, no display", {{"QT_QPA_PLATFORM", "xcb"}}, false},
      {"wayland socket listening", {{"WAYLAND_DISPLAY", "wayland-7"}, {"XDG_RUNTIME_DIR", runtime.path()}}, true},
      {"wayland socket by full path", {{"WAYLAND_DISPLAY", runtime.filePath("wayland-7")}}, true},
      {"wayland socket gone", {{"WAYLAND_DISPLAY", "wayland-8"}, {"XDG_RUNTIME_DIR", runtime.path()}}, false},
      {"wayland without runtime folder", {{"WAYLAND_DISPLAY", "wayland-7"}}, false},
      {"X display over TCP", {{"DISPLAY", tcpDisplay}}, true},
      {"X display with screen", {{"DISPLAY", tcpDisplay + ".0"}}, true},
      {"X display nobody serves", {{"DISPLAY", "127.0.0.1:1"}}, false},
      {"local X display that is not there", {{"DISPLAY", ":54321"}}, false},
      {"malformed DISPLAY", {{"DISPLAY", "nonsense"}}, false},
      {"wayland gone, X there", {{"WAYLAND_DISPLAY", "wayland-8"}, {"DISPLAY", tcpDisplay}}, true},
  };
  for (const Case& c : cases) {
    const auto environment = [&c](const char* name) {
      const auto found = c.Environment.find(name);
      return found == c.Environment.end() ? QString() : found->second;
    };
    EXPECT_EQ(DisplayCanBeOpened(environment), c.Opens) << c.Name;
  }
}

#include "Hosts.h"

#include <mutex>

namespace {
std::mutex HostsLock;
THosts CurrentHosts;
}  // namespace

THosts Hosts() {
  std::lock_guard lock(HostsLock);
  return CurrentHosts;
}

void SetHosts(const THosts& hosts) {
  std::lock_guard lock(HostsLock);
  CurrentHosts = hosts;
}

QString MonitorURL(const QString& pathAndQuery) {
  const QString host = Hosts().Monitor;
  return host.isEmpty() ? QString() : QStringLiteral("http://") + host + pathAndQuery;
}

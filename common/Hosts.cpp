#include "Hosts.h"

#include "Guarded.h"

namespace {
TGuarded<THosts> CurrentHosts;
}  // namespace

THosts Hosts() { return CurrentHosts.Get(); }
void SetHosts(const THosts& hosts) { CurrentHosts.Set(hosts); }

QString MonitorURL(const QString& pathAndQuery) {
  const QString host = Hosts().Monitor;
  return host.isEmpty() ? QString() : QStringLiteral("http://") + host + pathAndQuery;
}

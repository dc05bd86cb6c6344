/*
 * Keeps the current service hosts behind a lock; every read returns a copy that shares no string
 * storage.
 */
#include "Hosts.h"

#include "Guarded.h"

THosts DetachedCopy(const THosts& hosts) {
  THosts copy = hosts;
  // NtpPort is an int and shares no text, so the plain copy suffices.
  for (QString* text : {&copy.Monitor, &copy.Logo, &copy.Mesh, &copy.Address, &copy.Ntp, &copy.JmaFeed})
    *text = DetachedCopy(*text);
  return copy;
}

namespace {
TGuarded<THosts> CurrentHosts;
}  // namespace

THosts Hosts() { return CurrentHosts.Get(); }
void SetHosts(const THosts& hosts) { CurrentHosts.Set(hosts); }

QString MonitorURL(const QString& pathAndQuery) {
  const QString host = Hosts().Monitor;
  return host.isEmpty() ? QString() : QStringLiteral("http://") + host + pathAndQuery;
}

#pragma once
// The outside services' hosts. An empty host means "not configured": the feature gives its
// neutral result without a request. Set before any thread starts, read from any thread.

#include <QString>

struct THosts {
  QString Monitor;  // strong-motion monitor service, plain HTTP, "host[:port]"
  QString Logo;     // the institute's web site (logo), "scheme://host[:port]"
  QString Mesh;     // seismic-hazard mesh service, "scheme://host[:port]"
  QString Address;  // reverse-geocoding service, "scheme://host[:port]"
  QString Ntp;      // NTP server host name or address
  int NtpPort = 123;
  QString JmaFeed;  // JMA's Atom feed of earthquake and tsunami information, a whole http(s) URL

  bool operator==(const THosts&) const = default;
};

// A copy that shares no text with the original (see Guarded.h).
THosts DetachedCopy(const THosts& hosts);

THosts Hosts();
void SetHosts(const THosts& hosts);

// "http://" + the monitor host + path, or empty when the monitor host is not configured.
QString MonitorURL(const QString& pathAndQuery);

#pragma once
// Whether a host setting can be used, told as what is wrong with it: "host[:port]" for the monitor
// service (the program puts the scheme and the paths around it), a bare host for the NTP server (its port
// is a setting of its own), an http(s) address
// without a path for the web services (the program appends its paths). An empty text is valid: the
// service is not configured. Pure functions: the ini reader and the settings page both use them.

#include <QString>

// Empty when the text is a host name, an IPv4 address or a bracketed IPv6 address, with an optional port
// 1..65535; otherwise the problem, in Japanese, for the note beside the field.
QString HostPortProblem(const QString& text);
// Empty when the text is a host as above without a port.
QString HostNameProblem(const QString& text);
// Empty when the text is "http://" or "https://" and a host as above, nothing after it.
QString WebAddressProblem(const QString& text);
// Empty when the text is a whole "http://" or "https://" address of a host as above with a path.
QString FeedAddressProblem(const QString& text);

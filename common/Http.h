#pragma once
// HTTP over libcurl with the program's fixed headers, user agent, cookies, redirect limit,
// gzip/deflate decoding and time-outs. Nothing here raises or logs: failures come back as results.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

inline constexpr int DefaultHttpTimeoutMs = 10000;
// The largest body each kind of answer may have, far above the real files (images 1-10 KB, EEW documents
// about 1 KB). A larger body is abandoned like a failed download: refused on its Content-Length before
// the transfer, or as soon as the bytes that arrive pass the limit; it is never buffered whole.
inline constexpr qsizetype MonitorImageMaxBytes = 512 * 1024;  // real-time, P/S-wave, estimated intensity
inline constexpr qsizetype PictureMaxBytes = 2 * 1024 * 1024;  // legends, base map, logo
inline constexpr qsizetype EEWDocumentMaxBytes = 64 * 1024;
inline constexpr qsizetype ServiceReplyMaxBytes = 256 * 1024;  // mesh and address services

// The exact header values every request carries ("\t" is backslash and t, as the service has always seen).
extern const char* const HttpAcceptHeader;
extern const char* const HttpAcceptLanguageHeader;
extern const char* const HttpUserAgent;
extern const char* const HttpAcceptEncoding;

struct THTTPResult {
  bool Completed = false;  // an answer arrived (any status); false for a transport failure
  long StatusCode = 0;
  std::int64_t LastModified = 0;  // the answer's Last-Modified, seconds since 1970 (UTC); 0 without one
  QString StatusText;             // the reason phrase of the last status line
  QString ErrorText;              // why the transfer failed, when it did
};

class THTTPClient {
 public:
  THTTPClient();
  ~THTTPClient();
  THTTPClient(const THTTPClient&) = delete;
  THTTPClient& operator=(const THTTPClient&) = delete;

  // Connection, send and response time-outs, milliseconds.
  void SetTimeouts(int connectMs, int sendMs, int responseMs);
  int ConnectTimeout() const { return FConnectMs; }
  // Polled during a transfer; a true answer abandons it (used to stop promptly at shutdown).
  void SetAbortCheck(std::function<bool()> check) { FAbortCheck = std::move(check); }

  THTTPResult Head(const QString& url);
  // The body is written into Body (replacing its content); one of more than maxBytes fails the transfer.
  // With modifiedSince (seconds since 1970, UTC) the request is conditional: 304 and no body when the
  // resource has not changed since.
  THTTPResult Get(const QString& url, QByteArray& body, qsizetype maxBytes, std::int64_t modifiedSince = 0);

 private:
  THTTPResult Perform(const QString& url, QByteArray* body, qsizetype maxBytes, std::int64_t modifiedSince = 0);
  struct TTransfer;
  void* FCurl = nullptr;
  void* FHeaders = nullptr;
  int FConnectMs = DefaultHttpTimeoutMs;
  std::function<bool()> FAbortCheck;
};

std::unique_ptr<THTTPClient> CreateHTTPClient();

// One-shot downloads; each creates and frees its own client and refuses a body beyond maxBytes.
// The body whatever the status, or null when the request failed.
std::unique_ptr<QByteArray> GetStreamFromURL(const QString& url, qsizetype maxBytes);
// The body as text with CR LF after every line, or the empty text. Serves the mesh and address replies.
QString GetStringFromURL(const QString& url, qsizetype maxBytes = ServiceReplyMaxBytes);
// The decoded picture, or a null image. Serves the legends, the base map and the logo.
QImage GetBitmapFromURL(const QString& url, qsizetype maxBytes = PictureMaxBytes);

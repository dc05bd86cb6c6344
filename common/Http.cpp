/*
 * Each client owns one reusable libcurl easy handle that the constructor configures once. Every
 * Get or Head goes through Perform, which sets the per-request options and points the callbacks at
 * a TTransfer on its stack. It then runs the transfer synchronously and turns the outcome into a
 * THTTPResult. The one-shot helpers create a client per call, abandon it when the program is
 * stopping, and decode the body.
 */
#include "Http.h"

#include <curl/curl.h>

#include <mutex>

#include "Bitmap.h"
#include "Globals.h"
#include "TextLines.h"

const char* const HttpAcceptHeader =
    "text/html\\tapplication/xhtml+xml\\tapplication/xml;q=0.9\\timage/webp\\timage/apng\\t*/*;q=0.8\\t"
    "application/signed-exchange;v=b3;q=0.9";
const char* const HttpAcceptLanguageHeader = "ja\\ten-US;q=0.9\\ten;q=0.8";
const char* const HttpUserAgent = "Trevliin Monitor test";
const char* const HttpAcceptEncoding = "gzip deflate";

namespace {

// curl_global_init must not race with other libcurl setup, so call_once makes whichever
// constructor runs first do it exactly once.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Per-request state, alive only during curl_easy_perform; the callbacks receive it through the
// WRITEDATA, HEADERDATA and XFERINFODATA pointers.
struct THTTPClient::TTransfer {
  QByteArray* Body = nullptr;
  qsizetype MaxBytes = 0;
  bool TooLarge = false;
  QString StatusText;
  const std::function<bool()>* AbortCheck = nullptr;

  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<TTransfer*>(self);
    const size_t n = size * count;
    // HEAD passes no buffer: the bytes are reported as consumed and dropped.
    if (!t->Body) return n;
    // Written as a subtraction so the size plus n cannot overflow. Returning fewer bytes than
    // offered makes curl stop the transfer. For example, with a 512 KiB limit, 500 KiB held and a
    // 16 KiB chunk, 16384 > 12288 refuses the chunk.
    if (static_cast<qsizetype>(n) > t->MaxBytes - t->Body->size()) {
      t->TooLarge = true;
      return 0;
    }
    t->Body->append(data, static_cast<qsizetype>(n));
    return n;
  }

  // Remembers the reason phrase of every status line (the last one wins after redirects).
  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<TTransfer*>(self);
    const size_t n = size * count;
    const QByteArray line = QByteArray(data, static_cast<qsizetype>(n)).trimmed();
    if (line.startsWith("HTTP/")) {
      const QList<QByteArray> parts = line.split(' ');
      // "HTTP/1.1 404 Not Found" skips 8 + 3 + 2 = 13 characters and leaves "Not Found"; a status
      // line of two parts yields empty text.
      t->StatusText =
          parts.size() > 2 ? QString::fromLatin1(line.mid(parts[0].size() + parts[1].size() + 2)) : QString();
      if (t->Body) t->Body->clear();  // a redirect's body is not the answer
    }
    return n;
  }

  static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<TTransfer*>(self);
    // Both the pointer and the function must be set; a non-zero return makes curl abandon the
    // transfer.
    return (t->AbortCheck && *t->AbortCheck && (*t->AbortCheck)()) ? 1 : 0;
  }
};

THTTPClient::THTTPClient() {
  GlobalInit();
  CURL* curl = curl_easy_init();
  FCurl = curl;
  // A null handle is kept, and Perform then reports "HTTP client not available" instead of using
  // it.
  if (!curl) return;
  // An empty file name turns on the cookie engine without reading a file, so cookies persist
  // across this handle's requests.
  curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
  curl_slist* headers = nullptr;
  headers = curl_slist_append(headers, (std::string("Accept: ") + HttpAcceptHeader).c_str());
  headers = curl_slist_append(headers, (std::string("Accept-Language: ") + HttpAcceptLanguageHeader).c_str());
  FHeaders = headers;
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, HttpUserAgent);
  // Sends the value verbatim and decodes gzip and deflate bodies with zlib.
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, HttpAcceptEncoding);
  // Keeps curl from using signals for time-outs, which would be unsafe when several threads make
  // requests.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // curl calls the progress callback only with NOPROGRESS at 0, and the abort check depends on
  // that callback.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  SetTimeouts(DefaultHttpTimeoutMs, DefaultHttpTimeoutMs, DefaultHttpTimeoutMs);
}

THTTPClient::~THTTPClient() {
  if (FCurl) curl_easy_cleanup(static_cast<CURL*>(FCurl));
  if (FHeaders) curl_slist_free_all(static_cast<curl_slist*>(FHeaders));
}

void THTTPClient::SetTimeouts(int connectMs, int sendMs, int responseMs) {
  FConnectMs = connectMs;
  CURL* curl = static_cast<CURL*>(FCurl);
  if (!curl) return;
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectMs));
  // A server that sends nothing for the response time-out is given up; the whole exchange
  // never takes longer than the three time-outs together.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  // Rounded up to whole seconds: 1500 ms gives 2 s.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>((responseMs + 999) / 1000));
  // With the defaults: 10000 + 10000 + 10000 = 30000 ms for the whole exchange.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(connectMs) + sendMs + responseMs);
}

THTTPResult THTTPClient::Head(const QString& url) { return Perform(url, nullptr, 0); }

THTTPResult THTTPClient::Get(const QString& url, QByteArray& body, qsizetype maxBytes, std::int64_t modifiedSince) {
  // Cleared before and after the transfer, so a failed transfer never leaves a partial body.
  body.clear();
  THTTPResult result = Perform(url, &body, maxBytes, modifiedSince);
  if (!result.Completed) body.clear();
  return result;
}

// A null body asks with HEAD.
THTTPResult THTTPClient::Perform(const QString& url, QByteArray* body, qsizetype maxBytes, std::int64_t modifiedSince) {
  THTTPResult result;
  CURL* curl = static_cast<CURL*>(FCurl);
  if (!curl) {
    result.ErrorText = QStringLiteral("HTTP client not available");
    return result;
  }
  TTransfer transfer;
  transfer.Body = body;
  transfer.MaxBytes = maxBytes;
  // Points at the member, so the check in force when the transfer runs is the one polled.
  transfer.AbortCheck = &FAbortCheck;
  const QByteArray urlBytes = url.toUtf8();
  curl_easy_setopt(curl, CURLOPT_URL, urlBytes.constData());
  if (!body) {
    // The handle keeps options between requests, so NOBODY must be reset explicitly for a GET
    // after a HEAD.
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  } else {
    curl_easy_setopt(curl, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  }
  // Refuses an announced length beyond the limit before any byte of the body arrives (0: no limit).
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(body ? maxBytes : 0));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &TTransfer::OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &TTransfer::OnHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &TTransfer::OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  // The handle is reused: every request states its own condition.
  curl_easy_setopt(curl, CURLOPT_TIMECONDITION,
                   static_cast<long>(modifiedSince > 0 ? CURL_TIMECOND_IFMODSINCE : CURL_TIMECOND_NONE));
  curl_easy_setopt(curl, CURLOPT_TIMEVALUE_LARGE, static_cast<curl_off_t>(modifiedSince));
  // Makes curl record Last-Modified; CURLINFO_FILETIME_T gives -1 when the answer has none, which
  // leaves LastModified at 0.
  curl_easy_setopt(curl, CURLOPT_FILETIME, 1L);
  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  // 0 when no answer arrived; a 304 or 404 still counts as completed.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  result.StatusCode = status;
  curl_off_t fileTime = -1;
  if (curl_easy_getinfo(curl, CURLINFO_FILETIME_T, &fileTime) == CURLE_OK && fileTime > 0)
    result.LastModified = static_cast<std::int64_t>(fileTime);
  result.StatusText = transfer.StatusText;
  if (code == CURLE_OK) {
    result.Completed = true;
  } else if (transfer.TooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    result.ErrorText = QStringLiteral("response body larger than %1 bytes").arg(maxBytes);
  } else {
    result.ErrorText = QString::fromUtf8(curl_easy_strerror(code));
  }
  return result;
}

std::unique_ptr<THTTPClient> CreateHTTPClient() { return std::make_unique<THTTPClient>(); }

std::unique_ptr<QByteArray> GetStreamFromURL(const QString& url, qsizetype maxBytes) {
  auto body = std::make_unique<QByteArray>();
  const auto client = CreateHTTPClient();
  // A program that is stopping does not wait for a slow answer (the base map, the logo, the address).
  client->SetAbortCheck([] { return Terminating.load(); });
  const THTTPResult result = client->Get(url, *body, maxBytes);
  // Any HTTP status returns the body; only a transport failure, an abort or an oversize body gives
  // null.
  if (!result.Completed) return nullptr;
  return body;
}

QString GetStringFromURL(const QString& url, qsizetype maxBytes) {
  const std::unique_ptr<QByteArray> body = GetStreamFromURL(url, maxBytes);
  // A null body gives empty text; otherwise the bytes are decoded as UTF-8 and line breaks
  // normalised.
  return body ? NormaliseLineBreaks(DecodeUtf8Text(*body)) : QString();
}

QImage GetBitmapFromURL(const QString& url, qsizetype maxBytes) {
  const std::unique_ptr<QByteArray> body = GetStreamFromURL(url, maxBytes);
  return body ? DecodeBitmap(*body) : QImage();
}

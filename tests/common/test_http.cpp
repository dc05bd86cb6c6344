/*
 * Tests the HTTP download helpers against a local server that TLoopbackServer starts for each
 * test: its constructor takes a callback that registers the handlers, and Url gives an address on
 * that server. The tests cover the fixed request headers, error pages returned as bodies but not
 * as pictures, the refusal to decode oversized pictures, line-ending rules for text, deflate
 * bodies, cookies kept by one client, the redirect cap, timeouts and aborts, and the body-size
 * limit. One test sets the global Terminating flag and clears it again before it ends.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <QBuffer>
#include <QImage>
#include <atomic>
#include <chrono>
#include <thread>

#include "Bitmap.h"
#include "Globals.h"
#include "Http.h"
#include "LoopbackServer.h"

namespace {

// Builds an opaque 4 x 3 PNG in memory, filled with 0xFF336699, the colour that the picture test
// reads back at pixel (0, 0).
QByteArray PngBytes() {
  QImage image(4, 3, QImage::Format_ARGB32);
  image.fill(0xFF336699);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  // The buffer must be open for writing before save can put the encoded bytes into it.
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

}  // namespace

TEST(Http, EveryRequestCarriesTheFixedHeaders) {
  // The handler captures this by reference and runs while GetStreamFromURL waits, so it holds the
  // request's headers once the call returns.
  httplib::Headers seen;
  TLoopbackServer server([&](httplib::Server& s) {
    s.Get("/h", [&](const httplib::Request& req, httplib::Response& res) {
      seen = req.headers;
      res.set_content("ok", "text/plain");
    });
  });
  // Stops the test if the fetch failed, because the find calls below read the headers without
  // checking that they arrived.
  ASSERT_NE(GetStreamFromURL(server.Url("/h"), ServiceReplyMaxBytes), nullptr);
  const std::string accept = seen.find("Accept")->second;
  // The length is pinned as well as the text, so any change to HttpAcceptHeader shows up here.
  EXPECT_EQ(accept.size(), 130u);
  EXPECT_EQ(accept, HttpAcceptHeader);
  EXPECT_EQ(seen.find("Accept-Language")->second, "ja\\ten-US;q=0.9\\ten;q=0.8");
  EXPECT_EQ(seen.find("Accept-Language")->second.size(), 25u);
  EXPECT_EQ(seen.find("User-Agent")->second, "Trevliin Monitor test");
  EXPECT_EQ(seen.find("Accept-Encoding")->second, "gzip deflate");
}

TEST(Http, AnErrorPageIsABodyButNotAPicture) {
  TLoopbackServer server([](httplib::Server& s) {
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("<html><body>Not here</body></html>", "text/html");
    });
    s.Get("/picture", [](const httplib::Request&, httplib::Response& res) {
      const QByteArray png = PngBytes();
      res.set_content(png.constData(), png.size(), "image/png");
    });
  });
  // A 404 still yields its HTML body; the status alone does not turn the stream into null.
  const auto body = GetStreamFromURL(server.Url("/missing"), ServiceReplyMaxBytes);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(*body, QByteArray("<html><body>Not here</body></html>"));
  // The same response gives a null image, and the real PNG decodes at its own size, format and
  // colour.
  EXPECT_TRUE(GetBitmapFromURL(server.Url("/missing")).isNull());
  const QImage image = GetBitmapFromURL(server.Url("/picture"));
  ASSERT_EQ(image.size(), QSize(4, 3));
  EXPECT_EQ(image.format(), QImage::Format_ARGB32);
  EXPECT_EQ(image.pixel(0, 0), 0xFF336699u);
  // Head reports whether the transfer completed separately from the HTTP status code and its
  // reason text.
  THTTPResult head = CreateHTTPClient()->Head(server.Url("/missing"));
  EXPECT_TRUE(head.Completed);
  EXPECT_EQ(head.StatusCode, 404);
  EXPECT_EQ(head.StatusText, QStringLiteral("Not Found"));
}

TEST(Http, PicturesClaimingFarTooManyPixelsAreNotDecoded) {
  // One-pixel frames on screens of 352 x 65,535 and 65,535 x 65,535, and a PNG of 5,000 x 1,000.
  const QByteArray tallGif =
      QByteArray::fromHex("4749463839616001ffff800000000000ff00002c00000000010001000002024401003b");
  // Overwrites the two bytes at offset 6; the assertion below shows GifScreenSize then reads a
  // 65,535 x 65,535 screen.
  const QByteArray hugeGif = QByteArray(tallGif).replace(6, 2, "\xFF\xFF");
  // One bit per pixel, all set to the same value, keeps the file small even though it claims
  // 5,000,000 pixels.
  QImage wide(5000, 1000, QImage::Format_Mono);
  wide.fill(0);
  QByteArray widePng;
  QBuffer buffer(&widePng);
  ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && wide.save(&buffer, "PNG"));
  // DecodeBitmap gives a null image for each of the three, judged by the size they claim.
  for (const QByteArray& bytes : {tallGif, hugeGif, widePng}) EXPECT_TRUE(DecodeBitmap(bytes).isNull());
  EXPECT_EQ(GifScreenSize(hugeGif), QSize(65535, 65535));
  // Rewriting bytes 8 and 9 gives a screen that does decode, and the image takes the screen's
  // size, 352 x 400, rather than the one-pixel frame's.
  EXPECT_EQ(DecodeBitmap(QByteArray(tallGif).replace(8, 2, "\x90\x01")).size(), QSize(352, 400));
}

TEST(Http, TextComesBackWithCrLfAfterEveryLine) {
  TLoopbackServer server([](httplib::Server& s) {
    s.Get("/text", [](const httplib::Request&, httplib::Response& res) {
      // The UTF-8 byte order mark is dropped, a lone LF becomes CRLF, and the last line gets a
      // break: "one\ntwo\r\nthree" comes back as "one\r\ntwo\r\nthree\r\n".
      res.set_content(
          "\xEF\xBB\xBF"
          "one\ntwo\r\nthree",
          "text/plain");
    });
  });
  EXPECT_EQ(GetStringFromURL(server.Url("/text")), QStringLiteral("one\r\ntwo\r\nthree\r\n"));
}

TEST(Http, DeflateBodiesAreDecoded) {
  TLoopbackServer server([](httplib::Server& s) {
    s.Get("/z", [](const httplib::Request&, httplib::Response& res) {
      // qCompress puts a four-byte length before its zlib stream; removing it leaves the
      // zlib-wrapped data that a deflate body carries.
      const QByteArray zlib = qCompress(QByteArray("compressed answer")).mid(4);  // drop Qt's length prefix
      res.set_header("Content-Encoding", "deflate");
      res.set_content(zlib.constData(), zlib.size(), "text/plain");
    });
  });
  // The trailing CRLF comes from the text line rule, not from the server.
  EXPECT_EQ(GetStringFromURL(server.Url("/z")), QStringLiteral("compressed answer\r\n"));
}

TEST(Http, CookiesAreSentBackByTheSameClient) {
  std::string cookie;
  TLoopbackServer server([&](httplib::Server& s) {
    s.Get("/set", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("Set-Cookie", "session=abc; Path=/");
      res.set_content("", "text/plain");
    });
    s.Get("/check", [&](const httplib::Request& req, httplib::Response& res) {
      cookie = req.get_header_value("Cookie");
      res.set_content("", "text/plain");
    });
  });
  // Both requests go through this one client, whose cookie store carries the session set by /set
  // into /check.
  auto client = CreateHTTPClient();
  QByteArray body;
  client->Get(server.Url("/set"), body, ServiceReplyMaxBytes);
  client->Get(server.Url("/check"), body, ServiceReplyMaxBytes);
  // Only the name=value pair is sent back; the Path attribute is not.
  EXPECT_EQ(cookie, "session=abc");
}

TEST(Http, RedirectsAreFollowedUpToTen) {
  TLoopbackServer server([](httplib::Server& s) {
    // Hop n redirects to n - 1 and hop 0 answers, so /hop/10 takes ten redirects and /hop/11 takes
    // eleven.
    s.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      const int n = std::stoi(req.matches[1]);
      if (n == 0) return res.set_content("arrived", "text/plain");
      res.set_redirect("/hop/" + std::to_string(n - 1));
    });
  });
  EXPECT_EQ(GetStringFromURL(server.Url("/hop/10")), QStringLiteral("arrived\r\n"));
  // Eleven redirects exceed the cap, and the fetch gives null rather than any body.
  EXPECT_EQ(GetStreamFromURL(server.Url("/hop/11"), ServiceReplyMaxBytes), nullptr);
}

TEST(Http, TransportFailuresGiveTheNeutralResults) {
  TLoopbackServer server([](httplib::Server& s) {
    s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2500));
      res.set_content("late", "text/plain");
    });
  });
  // Port 1 on the loopback address is expected to have no listener, so the connection is refused.
  const QString refused = QStringLiteral("http://127.0.0.1:1/nothing");
  EXPECT_EQ(GetStreamFromURL(refused, ServiceReplyMaxBytes), nullptr);
  EXPECT_EQ(GetStringFromURL(refused), QString());
  EXPECT_TRUE(GetBitmapFromURL(refused).isNull());
  // A text that is not a URL gives the same null as a refused connection.
  EXPECT_EQ(GetStreamFromURL(QStringLiteral("not a url"), ServiceReplyMaxBytes), nullptr);

  auto client = CreateHTTPClient();
  // All three timeouts are set to 1000, against a handler that sleeps 2,500 ms before answering,
  // so the Get is expected not to complete.
  client->SetTimeouts(1000, 1000, 1000);
  QByteArray body;
  const THTTPResult slow = client->Get(server.Url("/slow"), body, ServiceReplyMaxBytes);
  EXPECT_FALSE(slow.Completed);
  EXPECT_FALSE(slow.ErrorText.isEmpty());
  // A transfer that times out leaves the body empty, not partly filled.
  EXPECT_TRUE(body.isEmpty());
}

TEST(Http, AnAbortCheckAbandonsATransfer) {
  TLoopbackServer server([](httplib::Server& s) {
    s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      res.set_content("late", "text/plain");
    });
  });
  auto client = CreateHTTPClient();
  // Because stop starts true, the abort check asks to stop from its first call, and the Get
  // returns incomplete without waiting for the reply.
  std::atomic<bool> stop{true};
  client->SetAbortCheck([&] { return stop.load(); });
  QByteArray body;
  EXPECT_FALSE(client->Get(server.Url("/slow"), body, ServiceReplyMaxBytes).Completed);
  // The one-shot downloads give up once the program is stopping.
  Terminating = true;
  EXPECT_EQ(GetStreamFromURL(server.Url("/slow"), ServiceReplyMaxBytes), nullptr);
  Terminating = false;
}

TEST(Http, ABodyOverTheLimitIsAbandoned) {
  constexpr qsizetype Limit = 100000;
  // Sends size bytes of 'x', either with an announced length through set_content or through a
  // chunked provider that announces none.
  const auto send = [](httplib::Response& res, std::size_t size, bool chunked) {
    if (!chunked) return res.set_content(std::string(size, 'x'), "application/octet-stream");
    // No length announced: the limit can only be seen while the bytes arrive.
    res.set_chunked_content_provider("application/octet-stream", [size](std::size_t offset, httplib::DataSink& sink) {
      // The provider is called with the running offset; once the offset reaches size it ends the
      // stream and returns true through the comma operator.
      if (offset >= size) return sink.done(), true;
      // Each call writes at most 4,096 bytes, so 100,001 bytes arrive in 25 chunks, the last one
      // of 1,697 bytes.
      return sink.write(std::string(std::min<std::size_t>(size - offset, 4096), 'x').data(),
                        std::min<std::size_t>(size - offset, 4096));
    });
  };
  TLoopbackServer server([&](httplib::Server& s) {
    // The first number in the path is the size and the word picks the transfer, as in
    // /100001/chunked.
    s.Get(R"(/(\d+)/(\w+))", [&](const httplib::Request& req, httplib::Response& res) {
      send(res, std::stoul(req.matches[1]), req.matches[2] == "chunked");
    });
  });
  struct TCase {
    qsizetype Size;
    const char* Transfer;
  };
  // Exactly Limit bytes must pass and one byte more must fail, under both kinds of transfer.
  for (const TCase c :
       {TCase{Limit, "announced"}, {Limit, "chunked"}, {Limit + 1, "announced"}, {Limit + 1, "chunked"}}) {
    auto client = CreateHTTPClient();
    QByteArray body;
    const THTTPResult result =
        client->Get(server.Url(qPrintable(QStringLiteral("/%1/%2").arg(c.Size).arg(c.Transfer))), body, Limit);
    const bool fits = c.Size <= Limit;
    EXPECT_EQ(result.Completed, fits) << c.Size << c.Transfer;
    // An abandoned body is left empty, not cut down to the limit.
    EXPECT_EQ(body.size(), fits ? c.Size : 0) << c.Size << c.Transfer;
    // The error text names the limit, which here reads "larger than 100000 bytes".
    EXPECT_EQ(result.ErrorText.contains(QStringLiteral("larger than 100000 bytes")), !fits) << c.Size << c.Transfer;
  }
  // GetStreamFromURL applies the limit it is given and returns null for one byte over.
  EXPECT_EQ(GetStreamFromURL(server.Url("/100001/announced"), Limit), nullptr);
}

/*
 * Tests seismic intensity estimated from epicentre, depth, magnitude, site and amplification, the
 * log records that estimation leaves, and GetMeshInfo, which asks a mesh service for a site's
 * amplification value. MeshServer plays that service on a loopback port with a fixed status and
 * body, counting requests and remembering the last target. MeshHost points the configured mesh
 * host at it for one scope and restores the saved hosts afterwards. Each MeshServer must outlive
 * the GetMeshInfo calls made against it.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "EstShindo.h"
#include "Hosts.h"
#include "LogCapture.h"
#include "LoopbackServer.h"
#include "TravelTime.h"

namespace {

// The mesh service on a free loopback port.
class MeshServer {
 public:
  // The status and body are fixed for the server's life, so each scenario needs its own server.
  MeshServer(int status, std::string body) : FStatus(status), FBody(std::move(body)) {}
  QString Host() const { return FServer.Base(); }
  int Requests() const { return FRequests.load(); }
  std::string LastTarget() {
    std::lock_guard lock(FLock);
    return FLastTarget;
  }

 private:
  // Runs on the server thread: the counter is atomic, and the target is guarded by the mutex
  // because the test thread reads it.
  void Answer(const httplib::Request& req, httplib::Response& res) {
    ++FRequests;
    {
      std::lock_guard lock(FLock);
      FLastTarget = req.target;
    }
    res.status = FStatus;
    res.set_content(FBody, "application/xml");
  }

  const int FStatus;
  const std::string FBody;
  std::atomic<int> FRequests{0};
  std::mutex FLock;
  std::string FLastTarget;
  // Last, so that it stops before the state its answers use goes away.
  TLoopbackServer FServer{[this](httplib::Server& s) {
    // The route accepts only V followed by a single digit and then meshinfo.gml.
    s.Get(R"(/map/api/sstrct/V(\d)/meshinfo\.gml)",
          [this](const httplib::Request& req, httplib::Response& res) { Answer(req, res); });
  }};
};

// Points the mesh host at a server for one test.
class MeshHost {
 public:
  // Copies all hosts and changes only Mesh; the destructor puts the copy back.
  explicit MeshHost(const QString& host) : FSaved(Hosts()) {
    THosts hosts = FSaved;
    hosts.Mesh = host;
    SetHosts(hosts);
  }
  ~MeshHost() { SetHosts(FSaved); }

 private:
  THosts FSaved;
};

// Holds two ARV elements, so a result of 1.23 proves that the first one is taken.
const char* const ArvBody =
    "<?xml version=\"1.0\"?><jshis:Mesh><jshis:ARV>1.23</jshis:ARV><jshis:ARV>9.99</jshis:ARV></jshis:Mesh>";

}  // namespace

// At 10 km and M7, amplification 1.5 raises the estimate and 0.5 lowers it, a site on the
// epicentre gives 5.59, and the far M5 case gives 0. Going through GetDistanceWithMagnitude and
// then EstShindoAtDistance must equal the one-call result exactly.
TEST(EstShindo, WorkedEstimates) {
  const TPointF epicenter{135, 35};
  const struct {
    int depth;
    float magnitude;
    TPointF site;
    float amplification, intensity;
  } cases[] = {{10, 7.0f, {135, 35.5f}, 1.0f, 4.35f}, {10, 7.0f, {135, 35.5f}, 1.5f, 4.66f},
               {10, 7.0f, {135, 35.5f}, 0.5f, 3.84f}, {10, 6.0f, {135, 35.5f}, 1.0f, 3.21f},
               {10, 7.0f, {135, 35}, 1.0f, 5.59f},    {50, 5.0f, {139, 36}, 1.0f, 0.0f}};
  for (const auto& c : cases) {
    EXPECT_NEAR(GetEstShindo(epicenter, c.depth, c.magnitude, c.site, c.amplification), c.intensity, 0.005)
        << c.depth << " km M" << c.magnitude << " x" << c.amplification;
    const float x = GetDistanceWithMagnitude(epicenter, c.depth, c.magnitude, c.site);
    EXPECT_EQ(EstShindoAtDistance(x, c.depth, c.magnitude, c.amplification),
              GetEstShindo(epicenter, c.depth, c.magnitude, c.site, c.amplification));
  }
}

// The three calls leave exactly two records, both at debug level under GetEstShindo.
TEST(EstShindo, EveryCallLogsTheFaultDistance) {
  LogCapture log;
  EXPECT_EQ(GetEstShindo({135, 35}, 50, 5.0f, {139, 36}, 1.0f), 0.0f);
  GetEstShindo({135, 35}, 10, 7.0f, {135, 35}, 1.0f);
  EstShindoAtDistance(40, 10, 7.0f, 1.0f);
  const auto records = log.Take();
  ASSERT_EQ(records.size(), 2u);
  for (const TLogRec& rec : records) {
    EXPECT_EQ(rec.LogType, ltDebug);
    EXPECT_EQ(rec.Message1, QStringLiteral("GetEstShindo"));
  }
  EXPECT_EQ(records[1].Message2, QStringLiteral("3"));
}

// Zero or negative amplification yields 0, and the second record is an error.
TEST(EstShindo, NoVelocityIsAnErrorWithZero) {
  LogCapture log;
  EXPECT_EQ(GetEstShindo({135, 35}, 10, 7.0f, {135, 35.5f}, 0.0f), 0.0f);
  EXPECT_EQ(EstShindoAtDistance(40, 10, 7.0f, -1.0f), 0.0f);
  const auto records = log.Take();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].LogType, ltError);
  EXPECT_EQ(records[1].Message1, QStringLiteral("GetEstShindo"));
}

// The position is sent with two decimals (139.7712 becomes 139.77), and the version fills the V in
// the path.
TEST(MeshInfo, ReadsTheFirstAmplificationOfTheAnswer) {
  MeshServer server(200, ArvBody);
  MeshHost host(server.Host());
  EXPECT_EQ(GetMeshInfo({139.7712f, 35.6841f}, 2), QStringLiteral("1.23"));
  EXPECT_EQ(server.LastTarget(), "/map/api/sstrct/V2/meshinfo.gml?position=139.77,35.68&epsg=4326");
}

// Only points inside latitude 20 to 46 and longitude 122 to 154, including the edges, and versions
// 1 to 3 are asked; NaN is refused. No request reaches the server.
TEST(MeshInfo, OutsideJapanOrUnknownVersionAsksNothing) {
  MeshServer server(200, ArvBody);
  MeshHost host(server.Host());
  const struct {
    TPointF point;
    int version;
  } cases[] = {{{139, 19.99f}, 1}, {{154.01f, 35}, 1}, {{121.99f, 35}, 1},      {{139, 46.01f}, 1},
               {{139, 35}, 0},     {{139, 35}, 4},     {{std::nanf(""), 35}, 1}};
  for (const auto& c : cases) EXPECT_EQ(GetMeshInfo(c.point, c.version), QString()) << c.point.X << c.point.Y;
  EXPECT_EQ(server.Requests(), 0);
  EXPECT_EQ(GetMeshInfo({154, 46}, 3), QStringLiteral("1.23"));  // the bounds belong to Japan's box
}

// Only the body matters: a complete ARV element is read even with status 500. An unclosed element
// or an error page gives "error", while a close tag before the open tag, or an empty element,
// gives an empty string.
TEST(MeshInfo, AnswersWithoutTheElementAreErrors) {
  const struct {
    int status;
    const char* body;
    const char* result;
  } cases[] = {{404, "<html>Not Found</html>", "error"},
               {200, "<jshis:ARV>1.5", "error"},
               {200, "</jshis:ARV>2<jshis:ARV>", ""},
               {200, "<jshis:ARV></jshis:ARV>", ""},
               {500, "<jshis:ARV>0.8</jshis:ARV>", "0.8"}};
  for (const auto& c : cases) {
    MeshServer server(c.status, c.body);
    MeshHost host(server.Host());
    EXPECT_EQ(GetMeshInfo({139, 35}, 1), QString::fromUtf8(c.result)) << c.body;
  }
}

// An empty host gives "error" without any request.
TEST(MeshInfo, UnconfiguredOrUnreachableServiceIsAnError) {
  {
    MeshHost host{QString()};
    EXPECT_EQ(GetMeshInfo({139, 35}, 1), QStringLiteral("error"));
  }
  QString closedHost;
  {
    MeshServer server(200, ArvBody);
    closedHost = server.Host();
  }
  LogCapture log;
  MeshHost host(closedHost);
  EXPECT_EQ(GetMeshInfo({139, 35}, 1), QStringLiteral("error"));
  EXPECT_TRUE(log.Take().empty());
}

#pragma once
// The simulated outside world in one object: the monitor service, logo, mesh and address services
// over HTTP and the SNTP server, all on loopback, played from one scenario. Used by monitor-sim, by the
// program's --simulate and by the tests.

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "Hosts.h"
#include "Scenario.h"
#include "SimService.h"

struct TSimOptions {
  int HttpPort = 0;  // 0: a free loopback port
  int NtpPort = 0;
  std::int64_t ClockOffsetMs = 0;  // the simulator's clock runs this far ahead of the machine's
  std::optional<TDateTime> Epoch;  // the scenario's time 0 (Japan time); default: start time + start offset
};

class TSimHttpServer;
class TSntpServer;

class TMonitorSimulator {
 public:
  // Null, with a reason in error, when a port cannot be had.
  static std::unique_ptr<TMonitorSimulator> Start(const TScenario& scenario, const TSimOptions& options,
                                                  QString* error = nullptr);
  ~TMonitorSimulator();
  TMonitorSimulator(const TMonitorSimulator&) = delete;
  TMonitorSimulator& operator=(const TMonitorSimulator&) = delete;

  // Stops answering and joins every thread; prompt even while slow answers are waiting.
  void Stop();
  int HttpPort() const;
  int NtpPort() const;
  // Every host of the client pointed at this simulator.
  THosts ClientHosts() const;
  const TSimService& Service() const { return *FService; }

 private:
  TMonitorSimulator() = default;
  std::unique_ptr<TSimService> FService;
  std::unique_ptr<TSimHttpServer> FHttp;
  std::unique_ptr<TSntpServer> FNtp;
};

/*
 * Starts and owns the simulator. A TSimService holds the scenario and a simulated clock. An HTTP
 * server answers from that service, and an SNTP server takes its time and its NTP faults from it.
 * Start builds them in that order and gives up with a message if either port cannot be bound.
 * ClientHosts reports the addresses a client should use to reach both servers.
 */
#include "MonitorSimulator.h"

#include "Clock.h"
#include "DateTime.h"
#include "SimHttpServer.h"
#include "SntpServer.h"

std::unique_ptr<TMonitorSimulator> TMonitorSimulator::Start(const TScenario& scenario, const TSimOptions& options,
                                                            QString* error) {
  // An explicit epoch wins. Otherwise one is derived from the current Japan time, shifted by the
  // clock offset, and the scenario's start offset.
  const TDateTime epoch =
      options.Epoch.value_or(EpochForStart(IncMilliSecond(JapanNow(), options.ClockOffsetMs), scenario.StartOffset));
  std::unique_ptr<TMonitorSimulator> sim(new TMonitorSimulator);
  sim->FService =
      std::make_unique<TSimService>(scenario, TSimClock(epoch, options.ClockOffsetMs, scenario.PublicationDelay));
  const TSimService* service = sim->FService.get();
  sim->FHttp = std::make_unique<TSimHttpServer>(*service);
  if (!sim->FHttp->Start(options.HttpPort)) {
    if (error) *error = QStringLiteral("cannot listen on 127.0.0.1:%1").arg(options.HttpPort);
    // Returning here destroys sim, and its destructor stops whatever had already started.
    return nullptr;
  }
  // Both callbacks capture the raw service pointer. The destructor stops both servers, which ends
  // these calls.
  sim->FNtp = std::make_unique<TSntpServer>([service] { return service->Clock().Now(); },
                                            [service](TDateTime now) { return service->NtpFaultAt(now); });
  if (!sim->FNtp->Start(options.NtpPort)) {
    if (error) *error = QStringLiteral("cannot bind UDP 127.0.0.1:%1").arg(options.NtpPort);
    return nullptr;
  }
  return sim;
}

TMonitorSimulator::~TMonitorSimulator() { Stop(); }

void TMonitorSimulator::Stop() {
  if (FHttp) FHttp->Stop();
  if (FNtp) FNtp->Stop();
}

int TMonitorSimulator::HttpPort() const { return FHttp ? FHttp->Port() : 0; }

int TMonitorSimulator::NtpPort() const { return FNtp ? FNtp->Port() : 0; }

THosts TMonitorSimulator::ClientHosts() const {
  const QString address = QStringLiteral("127.0.0.1:%1").arg(HttpPort());
  THosts hosts;
  hosts.Monitor = address;
  hosts.Logo = QStringLiteral("http://") + address;
  hosts.Mesh = hosts.Logo;
  hosts.Address = hosts.Logo;
  hosts.Ntp = QStringLiteral("127.0.0.1");
  hosts.NtpPort = NtpPort();
  hosts.JmaFeed = hosts.Logo + QStringLiteral("/jma/eqvol.xml");
  return hosts;
}

// monitor-sim: the simulated monitor service and its neighbours on loopback, played from a scenario,
// until SIGINT or SIGTERM.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <csignal>
#include <cstdio>

#include "DateTime.h"
#include "MonitorSimulator.h"
#include "Scenario.h"
#include "SimClock.h"

namespace {

// Every startup failure ends the process with exit code 2.
int Fail(const QString& message) {
  std::fprintf(stderr, "monitor-sim: %s\n", qPrintable(message));
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("monitor-sim"));
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Plays the monitor service, its neighbours and an NTP server on loopback."));
  parser.addHelpOption();
  const QCommandLineOption scenarioOption(QStringLiteral("scenario"),
                                          QStringLiteral("Scenario file (default: built in)."), QStringLiteral("FILE"));
  const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("HTTP port (0: any free one)."),
                                      QStringLiteral("N"), QStringLiteral("0"));
  const QCommandLineOption ntpOption(QStringLiteral("ntp-port"), QStringLiteral("SNTP port (0: any free one)."),
                                     QStringLiteral("M"), QStringLiteral("0"));
  const QCommandLineOption offsetOption(
      QStringLiteral("clock-offset"), QStringLiteral("Milliseconds the simulated clock runs ahead of this machine's."),
      QStringLiteral("MS"), QStringLiteral("0"));
  const QCommandLineOption epochOption(
      QStringLiteral("epoch"), QStringLiteral("The scenario's time 0, Japan time (default: now + start offset)."),
      QStringLiteral("yyyymmddhhnnss"));
  parser.addOptions({scenarioOption, portOption, ntpOption, offsetOption, epochOption});
  // Handles --help itself, exiting before any of the code below runs.
  parser.process(app);

  TScenario scenario = DefaultScenario();
  QString error;
  if (parser.isSet(scenarioOption) && !LoadScenarioFile(parser.value(scenarioOption), scenario, error))
    return Fail(error);
  TSimOptions options;
  // One success flag for each numeric option.
  bool ok[3];
  options.HttpPort = parser.value(portOption).toInt(&ok[0]);
  options.NtpPort = parser.value(ntpOption).toInt(&ok[1]);
  options.ClockOffsetMs = parser.value(offsetOption).toLongLong(&ok[2]);
  // The ports must be whole numbers from 0 to 65535; the offset only has to parse.
  if (!ok[0] || !ok[1] || !ok[2] || options.HttpPort < 0 || options.HttpPort > 65535 || options.NtpPort < 0 ||
      options.NtpPort > 65535)
    return Fail(QStringLiteral("ports and the clock offset must be whole numbers"));
  // Without --epoch, options.Epoch keeps its default from TSimOptions.
  if (parser.isSet(epochOption)) {
    const auto epoch = ParseSecondText(parser.value(epochOption));
    if (!epoch) return Fail(QStringLiteral("--epoch needs yyyymmddhhnnss"));
    options.Epoch = *epoch;
  }

  // The servers' threads inherit this mask, so the signals reach only the sigwait below.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  // Started after the signal mask is set, so every server thread it creates already blocks SIGINT
  // and SIGTERM.
  const auto sim = TMonitorSimulator::Start(scenario, options, &error);
  if (!sim) return Fail(error);
  // Prints the ports actually bound, which matter when 0 asked for any free one, so a launching
  // process can read them from this line.
  std::printf("monitor-sim http=%d ntp=%d epoch=%s\n", sim->HttpPort(), sim->NtpPort(),
              qPrintable(FormatDateTime(QStringLiteral("yyyymmddhhnnss"), sim->Service().Clock().Epoch())));
  // Flushed so the line is out even when stdout is a buffered pipe, before the process blocks in
  // sigwait.
  std::fflush(stdout);
  int received = 0;
  // Blocks until SIGINT or SIGTERM; which of them arrived is not used.
  sigwait(&stopSignals, &received);
  // Shuts the servers down before main returns.
  sim->Stop();
  return 0;
}

// Entry point: the application object, the command line, then the main window or the headless run.

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

#include "CommonUnit.h"
#include "Settings.h"
#ifdef HAVE_TREVLIN_ACCESS
#include "FrameClock.h"
#include "HeadlessRun.h"
#include "ReportDateTime.h"
#endif
#ifdef HAVE_TREVLIN_WINDOW
#include "MainUnit.h"
#endif
#ifdef HAVE_TREVLIN_SIM
#include "MonitorSimulator.h"
#include "ReplayServer.h"
#include "Scenario.h"
#endif

namespace {

// The replay the command line asks for; the window's start uses the same values.
struct TReplayArguments {
  std::optional<TDateTime> From;  // --from: the first second played
  QString Folder;                 // --replay-dir: the folder served as the monitor service
  int Speed = 1;                  // --speed
  bool Wanted() const { return From || !Folder.isEmpty(); }
};

struct TCommandLine {
  bool Headless = false;
  bool Simulate = false;
  bool Trace = false;
  QString ScenarioFile;
  int Seconds = 0;
  TReplayArguments Replay;
};

int Fail(const QString& message) {
  std::fprintf(stderr, "TrevlinMobile: %s\n", qPrintable(message));
  return 2;
}

struct TReplayOptions {
  QCommandLineOption From{QStringLiteral("from"),
                          QStringLiteral("Play the past from this Japan time on instead of the present."),
                          QStringLiteral("yyyymmddhhnnss")};
  QCommandLineOption Folder{QStringLiteral("replay-dir"),
                            QStringLiteral("Play a folder laid out like the monitor service (a recording below "
                                           "Capture) from its first second, or from --from."),
                            QStringLiteral("DIR")};
  QCommandLineOption Speed{QStringLiteral("speed"),
                           QStringLiteral("Seconds played per second while replaying, 1 to 5 (default 1)."),
                           QStringLiteral("N")};
};

// Empty when the replay options can be used, else why not.
QString ReadReplayOptions(const QCommandLineParser& parser, const TReplayOptions& options, TReplayArguments& replay) {
#ifdef HAVE_TREVLIN_ACCESS
  if (parser.isSet(options.From)) {
    const TDateTime from = ParseCompactDateTime(parser.value(options.From));
    if (from == 0) return QStringLiteral("--from needs a Japan time as yyyymmddhhnnss");
    replay.From = from;
  }
  if (parser.isSet(options.Folder)) {
    replay.Folder = parser.value(options.Folder);
    if (!QFileInfo(replay.Folder).isDir()) return QStringLiteral("--replay-dir: no folder ") + replay.Folder;
  }
  if (parser.isSet(options.Speed)) {
    bool ok = false;
    replay.Speed = parser.value(options.Speed).toInt(&ok);
    if (!ok || replay.Speed < 1 || replay.Speed > MaxReplaySpeed)
      return QStringLiteral("--speed needs a whole number from 1 to %1").arg(MaxReplaySpeed);
    if (!replay.Wanted()) return QStringLiteral("--speed goes with --from or --replay-dir");
  }
  return {};
#else
  const bool wanted = parser.isSet(options.From) || parser.isSet(options.Folder) || parser.isSet(options.Speed);
  return wanted ? QStringLiteral("this build has no acquisition") : QString();
#endif
}

// False after printing why the command line cannot be used.
bool ParseCommandLine(const QCoreApplication& app, TCommandLine& line) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Strong-motion monitor of Japan"));
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption headless(QStringLiteral("headless"),
                                    QStringLiteral("No window: print one JSON line per result and per second."));
  const QCommandLineOption simulate(QStringLiteral("simulate"),
                                    QStringLiteral("Play every service on loopback from the built-in scenario, or "
                                                   "from the scenario FILE given as argument."));
  const QCommandLineOption seconds(QStringLiteral("seconds"), QStringLiteral("Stop after N seconds."),
                                   QStringLiteral("N"));
  const QCommandLineOption trace(QStringLiteral("trace"),
                                 QStringLiteral("With the window: print the headless run's JSON lines, and one line "
                                                "per repaint of the map, on standard output."));
  const TReplayOptions replay;
  parser.addOptions({headless, simulate, seconds, trace, replay.From, replay.Folder, replay.Speed});
  parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Scenario file for --simulate."), "[FILE]");
  parser.process(app);

  line.Headless = parser.isSet(headless);
  line.Simulate = parser.isSet(simulate);
  line.Trace = parser.isSet(trace);
  const QStringList rest = parser.positionalArguments();
  if (rest.size() > 1 || (!rest.isEmpty() && !line.Simulate)) {
    Fail(QStringLiteral("a scenario FILE goes with --simulate only"));
    return false;
  }
  if (!rest.isEmpty()) line.ScenarioFile = rest.first();
  if (parser.isSet(seconds)) {
    bool ok = false;
    line.Seconds = parser.value(seconds).toInt(&ok);
    // In milliseconds it must still be an int (the window's timer).
    if (!ok || line.Seconds <= 0 || line.Seconds > std::numeric_limits<int>::max() / 1000) {
      Fail(QStringLiteral("--seconds needs a whole number above 0"));
      return false;
    }
  }
  const QString replayError = ReadReplayOptions(parser, replay, line.Replay);
  if (!replayError.isEmpty()) Fail(replayError);
  return replayError.isEmpty();
}

#ifdef HAVE_TREVLIN_SIM
// Starts the simulated services and points every host at them; null after printing why not.
std::unique_ptr<TMonitorSimulator> StartSimulator(const QString& scenarioFile) {
  TScenario scenario = DefaultScenario();
  QString error;
  if (!scenarioFile.isEmpty() && !LoadScenarioFile(scenarioFile, scenario, error)) {
    Fail(error);
    return nullptr;
  }
  auto simulator = TMonitorSimulator::Start(scenario, TSimOptions{}, &error);
  if (!simulator) Fail(error);
  return simulator;
}

// Serves a folder laid out like the monitor service and points the monitor host at it; an empty From
// becomes the folder's first second. Null, with the reason in error, when the folder cannot be played.
// The window's file dialog plays a folder the same way.
std::unique_ptr<TReplayServer> ServeReplayFolder(const QString& folder, std::optional<TDateTime>& from, THosts& hosts,
                                                 QString& error) {
  auto server = TReplayServer::Start(folder, &error);
  if (!server) return nullptr;
  if (!from) from = server->Folder().FirstSecond();
  if (!from) {
    error = QStringLiteral("%1 holds no file of a second of the monitor service").arg(folder);
    return nullptr;
  }
  hosts.Monitor = server->MonitorHost();
  return server;
}
#endif

#ifdef HAVE_TREVLIN_WINDOW
// options carries what the run adds: the menu's folder player.
int RunWindow(QApplication& app, const TCommandLine& line, TFormOptions options) {
  options.Simulated = line.Simulate;
  options.Trace = line.Trace ? stdout : nullptr;
  if (line.Replay.From) options.Replay = TReplayStart{*line.Replay.From, line.Replay.Speed};
  options.ReplayFromFolder = !line.Replay.Folder.isEmpty();
  TMainForm form(options);
  form.show();
  if (line.Seconds > 0) QTimer::singleShot(line.Seconds * 1000, &form, [&form] { form.Quit(); });
  return app.exec();
}
#endif

// The headless run, help and version need no display.
bool NeedsNoDisplay(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i)
    for (const char* option : {"--headless", "--help", "-h", "--help-all", "--version", "-v"})
      if (std::strcmp(argv[i], option) == 0) return true;
  return false;
}

int Run(QCoreApplication& app, TCommandLine& line) {
  InitFolder();
  TSettings settings = LoadSettings(SettingsFileName());
#ifdef HAVE_TREVLIN_SIM
  std::unique_ptr<TMonitorSimulator> simulator;
  if (line.Simulate) {
    simulator = StartSimulator(line.ScenarioFile);
    if (!simulator) return 2;
    settings.Hosts = simulator->ClientHosts();
  }
  // The hosts of the present, whatever folder is played.
  const THosts liveHosts = settings.Hosts;
  std::unique_ptr<TReplayServer> replayServer;
  if (!line.Replay.Folder.isEmpty()) {
    QString error;
    replayServer = ServeReplayFolder(line.Replay.Folder, line.Replay.From, settings.Hosts, error);
    if (!replayServer) return Fail(QStringLiteral("--replay-dir: ") + error);
  }
#else
  if (line.Simulate || !line.Replay.Folder.isEmpty()) return Fail(QStringLiteral("this build has no simulator"));
#endif
  SetHosts(settings.Hosts);

  int code = 0;
  if (line.Headless) {
#ifdef HAVE_TREVLIN_ACCESS
    std::optional<TReplayStart> replay;
    if (line.Replay.From) replay = TReplayStart{*line.Replay.From, line.Replay.Speed};
    code = RunHeadless({settings, line.Seconds, replay});
#else
    code = Fail(QStringLiteral("this build has no acquisition"));
#endif
  } else {
#ifdef HAVE_TREVLIN_WINDOW
    TFormOptions options;
#ifdef HAVE_TREVLIN_SIM
    // The menu plays a recorded folder the way --replay-dir does; back to the present, the hosts of the start.
    // A folder that cannot be played leaves the one playing (or the present) as it was.
    options.PlayFolder = [&replayServer, liveHosts](const QString& folder, std::optional<TDateTime>& from) {
      THosts hosts = liveHosts;
      QString error;
      auto server = ServeReplayFolder(folder, from, hosts, error);
      if (!server) return error;
      if (replayServer) replayServer->Stop();
      replayServer = std::move(server);
      SetHosts(hosts);
      return error;
    };
    options.StopFolder = [&replayServer, liveHosts] {
      SetHosts(liveHosts);
      if (replayServer) replayServer->Stop();
    };
#endif
    code = RunWindow(static_cast<QApplication&>(app), line, options);
#else
    code = Fail(QStringLiteral("this build has no window"));
#endif
  }
#ifdef HAVE_TREVLIN_SIM
  if (replayServer) replayServer->Stop();
  if (simulator) simulator->Stop();
#endif
  return code;
}

}  // namespace

int main(int argc, char* argv[]) {
  std::unique_ptr<QCoreApplication> app;
  if (NeedsNoDisplay(argc, argv))
    app = std::make_unique<QCoreApplication>(argc, argv);
  else
#ifdef HAVE_TREVLIN_WINDOW
    app = std::make_unique<TApplication>(argc, argv);
#else
    app = std::make_unique<QApplication>(argc, argv);
#endif
  QCoreApplication::setApplicationName(QStringLiteral("TrevlinMobile"));
  QCoreApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION_TEXT));

  TCommandLine line;
  if (!ParseCommandLine(*app, line)) return 2;
  return Run(*app, line);
}

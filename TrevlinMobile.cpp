// Entry point: the application object, the command line, then the main window or the headless run.

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>

#include "CommonUnit.h"
#include "DisplayCheck.h"
#include "Settings.h"
#ifdef HAVE_TREVLIN_ACCESS
#include "FrameClock.h"
#include "HeadlessRun.h"
#include "ReportDateTime.h"
#endif
#ifdef HAVE_TREVLIN_WINDOW
#include "AlertOutput.h"
#include "MainUnit.h"
#include "SingleInstance.h"
#endif
#ifdef HAVE_TREVLIN_SIM
#include "EventRecorder.h"
#include "MonitorSimulator.h"
#include "RecordedEvents.h"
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
  bool Portable = false;
  bool Minimized = false;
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

// Help and version go to standard output; what cannot be used to standard error with a hint, exit code 2.
// An exit code when the program ends here, nothing when it goes on.
std::optional<int> ParseCommandLine(const QCoreApplication& app, TCommandLine& line) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Strong-motion monitor of Japan"));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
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
  const QCommandLineOption portable(QStringLiteral("portable"),
                                    QStringLiteral("Keep the settings, logs and captures beside the executable, "
                                                   "also when the program is installed."));
  const QCommandLineOption minimized(QStringLiteral("minimized"),
                                     QStringLiteral("Start in the tray when the desktop has one (the log-in start "
                                                    "uses it), else with the window."));
  const TReplayOptions replay;
  parser.addOptions(
      {headless, simulate, seconds, trace, portable, minimized, replay.From, replay.Folder, replay.Speed});
  parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Scenario file for --simulate."), "[FILE]");
  if (!parser.parse(app.arguments()))
    return Fail(parser.errorText() + QStringLiteral("\nTry 'TrevlinMobile --help' for the options."));
  if (parser.isSet(help)) {
    std::fputs(qPrintable(parser.helpText()), stdout);
    return 0;
  }
  if (parser.isSet(version)) {
    std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                qPrintable(QCoreApplication::applicationVersion()));
    return 0;
  }

  line.Headless = parser.isSet(headless);
  line.Simulate = parser.isSet(simulate);
  line.Trace = parser.isSet(trace);
  line.Portable = parser.isSet(portable);
  line.Minimized = parser.isSet(minimized);
  const QStringList rest = parser.positionalArguments();
  if (rest.size() > 1 || (!rest.isEmpty() && !line.Simulate))
    return Fail(QStringLiteral("a scenario FILE goes with --simulate only"));
  if (!rest.isEmpty()) line.ScenarioFile = rest.first();
  if (parser.isSet(seconds)) {
    bool ok = false;
    line.Seconds = parser.value(seconds).toInt(&ok);
    // In milliseconds it must still be an int (the window's timer).
    if (!ok || line.Seconds <= 0 || line.Seconds > std::numeric_limits<int>::max() / 1000)
      return Fail(QStringLiteral("--seconds needs a whole number above 0"));
  }
  const QString replayError = ReadReplayOptions(parser, replay, line.Replay);
  if (!replayError.isEmpty()) return Fail(replayError);
  return std::nullopt;
}

#ifdef HAVE_TREVLIN_SIM
// A scenario given by a name that is no file, such as "stress", is one of those the package installs.
QString ScenarioPath(const QString& given) {
  if (QFileInfo::exists(given) || given.contains(u'/') || SharedDataFolder().isEmpty()) return given;
  const QString shipped = SharedDataFolder() + QStringLiteral("/scenarios/") + given;
  return QFileInfo::exists(shipped) ? shipped : shipped + QStringLiteral(".json");
}

// Starts the simulated services and points every host at them; null after printing why not.
std::unique_ptr<TMonitorSimulator> StartSimulator(const QString& scenarioFile) {
  TScenario scenario = DefaultScenario();
  QString error;
  if (!scenarioFile.isEmpty() && !LoadScenarioFile(ScenarioPath(scenarioFile), scenario, error)) {
    Fail(error);
    return nullptr;
  }
  auto simulator = TMonitorSimulator::Start(scenario, TSimOptions{}, &error);
  if (!simulator) Fail(error);
  return simulator;
}

// Serves a folder laid out like the monitor service and points the monitor host at it; an empty From
// becomes the folder's first second. JMA's information rests while a recording plays: the present's
// documents would land in the replay's past. Null, with the reason in error, when the folder cannot be played.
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
  hosts.JmaFeed.clear();
  return server;
}
#endif

#ifdef HAVE_TREVLIN_WINDOW
// options carries what the run adds: the menu's folder player.
int RunWindow(QApplication& app, const TCommandLine& line, TFormOptions options) {
  TSingleInstance instance(ConfigFolder());
  if (!instance.Claim())
    return instance.Answered()
               ? 0
               : Fail(QStringLiteral("another window of %1 runs and does not answer").arg(ConfigFolder()));
  options.Simulated = line.Simulate;
  options.Trace = line.Trace ? stdout : nullptr;
  if (line.Replay.From) options.Replay = TReplayStart{*line.Replay.From, line.Replay.Speed};
  options.ReplayFromFolder = !line.Replay.Folder.isEmpty();
  TMainForm form(options);
  QObject::connect(&instance, &TSingleInstance::RaiseRequested, &form, [&form] {
    form.setWindowState(form.windowState() & ~Qt::WindowMinimized);
    form.ShowFromTray();
  });
  form.show();
  // Shown first all the same: the window's start-up runs on its first showing.
  if (line.Minimized && form.AlertOutput() && form.AlertOutput()->TrayAvailable()) form.HideToTray();
  if (line.Seconds > 0) QTimer::singleShot(line.Seconds * 1000, &form, [&form] { form.Quit(); });
  return app.exec();
}
#endif

int Run(QCoreApplication& app, TCommandLine& line) {
  InitFolder(line.Portable);
  TSettings settings = LoadSettings(SettingsFileName());
  // A recording of the simulator played again is never taken for real data.
  [[maybe_unused]] bool simulatedFolder = false;
#ifdef HAVE_TREVLIN_SIM
  SetRecordingsSimulated(line.Simulate);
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
    simulatedFolder = IsSimulatedRecording(replayServer->Folder().Folder());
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
    options.ReplayFolderSimulated = simulatedFolder;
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

void NameApplication() {
  QCoreApplication::setApplicationName(QStringLiteral("TrevlinMobile"));
  QCoreApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION_TEXT));
}

}  // namespace

int main(int argc, char* argv[]) {
  // The command line is read before a window system is touched: help, version, a bad option and the
  // headless run need no display.
  auto app = std::make_unique<QCoreApplication>(argc, argv);
  NameApplication();
  TCommandLine line;
  if (const std::optional<int> done = ParseCommandLine(*app, line)) return *done;
  if (!line.Headless) {
    // Qt's platform plugin would abort the program where no display can be reached.
    if (!DisplayCanBeOpened())
      return Fail(
          QStringLiteral("画面を開けません。ウィンドウなしで動かすには --headless を付けてください "
                         "(no display can be opened; use --headless to run without a window)"));
    app.reset();
#ifdef HAVE_TREVLIN_WINDOW
    app = std::make_unique<TApplication>(argc, argv);
#else
    app = std::make_unique<QApplication>(argc, argv);
#endif
    NameApplication();
    // Wayland matches the window with the desktop entry (and its icon) by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(TREVLIN_APP_ID));
  }
  return Run(*app, line);
}

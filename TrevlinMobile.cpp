// Entry point: the application object, the command line, then the main window or the headless run.

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <memory>

#include "CommonUnit.h"
#include "Settings.h"
#ifdef HAVE_TREVLIN_ACCESS
#include "HeadlessRun.h"
#endif
#ifdef HAVE_TREVLIN_WINDOW
#include "MainUnit.h"
#endif
#ifdef HAVE_TREVLIN_SIM
#include "MonitorSimulator.h"
#include "Scenario.h"
#endif

namespace {

struct TCommandLine {
  bool Headless = false;
  bool Simulate = false;
  bool Trace = false;
  QString ScenarioFile;
  int Seconds = 0;
};

int Fail(const QString& message) {
  std::fprintf(stderr, "TrevlinMobile: %s\n", qPrintable(message));
  return 2;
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
  parser.addOptions({headless, simulate, seconds, trace});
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
    if (!ok || line.Seconds <= 0) {
      Fail(QStringLiteral("--seconds needs a whole number above 0"));
      return false;
    }
  }
  return true;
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
#endif

int RunWindow(QApplication& app, const TCommandLine& line) {
#ifdef HAVE_TREVLIN_WINDOW
  TFormOptions options;
  options.Simulated = line.Simulate;
  options.Trace = line.Trace ? stdout : nullptr;
  TMainForm form(options);
  form.show();
  if (line.Seconds > 0) QTimer::singleShot(line.Seconds * 1000, &form, [&form] { form.Quit(); });
  return app.exec();
#else
  Q_UNUSED(app);
  Q_UNUSED(line);
  return Fail(QStringLiteral("this build has no window"));
#endif
}

// The headless run, help and version need no display.
bool NeedsNoDisplay(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i)
    for (const char* option : {"--headless", "--help", "-h", "--help-all", "--version", "-v"})
      if (std::strcmp(argv[i], option) == 0) return true;
  return false;
}

int Run(QCoreApplication& app, const TCommandLine& line) {
  InitFolder();
  TSettings settings = LoadSettings(SettingsFileName());
#ifdef HAVE_TREVLIN_SIM
  std::unique_ptr<TMonitorSimulator> simulator;
  if (line.Simulate) {
    simulator = StartSimulator(line.ScenarioFile);
    if (!simulator) return 2;
    settings.Hosts = simulator->ClientHosts();
  }
#else
  if (line.Simulate) return Fail(QStringLiteral("this build has no simulator"));
#endif
  SetHosts(settings.Hosts);

  int code = 0;
  if (line.Headless) {
#ifdef HAVE_TREVLIN_ACCESS
    code = RunHeadless({settings, line.Seconds});
#else
    code = Fail(QStringLiteral("this build has no acquisition"));
#endif
  } else {
    code = RunWindow(static_cast<QApplication&>(app), line);
  }
#ifdef HAVE_TREVLIN_SIM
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

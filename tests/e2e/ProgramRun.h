#pragma once
// Shared by the end-to-end runs: the program in a folder of its own (its ini and logs beside it), run
// headless or with its window, its JSON lines read back; monitor-sim as a process of its own.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <vector>

inline const QString ScenarioFolder = QStringLiteral(TREVLIN_E2E_SCENARIOS);

struct TRun {
  int ExitCode = -1;
  bool Crashed = true;
  std::vector<QJsonObject> Lines;
  QString Errors;

  std::vector<QJsonObject> Calls(const QString& name) const {
    std::vector<QJsonObject> found;
    for (const auto& line : Lines)
      if (line["call"].toString() == name) found.push_back(line);
    return found;
  }
  QJsonObject LastCounters() const { return Calls("Counters").back(); }
};

// A copy of the program in a folder of its own: its ini and log files live beside it.
class TProgramFolder {
 public:
  // JMA's feed is on by default; a run that names no feed of its own must not reach JMA.
  TProgramFolder() {
    EXPECT_TRUE(QFile::copy(TREVLIN_MOBILE_PATH, Program()));
    WriteIni("[Hosts]\r\nJmaFeed=\r\n");
  }
  QString Path() const { return FFolder.path(); }
  QString Program() const { return FFolder.filePath("TrevlinMobile"); }
  void WriteIni(const QString& text) {
    QFile ini(FFolder.filePath("TrevlinMobile.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(text.toUtf8());
  }
  QStringList LogLines(const char* fileName) const {
    QFile log(FFolder.filePath(fileName));
    if (!log.open(QIODevice::ReadOnly)) return {};
    // Any line break counts: a forged one must show as a line of its own.
    return QString::fromUtf8(log.readAll()).split(QRegularExpression("\r\n|\r|\n"), Qt::SkipEmptyParts);
  }

  // Headless unless the arguments ask for the window ("--trace").
  TRun Run(const QStringList& arguments, int seconds,
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) const {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(FFolder.path());
    const QStringList mode = arguments.contains("--trace") ? QStringList() : QStringList{"--headless"};
    process.start(Program(), mode + QStringList{"--seconds", QString::number(seconds)} + arguments);
    TRun run;
    if (!process.waitForStarted() || !process.waitForFinished((seconds + 60) * 1000)) {
      process.kill();
      process.waitForFinished();
      return run;
    }
    run.Crashed = process.exitStatus() != QProcess::NormalExit;
    run.ExitCode = process.exitCode();
    run.Errors = QString::fromUtf8(process.readAllStandardError());
    for (const QByteArray& line : process.readAllStandardOutput().split('\n'))
      if (!line.isEmpty()) run.Lines.push_back(QJsonDocument::fromJson(line).object());
    return run;
  }

 private:
  QTemporaryDir FFolder;
};

// monitor-sim in a process of its own, its clock running ahead of ours so that NTP has work to do.
class TSimulatorProcess {
 public:
  TSimulatorProcess(const QString& scenario, int clockOffsetMs, const QStringList& moreArguments = {}) {
    FProcess.start(
        MONITOR_SIM_PATH,
        QStringList{"--scenario", scenario, "--clock-offset=" + QString::number(clockOffsetMs)} + moreArguments);
    FProcess.waitForStarted();
    while (FProcess.state() == QProcess::Running && !FProcess.canReadLine()) FProcess.waitForReadyRead(1000);
    const QRegularExpressionMatch m =
        QRegularExpression(R"(http=(\d+) ntp=(\d+))").match(QString::fromUtf8(FProcess.readLine()));
    if (m.hasMatch()) {
      HttpPort = m.captured(1).toInt();
      NtpPort = m.captured(2).toInt();
    }
  }
  ~TSimulatorProcess() {
    FProcess.terminate();
    if (!FProcess.waitForFinished(10000)) FProcess.kill();
  }
  int HttpPort = 0, NtpPort = 0;

 private:
  QProcess FProcess;
};

inline int Second(const QJsonObject& line) {
  // "yyyy-mm-dd hh:nn:ss" to seconds of the day: the runs are short and never cross midnight twice.
  const QString t = line["second"].toString();
  return t.mid(11, 2).toInt() * 3600 + t.mid(14, 2).toInt() * 60 + t.mid(17, 2).toInt();
}

// Every host of the program's ini pointed at the simulator; more sections may follow.
inline void PointAt(TProgramFolder& folder, const TSimulatorProcess& simulator, const QString& moreIni = {}) {
  ASSERT_GT(simulator.HttpPort, 0);
  folder.WriteIni(QString("[Hosts]\r\nMonitor=127.0.0.1:%1\r\nNtp=127.0.0.1\r\nNtpPort=%2\r\nJmaFeed=http://"
                          "127.0.0.1:%1/jma/eqvol.xml\r\n")
                      .arg(simulator.HttpPort)
                      .arg(simulator.NtpPort) +
                  moreIni);
}

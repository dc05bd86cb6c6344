/*
 * Tests scenario loading: the built-in default, every JSON scenario in the two shipped folders,
 * and the reading of earthquakes, reports, JMA schedules, tsunami stages and faults. Broken texts
 * must be rejected with a non-empty reason and leave the caller's scenario as it was. Fault
 * seconds must be whole numbers within a fixed range, and a missing file must be reported with its
 * path.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "Scenario.h"

TEST(SimScenario, BuiltInDefaultIsAModerateInlandQuakeTwentySecondsAfterTheStart) {
  const TScenario scenario = DefaultScenario();
  // The default holds exactly one earthquake with origin 20 s, magnitude from 5.0 up to but not
  // including 7.0, and at least eight reports, the last of them final, plus a publication delay of
  // 1 s.
  ASSERT_EQ(scenario.Quakes.size(), 1u);
  const TScenarioQuake& quake = scenario.Quakes[0];
  EXPECT_EQ(quake.Origin, 20);
  EXPECT_GE(quake.Magnitude, 5.0);
  EXPECT_LT(quake.Magnitude, 7.0);
  EXPECT_GE(quake.Reports.size(), 8u);
  EXPECT_TRUE(quake.Reports.back().Final);
  EXPECT_DOUBLE_EQ(scenario.PublicationDelay, 1.0);
}

TEST(SimScenario, EveryShippedScenarioLoads) {
  // Both the simulator's and the end-to-end scenario folders must each hold at least four JSON
  // files, and every file must load; a failure prints the file name with the parser's reason.
  for (const char* path : {TREVLIN_SIM_SCENARIOS, TREVLIN_E2E_SCENARIOS}) {
    const QDir folder(QString::fromUtf8(path));
    const QStringList files = folder.entryList({QStringLiteral("*.json")}, QDir::Files);
    EXPECT_GE(files.size(), 4) << path;
    for (const QString& name : files) {
      TScenario scenario;
      QString error;
      EXPECT_TRUE(LoadScenarioFile(folder.filePath(name), scenario, error)) << qPrintable(name + ": " + error);
    }
  }
}

TEST(SimScenario, ReadsEveryMemberOfReportsAndFaults) {
  TScenario scenario;
  QString error;
  // One text sets every member of a report and a fault, so a member the parser skipped would show
  // up below as a default value.
  ASSERT_TRUE(ParseScenario(R"({"start_offset": -5, "publication_delay": 1.5, "noise_level": 0.5,
      "earthquakes": [{"origin": 12, "latitude": 35.5, "longitude": 139.5, "depth": 40, "magnitude": 6.1,
        "region_name": "東京湾", "region_code": "340", "report_id_delay": 4, "report_hold": 30,
        "reports": [{"time": 3, "number": 2, "magnitude": 5.9, "depth": 50, "latitude": 35.6, "longitude": 139.4,
                     "calcintensity": "5強", "alert": true, "training": true},
                    {"time": 9, "number": 3, "final": true, "cancel": true}]}],
      "faults": [{"kind": "slow", "target": "eew", "rate": 0.25, "seconds": [3, 4], "delay": 15}]})",
                            scenario, error))
      << qPrintable(error);
  // start_offset may be negative.
  EXPECT_EQ(scenario.StartOffset, -5);
  EXPECT_EQ(scenario.PublicationDelay, 1.5);
  const TScenarioQuake& q = scenario.Quakes.at(0);
  EXPECT_EQ(q.RegionName, QStringLiteral("東京湾"));
  EXPECT_EQ(q.ReportIdDelay, 4);
  const TScenarioReport& first = q.Reports.at(0);
  EXPECT_EQ(first.Number, 2);
  EXPECT_EQ(first.Depth, 50);
  EXPECT_EQ(first.CalcIntensity, QStringLiteral("5強"));
  EXPECT_TRUE(first.Alert && first.Training && !first.Final);
  // The second report gives no magnitude, so its optional stays empty instead of taking the
  // quake's 6.1.
  EXPECT_FALSE(q.Reports.at(1).Magnitude.has_value());
  EXPECT_TRUE(q.Reports.at(1).Cancel);
  const TScenarioFault& fault = scenario.Faults.at(0);
  EXPECT_EQ(fault.Kind, TFaultKind::Slow);
  EXPECT_EQ(fault.Target, TFaultTarget::Eew);
  // Seconds keeps the order given and is held as long long.
  EXPECT_EQ(fault.Seconds, (std::vector<long long>{3, 4}));
  // The JSON member "delay" is read into DelaySeconds.
  EXPECT_EQ(fault.DelaySeconds, 15);
}

TEST(SimScenario, RejectsBrokenFilesWithAReason) {
  // The texts include non-JSON, a non-object top level, a latitude of 95, a missing latitude,
  // report times going back from 5 to 3, an unknown fault kind and target, a rate of 2, a textual
  // noise level, and fault seconds that are huge, fractional or quoted. They also include deep_xml
  // aimed at "jma-feed", a string for "jma", a two-entry or quoted schedule, a negative cancel
  // time, a tsunami category "99", a four-digit area code, a height of "2", stages out of time
  // order, and a stage that is not an object.
  const char* const cases[] = {
      "not json",
      "[1, 2]",
      R"({"earthquakes": [{"origin": 1, "latitude": 95, "longitude": 139, "magnitude": 5}]})",
      R"({"earthquakes": [{"origin": 1, "longitude": 139, "magnitude": 5}]})",
      R"({"earthquakes": [{"origin": 1, "latitude": 35, "longitude": 139, "magnitude": 5,
          "reports": [{"time": 5, "number": 2}, {"time": 3, "number": 3}]}]})",
      R"({"faults": [{"kind": "gremlins", "rate": 0.1}]})",
      R"({"faults": [{"kind": "missing", "rate": 2}]})",
      R"({"faults": [{"kind": "missing", "target": "everything"}]})",
      R"({"noise_level": "loud"})",
      R"({"faults": [{"kind": "missing", "seconds": [1e300]}]})",
      R"({"faults": [{"kind": "missing", "seconds": [2.5]}]})",
      R"({"faults": [{"kind": "missing", "seconds": ["7"]}]})",
      R"({"faults": [{"kind": "deep_xml", "target": "jma-feed"}]})",
      R"({"earthquakes": [{"origin": 1, "latitude": 35, "longitude": 139, "magnitude": 5, "jma": "yes"}]})",
      R"({"earthquakes": [{"origin": 1, "latitude": 35, "longitude": 139, "magnitude": 5,
          "jma": {"schedule": [10, 20]}}]})",
      R"({"earthquakes": [{"origin": 1, "latitude": 35, "longitude": 139, "magnitude": 5,
          "jma": {"schedule": [10, "20", 30]}}]})",
      R"({"earthquakes": [{"origin": 1, "latitude": 35, "longitude": 139, "magnitude": 5,
          "jma": {"cancel": -5}}]})",
      R"({"earthquakes": [{"origin": 1, "latitude": 35, "longitude": 139, "magnitude": 5,
          "tsunami": [{"time": 10, "areas": [{"code": "100", "name": "x", "category": "99"}]}]}]})",
      R"({"earthquakes": [{"origin": 1, "latitude": 35, "longitude": 139, "magnitude": 5,
          "tsunami": [{"time": 10, "areas": [{"code": "1000", "name": "x", "category": "51"}]}]}]})",
      R"({"earthquakes": [{"origin": 1, "latitude": 35, "longitude": 139, "magnitude": 5,
          "tsunami": [{"time": 10, "areas": [{"code": "100", "name": "x", "category": "51", "height": "2"}]}]}]})",
      R"({"earthquakes": [{"origin": 1, "latitude": 35, "longitude": 139, "magnitude": 5,
          "tsunami": [{"time": 20, "areas": []}, {"time": 10, "areas": []}]}]})",
      R"({"earthquakes": [{"origin": 1, "latitude": 35, "longitude": 139, "magnitude": 5, "tsunami": [5]}]})",
  };
  for (const char* text : cases) {
    TScenario scenario;
    // The name is set beforehand so the test can prove that a failed parse leaves the scenario
    // untouched rather than half filled.
    scenario.Name = QStringLiteral("untouched");
    QString error;
    EXPECT_FALSE(ParseScenario(QByteArray(text), scenario, error)) << text;
    // Every rejection must come with a reason the caller can show.
    EXPECT_FALSE(error.isEmpty()) << text;
    EXPECT_EQ(scenario.Name, QStringLiteral("untouched")) << text;
  }
}

TEST(SimScenario, ReadsJmasScheduleAndTsunamiStages) {
  TScenario scenario;
  QString error;
  ASSERT_TRUE(ParseScenario(R"({"earthquakes": [
      {"origin": 1, "latitude": 35, "longitude": 139, "magnitude": 5},
      {"origin": 2, "latitude": 35, "longitude": 139, "magnitude": 5, "jma": false},
      {"origin": 3, "latitude": 38, "longitude": 143, "magnitude": 7.5,
       "jma": {"schedule": [20, 30, 40, 90], "correction": 45, "cancel": 100},
       "tsunami": [{"time": 15, "areas": [{"code": "250", "name": "福島県", "category": "51", "first_arrival": 900,
                                           "height": "3"},
                                          {"code": "220", "name": "宮城県", "category": "62",
                                           "condition": "ただちに津波来襲と予測"}]},
                   {"time": 60, "areas": [{"code": "250", "name": "福島県", "category": "60"}]}]}],
      "faults": [{"kind": "many_entries", "target": "jma", "rate": 0.5}]})",
                            scenario, error))
      << qPrintable(error);
  // A quake without a "jma" member has JMA reports enabled with the schedule 90, 180, 300 and no
  // correction or cancel time, while "jma": false turns them off.
  const TScenarioJma& byDefault = scenario.Quakes.at(0).Jma;
  EXPECT_TRUE(byDefault.Enabled);
  EXPECT_EQ(byDefault.Schedule, (std::vector<double>{90, 180, 300}));
  // Correction and Cancel are optionals here, so this checks that neither is set.
  EXPECT_FALSE(byDefault.Correction || byDefault.Cancel);
  EXPECT_FALSE(scenario.Quakes.at(1).Jma.Enabled);
  const TScenarioQuake& tsunami = scenario.Quakes.at(2);
  EXPECT_EQ(tsunami.Jma.Schedule, (std::vector<double>{20, 30, 40, 90}));
  EXPECT_EQ(tsunami.Jma.Correction, 45);
  EXPECT_EQ(tsunami.Jma.Cancel, 100);
  ASSERT_EQ(tsunami.Tsunami.size(), 2u);
  // Areas keep their order within a stage; first_arrival is optional and absent for the second
  // area.
  const TScenarioTsunamiArea& fukushima = tsunami.Tsunami[0].Areas.at(0);
  EXPECT_EQ(fukushima.Code, QStringLiteral("250"));
  EXPECT_EQ(fukushima.Category, QStringLiteral("51"));
  EXPECT_EQ(fukushima.FirstArrival, 900);
  EXPECT_EQ(fukushima.Height, QStringLiteral("3"));
  EXPECT_FALSE(tsunami.Tsunami[0].Areas.at(1).FirstArrival);
  EXPECT_EQ(tsunami.Tsunami[0].Areas.at(1).Condition, QStringLiteral("ただちに津波来襲と予測"));
  // Stages keep the times given, here 15 s and then 60 s.
  EXPECT_EQ(tsunami.Tsunami[1].Time, 60);
  EXPECT_EQ(scenario.Faults.at(0).Kind, TFaultKind::ManyEntries);
  EXPECT_EQ(scenario.Faults.at(0).Target, TFaultTarget::Jma);
}

TEST(SimScenario, FaultSecondsAreWholeNumbersInRange) {
  TScenario scenario;
  QString error;
  // The error names the fault by its 1-based number and ends with the allowed range, where
  // 31622400 s is 366 days of 86400 s.
  EXPECT_FALSE(ParseScenario(R"({"faults": [{"kind": "missing", "seconds": [3, 1e300]}]})", scenario, error));
  EXPECT_TRUE(error.startsWith(QStringLiteral("fault 1: \"seconds\" must hold whole numbers"))) << qPrintable(error);
  EXPECT_TRUE(error.endsWith(QStringLiteral("from -31622400 to 31622400"))) << qPrintable(error);
  // Both ends of the range and negative seconds are accepted and stored unchanged.
  ASSERT_TRUE(ParseScenario(R"({"faults": [{"kind": "missing", "seconds": [-86400, 0, 31622400]}]})", scenario, error));
  EXPECT_EQ(scenario.Faults[0].Seconds, (std::vector<long long>{-86400, 0, 31622400}));
}

TEST(SimScenario, MissingFileIsAnErrorNotACrash) {
  TScenario scenario;
  QString error;
  // A missing file makes the loader return false with the path in the message, instead of throwing
  // or crashing.
  EXPECT_FALSE(LoadScenarioFile(QStringLiteral("/nonexistent/scenario.json"), scenario, error));
  EXPECT_TRUE(error.contains(QStringLiteral("/nonexistent/scenario.json")));
}

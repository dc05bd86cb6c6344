// JMA's information in the window: the history page, the event's intensities on the map, and the tsunami
// banner raised by a warning, turned yellow by an advisory and gone when both are lifted, all from the
// simulator's documents as the information thread hands them over.

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "Acquisition.h"
#include "Clock.h"
#include "DateTime.h"
#include "JmaDocumentParser.h"
#include "JmaHistory.h"
#include "JmaTsunamiLevel.h"
#include "SimService.h"
#include "WindowTesting.h"

namespace {

struct TShown {
  TJmaType Type;
  bool Banner;
  QString BannerText, BannerStyle;
  std::size_t MapAreas;
};

class JmaPage : public TWindowTest {
 protected:
  // Hands over the scenario's documents in publication order, as the thread would, and notes after each
  // what the window shows.
  std::vector<TShown> HandOver(TMainForm& form, const QString& scenarioFile) {
    TScenario scenario;
    QString error;
    EXPECT_TRUE(LoadScenarioFile(scenarioFile, scenario, error)) << error.toStdString();
    const TSimService service(scenario, TSimClock(IncMilliSecond(JapanNow(), -120'000), 0, 1.0));
    TJmaHistory history(TAcquisition::JmaHistoryFile());
    auto* banner = Child<QPushButton>(&form, "TsunamiBanner");
    std::vector<TShown> shown;
    for (std::size_t i = 0; i < service.Jma().Publications().size(); ++i) {
      TJmaInfo info;
      const QByteArray& xml = service.Jma().Document(i).Xml;
      EXPECT_TRUE(ParseJmaDocument(xml, info.Document, error)) << error.toStdString();
      info.Document.Url = service.Jma().Publications()[i].FileName;
      info.Event = history.Add(info.Document, xml).value_or(TJmaEvent{});
      info.Fresh = true;
      form.UpdateJmaInfo(info);
      shown.push_back({info.Document.Type, banner->isVisible(), banner->text(), banner->styleSheet(),
                       form.MapView().ObservedAreas().size()});
    }
    return shown;
  }
};

TEST_F(JmaPage, AWarningRaisesTheBannerInItsColourAnAdvisoryTurnsItYellowAndTheLiftingClearsIt) {
  auto form = NewForm();
  form->show();
  std::vector<TShown> stages;
  for (const TShown& s : HandOver(*form, QStringLiteral(TREVLIN_E2E_SCENARIOS "/jma-tsunami.json")))
    if (s.Type == TJmaType::VTSE41) stages.push_back(s);
  ASSERT_EQ(stages.size(), 3u);
  EXPECT_TRUE(stages[0].Banner);
  EXPECT_TRUE(stages[0].BannerText.startsWith(QStringLiteral("津波警報 発表中")));
  EXPECT_TRUE(stages[0].BannerText.contains(QStringLiteral("福島県")));
  EXPECT_TRUE(stages[0].BannerText.contains(QStringLiteral("出典：気象庁")));
  EXPECT_TRUE(stages[0].BannerStyle.contains(JmaTsunamiColor(TJmaTsunamiLevel::Warning).name()));
  EXPECT_TRUE(stages[1].Banner);
  EXPECT_TRUE(stages[1].BannerText.startsWith(QStringLiteral("津波注意報 発表中")));
  EXPECT_TRUE(stages[1].BannerStyle.contains(JmaTsunamiColor(TJmaTsunamiLevel::Advisory).name()));
  EXPECT_FALSE(stages[2].Banner);
  EXPECT_TRUE(Child<QLabel>(form.get(), "JmaTsunamiLabel")->text().contains(QStringLiteral("発表されていません")));
}

TEST_F(JmaPage, TheQuakesReportsFillTheHistoryAndPutItsIntensitiesOnTheMap) {
  auto form = NewForm();
  form->show();
  const std::vector<TShown> shown = HandOver(*form, QStringLiteral(TREVLIN_E2E_SCENARIOS "/jma-quick.json"));
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_GT(shown[0].MapAreas, 0u);  // the intensity report's areas at once
  EXPECT_GE(shown[2].MapAreas, shown[0].MapAreas);
  EXPECT_TRUE(form->MapView().Hypocentre().has_value());
  auto* list = Child<QListWidget>(form.get(), "JmaHistoryList");
  ASSERT_EQ(list->count(), 1);
  EXPECT_TRUE(list->item(0)->text().contains(QStringLiteral("茨城県南部")));
  EXPECT_TRUE(list->item(0)->text().contains(QStringLiteral("M5.8")));
  const QString details = Child<QLabel>(form.get(), "JmaDetailsLabel")->text();
  EXPECT_TRUE(details.contains(QStringLiteral("最大震度")));
  EXPECT_TRUE(details.contains(QStringLiteral("出典：気象庁")));
  // A click on the event follows it; a second click goes back to the newest.
  list->item(0)->setSelected(true);
  emit list->itemClicked(list->item(0));
  EXPECT_TRUE(list->item(0)->isSelected());
  emit list->itemClicked(list->item(0));
  EXPECT_FALSE(list->item(0)->isSelected());
}

}  // namespace

// The user's place: its nearest stations, its address from the simulated service, and what replies of
// every shape do to the address box.

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QToolButton>

#include "Grid.h"
#include "MonitorSimulator.h"
#include "PlaceAddress.h"
#include "Scenario.h"
#include "SpotList.h"
#include "WindowTesting.h"

namespace {

class Place : public TWindowTest {};

TEST_F(Place, ApplyingThePlacePicksItsNearestStations) {
  auto form = NewForm();
  Child<QDoubleSpinBox>(form.get(), "SpinBox2")->setValue(135.50);
  Child<QDoubleSpinBox>(form.get(), "SpinBox1")->setValue(34.70);
  form->SpeedButton1Click();
  const TNearestSpots spots = form->Acquisition().Place().Nearest;
  const TPointF place = form->Acquisition().Place().Point;
  // The threads see the same place, published as one.
  EXPECT_EQ(CurrentPlace().Nearest[0].Name, spots[0].Name);
  EXPECT_EQ(CurrentPlace().GridPoint, form->Acquisition().Place().GridPoint);
  EXPECT_FLOAT_EQ(place.X, 135.5f);
  EXPECT_LT(spots[0].Distance + GetHubenyDistance(spots[0].LonLat, place), 2 * 15.0f);
  // The four are the four nearest of every station, nearest first.
  float previous = 0;
  for (const TNearestSpot& spot : spots) {
    const float d = GetHubenyDistance(spot.LonLat, place);
    EXPECT_GE(d, previous);
    previous = d;
  }
  int nearer = 0;
  for (const auto& station : MasterSpotList) nearer += GetHubenyDistance(station->GeoPoint, place) + 1e-3f < previous;
  EXPECT_EQ(nearer, 3);
  // A place at longitude 0 (the box's minimum) is no place: the stations stay.
  Child<QDoubleSpinBox>(form.get(), "SpinBox2")->setValue(0);
  form->SpeedButton1Click();
  EXPECT_EQ(form->Acquisition().Place().Nearest[0].Name, spots[0].Name);
}

TEST_F(Place, AddressComesFromTheService) {
  auto sim = TMonitorSimulator::Start(DefaultScenario(), {});
  ASSERT_TRUE(sim);
  THosts hosts;
  hosts.Address = sim->ClientHosts().Address;
  SetHosts(hosts);
  auto form = NewForm();
  auto* address = Child<QLineEdit>(form.get(), "Edit27");
  // The start applies the default place, Tokyo.
  ASSERT_TRUE(WaitUntil([&] { return !address->text().isEmpty(); }));
  EXPECT_TRUE(address->text().startsWith(QStringLiteral("東京都"))) << address->text().toStdString();
  Child<QDoubleSpinBox>(form.get(), "SpinBox2")->setValue(135.50);
  Child<QDoubleSpinBox>(form.get(), "SpinBox1")->setValue(34.69);
  Child<QToolButton>(form.get(), "SpeedButton1")->click();
  EXPECT_TRUE(WaitUntil([&] { return address->text().startsWith(QStringLiteral("大阪府")); }))
      << address->text().toStdString();
  EXPECT_EQ(AddressLookupURL({135.5f, 34.69f}),
            hosts.Address + QStringLiteral("/api/json?method=searchByGeoLocation&x=135.50&y=34.69"));
  form.reset();
  sim->Stop();
}

TEST(PlaceAddress, RepliesOfEveryShape) {
  struct TCase {
    const char* Reply;
    std::optional<QString> Address;  // nothing: the box keeps its text
  };
  const TCase cases[] = {
      {R"({"response":{"location":[{"prefecture":"東京都","city":"千代田区","town":"丸の内一丁目"},{"prefecture":"x"}]}})",
       QStringLiteral("東京都千代田区丸の内一丁目")},
      {R"({"response":{"location":[{"prefecture":"沖縄県","town":"久米"}]}})", QStringLiteral("久米")},
      {R"({"response":{"location":[{"prefecture":"沖縄県","city":"那覇市"}]}})", QStringLiteral("沖縄県那覇市")},
      {R"({"response":{"location":[{"city":"那覇市"}]}})", QString()},
      {R"({"response":{"location":[]}})", QString()},
      {R"({"response":{"error":"no location"}})", QString()},
      {R"({"response":{"location":{"prefecture":"x"}}})", QString()},
      {R"({"response":{"location":[{"prefecture":5,"city":[1],"town":{}}]}})", QString()},
      {"<html>Service Unavailable</html>", QString()},
      {R"({"response":{"location":[{"prefecture":"東京)", QString()},  // cut off
      {R"([{"prefecture":"東京都"}])", std::nullopt},
      {"", std::nullopt},
  };
  for (const TCase& c : cases) EXPECT_EQ(AddressFromReply(QString::fromUtf8(c.Reply)), c.Address) << c.Reply;
  SetHosts({});
  EXPECT_TRUE(AddressLookupURL({139.69f, 35.69f}).isEmpty());
}

}  // namespace

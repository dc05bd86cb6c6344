// The user's place: applied from the two spin boxes, its nearest stations, and its address looked up
// beside the window.

#include <QDoubleSpinBox>
#include <QLineEdit>

#include "AccessGlobals.h"
#include "Grid.h"
#include "Http.h"
#include "MainForm.h"
#include "PlaceAddress.h"
#include "Synchronize.h"

void TMainForm::ApplyPlace() {
  const TPointF place{static_cast<float>(SpinBox2->value()), static_cast<float>(SpinBox1->value())};
  CurrentPoint = place;
  CurrentGridPoint = GeoToGrid(place);
}

void TMainForm::SpeedButton1Click() {
  ApplyPlace();
  SetNearestSpots();
  UpDateMainImage();
  FOneOffs.Start([this] {
    const QString url = AddressLookupURL(CurrentPoint.load());
    if (url.isEmpty()) return;
    const std::optional<QString> address = AddressFromReply(GetStringFromURL(url));
    if (address) Synchronize([&] { Edit27->setText(*address); });
  });
}

// The user's place: applied from the settings with its nearest stations, and its address looked up
// beside the window.

#include <QLineEdit>

#include "Http.h"
#include "MainForm.h"
#include "PlaceAddress.h"
#include "Synchronize.h"

void TMainForm::SpeedButton1Click() {
  FAcquisition->ApplyPlace();
  FMapView.SetPlace(FAcquisition->Place().Point);
  UpDateMainImage();
  FOneOffs.Start([this, place = FAcquisition->Place().Point] {
    const QString url = AddressLookupURL(place);
    if (url.isEmpty()) return;
    const std::optional<QString> address = AddressFromReply(GetStringFromURL(url));
    if (address) Synchronize([&] { Edit27->setText(*address); });
  });
}

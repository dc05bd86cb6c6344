#pragma once
// The answers of the services the monitor uses beside the monitor service: the institute's logo,
// the seismic-hazard mesh service and the reverse-geocoding service.

#include <QByteArray>

#include "Types.h"

// A PNG picture large enough for the part the client cuts out of the logo ((40, 65)-(340, 155)).
QByteArray LogoPng();
// A mesh-information document carrying "<jshis:ARV>" with a plausible amplification factor for the point;
// outside Japan's box the service's document without a mesh cell.
QByteArray MeshInfoDocument(TPointF point);
// {"response":{"location":[...]}} with prefecture, city and town for a point on Japan's land, an empty
// list elsewhere.
QByteArray AddressDocument(TPointF point);

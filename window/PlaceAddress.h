#pragma once
// The address of the user's place from the reverse-geocoding service.

#include <QString>
#include <optional>

#include "Types.h"

// The request address with the place to two decimals; empty when the service is not configured.
QString AddressLookupURL(TPointF place);
// What the reply makes of the address box: prefecture + city + town of the first location; empty (the box
// is cleared) for a reply that is not JSON or has no usable location; nothing (the box keeps its text) for
// an empty reply or a JSON value that is not an object.
std::optional<QString> AddressFromReply(const QString& reply);

#pragma once
// The intensity an earthquake would cause at a site (attenuation of the peak ground velocity on
// engineering bedrock, the site's amplification, velocity to instrumental intensity), and the site's
// amplification factor from the seismic-hazard mesh service.

#include <QString>

#include "Types.h"

// Estimated instrumental intensity at the site, never below 0; queues one ltDebug line per call.
float GetEstShindo(TPointF epicenter, int depth, float magnitude, TPointF site, float amplification);
// The same formula from the fault distance (km, as GetDistanceWithMagnitude gives it) on; never logs.
float EstShindoAtDistance(float distanceKm, int depth, float magnitude, float amplification);

// Whether the point (X longitude, Y latitude, degrees) lies in the box around Japan that the mesh
// service covers, bounds included; never for a point that is not a number.
bool InJapanBox(TPointF point);
// The amplification factor ("ARV") of the mesh cell holding the point, as the service writes it;
// "error" when the request or the answer fails or the service is not configured; empty when the point
// lies outside Japan's box or the version is not 1..3 (no request then).
QString GetMeshInfo(TPointF point, int version);
// The request address, or empty when the mesh host is not configured.
QString MeshInfoURL(TPointF point, int version);
// The text between the first "<jshis:ARV>" and the first "</jshis:ARV>" of an answer, or "error".
QString MeshInfoFromBody(const QString& body);

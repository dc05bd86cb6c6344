#include <QUrlQuery>

#include "EstShindo.h"
#include "FuzzTargets.h"
#include "Scenario.h"
#include "SimService.h"

void FuzzServiceReplies(const QByteArray& bytes) {
  // The client's reading of a mesh reply.
  MeshInfoFromBody(QString::fromUtf8(bytes));
  // The simulator's answers to the mesh and address queries, the bytes taken as the query string.
  static const TSimService service(TScenario{}, TSimClock(45000.5, 0, 1.0));
  const QUrlQuery query(QString::fromUtf8(bytes));
  FuzzCheck(service.Answer(QStringLiteral("/map/api/sstrct/V3/meshinfo.gml"), query).Status == 200, "a mesh answer");
  const QUrlQuery geo(QStringLiteral("method=searchByGeoLocation&") + QString::fromUtf8(bytes));
  FuzzCheck(service.Answer(QStringLiteral("/api/json"), geo).Status == 200, "an address answer");
}

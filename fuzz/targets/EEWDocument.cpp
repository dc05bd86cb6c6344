/*
 * Parses arbitrary bytes as an EEW JSON document, then passes its epicentre, times and ID through
 * the P/S analysis, the travel-time lookup, file naming and scale parsing. It checks that the
 * epicentre lies on the globe and that the ID yields no slash.
 */
#include <cmath>
#include <stdexcept>

#include "ColorScale.h"
#include "DateTime.h"
#include "EEWAccess.h"
#include "Folders.h"
#include "FuzzPlace.h"
#include "FuzzTargets.h"
#include "PSWavesScan.h"
#include "TextLines.h"
#include "TravelTime.h"

void FuzzEEWDocument(const QByteArray& bytes) {
  PrepareFuzzing();
  std::unique_ptr<TEEWRec> rec;
  try {
    rec = TEEWAccess::ParseJson(TrimControls(DecodeUtf8Text(bytes)));
  } catch (const std::runtime_error&) {
    return;  // not a JSON object: the thread logs it
  }
  if (!rec) return;
  FuzzCheck(std::fabs(rec->EpicenterF.Y) <= 90 && std::fabs(rec->EpicenterF.X) <= 180, "an epicentre on the globe");
  // What the P/S analysis derives from the report when its picture shows no cross.
  TPsWavesInfo info;
  info.EpicenterF = rec->EpicenterF;
  info.Epicenter = GeoToGrid(info.EpicenterF);
  // With fixed wave pixels, the epicentre-based calculation runs whatever the document holds.
  info.PWave = {300, 200};
  info.SWave = {320, 210};
  const TPSWavesContext context{GeoToGrid(FuzzPlace()), FuzzPlace(), rec->OriginTIme, rec->ReportTime};
  QString error;
  CalcPSWavesWithEpicenter(info, context, error);
  float pDistance = 0, sDistance = 0;
  // The origin and report times can come in either order or lie far apart. The distances are not
  // checked, only that the call completes.
  SecondToDistance(static_cast<float>(SecondsBetween(rec->OriginTIme, rec->ReportTime)), rec->DepthInt, pDistance,
                   sDistance);
  FuzzCheck(!SafeFileName(rec->ReportID).contains(u'/'), "a report id never names another folder");
  TextToScale(rec->MaxShindo);
}

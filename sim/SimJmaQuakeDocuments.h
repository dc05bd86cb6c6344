#pragma once
// JMA's earthquake documents of a scenario earthquake: 震度速報 (VXSE51), 震源に関する情報 (VXSE52) and
// 震源・震度に関する情報 (VXSE53) with its correction and cancellation, as JMA's samples have them.

#include <QByteArray>

#include "SimJmaEnvelope.h"
#include "SimJmaQuake.h"
#include "SimJmaSchedule.h"

// A correction gives the magnitude this much higher than the first report did.
inline constexpr double SimJmaCorrectionStep = 0.2;

// The document of a publication of type VXSE51, VXSE52 or VXSE53; sent: its Japan time.
TSimJmaWritten SimJmaQuakeDocument(const TSimJmaQuake& quake, const TSimJmaPublication& publication, TDateTime sent);

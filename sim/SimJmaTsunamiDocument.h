#pragma once
// JMA's tsunami forecast, 津波警報・注意報・予報a (VTSE41), of one tsunami stage of a scenario earthquake:
// every region's category and the previous stage's, first wave and height, the earthquake, and the
// fixed comments of the categories present.

#include <QByteArray>

#include "Scenario.h"
#include "SimJmaEnvelope.h"
#include "SimJmaQuake.h"

// The name of a category code ("51" -> 津波警報), as JMA's documents write it; empty for an unknown code.
QString SimTsunamiCategoryName(const QString& code);

TSimJmaWritten SimJmaTsunamiDocument(const TSimJmaQuake& quake, const TScenarioQuake& scenarioQuake, int stage,
                                     TDateTime sent);

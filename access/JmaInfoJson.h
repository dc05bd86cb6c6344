#pragma once
// A document as one JSON line of the headless trace ("call":"JmaInfo"), keys in a fixed order so that
// scripts and people can read the lines as they come.

#include <QByteArray>
#include <QString>

#include "JmaRecords.h"

// One line without its newline; mode is "live" or "replay". Absent numbers are null, absent texts "";
// "areas" lists every area of the intensity tree, strongest first; "tsunami" the categories in force
// in a VTSE41/VTSE51, most severe first, without JMA's "：発表".
QByteArray JmaInfoJsonLine(const TJmaDocument& doc, const QString& mode);

#pragma once
// What a service that means harm sends instead of its files, for the hostile fault kinds: pictures
// whose header claims far more than they hold, bodies far larger than any real file, JSON nested or
// sized beyond reason, texts with broken UTF-8 or line breaks, numbers that are no numbers.

#include <QByteArray>
#include <cstdint>

#include "Scenario.h"
#include "Types.h"
#include "Warning.h"

// A GIF of a few hundred bytes whose logical screen claims 65,535 x 65,535 pixels on even seconds and
// 352 x 65,535 (the service's width) on odd ones.
QByteArray GifBomb(std::int64_t second);
// A 352 x 400 GIF of 3,000 one-pixel frames.
QByteArray ManyFramesGif();
// 20 MiB that start like a GIF (image) or like an EEW document; made once and shared.
QByteArray OversizeBody(bool image);
// A JSON document nested 200,000 deep on even seconds, 20,000 deep on odd ones.
QByteArray DeepJsonDocument(std::int64_t second);
// The report in force, spoilt the way the kind says: a 7 MB region name (huge_json), region name and
// report id in broken UTF-8 (bad_utf8), "NaN" and "Infinity" for its numbers (nan_numbers), line
// breaks, a forged log line and NUL characters in its texts (control_text).
QByteArray HostileReportDocument(TFaultKind kind, TWarning warning, TDateTime requestTime);

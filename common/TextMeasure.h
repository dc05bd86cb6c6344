#pragma once
// Text measurement for the window's labels (needs a QGuiApplication).

#include <QFont>
#include <QString>

#include "Types.h"

// The rectangle the text takes laid out on one line in the font, at the origin.
TRectF MeasureText(const QString& text, const QFont& font);
// The largest size from 32 down in steps of 0.5 at which the text fits MaxWidth on one line;
// stops at 1 when nothing fits.
float FitFontSize(const QString& text, const QFont& font, double maxWidth);

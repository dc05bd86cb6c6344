#pragma once
// The window's icons, drawn from our own SVG files at the screen's pixel density so they stay crisp.

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QString>

// A line icon of ":/icons/<name>.svg" in the given colour, for buttons of the given size.
QIcon LineIcon(const QString& name, const QColor& color, int size);
// A picture icon (its own colours) rendered at exactly size x size pixels, transparent around it.
QImage PictureIcon(const QString& name, int size);

#pragma once
// Where the window opens: at its saved place when that lies on a screen, otherwise on the primary screen
// (a monitor that was unplugged must not leave the window out of reach).

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// The green strip at the window's top that moves it.
inline constexpr int TitleStripHeight = 32;

// The saved top-left corner when the window's title strip (its top 32 pixels) shows on one of the
// screens' available areas, otherwise 100 pixels in from the primary screen's top-left corner.
QPoint VisiblePosition(QPoint saved, QSize windowSize, const QList<QRect>& screens, const QRect& primary);

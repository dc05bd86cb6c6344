/*
 * Draws the switch itself: a rounded track in the accent colour when checked (the disabled colour
 * when disabled) or the off colour, a white knob at the right or left end, and a dotted ring while
 * focused. It is checkable and fixed at its 40 by 22 hint.
 */
#include "Switch.h"

#include <QPainter>

#include "WindowStyle.h"

TSwitch::TSwitch(QWidget* parent) : QAbstractButton(parent) {
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TSwitch::sizeHint() const { return {40, 22}; }

void TSwitch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF track = QRectF(rect()).adjusted(1, 3, -1, -3);
  const double radius = track.height() / 2;
  const QColor on = isEnabled() ? WindowStyle::Accent : WindowStyle::Disabled;
  painter.setPen(Qt::NoPen);
  painter.setBrush(isChecked() ? on : WindowStyle::SwitchOff);
  painter.drawRoundedRect(track, radius, radius);
  // At 22 pixels high the knob is 18 across at y 2, sitting at x 20 when checked in a 40-wide
  // switch, else at x 2.
  const double knob = height() - 4;
  const double x = isChecked() ? width() - knob - 2 : 2;
  painter.setBrush(Qt::white);
  painter.setPen(QPen(QColor(0, 0, 0, 40), 1));
  painter.drawEllipse(QRectF(x, 2, knob, knob));
  if (hasFocus()) {
    painter.setPen(QPen(WindowStyle::Accent, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius + 2, radius + 2);
  }
}

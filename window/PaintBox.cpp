#include "PaintBox.h"

#include <QPainter>

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {}

void TPaintBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (OnPaint) OnPaint(painter);
}

void TPaintBox::mousePressEvent(QMouseEvent* event) {
  FPressed = event->button() == Qt::LeftButton;
  if (OnMouseDown) OnMouseDown(event);
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* event) {
  // A click is a press and a release of the left button over the box.
  const bool click = FPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  FPressed = false;
  if (click && OnClick) OnClick();
}

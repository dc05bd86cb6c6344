#include "PaintBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {}

void TPaintBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (OnPaint) OnPaint(painter);
}

namespace {
// A press that moves farther than this is a drag, not a click.
constexpr double DragThreshold = 4;
}  // namespace

void TPaintBox::mousePressEvent(QMouseEvent* event) {
  FPressed = event->button() == Qt::LeftButton;
  FDragged = false;
  FLastPosition = event->position();
  if (OnMouseDown) OnMouseDown(event);
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event) {
  if (!FPressed || !(event->buttons() & Qt::LeftButton)) return;
  const QPointF delta = event->position() - FLastPosition;
  if (!FDragged && delta.manhattanLength() < DragThreshold) return;
  FDragged = true;
  FLastPosition = event->position();
  if (OnDrag) OnDrag(delta);
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* event) {
  // A click is a press and a release of the left button over the box, without a drag between.
  const bool click =
      FPressed && !FDragged && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  FPressed = false;
  if (click && OnClick) OnClick();
}

void TPaintBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && OnDoubleClick) OnDoubleClick(event->position());
}

void TPaintBox::wheelEvent(QWheelEvent* event) {
  if (OnWheel) OnWheel(event->position(), event->angleDelta().y());
  event->accept();
}

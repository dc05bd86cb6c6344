#pragma once
// The map's paint box: the owner paints it and hears its mouse presses and clicks.

#include <QMouseEvent>
#include <QWidget>
#include <functional>

class TPaintBox : public QWidget {
  Q_OBJECT
 public:
  explicit TPaintBox(QWidget* parent = nullptr);

  std::function<void(QPainter&)> OnPaint;
  std::function<void(QMouseEvent*)> OnMouseDown;
  std::function<void()> OnClick;
  // The map's gestures: a wheel turn (eighths of a degree, at a point), a drag of the left button (the
  // move since the last one), a double click.
  std::function<void(QPointF at, int angleDelta)> OnWheel;
  std::function<void(QPointF delta)> OnDrag;
  std::function<void(QPointF at)> OnDoubleClick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  bool FPressed = false;
  bool FDragged = false;
  QPointF FLastPosition;
};

#pragma once
// Resizing a window without a border: a press within a few pixels of the window's right or bottom edge
// (or its corner) hands the resize to the window system, and the pointer shows the arrows there first.
// Watches every widget of the application, so that the edge works over whatever child lies under it.

#include <QObject>

class QWidget;

// The edges (Qt::RightEdge, Qt::BottomEdge) a point of the window lies on; none when it lies inside.
Qt::Edges ResizeEdgesAt(QPoint pointInWindow, QSize windowSize);

class TEdgeResize : public QObject {
 public:
  explicit TEdgeResize(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* FWindow;
  bool FCursorSet = false;
};

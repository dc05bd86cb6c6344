/*
 * Lets a frameless window be resized by its right and bottom edges. TEdgeResize filters events for
 * every object in the application and keeps only mouse presses and moves over widgets of its own
 * window. It measures the pointer against the window's size with ResizeEdgesAt. Moves with no
 * button held set or clear the resize cursor, and FCursorSet remembers the cursor so it changes
 * only when the pointer crosses the band. A left press inside the band asks the window system to
 * start the resize.
 */
#include "EdgeResize.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace {
// Thin enough to leave a scroll bar's arrow at the edge to the scroll bar.
constexpr int EdgeWidth = 3;
}  // namespace

// In a 400 × 300 window the band is x 397 to 399 and y 297 to 299, so (398, 299) is on both edges;
// points at x = 400 or beyond lie outside.
Qt::Edges ResizeEdgesAt(QPoint p, QSize size) {
  Qt::Edges edges;
  if (p.x() >= size.width() - EdgeWidth && p.x() < size.width()) edges |= Qt::RightEdge;
  if (p.y() >= size.height() - EdgeWidth && p.y() < size.height()) edges |= Qt::BottomEdge;
  return edges;
}

TEdgeResize::TEdgeResize(QWidget* window) : QObject(window), FWindow(window) {
  // A filter on the application sees events addressed to every child widget, so the band works
  // whatever child lies under the pointer.
  if (qApp) qApp->installEventFilter(this);
}

bool TEdgeResize::eventFilter(QObject* watched, QEvent* event) {
  const bool press = event->type() == QEvent::MouseButtonPress;
  if (!press && event->type() != QEvent::MouseMove) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  // Skipped for other windows and for a maximized or full-screen window, which has no edge to
  // drag.
  if (!widget || widget->window() != FWindow || FWindow->isMaximized() || FWindow->isFullScreen()) return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  // The global position is mapped into the window, because the watched object can be any child
  // with its own coordinates.
  const Qt::Edges edges = ResizeEdgesAt(FWindow->mapFromGlobal(mouse->globalPosition().toPoint()), FWindow->size());
  if (!press) {
    // While a button is held (a drag inside some child), the cursor is left as it is.
    if (mouse->buttons() != Qt::NoButton) return false;
    if (edges && !FCursorSet)
      FWindow->setCursor(edges == (Qt::RightEdge | Qt::BottomEdge) ? Qt::SizeFDiagCursor
                         : edges == Qt::RightEdge                  ? Qt::SizeHorCursor
                                                                   : Qt::SizeVerCursor);
    else if (!edges && FCursorSet)
      FWindow->unsetCursor();
    FCursorSet = edges != Qt::Edges();
    return false;
  }
  // The press is swallowed only when the system resize actually started; otherwise it reaches the
  // widget under the pointer as usual.
  if (!edges || mouse->button() != Qt::LeftButton || !FWindow->windowHandle()) return false;
  return FWindow->windowHandle()->startSystemResize(edges);
}

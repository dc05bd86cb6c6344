/*
 * Holds one image and paints it centred, scaled to fit the widget at its own aspect ratio. A null
 * image paints nothing, so only the translucent background shows.
 */
#include "ImageView.h"

#include <QPainter>

TImageView::TImageView(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TranslucentBackground); }

void TImageView::SetBitmap(const QImage& image) {
  FImage = image;
  update();
}

void TImageView::paintEvent(QPaintEvent*) {
  if (FImage.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  QSizeF size = FImage.size();
  size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
  const QRectF target(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
  painter.drawImage(target, FImage);
}

#pragma once
// A picture shown scaled to fit its box, keeping its aspect.

#include <QImage>
#include <QWidget>

class TImageView : public QWidget {
  Q_OBJECT
 public:
  explicit TImageView(QWidget* parent = nullptr);
  void SetBitmap(const QImage& image);
  void Clear() { SetBitmap({}); }
  const QImage& Bitmap() const { return FImage; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage FImage;
};

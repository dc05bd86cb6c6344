#pragma once
// An on/off switch drawn as a small toggle, for the settings page.

#include <QAbstractButton>

class TSwitch : public QAbstractButton {
  Q_OBJECT
 public:
  explicit TSwitch(QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

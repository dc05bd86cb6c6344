#pragma once
// A short message over the map that goes by itself after a few seconds: what was saved, copied or
// started, with a button that opens the folder it went to.

#include <QFrame>

class QLabel;
class QPushButton;
class QTimer;

class TToast : public QFrame {
  Q_OBJECT
 public:
  static constexpr int ShownMs = 4000;

  explicit TToast(QWidget* parent);
  // Shows the message, across the bottom of the area (in the parent's coordinates), for a few seconds;
  // with a folder, its button opens it.
  void Show(const QString& message, const QString& folder, const QRect& area);

  QString Message() const;
  QString Folder() const { return FFolder; }

 private:
  void OpenFolder() const;

  QLabel* FText = nullptr;
  QPushButton* FOpenButton = nullptr;
  QTimer* FHide = nullptr;
  QString FFolder;
};

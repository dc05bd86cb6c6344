#pragma once
// The list of the most strongly shaking areas over the map: per item the class icon, the area's name
// and the names of its reacting stations.

#include <QImage>
#include <QString>
#include <QWidget>
#include <vector>

struct TShindoListItem {
  QString Text2;  // the area's name
  QString Text1;  // its stations' names
  QImage Image3;  // the class icon (48 x 48, shown 24 x 24)
};

class TShindoList : public QWidget {
  Q_OBJECT
 public:
  static constexpr int ItemHeight = 32;
  explicit TShindoList(QWidget* parent = nullptr);
  void SetItems(std::vector<TShindoListItem> items);
  const std::vector<TShindoListItem>& Items() const { return FItems; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<TShindoListItem> FItems;
};

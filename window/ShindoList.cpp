/*
 * Paints the items stacked from the top, ItemHeight pixels each: the icon fitted into a 24-pixel
 * square at the left, the name on the upper line shortened with an ellipsis, and the station names
 * in grey below, cut at the width. Mouse events pass through to whatever lies under the list, and
 * each SetItems repaints it.
 */
#include "ShindoList.h"

#include <QFontMetrics>
#include <QPainter>

#include "WindowStyle.h"

namespace {

// The text cut after the last character that still fits, without an ellipsis.
QString CutToWidth(QString text, const QFontMetrics& metrics, int width) {
  while (!text.isEmpty() && metrics.horizontalAdvance(text) > width) text.chop(1);
  return text;
}

}  // namespace

TShindoList::TShindoList(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void TShindoList::SetItems(std::vector<TShindoListItem> items) {
  FItems = std::move(items);
  update();
}

void TShindoList::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QFont name = WindowStyle::Font(13, true);
  const QFont stations = WindowStyle::Font(11);
  for (std::size_t i = 0; i < FItems.size(); ++i) {
    const TShindoListItem& item = FItems[i];
    const int top = static_cast<int>(i) * ItemHeight;
    painter.drawImage(QRect(2, top + (ItemHeight - 24) / 2, 24, 24), item.Image3);
    painter.setPen(QColor(0x21, 0x21, 0x21));
    painter.setFont(name);
    painter.drawText(QRect(30, top, width() - 32, 18), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(name).elidedText(item.Text2, Qt::ElideRight, width() - 32));
    painter.setPen(QColor(0x69, 0x69, 0x69));  // dim grey
    painter.setFont(stations);
    painter.drawText(QRect(30, top + 16, width() - 32, 14), Qt::AlignLeft | Qt::AlignVCenter,
                     CutToWidth(item.Text1, QFontMetrics(stations), width() - 32));
  }
}

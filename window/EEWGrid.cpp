/*
 * Builds the warning's detail grid as a fixed two-column table and paints its special cells. The
 * table creates one item for every cell when it is constructed, and SetValue and Value reach
 * column 1 through those items by row number. After the default drawing, TEEWCellDelegate paints
 * over the value cells of the magnitude and maximum-intensity rows. TEEWHeader replaces the
 * style's drawing of each header section with a flat box. The row numbers and count come from
 * EEWPanelText.h, and the colours come from the colour-scale helpers.
 */
#include "EEWGrid.h"

#include <QPainter>

#include "ColorScale.h"
#include "EEWPanelText.h"
#include "IntensityPictures.h"

namespace {
// The grid starts 145 + 191 = 336 pixels wide; the stretched last section takes any width beyond
// that.
constexpr int CaptionWidth = 145;
constexpr int ValueWidth = 191;
// Width of the coloured box at the left of the maximum-intensity cell; the rest of that cell is
// painted white.
constexpr int ClassBoxWidth = 40;
constexpr int RowHeight = 22;
}  // namespace

TEEWGrid::TEEWGrid(QWidget* parent) : QTableWidget(EEWRowCount, 2, parent) {
  setObjectName(QStringLiteral("StringGrid1"));
  setHorizontalHeader(new TEEWHeader(Qt::Horizontal, this));
  setHorizontalHeaderLabels({QStringLiteral("EEW項目"), QStringLiteral("値")});
  horizontalHeader()->setObjectName(QStringLiteral("StringGrid1Header"));
  verticalHeader()->hide();
  setColumnWidth(0, CaptionWidth);
  setColumnWidth(1, ValueWidth);
  horizontalHeader()->setStretchLastSection(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::NoSelection);
  setFocusPolicy(Qt::NoFocus);
  setWordWrap(false);
  setTextElideMode(Qt::ElideRight);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setItemDelegateForColumn(1, new TEEWCellDelegate(this));
  // Every cell gets an item here, so item(row, column) finds one for rows 0 to 12 in both columns,
  // as SetValue and the captions filled by row rely on.
  for (int row = 0; row < EEWRowCount; ++row) {
    setRowHeight(row, RowHeight);
    for (int column = 0; column < 2; ++column) setItem(row, column, new QTableWidgetItem);
  }
  // Every row shows: the page scrolls, never the grid.
  setMinimumHeight(horizontalHeader()->height() + EEWRowCount * RowHeight + 4);
}

void TEEWGrid::SetValue(int row, const QString& text) {
  // A row outside 0 to 12 has no item and is ignored.
  if (QTableWidgetItem* cell = item(row, 1)) {
    cell->setText(text);
    cell->setToolTip(text);  // the whole of a text the cell had to cut
  }
}

QString TEEWGrid::Value(int row) const {
  const QTableWidgetItem* cell = item(row, 1);
  return cell ? cell->text() : QString();
}

void TEEWCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // The default drawing comes first, so every row shows its plain text; the two special rows below
  // paint over it.
  QStyledItemDelegate::paint(painter, option, index);
  const QString text = index.data().toString();
  if (text.isEmpty()) return;
  painter->save();
  if (index.row() == EEWMagnitudeRow) {
    // A colour of 0 leaves the magnitude in the default drawing; any other colour repaints the
    // cell white with the text bold, in that colour and indented 4 pixels.
    const TAlphaColor color = MagnitudeTextColor(text);
    if (color != 0) {
      painter->fillRect(option.rect, Qt::white);
      QFont bold = option.font;
      bold.setBold(true);
      painter->setFont(bold);
      painter->setPen(QColor::fromRgba(color));
      painter->drawText(option.rect.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
  } else if (index.row() == EEWMaxShindoRow && text != QStringLiteral("不明")) {
    // Every non-empty maximum-intensity text but 不明 gets this: the text is centred in a box of its
    // class colour, and the pen is the contrast colour for that fill.
    const TAlphaColor fill = TextToClassColor(text);
    painter->fillRect(option.rect, Qt::white);
    // The box spans the cell's full height and is 40 pixels wide, starting at the cell's left
    // edge.
    const QRect box(option.rect.topLeft(), QSize(ClassBoxWidth, option.rect.height()));
    painter->fillRect(box, QColor::fromRgba(fill));
    painter->setPen(QColor::fromRgba(ContrastTextColor(fill)));
    painter->drawText(box, Qt::AlignCenter, text);
  }
  // Restoring the saved state keeps this cell's font and pen out of the cells painted after it
  // with the same painter.
  painter->restore();
}

void TEEWHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  painter->save();
  // Only a one-pixel strip of this dark fill stays visible, because the light fill after it covers
  // all but the right column and the bottom row.
  painter->fillRect(rect, QColor(0x69, 0x69, 0x69));
  // Light inside, a dark pixel line at its right and bottom edges.
  painter->fillRect(rect.adjusted(0, 0, -1, -1), QColor(0xF5, 0xF5, 0xF5));
  painter->setPen(Qt::black);
  painter->drawText(rect, Qt::AlignCenter, model()->headerData(logicalIndex, orientation()).toString());
  painter->restore();
}

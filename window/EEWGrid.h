#pragma once
// The warning's detail grid: thirteen rows of caption and value, the magnitude and the maximum
// intensity drawn in their colours, the headers drawn flat.

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableWidget>

class TEEWGrid : public QTableWidget {
  Q_OBJECT
 public:
  explicit TEEWGrid(QWidget* parent = nullptr);
  // Column 1 of a row (plain text, elided when too long for the cell).
  void SetValue(int row, const QString& text);
  QString Value(int row) const;
};

// Draws the value cells of the magnitude and maximum intensity rows in their colours.
class TEEWCellDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Headers filled dark grey with a light face, the text black and centred.
class TEEWHeader : public QHeaderView {
  Q_OBJECT
 public:
  using QHeaderView::QHeaderView;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

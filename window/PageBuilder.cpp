/*
 * Widget factories and layout helpers shared by the pages. Each New* function creates a parentless
 * widget, names it from a Latin-1 name and sets its fixed look and behaviour. Each Add* function
 * appends captions and fields to a given page or grid layout. AddFieldGrid and AddGridField work
 * together: the grid's stretch columns match the columns AddGridField fills.
 */
#include "PageBuilder.h"

#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ImageView.h"
#include "Switch.h"
#include "WindowStyle.h"

namespace {
constexpr int LabelWidth = 150;
constexpr int FieldHeight = 24;
constexpr int NumberWidth = 110;
constexpr QSize IntensityBoxSize{64, 28};
constexpr QSize MarkerSize{180, 28};
constexpr int MarkerMinimumWidth = 120;
}  // namespace

QLabel* AddSection(QVBoxLayout* page, const QString& title) {
  auto* label = new QLabel(title);
  // The "role" property marks the label's kind, the same way AddNote and the pages do.
  label->setProperty("role", "section");
  page->addWidget(label);
  return label;
}

QLabel* AddNote(QVBoxLayout* page, const QString& text, const char* role) {
  auto* label = new QLabel(text);
  label->setProperty("role", role);
  label->setWordWrap(true);
  // Notes can be selected with the mouse for copying, but not edited.
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  page->addWidget(label);
  return label;
}

void AddRow(QVBoxLayout* page, const QString& label, QWidget* field, const QString& unit) {
  auto* row = new QHBoxLayout;
  row->setSpacing(6);
  auto* caption = new QLabel(label);
  caption->setFixedWidth(LabelWidth);
  caption->setWordWrap(true);
  row->addWidget(caption);
  field->setMinimumHeight(FieldHeight);
  // Number boxes keep a number's width and switches their own; text and date fields take the row.
  const bool number = qobject_cast<QSpinBox*>(field) != nullptr || qobject_cast<QDoubleSpinBox*>(field) != nullptr;
  if (number) field->setFixedWidth(NumberWidth);
  const bool compact = number || field->sizePolicy().horizontalPolicy() == QSizePolicy::Fixed;
  row->addWidget(field, compact ? 0 : 1);
  if (!unit.isEmpty()) row->addWidget(new QLabel(unit));
  if (compact) row->addStretch(1);
  page->addLayout(row);
}

QGridLayout* AddFieldGrid(QVBoxLayout* page) {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(4);
  // The field columns 1 and 3 share the spare width. The caption columns 0 and 2 keep their
  // natural width.
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  page->addLayout(grid);
  return grid;
}

void AddGridField(QGridLayout* grid, int index, const QString& label, QWidget* field) {
  // Fills left then right: index 0 goes to row 0, columns 0/1; index 1 to row 0, columns 2/3;
  // index 2 to row 1, columns 0/1.
  const int row = index / 2, column = (index % 2) * 2;
  grid->addWidget(new QLabel(label), row, column);
  // Grid fields are 22 pixels high, 2 less than row fields.
  field->setMinimumHeight(FieldHeight - 2);
  grid->addWidget(field, row, column + 1);
}

QLineEdit* NewReadOnlyEdit(const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setReadOnly(true);
  // Tab skips these boxes, but a click still focuses one so its text can be selected.
  edit->setFocusPolicy(Qt::ClickFocus);
  return edit;
}

QSpinBox* NewSpinBox(const char* name, int minimum, int maximum, int step, int value) {
  auto* box = new QSpinBox;
  box->setObjectName(QString::fromLatin1(name));
  box->setRange(minimum, maximum);
  box->setSingleStep(step);
  box->setValue(value);
  box->setFocusPolicy(Qt::StrongFocus);  // no focus by the wheel
  return box;
}

QDoubleSpinBox* NewDoubleSpinBox(const char* name, double minimum, double maximum, int decimals, double value) {
  auto* box = new QDoubleSpinBox;
  box->setObjectName(QString::fromLatin1(name));
  // Decimals are set before range and value because QDoubleSpinBox rounds both to its current
  // decimals.
  box->setDecimals(decimals);
  box->setRange(minimum, maximum);
  box->setValue(value);
  box->setFocusPolicy(Qt::StrongFocus);
  return box;
}

TSwitch* NewSwitch(const char* name) {
  auto* item = new TSwitch;
  item->setObjectName(QString::fromLatin1(name));
  return item;
}

QFrame* NewIntensityBox(const char* name, const char* labelName, QLabel** label) {
  auto* box = new QFrame;
  box->setObjectName(QString::fromLatin1(name));
  box->setFixedSize(IntensityBoxSize);
  // The style sheet is keyed to the box's own object name. It starts with the empty-box fill.
  box->setStyleSheet(WindowStyle::FilledBox(box->objectName(), WindowStyle::EmptyBox));
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  *label = new QLabel(box);
  (*label)->setObjectName(QString::fromLatin1(labelName));
  (*label)->setAlignment(Qt::AlignCenter);
  (*label)->setFont(WindowStyle::Font(16, true));
  layout->addWidget(*label);
  return box;
}

TImageView* NewScaleMarker(const char* name) {
  auto* image = new TImageView;
  image->setObjectName(QString::fromLatin1(name));
  // The marker can shrink from 180 to 120 pixels wide, but its height stays at 28.
  image->setMinimumSize(MarkerMinimumWidth, MarkerSize.height());
  image->setMaximumSize(MarkerSize);
  image->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return image;
}

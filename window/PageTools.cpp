// Page 4: the tools, three calculators (travel distances, estimated intensity, grid pixel and position).

#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "MainForm.h"
#include "PageBuilder.h"
#include "PaintBox.h"

namespace {

// Used both as the caption column's minimum width and as each caption's fixed width, so the three
// calculators' fields start at the same x.
constexpr int CaptionWidth = 84;
// The boxes' arrows take some 40 pixels: what is left holds "35.00" and "135.00".
constexpr int LatitudeWidth = 80;
// Eight pixels wider than a latitude box, for the third integer digit.
constexpr int LongitudeWidth = 88;
// The fixed height of every entry box and the minimum height of the result edits, so inputs and
// outputs line up.
constexpr int FieldHeight = 24;
// The columns of a calculator's grid: caption, first field, its unit, second field, its unit.
enum TColumn { cCaption, cFirst, cFirstUnit, cSecond, cSecondUnit, cColumns };

QLabel* AddHeading(QVBoxLayout* page, const QString& title) {
  QLabel* heading = AddSection(page, title);
  heading->setWordWrap(true);
  // The dynamic property sets these headings apart from the other pages' sections; word wrap lets
  // a long title break instead of widening the page.
  heading->setProperty("calculator", true);
  return heading;
}

QGridLayout* AddCalculatorGrid(QVBoxLayout* page) {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(4);
  grid->setColumnMinimumWidth(cCaption, CaptionWidth);
  // cColumns is one past the last used column: an empty column that takes all extra width, so the
  // fixed-size fields stay packed to the left.
  grid->setColumnStretch(cColumns, 1);
  page->addLayout(grid);
  return grid;
}

QLabel* Caption(const QString& text) {
  auto* label = new QLabel(text);
  label->setFixedWidth(CaptionWidth);
  return label;
}

template <class TBox>
TBox* Sized(TBox* box, int width) {
  // Width and height are both fixed; the box comes back as its own type so the call can wrap the
  // box's creation.
  box->setFixedSize(width, FieldHeight);
  return box;
}

QPushButton* NewButton(const char* name, const QString& text) {
  auto* button = new QPushButton(text);
  button->setObjectName(QString::fromLatin1(name));
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

// A button with a note after it, in one cell.
QHBoxLayout* WithNote(QWidget* button, const QString& note) {
  auto* cell = new QHBoxLayout;
  cell->setSpacing(4);
  cell->addWidget(button);
  cell->addWidget(new QLabel(note));
  cell->addStretch(1);
  return cell;
}

// A row of two boxes with their units after their caption: a position, or a pixel.
void AddPairRow(QGridLayout* grid, int row, const QString& caption, QWidget* first, const QString& firstUnit,
                QWidget* second, const QString& secondUnit) {
  grid->addWidget(Caption(caption), row, cCaption);
  grid->addWidget(first, row, cFirst);
  grid->addWidget(new QLabel(firstUnit), row, cFirstUnit);
  grid->addWidget(second, row, cSecond);
  grid->addWidget(new QLabel(secondUnit), row, cSecondUnit);
}

// Results sit on azure, apart from what the user enters.
QHBoxLayout* AddOutputRow(QVBoxLayout* page, const char* name) {
  auto* frame = new QFrame;
  frame->setObjectName(QString::fromLatin1(name));
  frame->setProperty("role", "result");
  auto* row = new QHBoxLayout(frame);
  row->setContentsMargins(6, 4, 6, 4);
  row->setSpacing(6);
  page->addWidget(frame);
  return row;
}

void AddOutput(QHBoxLayout* row, const QString& caption, QLineEdit* edit) {
  row->addWidget(new QLabel(caption));
  edit->setMinimumHeight(FieldHeight);
  // Stretch 1 for each edit: the travel row's two edits share the width left after the captions
  // equally.
  row->addWidget(edit, 1);
}

}  // namespace

void TMainForm::BuildToolsPage(QVBoxLayout* page) {
  AddHeading(page, QStringLiteral("簡易走時表によるP波S波の走時距離の計算"));
  QGridLayout* travel = AddCalculatorGrid(page);
  // NewSpinBox takes name, low, high, step and start: depth 10 to 140 km in steps of 10, starting
  // at 50.
  SpinBox7 = Sized(NewSpinBox("SpinBox7", 10, 140, 10, 50), LatitudeWidth);
  // Elapsed seconds 10 to 240 in steps of 10, starting at 60.
  SpinBox8 = Sized(NewSpinBox("SpinBox8", 10, 240, 10, 60), LatitudeWidth);
  Button4 = NewButton("Button4", QStringLiteral("計算"));
  travel->addWidget(Caption(QStringLiteral("震源深さ")), 0, cCaption);
  travel->addWidget(SpinBox7, 0, cFirst);
  // The unit spans two columns since this row has no second field; in the row below, cSecond holds
  // the button.
  travel->addWidget(new QLabel(QStringLiteral("km")), 0, cFirstUnit, 1, 2);
  travel->addWidget(Caption(QStringLiteral("経過秒数")), 1, cCaption);
  travel->addWidget(SpinBox8, 1, cFirst);
  travel->addWidget(new QLabel(QStringLiteral("秒")), 1, cFirstUnit);
  travel->addWidget(Button4, 1, cSecond);
  Edit14 = NewReadOnlyEdit("Edit14");
  Edit15 = NewReadOnlyEdit("Edit15");
  QHBoxLayout* distances = AddOutputRow(page, "TravelOutput");
  AddOutput(distances, QStringLiteral("P波半径"), Edit14);
  AddOutput(distances, QStringLiteral("S波半径"), Edit15);

  AddHeading(page, QStringLiteral("地盤増幅率を指定した予想震度の計算"));
  QGridLayout* intensity = AddCalculatorGrid(page);
  // NewDoubleSpinBox takes name, low, high, decimals and start: latitude 24 to 50 with one
  // decimal, starting at 24.
  NumberBox1 = Sized(NewDoubleSpinBox("NumberBox1", 24, 50, 1, 24), LatitudeWidth);
  NumberBox2 = Sized(NewDoubleSpinBox("NumberBox2", 100, 150, 1, 100), LongitudeWidth);
  // An integer box: depth 10 to 149 km in steps of 10.
  NumberBox5 = Sized(NewSpinBox("NumberBox5", 10, 149, 10, 50), LatitudeWidth);
  NumberBox6 = Sized(NewDoubleSpinBox("NumberBox6", 0.5, 9.0, 1, 5.0), LatitudeWidth);
  // Magnitude moves by half a unit per step, e.g. 5.0 to 5.5.
  NumberBox6->setSingleStep(0.5);
  NumberBox4 = Sized(NewDoubleSpinBox("NumberBox4", 24, 50, 2, 24), LatitudeWidth);
  NumberBox3 = Sized(NewDoubleSpinBox("NumberBox3", 100, 150, 2, 100), LongitudeWidth);
  NumberBox7 = Sized(NewDoubleSpinBox("NumberBox7", 0.1, 2.0, 4, 1.0), LongitudeWidth);
  Button7 = NewButton("Button7", QStringLiteral("取得"));
  Button5 = NewButton("Button5", QStringLiteral("取得"));
  Button6 = NewButton("Button6", QStringLiteral("計算"));
  AddPairRow(intensity, 0, QStringLiteral("震央"), NumberBox1, QStringLiteral("N"), NumberBox2, QStringLiteral("E"));
  auto* hint = new QLabel(QStringLiteral("(地図をクリックして入力可)"));
  hint->setProperty("role", "note");
  // The span cColumns - cFirst is 4, so the hint covers cFirst through cSecondUnit.
  intensity->addWidget(hint, 1, cFirst, 1, cColumns - cFirst);
  intensity->addWidget(Caption(QStringLiteral("震源深さ")), 2, cCaption);
  intensity->addWidget(NumberBox5, 2, cFirst);
  intensity->addWidget(new QLabel(QStringLiteral("km")), 2, cFirstUnit, 1, 2);
  intensity->addWidget(Caption(QStringLiteral("マグニチュード")), 3, cCaption);
  intensity->addWidget(NumberBox6, 3, cFirst);
  AddPairRow(intensity, 4, QStringLiteral("現在地"), NumberBox4, QStringLiteral("N"), NumberBox3, QStringLiteral("E"));
  intensity->addLayout(WithNote(Button7, QStringLiteral("(設定から)")), 5, cFirst, 1, cColumns - cFirst);
  intensity->addWidget(Caption(QStringLiteral("地盤増幅率")), 6, cCaption);
  // The amplification box spans its own and the unit column, leaving cSecond for the button and
  // its note.
  intensity->addWidget(NumberBox7, 6, cFirst, 1, 2);
  intensity->addLayout(WithNote(Button5, QStringLiteral("(ネットから)")), 6, cSecond, 1, cColumns - cSecond);
  intensity->addWidget(Button6, 7, cFirst);
  Edit19 = NewReadOnlyEdit("Edit19");
  AddOutput(AddOutputRow(page, "IntensityOutput"), QStringLiteral("予想震度"), Edit19);

  AddHeading(page, QStringLiteral("座標変換"));
  QGridLayout* conversion = AddCalculatorGrid(page);
  // Pixel X and Y are integers from 0 to 1000; the position below starts at 35 N, 135 E, the
  // values the widths were chosen for.
  NumberBox8 = Sized(NewSpinBox("NumberBox8", 0, 1000, 1, 0), LatitudeWidth);
  NumberBox9 = Sized(NewSpinBox("NumberBox9", 0, 1000, 1, 0), LongitudeWidth);
  NumberBox11 = Sized(NewDoubleSpinBox("NumberBox11", 24, 50, 2, 35), LatitudeWidth);
  NumberBox10 = Sized(NewDoubleSpinBox("NumberBox10", 100, 150, 2, 135), LongitudeWidth);
  Button3 = Sized(NewButton("Button3", QStringLiteral(">")), 28);
  Button9 = Sized(NewButton("Button9", QStringLiteral(">")), 28);
  Edit12 = NewReadOnlyEdit("Edit12");
  Edit16 = NewReadOnlyEdit("Edit16");
  const struct {
    const char* Caption;
    QWidget *First, *Second;
    const char *FirstUnit, *SecondUnit;
    QWidget* Button;
    QLineEdit* Output;
  } conversions[] = {{"位置 XY", NumberBox8, NumberBox9, "X", "Y", Button3, Edit12},
                     {"経度緯度", NumberBox11, NumberBox10, "N", "E", Button9, Edit16}};
  // Each conversion takes two grid rows, the fields on row and the button with its result on row +
  // 1, so the second conversion starts at row 2.
  int row = 0;
  for (const auto& c : conversions) {
    AddPairRow(conversion, row, QString::fromUtf8(c.Caption), c.First, QString::fromLatin1(c.FirstUnit), c.Second,
               QString::fromLatin1(c.SecondUnit));
    // The button turns the row into the result below it.
    auto* result = new QHBoxLayout;
    result->setSpacing(4);
    result->addWidget(c.Button);
    c.Output->setMinimumHeight(FieldHeight);
    result->addWidget(c.Output, 1);
    conversion->addLayout(result, row + 1, cFirst, 1, cColumns - cFirst);
    row += 2;
  }

  // All six buttons are connected here, once each exists; the clicked flag is dropped since the
  // handlers take no arguments.
  const std::pair<QAbstractButton*, void (TMainForm::*)()> handlers[] = {
      {Button4, &TMainForm::Button4Click}, {Button7, &TMainForm::Button7Click}, {Button5, &TMainForm::Button5Click},
      {Button6, &TMainForm::Button6Click}, {Button3, &TMainForm::Button3Click}, {Button9, &TMainForm::Button9Click}};
  for (const auto& [button, handler] : handlers) connect(button, &QAbstractButton::clicked, this, handler);
  // PaintBox1 must already exist. The box calls OnClick only for a left press and release inside
  // it with no drag between, a drag being a move of 4 pixels or more in Manhattan length;
  // assigning replaces any earlier OnClick.
  PaintBox1->OnClick = [this] { PaintBox1Click(); };
}

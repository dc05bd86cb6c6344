// Pages 1 and 5: the intensities and the warning, the warning's details.

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "EEWGrid.h"
#include "ImageView.h"
#include "MainForm.h"
#include "PageBuilder.h"
#include "WindowStyle.h"

namespace {

// A line of the page: its title, then the widgets side by side.
void AddLine(QVBoxLayout* page, const QString& title, std::initializer_list<QWidget*> widgets) {
  // The 88-pixel caption lines up the widgets across lines, and the trailing stretch keeps them
  // packed to the left.
  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  auto* caption = new QLabel(title);
  caption->setFixedWidth(88);
  row->addWidget(caption);
  for (QWidget* widget : widgets) row->addWidget(widget);
  row->addStretch(1);
  page->addLayout(row);
}

}  // namespace

void TMainForm::BuildWarningPage(QVBoxLayout* page) {
  AddSection(page, QStringLiteral("緊急地震速報"));
  EEWSummaryLabel = new QLabel(QStringLiteral("緊急地震速報は発表されていません"));
  EEWSummaryLabel->setObjectName(QStringLiteral("EEWSummaryLabel"));
  EEWSummaryLabel->setWordWrap(true);
  // Plain text, so the summary is shown exactly as given and never read as markup.
  EEWSummaryLabel->setTextFormat(Qt::PlainText);
  EEWSummaryLabel->setProperty("role", "quiet");
  page->addWidget(EEWSummaryLabel);
  Edit25 = NewReadOnlyEdit("Edit25");
  Edit25->setFixedWidth(64);
  Rectangle23 = new QFrame;
  Rectangle23->setObjectName(QStringLiteral("Rectangle23"));
  Rectangle23->setFixedSize(8, 22);
  // The magnitude swatch starts white.
  Rectangle23->setStyleSheet(WindowStyle::Swatch(Rectangle23->objectName(), 0xFFFFFFFF));
  AddLine(page, QStringLiteral("マグニチュード"), {Edit25, Rectangle23});
  Edit26 = NewReadOnlyEdit("Edit26");
  Edit26->setAlignment(Qt::AlignCenter);
  Edit26->setFixedWidth(64);
  Image3 = NewScaleMarker("Image3");
  AddLine(page, QStringLiteral("最大震度"), {Edit26, Image3});
  // The P/S-wave boxes and chart go straight after the maximum-intensity line, inside the warning
  // section.
  BuildPSWavesPanel(page);

  AddSection(page, QStringLiteral("震度"));
  // NewIntensityBox sets Label26, and Label29 below, through its out-pointer.
  Rectangle4 = NewIntensityBox("Rectangle4", "Label26", &Label26);
  Image1 = NewScaleMarker("Image1");
  AddLine(page, QStringLiteral("現在地の震度"), {Rectangle4, Image1});
  Rectangle5 = NewIntensityBox("Rectangle5", "Label29", &Label29);
  Image2 = NewScaleMarker("Image2");
  AddLine(page, QStringLiteral("予想震度"), {Rectangle5, Image2});

  Button1 = new QPushButton(QStringLiteral("Test"));
  Button1->setObjectName(QStringLiteral("Button1"));
  page->addWidget(Button1);
}

void TMainForm::BuildGridPage(QVBoxLayout* page) {
  AddSection(page, QStringLiteral("緊急地震速報の詳細"));
  // The details page holds only the section title and the EEW grid.
  StringGrid1 = new TEEWGrid;
  page->addWidget(StringGrid1);
}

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

constexpr QSize IntensityBoxSize{64, 28};
constexpr QSize MarkerSize{180, 28};

QFrame* NewBox(const char* name, QSize size) {
  auto* box = new QFrame;
  box->setObjectName(QString::fromLatin1(name));
  box->setFixedSize(size);
  box->setStyleSheet(QStringLiteral("#%1 { background: #E0E0E0; border-radius: 3px; }").arg(QLatin1String(name)));
  return box;
}

QLabel* NewBoxLabel(const char* name, QFrame* box) {
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* label = new QLabel(box);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignCenter);
  label->setFont(WindowStyle::Font(16, true));
  layout->addWidget(label);
  return label;
}

TImageView* NewMarker(const char* name) {
  auto* image = new TImageView;
  image->setObjectName(QString::fromLatin1(name));
  image->setFixedSize(MarkerSize);
  return image;
}

// A line of the page: its title, then the widgets side by side.
void AddLine(QVBoxLayout* page, const QString& title, std::initializer_list<QWidget*> widgets) {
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
  EEWSummaryLabel->setTextFormat(Qt::PlainText);
  EEWSummaryLabel->setProperty("role", "quiet");
  page->addWidget(EEWSummaryLabel);
  Edit25 = NewReadOnlyEdit("Edit25");
  Edit25->setFixedWidth(64);
  Rectangle23 = NewBox("Rectangle23", QSize(8, 22));
  Rectangle23->setStyleSheet(QStringLiteral("#Rectangle23 { background: white; border: 1px solid #C0C0C0; }"));
  AddLine(page, QStringLiteral("マグニチュード"), {Edit25, Rectangle23});
  Edit26 = NewReadOnlyEdit("Edit26");
  Edit26->setAlignment(Qt::AlignCenter);
  Edit26->setFixedWidth(64);
  Image3 = NewMarker("Image3");
  AddLine(page, QStringLiteral("最大震度"), {Edit26, Image3});
  BuildPSWavesPanel(page);

  AddSection(page, QStringLiteral("震度"));
  Rectangle4 = NewBox("Rectangle4", IntensityBoxSize);
  Label26 = NewBoxLabel("Label26", Rectangle4);
  Image1 = NewMarker("Image1");
  AddLine(page, QStringLiteral("現在地の震度"), {Rectangle4, Image1});
  Rectangle5 = NewBox("Rectangle5", IntensityBoxSize);
  Label29 = NewBoxLabel("Label29", Rectangle5);
  Image2 = NewMarker("Image2");
  AddLine(page, QStringLiteral("予想震度"), {Rectangle5, Image2});

  Button1 = new QPushButton(QStringLiteral("Test"));
  Button1->setObjectName(QStringLiteral("Button1"));
  page->addWidget(Button1);
}

void TMainForm::BuildGridPage(QVBoxLayout* page) {
  AddSection(page, QStringLiteral("緊急地震速報の詳細"));
  StringGrid1 = new TEEWGrid;
  StringGrid1->setMinimumHeight(StringGrid1->horizontalHeader()->height() + 13 * 22 + 4);
  page->addWidget(StringGrid1);
}

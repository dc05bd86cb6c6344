// Pages 1 and 5: the intensities and the warning, the warning's details.

#include <QPushButton>
#include <QVBoxLayout>

#include "MainForm.h"
#include "PageBuilder.h"

void TMainForm::BuildWarningPage(QVBoxLayout* page) {
  AddSection(page, QStringLiteral("震度・緊急地震速報"));
  Button1 = new QPushButton(QStringLiteral("Test"));
  Button1->setObjectName(QStringLiteral("Button1"));
  page->addWidget(Button1);
  BuildPSWavesPanel(page);
}

void TMainForm::BuildGridPage(QVBoxLayout* page) { AddSection(page, QStringLiteral("緊急地震速報の詳細")); }

/*
 * Opens the bottom panel once, then for pages 1, 5 and 2 scrolls each page's scroll area to its
 * top and its end and saves a grab of the whole form at each position as a PNG under /tmp; it
 * asserts nothing.
 */
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include "WindowTesting.h"
namespace {
class ProbeScroll : public TWindowTest {};
TEST_F(ProbeScroll, Look) {
  auto form = NewForm();
  form->show();
  auto* pages = Child<QStackedWidget>(form.get(), "TabControl1");
  form->Layout1Click();
  for (int page : {1, 5, 2}) {
    pages->setCurrentIndex(page);
    QCoreApplication::processEvents();
    auto* area = Child<QScrollArea>(form.get(), qPrintable(QStringLiteral("TabItem%1").arg(page + 1)));
    QScrollBar* bar = area->verticalScrollBar();
    bar->setValue(0);
    QCoreApplication::processEvents();
    form->grab().save(QStringLiteral("/tmp/probe-%1-top.png").arg(page));
    bar->setValue(bar->maximum());
    QCoreApplication::processEvents();
    form->grab().save(QStringLiteral("/tmp/probe-%1-end.png").arg(page));
  }
}
}  // namespace

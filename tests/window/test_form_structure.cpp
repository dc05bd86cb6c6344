// The window's components: names, texts, ranges and defaults of the place, settings and information
// pages, the tab buttons, the sliding panel, and the wheel that must not change a setting.

#include <QAbstractItemView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QWheelEvent>
#include <map>

#include "Application.h"
#include "Switch.h"
#include "WindowTesting.h"

namespace {

class WindowStructure : public TWindowTest {};

// The window is frameless with a fixed 360 by 640 size, and its component names match the tests'
// lookups.
TEST_F(WindowStructure, ChromeHasItsComponentNamesAndTexts) {
  auto form = NewForm();
  form->show();
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Trevlin Mobile"));
  EXPECT_TRUE(form->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(form->size(), QSize(360, 640));
  // Child is called here only for its lookup by name; the returned pointer is dropped.
  for (const char* name : {"FormBase", "TopBase", "ImageBase", "BottomBox", "BottomBase", "BottomHeader", "Layout1",
                           "PaintBox1", "ColorScaleBase", "ScaleImage", "ShindoListBase", "Rectangle9", "Label11",
                           "Label4", "LogoImageBase", "LogoImage", "TabControl1"})
    Child<QWidget>(form.get(), name);
  auto* combo1 = Child<QComboBox>(form.get(), "ComboBox1");
  ASSERT_EQ(combo1->count(), 2);
  EXPECT_EQ(combo1->itemText(1), QStringLiteral("地中"));
  EXPECT_EQ(combo1->width(), 72);
  auto* combo2 = Child<QComboBox>(form.get(), "ComboBox2");
  ASSERT_EQ(combo2->count(), 8);
  EXPECT_EQ(combo2->itemText(0), QStringLiteral("最大加速度"));
  EXPECT_EQ(combo2->itemText(7), QStringLiteral("1.0Hz速度応答"));
  EXPECT_EQ(combo2->width(), 128);
  for (const char* name : {"SpeedButton2", "SpeedButton3", "SpeedButton4"})
    EXPECT_EQ(Child<QToolButton>(form.get(), name)->size(), QSize(22, 22)) << name;
  EXPECT_EQ(Child<QWidget>(form.get(), "TopBase")->height(), 32);
  EXPECT_EQ(Child<QLabel>(form.get(), "Label11")->text(), QStringLiteral("地表最大加速度"));
  // The pages without a tab strip, selected by the header's buttons through their Tag.
  auto* pages = Child<QStackedWidget>(form.get(), "TabControl1");
  // The order is by Tag, not by number. SpeedButton9 is tag 3 and shows TabItem4, while
  // SpeedButton8 is tag 4 and shows TabItem5.
  const char* buttons[] = {"SpeedButton5", "SpeedButton6",  "SpeedButton7", "SpeedButton9",
                           "SpeedButton8", "SpeedButton10", "SpeedButton11"};
  ASSERT_EQ(pages->count(), static_cast<int>(std::size(buttons)));
  for (int tag = 0; tag < pages->count(); ++tag) {
    auto* button = Child<QToolButton>(form.get(), buttons[tag]);
    EXPECT_EQ(button->property("Tag").toInt(), tag);
    button->click();
    EXPECT_EQ(pages->currentIndex(), tag);
    // Page names count from 1 while tags count from 0, so tag t shows TabItem(t + 1).
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("TabItem%1").arg(tag + 1));
  }
  // With 7 pages, tag 7 is out of range and leaves index 6, the page the loop's last click chose.
  form->TabButtonClick(pages->count());  // beyond the pages: nothing
  EXPECT_EQ(pages->currentIndex(), pages->count() - 1);
  EXPECT_TRUE(Child<QWidget>(form.get(), "Button1")->isHidden());
}

TEST_F(WindowStructure, PagesHoldEveryControlWithItsRangeStepAndDefault) {
  auto form = NewForm();
  struct TSpin {
    const char* Name;
    int Minimum, Maximum, Step, Value;
  };
  // SpinBox6, the delay, steps by 100 from 1300 to 1900, and those limits give the 1900 a Delay of
  // 99999 is cut to when loaded.
  const TSpin spins[] = {{"SpinBox3", 0, 50, 5, 20},
                         {"SpinBox4", 0, 50, 5, 35},
                         {"SpinBox5", 2, 5, 1, 4},
                         {"SpinBox6", 1300, 1900, 100, 1300},
                         {"SpinBox9", 0, 16, 1, 8}};
  for (const TSpin& s : spins) {
    auto* box = Child<QSpinBox>(form.get(), s.Name);
    EXPECT_EQ(box->minimum(), s.Minimum) << s.Name;
    EXPECT_EQ(box->maximum(), s.Maximum) << s.Name;
    EXPECT_EQ(box->singleStep(), s.Step) << s.Name;
    EXPECT_EQ(box->value(), s.Value) << s.Name;
  }
  // Both place boxes share 0..180, and that limit turns a loaded Latitude of 500 into 180.
  for (const char* name : {"SpinBox2", "SpinBox1"}) {
    auto* box = Child<QDoubleSpinBox>(form.get(), name);
    EXPECT_EQ(box->minimum(), 0) << name;
    EXPECT_EQ(box->maximum(), 180) << name;
  }
  EXPECT_DOUBLE_EQ(Child<QDoubleSpinBox>(form.get(), "SpinBox2")->value(), 139.69);
  EXPECT_DOUBLE_EQ(Child<QDoubleSpinBox>(form.get(), "SpinBox1")->value(), 35.69);
  struct TToggle {
    const char* Name;
    bool Checked;
  };
  const TToggle toggles[] = {{"Switch2", false}, {"Switch3", true}, {"Switch4", true}, {"Switch5", false}};
  for (const TToggle& t : toggles) EXPECT_EQ(Child<TSwitch>(form.get(), t.Name)->isChecked(), t.Checked) << t.Name;
  struct TRadio {
    const char* Name;
    const char* Text;
    bool Checked;
  };
  // These are two groups of three with one checked each. RadioButton3, 1 and 2 stand for the
  // capture base, and RadioButton4, 5 and 6 for the shindo colour.
  const TRadio radios[] = {{"RadioButton3", "メインフレーム", false}, {"RadioButton1", "アプリ", true},
                           {"RadioButton2", "画像のみ", false},       {"RadioButton4", "Jma", false},
                           {"RadioButton5", "Jma 諧調", false},       {"RadioButton6", "モニタ", true}};
  for (const TRadio& r : radios) {
    auto* button = Child<QRadioButton>(form.get(), r.Name);
    EXPECT_EQ(button->text(), QString::fromUtf8(r.Text)) << r.Name;
    EXPECT_EQ(button->isChecked(), r.Checked) << r.Name;
  }
  const char* labels[] = {"経度",
                          "緯度",
                          "住所",
                          "現在の時刻",
                          "最小描画スケール (0..50)",
                          "最小表示スケール (0..50)",
                          "Debug",
                          "観測点描画半径 (px)",
                          "ノイズ低減処理をする",
                          "ノイズ閾値",
                          "震度値を表示する",
                          "EEW時に１秒ごと自動",
                          "取得",
                          "エラー",
                          "リトライ",
                          "要求",
                          "画像",
                          "EEW",
                          "予想",
                          "PS波",
                          "観測点数",
                          "全色探索",
                          "時刻",
                          "時差",
                          "回数",
                          "アプリ名",
                          "アプリフォルダ"};
  // Labels are matched by text among all QLabel children, so a text passes whichever label holds
  // it.
  QStringList texts;
  for (const QLabel* label : form->findChildren<QLabel*>()) texts << label->text();
  for (const char* text : labels) EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
  // These fields only display values, so none may be edited by the user.
  for (const char* name : {"Edit9", "Edit7", "Edit8", "Edit18", "Edit17", "Edit21", "Edit22", "Edit23", "Edit20",
                           "Edit24", "Edit10", "Edit11", "Edit13", "Edit27", "Edit29", "Edit30", "Edit31", "Edit32"})
    EXPECT_TRUE(Child<QLineEdit>(form.get(), name)->isReadOnly()) << name;
  EXPECT_EQ(Child<QLineEdit>(form.get(), "Edit30")->text(), QStringLiteral("TrevlinMobile"));
  // The application folder shown is the fixture's own folder, not the installed one.
  EXPECT_EQ(Child<QLineEdit>(form.get(), "Edit31")->text(), FFolder.path());
  EXPECT_TRUE(Child<QLabel>(form.get(), "DisclaimerLabel")->text().contains(QStringLiteral("公式")));
}

TEST_F(WindowStructure, UnconfiguredServicesAreNamedAndTheMapSaysSo) {
  // Only the address search host is set, so each other service must be listed as missing and
  // address search must not be.
  THosts hosts;
  hosts.Address = QStringLiteral("https://address.example");
  SetHosts(hosts);
  auto form = NewForm();
  form->show();
  const QString missing = Child<QLabel>(form.get(), "UnconfiguredLabel")->text();
  for (const char* name : {"モニタサービス", "地盤情報", "ロゴ", "NTP"})
    EXPECT_TRUE(missing.contains(QString::fromUtf8(name))) << name;
  EXPECT_FALSE(missing.contains(QStringLiteral("住所検索")));
  // With no monitor host, the map area carries NoServiceLabel.
  EXPECT_TRUE(Child<QLabel>(form.get(), "NoServiceLabel")->isVisible());

  // A monitor host alone is enough to hide NoServiceLabel.
  hosts.Monitor = QStringLiteral("127.0.0.1:9");
  SetHosts(hosts);
  auto configured = NewForm();
  configured->show();
  EXPECT_FALSE(Child<QLabel>(configured.get(), "NoServiceLabel")->isVisible());
  // A run that is not simulated never shows the simulation mark.
  EXPECT_FALSE(Child<QLabel>(configured.get(), "SimulationLabel")->isVisible());
}

TEST_F(WindowStructure, SimulatedRunsCarryAMarkNoUserCanMiss) {
  // The mark must sit over the time box: its centre has to fall inside Rectangle9.
  TFormOptions options = Alone();
  options.Simulated = true;
  auto form = NewForm(options);
  form->show();
  auto* mark = Child<QLabel>(form.get(), "SimulationLabel");
  EXPECT_TRUE(mark->isVisible());
  EXPECT_EQ(mark->text(), QStringLiteral("シミュレーション"));
  EXPECT_TRUE(Child<QWidget>(form.get(), "Rectangle9")->geometry().contains(mark->geometry().center()));
}

TEST_F(WindowStructure, WheelOverASpinBoxChangesNothing) {
  auto form = NewForm();
  form->show();
  // Every number and date box of every page, focused or not.
  const QList<QAbstractSpinBox*> boxes = form->findChildren<QAbstractSpinBox*>();
  // QAbstractSpinBox covers the number boxes and the date and time boxes alike, so at least 25 of
  // them are expected across all pages.
  EXPECT_GE(boxes.size(), 25);
  for (QAbstractSpinBox* box : boxes) {
    const QString before = box->text();
    box->setFocus();
    // An angle delta of (0, 120) is one notch up, sent straight to the box even when it has focus.
    QWheelEvent wheel(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(box, &wheel);
    EXPECT_EQ(box->text(), before) << box->objectName().toStdString();
  }
  // The turn goes to the page instead: the settings page scrolls under its boxes.
  Child<QStackedWidget>(form.get(), "TabControl1")->setCurrentIndex(2);
  // Pending events are processed so the newly shown page is laid out and its scroll bar gets a
  // range.
  QCoreApplication::processEvents();
  QScrollBar* scroll = Child<QScrollArea>(form.get(), "TabItem3")->verticalScrollBar();
  // The page must be taller than its view, or the scroll check below would prove nothing.
  ASSERT_GT(scroll->maximum(), 0);
  scroll->setValue(0);
  auto* box = Child<QSpinBox>(form.get(), "SpinBox3");
  // This is one notch down over a spin box. The box must pass the wheel on, so the page scrolls
  // while the box keeps its value.
  QWheelEvent down(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(box, &down);
  EXPECT_GT(scroll->value(), 0);
}

TEST_F(WindowStructure, HandleClickTogglesThePanelAndSwipesActOnlyWhenTheyCan) {
  auto form = NewForm();
  form->show();
  auto* panel = Child<QWidget>(form.get(), "BottomBase");
  // Collapsed, the panel takes exactly BottomBox's place.
  const QRect collapsed = Child<QWidget>(form.get(), "BottomBox")->geometry();
  EXPECT_EQ(panel->geometry(), collapsed);
  // Layout1Gesture returns whether the swipe acted. A negative value is upward and expands the
  // panel, and a swipe in the direction the panel already is returns false and moves nothing.
  EXPECT_FALSE(form->Layout1Gesture(+40));  // down while collapsed: not handled
  EXPECT_EQ(panel->geometry(), collapsed);
  EXPECT_TRUE(form->Layout1Gesture(-40));
  EXPECT_TRUE(form->BottomBaseExpanded());
  // Expanded, the panel's top is at 320, half of the 640-pixel window, and its bottom stays where
  // the collapsed panel's was.
  EXPECT_EQ(panel->geometry().top(), 320);
  EXPECT_EQ(panel->geometry().bottom(), collapsed.bottom());
  EXPECT_FALSE(form->Layout1Gesture(-40));  // up while expanded
  form->Layout1Click();
  EXPECT_EQ(panel->geometry(), collapsed);
  // The click re-expands the panel so that the downward swipe after it has something to close.
  form->Layout1Click();
  EXPECT_TRUE(form->Layout1Gesture(+40));
  EXPECT_FALSE(form->BottomBaseExpanded());
}

// The open panel closes on Esc and on a click on its own page's button; another page's button only turns
// the page. While it is open, the overlays that stand at the map's bottom stand above the panel instead.
TEST_F(WindowStructure, OpenPanelClosesOnEscAndItsOwnTabAndLeavesTheOverlaysInView) {
  auto form = NewForm();
  form->show();
  auto* panel = Child<QWidget>(form.get(), "BottomBase");
  auto* list = Child<QWidget>(form.get(), "ShindoListBase");
  auto* legend = Child<QWidget>(form.get(), "ColorScaleBase");
  auto* image = Child<QWidget>(form.get(), "ImageBase");
  // Overlay geometry is relative to ImageBase, so adding ImageBase's y converts an overlay's
  // bottom into form coordinates for comparison with the panel's top.
  const auto bottomInForm = [&](QWidget* overlay) { return overlay->geometry().bottom() + image->y(); };
  form->SetLayoutState(3);  // south-east: the list at the map's bottom, the legend at its top right
  form->Layout1Click();
  ASSERT_TRUE(form->BottomBaseExpanded());
  EXPECT_LE(bottomInForm(list), panel->y());
  // The vector map keeps to the part in sight, and its south-eastern view (the epicentre's) fits there.
  auto* paintBox = Child<QWidget>(form.get(), "PaintBox1");
  // The map's paint area shrinks to end exactly at the panel's top.
  EXPECT_EQ(paintBox->height() + image->y(), panel->y());
  // The view rectangle is shrunk by 1 px on each side before the check, which allows for rounding
  // at its edges.
  EXPECT_TRUE(form->MapView().VisibleGridRect().contains(QRectF(form->ViewRect()).adjusted(1, 1, -1, -1)));
  EXPECT_LE(bottomInForm(Child<QWidget>(form.get(), "LogoImageBase")), panel->y());
  form->SetLayoutState(1);
  EXPECT_LE(bottomInForm(legend), panel->y());

  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(form.get(), &escape);
  EXPECT_FALSE(form->BottomBaseExpanded());
  // The ImageBase is 421 px high, so the legend's bottom row sits at 421 - 8 - 1 = 412 in
  // ImageBase coordinates. The 8 is the margin, and the 1 is there because QRect::bottom() is top
  // + height - 1.
  EXPECT_EQ(bottomInForm(legend), image->height() - 8 - 1 + image->y());  // back on the map's bottom
  EXPECT_EQ(paintBox->height(), image->height());

  auto* pages = Child<QStackedWidget>(form.get(), "TabControl1");
  form->Layout1Click();
  // Another page's button, here with the panel open, only turns the page.
  form->TabButtonClick(2);
  EXPECT_TRUE(form->BottomBaseExpanded());
  EXPECT_EQ(pages->currentIndex(), 2);
  // The open page's own button closes the panel and leaves the page as it was.
  form->TabButtonClick(2);
  EXPECT_FALSE(form->BottomBaseExpanded());
  EXPECT_EQ(pages->currentIndex(), 2);
}

// Every item of every drop-down list reads clearly in the open list: its text stands out from its row,
// whether it is the current item, under the mouse or neither.
TEST_F(WindowStructure, DropDownListsAreLegibleInEveryRow) {
  auto form = NewForm();
  form->show();
  const auto combos = form->findChildren<QComboBox*>();
  ASSERT_GE(combos.size(), 3);
  for (QComboBox* combo : combos) {
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    ASSERT_TRUE(WaitUntil([&] { return view->isVisible(); }));
    // Row 1 becomes current, so the current row, a row under the mouse and plain rows can all
    // appear in the picture.
    view->setCurrentIndex(view->model()->index(1, 0));  // one item under the "mouse", another the current one
    const QImage picture = view->viewport()->grab().toImage();
    for (int row = 0; row < view->model()->rowCount(); ++row) {
      // Each row's rectangle is clipped to the grabbed picture; rows scrolled out of view come out
      // empty.
      const QRect item = view->visualRect(view->model()->index(row, 0)).intersected(picture.rect());
      if (item.isEmpty()) continue;  // scrolled out of the list
      // The row's background is its most common colour; its text, the colour farthest from it.
      std::map<QRgb, int> counts;
      for (int y = item.top(); y <= item.bottom(); ++y)
        for (int x = item.left(); x <= item.right(); ++x) ++counts[picture.pixel(x, y)];
      // The most frequent pixel colour in a row is taken as its background.
      const QRgb background =
          std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
      int contrast = 0;
      for (const auto& [colour, count] : counts)
        contrast = std::max(contrast, std::abs(qGray(colour) - qGray(background)));
      EXPECT_GE(contrast, 120) << combo->objectName().toStdString() << " row " << row;
    }
    combo->hidePopup();
  }
}

// The standard dialogs (the folder to replay, a message) speak Japanese as the window does.
TEST(QtTranslations, StandardDialogsSpeakJapanese) {
  // InstallQtTranslations reports whether the Qt translations were found and installed, which the
  // string checks below depend on.
  ASSERT_TRUE(InstallQtTranslations(*QCoreApplication::instance()));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
  // Only a change from the English text is required here, not an exact translation.
  EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
}

TEST_F(WindowStructure, MapAreaTakesTheGridsAspectAndTheTimeBoxHalfItsWidth) {
  auto form = NewForm();
  form->show();
  auto* image = Child<QWidget>(form.get(), "ImageBase");
  // The map area keeps the grid's 476:557 aspect: 360 * 557 / 476 = 421 in integer arithmetic.
  EXPECT_EQ(image->size(), QSize(360, 360 * 557 / 476));
  EXPECT_EQ(Child<QWidget>(form.get(), "PaintBox1")->size(), image->size());
  EXPECT_EQ(Child<QWidget>(form.get(), "Rectangle9")->width(), 180);
  auto* legend = Child<QWidget>(form.get(), "ColorScaleBase");
  // The legend is 421 / 2.5 = 168.4 high, cut to 168.
  EXPECT_EQ(legend->height(), static_cast<int>(image->height() / 2.5));
  // The inset of the moved islands begins just below the time box.
  EXPECT_EQ(form->Inset().Target.top(), Child<QWidget>(form.get(), "Rectangle9")->geometry().bottom() + 1 + 8);
}

}  // namespace

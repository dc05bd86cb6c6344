// The intensity and warning panels in the window: list items, boxes, the grid and its colours, the
// layout, the reset, and the captures (menu, automatic, hostile report ids, unwritable folders).

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>

#include "AreaList.h"
#include "ColorScale.h"
#include "DateTime.h"
#include "EEWGrid.h"
#include "ImageView.h"
#include "Log.h"
#include "ShindoList.h"
#include "Switch.h"
#include "Toast.h"
#include "WindowTesting.h"

namespace {

class Panels : public TWindowTest {
 protected:
  std::unique_ptr<TMainForm> ShownForm() {
    auto form = NewForm();
    form->show();
    return form;
  }
  static TAreaList Areas(std::initializer_list<std::pair<int, TAlphaColor>> scales) {
    TAreaList areas;
    int i = 0;
    for (const auto& [scale, color] : scales) {
      auto area = std::make_unique<TAreaRec>();
      area->Name = QStringLiteral("地域%1").arg(i++);
      area->Scale = scale;
      area->Color = color;
      area->NameList = std::make_unique<std::vector<TNameListRec>>(
          std::vector<TNameListRec>{{QStringLiteral("甲"), scale}, {QStringLiteral("乙"), scale - 1}});
      areas.push_back(std::move(area));
    }
    return areas;
  }
  static QString BoxStyle(TMainForm& form, const char* name) { return Child<QFrame>(&form, name)->styleSheet(); }
  // The summary's background as drawn, at its left edge.
  static QColor SummaryBackground(TMainForm& form) {
    auto* label = Child<QLabel>(&form, "EEWSummaryLabel");
    return label->grab().toImage().pixelColor(2, label->height() / 2);
  }
  static TEEWRec Report(const QString& id, int number) {
    TEEWRec rec;
    rec.ReportID = id;
    rec.ReportNo = number;
    rec.EpicenterName = QStringLiteral("石川県能登地方");
    rec.EpicenterF = {137.3f, 37.5f};
    rec.Magnitude = 6.8f;
    rec.MaxShindo = QStringLiteral("5弱");
    rec.Depth = QStringLiteral("10km");
    return rec;
  }
};

TEST_F(Panels, ListShowsTheAreasReachingTheMinimum) {
  auto form = ShownForm();
  Child<QSpinBox>(form.get(), "SpinBox4")->setValue(40);
  EXPECT_EQ(MinShindoScale.load(), 40);  // the threads' mirror follows the control
  form->UpdateShindoList(Areas({{55, 0xFFFF6600}, {41, 0xFF00FF00}, {39, 0}, {38, 0}}), 2, 50, 0xFF00CC00);
  auto* list = Child<TShindoList>(form.get(), "ListView1");
  ASSERT_EQ(list->Items().size(), 2u);
  EXPECT_EQ(list->Items()[0].Text2, QStringLiteral("地域0"));
  EXPECT_EQ(list->Items()[0].Text1, QStringLiteral("甲 乙"));
  EXPECT_FALSE(Child<QFrame>(form.get(), "ShindoListBase")->isHidden());
  EXPECT_GT(form->LastListShindoTime(), 0);
  // A count of 0 hides the list but the place's boxes still follow.
  form->UpdateShindoList(Areas({{20, 0}}), 0, 75, 0xFFFF6600);
  EXPECT_TRUE(Child<QFrame>(form.get(), "ShindoListBase")->isHidden());
  EXPECT_TRUE(BoxStyle(*form, "Rectangle6").contains(QStringLiteral("#ff6600")));
  EXPECT_TRUE(BoxStyle(*form, "Rectangle4").contains(QStringLiteral("#ff6600")));
  EXPECT_EQ(Child<QLabel>(form.get(), "Label23")->text(), QStringLiteral("5弱"));
}

TEST_F(Panels, IconsAndBoxesFollowTheColourSettingAndTheValueSwitch) {
  auto form = ShownForm();
  form->UpdateShindoList(Areas({{75, 0xFFFF6600}}), 1, 75, 0xFFFF6600);
  auto* list = Child<TShindoList>(form.get(), "ListView1");
  EXPECT_EQ(list->Items()[0].Image3.pixel(5, 5), 0xFFFF6600u);  // the monitor's colour
  Child<QRadioButton>(form.get(), "RadioButton4")->setChecked(true);
  form->UpdateShindoList(Areas({{75, 0xFFFF6600}}), 1, 75, 0xFFFF6600);
  EXPECT_EQ(list->Items()[0].Image3.pixel(5, 5), 0xFFFFE600u);  // the class colour
  EXPECT_TRUE(BoxStyle(*form, "Rectangle4").contains(QStringLiteral("#ffe600")));
  Child<TSwitch>(form.get(), "Switch4")->setChecked(false);
  form->UpdateShindoList(Areas({{75, 0xFFFF6600}}), 1, 75, 0xFFFF6600);
  EXPECT_TRUE(Child<QLabel>(form.get(), "Label26")->text().isEmpty());
  for (const int scale : {-1, 100}) {
    form->UpdateShindoList(Areas({}), 0, scale, 0xFFFF6600);
    EXPECT_TRUE(BoxStyle(*form, "Rectangle4").contains(QStringLiteral("#e0e0e0"))) << scale;
    EXPECT_TRUE(Child<TImageView>(form.get(), "Image1")->Bitmap().isNull()) << scale;
  }
}

TEST_F(Panels, ExpectedIntensityBox) {
  auto form = ShownForm();
  Child<QRadioButton>(form.get(), "RadioButton5")->setChecked(true);
  form->UpdateEstShindo(80, 0xFFFF9900);
  EXPECT_TRUE(BoxStyle(*form, "Rectangle5").contains(QStringLiteral("#ff9900")));
  EXPECT_EQ(Child<QLabel>(form.get(), "Label29")->text(), QStringLiteral("5強"));
  EXPECT_FALSE(Child<TImageView>(form.get(), "Image2")->Bitmap().isNull());
  // Below class 1: "-" on the empty colour, never on a class colour.
  form->UpdateEstShindo(3, 0xFF0000CC);
  EXPECT_EQ(Child<QLabel>(form.get(), "Label29")->text(), QStringLiteral("-"));
  EXPECT_TRUE(BoxStyle(*form, "Rectangle5").contains(QStringLiteral("#e0e0e0")));
  form->UpdateEstShindo(-1, 0xFFFF9900);
  EXPECT_TRUE(BoxStyle(*form, "Rectangle5").contains(QStringLiteral("#e0e0e0")));
  EXPECT_TRUE(Child<QLabel>(form.get(), "Label29")->text().isEmpty());
  EXPECT_TRUE(Child<TImageView>(form.get(), "Image2")->Bitmap().isNull());
}

TEST_F(Panels, ListSitsOnTheBottomInTheSouthernLayouts) {
  auto form = ShownForm();
  form->SetLayoutState(2);
  form->UpdateShindoList(Areas({{60, 0}, {55, 0}, {50, 0}}), 3, 50, 0);
  const int imageHeight = Child<QWidget>(form.get(), "ImageBase")->height();
  EXPECT_EQ(Child<QFrame>(form.get(), "ShindoListBase")->y(), imageHeight - 120);
}

TEST_F(Panels, ReportFillsTheGridAndSummaryAndMovesTheLayout) {
  auto form = ShownForm();
  auto* grid = Child<TEEWGrid>(form.get(), "StringGrid1");
  Child<QStackedWidget>(form.get(), "TabControl1")->setCurrentIndex(5);
  QCoreApplication::processEvents();
  const int gridWidth = grid->width(), valueWidth = grid->columnWidth(1);
  EXPECT_LE(gridWidth, 360);
  EXPECT_EQ(grid->columnWidth(0), 145);
  EXPECT_EQ(grid->rowCount(), 13);
  EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("発表時刻"));
  EXPECT_EQ(grid->item(12, 0)->text(), QStringLiteral("最大震度"));
  TEEWRec rec = Report(QStringLiteral("20220620103137"), 3);
  rec.EpicenterF = {130.0f, 40.0f};
  form->UpdateEEWDetails(rec);
  EXPECT_EQ(grid->Value(1), QStringLiteral("20220620103137"));
  EXPECT_EQ(grid->Value(11), QStringLiteral("6.8"));
  EXPECT_EQ(Child<QLineEdit>(form.get(), "Edit25")->text(), QStringLiteral("6.8"));
  EXPECT_EQ(Child<QLineEdit>(form.get(), "Edit26")->text(), QStringLiteral("5弱"));
  EXPECT_TRUE(BoxStyle(*form, "Rectangle23").contains(QStringLiteral("#ba00ff")));
  EXPECT_FALSE(Child<TImageView>(form.get(), "Image3")->Bitmap().isNull());
  EXPECT_EQ(form->EqID(), QStringLiteral("20220620103137"));
  EXPECT_EQ(form->LayoutState(), 0);
  EXPECT_TRUE(Child<QLabel>(form.get(), "EEWSummaryLabel")->text().contains(QStringLiteral("石川県能登地方")));

  // A hostile report: texts stay plain and on one line, numbers that are none give the neutral values.
  TEEWRec hostile = Report(QStringLiteral("../../<b>x</b>\n") + QString(3000, u'9'), 4);
  hostile.EpicenterName = QStringLiteral("<img src=x>\r\nline");
  hostile.MaxShindo = QStringLiteral("不明");
  hostile.Magnitude = 0;
  hostile.EpicenterF = {-181.0f, 91.0f};
  form->UpdateEEWDetails(hostile);
  EXPECT_FALSE(grid->Value(1).contains(u'\n'));
  EXPECT_EQ(grid->Value(7), QStringLiteral("<img src=x>  line"));
  EXPECT_EQ(grid->Value(12), QStringLiteral("不明"));
  EXPECT_EQ(form->LayoutState(), 1);
  QCoreApplication::processEvents();
  EXPECT_EQ(grid->width(), gridWidth);  // an overlong id does not stretch the grid
  EXPECT_EQ(grid->columnWidth(1), valueWidth);
}

TEST_F(Panels, ResetEmptiesEverythingTheWarningShowed) {
  auto form = ShownForm();
  TEEWRec rec = Report(QStringLiteral("20261212120003"), 2);
  rec.EpicenterF = {135.5f, 25.0f};
  rec.IsAlert = true;
  SetLatestEEW(rec);
  const QColor quiet = SummaryBackground(*form);
  form->UpdateEEWDetails(rec);
  EXPECT_EQ(SummaryBackground(*form), QColor(0xC6, 0x28, 0x28));  // a warning's summary is red
  form->UpdateEstShindo(60, 0xFF00FF00);
  form->WavesBitmap().fill(Qt::red);
  EXPECT_EQ(form->LayoutState(), 3);
  form->ResetEEWDetails();
  auto* grid = Child<TEEWGrid>(form.get(), "StringGrid1");
  for (int row = 0; row < 13; ++row) EXPECT_TRUE(grid->Value(row).isEmpty()) << row;
  EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("発表時刻"));  // the captions stay
  EXPECT_TRUE(Child<QLineEdit>(form.get(), "Edit25")->text().isEmpty());
  EXPECT_TRUE(Child<QLabel>(form.get(), "Label29")->text().isEmpty());
  EXPECT_TRUE(BoxStyle(*form, "Rectangle5").contains(QStringLiteral("#e0e0e0")));  // empty as every box
  EXPECT_TRUE(Child<TImageView>(form.get(), "Image3")->Bitmap().isNull());
  EXPECT_EQ(qAlpha(form->WavesBitmap().pixel(10, 10)), 0);
  EXPECT_TRUE(form->EqID().isEmpty());
  EXPECT_EQ(LatestEEW().ReportID, rec.ReportID);  // the acquisition ends the report, not the display
  EXPECT_EQ(form->LayoutState(), 1);
  EXPECT_EQ(SummaryBackground(*form), quiet);  // and no longer red
}

// With the panel open, a page taller than the panel scrolls by its scroll bar (a click on its arrow, its
// actions, its thumb set anywhere), as the settings page does; the hand-overs that fill the page meanwhile
// leave it where the user put it, and the end of the page comes into view at the end of the bar.
TEST_F(Panels, OpenPanelPagesScrollByTheirScrollBars) {
  auto form = ShownForm();
  auto* pages = Child<QStackedWidget>(form.get(), "TabControl1");
  for (const int page : {1, 5, 2}) {
    pages->setCurrentIndex(page);
    form->Layout1Click();
    ASSERT_TRUE(form->BottomBaseExpanded());
    QCoreApplication::processEvents();
    auto* area = Child<QScrollArea>(form.get(), qPrintable(QStringLiteral("TabItem%1").arg(page + 1)));
    QScrollBar* bar = area->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << page;
    // The pointer on the bar's lower arrow reaches the bar itself and moves the page.
    const QPoint arrow(bar->width() / 2, bar->height() - 4);
    EXPECT_EQ(QApplication::widgetAt(bar->mapToGlobal(arrow)), bar) << page;
    QMouseEvent press(QEvent::MouseButtonPress, arrow, bar->mapToGlobal(arrow), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, arrow, bar->mapToGlobal(arrow), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    QApplication::sendEvent(bar, &release);
    EXPECT_GT(bar->value(), 0) << page;
    EXPECT_EQ(area->widget()->y(), -bar->value()) << page;
    bar->setValue(0);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_GT(bar->value(), 0) << page;
    bar->setValue(bar->maximum());
    form->UpdateEEWDetails(Report(QStringLiteral("20261212120003"), 2));
    form->UpdateEstShindo(60, 0xFF00FF00);
    form->UpdateShindoList(Areas({{55, 0xFFFF6600}}), 1, 50, 0xFF00CC00);
    form->MainLoopTimer();
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->value(), bar->maximum()) << page;
    EXPECT_EQ(area->widget()->y(), -bar->maximum()) << page;
    EXPECT_EQ(area->widget()->height() - bar->maximum(), area->viewport()->height()) << page;
    form->Layout1Click();
  }
}

class Captures : public Panels {
 protected:
  void SetUp() override {
    Panels::SetUp();
    FNow = EncodeDateTime(2023, 7, 20, 15, 46, 23, 100);
  }
  std::unique_ptr<TMainForm> ClockedForm() {
    TFormOptions options = Alone();
    options.Now = [this] { return FNow; };
    auto form = NewForm(options);
    form->show();
    return form;
  }
  QStringList CaptureFiles(const QString& folder) const {
    return QDir(FilePath(QStringLiteral("Capture/") + folder)).entryList(QDir::Files, QDir::Name);
  }
  TDateTime FNow = 0;
};

// The image alone is the map as shown: the vector map at the paint box's size, the service's picture as the
// whole main image.
TEST_F(Captures, MenuSavesTheMapAsShownAndTheMainImageWhole) {
  auto form = ClockedForm();
  form->ScreenShotMenuClick(2);
  EXPECT_EQ(QImage(FilePath(QStringLiteral("Capture/20230720_154623.png"))).size(), QSize(360, 421));
  form->ScreenShotMenuClick(3);
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(360, 421));
  Child<QComboBox>(form.get(), "MapStyleComboBox")->setCurrentIndex(1);
  form->ScreenShotMenuClick(2);
  const QImage saved(FilePath(QStringLiteral("Capture/20230720_154623.png")));
  EXPECT_EQ(saved.size(), QSize(476, 557));
  form->ScreenShotMenuClick(1);  // the main frame, after the handler has returned
  QCoreApplication::processEvents();
  EXPECT_EQ(QImage(FilePath(QStringLiteral("Capture/20230720_154623.png"))).size(),
            Child<QWidget>(form.get(), "ImageBase")->size());
  form->ScreenShotMenuClick(3);
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(476, 557));
}

// Each item of the camera menu says what it saved or copied and where, with the folder to open; a save
// that fails says so; the warning's own pictures go by without a word.
TEST_F(Captures, MenuItemsTellWhatWasSavedOrCopiedAndWhere) {
  auto form = ClockedForm();
  const QString folder = QDir(FilePath(QStringLiteral("Capture"))).absolutePath();
  struct TCase {
    int Tag;
    const char* Told;
    bool WithFolder;
  };
  const TCase cases[] = {{0, "ウィンドウ全体を保存しました: 20230720_154623.png", true},
                         {1, "メインフレームを保存しました: 20230720_154623.png", true},
                         {2, "メイン画像を保存しました: 20230720_154623.png", true},
                         {3, "メイン画像をクリップボードにコピーしました", false}};
  for (const TCase& c : cases) {
    form->ScreenShotMenuClick(c.Tag);
    QCoreApplication::processEvents();  // the window's pictures are taken once the menu is gone
    auto* toast = Child<TToast>(form.get(), "Toast");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->Message(), QString::fromUtf8(c.Told)) << c.Tag;
    EXPECT_EQ(toast->Folder(), c.WithFolder ? folder : QString()) << c.Tag;
    EXPECT_EQ(Child<QPushButton>(toast, "ToastOpenFolder")->isVisibleTo(toast), c.WithFolder) << c.Tag;
  }
  // A warning's automatic picture: the last message stays what it was.
  Child<TSwitch>(form.get(), "Switch5")->setChecked(true);
  form->UpdateEEWDetails(Report(QStringLiteral("20230720154601"), 1));
  FNow = IncMilliSecond(FNow, 1000);
  form->MainLoopTimer();
  QCoreApplication::processEvents();
  ASSERT_FALSE(CaptureFiles(QStringLiteral("20230720154601")).isEmpty());
  EXPECT_EQ(Child<TToast>(form.get(), "Toast")->Message(),
            QStringLiteral("メイン画像をクリップボードにコピーしました"));
}

TEST_F(Captures, MenuSaveThatFailsSaysSo) {
  auto form = ClockedForm();
  // A folder where the picture's file would go: nothing can be written there, whoever runs the test.
  ASSERT_TRUE(QDir().mkpath(FilePath(QStringLiteral("Capture/20230720_154623.png"))));
  form->ScreenShotMenuClick(2);
  EXPECT_TRUE(Child<TToast>(form.get(), "Toast")->Message().startsWith(QStringLiteral("保存できませんでした: ")));
}

TEST_F(Captures, OnePicturePerSecondOfAWarningInItsOwnFolder) {
  auto form = ClockedForm();
  Child<TSwitch>(form.get(), "Switch5")->setChecked(true);
  Child<QRadioButton>(form.get(), "RadioButton2")->setChecked(true);  // the image only
  form->MainLoopTimer();
  EXPECT_TRUE(QDir(FilePath(QStringLiteral("Capture"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
  form->UpdateEEWDetails(Report(QStringLiteral("20230720154601"), 1));
  for (int tick = 0; tick < 16; ++tick) {
    FNow = IncMilliSecond(FNow, 200);
    form->MainLoopTimer();
  }
  // 15:46:23.3 to 15:46:26.3: one in each of the four seconds.
  EXPECT_EQ(CaptureFiles(QStringLiteral("20230720154601")).size(), 4u);
  // Turned off in the middle of the warning: no more, the folder keeps what was written.
  Child<TSwitch>(form.get(), "Switch5")->setChecked(false);
  FNow = IncMilliSecond(FNow, 3000);
  form->MainLoopTimer();
  EXPECT_EQ(CaptureFiles(QStringLiteral("20230720154601")).size(), 4u);
}

TEST_F(Captures, HostileReportIdsNeverLeaveTheCaptureFolder) {
  auto form = ClockedForm();
  Child<TSwitch>(form.get(), "Switch5")->setChecked(true);
  Child<QRadioButton>(form.get(), "RadioButton2")->setChecked(true);
  const QString ids[] = {QStringLiteral("../../outside"), QStringLiteral("/etc/passwd"), QStringLiteral(".."),
                         QStringLiteral("a\\b/c\nd"),     QString(5000, u'x'),           QStringLiteral("CON")};
  for (const QString& id : ids) {
    form->UpdateEEWDetails(Report(id, 1));
    FNow = IncMilliSecond(FNow, 1500);
    form->MainLoopTimer();
  }
  const QStringList folders = QDir(FilePath(QStringLiteral("Capture"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  EXPECT_EQ(folders.size(), 6);
  for (const QString& folder : folders) {
    EXPECT_LE(folder.size(), 64) << folder.toStdString();
    EXPECT_EQ(CaptureFiles(folder).size(), 1u) << folder.toStdString();
  }
  // Nothing beside the program's own files outside Capture.
  for (const QString& entry : QDir(FFolder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
    EXPECT_TRUE(entry == QStringLiteral("Capture") || entry.endsWith(QStringLiteral(".log")) ||
                entry.endsWith(QStringLiteral(".ini")) || entry.startsWith(QStringLiteral("JmaHistory.sqlite")))
        << entry.toStdString();
}

TEST_F(Captures, UnwritableFolderIsLoggedOncePerWarning) {
  auto form = ClockedForm();
  Child<TSwitch>(form.get(), "Switch5")->setChecked(true);
  Child<QRadioButton>(form.get(), "RadioButton2")->setChecked(true);
  // A file where the warning's folder would go: nothing can be written there, whoever runs the test.
  QFile blocker(FilePath(QStringLiteral("Capture/20230720154601")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  CreateLogQueue();
  form->UpdateEEWDetails(Report(QStringLiteral("20230720154601"), 1));
  for (int tick = 0; tick < 30; ++tick) {
    FNow = IncMilliSecond(FNow, 200);
    form->MainLoopTimer();
  }
  FreeLogQueue();
  EXPECT_EQ(ReadFile(QStringLiteral("Error.log")).count(QStringLiteral("TMainForm.ScreenShot")), 1);
}

}  // namespace

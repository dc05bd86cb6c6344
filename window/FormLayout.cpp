// The component tree of the window: the title strip, the map with its overlays, the sliding panel.

#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "EdgeResize.h"
#include "Grid.h"
#include "Icons.h"
#include "ImageView.h"
#include "MainForm.h"
#include "PaintBox.h"
#include "SettingsBinding.h"
#include "WindowLayout.h"
#include "WindowPlacement.h"
#include "WindowStyle.h"

namespace {

// Tool buttons are 22 pixels square around an 18-pixel icon; the tab buttons make that 30 × 26.
constexpr int IconButtonSize = 22;
// Fixed height of the panel's header, which holds the 10-pixel grab handle above the row of tab
// buttons.
constexpr int BottomHeaderHeight = 40;
// The logo and the intensity list start at these sizes; this file leaves their positions unset.
constexpr QSize LogoSize{100, 30};
constexpr QSize ShindoListSize{150, 152};

// A fixed-size icon button with a pointing-hand cursor. It takes no focus, so clicking it leaves
// the keyboard focus where it was.
QToolButton* NewIconButton(const char* name, const QString& icon, const QString& tip, const QColor& color,
                           QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(LineIcon(icon, color, 18));
  button->setIconSize(QSize(18, 18));
  button->setFixedSize(IconButtonSize, IconButtonSize);
  button->setToolTip(tip);
  button->setCursor(Qt::PointingHandCursor);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

// Name becomes the button's object name, Icon is the LineIcon name, and Tip is the tooltip in
// UTF-8.
struct TTabButton {
  const char* Name;
  const char* Icon;
  const char* Tip;
};
// By Tag, the page each button selects.
const std::array<TTabButton, TabPageCount> TabButtonList{{{"SpeedButton5", "place", "現在地"},
                                                          {"SpeedButton6", "warning", "震度・緊急地震速報"},
                                                          {"SpeedButton7", "settings", "設定"},
                                                          {"SpeedButton9", "info", "情報"},
                                                          {"SpeedButton8", "tools", "ツール"},
                                                          {"SpeedButton10", "grid", "緊急地震速報の詳細"},
                                                          {"SpeedButton11", "quakeinfo", "地震情報（気象庁）"}}};

}  // namespace

// The order of the steps matters. FormBase must exist before the three builders that parent their
// widgets to it. The settings controls must exist before they are shown with defaults and bound.
// The main loop timer is created last.
void TMainForm::BuildForm() {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Trevlin Mobile"));
  // Without the system frame there is no title bar or border, so the title strip and TEdgeResize
  // take over moving and resizing.
  setWindowFlag(Qt::FramelessWindowHint);
  // The compact layout is the smallest: larger, the map takes the room (see WindowLayout.h).
  setMinimumSize(CompactWindowSize);
  resize(CompactWindowSize);
  setFont(WindowStyle::Font(12));
  setStyleSheet(WindowStyle::StyleSheet());

  FormBase = new QWidget(this);
  FormBase->setObjectName(QStringLiteral("FormBase"));
  // FormBase takes the window's rectangle only once here; it is not placed in a layout.
  FormBase->setGeometry(rect());
  BuildTopBase();
  BuildImageBase();
  BottomBox = new QWidget(FormBase);
  BottomBox->setObjectName(QStringLiteral("BottomBox"));
  BottomBox->installEventFilter(this);
  BuildBottomBase();
  // Without a border to drag, the window's right and bottom edges resize it.
  new TEdgeResize(this);
  // Until the ini file is read, every control shows its setting's default; from then on a control's
  // change is the live setting's.
  WindowStyle::StyleDropDownLists(this);
  ShowSettings(this, TSettings{});
  BindSettings(
      this, [this] { return Settings(); }, [this](const TSettings& s) { SettingsChanged(s); });

  MainLoop = new QTimer(this);
  MainLoop->setObjectName(QStringLiteral("MainLoop"));
  // A single-shot timer fires once for each start, 200 ms after it, so every further tick needs a
  // new start.
  MainLoop->setSingleShot(true);
  MainLoop->setInterval(200);
  connect(MainLoop, &QTimer::timeout, this, [this] { MainLoopTimer(); });
}

void TMainForm::BuildTopBase() {
  TopBase = new QFrame(FormBase);
  TopBase->setObjectName(QStringLiteral("TopBase"));
  // The strip's height is fixed, so the map and panel below it get the rest of the window's
  // height.
  TopBase->setFixedHeight(TitleStripHeight);
  TopBase->setToolTip(QStringLiteral("ドラッグで移動、ダブルクリックで最大化、F11 で全画面"));
  // The form filters the strip's events, where the moves named in the tooltip start.
  TopBase->installEventFilter(this);
  auto* row = new QHBoxLayout(TopBase);
  row->setContentsMargins(6, 4, 6, 4);
  row->setSpacing(4);

  ComboBox1 = new QComboBox(TopBase);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  // Index 0 is the surface, index 1 the borehole; only activating ComboBox2 calls the change
  // handler.
  ComboBox1->addItems({QStringLiteral("地表"), QStringLiteral("地中")});
  ComboBox1->setFixedWidth(72);
  ComboBox2 = new QComboBox(TopBase);
  ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
  ComboBox2->addItems({QStringLiteral("最大加速度"), QStringLiteral("リアルタイム震度"), QStringLiteral("最大速度"),
                       QStringLiteral("最大変位"), QStringLiteral("0.125Hz速度応答"), QStringLiteral("0.25Hz速度応答"),
                       QStringLiteral("0.5Hz速度応答"), QStringLiteral("1.0Hz速度応答")});
  ComboBox2->setFixedWidth(128);
  for (QComboBox* box : {ComboBox1, ComboBox2}) {
    box->setFocusPolicy(Qt::NoFocus);
    // The combo boxes are 22 pixels high, the same as the icon buttons, so every control in the
    // strip's row has one height.
    box->setFixedHeight(22);
  }
  // A new choice of surface or borehole takes effect with the next choice of measure.
  connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Change(); });

  SpeedButton4 = NewIconButton("SpeedButton4", QStringLiteral("layout"),
                               QStringLiteral("表示位置の切替 (Shift: 西寄り, Ctrl: 南東)"), Qt::white, TopBase);
  SpeedButton3 =
      NewIconButton("SpeedButton3", QStringLiteral("camera"), QStringLiteral("画面の保存・コピー"), Qt::white, TopBase);
  SpeedButton2 = NewIconButton("SpeedButton2", QStringLiteral("close"), QStringLiteral("閉じる"), Qt::white, TopBase);
  WholeCountryButton = new QToolButton(TopBase);
  WholeCountryButton->setObjectName(QStringLiteral("WholeCountryButton"));
  WholeCountryButton->setText(QStringLiteral("全国"));
  WholeCountryButton->setToolTip(QStringLiteral("地図を全国に戻す (0)"));
  WholeCountryButton->setFocusPolicy(Qt::NoFocus);
  connect(WholeCountryButton, &QToolButton::clicked, this, [this] { ShowWholeCountry(); });
  MuteButton = NewIconButton("MuteButton", QStringLiteral("sound"), QStringLiteral("消音"), Qt::white, TopBase);
  // A checkable button, so muting is a state that stays on until the button is clicked again.
  MuteButton->setCheckable(true);
  SpeedButton4->installEventFilter(this);  // keeps the modifiers of the press
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });

  row->addWidget(ComboBox1);
  row->addWidget(ComboBox2);
  // The stretch splits the strip: the two lists stay at the left and the buttons are pushed to the
  // right edge, in the order added.
  row->addStretch(1);
  row->addWidget(WholeCountryButton);
  row->addWidget(MuteButton);
  row->addWidget(SpeedButton4);
  row->addWidget(SpeedButton3);
  row->addWidget(SpeedButton2);
  // Comes last because BuildPopup1 connects to SpeedButton3, which must already exist.
  BuildPopup1();
}

void TMainForm::BuildImageBase() {
  ImageBase = new QWidget(FormBase);
  ImageBase->setObjectName(QStringLiteral("ImageBase"));
  // A plain QWidget paints a style-sheet background only with this attribute set.
  ImageBase->setAttribute(Qt::WA_StyledBackground);
  ImageBase->installEventFilter(this);

  PaintBox1 = new TPaintBox(ImageBase);
  PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
  PaintBox1->setCursor(Qt::CrossCursor);
  // The paint box draws and handles presses through these callbacks into the form;
  // ConnectMapGestures runs after they are set.
  PaintBox1->OnPaint = [this](QPainter& painter) { PaintBox1Paint(painter); };
  PaintBox1->OnMouseDown = [this](QMouseEvent* event) { PaintBox1MouseDown(event); };
  ConnectMapGestures();

  ColorScaleBase = new QWidget(ImageBase);
  ColorScaleBase->setObjectName(QStringLiteral("ColorScaleBase"));
  ScaleImage = new TImageView(ColorScaleBase);
  ScaleImage->setObjectName(QStringLiteral("ScaleImage"));

  ShindoListBase = new QFrame(ImageBase);
  ShindoListBase->setObjectName(QStringLiteral("ShindoListBase"));
  ShindoListBase->resize(ShindoListSize);
  BuildShindoList();

  Rectangle9 = new QFrame(ImageBase);
  Rectangle9->setObjectName(QStringLiteral("Rectangle9"));
  auto* box = new QVBoxLayout(Rectangle9);
  box->setContentsMargins(8, 4, 8, 4);
  box->setSpacing(2);
  Label11 = new QLabel(Rectangle9);
  Label11->setObjectName(QStringLiteral("Label11"));
  Label11->setFont(WindowStyle::Font(11));
  Label4 = new QLabel(Rectangle9);
  Label4->setObjectName(QStringLiteral("Label4"));
  SimulationLabel = new QLabel(QStringLiteral("シミュレーション"), Rectangle9);
  SimulationLabel->setObjectName(QStringLiteral("SimulationLabel"));
  SimulationLabel->setAlignment(Qt::AlignCenter);
  SimulationLabel->setFont(WindowStyle::Font(12, true));
  SimulationLabel->setToolTip(QStringLiteral("内蔵のシミュレーターのデータです。実際の観測ではありません。"));
  // The simulation tag is visible only when the simulator supplies the data.
  SimulationLabel->setVisible(FOptions.Simulated);
  ReplayLabel = new QLabel(Rectangle9);
  ReplayLabel->setObjectName(QStringLiteral("ReplayLabel"));
  ReplayLabel->setAlignment(Qt::AlignCenter);
  ReplayLabel->setFont(WindowStyle::Font(11, true));
  ReplayLabel->setCursor(Qt::PointingHandCursor);
  ReplayLabel->setToolTip(QStringLiteral("過去のデータを再生しています。クリックすると現在のデータに戻ります。"));
  // The replay tag stays hidden until a replay begins; the form filters its events to catch the
  // click that returns to live data.
  ReplayLabel->installEventFilter(this);
  ReplayLabel->hide();
  box->addWidget(Label11);
  box->addWidget(Label4);
  box->addWidget(ReplayLabel);
  box->addWidget(SimulationLabel);
  // The stale mark goes in the same box, below the other tags.
  BuildStaleMark(box);

  LogoImageBase = new QWidget(ImageBase);
  LogoImageBase->setObjectName(QStringLiteral("LogoImageBase"));
  LogoImageBase->resize(LogoSize);
  LogoImage = new TImageView(LogoImageBase);
  LogoImage->setObjectName(QStringLiteral("LogoImage"));
  LogoImage->resize(LogoSize);

  NoServiceLabel = new QLabel(ImageBase);
  NoServiceLabel->setObjectName(QStringLiteral("NoServiceLabel"));
  NoServiceLabel->setWordWrap(true);
  NoServiceLabel->setAlignment(Qt::AlignCenter);
  NoServiceLabel->hide();
}

void TMainForm::BuildBottomBase() {
  BottomBase = new QFrame(FormBase);
  BottomBase->setObjectName(QStringLiteral("BottomBase"));
  auto* column = new QVBoxLayout(BottomBase);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  BottomHeader = new QFrame(BottomBase);
  BottomHeader->setObjectName(QStringLiteral("BottomHeader"));
  BottomHeader->setFixedHeight(BottomHeaderHeight);
  auto* header = new QVBoxLayout(BottomHeader);
  header->setContentsMargins(8, 2, 8, 4);
  header->setSpacing(0);
  Layout1 = new QWidget(BottomHeader);
  Layout1->setObjectName(QStringLiteral("Layout1"));
  Layout1->setFixedHeight(10);
  Layout1->setCursor(Qt::SizeVerCursor);
  Layout1->setToolTip(QStringLiteral("クリックまたは上下にスワイプしてパネルを開閉"));
  // The form filters the handle's events for the click and the vertical swipe that open and close
  // the panel.
  Layout1->installEventFilter(this);
  auto* bar = new QFrame(Layout1);
  bar->setObjectName(QStringLiteral("GrabBar"));
  bar->setFixedSize(64, 4);
  // The bar lets the mouse through, so a press on it reaches the handle underneath.
  bar->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* handleRow = new QHBoxLayout(Layout1);
  handleRow->setContentsMargins(0, 3, 0, 3);
  handleRow->addStretch(1);
  handleRow->addWidget(bar);
  handleRow->addStretch(1);
  header->addWidget(Layout1);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(0);
  auto* group = new QButtonGroup(this);
  // Exclusive, so checking one tab button unchecks the one checked before.
  group->setExclusive(true);
  // A button's tag is also its page's index: TabButtonList, the builders and TabButtons all share
  // that order.
  for (int tag = 0; tag < static_cast<int>(TabButtonList.size()); ++tag) {
    const TTabButton& tab = TabButtonList[tag];
    QToolButton* button = NewIconButton(tab.Name, QString::fromLatin1(tab.Icon), QString::fromUtf8(tab.Tip),
                                        QColor(0x37, 0x47, 0x4F), BottomHeader);
    // The tag is also stored as a property on the button itself.
    button->setProperty("Tag", tag);
    button->setCheckable(true);
    button->setFixedSize(IconButtonSize + 8, IconButtonSize + 4);
    group->addButton(button, tag);
    connect(button, &QToolButton::clicked, this, [this, tag] { TabButtonClick(tag); });
    TabButtons[tag] = button;
    buttons->addStretch(1);
    buttons->addWidget(button);
  }
  buttons->addStretch(1);
  header->addLayout(buttons);
  column->addWidget(BottomHeader);

  TabControl1 = new QStackedWidget(BottomBase);
  TabControl1->setObjectName(QStringLiteral("TabControl1"));
  column->addWidget(TabControl1, 1);
  using TBuilder = void (TMainForm::*)(QVBoxLayout*);
  // Must list the pages in TabButtonList's order, since button N selects page N.
  const std::array<TBuilder, TabPageCount> builders{&TMainForm::BuildPlacePage,    &TMainForm::BuildWarningPage,
                                                    &TMainForm::BuildSettingsPage, &TMainForm::BuildInformationPage,
                                                    &TMainForm::BuildToolsPage,    &TMainForm::BuildGridPage,
                                                    &TMainForm::BuildJmaPage};
  // Each page sits in a scroll area whose content follows the area's width. With the horizontal
  // bar off, a page scrolls only vertically.
  for (int i = 0; i < TabPageCount; ++i) {
    auto* item = new QScrollArea(TabControl1);
    item->setObjectName(QStringLiteral("TabItem%1").arg(i + 1));
    item->setWidgetResizable(true);
    item->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("TabItem%1Content").arg(i + 1));
    auto* page = new QVBoxLayout(content);
    page->setContentsMargins(12, 6, 12, 10);
    page->setSpacing(5);
    (this->*builders[i])(page);
    // The final stretch keeps a short page's rows at the top rather than spread over the page's
    // height.
    page->addStretch(1);
    item->setWidget(content);
    TabControl1->addWidget(item);
  }
  // Every number and date box of the pages, whoever adds one: a wheel turned to scroll a page must not
  // change the value under the pointer.
  for (QAbstractSpinBox* box : TabControl1->findChildren<QAbstractSpinBox*>()) box->installEventFilter(this);
  // Keeps the checked button in step when the page changes from anywhere; -1 means an empty stack.
  connect(TabControl1, &QStackedWidget::currentChanged, this, [this](int index) {
    if (index >= 0 && index < static_cast<int>(TabButtons.size())) TabButtons[index]->setChecked(true);
  });
  // The first page became current when it was added, before this connection existed, so its button
  // is checked by hand here.
  TabButtons[0]->setChecked(true);
  // Raised above the map and its overlays, so the panel covers them where they overlap.
  BottomBase->raise();
}

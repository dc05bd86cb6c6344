#pragma once
// The monitor's window: a borderless portrait window with the map, its overlays and the sliding
// panel of six pages. One class, as the acquisition threads see it (TTrevlinView); its members are
// split by concern over the window's source files (start-up, settings, main loop, map, stations,
// place, pages).

#include <QImage>
#include <QWidget>
#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include "Acquisition.h"
#include "FrameClock.h"
#include "MapImages.h"
#include "MapView.h"
#include "OneOffThreads.h"
#include "Settings.h"
#include "StaleWatch.h"
#include "TrevlinView.h"
#include "WindowLayout.h"

class QAbstractButton;
class TAlertOutput;
class QAction;
class QComboBox;
class QDateTimeEdit;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QStackedWidget;
class QTimer;
class QToolButton;
class QVBoxLayout;
class QMenu;
class TEEWGrid;
class TImageView;
class TJmaHistory;
class TPaintBox;
class TShindoList;
class TSwitch;
class TToast;

struct TFormOptions {
  bool Simulated = false;              // the hosts in force are the built-in simulator's, not the ini's
  std::FILE* Trace = nullptr;          // --trace: the headless run's JSON lines and one line per repaint
  bool StartAcquisition = true;        // false: the window without threads (tests of the window alone)
  std::function<TDateTime()> Now;      // the adjusted clock unless a test gives another
  std::optional<TReplayStart> Replay;  // --from / --replay-dir: the past to play from the start
  bool ReplayFromFolder = false;       // --replay-dir: the monitor host is the folder's server
  bool ReplayFolderSimulated = false;  // --replay-dir: the folder is a recording of the simulator
  // Plays a folder laid out like the monitor service (the menu's file dialog): points the monitor host at
  // it and gives the moment to start from; the reason when it cannot. Null: the menu offers no folders.
  std::function<QString(const QString& folder, std::optional<TDateTime>& from)> PlayFolder;
  // Ends a folder's playing: the monitor host of the settings again.
  std::function<void()> StopFolder;
};

// The bottom panel's pages, one button each.
inline constexpr int TabPageCount = 7;

class TMainForm : public QWidget, public TTrevlinView {
  Q_OBJECT

 public:
  explicit TMainForm(TFormOptions options = {});
  ~TMainForm() override;

  // The hand-overs of the acquisition threads (user-interface thread, the caller waiting).
  void UpdateTrevlinSpots(const TSpotList& list, TDateTime dateTime, TTrevlinIndex trevlinIndex) override;
  void ShowSpotDrawTime(std::int64_t milliseconds) override;
  void UpdateShindoList(const TAreaList& areas, int areaListCount, int scale, TAlphaColor color) override;
  void UpdateEstShindo(int scale, TAlphaColor color) override;
  void UpdateEEWDetails(const TEEWRec& rec) override;
  void ResetEEWDetails() override;
  void UpdatePSWaves(const TPsWavesInfo& info) override;
  void UpdateNTPDisplay(const QString& time, const QString& offset, const QString& count) override;
  void UpdateJmaInfo(const TJmaInfo& info) override;

  // Start-up and shutdown.
  void FormCreate();
  void FormShow();
  void FormDestroy();
  void LoadSettings();
  void SaveSettings();
  // A control changed a setting: the live settings take it, and what the window itself applies follows.
  void SettingsChanged(const TSettings& settings);

  // Main loop and frame clock.
  void MainLoopTimer();
  void SetTrevlinTime();

  // Map composition.
  void CreateMap();
  void ArrangeOverlays();
  // The height of the map the open panel leaves in view.
  int ShownMapHeight() const;
  void SpeedButton4Click();
  void PlaceClockBox();
  // The time box's height for the marks it shows.
  void FitClockBoxHeight();
  void UpDateMainImage();
  void PaintBox1Paint(QPainter& painter);

  // Stations and the place.
  void ComboBox2Change();
  void PaintBox1MouseDown(QMouseEvent* event);
  // The place of the settings becomes the program's place; its address is looked up.
  void SpeedButton1Click();

  // Replay: the past played from a moment or from a folder, and back to the present.
  void StartReplay(const TReplayStart& start);
  void ReturnToLive();
  void PlayFolderFromDialog();
  // The folder playing, if any, is no longer served and the hosts are those of the present again.
  void StopFolder();
  void RecordNextMinutesClick();

  // The intensities, the warning's report and the captures.
  TAlphaColor DisplayColor(int scale, TAlphaColor color) const;
  void DrawScaleMarker(TImageView* image, int scale);
  void UpdateEEWItems(const TEEWRec& rec);
  void FillEEWCaptions();
  void SpeedButton3Click();
  void ScreenShotMenuClick(int tag);
  // Saves a snapshot of the control as drawn, once the handler that asked for it has returned. A failure
  // of a warning's automatic capture is logged once per warning.
  void ScreenShot(const QString& fileName, QWidget* control, const QString& warning = {});
  // False when there is no picture or no clipboard to take it.
  bool CopyBitmapToClipboard(const QImage& bitmap);
  // A short message over the map, for a few seconds; with a folder, a button opens it.
  void ShowToast(const QString& message, const QString& folder = {});
  void AutomaticCapture();

  // Alerts: each decided event told by sound, notification, tray, log and trace.
  void OnAlert(const TAlertEvent& event);
  // The end of the program as the close button gives it when the tray does not keep the monitor.
  void Quit();
  void ShowFromTray();
  void HideToTray();
  TAlertOutput* AlertOutput() const { return FAlertOutput; }

  // P/S-wave display (page 1) and the tools page (page 4).
  // The distance boxes and the chart; page 1's builder calls it where they belong.
  void BuildPSWavesPanel(QVBoxLayout* page);
  void DrawSPWave(const TPsWavesInfo& info);
  void MakePSWavesImage(const TPsWavesInfo& info);
  // Empties the three boxes, the overlay and the chart (the warning panel's reset).
  void ResetPSWaves();
  void Button4Click();
  void Button7Click();
  void Button5Click();
  void Button6Click();
  void Button3Click();
  void Button9Click();
  void PaintBox1Click();

  // The window at any size: the compact layout at its smallest, the map taking the room when larger.
  void ArrangeWindow();
  const TWindowLayout& WindowLayout() const { return FWindowLayout; }
  void ToggleFullScreen();

  // The vector map: its view follows the layout state, the user's zoom and pan, and a warning.
  bool VectorMap() const { return Settings().Window.MapStyle == 0; }
  TMapView& MapView() { return FMapView; }
  void ShowWholeCountry();
  void ZoomMapAt(QPointF point, double factor);
  void PanMap(QPointF delta);
  // A warning frames its epicentre and fronts unless the user has moved the map meanwhile.
  void AutoZoomTo(TPointF epicentre);

  // Chrome.
  void SpeedButton2Click();
  void TabButtonClick(int tag);
  void Layout1Click();
  // A vertical swipe on the grab handle (dy < 0 up); true when it acted.
  bool Layout1Gesture(int dy);
  void BottomBoxResize();

  // What the tests look at.
  const QImage& MainBitmap() { return FMapView.Raster().MainImage(); }
  const QImage& FramedBitmap() { return FMapView.Raster().FramedImage(); }
  const QImage& MapBitmap() const { return FMapView.Raster().BaseMap(); }
  const QImage& MonitorBitmap() const { return FMapView.Raster().StationLayerShown(); }
  QImage& WavesBitmap() { return FMapView.Raster().WavesLayer(); }
  bool MapBitmapReady() const { return FMapView.Raster().Ready(); }
  int LayoutState() const { return FMapView.LayoutState(); }
  // Sets the layout state and moves the overlays when it changed.
  void SetLayoutState(int state);
  QRect ViewRect() const { return FMapView.LayoutRect(); }
  const TInset& Inset() const { return FMapView.Raster().Inset(); }
  bool BottomBaseExpanded() const { return FBottomBaseExpanded; }
  TDateTime LastDrawTime() const { return FLastDrawTime; }
  TDateTime LastListShindoTime() const { return FLastListShindoTime; }
  void SetLastListShindoTime(TDateTime t) { FLastListShindoTime = t; }
  QString EqID() const { return FEqID; }
  // The grid pixel under the last mouse press on the map.
  TPoint ClickedGridPoint() const;
  // Waits for the one-off threads (legend, address) while serving their hand-overs.
  void WaitForOneOffs() { FOneOffs.WaitAll(); }
  // The acquisition the window shows (its threads run unless the options say otherwise).
  TAcquisition& Acquisition() { return *FAcquisition; }
  // The live settings.
  const TSettings& Settings() const { return FAcquisition->Settings(); }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Esc closes the open panel, as the handle does (a control that has no use for Esc passes it on).
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Building the component tree, one page per routine.
  void BuildForm();
  void BuildTopBase();
  void BuildImageBase();
  void BuildBottomBase();
  void BuildPlacePage(QVBoxLayout* page);
  void BuildWarningPage(QVBoxLayout* page);
  void BuildJmaPage(QVBoxLayout* page);
  void BuildSettingsPage(QVBoxLayout* page);
  void BuildInformationPage(QVBoxLayout* page);
  void BuildToolsPage(QVBoxLayout* page);
  void BuildGridPage(QVBoxLayout* page);
  void ShowServiceState();
  void BuildStaleMark(QVBoxLayout* timeBox);
  // The stale mark, its trace lines and the services' state follow the age of the newest second.
  void ShowStaleState();
  void BuildShindoList();
  void BuildAlertSettings(QVBoxLayout* page);
  void BuildReplaySettings(QVBoxLayout* page);
  void ShowReplayState();
  // The simulation's mark (time box, notifications) for what plays: a folder's recording or the hosts in force.
  void ShowSimulatedMark();
  void BuildAlertOutput();
  bool CloseToTrayActive() const;
  void BuildPopup1();
  // Fills an intensity box: its colour, its class text and its scale marker; a scale outside 0..99 empties it.
  void ShowIntensityBox(QFrame* box, QLabel* label, TImageView* marker, int scale, TAlphaColor fill,
                        TAlphaColor textColor);
  void SaveCapture(const QString& fileName, int target, const QString& warning);
  // A capture was written or not: a failure is logged, and one the user asked for (no warning) is told.
  void CaptureDone(const QString& fileName, int target, const QString& warning, bool saved);
  void CaptureFailed(const QString& warning, const QString& fileName);
  // The menu's recording item as the recorder and the replay stand.
  void ShowRecordingState();

  // Cancels wheel turns over the pages' number and date boxes: their values stay, their page scrolls.
  bool SpinBoxMouseWheel(QObject* watched, QEvent* event);
  void FinishMap(QImage map, const QImage& logo);
  void SetBottomBaseExpanded(bool expanded);
  // The vector map's part of the hand-overs and of the main loop.
  void FollowMapAfterWarning();
  void ReturnMapWhenDue(TDateTime now);
  void ShowWavesOnMap(const TPsWavesInfo& info);
  void ShowAreasOnMap(const TAreaList& areas, int listed);
  void ConnectMapGestures();
  // The map view takes the paint box's size and the screen's pixel ratio (both may change at any time).
  void FitMapViewport();
  void PaintVectorMap(QPainter& painter);
  // The map as the image-only capture and the clipboard take it.
  QImage ShownMapImage();
  void TraceRepaint();
  TDateTime Now() const { return FAcquisition->Clock().Now(); }
  THeadlessRecorder* Trace() const { return FAcquisition->Trace(); }

  TFormOptions FOptions;
  std::unique_ptr<TAcquisition> FAcquisition;
  TMapView FMapView;
  TWindowLayout FWindowLayout = WindowLayoutFor(CompactWindowSize);
  bool FUserMovedMap = false;     // the user zoomed or panned: no automatic view until the warning ends
  TDateTime FWholeCountryAt = 0;  // when the automatic view returns to the whole country
  double FWaveRadiusKm = 0;       // the S front's radius of the warning in force
  QPoint FDragOffset{-1, -1};
  TOneOffThreads FOneOffs;
  bool FCreated = false, FShown = false, FDestroyed = false;

  // The three legend pictures.
  QImage FJmaScale, FJmaScaleGrad, FTrevlinScale;
  Qt::KeyboardModifiers FShiftState;
  TPoint FMousePos;
  QString FEqID;
  TDateTime FLastScreenshot = 0;
  bool FEEWState = false;
  TDateTime FLastDrawTime = 0;
  TStaleWatch FStaleWatch;
  int FStaleSeconds = 0;  // as the time box shows it; 0 while the data is current
  TDateTime FLastListShindoTime = 0;
  TDateTime FShownSecond = 0;  // the second whose stations the map shows
  TDateTime FTracedSecond = -1;
  int FShownDots = 0, FShownMaxScale = -1;
  bool FBottomBaseExpanded = false;
  int FSwipeStartY = -1;

  TAlertOutput* FAlertOutput = nullptr;
  bool FQuitting = false;

  QTimer* MainLoop = nullptr;

  // The component tree; the members' names are the components' names.
  QWidget* FormBase = nullptr;
  QToolButton* WholeCountryButton = nullptr;  // "全国"
  QFrame* TopBase = nullptr;
  QComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr;
  QToolButton *SpeedButton2 = nullptr, *SpeedButton3 = nullptr, *SpeedButton4 = nullptr;
  QWidget* ImageBase = nullptr;
  TPaintBox* PaintBox1 = nullptr;
  QWidget* ColorScaleBase = nullptr;
  TImageView* ScaleImage = nullptr;
  QFrame* ShindoListBase = nullptr;
  QFrame* Rectangle9 = nullptr;
  QLabel *Label11 = nullptr, *Label4 = nullptr, *SimulationLabel = nullptr, *StaleLabel = nullptr;
  QWidget* LogoImageBase = nullptr;
  TImageView* LogoImage = nullptr;
  QLabel* NoServiceLabel = nullptr;
  QWidget* BottomBox = nullptr;
  QFrame* BottomBase = nullptr;
  QFrame* BottomHeader = nullptr;
  QWidget* Layout1 = nullptr;
  std::array<QToolButton*, TabPageCount> TabButtons{};  // SpeedButton5, 6, 7, 9, 8, 10, 11 by their Tag
  QStackedWidget* TabControl1 = nullptr;
  static constexpr int WarningPage = 1;  // the page a warning brings up
  static constexpr int JmaPage = 6;      // JMA's earthquake and tsunami information
  QAbstractButton* Button1 = nullptr;

  // JMA's information: the history page, the tsunami banner over the map, and what the map shows of it.
  void OpenJmaHistory();
  void ShowJmaHistory();
  void ShowJmaEvent(const QString& eventId);
  void ShowJmaEventOnMap();
  void ShowTsunamiState();
  // A warning whose lifting was missed still ends: the banner is checked again once a minute.
  void CheckTsunamiWhenDue(TDateTime now);
  int TsunamiBannerHeight() const;
  QListWidget* JmaHistoryList = nullptr;
  QLabel *JmaDetailsLabel = nullptr, *JmaTsunamiLabel = nullptr, *JmaSourceLabel = nullptr;
  QPushButton* TsunamiBanner = nullptr;
  std::unique_ptr<TJmaHistory> FJmaHistory;            // the window's own connection, for reading
  QString FJmaChosenEvent;                             // the event the user picked in the list; empty: the newest
  std::optional<TJmaEvent> FJmaMapEvent;               // the event the map shows
  std::vector<std::pair<QString, QRgb>> FJmaMapFills;  // its areas' fills, kept for the second's repaint
  TDateTime FJmaTsunamiCheckedAt = 0;

  // The intensity list over the map, the intensity boxes, the warning's summary and grid, the menu.
  QLabel* Rectangle20 = nullptr;
  TShindoList* ListView1 = nullptr;
  QFrame *Rectangle4 = nullptr, *Rectangle5 = nullptr, *Rectangle23 = nullptr;
  QLabel *Label26 = nullptr, *Label29 = nullptr, *EEWSummaryLabel = nullptr;
  TImageView *Image1 = nullptr, *Image2 = nullptr, *Image3 = nullptr;
  QLineEdit *Edit25 = nullptr, *Edit26 = nullptr;
  TEEWGrid* StringGrid1 = nullptr;
  QMenu* Popup1 = nullptr;
  TToast* Toast = nullptr;    // made with the first message
  QString FCaptureFailedFor;  // the warning whose captures failed (logged once)

  // P/S-wave display and the tools page.
  QLineEdit *Edit6 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr;
  TImageView* Image5 = nullptr;
  QSpinBox *SpinBox7 = nullptr, *SpinBox8 = nullptr, *NumberBox5 = nullptr, *NumberBox8 = nullptr,
           *NumberBox9 = nullptr;
  QDoubleSpinBox *NumberBox1 = nullptr, *NumberBox2 = nullptr, *NumberBox6 = nullptr, *NumberBox4 = nullptr,
                 *NumberBox3 = nullptr, *NumberBox7 = nullptr, *NumberBox11 = nullptr, *NumberBox10 = nullptr;
  QAbstractButton *Button3 = nullptr, *Button4 = nullptr, *Button5 = nullptr, *Button6 = nullptr, *Button7 = nullptr,
                  *Button9 = nullptr;
  QLineEdit *Edit12 = nullptr, *Edit14 = nullptr, *Edit15 = nullptr, *Edit16 = nullptr, *Edit19 = nullptr;

  // Page 0: the place.
  QDoubleSpinBox *SpinBox2 = nullptr, *SpinBox1 = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QLineEdit *Edit27 = nullptr, *Edit29 = nullptr;
  QFrame* Rectangle6 = nullptr;
  QLabel* Label23 = nullptr;
  TImageView* Image4 = nullptr;

  // Page 2: the settings.
  QSpinBox *SpinBox3 = nullptr, *SpinBox4 = nullptr, *SpinBox5 = nullptr, *SpinBox6 = nullptr, *SpinBox9 = nullptr;
  TSwitch *Switch2 = nullptr, *Switch3 = nullptr, *Switch4 = nullptr, *Switch5 = nullptr;
  QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr;
  QRadioButton *RadioButton4 = nullptr, *RadioButton5 = nullptr, *RadioButton6 = nullptr;
  QLineEdit *MonitorHostEdit = nullptr, *AddressHostEdit = nullptr, *MeshHostEdit = nullptr, *LogoHostEdit = nullptr,
            *NtpHostEdit = nullptr, *JmaFeedEdit = nullptr;
  QSpinBox* NtpPortSpinBox = nullptr;
  TSwitch *SoundSwitch = nullptr, *NotifySwitch = nullptr, *CloseToTraySwitch = nullptr;
  QSpinBox* VolumeSpinBox = nullptr;
  QComboBox* ShakingClassComboBox = nullptr;
  QToolButton* MuteButton = nullptr;
  QDateTimeEdit* ReplayFromEdit = nullptr;
  QSpinBox* ReplaySpeedSpinBox = nullptr;
  TSwitch* RecorderSwitch = nullptr;
  QSpinBox* RecorderBudgetSpinBox = nullptr;
  QLabel* ReplayLabel = nullptr;  // "再生" in the time box: a click returns to the present
  QAction *LiveAction = nullptr, *RecordAction = nullptr;
  bool FFolderPlaying = false;
  bool FFolderSimulated = false;  // the folder playing is a recording of the simulator

  // Page 3: information.
  QLineEdit *Edit9 = nullptr, *Edit7 = nullptr, *Edit8 = nullptr, *Edit18 = nullptr, *Edit17 = nullptr,
            *Edit21 = nullptr, *Edit22 = nullptr, *Edit23 = nullptr, *Edit20 = nullptr, *Edit24 = nullptr;
  QLineEdit *Edit10 = nullptr, *Edit11 = nullptr, *Edit13 = nullptr, *Edit30 = nullptr, *Edit31 = nullptr,
            *Edit32 = nullptr;
  QLabel* UnconfiguredLabel = nullptr;
};

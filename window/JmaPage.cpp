// JMA's earthquake and tsunami information in the window: the history page, the tsunami banner over the
// map, and the chosen or newest event's observed intensities on the map.

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "Acquisition.h"
#include "Clock.h"
#include "ColorScale.h"
#include "DateTime.h"
#include "JmaHistory.h"
#include "JmaPresenter.h"
#include "MainForm.h"
#include "PageBuilder.h"
#include "PaintBox.h"

namespace {
// The history the page lists (the file keeps more).
constexpr int ListedEvents = 300;
// The newest event stays on the map this long after it happened unless the user picked one.
constexpr int NewestOnMapMinutes = 60;
// A minute between rechecks of the tsunami state when no new information arrives.
constexpr int TsunamiCheckMs = 60'000;
}  // namespace

void TMainForm::BuildJmaPage(QVBoxLayout* page) {
  AddSection(page, QStringLiteral("津波"));
  JmaTsunamiLabel = AddNote(page, QStringLiteral("津波警報・注意報は発表されていません。"));
  JmaTsunamiLabel->setObjectName(QStringLiteral("JmaTsunamiLabel"));
  JmaTsunamiLabel->setTextFormat(Qt::RichText);
  AddSection(page, QStringLiteral("地震情報"));
  JmaHistoryList = new QListWidget;
  JmaHistoryList->setObjectName(QStringLiteral("JmaHistoryList"));
  JmaHistoryList->setMinimumHeight(150);
  JmaHistoryList->setUniformItemSizes(true);
  page->addWidget(JmaHistoryList);
  // The event id stored on each row by ShowJmaHistory identifies the click.
  connect(JmaHistoryList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    const QString id = item->data(Qt::UserRole).toString();
    // A second click on the chosen event goes back to following the newest.
    FJmaChosenEvent = id == FJmaChosenEvent ? QString() : id;
    // The selection is cleared so the list no longer marks an event the map has stopped following.
    if (FJmaChosenEvent.isEmpty()) JmaHistoryList->clearSelection();
    ShowJmaEvent(FJmaChosenEvent);
  });
  JmaDetailsLabel = AddNote(page, QString());
  JmaDetailsLabel->setObjectName(QStringLiteral("JmaDetailsLabel"));
  JmaDetailsLabel->setTextFormat(Qt::RichText);
  JmaDetailsLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  JmaSourceLabel = AddNote(page, JmaCredit);
  JmaSourceLabel->setObjectName(QStringLiteral("JmaSourceLabel"));

  // The banner is a child of the map's base, so it floats over the map rather than taking a place
  // in the page layout.
  TsunamiBanner = new QPushButton(ImageBase);
  TsunamiBanner->setObjectName(QStringLiteral("TsunamiBanner"));
  TsunamiBanner->setFlat(true);
  TsunamiBanner->setCursor(Qt::PointingHandCursor);
  TsunamiBanner->hide();
  connect(TsunamiBanner, &QPushButton::clicked, this, [this] {
    // A click opens the JMA tab and expands the bottom area, where the full tsunami areas are
    // listed.
    TabControl1->setCurrentIndex(JmaPage);
    SetBottomBaseExpanded(true);
  });
}

void TMainForm::OpenJmaHistory() {
  // Replaces any earlier history, then shows the list, the newest event and the tsunami state in
  // that order.
  FJmaHistory = std::make_unique<TJmaHistory>(TAcquisition::JmaHistoryFile());
  ShowJmaHistory();
  ShowJmaEvent({});
  ShowTsunamiState();
}

void TMainForm::UpdateJmaInfo(const TJmaInfo& info) {
  // Nothing is shown until the history is open; EnsureOpen may open it here.
  if (!FJmaHistory || !FJmaHistory->EnsureOpen()) return;
  ShowJmaHistory();
  // A new event takes the map from an older choice; a document of the chosen event shows its news.
  if (!FJmaChosenEvent.isEmpty() && info.Document.EventId != FJmaChosenEvent && info.Fresh) FJmaChosenEvent.clear();
  ShowJmaEvent(FJmaChosenEvent);
  ShowTsunamiState();
}

void TMainForm::ShowJmaHistory() {
  // The list is rebuilt whole on each update, so the chosen row is selected again below by its id.
  JmaHistoryList->clear();
  for (const TJmaEvent& event : FJmaHistory->Events(ListedEvents)) {
    const TJmaHistoryRow row = JmaHistoryRowOf(event);
    QString text = row.Time + u' ' + row.Region;
    if (!row.Magnitude.isEmpty()) text += u' ' + row.Magnitude;
    if (!row.MaxInt.isEmpty()) text += QStringLiteral(" 最大震度") + row.MaxInt;
    if (!row.Mark.isEmpty()) text += QStringLiteral(" 【%1】").arg(row.Mark);
    auto* item = new QListWidgetItem(text, JmaHistoryList);
    item->setData(Qt::UserRole, row.EventId);
    // Only events with a known maximum class get a background; the text colour is chosen to
    // contrast with it.
    if (row.MaxIntColor.isValid()) {
      item->setBackground(row.MaxIntColor);
      item->setForeground(QColor::fromRgba(ContrastTextColor(row.MaxIntColor.rgba())));
    }
    if (row.EventId == FJmaChosenEvent) item->setSelected(true);
  }
}

void TMainForm::ShowJmaEvent(const QString& eventId) {
  std::optional<TJmaEvent> event;
  if (!eventId.isEmpty()) {
    event = FJmaHistory->Event(eventId);
  } else {
    const QList<TJmaEvent> newest = FJmaHistory->Events(1);
    // The list only supplies the newest id; the record shown is the one Event returns for it.
    if (!newest.isEmpty()) event = FJmaHistory->Event(newest.first().EventId);
  }
  JmaDetailsLabel->setText(event ? JmaEventDetailsHtml(*event) : QStringLiteral("地震情報はまだありません。"));
  // The newest event is shown on the map while it is news; one the user picked, until the choice ends.
  const bool onMap = event && !event->Withdrawn &&
                     (!eventId.isEmpty() || SecondsBetween(event->ListTime(), Now()) < NewestOnMapMinutes * 60);
  FJmaMapEvent = onMap ? event : std::nullopt;
  // The fills are kept so ShowJmaEventOnMap can apply them again without recomputing them.
  FJmaMapFills = FJmaMapEvent ? JmaAreaFills(*FJmaMapEvent) : std::vector<std::pair<QString, QRgb>>{};
  ShowJmaEventOnMap();
}

void TMainForm::ShowJmaEventOnMap() {
  // During a warning the map is the warning's.
  if (!FJmaMapEvent || FAcquisition->WarningActive()) {
    // Only the observed intensity is cleared here; the area fills are not set.
    FMapView.SetObservedIntensity(std::nullopt, {});
    return;
  }
  const TJmaEvent& event = *FJmaMapEvent;
  std::optional<TPointF> hypocentre;
  // Both coordinates are needed, and the map point takes longitude as x and latitude as y.
  if (event.Latitude && event.Longitude)
    hypocentre = TPointF{static_cast<float>(*event.Longitude), static_cast<float>(*event.Latitude)};
  FMapView.SetObservedIntensity(hypocentre, JmaAreaLabels(event));
  FMapView.SetAreaFills(FJmaMapFills);
  PaintBox1->update();
}

// 30 matches the banner's height set in ShowTsunamiState, so overlays can be placed below it.
int TMainForm::TsunamiBannerHeight() const { return TsunamiBanner && !TsunamiBanner->isHidden() ? 30 : 0; }

void TMainForm::ShowTsunamiState() {
  // Any call resets the clock, so opening or updating the history also delays the periodic
  // recheck.
  FJmaTsunamiCheckedAt = Now();
  const TJmaTsunamiState state = FJmaHistory ? FJmaHistory->Tsunami(Now()) : TJmaTsunamiState{};
  const TTsunamiBanner banner = TsunamiBannerOf(state);
  const bool wasShown = !TsunamiBanner->isHidden();
  if (banner.Shown) {
    TsunamiBanner->setText(banner.Text);
    TsunamiBanner->setStyleSheet(
        QStringLiteral("QPushButton#TsunamiBanner { background: %1; color: %2; font-weight: bold; border: none; "
                       "padding: 4px 8px; text-align: left; }")
            .arg(banner.Background.name(), banner.Foreground.name()));
    // The width is read on each call, so the banner follows the map's current width.
    TsunamiBanner->setGeometry(0, 0, ImageBase->width(), 30);
    TsunamiBanner->show();
    // Raised so that it stays above the map's other children.
    TsunamiBanner->raise();
    JmaTsunamiLabel->setText(TsunamiAreasHtml(state) + QStringLiteral("<br><small>%1</small>").arg(JmaCredit));
  } else {
    TsunamiBanner->hide();
    JmaTsunamiLabel->setText(state.Training ? QStringLiteral("津波の訓練報が出ています（実際の警報ではありません）。")
                                            : QStringLiteral("津波警報・注意報は発表されていません。"));
  }
  // Overlays are rearranged only when the banner appears or disappears, because only then does its
  // height change.
  if (wasShown != banner.Shown) ArrangeOverlays();
}

void TMainForm::CheckTsunamiWhenDue(TDateTime now) {
  // With no history there is nothing to check. Otherwise the state is rechecked once 60,000 ms
  // have passed since the last showing.
  if (FJmaHistory && MilliSecondsBetween(FJmaTsunamiCheckedAt, now) >= TsunamiCheckMs) ShowTsunamiState();
}

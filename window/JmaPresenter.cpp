/*
 * Builds what the window shows for JMA information without touching widgets. JmaHistoryRowOf
 * reduces an event to list fields, and JmaEventDetailsHtml builds its HTML on that row plus the
 * event's intensity tree. JmaAreaLabels ranks areas for the map, and JmaAreaFills reuses that
 * order. The two tsunami functions format the current tsunami state as a banner and as a list of
 * areas. Text from the data is HTML-escaped before it goes into markup.
 */
#include "JmaPresenter.h"

#include <QStringList>
#include <algorithm>
#include <map>

#include "ColorScale.h"
#include "DateTime.h"
#include "JmaText.h"
#include "JmaTsunamiLevel.h"

namespace {

constexpr int BannerRegions = 3;

QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

// Times of 0 or less count as unknown and give empty text.
QString TimeText(TDateTime t) { return t > 0 ? FormatDateTime(QStringLiteral("yyyy/mm/dd hh:nn"), t) : QString(); }

// An empty code gives an invalid colour, which callers test before colouring anything.
QColor ClassColor(const QString& code) { return code.isEmpty() ? QColor() : QColor::fromRgba(TextToClassColor(code)); }

QString DepthText(const TJmaEvent& event) {
  if (!event.DepthKm) return QStringLiteral("不明");
  // Depth 0 or less reads as very shallow; otherwise whole kilometres, so 10.4 shows as "10 km".
  return *event.DepthKm <= 0 ? QStringLiteral("ごく浅い") : QStringLiteral("%1 km").arg(*event.DepthKm, 0, 'f', 0);
}

}  // namespace

TJmaHistoryRow JmaHistoryRowOf(const TJmaEvent& event) {
  TJmaHistoryRow row;
  row.EventId = event.EventId;
  row.Time = TimeText(event.ListTime());
  row.Region = JmaRegionName(event);
  row.Magnitude = JmaMagnitudeName(event);
  row.MaxInt = JmaIntensityName(event.MaxInt);
  row.MaxIntColor = ClassColor(event.MaxInt);
  // Only one mark is kept: withdrawal wins over a status that is not real, and that wins over a
  // tsunami in force.
  if (event.Withdrawn)
    row.Mark = QStringLiteral("取消");
  else if (!event.IsReal())
    row.Mark = event.Status;
  else if (JmaTsunamiLevelInForce(event.TsunamiLevel))
    row.Mark = QStringLiteral("津波");
  return row;
}

QString JmaEventDetailsHtml(const TJmaEvent& event) {
  const TJmaHistoryRow row = JmaHistoryRowOf(event);
  QString html = QStringLiteral("<b>%1 %2</b>").arg(Escaped(row.Time), Escaped(row.Region));
  if (!row.Mark.isEmpty()) html += QStringLiteral(" 【%1】").arg(Escaped(row.Mark));
  QStringList facts;
  if (!row.Magnitude.isEmpty()) facts << QStringLiteral("規模 ") + Escaped(row.Magnitude);
  // Depth is shown only when the origin time is known.
  if (event.OriginTime > 0) facts << QStringLiteral("深さ ") + DepthText(event);
  if (event.Latitude && event.Longitude)
    facts << QStringLiteral("北緯%1度 東経%2度").arg(*event.Latitude, 0, 'f', 1).arg(*event.Longitude, 0, 'f', 1);
  if (!row.MaxInt.isEmpty()) facts << QStringLiteral("最大震度 ") + Escaped(row.MaxInt);
  if (!facts.isEmpty()) html += QStringLiteral("<br>") + facts.join(QStringLiteral("　"));
  // Strongest first: the areas grouped by intensity, each with its cities.
  std::map<int, QStringList, std::greater<>> byIntensity;
  for (const TJmaPref& pref : event.Intensity)
    for (const TJmaArea& area : pref.Areas) {
      QStringList cities;
      for (const TJmaCity& city : area.Cities)
        if (city.MaxInt == area.MaxInt && city.Name != area.Name) cities << Escaped(city.Name);
      QString text = QStringLiteral("<b>%1</b>").arg(Escaped(area.Name));
      if (!cities.isEmpty()) text += QStringLiteral("（%1）").arg(cities.join(QStringLiteral("、")));
      byIntensity[JmaIntensityRank(area.MaxInt)] << text;
    }
  for (const auto& [rank, areas] : byIntensity) {
    QString code;
    for (const TJmaPref& pref : event.Intensity)
      for (const TJmaArea& area : pref.Areas)
        if (JmaIntensityRank(area.MaxInt) == rank) code = area.MaxInt;
    const QColor color = ClassColor(code);
    html +=
        QStringLiteral("<br><span style=\"background:%1;color:%2\">&nbsp;震度%3&nbsp;</span> %4")
            .arg(color.isValid() ? color.name() : QStringLiteral("#FFFFFF"),
                 color.isValid() ? QColor::fromRgba(ContrastTextColor(color.rgba())).name() : QStringLiteral("#000000"),
                 Escaped(JmaIntensityName(code)), areas.join(QStringLiteral("、")));
  }
  for (const QString& comment : event.Comments) html += QStringLiteral("<br>") + Escaped(comment);
  return html + QStringLiteral("<br><small>%1</small>").arg(JmaCredit);
}

std::vector<TAreaLabel> JmaAreaLabels(const TJmaEvent& event) {
  std::vector<std::pair<int, TAreaLabel>> ranked;
  for (const TJmaPref& pref : event.Intensity)
    for (const TJmaArea& area : pref.Areas)
      if (!area.MaxInt.isEmpty())
        ranked.push_back(
            {JmaIntensityRank(area.MaxInt), {area.Code, JmaIntensityName(area.MaxInt), ClassColor(area.MaxInt).rgb()}});
  // Weakest first, so the strongest are drawn on top where labels crowd.
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<TAreaLabel> labels;
  for (auto& [rank, label] : ranked) labels.push_back(std::move(label));
  return labels;
}

std::vector<std::pair<QString, QRgb>> JmaAreaFills(const TJmaEvent& event) {
  std::vector<std::pair<QString, QRgb>> fills;
  // Fills follow the labels' weakest-first order.
  for (const TAreaLabel& label : JmaAreaLabels(event)) fills.emplace_back(label.Code, label.Color);
  return fills;
}

TTsunamiBanner TsunamiBannerOf(const TJmaTsunamiState& state) {
  TTsunamiBanner banner;
  if (!JmaTsunamiLevelInForce(state.Level)) return banner;
  banner.Shown = true;
  banner.Background = JmaTsunamiColor(state.Level);
  // Advisories get black text and the higher levels white, on the level's own colour.
  banner.Foreground = state.Level == TJmaTsunamiLevel::Advisory ? QColor(Qt::black) : QColor(Qt::white);
  QStringList regions;
  for (const TJmaTsunamiItem& item : state.Items)
    if (JmaTsunamiLevelOfCode(item.CategoryCode) == state.Level) regions << item.AreaName;
  QString where = regions.mid(0, BannerRegions).join(QStringLiteral("、"));
  // Five regions show as the first three followed by " ほか".
  if (regions.size() > BannerRegions) where += QStringLiteral(" ほか");
  banner.Text = QStringLiteral("%1 発表中　%2　（%3）").arg(JmaTsunamiLevelName(state.Level), where, JmaCredit);
  return banner;
}

QString TsunamiAreasHtml(const TJmaTsunamiState& state) {
  QStringList lines;
  for (const TJmaTsunamiItem& item : state.Items) {
    const TJmaTsunamiLevel level = JmaTsunamiLevelOfCode(item.CategoryCode);
    const QColor color = JmaTsunamiColor(level);
    QString arrival =
        item.FirstArrival > 0 ? FormatDateTime(QStringLiteral("hh:nn"), item.FirstArrival) : item.FirstArrivalCondition;
    if (!item.MaxHeightText.isEmpty()) arrival += QStringLiteral("　予想 ") + item.MaxHeightText;
    lines << QStringLiteral("<span style=\"background:%1;color:%2\">&nbsp;%3&nbsp;</span> %4　%5")
                 .arg(color.name(),
                      level == TJmaTsunamiLevel::Advisory ? QStringLiteral("#000000") : QStringLiteral("#FFFFFF"),
                      Escaped(JmaTsunamiLevelName(level)), Escaped(item.AreaName), Escaped(arrival));
  }
  return lines.join(QStringLiteral("<br>"));
}

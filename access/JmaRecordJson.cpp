/*
 * Converts documents and event details to JSON objects and back, one writer and one reader for
 * each record type, using the same keys on both sides. Every place in the intensity tree shares
 * four members through PlaceToJson and ReadPlace; each level then adds its list of children, so a
 * prefecture holds areas, an area holds cities and a city holds stations. ListToJson and
 * ListFromJson walk those lists, and tsunami items and the hypocentre have their own flat pairs. A
 * key renamed in a writer must be renamed in its reader too, or the reader silently falls back to
 * the field's default.
 */
#include "JmaRecordJson.h"

#include <QJsonArray>
#include <cmath>

namespace {

QJsonValue OptionalToJson(const std::optional<double>& value) {
  // JSON has no NaN or infinity, so such a value is written as null, the same as an absent one,
  // and comes back absent.
  return value && std::isfinite(*value) ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

std::optional<double> OptionalFromJson(const QJsonValue& value) {
  // Only a JSON number gives a value; null, a missing key or a string all read as absent.
  return value.isDouble() ? std::optional<double>(value.toDouble()) : std::nullopt;
}

QJsonArray StringsToJson(const QStringList& list) { return QJsonArray::fromStringList(list); }

QStringList StringsFromJson(const QJsonValue& value) {
  QStringList list;
  // A non-array gives an empty list, and an item that is not a string reads as an empty string.
  for (const QJsonValue& item : value.toArray()) list.append(item.toString());
  return list;
}

template <class T, class TToJson>
QJsonArray ListToJson(const QList<T>& list, TToJson toJson) {
  QJsonArray array;
  for (const T& item : list) array.append(toJson(item));
  return array;
}

template <class T, class TFromJson>
QList<T> ListFromJson(const QJsonValue& value, TFromJson fromJson) {
  QList<T> list;
  for (const QJsonValue& item : value.toArray()) list.append(fromJson(item.toObject()));
  return list;
}

// Prefectures, areas and cities are passed here as places too, so all four levels write these
// members under the same keys.
QJsonObject PlaceToJson(const TJmaIntensityPlace& place) {
  return {{"code", place.Code}, {"name", place.Name}, {"maxInt", place.MaxInt}, {"condition", place.Condition}};
}

// A missing key leaves an empty string rather than keeping the field's earlier value.
void ReadPlace(const QJsonObject& json, TJmaIntensityPlace& place) {
  place.Code = json["code"].toString();
  place.Name = json["name"].toString();
  place.MaxInt = json["maxInt"].toString();
  place.Condition = json["condition"].toString();
}

// Stations have no children; this wrapper exists because ListFromJson needs a function that
// returns the record.
TJmaIntensityPlace StationFromJson(const QJsonObject& json) {
  TJmaIntensityPlace station;
  ReadPlace(json, station);
  return station;
}

QJsonObject CityToJson(const TJmaCity& city) {
  QJsonObject json = PlaceToJson(city);
  // Each level nests its children under its own key: stations here, cities for an area, areas for
  // a prefecture.
  json["stations"] = ListToJson(city.Stations, PlaceToJson);
  return json;
}

TJmaCity CityFromJson(const QJsonObject& json) {
  TJmaCity city;
  ReadPlace(json, city);
  city.Stations = ListFromJson<TJmaIntensityPlace>(json["stations"], StationFromJson);
  return city;
}

QJsonObject AreaToJson(const TJmaArea& area) {
  QJsonObject json = PlaceToJson(area);
  json["cities"] = ListToJson(area.Cities, CityToJson);
  return json;
}

TJmaArea AreaFromJson(const QJsonObject& json) {
  TJmaArea area;
  ReadPlace(json, area);
  area.Cities = ListFromJson<TJmaCity>(json["cities"], CityFromJson);
  return area;
}

QJsonObject PrefToJson(const TJmaPref& pref) {
  QJsonObject json = PlaceToJson(pref);
  json["areas"] = ListToJson(pref.Areas, AreaToJson);
  return json;
}

TJmaPref PrefFromJson(const QJsonObject& json) {
  TJmaPref pref;
  ReadPlace(json, pref);
  pref.Areas = ListFromJson<TJmaArea>(json["areas"], AreaFromJson);
  return pref;
}

// Used both for the tsunami items in force and for the tsunami observations.
QJsonObject TsunamiItemToJson(const TJmaTsunamiItem& item) {
  return {{"areaCode", item.AreaCode},
          {"areaName", item.AreaName},
          {"categoryCode", item.CategoryCode},
          {"categoryName", item.CategoryName},
          {"lastCategoryCode", item.LastCategoryCode},
          {"firstArrivalText", item.FirstArrivalText},
          {"firstArrival", item.FirstArrival},
          {"firstArrivalCondition", item.FirstArrivalCondition},
          {"maxHeightText", item.MaxHeightText},
          {"maxHeightM", OptionalToJson(item.MaxHeightM)}};
}

TJmaTsunamiItem TsunamiItemFromJson(const QJsonObject& json) {
  TJmaTsunamiItem item;
  item.AreaCode = json["areaCode"].toString();
  item.AreaName = json["areaName"].toString();
  item.CategoryCode = json["categoryCode"].toString();
  item.CategoryName = json["categoryName"].toString();
  item.LastCategoryCode = json["lastCategoryCode"].toString();
  item.FirstArrivalText = json["firstArrivalText"].toString();
  // FirstArrival is a plain number, not optional, so a missing member reads as 0.
  item.FirstArrival = json["firstArrival"].toDouble();
  item.FirstArrivalCondition = json["firstArrivalCondition"].toString();
  item.MaxHeightText = json["maxHeightText"].toString();
  item.MaxHeightM = OptionalFromJson(json["maxHeightM"]);
  return item;
}

QJsonObject HypocentreToJson(const TJmaHypocentre& hypocentre) {
  return {{"present", hypocentre.Present},
          {"originTimeText", hypocentre.OriginTimeText},
          {"originTime", hypocentre.OriginTime},
          {"name", hypocentre.Name},
          {"code", hypocentre.Code},
          {"latitude", OptionalToJson(hypocentre.Latitude)},
          {"longitude", OptionalToJson(hypocentre.Longitude)},
          {"depthKm", OptionalToJson(hypocentre.DepthKm)},
          {"depthText", hypocentre.DepthText},
          {"magnitude", OptionalToJson(hypocentre.Magnitude)},
          {"magnitudeText", hypocentre.MagnitudeText}};
}

TJmaHypocentre HypocentreFromJson(const QJsonObject& json) {
  TJmaHypocentre hypocentre;
  hypocentre.Present = json["present"].toBool();
  hypocentre.OriginTimeText = json["originTimeText"].toString();
  hypocentre.OriginTime = json["originTime"].toDouble();
  hypocentre.Name = json["name"].toString();
  hypocentre.Code = json["code"].toString();
  hypocentre.Latitude = OptionalFromJson(json["latitude"]);
  hypocentre.Longitude = OptionalFromJson(json["longitude"]);
  hypocentre.DepthKm = OptionalFromJson(json["depthKm"]);
  hypocentre.DepthText = json["depthText"].toString();
  hypocentre.Magnitude = OptionalFromJson(json["magnitude"]);
  hypocentre.MagnitudeText = json["magnitudeText"].toString();
  return hypocentre;
}

}  // namespace

TJmaType JmaTypeOfCode(const QString& code) {
  // Only these seven types are matched, so a type added to TJmaType must also be listed here or it
  // reads back as Other.
  for (TJmaType type : {TJmaType::VXSE51, TJmaType::VXSE52, TJmaType::VXSE53, TJmaType::VXSE61, TJmaType::VTSE41,
                        TJmaType::VTSE51, TJmaType::VTSE52})
    if (JmaTypeCode(type) == code) return type;
  return TJmaType::Other;
}

QJsonObject JmaDocumentToJson(const TJmaDocument& doc) {
  return {{"type", JmaTypeCode(doc.Type)},
          {"url", doc.Url},
          {"title", doc.Title},
          {"headTitle", doc.HeadTitle},
          {"status", doc.Status},
          {"infoType", doc.InfoType},
          {"eventId", doc.EventId},
          {"serial", doc.Serial},
          {"sentText", doc.SentText},
          {"sent", doc.Sent},
          {"reportTimeText", doc.ReportTimeText},
          {"reportTime", doc.ReportTime},
          {"headline", doc.Headline},
          {"hypocentre", HypocentreToJson(doc.Hypocentre)},
          {"maxInt", doc.MaxInt},
          {"prefs", ListToJson(doc.Prefs, PrefToJson)},
          {"tsunami", ListToJson(doc.Tsunami, TsunamiItemToJson)},
          {"tsunamiObservations", ListToJson(doc.TsunamiObservations, TsunamiItemToJson)},
          {"comments", StringsToJson(doc.Comments)},
          {"bodyText", doc.BodyText}};
}

TJmaDocument JmaDocumentFromJson(const QJsonObject& json) {
  TJmaDocument doc;
  // The type is kept as its code text, so the stored record stays readable even if the enum's
  // values change.
  doc.Type = JmaTypeOfCode(json["type"].toString());
  doc.Url = json["url"].toString();
  doc.Title = json["title"].toString();
  doc.HeadTitle = json["headTitle"].toString();
  doc.Status = json["status"].toString();
  doc.InfoType = json["infoType"].toString();
  doc.EventId = json["eventId"].toString();
  // A missing serial reads as 0.
  doc.Serial = json["serial"].toInt();
  doc.SentText = json["sentText"].toString();
  doc.Sent = json["sent"].toDouble();
  doc.ReportTimeText = json["reportTimeText"].toString();
  doc.ReportTime = json["reportTime"].toDouble();
  doc.Headline = json["headline"].toString();
  // A missing hypocentre reads as an empty object, which leaves Present false and every value
  // absent.
  doc.Hypocentre = HypocentreFromJson(json["hypocentre"].toObject());
  doc.MaxInt = json["maxInt"].toString();
  doc.Prefs = ListFromJson<TJmaPref>(json["prefs"], PrefFromJson);
  doc.Tsunami = ListFromJson<TJmaTsunamiItem>(json["tsunami"], TsunamiItemFromJson);
  doc.TsunamiObservations = ListFromJson<TJmaTsunamiItem>(json["tsunamiObservations"], TsunamiItemFromJson);
  doc.Comments = StringsFromJson(json["comments"]);
  doc.BodyText = json["bodyText"].toString();
  return doc;
}

// Only the parts that have no column of their own in the events table are written here.
QJsonObject JmaEventDetailsToJson(const TJmaEvent& event) {
  return {{"intensity", ListToJson(event.Intensity, PrefToJson)},
          {"tsunami", ListToJson(event.Tsunami, TsunamiItemToJson)},
          {"comments", StringsToJson(event.Comments)}};
}

// Only these three fields are set, and the summary fields of event keep their values; a missing
// key empties its list.
void ReadJmaEventDetails(const QJsonObject& json, TJmaEvent& event) {
  event.Intensity = ListFromJson<TJmaPref>(json["intensity"], PrefFromJson);
  event.Tsunami = ListFromJson<TJmaTsunamiItem>(json["tsunami"], TsunamiItemFromJson);
  event.Comments = StringsFromJson(json["comments"]);
}

/*
 * Reads the Body of a JMA earthquake or tsunami document into a TJmaDocument with a pull reader.
 * At every level ForEachChild takes the elements it knows and skips the rest whole. ReadJmaBody
 * passes each section to the earthquake, intensity, tsunami or comment reader. The intensity tree
 * of prefecture, area, city and station is read by one template, ReadPlace. Where the hypocentre,
 * its area, its coordinate or the magnitude appears more than once, the first one read is kept;
 * numbers are checked against fixed limits by ParseJmaNumber.
 */
#include "JmaBodyReader.h"

#include "JmaDateTime.h"
#include "JmaValues.h"

namespace {

// Limits handed to ParseJmaNumber for magnitudes and for tsunami heights in metres.
constexpr double MinMagnitude = -3, MaxMagnitude = 10;
constexpr double MaxTsunamiHeightM = 100;
// VXSE61 repeats the hypocentre in degrees and minutes; only the decimal one is read.
constexpr char16_t DegreesMinutesType[] = u"震源位置（度分）";

// Coordinate, Magnitude and TsunamiHeight belong to the element-basis namespace; all other
// elements read here belong to the seismology namespace.
bool At(const TJmaXmlReader& reader, QStringView name) { return reader.Is(JmaSeismologyNamespace, name); }
bool AtBasis(const TJmaXmlReader& reader, QStringView name) { return reader.Is(JmaElementBasisNamespace, name); }

// Calls read for every child element; read returns false for a child it does not take, which is skipped.
template <typename TRead>
void ForEachChild(TJmaXmlReader& reader, TRead read) {
  // A read that accepts a child must consume it to its end, by reading its text or by walking its
  // children. The loop then ends at the parent's end element.
  while (reader.ReadNextStartElement())
    if (!read()) reader.SkipCurrentElement();
}

// A later Name or Code overwrites an earlier one.
void ReadNameCode(TJmaXmlReader& reader, QString& name, QString& code) {
  ForEachChild(reader, [&] {
    if (At(reader, u"Name"))
      name = reader.ReadElementText();
    else if (At(reader, u"Code"))
      code = reader.ReadElementText();
    else
      return false;
    return true;
  });
}

// --- Earthquake

void ReadHypocentreArea(TJmaXmlReader& reader, TJmaHypocentre& hypocentre) {
  // The degrees-and-minutes copy is refused by its type attribute, and any further coordinate by
  // this flag.
  bool coordinateRead = false;
  ForEachChild(reader, [&] {
    if (At(reader, u"Name")) {
      hypocentre.Name = reader.ReadElementText();
    } else if (At(reader, u"Code")) {
      hypocentre.Code = reader.ReadElementText();
    } else if (AtBasis(reader, u"Coordinate") && !coordinateRead &&
               reader.Attribute("type") != QStringView(DegreesMinutesType)) {
      // Attributes are read before ReadElementText, which moves the reader past the start element
      // that holds them.
      hypocentre.DepthText = reader.Attribute("description");
      const TJmaCoordinate coordinate = ParseJmaCoordinate(reader.ReadElementText());
      hypocentre.Latitude = coordinate.Latitude;
      hypocentre.Longitude = coordinate.Longitude;
      hypocentre.DepthKm = coordinate.DepthKm;
      coordinateRead = true;
    } else {
      return false;
    }
    return true;
  });
}

void ReadEarthquake(TJmaXmlReader& reader, TJmaHypocentre& hypocentre) {
  // Set before reading, so ReadJmaBody skips a second Earthquake even when this one holds no
  // fields.
  hypocentre.Present = true;
  bool areaRead = false, magnitudeRead = false;
  ForEachChild(reader, [&] {
    if (At(reader, u"OriginTime")) {
      hypocentre.OriginTimeText = reader.ReadElementText();
      hypocentre.OriginTime = ParseJmaDateTime(hypocentre.OriginTimeText);
    } else if (At(reader, u"Hypocenter")) {
      ForEachChild(reader, [&] {
        // Only the first Area of the hypocentre is read; later ones are skipped.
        if (!At(reader, u"Area") || areaRead) return false;
        ReadHypocentreArea(reader, hypocentre);
        areaRead = true;
        return true;
      });
    } else if (AtBasis(reader, u"Magnitude") && !magnitudeRead) {
      // Taken before the text for the same reason as the coordinate's description.
      const QString description = reader.Attribute("description");
      hypocentre.Magnitude = ParseJmaNumber(reader.ReadElementText(), MinMagnitude, MaxMagnitude);
      hypocentre.MagnitudeText = JmaMagnitudeText(description, hypocentre.Magnitude);
      magnitudeRead = true;
    } else {
      return false;
    }
    return true;
  });
}

// --- Intensity

// JMA's code where the text is one; other text ("震度５弱以上未入電" in a station's Int) becomes the
// place's condition.
void SetIntensity(TJmaIntensityPlace& place, const QString& text) {
  // A known intensity code becomes MaxInt. Any other text fills Condition only while it is empty,
  // though a later Condition element still overwrites it.
  if (JmaIntensityRank(text) > 0)
    place.MaxInt = text;
  else if (place.Condition.isEmpty())
    place.Condition = text;
}

bool ReadPlaceField(TJmaXmlReader& reader, TJmaIntensityPlace& place) {
  if (At(reader, u"Name"))
    place.Name = reader.ReadElementText();
  else if (At(reader, u"Code"))
    place.Code = reader.ReadElementText();
  else if (At(reader, u"MaxInt") || At(reader, u"Int"))
    SetIntensity(place, reader.ReadElementText());
  else if (At(reader, u"Condition"))
    place.Condition = reader.ReadElementText();
  else
    return false;
  return true;
}

// A place of the tree with its own fields and its children (elements named childName) read by readChild.
template <typename TPlace, typename TReadChild>
TPlace ReadPlace(TJmaXmlReader& reader, QStringView childName, TReadChild readChild) {
  TPlace place;
  ForEachChild(reader, [&] {
    // An empty childName, as for stations, matches nothing, so every element goes to
    // ReadPlaceField.
    if (!childName.isEmpty() && At(reader, childName)) {
      readChild(place);
      return true;
    }
    return ReadPlaceField(reader, place);
  });
  return place;
}

TJmaIntensityPlace ReadStation(TJmaXmlReader& reader) {
  return ReadPlace<TJmaIntensityPlace>(reader, {}, [](TJmaIntensityPlace&) {});
}

TJmaCity ReadCity(TJmaXmlReader& reader) {
  return ReadPlace<TJmaCity>(reader, u"IntensityStation",
                             [&](TJmaCity& city) { city.Stations.append(ReadStation(reader)); });
}

TJmaArea ReadArea(TJmaXmlReader& reader) {
  return ReadPlace<TJmaArea>(reader, u"City", [&](TJmaArea& area) { area.Cities.append(ReadCity(reader)); });
}

TJmaPref ReadPref(TJmaXmlReader& reader) {
  return ReadPlace<TJmaPref>(reader, u"Area", [&](TJmaPref& pref) { pref.Areas.append(ReadArea(reader)); });
}

void ReadIntensity(TJmaXmlReader& reader, TJmaDocument& doc) {
  ForEachChild(reader, [&] {
    if (!At(reader, u"Observation")) return false;
    ForEachChild(reader, [&] {
      if (At(reader, u"MaxInt")) {
        const QString maxInt = reader.ReadElementText();
        // Text that is not a known intensity leaves MaxInt empty; a later Observation overwrites
        // an earlier one.
        doc.MaxInt = JmaIntensityRank(maxInt) > 0 ? maxInt : QString();
      } else if (At(reader, u"Pref")) {
        doc.Prefs.append(ReadPref(reader));
      } else {
        return false;
      }
      return true;
    });
    return true;
  });
}

// --- Tsunami

void ReadCategory(TJmaXmlReader& reader, TJmaTsunamiItem& item) {
  ForEachChild(reader, [&] {
    if (At(reader, u"Kind")) {
      ReadNameCode(reader, item.CategoryName, item.CategoryCode);
    } else if (At(reader, u"LastKind")) {
      // Only the previous category's code is kept; its name is read and then dropped.
      QString lastName;
      ReadNameCode(reader, lastName, item.LastCategoryCode);
    } else {
      return false;
    }
    return true;
  });
}

void ReadFirstHeight(TJmaXmlReader& reader, TJmaTsunamiItem& item) {
  ForEachChild(reader, [&] {
    if (At(reader, u"ArrivalTime")) {
      item.FirstArrivalText = reader.ReadElementText();
      item.FirstArrival = ParseJmaDateTime(item.FirstArrivalText);
    } else if (At(reader, u"Condition")) {
      item.FirstArrivalCondition = reader.ReadElementText();
    } else {
      return false;
    }
    return true;
  });
}

void ReadMaxHeight(TJmaXmlReader& reader, TJmaTsunamiItem& item) {
  QString description, condition;
  ForEachChild(reader, [&] {
    if (AtBasis(reader, u"TsunamiHeight")) {
      description = reader.Attribute("description");
      // Heights are accepted from 0 to 100 m.
      item.MaxHeightM = ParseJmaNumber(reader.ReadElementText(), 0, MaxTsunamiHeightM);
    } else if (At(reader, u"Condition")) {
      condition = reader.ReadElementText();
    } else {
      return false;
    }
    return true;
  });
  // The height's description is preferred; a Condition text is used only when there is no
  // description.
  item.MaxHeightText = description.isEmpty() ? condition : description;
}

// The parts a forecast item and an observing station share.
bool ReadTsunamiField(TJmaXmlReader& reader, TJmaTsunamiItem& item) {
  if (At(reader, u"Area"))
    ReadNameCode(reader, item.AreaName, item.AreaCode);
  else if (At(reader, u"Category"))
    ReadCategory(reader, item);
  else if (At(reader, u"FirstHeight"))
    ReadFirstHeight(reader, item);
  else if (At(reader, u"MaxHeight"))
    ReadMaxHeight(reader, item);
  else
    return false;
  return true;
}

// A forecast (or estimation) item; its tide stations are passed over.
TJmaTsunamiItem ReadForecastItem(TJmaXmlReader& reader) {
  TJmaTsunamiItem item;
  ForEachChild(reader, [&] { return ReadTsunamiField(reader, item); });
  return item;
}

TJmaTsunamiItem ReadObservingStation(TJmaXmlReader& reader) {
  TJmaTsunamiItem station;
  // The station's own Name and Code; all other fields are read as for a forecast item.
  ForEachChild(reader, [&] {
    if (At(reader, u"Name"))
      station.StationName = reader.ReadElementText();
    else if (At(reader, u"Code"))
      station.StationCode = reader.ReadElementText();
    else
      return ReadTsunamiField(reader, station);
    return true;
  });
  return station;
}

// One entry per station, each with the item's area.
void ReadObservationItem(TJmaXmlReader& reader, QList<TJmaTsunamiItem>& observations) {
  QString areaName, areaCode;
  QList<TJmaTsunamiItem> stations;
  ForEachChild(reader, [&] {
    if (At(reader, u"Area"))
      ReadNameCode(reader, areaName, areaCode);
    else if (At(reader, u"Station"))
      stations.append(ReadObservingStation(reader));
    else
      return false;
    return true;
  });
  // Stations are gathered first because Area may follow them. An item with area X and two stations
  // then gives two entries, each with AreaName X.
  for (TJmaTsunamiItem& station : stations) {
    station.AreaName = areaName;
    station.AreaCode = areaCode;
    observations.append(std::move(station));
  }
}

void ReadTsunami(TJmaXmlReader& reader, TJmaDocument& doc) {
  ForEachChild(reader, [&] {
    // Forecast and Estimation items both go into the same list.
    if (At(reader, u"Forecast") || At(reader, u"Estimation")) {
      ForEachChild(reader, [&] {
        if (!At(reader, u"Item")) return false;
        doc.Tsunami.append(ReadForecastItem(reader));
        return true;
      });
    } else if (At(reader, u"Observation")) {
      ForEachChild(reader, [&] {
        if (!At(reader, u"Item")) return false;
        ReadObservationItem(reader, doc.TsunamiObservations);
        return true;
      });
    } else {
      return false;
    }
    return true;
  });
}

// --- Comments

void AddComment(TJmaDocument& doc, const QString& text) {
  // Empty comment texts are dropped.
  if (!text.isEmpty()) doc.Comments.append(text);
}

void ReadComments(TJmaXmlReader& reader, TJmaDocument& doc) {
  ForEachChild(reader, [&] {
    if (At(reader, u"ForecastComment") || At(reader, u"VarComment") || At(reader, u"WarningComment")) {
      ForEachChild(reader, [&] {
        if (!At(reader, u"Text")) return false;
        AddComment(doc, reader.ReadElementText());
        return true;
      });
    } else if (At(reader, u"FreeFormComment")) {
      AddComment(doc, reader.ReadElementText());
    } else {
      return false;
    }
    return true;
  });
}

}  // namespace

void ReadJmaBody(TJmaXmlReader& reader, TJmaDocument& doc) {
  ForEachChild(reader, [&] {
    // Tsunami documents may list a second earthquake; the first is the one the information is about.
    if (At(reader, u"Earthquake") && !doc.Hypocentre.Present)
      ReadEarthquake(reader, doc.Hypocentre);
    else if (At(reader, u"Intensity"))
      ReadIntensity(reader, doc);
    else if (At(reader, u"Tsunami"))
      ReadTsunami(reader, doc);
    else if (At(reader, u"Comments"))
      ReadComments(reader, doc);
    else if (At(reader, u"Text"))
      doc.BodyText = reader.ReadElementText();
    else
      return false;
    return true;
  });
}

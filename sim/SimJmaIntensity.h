#pragma once
// The intensity JMA reports per seismic-intensity area (地震情報／細分区域) for a scenario earthquake:
// the strongest of the area's stations in the shaking model, with the area's prefecture.

#include <QString>
#include <vector>

#include "ShakingModel.h"

struct TSimJmaArea {
  QString PrefCode;  // 2 digits (地震情報／都道府県等)
  QString PrefName;
  QString AreaCode;  // 3 digits, as in the built-in area list
  QString AreaName;
  float Intensity = 0;  // instrumental
  QString Int;          // JMA's class code, "1" .. "7"
};

// The areas of intensity 1 or more, strongest first, then by code.
std::vector<TSimJmaArea> SimJmaAreaIntensities(const TShakingModel& shaking, std::size_t quake);
// The prefecture of an area of the built-in list by its code and name; empty when none fits.
std::pair<QString, QString> SimPrefectureOfArea(const QString& areaCode, const QString& areaName);

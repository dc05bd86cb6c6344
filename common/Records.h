#pragma once
// The plain records and enumerations that travel between the units.

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "Types.h"

// The sixteen kinds of real-time monitor image: eight measures at the surface, then the same at the borehole.
enum TTrevlinIndex : std::uint8_t {
  KIacmap_s,
  KIjma_s,
  KIvcmap_s,
  KIdcmap_s,
  KIrsp0125_s,
  KIrsp0250_s,
  KIrsp0500_s,
  KIrsp1000_s,
  KIacmap_b,
  KIjma_b,
  KIvcmap_b,
  KIdcmap_b,
  KIrsp0125_b,
  KIrsp0250_b,
  KIrsp0500_b,
  KIrsp1000_b,
};
inline constexpr int TrevlinIndexCount = 16;

// URL code of each kind, substituted into the image paths.
extern const std::array<const char*, TrevlinIndexCount> TrevlinIndexURLStr;
// Display name of each kind (UTF-8).
extern const std::array<const char*, TrevlinIndexCount> TrevlinIndexCaption;

// The window picks the kind from two drop-down lists; values above 15 mean "no kind".
int TrevlinIndexFromCombos(int surfaceOrBorehole, int measure);

enum TAccessKind : std::uint8_t { akEEW, akTrevlin, akEstInt, akPSWaves };
inline constexpr int AccessKindCount = 4;

struct TRequestRec {
  TDateTime DateTime = 0;  // the monitor second asked for
  QString URL;
  TAccessKind AccessKind = akEEW;
  TTrevlinIndex TrevlinIndex = KIacmap_s;
  std::uint64_t Timeline = 0;  // the frame clock's timeline of the second: 0 live, else a replay's
};

struct TResponseRec {
  TDateTime DateTime = 0;
  TAccessKind AccessKind = akEEW;
  std::unique_ptr<QByteArray> Stream;  // the body; null when there is none
  TTrevlinIndex TrevlinIndex = KIacmap_s;
  std::uint64_t Timeline = 0;  // the request's
};

struct TEEWRec {
  TDateTime TrevlinTime = 0;
  TDateTime ReportTime = 0;
  QString ReportID;
  std::int32_t ReportNo = 0;
  bool IsCancel = false;
  bool IsAlert = false;
  bool IsFinal = false;
  bool IsTraining = false;
  TDateTime OriginTIme = 0;
  std::int32_t EpicenterCode = 0;
  QString EpicenterName;
  TPointF EpicenterF;
  TPoint Epicenter;
  QString Depth;
  std::int32_t DepthInt = 0;
  float Magnitude = 0;
  QString MaxShindo;
};

struct TAverageSlot {
  TDateTime Minute = 0;
  std::int32_t Count = 0;
  std::int32_t Sum = 0;
};

// Rolling per-minute average of a station's scale index over about four minutes.
struct TAverages {
  std::array<TAverageSlot, 4> Average{};
  std::int32_t CurrentIndex = 0;
  TDateTime CurrentTime = 0;

  void Create(TDateTime dateTime);
  void Add(std::int32_t value, TDateTime dateTime);
  std::int32_t CalcAverage() const;
};

struct TTrevlinRec {
  std::int32_t Index = 0;
  QString Name;
  std::int32_t AreaIndex = 0;
  TPointF GeoPoint;
  TPoint ScanPoint;
  TPoint DispPoint;
  TAlphaColor Color = 0;
  std::int32_t Scale = 255;
  TAverages Average;
  std::int32_t AveragedScale = 0;
  float Distance = 0;
};

struct TNearestSpot {
  std::int32_t Index = 0;
  bool Enabled = false;
  QString Name;
  TPointF LonLat;
  TPoint ScanPoint;
  float Distance = 0;
  std::int32_t Scale = 0;
};
using TNearestSpots = std::array<TNearestSpot, 4>;

struct TNameListRec {
  QString Name;
  std::int32_t Scale = 0;
};

struct TAreaRec {
  std::int32_t Index = 0;
  std::int32_t Code = 0;
  QString Name;
  TPointF APoint;
  std::int32_t Scale = 0;
  TAlphaColor Color = 0;
  std::unique_ptr<std::vector<TNameListRec>> NameList;  // null until the first entry of a frame

  void Create(std::int32_t aIndex);
  void Reset();
  void SortNameListByScale();
  void Free();
};

struct TPsWavesInfo {
  std::int32_t TravelTime = 0;
  TPointF EpicenterF;
  TPoint Epicenter;
  std::int32_t EpicenterToCurrPointF = 0;
  TPoint PWave;
  TPoint SWave;
  std::int32_t PDistance = 0;
  std::int32_t SDistance = 0;
  std::int32_t PRadius = 0;
  std::int32_t SRadius = 0;
  std::int32_t ArrivalSec = 0;
  bool EpicenterScanned = false;
};

struct TTravelTimeRec {
  float PTime = 0;
  float STime = 0;
  std::int32_t Depth = 0;
  std::int32_t Distance = 0;
};

// Copies that share no text with the original (see Guarded.h), for records read across threads.
TEEWRec DetachedCopy(const TEEWRec& rec);
TNearestSpots DetachedCopy(const TNearestSpots& spots);

// Lists own their records; removing an item frees it.
using TSpotList = std::vector<std::unique_ptr<TTrevlinRec>>;
using TAreaList = std::vector<std::unique_ptr<TAreaRec>>;

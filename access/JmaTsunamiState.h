#pragma once
// The tsunami warnings and advisories in force across every event: what the window's banner shows.

#include <QList>
#include <QStringList>

#include "JmaEvent.h"
#include "Types.h"

struct TJmaTsunamiState {
  TJmaTsunamiLevel Level = TJmaTsunamiLevel::None;  // the highest real level in force
  QList<TJmaTsunamiItem> Items;                     // the real regions in force, most severe first, each region once
  QStringList EventIds;                             // the real events with a region in force
  bool Training = false;  // an exercise or test has a region in force: shown apart, never as the banner
};

// A tsunami state counts as ended this long after its newest document.
inline constexpr TDateTime JmaTsunamiExpiryDays = 2;

TJmaTsunamiState JmaTsunamiInForce(const QList<TJmaEvent>& events, TDateTime now);

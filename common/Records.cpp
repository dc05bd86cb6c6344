/*
 * These are the monitor image kinds' URL codes and captions, the combination of the two drop-down
 * lists into a kind, and the four-slot per-minute averages. Detached copies of the records read
 * across threads are also made here.
 */
#include "Records.h"

#include <algorithm>

#include "DateTime.h"
#include "Guarded.h"

// Ordered as TTrevlinIndex, surface kinds first.
const std::array<const char*, TrevlinIndexCount> TrevlinIndexURLStr = {
    "acmap_s", "jma_s", "vcmap_s", "dcmap_s", "rsp0125_s", "rsp0250_s", "rsp0500_s", "rsp1000_s",
    "acmap_b", "jma_b", "vcmap_b", "dcmap_b", "rsp0125_b", "rsp0250_b", "rsp0500_b", "rsp1000_b"};

const std::array<const char*, TrevlinIndexCount> TrevlinIndexCaption = {
    "地表最大加速度",      "地表リアルタイム震度", "地表最大速度",      "地表最大変位",
    "地表0.125Hz速度応答", "地表0.25Hz速度応答",   "地表0.5Hz速度応答", "地表1.0Hz速度応答",
    "地中最大加速度",      "地中リアルタイム震度", "地中最大速度",      "地中最大変位",
    "地中0.125Hz速度応答", "地中0.25Hz速度応答",   "地中0.5Hz速度応答", "地中1.0Hz速度応答"};

// Example: borehole (1) and measure 1 give 9, KIjma_b.
int TrevlinIndexFromCombos(int surfaceOrBorehole, int measure) { return surfaceOrBorehole * 8 + measure; }

namespace {

// The minute of a time, or 0 when it cannot be formed.
TDateTime MinuteOf(TDateTime t) {
  const TDateTimeParts p = DecodeDateTime(t);
  TDateTime minute = 0;
  // Rebuilds the time with seconds and milliseconds set to zero.
  return TryEncodeDateTime({p.Year, p.Month, p.Day, p.Hour, p.Minute, 0, 0}, minute) ? minute : 0;
}

}  // namespace

// Clears every slot and starts the ring at slot 0 with the given minute.
void TAverages::Create(TDateTime dateTime) {
  Average.fill({});
  CurrentIndex = 0;
  CurrentTime = MinuteOf(dateTime);
  Average[0].Minute = CurrentTime;
}

void TAverages::Add(std::int32_t value, TDateTime dateTime) {
  const TDateTime minute = MinuteOf(dateTime);
  // Any change of minute, forward or back, moves to the next slot of the ring and overwrites the
  // oldest minute kept there.
  if (minute != CurrentTime) {
    CurrentIndex = (CurrentIndex + 1) % 4;
    Average[CurrentIndex] = {minute, 0, 0};
    CurrentTime = minute;
  }
  Average[CurrentIndex].Count += 1;
  Average[CurrentIndex].Sum += value;
}

std::int32_t TAverages::CalcAverage() const {
  std::int64_t count = 0, sum = 0;
  for (const TAverageSlot& slot : Average) {
    // Only slots less than four whole minutes from the current minute count. Example: at 12:05 a
    // 12:02 slot counts, a 12:01 slot does not.
    if (MilliSecondsBetween(slot.Minute, CurrentTime) / 60000 < 4) {
      count += slot.Count;
      sum += slot.Sum;
    }
  }
  if (count <= 0) return 0;
  // Integer division, clamped to 0..99. Without any sample the result is 0.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum / count, 0, 99));
}

// Each text field gets its own copy, and the other fields are plain values.
TEEWRec DetachedCopy(const TEEWRec& rec) {
  TEEWRec copy = rec;
  copy.ReportID = DetachedCopy(rec.ReportID);
  copy.EpicenterName = DetachedCopy(rec.EpicenterName);
  copy.Depth = DetachedCopy(rec.Depth);
  copy.MaxShindo = DetachedCopy(rec.MaxShindo);
  return copy;
}

TNearestSpots DetachedCopy(const TNearestSpots& spots) {
  TNearestSpots copy = spots;
  for (TNearestSpot& spot : copy) spot.Name = DetachedCopy(spot.Name);
  return copy;
}

/*
 * Converts real-time picture colours back to a 0–99 scale index, and converts scale indices and
 * intensity texts to class texts and colours. ColorToIndexScale first checks a short table of
 * exact colours. It then searches only the candidates that the loaded colour block lists for the
 * pixel's 8×8×8 colour cell. If no candidate lies within the acceptance distance, it scans all 100
 * reference colours and adds one to FullColorSearchCount. Scale relates to intensity as scale =
 * intensity × 10 + 30.
 */
#include "ColorScale.h"

#include <QStringList>
#include <algorithm>
#include <exception>
#include <limits>

#include "Convert.h"
#include "Grid.h"
#include "Log.h"
#include "Resources.h"
#include "TextLines.h"

// The array index is the scale. Indices 44 and 45 share one colour, as do 49 to 52, so a search
// that resolves ties to the lowest index returns 44 and 49 for those colours.
const std::array<TAlphaColor, 100> ScaleColors = {
    0xFF0003CF, 0xFF000BD4, 0xFF0010D7, 0xFF0014DA, 0xFF001ADD, 0xFF0022E2, 0xFF002CE9, 0xFF0033ED, 0xFF003CF2,
    0xFF0041F6, 0xFF004BF8, 0xFF005BEA, 0xFF0068E0, 0xFF0071D8, 0xFF0082CA, 0xFF008CC2, 0xFF009EB4, 0xFF00ACA9,
    0xFF00B3A2, 0xFF00C495, 0xFF02D189, 0xFF08D580, 0xFF0CD87A, 0xFF12DC72, 0xFF19E069, 0xFF22E65D, 0xFF27EA56,
    0xFF2DEE4D, 0xFF34F244, 0xFF3AF73D, 0xFF44FA34, 0xFF50FB30, 0xFF5BFB2C, 0xFF64FB2A, 0xFF74FC24, 0xFF82FD20,
    0xFF8CFD1C, 0xFF9DFE17, 0xFFA3FE14, 0xFFB2FF10, 0xFFBBFF0D, 0xFFC3FF0A, 0xFFCCFF09, 0xFFD3FF08, 0xFFDBFF06,
    0xFFDBFF06, 0xFFE3FF05, 0xFFEBFF03, 0xFFF2FF02, 0xFFFDFC00, 0xFFFDFC00, 0xFFFDFC00, 0xFFFDFC00, 0xFFFFF500,
    0xFFFFF200, 0xFFFFED00, 0xFFFFE900, 0xFFFFE500, 0xFFFFE200, 0xFFFFDE00, 0xFFFFD900, 0xFFFFD200, 0xFFFFCE00,
    0xFFFFC500, 0xFFFFBD00, 0xFFFFB200, 0xFFFFAD00, 0xFFFFA600, 0xFFFF9E00, 0xFFFF9600, 0xFFFF8D00, 0xFFFF8500,
    0xFFFF7E00, 0xFFFF7900, 0xFFFF6D00, 0xFFFF6600, 0xFFFF5D00, 0xFFFF5900, 0xFFFF5100, 0xFFFF4900, 0xFFFF4100,
    0xFFFD3900, 0xFFFD3500, 0xFFFC2E00, 0xFFFB2500, 0xFFFA1E00, 0xFFF91900, 0xFFF81100, 0xFFF80D00, 0xFFF70500,
    0xFFF10000, 0xFFE90000, 0xFFE50000, 0xFFDD0000, 0xFFD60000, 0xFFCC0000, 0xFFC50000, 0xFFBD0000, 0xFFB50000,
    0xFFAF0000};

// These colours are matched on all 32 bits, alpha included, before any distance search;
// 0xFF00CF8B, for example, gives 20 directly.
const std::array<TExactScaleColor, 8> ExactScaleColors = {{{0xFF0000CD, 0},
                                                           {0xFF00CF8B, 20},
                                                           {0xFF1EF453, 26},
                                                           {0xFF35F840, 29},
                                                           {0xFF4CFB2E, 31},
                                                           {0xFF63FF1C, 33},
                                                           {0xFF74FE18, 34},
                                                           {0xFF86FE15, 36}}};

// One candidate list per colour cell, indexed by ColorCellOf; a cell left empty sends each of its
// pixels to the full search.
TColorCells ColorCells;
// A plain tally read by callers, so relaxed increments are enough.
std::atomic<std::int64_t> FullColorSearchCount{0};

namespace {

// A candidate farther than this from the pixel is not trusted; the full search decides instead.
constexpr float AcceptanceDistance = 32.0f;

// Indexed by scale / 5. Scales 0–29 give -1, and 57 gives entry 11, which is class 3.
constexpr std::array<int, 20> ScaleClassTable = {-1, -1, -1, -1, -1, -1, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 6, 7, 8, 9};
constexpr int ClassCount = 10;
const std::array<const char*, ClassCount> ClassTexts = {"0", "1", "2", "3", "4", "5弱", "5強", "6弱", "6強", "7"};
const std::array<const char*, ClassCount> ClassTextsAscii = {"0", "1", "2", "3", "4", "5-", "5+", "6-", "6+", "7"};
constexpr std::array<TAlphaColor, ClassCount> ClassColors = {0xFFFFFFFF, 0xFFF2F2FF, 0xFF00AAFF, 0xFF0041FF,
                                                             0xFFFAE696, 0xFFFFE600, 0xFFFF9900, 0xFFFF2800,
                                                             0xFFA50021, 0xFFB40068};

// Each stop gives the colour at the first scale of a class; ScaleToColor blends from a class's
// stop towards the next class's stop.
struct TGradientStop {
  int Scale;
  TAlphaColor Color;
};
// Class 3 runs from green, not from its blue class colour, as the gradient legend shows.
constexpr std::array<TGradientStop, ClassCount> GradientStops = {{{30, 0xFFFFFFFF},
                                                                  {35, 0xFFF2F2FF},
                                                                  {45, 0xFF00AAFF},
                                                                  {55, 0xFF00FF50},
                                                                  {65, 0xFFFAE696},
                                                                  {75, 0xFFFFE600},
                                                                  {80, 0xFFFF9900},
                                                                  {85, 0xFFFF2800},
                                                                  {90, 0xFFA50021},
                                                                  {95, 0xFFB40068}}};

// The reference colours split into channels once, so the searches do no shifting.
struct TChannels {
  int R, G, B;
};
const std::array<TChannels, 100> ScaleChannels = [] {
  std::array<TChannels, 100> channels{};
  for (std::size_t i = 0; i < ScaleColors.size(); ++i)
    channels[i] = {RedOf(ScaleColors[i]), GreenOf(ScaleColors[i]), BlueOf(ScaleColors[i])};
  return channels;
}();

// Squared distances are whole numbers below 2^18: comparing them is comparing the distances, and a
// distance of at most 32 is a squared distance of at most 1024.
int SquaredDistance(const TChannels& a, const TChannels& b) {
  const int dr = a.R - b.R, dg = a.G - b.G, db = a.B - b.B;
  return dr * dr + dg * dg + db * db;
}
// 32 × 32 = 1024 exactly, and the comparison below uses <=, so a candidate exactly 32 away is
// still accepted.
constexpr int AcceptanceSquared = static_cast<int>(AcceptanceDistance * AcceptanceDistance);

// The strict < keeps the lowest index among equal distances. The table is never empty, so the
// result is never -1.
int FullColorSearch(const TChannels& color) {
  int best = -1;
  int bestDistance = std::numeric_limits<int>::max();
  for (int i = 0; i < static_cast<int>(ScaleChannels.size()); ++i) {
    const int d = SquaredDistance(color, ScaleChannels[i]);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

// The intensity class named by a text, or -1 when the text names none.
int TextToClass(const QString& text) {
  // A numeric text is returned as converted, with no range check, so "8" gives 8; TextToClassColor
  // checks the range before indexing.
  if (text == u"7") return 9;
  if (text == u"6強" || text == u"6+") return 8;
  if (text == u"6弱" || text == u"6-") return 7;
  if (text == u"5強" || text == u"5+") return 6;
  if (text == u"5弱" || text == u"5-") return 5;
  int value = 0;
  return TryStrToInt(text, value) ? value : 0;
}

}  // namespace

// Takes the top three bits of each channel. For 0xFF00CF8B: R 0, G 207 >> 5 = 6, B 139 >> 5 = 4,
// so the cell is 6 << 3 | 4 = 52.
int ColorCellOf(TAlphaColor color) {
  return static_cast<int>((RedOf(color) >> 5) << 6 | (GreenOf(color) >> 5) << 3 | (BlueOf(color) >> 5));
}

void FreeColorBlock() {
  for (auto& cell : ColorCells) std::vector<std::uint8_t>().swap(cell);
}

// Each line reads "r,g,b=i i …". All cells are cleared first, so if loading stops part way, the
// cells read before the failure keep their lists and the rest stay empty.
void CreateColorBlockFromText(const QString& text) {
  FreeColorBlock();
  try {
    for (const QString& line : SplitLines(text)) {
      const QStringList parts = line.split(u'=');
      // A line without exactly one '=' is passed over silently, as is a cell coordinate outside
      // 0–7 further down.
      if (parts.size() != 2) continue;
      const QStringList coordinates = parts[0].split(u',');
      // Fewer than three coordinates throws, which stops the whole load at this line.
      if (coordinates.size() < 3) throw EConvertError(("'" + line + "' has no cell coordinates").toStdString());
      const int r = StrToIntStrict(coordinates[0]);
      const int g = StrToIntStrict(coordinates[1]);
      const int b = StrToIntStrict(coordinates[2]);
      if (r < 0 || r > 7 || g < 0 || g > 7 || b < 0 || b > 7) continue;
      // The line is read whole before it replaces the cell: half a candidate list would give wrong indices.
      std::vector<std::uint8_t> candidates;
      for (const QString& item : parts[1].split(u' ')) {
        const int index = StrToIntStrict(item);
        // An index beyond the table would read past the reference colours.
        if (index < 0 || index >= static_cast<int>(ScaleColors.size()))
          throw EConvertError(("'" + item + "' is not a scale index").toStdString());
        candidates.push_back(static_cast<std::uint8_t>(index));
      }
      // A later line for the same cell replaces the earlier one.
      ColorCells[r << 6 | g << 3 | b] = std::move(candidates);
    }
  } catch (const std::exception& e) {
    // The error is logged and not rethrown, so callers carry on with whatever cells were loaded.
    AddErrorLog(QStringLiteral("CreateColorBlock"), e);
  }
}

void CreateColorBlock() { CreateColorBlockFromText(GetStringFromResource(QStringLiteral("ColorBlock"))); }

// Pure black and white also count as grey.
bool IsGreyColor(TAlphaColor color) { return RedOf(color) == GreenOf(color) && GreenOf(color) == BlueOf(color); }

int ColorToIndexScale(TAlphaColor color) {
  for (const TExactScaleColor& exact : ExactScaleColors)
    if (exact.Color == color) return exact.Scale;
  const TChannels channels{RedOf(color), GreenOf(color), BlueOf(color)};
  // The first of equally near candidates wins, as the cells list them in index order.
  int best = -1;
  int bestDistance = std::numeric_limits<int>::max();
  // When the cell is empty, best stays -1 and the lookup falls through to the full search.
  for (const std::uint8_t index : ColorCells[ColorCellOf(color)]) {
    const int d = SquaredDistance(channels, ScaleChannels[index]);
    if (d < bestDistance) {
      bestDistance = d;
      best = index;
    }
  }
  if (best >= 0 && bestDistance <= AcceptanceSquared) return best;
  FullColorSearchCount.fetch_add(1, std::memory_order_relaxed);
  return FullColorSearch(channels);
}

// Scales 0–29 also give -1, through the table.
int ScaleToClass(int scale) {
  if (scale < 0 || scale > 99) return -1;
  return ScaleClassTable[scale / 5];
}

// No class shows as "-" here, while the ASCII variant returns an empty string.
QString ClassText(int scale) {
  const int c = ScaleToClass(scale);
  return c < 0 ? QStringLiteral("-") : QString::fromUtf8(ClassTexts[c]);
}

QString ClassTextAscii(int scale) {
  const int c = ScaleToClass(scale);
  return c < 0 ? QString() : QString::fromUtf8(ClassTextsAscii[c]);
}

// Numeric text wins first, so "4" gives 4.0; the 5- and 6- level words come from the list below,
// and any other text gives 0.
float TextToIntensity(const QString& text) {
  double value = 0;
  if (TryStrToFloat(text, value)) return static_cast<float>(value);
  if (text == u"6強" || text == u"6+") return 6.0f;
  if (text == u"6弱" || text == u"6-") return 5.5f;
  if (text == u"5強" || text == u"5+") return 5.0f;
  if (text == u"5弱" || text == u"5-") return 4.5f;
  return 0;
}

// "5弱" gives 4.5 → 75; "7" gives 100, clamped to 99; unknown text gives 0 → 30.
int TextToScale(const QString& text) {
  const double scale = static_cast<double>(TextToIntensity(text)) * 10 + 30;
  return std::clamp(RoundToInt(scale), 0, 99);
}

TAlphaColor TextToClassColor(const QString& text) {
  const int c = TextToClass(text);
  return c >= 0 && c < ClassCount ? ClassColors[c] : 0xFFFFFFFF;
}

// Scale 57 is class 3 and blends from {55, 0xFF00FF50} towards {65, 0xFFFAE696}: red 0 + trunc(25
// × 2) = 50, green 255 + trunc(-2.5 × 2) = 250, blue 80 + trunc(7 × 2) = 94, giving 0xFF32FA5E.
// From 95 up, class 9 has no next stop, so the class colour is used as it is.
TAlphaColor ScaleToColor(int scale, bool gradient) {
  if (scale < 30 || scale > 99) return 0xFFFFFFFF;
  const int c = std::clamp(ScaleToClass(scale), 0, ClassCount - 1);
  if (!gradient || scale >= 95) return ClassColors[c];
  const TGradientStop lo = GradientStops[c], hi = GradientStops[c + 1];
  const auto channel = [&](int shift) {
    const double from = (lo.Color >> shift) & 0xFF, to = (hi.Color >> shift) & 0xFF;
    const int value = static_cast<int>(from) + TruncToInt((to - from) / (hi.Scale - lo.Scale) * (scale - lo.Scale));
    return static_cast<TAlphaColor>(value & 0xFF) << shift;
  };
  return 0xFF000000 | channel(16) | channel(8) | channel(0);
}

TAlphaColor ContrastTextColor(TAlphaColor background) {
  // Uses the 299/587/114 luma weights. Yellow 0xFFFFE600 gives (76245 + 135010) / 1000 ≈ 211,
  // which is at least 128, so the text is black.
  const double luminance =
      (299.0 * RedOf(background) + 587.0 * GreenOf(background) + 114.0 * BlueOf(background)) / 1000;
  return luminance < 128 ? WhiteTextColor : BlackTextColor;
}

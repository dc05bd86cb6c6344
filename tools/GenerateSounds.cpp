// The alert sounds, synthesised: struck-bell notes (a few partials, each fading at its own pace)
// written as 16-bit mono PCM WAV files that QSoundEffect plays.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "ResourceGenerators.h"

namespace {

constexpr int SampleRate = 22050;
constexpr double FadeOutSeconds = 0.03;

struct TPartial {
  double Ratio;      // of the note's frequency
  double Amplitude;  // relative to the fundamental
  double Decay;      // seconds to fade to 1/e
};

struct TNote {
  double Onset;  // seconds
  double Frequency;
};

struct TChimeRecipe {
  std::vector<TNote> Notes;
  std::vector<TPartial> Partials;
  double Attack;  // seconds of the linear rise that keeps the start from clicking
  double Length;  // seconds
  double Peak;    // of full scale: how loud the sound is against the others
};

// A bright bell with a touch of the octave and the twelfth.
const std::vector<TPartial> BrightBell = {{1.0, 1.0, 0.25}, {2.0, 0.45, 0.14}, {3.0, 0.2, 0.08}};
// Nearly a pure tone: a soft glass chime.
const std::vector<TPartial> SoftBell = {{1.0, 1.0, 0.3}, {2.0, 0.12, 0.15}};
// A short knock with an inharmonic partial, unlike either chime.
const std::vector<TPartial> Knock = {{1.0, 1.0, 0.09}, {2.76, 0.35, 0.05}};

TChimeRecipe Recipe(TChimeKind kind) {
  switch (kind) {
    case ckWarning:  // G5 rising to C6, twice: urgent and unmistakable
      return {{{0.0, 783.99}, {0.28, 1046.5}, {0.7, 783.99}, {0.98, 1046.5}}, BrightBell, 0.004, 2.0, 0.89};
    case ckShaking:  // three quick knocks on D5
      return {{{0.0, 587.33}, {0.18, 587.33}, {0.36, 587.33}}, Knock, 0.003, 0.9, 0.6};
    case ckForecast:
      break;
  }
  // C5 rising to E5 once, quietly
  return {{{0.0, 523.25}, {0.32, 659.26}}, SoftBell, 0.02, 1.5, 0.35};
}

std::vector<double> Render(const TChimeRecipe& recipe) {
  const int length = static_cast<int>(recipe.Length * SampleRate);
  std::vector<double> samples(static_cast<std::size_t>(length), 0.0);
  for (const TNote& note : recipe.Notes)
    for (int i = static_cast<int>(note.Onset * SampleRate); i < length; ++i) {
      const double t = i / static_cast<double>(SampleRate) - note.Onset;
      const double rise = std::min(1.0, t / recipe.Attack);
      for (const TPartial& p : recipe.Partials)
        samples[i] += rise * p.Amplitude * std::exp(-t / p.Decay) *
                      std::sin(2.0 * std::numbers::pi * note.Frequency * p.Ratio * t);
    }
  // The tail is already far down; the last few milliseconds go to silence so the end never clicks.
  const int fade = static_cast<int>(FadeOutSeconds * SampleRate);
  for (int i = 0; i < fade; ++i) samples[length - 1 - i] *= i / static_cast<double>(fade);
  return samples;
}

void AppendLittleEndian(QByteArray& bytes, quint32 value, int size) {
  for (int i = 0; i < size; ++i) bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

QByteArray WaveFile(const std::vector<double>& samples, double peak) {
  double loudest = 0;
  for (double s : samples) loudest = std::max(loudest, std::fabs(s));
  const double gain = loudest > 0 ? peak * 32767.0 / loudest : 0.0;
  const auto dataSize = static_cast<quint32>(samples.size() * 2);
  QByteArray bytes("RIFF");
  AppendLittleEndian(bytes, 36 + dataSize, 4);
  bytes.append("WAVEfmt ");
  AppendLittleEndian(bytes, 16, 4);              // size of the format block
  AppendLittleEndian(bytes, 1, 2);               // PCM
  AppendLittleEndian(bytes, 1, 2);               // mono
  AppendLittleEndian(bytes, SampleRate, 4);      // samples per second
  AppendLittleEndian(bytes, SampleRate * 2, 4);  // bytes per second
  AppendLittleEndian(bytes, 2, 2);               // bytes per sample frame
  AppendLittleEndian(bytes, 16, 2);              // bits per sample
  bytes.append("data");
  AppendLittleEndian(bytes, dataSize, 4);
  for (double s : samples)
    AppendLittleEndian(bytes, static_cast<quint16>(static_cast<qint16>(std::nearbyint(s * gain))), 2);
  return bytes;
}

}  // namespace

QByteArray GenerateAlertSound(TChimeKind kind) {
  const TChimeRecipe recipe = Recipe(kind);
  return WaveFile(Render(recipe), recipe.Peak);
}

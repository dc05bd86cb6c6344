#pragma once
// Deterministic noise: every random-looking value of the simulator is a hash of what it describes
// (station, second, kind, ...), never a draw from a shared generator, so a second replays byte for byte.

#include <cstdint>
#include <initializer_list>

inline constexpr std::uint64_t MixBits(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

inline constexpr std::uint64_t SimHash(std::initializer_list<std::int64_t> parts) {
  std::uint64_t h = 0x5EEDu;
  for (const std::int64_t part : parts) h = MixBits(h ^ static_cast<std::uint64_t>(part));
  return h;
}

// A value in [0, 1) from a hash.
inline constexpr double HashUnit(std::uint64_t h) { return static_cast<double>(h >> 11) * 0x1.0p-53; }

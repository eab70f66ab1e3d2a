#pragma once
// One seedable random source for the whole game (tests seed it for repeatable runs).

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void Seed(std::uint64_t seed) { Engine().seed(seed); }
  // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Engine());
  }
  // Float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<double> d(0.0, 1.0);
    double t = d(Engine());
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * t);
  }
  // Float in [0, 1].
  static float Value() { return Range(0.f, 1.f); }
  static std::mt19937_64& Engine() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
  }
};

}  // namespace engine

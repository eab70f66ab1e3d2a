/*
 * Small static helpers on vectors: an integer sum, a weighted index pick that walks the running
 * total of the weights, an in-place shuffle and a dump to the log. They hold no state of their
 * own; the pick and the shuffle draw from engine::Random.
 */
#pragma once
// Weighted random picks and shuffles over the engine's one random source.

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {

class ArrayTool {
 public:
  static int getSumForArray(const std::vector<int>& a) {
    int sum = 0;
    for (int v : a) sum += v;
    return sum;
  }
  // Index picked with probability proportional to its weight.
  static int getRandomIdxForArray(const std::vector<int>& array) {
    // An empty list gives 0 as well, so a caller about to index with the result has to rule that
    // case out first.
    if (array.empty()) return 0;
    const int r = engine::Random::Range(0, getSumForArray(array));
    int running = 0;
    // With weights {2, 3, 5} and r = 4 the running total goes 2, then 5, which reaches 4, so index
    // 1 is returned.
    for (std::size_t i = 0; i < array.size(); ++i) {
      running += array[i];
      if (running >= r) return static_cast<int>(i);
    }
    return static_cast<int>(array.size()) - 1;
  }
  template <typename T>
  static void Shuffle(std::vector<T>& a) {
    // On an empty vector a.size() - 1 would wrap round to a huge unsigned value.
    if (a.size() < 2) return;
    for (std::size_t k = a.size() - 1; k >= 1; --k) {
      // The swap needs j to be at most k, so this relies on Range leaving out its upper bound; j
      // may equal k, which lets an element stay in place.
      auto j = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(k) + 1));
      std::swap(a[k], a[j]);
    }
  }
  template <typename T>
  static void Print(const std::vector<T>& a) {
    for (const auto& item : a) {
      // The branch must be chosen at compile time, since std::to_string has no overload for
      // strings.
      if constexpr (std::is_convertible_v<T, std::string>)
        engine::Log::Error(item);
      else
        engine::Log::Error(std::to_string(item));
    }
  }
};

}  // namespace game

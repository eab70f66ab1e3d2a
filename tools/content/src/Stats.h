#pragma once
// Figures of a language's level list: levels per wheel size, answers and bonus words per level, star words.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tools::content {

struct MinMedianMax {
  std::size_t min = 0, median = 0, max = 0;
};
MinMedianMax Summarize(std::vector<std::size_t> values);

struct LevelStats {
  std::size_t levels = 0;                     // lines holding a level
  std::map<std::size_t, std::size_t> bySize;  // wheel letters -> levels
  MinMedianMax answers, bonus;
  std::size_t stars = 0;
  // Mean wheel size of each tenth of the list, first to last: the letter-count curve.
  std::vector<double> curve;
};

LevelStats ComputeStats(std::string_view levels, std::string_view bonus, std::string_view special);
std::string FormatStats(const std::string& code, const LevelStats& stats);

}  // namespace tools::content

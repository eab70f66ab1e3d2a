#pragma once
// Figures of a language's level list: levels per wheel size, answers and bonus words per level, star words.

#include <map>
#include <string>
#include <string_view>
#include <utility>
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
  // Repetition: how many levels each answer appears in, most repeated first (ties by spelling).
  std::vector<std::pair<std::string, std::size_t>> answerLevels;
  std::size_t answerSlots = 0;      // answers summed over every level
  std::size_t slotsInFivePlus = 0;  // of those, answers that appear in 5 or more levels
};

LevelStats ComputeStats(std::string_view levels, std::string_view bonus, std::string_view special);
// topAnswers: how many of the most repeated answers the repetition table lists.
std::string FormatStats(const std::string& code, const LevelStats& stats, std::size_t topAnswers = 10);

}  // namespace tools::content

/*
 * Reduces three line-based texts to figures and prints them as a short report. ComputeStats splits
 * lines at '-' and the second field at ';', gathers a number per line, and passes the answer and
 * bonus numbers to Summarize. FormatStats only reads the finished LevelStats, so it relies on
 * answerLevels already being sorted.
 */
#include "tools/content/src/Stats.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "tools/content/src/Utf.h"

namespace tools::content {

// Works on its own copy because it sorts. With an even count the median is the upper of the two
// middle values: 2, 4, 6, 8 takes index 2, so 6. An empty list gives zeros.
MinMedianMax Summarize(std::vector<std::size_t> values) {
  MinMedianMax r;
  if (values.empty()) return r;
  std::sort(values.begin(), values.end());
  r.min = values.front();
  r.max = values.back();
  r.median = values[values.size() / 2];
  return r;
}

namespace {

// A closing newline makes Split return one extra empty piece, which would count as a level without
// bonus words; only that last piece is dropped.
std::vector<std::string_view> ContentLines(std::string_view text) {
  auto lines = Split(text, '\n');
  if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  return lines;
}

// Split returns one empty piece for an empty field, so without the check it would count as 1.
std::size_t CountEntries(std::string_view field) { return field.empty() ? 0 : Split(field, ';').size(); }

}  // namespace

LevelStats ComputeStats(std::string_view levels, std::string_view bonus, std::string_view special) {
  LevelStats s;
  std::vector<std::size_t> answers, bonusCounts, sizes;
  std::map<std::string, std::size_t> levelsOf;
  for (auto line : ContentLines(levels)) {
    auto fields = Split(line, '-');
    if (fields.size() < 2) continue;
    std::u32string wheel;
    DecodeUtf8(fields[0], wheel);
    ++s.levels;
    ++s.bySize[wheel.size()];
    sizes.push_back(wheel.size());
    answers.push_back(CountEntries(fields[1]));
    // A word repeated within one level counts once here, so levelsOf holds levels, not
    // occurrences; CountEntries above counts every repeat.
    std::set<std::string_view> once;
    if (!fields[1].empty()) {
      for (auto word : Split(fields[1], ';')) {
        if (once.insert(word).second) ++levelsOf[std::string(word)];
      }
    }
  }
  for (const auto& [word, count] : levelsOf) {
    s.answerSlots += count;
    if (count >= 5) s.slotsInFivePlus += count;
    s.answerLevels.emplace_back(word, count);
  }
  std::sort(s.answerLevels.begin(), s.answerLevels.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
  for (auto line : ContentLines(bonus)) {
    auto fields = Split(line, '-');
    bonusCounts.push_back(fields.size() < 2 ? 0 : CountEntries(fields[1]));
  }
  for (auto line : ContentLines(special)) {
    if (Split(line, '-').size() >= 2) ++s.stars;
  }
  s.answers = Summarize(answers);
  s.bonus = Summarize(bonusCounts);
  if (!sizes.empty()) {
    for (int part = 0; part < 10; ++part) {
      // Integer bounds put each level in exactly one part: 25 levels give 0-2, 2-5, 5-7 and so on.
      // With fewer than 10 levels some parts are empty and skipped, so the curve has fewer than
      // ten values.
      std::size_t a = sizes.size() * part / 10, b = sizes.size() * (part + 1) / 10;
      if (b <= a) continue;
      double sum = 0;
      for (std::size_t i = a; i < b; ++i) sum += static_cast<double>(sizes[i]);
      s.curve.push_back(sum / static_cast<double>(b - a));
    }
  }
  return s;
}

std::string FormatStats(const std::string& code, const LevelStats& s, std::size_t topAnswers) {
  // The check keeps the unsigned subtraction from wrapping when there are fewer than 3 levels.
  std::string out = code + ": " + std::to_string(s.levels) + " levels (" +
                    std::to_string(s.levels >= 3 ? s.levels - 3 : 0) + " playable)\n  letters:";
  for (auto [size, count] : s.bySize) out += " " + std::to_string(size) + "=" + std::to_string(count);
  out += "\n  answers per level min/median/max: " + std::to_string(s.answers.min) + "/" +
         std::to_string(s.answers.median) + "/" + std::to_string(s.answers.max);
  out += "\n  bonus words per level min/median/max: " + std::to_string(s.bonus.min) + "/" +
         std::to_string(s.bonus.median) + "/" + std::to_string(s.bonus.max);
  out += "\n  star words: " + std::to_string(s.stars) + "\n  mean letters by tenth of the list:";
  for (double v : s.curve) {
    char buf[16];
    std::snprintf(buf, sizeof buf, " %.1f", v);
    out += buf;
  }
  auto percent = [](std::size_t part, std::size_t whole) {
    char buf[16];
    // A zero whole prints 0.0% instead of dividing by zero.
    std::snprintf(buf, sizeof buf, "%.1f%%",
                  whole ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0);
    return std::string(buf);
  };
  out += "\n  answer slots in words of 5+ levels: " + std::to_string(s.slotsInFivePlus) + " of " +
         std::to_string(s.answerSlots) + " (" + percent(s.slotsInFivePlus, s.answerSlots) + ")";
  out += "\n  most repeated answers (levels, share of levels):";
  for (std::size_t i = 0; i < s.answerLevels.size() && i < topAnswers; ++i) {
    const auto& [word, count] = s.answerLevels[i];
    out += " " + word + " " + std::to_string(count) + " (" + percent(count, s.levels) + ")";
  }
  return out + "\n";
}

}  // namespace tools::content

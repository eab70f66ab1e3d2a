/*
 * Turns plain bonus text into a shorter form and back. The words of codable lines go into one
 * sorted, duplicate-free list; such a level is then written as its letters plus the gaps between
 * the dictionary candidates that are not its words, and a line that does not fit is kept whole
 * behind '='. The dictionary is read back from the encoded list before levels are coded, and the
 * finished text is decoded and compared with the input, so a compact result is ok only when it
 * reproduces the plain text.
 */
#include "tools/content/src/BonusPack.h"

#include <algorithm>
#include <utility>

#include "game/content/BonusDictionary.h"
#include "game/content/BonusWordTable.h"
#include "game/content/Utf16.h"
#include "tools/content/src/Utf.h"

namespace tools::content {

namespace {

// A line that may be coded: one dash, letters not taken for the verbatim mark, listable words.
struct CodableLine {
  // Both fields are views into the line that was parsed, so the text behind it must outlive them.
  std::string_view letters;
  std::vector<std::string_view> words;
};

bool ParseCodable(std::string_view line, CodableLine& out) {
  const std::size_t dash = line.find('-');
  if (dash == std::string_view::npos || line.find('-', dash + 1) != std::string_view::npos) return false;
  out.letters = line.substr(0, dash);
  if (!out.letters.empty() && out.letters[0] == '=') return false;
  const std::string_view field = line.substr(dash + 1);
  out.words.clear();
  if (field.empty()) return true;
  out.words = Split(field, ';');
  return std::all_of(out.words.begin(), out.words.end(), game::BonusDictionary::IsListable);
}

// The level's exception gaps, or false when its words are not its candidates less some, in order.
bool Exceptions(const game::BonusDictionary& dictionary, const CodableLine& line, std::string& gaps) {
  gaps.clear();
  std::size_t next = 0, position = 0, last = 0;
  bool any = false;
  // Candidates A B C D E with words B and D leave out A, C and E at positions 0, 2 and 4. The
  // first position is written as it is, later ones as the number of kept candidates in between,
  // giving "0,1,1".
  dictionary.ForEachCandidate(game::BonusDictionary::Wheel(line.letters), [&](std::string_view candidate) {
    if (next < line.words.size() && line.words[next] == candidate) {
      ++next;
    } else {
      if (any) gaps += ',';
      gaps += std::to_string(any ? position - last - 1 : position);
      last = position;
      any = true;
    }
    ++position;
  });
  // A word that is no candidate, or stands out of order, stops next from advancing, so a count
  // short of the words means the line cannot be coded.
  return next == line.words.size();
}

}  // namespace

CompactBonus CompactBonusText(std::string_view plain) {
  CompactBonus result;
  const std::vector<std::string_view> lines = Split(plain, '\n');
  std::vector<bool> codable(lines.size());
  std::vector<std::pair<std::u16string, std::string>> keyed;
  CodableLine line;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    codable[i] = ParseCodable(lines[i], line);
    if (!codable[i]) continue;
    for (const auto word : line.words) keyed.emplace_back(game::ToUtf16(word), std::string(word));
  }
  // By length in code units, then code units: the order the levels list their words in.
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    return a.first.size() != b.first.size() ? a.first.size() < b.first.size() : a.first < b.first;
  });
  keyed.erase(std::unique(keyed.begin(), keyed.end()), keyed.end());
  std::vector<std::string> words;
  words.reserve(keyed.size());
  for (auto& [key, word] : keyed) words.push_back(std::move(word));
  const std::string list = game::BonusDictionary::FrontCode(words);
  game::BonusDictionary dictionary;
  std::size_t pos = 0;
  if (!dictionary.Read(list, pos, words.size(), result.error)) return result;

  std::string& out = result.text;
  out = std::string(game::BonusWordTable::CompactMarker) + " " + std::to_string(game::BonusWordTable::CompactVersion) +
        "\n" + std::to_string(words.size()) + "\n" + list;
  std::string gaps;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += '\n';
    // The single CodableLine was overwritten during the first pass, so the line is parsed again to
    // refill it before its gaps are worked out.
    if (codable[i] && ParseCodable(lines[i], line) && Exceptions(dictionary, line, gaps)) {
      out.append(line.letters).append("-").append(gaps);
      ++result.coded;
    } else {
      out.append("=").append(lines[i]);
      ++result.verbatim;
    }
  }
  result.words = words.size();
  PlainBonus back = PlainBonusText(out);
  if (!back.ok || back.text != plain) {
    result.error = back.problems.empty() ? "the compact form does not read back the same text"
                                         : "the compact form reads back damaged: " + back.problems.front();
    result.text.clear();
    return result;
  }
  result.ok = true;
  return result;
}

PlainBonus PlainBonusText(std::string text) {
  PlainBonus result;
  // Text without the compact mark is taken as plain and passed through unexamined, so ok says
  // nothing about its content here.
  if (!game::BonusWordTable::IsCompact(text)) {
    result.text = std::move(text);
    result.ok = true;
    return result;
  }
  const auto table = game::BonusWordTable::Parse(std::move(text));
  result.text = table.PlainText(&result.problems);
  result.ok = result.problems.empty();
  return result;
}

}  // namespace tools::content

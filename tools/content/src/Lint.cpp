/*
 * Checks the unpacked level, bonus, star word and language texts of one language and collects what
 * it finds as issues instead of stopping at the first. LintLanguage reads the files and runs the
 * level list first, because the other checks compare against the levels it returns. Those levels
 * carry their 1-based line number, which ties a line of the bonus or star word list to its level
 * even when some level lines were rejected. The issues vector is shared by all checks and is only
 * appended to.
 */
#include "tools/content/src/Lint.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "tools/content/src/PackFiles.h"
#include "tools/content/src/Texts.h"
#include "tools/content/src/Utf.h"

namespace tools::content {

namespace {

constexpr int ExtraLines = 3;  // the last three levels of a list are never played
constexpr std::size_t MinWheel = 3, MaxWheel = 8;
constexpr std::size_t MinAnswers = 3, MaxAnswers = 10;
constexpr std::size_t MinWordLength = 3;
constexpr int SmallWheelLevels = 10;  // the first two chapters keep to small wheels
constexpr std::size_t SmallWheel = 4;
constexpr double MaxAnswerShare = 0.03;  // no answer in more than 3 % of the levels
constexpr int SameAnswersWindow = 50;    // levels this close must not share all answers but the full-wheel ones
constexpr int FunctionWordsFrom = 11;    // from this level on, one function word a level at most

void Add(std::vector<Issue>& issues, const std::string& file, int line, std::string rule, std::string message) {
  issues.push_back({file, line, std::move(rule), std::move(message)});
}

std::string Quote(std::u32string_view word) { return "\"" + EncodeUtf8(word) + "\""; }

// Eats the word from the left in the order thousands, hundreds, tens, units, and accepts it only
// if nothing remains. "MIX" is taken as M, then IX, and is a numeral; "CIVIL" stops after C and IV
// with "IL" left over, so it is not.
bool IsRoman(std::u32string_view word) {
  // M{0,4}(CM|CD|D?C{0,3})(XC|XL|L?X{0,3})(IX|IV|V?I{0,3}) without a regex over UTF-32.
  std::size_t i = 0;
  auto run = [&](char32_t c, std::size_t most) {
    std::size_t n = 0;
    while (i < word.size() && word[i] == c && n < most) ++i, ++n;
  };
  // Reads one decimal digit. The subtractive pair (nine or four) is tried first and ends the
  // digit; otherwise an optional five is followed by up to three ones. Finding nothing is fine and
  // stands for zero.
  auto group = [&](char32_t one, char32_t five, char32_t ten) {
    if (i + 1 < word.size() && word[i] == one && (word[i + 1] == ten || word[i + 1] == five)) {
      i += 2;
      return;
    }
    if (i < word.size() && word[i] == five) ++i;
    run(one, 3);
  };
  // Every group may match nothing, so an empty word would otherwise pass as a numeral.
  if (word.empty()) return false;
  for (char32_t c : word) {
    if (std::u32string_view(U"MDCLXVI").find(c) == std::u32string_view::npos) return false;
  }
  run(U'M', 4);
  group(U'C', U'D', U'M');
  group(U'X', U'L', U'C');
  group(U'I', U'V', U'X');
  return i == word.size();
}

// Denied stems and Roman numerals are never answers or bonus words.
void CheckAllowed(const Language& lang, std::u32string_view word, const std::string& what, const std::string& file,
                  int line, std::vector<Issue>& issues) {
  if (lang.deny.IsDenied(word)) {
    Add(issues, file, line, "denied-word", what + " " + Quote(word) + " matches a denied word or its inflection");
  }
  // A word on the ok list is let through here as well, so an ordinary word that happens to read as
  // a numeral can be allowed by listing it there.
  if (lang.IsLatin() && IsRoman(word) && !lang.deny.ok.count(std::u32string(word))) {
    Add(issues, file, line, "roman-numeral", what + " " + Quote(word) + " is a Roman numeral");
  }
}

// Lines of a text; a final line feed ends the last line instead of starting an empty one.
std::vector<std::string_view> Lines(std::string_view text) {
  auto lines = Split(text, '\n');
  // Drops just one empty piece: "a\n" is one line, while "a\n\n" is two, and the second is
  // reported as empty.
  if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  return lines;
}

void CheckCarriageReturns(std::string_view text, const std::string& file, std::vector<Issue>& issues) {
  auto lines = Lines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find('\r') != std::string_view::npos) {
      Add(issues, file, static_cast<int>(i + 1), "carriage-return",
          "carriage return in the line (it would become part of the last word)");
    }
  }
}

// Uses up the wheel's letters one by one, so a letter may occur in the word as often as on the
// wheel. For the wheel "TEAL", "TALL" fails at its second L. A letter missing from the wheel
// starts at 0 and fails at once.
bool Spellable(std::u32string_view word, std::u32string_view wheel) {
  std::map<char32_t, int> counts;
  for (char32_t c : wheel) ++counts[c];
  for (char32_t c : word) {
    if (--counts[c] < 0) return false;
  }
  return true;
}

// Checks one word of an answer or bonus list; returns false when it is unusable.
bool CheckWord(const Language& lang, std::u32string_view word, std::u32string_view wheel, const std::string& what,
               const std::string& file, int line, std::vector<Issue>& issues) {
  if (word.empty()) {
    // The value of what becomes part of the rule name here, giving "empty-answer" or
    // "empty-bonus"; in the other messages it is plain text.
    Add(issues, file, line, "empty-" + what, "empty " + what + " entry (\";;\" or a trailing \";\")");
    return false;
  }
  bool ok = true;
  for (char32_t c : word) {
    // Case is tested before the alphabet, which holds upper-case letters; the other way round, a
    // lower-case letter would be reported as foreign.
    if (ToUpper(c) != c) {
      Add(issues, file, line, "lower-case", what + " " + Quote(word) + " is not upper case");
      return false;
    }
    if (!lang.HasLetter(c)) {
      Add(issues, file, line, "foreign-letter",
          what + " " + Quote(word) + " has a letter outside the " + lang.name + " alphabet");
      return false;
    }
  }
  // From here on the faults do not exclude each other, so a word that is both too short and not
  // spellable gets two issues.
  if (word.size() < MinWordLength) {
    Add(issues, file, line, "short-word", what + " " + Quote(word) + " has fewer than 3 letters");
    ok = false;
  }
  if (!Spellable(word, wheel)) {
    Add(issues, file, line, "not-spellable",
        what + " " + Quote(word) + " cannot be spelled from the wheel " + Quote(wheel));
    ok = false;
  }
  return ok;
}

// The views point into the line they were cut from, so that text must outlive them.
struct Fields {
  std::string_view first, second;
  std::size_t count = 0;
};

// The count covers all parts, though two at most are kept, so callers can tell a missing dash (1)
// from a surplus one (3 or more). Taking parts[0] relies on Split returning at least one part,
// even for an empty line.
Fields SplitFields(std::string_view line) {
  auto parts = Split(line, '-');
  Fields f;
  f.count = parts.size();
  f.first = parts[0];
  if (parts.size() > 1) f.second = parts[1];
  return f;
}

}  // namespace

// Expects the levels in ascending line order: the search for similar levels walks backwards and
// stops at the first one too far away. The answer share can be judged only after the loop, when
// all levels have been counted.
void LintRepetition(const Language& lang, const std::vector<LevelLine>& levels, int playable, const std::string& file,
                    std::vector<Issue>& issues) {
  std::map<std::u32string, std::pair<int, int>> levelsOf;       // answer key -> levels holding it, first line
  std::vector<std::pair<int, std::set<std::u32string>>> inner;  // answers besides the full-wheel words
  for (const auto& level : levels) {
    // Maps each answer key to the first spelling seen in this level. A second, different spelling
    // with the same key is the article pair; the same spelling again is passed over here, since
    // LintLevelText reports duplicates.
    std::map<std::u32string, std::u32string> keys;
    int functionWords = 0;
    std::set<std::u32string> rest;
    for (const auto& word : level.answers) {
      auto key = lang.AnswerKey(word);
      if (auto [it, fresh] = keys.emplace(key, word); !fresh && it->second != word) {
        Add(issues, file, level.line, "article-pair",
            "answers " + Quote(it->second) + " and " + Quote(word) + " are one word with and without the article");
      } else if (fresh) {
        // Reached once per key and level, so the count is one of levels, not of occurrences. The
        // line of the first level is kept as the place to report.
        auto& entry = levelsOf[key];
        if (entry.first++ == 0) entry.second = level.line;
      }
      if (lang.functionWords.count(word)) ++functionWords;
      // As long as the wheel means it uses all its letters. Such words are left out, so two levels
      // that differ only in them still count as having the same answers.
      if (word.size() != level.wheel.size()) rest.insert(word);
    }
    if (level.line >= FunctionWordsFrom && functionWords > 1) {
      Add(issues, file, level.line, "function-words",
          std::to_string(functionWords) + " of the language's most frequent words; one a level at most from level " +
              std::to_string(FunctionWordsFrom));
    }
    // Goes from the nearest earlier level backwards. Level 60 is still compared with level 10, but
    // not with level 9.
    for (auto it = inner.rbegin(); it != inner.rend() && level.line - it->first <= SameAnswersWindow; ++it) {
      // Levels with nothing but full-wheel answers have an empty set here and would otherwise all
      // look alike. Sets are compared, so the order of the answers does not matter.
      if (!rest.empty() && it->second == rest) {
        Add(issues, file, level.line, "same-answers",
            "the same answers as level " + std::to_string(it->first) + " besides the full-wheel word");
        break;
      }
    }
    inner.emplace_back(level.line, std::move(rest));
  }
  // The share is rounded down but allows at least one level: 250 playable levels give 7.5, so 7,
  // and 20 give 0.6, so 1. A list shorter than the unplayed tail makes playable negative, which
  // the inner max absorbs.
  const int cap = std::max(1, static_cast<int>(MaxAnswerShare * std::max(playable, 1)));
  for (const auto& [key, entry] : levelsOf) {
    if (entry.first > cap) {
      Add(issues, file, entry.second, "repeated-answer",
          "answer " + Quote(key) + " in " + std::to_string(entry.first) + " levels; " + std::to_string(cap) +
              " at most (3 % of the levels)");
    }
  }
}

std::string FormatIssue(const Issue& issue) {
  std::string out = issue.file;
  if (issue.line > 0) out += ":" + std::to_string(issue.line);
  return out + ": " + issue.rule + ": " + issue.message;
}

// Returns the lines that could be read as a wheel with answers, including those with issues. Lines
// that are empty, lack a dash or have a wheel that does not decode are skipped, so the result can
// have gaps in its line numbers but stays in ascending order, as LevelAt needs.
std::vector<LevelLine> LintLevelText(const Language& lang, std::string_view text, const std::string& file,
                                     std::vector<Issue>& issues) {
  std::vector<LevelLine> levels;
  CheckCarriageReturns(text, file, issues);
  auto lines = Lines(text);
  std::map<std::u32string, int> letterSets;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int n = static_cast<int>(i + 1);
    std::string_view line = lines[i];
    // CheckCarriageReturns has already reported it; left in place it would be reported again as a
    // foreign letter of the last answer.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) {
      Add(issues, file, n, "empty-line", "empty line: every later level would shift by one");
      continue;
    }
    Fields f = SplitFields(line);
    if (f.count < 2) {
      Add(issues, file, n, "no-dash", "no \"-\" between the wheel letters and the answers (the game skips the line)");
      continue;
    }
    if (f.count > 2) Add(issues, file, n, "extra-field", "more than one \"-\": the text after the second is ignored");
    LevelLine level;
    level.line = n;
    if (!DecodeUtf8(f.first, level.wheel)) {
      Add(issues, file, n, "bad-utf8", "the wheel letters are not valid UTF-8");
      continue;
    }
    if (Utf16Length(level.wheel) < MinWheel || Utf16Length(level.wheel) > MaxWheel) {
      Add(issues, file, n, "wheel-size",
          "the wheel " + Quote(level.wheel) + " has " + std::to_string(Utf16Length(level.wheel)) +
              " letters (3 to 8 allowed)");
    }
    // One issue per wheel is enough, whatever the number of foreign letters.
    for (char32_t c : level.wheel) {
      if (!lang.HasLetter(c)) {
        Add(issues, file, n, "wheel-letter",
            "the wheel " + Quote(level.wheel) + " has a letter outside the " + lang.name + " alphabet");
        break;
      }
    }
    if (n <= SmallWheelLevels && level.wheel.size() > SmallWheel) {
      Add(issues, file, n, "early-level-size",
          "level " + std::to_string(n) + " has " + std::to_string(level.wheel.size()) +
              " letters; the first two chapters keep to 3 or 4");
    }
    // Sorting the letters makes wheels with the same letters equal: "TEA" and "EAT" both become
    // "AET". The map keeps the first line, so a third such wheel also refers to the first level.
    std::u32string key = level.wheel;
    std::sort(key.begin(), key.end());
    if (auto [it, fresh] = letterSets.emplace(key, n); !fresh) {
      Add(issues, file, n, "repeated-letters", "same letters as level " + std::to_string(it->second));
    }
    std::string_view answers = f.second;
    std::set<std::u32string> seen;
    bool hasSeed = false;
    for (auto entry : Split(answers, ';')) {
      std::u32string word;
      if (!DecodeUtf8(entry, word)) {
        Add(issues, file, n, "bad-utf8", "an answer is not valid UTF-8");
        continue;
      }
      // Stored before it is checked, so empty or unspellable entries still count towards the
      // number of answers and are known to the later checks. Only entries that do not decode are
      // left out.
      level.answers.push_back(word);
      if (!CheckWord(lang, word, level.wheel, "answer", file, n, issues)) continue;
      CheckAllowed(lang, word, "answer", file, n, issues);
      if (!seen.insert(word).second) Add(issues, file, n, "duplicate-answer", "answer " + Quote(word) + " twice");
      // The word has passed CheckWord, so it can be spelled from the wheel; with the same length
      // it must use every letter.
      if (word.size() == level.wheel.size()) hasSeed = true;
    }
    if (level.answers.size() < MinAnswers || level.answers.size() > MaxAnswers) {
      Add(issues, file, n, "answer-count", std::to_string(level.answers.size()) + " answers (3 to 10 allowed)");
    }
    if (!hasSeed) Add(issues, file, n, "no-seed", "no answer uses every letter of the wheel " + Quote(level.wheel));
    levels.push_back(std::move(level));
  }
  // Counts lines of the text, not accepted levels: 103 lines give 100 playable levels even if some
  // of them were rejected.
  const int playable = static_cast<int>(lines.size()) - ExtraLines;
  LintRepetition(lang, levels, playable, file, issues);
  if (playable < lang.minLevels) {
    Add(issues, file, 0, "level-count",
        std::to_string(lines.size()) + " lines give " + std::to_string(playable) + " playable levels; " + lang.name +
            " needs " + std::to_string(lang.minLevels) + " (plus 3 lines never played)");
  }
  return levels;
}

namespace {

const LevelLine* LevelAt(const std::vector<LevelLine>& levels, int line) {
  // The binary search needs ascending line numbers. The test afterwards turns a gap, where
  // lower_bound lands on the next level, into null.
  auto it = std::lower_bound(levels.begin(), levels.end(), line, [](const LevelLine& l, int n) { return l.line < n; });
  return it != levels.end() && it->line == line ? &*it : nullptr;
}

void CheckLineCount(std::size_t lines, const std::vector<LevelLine>& levels, const std::string& file,
                    std::vector<Issue>& issues) {
  const int expected = levels.empty() ? 0 : levels.back().line;
  if (static_cast<int>(lines) != expected) {
    Add(issues, file, 0, "line-count",
        std::to_string(lines) + " lines for " + std::to_string(expected) +
            " level lines: the lists would belong to the wrong levels");
  }
}

}  // namespace

// Line n of this text belongs to the level on line n. Lines without an accepted level are passed
// over, as there is no wheel or answer list to hold them against.
void LintBonusText(const Language& lang, std::string_view text, const std::string& file,
                   const std::vector<LevelLine>& levels, std::vector<Issue>& issues) {
  CheckCarriageReturns(text, file, issues);
  auto lines = Lines(text);
  CheckLineCount(lines.size(), levels, file, issues);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int n = static_cast<int>(i + 1);
    const LevelLine* level = LevelAt(levels, n);
    if (!level) continue;
    std::string_view line = lines[i];
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    Fields f = SplitFields(line);
    if (f.count < 2) {
      Add(issues, file, n, "no-dash", "no \"-\" before the bonus words: the level would have none");
      continue;
    }
    // Compared as encoded bytes, so the first field needs no decoding. A mismatch is a sign of
    // shifted lists, yet the words are still checked against the level's own wheel.
    if (f.first != EncodeUtf8(level->wheel)) {
      Add(issues, file, n, "wheel-mismatch",
          "the line starts with \"" + std::string(f.first) + "\", the level's wheel is " + Quote(level->wheel));
    }
    // A dash with nothing after it is how a level says it has no bonus words, which is allowed; a
    // missing dash is not.
    if (f.second.empty()) continue;
    std::set<std::u32string> answers(level->answers.begin(), level->answers.end());
    std::set<std::u32string> seen;
    for (auto entry : Split(f.second, ';')) {
      std::u32string word;
      if (!DecodeUtf8(entry, word)) {
        Add(issues, file, n, "bad-utf8", "a bonus word is not valid UTF-8");
        continue;
      }
      if (!CheckWord(lang, word, level->wheel, "bonus", file, n, issues)) continue;
      // Only words that CheckWord accepts get here, so an unusable entry is not reported again as
      // denied, as an answer or as a duplicate.
      CheckAllowed(lang, word, "bonus word", file, n, issues);
      if (answers.count(word)) Add(issues, file, n, "bonus-is-answer", "bonus word " + Quote(word) + " is an answer");
      if (!seen.insert(word).second) Add(issues, file, n, "duplicate-bonus", "bonus word " + Quote(word) + " twice");
    }
  }
}

void LintSpecialText(const Language& lang, std::string_view text, const std::string& file,
                     const std::vector<LevelLine>& levels, std::vector<Issue>& issues) {
  (void)lang;
  CheckCarriageReturns(text, file, issues);
  auto lines = Lines(text);
  CheckLineCount(lines.size(), levels, file, issues);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int n = static_cast<int>(i + 1);
    const LevelLine* level = LevelAt(levels, n);
    if (!level) continue;
    std::string_view line = lines[i];
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    Fields f = SplitFields(line);
    // An empty first field is accepted, so a blank line is a valid way to give a level no star
    // word.
    if (!f.first.empty() && f.first != EncodeUtf8(level->wheel)) {
      Add(issues, file, n, "wheel-mismatch",
          "the line starts with \"" + std::string(f.first) + "\", the level's wheel is " + Quote(level->wheel));
    }
    if (f.count < 2) continue;  // no star word on this level
    if (f.count > 2) Add(issues, file, n, "extra-field", "more than one \"-\": the text after the second is ignored");
    std::u32string word;
    if (!DecodeUtf8(f.second, word) || word.empty()) {
      Add(issues, file, n, "empty-special", "the star word is empty or not valid UTF-8");
      continue;
    }
    // Answers are expected in upper case, so the star word is raised first and may be written in
    // either case. The message shows it as written.
    auto upper = ToUpper(word);
    if (std::find(level->answers.begin(), level->answers.end(), upper) == level->answers.end()) {
      Add(issues, file, n, "special-not-answer", "star word " + Quote(word) + " is no answer of the level");
    }
  }
}

void LintLanguageText(const Language& lang, std::string_view json, std::string_view englishJson,
                      const std::string& file, const std::vector<LevelLine>& levels, std::vector<Issue>& issues) {
  auto doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Add(issues, file, 0, "bad-json", "not a JSON object");
    return;
  }
  auto english = nlohmann::json::parse(englishJson, nullptr, false);
  // Without a usable English text no key is found in it, so the placeholder checks below are
  // skipped while the others still run.
  if (english.is_discarded() || !english.is_object()) english = nlohmann::json::object();
  for (const auto& key : TextKeys()) {
    if (!doc.contains(key)) {
      Add(issues, file, 0, "missing-key", "no text for \"" + key + "\"");
      continue;
    }
    if (!doc[key].is_string()) {
      Add(issues, file, 0, "not-string", "\"" + key + "\" is not a string");
      continue;
    }
    const auto value = doc[key].get<std::string>();
    if (value.empty()) Add(issues, file, 0, "empty-text", "\"" + key + "\" is empty");
    // An empty text has been reported but still comes this far, so it can also be reported for
    // lacking the English placeholders.
    if (!english.contains(key) || !english[key].is_string()) continue;
    const auto wanted = Placeholders(english[key].get<std::string>());
    const auto found = Placeholders(value);
    if (lang.IsArabic()) {
      // Arabic texts are shaped, then the number is joined with a blank: a "{0}" would show as it is.
      if (!found.empty()) {
        Add(issues, file, 0, "placeholder",
            "\"" + key + "\" has a placeholder; Arabic texts take the number beside them");
      }
      if (value.find(ArabicNumberWord) != std::string::npos) {
        Add(issues, file, 0, "placeholder", "\"" + key + "\" holds the stand-in word for the number");
      }
    } else if (found != wanted) {
      Add(issues, file, 0, "placeholder", "\"" + key + "\" has other placeholders than the English text");
    }
  }
  const LevelLine* first = levels.empty() || levels.front().line != 1 ? nullptr : &levels.front();
  std::u32string words[2];
  const char* names[2] = {"first_word", "second_word"};
  for (int i = 0; i < 2; ++i) {
    // A word that is missing or no string stays empty, which the comparison of the two words at
    // the end depends on.
    if (!doc.contains(names[i]) || !doc[names[i]].is_string()) continue;
    DecodeUtf8(doc[names[i]].get<std::string>(), words[i]);
    if (!first || std::find(first->answers.begin(), first->answers.end(), words[i]) == first->answers.end()) {
      Add(issues, file, 0, "tutorial-word",
          std::string("\"") + names[i] + "\" " + Quote(words[i]) + " is no answer of level 1");
    }
  }
  for (int i = 0; i < 2; ++i) {
    if (lang.functionWords.count(words[i])) {
      Add(issues, file, 0, "tutorial-function-word",
          std::string("\"") + names[i] + "\" " + Quote(words[i]) +
              " is one of the most frequent words; the first level shows everyday words");
    }
  }
  // Without the first test, two missing words would count as the same answer.
  if (!words[0].empty() && words[0] == words[1]) {
    Add(issues, file, 0, "tutorial-word", "\"first_word\" and \"second_word\" are the same answer");
  }
}

// Runs the checks in the order of their needs and gives back all issues together. An unreadable
// file becomes an issue of its own, and the remaining files are still read.
std::vector<Issue> LintLanguage(const Language& lang, const std::filesystem::path& assets) {
  std::vector<Issue> issues;
  auto show = [](const std::filesystem::path& p) { return p.string(); };
  const auto lpath = LevelsPath(assets, lang.code), bpath = BonusPath(assets, lang.code),
             spath = SpecialPath(assets, lang.code), tpath = LanguagePath(assets, lang.code);
  std::vector<LevelLine> levels;
  auto l = ReadPacked(lpath);
  if (!l.ok) {
    Add(issues, show(lpath), 0, "unreadable", l.error);
  } else {
    levels = LintLevelText(lang, l.text, show(lpath), issues);
  }
  auto b = ReadBonusPack(bpath);
  if (!b.ok) {
    Add(issues, show(bpath), 0, "unreadable", b.error);
  } else if (l.ok) {
    LintBonusText(lang, b.text, show(bpath), levels, issues);
  }
  auto s = ReadPacked(spath);
  if (!s.ok) {
    Add(issues, show(spath), 0, "unreadable", s.error);
  } else if (l.ok) {
    LintSpecialText(lang, s.text, show(spath), levels, issues);
  }
  // The language file is checked even when the level list could not be read; its tutorial words
  // are then reported, since no first level is known.
  auto t = ReadFile(tpath);
  if (!t.ok) {
    Add(issues, show(tpath), 0, "unreadable", t.error);
  } else {
    auto english = ReadFile(LanguagePath(assets, "us"));
    if (!english.ok) Add(issues, show(LanguagePath(assets, "us")), 0, "unreadable", english.error);
    // An empty object stands in for an unreadable English file, which leaves out the placeholder
    // comparison and nothing else.
    LintLanguageText(lang, t.text, english.ok ? english.text : "{}", show(tpath), levels, issues);
  }
  return issues;
}

}  // namespace tools::content

#pragma once
// Checks a language's packs and language file for every rule the game and the players rely on.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/content/src/Languages.h"

namespace tools::content {

struct Issue {
  std::string file;
  int line = 0;  // 1-based; 0 for the file as a whole
  std::string rule;
  std::string message;
};
std::string FormatIssue(const Issue& issue);

struct LevelLine {
  int line = 0;
  std::u32string wheel;
  std::vector<std::u32string> answers;
};

// The checks work on the unpacked texts so that tests can feed them small fixtures.
std::vector<LevelLine> LintLevelText(const Language& lang, std::string_view text, const std::string& file,
                                     std::vector<Issue>& issues);
// The repetition rules over a level list in play order: answer share, function words a level, the
// Arabic article pair, and levels close by with the same answers.
void LintRepetition(const Language& lang, const std::vector<LevelLine>& levels, int playable, const std::string& file,
                    std::vector<Issue>& issues);
void LintBonusText(const Language& lang, std::string_view text, const std::string& file,
                   const std::vector<LevelLine>& levels, std::vector<Issue>& issues);
void LintSpecialText(const Language& lang, std::string_view text, const std::string& file,
                     const std::vector<LevelLine>& levels, std::vector<Issue>& issues);
// englishJson is the English file, whose placeholders every other language must keep.
void LintLanguageText(const Language& lang, std::string_view json, std::string_view englishJson,
                      const std::string& file, const std::vector<LevelLine>& levels, std::vector<Issue>& issues);

// Reads assets/Data/{code}l, b, s and assets/Language/{code}t and runs every check.
std::vector<Issue> LintLanguage(const Language& lang, const std::filesystem::path& assets);

}  // namespace tools::content

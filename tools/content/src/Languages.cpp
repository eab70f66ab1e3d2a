/*
 * Parses the two embedded JSON texts into one table of languages on first use and judges words by
 * the rules in it. Languages() builds the table, ReadRules fills in the word rules by language
 * code, and FindLanguage searches the result. Words are held as UTF-32, so sizes and cuts count
 * code points, not bytes.
 */
#include "tools/content/src/Languages.h"

#include <nlohmann/json.hpp>

#include "tools/content/LanguagesData.h"
#include "tools/content/WordRulesData.h"
#include "tools/content/src/Utf.h"

namespace tools::content {

namespace {

std::set<std::u32string> WordSet(const nlohmann::json& entry, const char* key) {
  std::set<std::u32string> out;
  if (!entry.contains(key)) return out;
  for (const auto& w : entry.at(key)) {
    std::u32string word;
    if (DecodeUtf8(w.get<std::string>(), word)) out.insert(word);
  }
  return out;
}

void ReadRules(Language& lang, const nlohmann::json& rules) {
  if (!rules.is_object() || !rules.contains(lang.code)) return;
  const auto& entry = rules.at(lang.code);
  lang.deny.stems = WordSet(entry, "stems");
  lang.deny.exact = WordSet(entry, "exact");
  lang.deny.ok = WordSet(entry, "ok");
  lang.deny.suffixes = WordSet(entry, "suffixes");
  lang.deny.shortSuffixes = WordSet(entry, "shortSuffixes");
  for (const auto& p : WordSet(entry, "prefixes")) lang.deny.prefixes.push_back(p);
  lang.deny.depth = entry.value("depth", 1);
  lang.functionWords = WordSet(entry, "functionWords");
}

// Tries every length for the first ending and recurses on what is left, so a short ending that
// leads nowhere does not hide a longer one. With the suffixes "E" and "S", a rest of "ES" fails at
// depth 1 and passes at depth 2. An empty rest passes at any depth, so the bare stem matches too.
bool EndingChain(const DenyRules& rules, std::u32string_view rest, int depth) {
  if (rest.empty()) return true;
  if (depth == 0) return false;
  for (std::size_t i = 1; i <= rest.size(); ++i) {
    if (rules.suffixes.count(std::u32string(rest.substr(0, i))) && EndingChain(rules, rest.substr(i), depth - 1))
      return true;
  }
  return false;
}

}  // namespace

bool DenyRules::IsDenied(std::u32string_view word) const {
  if (ok.count(std::u32string(word))) return false;
  // The word is judged as written and once more per matching clitic; clitics are not stripped one
  // after another.
  std::vector<std::u32string_view> rests{word};
  for (const auto& p : prefixes) {
    if (word.size() > p.size() && word.substr(0, p.size()) == p) rests.push_back(word.substr(p.size()));
  }
  constexpr std::size_t StemMin = 4;  // shorter entries are exact ones
  for (auto rest : rests) {
    if (ok.count(std::u32string(rest))) continue;
    if (exact.count(std::u32string(rest))) return true;
    for (const auto& q : shortSuffixes) {
      if (rest.size() > q.size() && rest.substr(rest.size() - q.size()) == q &&
          exact.count(std::u32string(rest.substr(0, rest.size() - q.size()))))
        return true;
    }
    for (std::size_t i = StemMin; i <= rest.size(); ++i) {
      if (stems.count(std::u32string(rest.substr(0, i))) && EndingChain(*this, rest.substr(i), depth)) return true;
    }
  }
  return false;
}

std::u32string Language::AnswerKey(std::u32string_view word) const {
  static const std::u32string article = U"\u0627\u0644";
  // The minimum of four letters leaves at least two after the article is cut.
  if (IsArabic() && word.size() >= 4 && word.substr(0, 2) == article) return std::u32string(word.substr(2));
  return std::u32string(word);
}

const std::vector<Language>& Languages() {
  static const std::vector<Language> all = [] {
    std::vector<Language> out;
    auto doc = nlohmann::json::parse(LanguagesJson);
    // Parsing without exceptions turns broken rules into a value that is no object, which
    // ReadRules ignores; a broken language list throws instead.
    auto rules = nlohmann::json::parse(WordRulesJson, nullptr, false);
    for (const auto& entry : doc.at("languages")) {
      Language lang;
      lang.code = entry.at("code").get<std::string>();
      lang.name = entry.at("name").get<std::string>();
      DecodeUtf8(entry.at("alphabet").get<std::string>(), lang.alphabet);
      lang.minLevels = entry.at("minLevels").get<int>();
      ReadRules(lang, rules);
      out.push_back(std::move(lang));
    }
    return out;
  }();
  return all;
}

const Language* FindLanguage(std::string_view code) {
  for (const auto& lang : Languages()) {
    if (lang.code == code) return &lang;
  }
  return nullptr;
}

}  // namespace tools::content

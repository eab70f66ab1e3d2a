/*
 * Builds a language's final interface-text file from translated JSON and two separately supplied
 * words, and finds the numbered placeholders in a text. The merge walks the key list, not the
 * input. That list therefore decides both which keys are required and their order in the output.
 */
#include "tools/content/src/Texts.h"

#include <nlohmann/json.hpp>

#include "game/content/InterfaceTextKeys.h"

namespace tools::content {

const std::vector<std::string>& TextKeys() { return game::InterfaceTextKeys(); }

std::set<std::string> Placeholders(std::string_view text) {
  std::set<std::string> out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') continue;
    std::size_t j = i + 1;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    // At least one digit is required, so "{}" and "{a}" are skipped while "{12}" is kept with its
    // braces.
    if (j > i + 1 && j < text.size() && text[j] == '}') out.insert(std::string(text.substr(i, j - i + 1)));
  }
  return out;
}

MergeResult MergeTexts(std::string_view translatedJson, const std::string& firstWord, const std::string& secondWord) {
  MergeResult result;
  // With exceptions turned off, malformed input comes back as a discarded value, which the next
  // check catches.
  auto doc = nlohmann::json::parse(translatedJson, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    result.error = "not a JSON object";
    return result;
  }
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& key : TextKeys()) {
    // The two words are tested first, so the arguments win over the same keys in doc, which may
    // also lack them.
    if (key == "first_word") {
      out[key] = firstWord;
    } else if (key == "second_word") {
      out[key] = secondWord;
    } else if (doc.contains(key)) {
      if (!doc[key].is_string()) {
        result.error = "\"" + key + "\" is not a string";
        return result;
      }
      out[key] = doc[key].get<std::string>();
    } else {
      result.error = "missing key \"" + key + "\"";
      return result;
    }
  }
  result.json = out.dump(2) + "\n";
  result.ok = true;
  return result;
}

}  // namespace tools::content

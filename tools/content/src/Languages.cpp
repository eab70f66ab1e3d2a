#include "tools/content/src/Languages.h"

#include <nlohmann/json.hpp>

#include "tools/content/LanguagesData.h"
#include "tools/content/src/Utf.h"

namespace tools::content {

const std::vector<Language>& Languages() {
  static const std::vector<Language> all = [] {
    std::vector<Language> out;
    auto doc = nlohmann::json::parse(LanguagesJson);
    for (const auto& entry : doc.at("languages")) {
      Language lang;
      lang.code = entry.at("code").get<std::string>();
      lang.name = entry.at("name").get<std::string>();
      DecodeUtf8(entry.at("alphabet").get<std::string>(), lang.alphabet);
      lang.minLevels = entry.at("minLevels").get<int>();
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

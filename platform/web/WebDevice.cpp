/*
 * Answers device queries from two browser strings, the preferred language and the user agent. Each
 * call reads them afresh through BrowserText, and SplitLanguageTag turns the language tag into the
 * codes that the language and country methods return. Where the browser gives nothing, the codes
 * are empty and the names fall back to fixed texts.
 */
#include "platform/web/WebDevice.h"

#include <emscripten.h>

#include <cctype>
#include <cstdlib>

#include "platform/web/WebDataFolder.h"

namespace {

// clang-format off
EM_JS(char*, glyphora_browser_text, (int which), {
  var text = "";
  if (typeof navigator !== "undefined") text = which === 0 ? (navigator.language || "") : (navigator.userAgent || "");
  return stringToNewUTF8(text);
});
// clang-format on

std::string BrowserText(int which) {
  char* text = glyphora_browser_text(which);
  std::string out = text ? text : "";
  // The script side allocated this buffer for the caller, so it is freed once copied.
  std::free(text);
  return out;
}

std::string Lower(std::string s) {
  // std::tolower is undefined for negative values, which a plain char above 0x7F can be; hence the
  // cast.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

namespace platform {

std::pair<std::string, std::string> WebDevice::SplitLanguageTag(const std::string& tag) {
  const std::size_t cut = tag.find_first_of("-_");
  // Without a separator, cut is npos and substr takes the whole tag; the region loop is then
  // skipped.
  std::string language = Lower(tag.substr(0, cut));
  if (language.size() < 2 || language.size() > 3) return {"", ""};
  for (char c : language)
    if (!std::isalpha(static_cast<unsigned char>(c))) return {"", ""};
  std::string region;
  // The region is the subtag of two letters ("zh-Hant-TW": "tw"), not a script or variant.
  std::size_t at = cut;
  // `at` stays on the separator before the subtag being read. In "zh-Hant-TW" it goes from 2,
  // where "Hant" is too long, to 7, where "TW" matches.
  while (at != std::string::npos) {
    const std::size_t next = tag.find_first_of("-_", at + 1);
    const std::string part = tag.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
    if (part.size() == 2 && std::isalpha(static_cast<unsigned char>(part[0])) &&
        std::isalpha(static_cast<unsigned char>(part[1]))) {
      region = Lower(part);
      break;
    }
    at = next;
  }
  return {language, region};
}

std::string WebDevice::LocaleLanguageCode() { return SplitLanguageTag(BrowserText(0)).first; }

std::string WebDevice::SystemLanguage() {
  const std::string code = LocaleLanguageCode();
  return code.empty() ? "Unknown" : engine::Device::LanguageNameForCode(code);
}

// The country comes from the language setting, not from a network, and is empty for a tag such as
// "de".
std::string WebDevice::NetworkCountryIso() { return SplitLanguageTag(BrowserText(0)).second; }

std::string WebDevice::OperatingSystem() {
  const std::string agent = BrowserText(1);
  return agent.empty() ? "Web browser" : agent;
}

std::vector<std::string> WebDevice::BuildStrings() {
  return {"browser", "web", "wasm32", "browser", "web", Model(), OperatingSystem()};
}

std::string WebDevice::DataFolder() { return WebDataFolder::kPath; }

}  // namespace platform

/*
 * Turns request text into values the handlers can check. SplitQuery gives up on the whole query at
 * the first broken limit, while QueryKeysOnly takes whatever comes, since it only feeds the log.
 * Values leave SplitQuery still escaped, so its callers decode them.
 */
#include "server/ForeignInput.h"

#include "game/wire/JsonText.h"
#include "game/wire/WebWire.h"

namespace server {

std::optional<nlohmann::json> ParseForeignJson(const std::string& text, int maxDepth) {
  // The game's own reader of outside JSON: one value, no NUL, nested no deeper than maxDepth.
  return game::JsonText::Parse(text, maxDepth);
}

std::optional<std::map<std::string, std::string>> SplitQuery(const std::string& rawQuery, const QueryLimits& limits) {
  std::map<std::string, std::string> out;
  if (rawQuery.empty()) return out;
  std::size_t start = 0;
  while (start <= rawQuery.size()) {
    std::size_t end = rawQuery.find('&', start);
    if (end == std::string::npos) end = rawQuery.size();
    const std::string part = rawQuery.substr(start, end - start);
    if (!part.empty()) {
      const auto eq = part.find('=');
      // Without a '=' the whole part is the key and its value is empty. Keys are decoded before
      // the duplicate check, so "a=1&%61=2" counts as a repeat.
      std::string key = game::wire::UrlUnescape(part.substr(0, eq));
      std::string value = eq == std::string::npos ? std::string{} : part.substr(eq + 1);
      if (value.size() > limits.maxValueBytes || out.count(key) || out.size() >= limits.maxKeys) return std::nullopt;
      out.emplace(std::move(key), std::move(value));
    }
    start = end + 1;
  }
  return out;
}

std::string QueryKeysOnly(const std::string& rawQuery) {
  std::string out;
  std::size_t start = 0;
  while (start < rawQuery.size()) {
    std::size_t end = rawQuery.find('&', start);
    if (end == std::string::npos) end = rawQuery.size();
    // The nearer of '=' and '&' ends the key: in "a&b=1" the first key is "a", not "a&b".
    std::string key = rawQuery.substr(start, std::min(rawQuery.find('=', start), end) - start);
    // A key is ours or junk; the log keeps it short and printable.
    if (key.size() > 40) key = key.substr(0, 40) + "...";
    for (char& c : key)
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) c = '?';
    if (!out.empty()) out += '&';
    out += key;
    start = end + 1;
  }
  return out;
}

}  // namespace server

/*
 * Passes typed values through to the preference store and turns the types it lacks into entries it
 * has: 64-bit integers and dates become text, booleans become 1 or 0. The setters format and the
 * getters parse strictly, so a text with anything left over is rejected as a whole. The parsers
 * return nullopt on bad input, and GetLong and GetDate turn that into an error line and the
 * caller's default.
 */
#include "game/state/GUIPreferences.h"

#include <charconv>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"

namespace game {
namespace {

// Reads digits at pos; at least minDigits, at most maxDigits.
bool ReadNumber(const std::string& s, std::size_t& pos, int minDigits, int maxDigits, int& out) {
  // The digit limit also keeps the value well inside an int for the two and four digits asked for
  // here. On failure out is untouched, but pos may already have moved, so a caller has to give up
  // and not try another form from there.
  int value = 0, digits = 0;
  while (pos < s.size() && digits < maxDigits && s[pos] >= '0' && s[pos] <= '9') {
    value = value * 10 + (s[pos] - '0');
    ++pos, ++digits;
  }
  if (digits < minDigits) return false;
  out = value;
  return true;
}

bool Expect(const std::string& s, std::size_t& pos, char c) {
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}

// The month must already be known to lie in 1 to 12, since it indexes the table. February has 29
// days in 2024 and 2000, but 28 in 1900.
int DaysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
  return days[month - 1];
}

}  // namespace

void GUIPreferences::SetString(const std::string& key, const std::string& value) {
  engine::PlayerPrefs::SetString(key, value);
}
std::string GUIPreferences::GetString(const std::string& key, const std::string& value) {
  return engine::PlayerPrefs::GetString(key, value);
}
void GUIPreferences::SetFloat(const std::string& key, float value) { engine::PlayerPrefs::SetFloat(key, value); }
float GUIPreferences::GetFloat(const std::string& key, float value) {
  return engine::PlayerPrefs::GetFloat(key, value);
}
void GUIPreferences::SetInt(const std::string& key, int value) { engine::PlayerPrefs::SetInt(key, value); }
int GUIPreferences::GetInt(const std::string& key, int value) { return engine::PlayerPrefs::GetInt(key, value); }

void GUIPreferences::SetLong(const std::string& key, std::int64_t value) {
  engine::PlayerPrefs::SetString(key, std::to_string(value));
}

std::optional<std::int64_t> GUIPreferences::ParseLong(const std::string& text) {
  std::int64_t value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first != last && *first == '+') ++first;  // a leading plus sign is a decimal integer too
  // from_chars ignores the locale and skips no blanks. Comparing end with last rejects "12abc",
  // and a number beyond 64 bits comes back as an error in ec, not as a wrapped value.
  auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc{} || end != last || first == last) return std::nullopt;
  return value;
}

std::int64_t GUIPreferences::GetLong(const std::string& key, std::int64_t defaultValue) {
  // The default goes in as text and is parsed back, so an absent key takes the normal path and
  // logs no error.
  const std::string text = engine::PlayerPrefs::GetString(key, std::to_string(defaultValue));
  auto value = ParseLong(text);
  if (!value) {
    engine::Log::Error("GUIPreferences: \"" + text + "\" under " + key + " is not a 64-bit integer");
    return defaultValue;
  }
  return *value;
}

void GUIPreferences::SetBool(const std::string& key, bool v) { engine::PlayerPrefs::SetInt(key, v ? 1 : 0); }
bool GUIPreferences::GetBool(const std::string& key, bool v) {
  return engine::PlayerPrefs::GetInt(key, v ? 1 : 0) == 1;
}

std::string GUIPreferences::FormatDate(engine::DateTime value) {
  const int hour = value.Hour();
  // Hour 0 becomes 12 (AM), 12 stays 12 (PM) and 21 becomes 9 (PM).
  const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%d/%d/%04d %d:%02d:%02d %s", value.Month(), value.Day(), value.Year(), hour12,
                value.Minute(), value.Second(), hour < 12 ? "AM" : "PM");
  return buffer;
}

std::optional<engine::DateTime> GUIPreferences::ParseDate(const std::string& text) {
  std::size_t pos = 0;
  int month, day, year, hour, minute, second;
  // The chain stops at the first mismatch, so the six numbers are read further down only when each
  // of them was set.
  if (!ReadNumber(text, pos, 1, 2, month) || !Expect(text, pos, '/') || !ReadNumber(text, pos, 1, 2, day) ||
      !Expect(text, pos, '/') || !ReadNumber(text, pos, 4, 4, year) || !Expect(text, pos, ' ') ||
      !ReadNumber(text, pos, 1, 2, hour) || !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, 2, minute) ||
      !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, 2, second) || !Expect(text, pos, ' '))
    return std::nullopt;
  // The whole rest of the text has to be the marker, which also rejects trailing characters.
  const std::string marker = text.substr(pos);
  if (marker != "AM" && marker != "PM") return std::nullopt;
  // The month is checked before DaysInMonth is called, because the order of the tests guards its
  // table index.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 1 || hour > 12 ||
      minute > 59 || second > 59)
    return std::nullopt;
  // The modulo turns 12 into 0 before the afternoon is added: 12 AM gives 0, 12 PM gives 12, 9 PM
  // gives 21.
  const int hour24 = (hour % 12) + (marker == "PM" ? 12 : 0);
  return engine::DateTime::FromParts(year, month, day, hour24, minute, second);
}

void GUIPreferences::SetDate(const std::string& key, engine::DateTime value) {
  engine::PlayerPrefs::SetString(key, FormatDate(value));
}

engine::DateTime GUIPreferences::GetDate(const std::string& key, engine::DateTime defaultValue) {
  const std::string text = engine::PlayerPrefs::GetString(key, "");
  if (text.empty()) return defaultValue;
  auto value = ParseDate(text);
  if (!value) {
    engine::Log::Error("GUIPreferences: \"" + text + "\" under " + key + " is not a date");
    return defaultValue;
  }
  return *value;
}

void GUIPreferences::DeleteKey(const std::string& key) { engine::PlayerPrefs::DeleteKey(key); }
void GUIPreferences::DeleteKeys(const std::vector<std::string>& keys) {
  for (const auto& key : keys) engine::PlayerPrefs::DeleteKey(key);
}
bool GUIPreferences::HasKey(const std::string& key) { return engine::PlayerPrefs::HasKey(key); }
// This empties the whole store, including the coins, levels and gift record that other classes
// write to it directly.
void GUIPreferences::Clear() { engine::PlayerPrefs::DeleteAll(); }
void GUIPreferences::Save() { engine::PlayerPrefs::Save(); }

}  // namespace game

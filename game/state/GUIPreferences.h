#pragma once
// A typed front of the preference store: 64-bit integers, booleans and date-times on top of the
// store's int, float and string entries. Dates are kept in one fixed, culture-independent text
// form: month/day/year h:mm:ss AM|PM ("3/7/2024 9:05:01 PM"), local wall-clock time, no zone.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"

namespace game {

class GUIPreferences {
 public:
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& value = "");
  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float value = 0);
  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int value = 0);
  static void SetLong(const std::string& key, std::int64_t value);
  // A stored text that is not a decimal 64-bit integer gives defaultValue, with an error line.
  static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue = 0);
  static void SetBool(const std::string& key, bool v);
  // True only when the entry holds exactly 1; an absent entry reads as v.
  static bool GetBool(const std::string& key, bool v = false);
  static void SetDate(const std::string& key, engine::DateTime value);
  // Absent or empty: defaultValue. A text that is not in the date form gives defaultValue too,
  // with an error line (only the game's own writes fill these keys).
  static engine::DateTime GetDate(const std::string& key, engine::DateTime defaultValue);
  static void DeleteKey(const std::string& key);
  static void DeleteKeys(const std::vector<std::string>& keys);
  static bool HasKey(const std::string& key);
  static void Clear();
  static void Save();

  // The date text form, both ways; fractions of a second are dropped.
  static std::string FormatDate(engine::DateTime value);
  static std::optional<engine::DateTime> ParseDate(const std::string& text);
  static std::optional<std::int64_t> ParseLong(const std::string& text);
};

}  // namespace game

#pragma once
// Translated texts as the screens show them: shaped for right-to-left display when the content is
// Arabic, and numbers put into "{0}" texts, or, for Arabic, joined to the shaped text with a blank
// (shaping would reorder a number formatted into the text).

#include <string>

namespace game {

class ScreenTexts {
 public:
  // The interface texts have been read from the language file (true without a dictionary).
  static bool Ready();
  // The text shaped when the content is Arabic, as it is otherwise.
  static std::string Localized(const std::string& text);
  // The same for a text that language files written before it lack: english stands in for it.
  static std::string LocalizedOr(const std::string& text, const std::string& english);
  // A "{0}" text with value in it; for Arabic, value, a blank and the shaped text.
  static std::string WithNumber(const std::string& format, const std::string& value);
  // "Level 12" in the content language.
  static std::string LevelCaption(int level);
  static std::string ReplaceAll(std::string text, const std::string& what, const std::string& with);
};

}  // namespace game

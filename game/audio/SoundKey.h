/*
 * Gives the clip names that the audio code appends to "AudioClip/", and the kinds of interface
 * click that SoundManager turns into one of those clips. Callers pass the constants as plain
 * strings, so changing a value changes which resource is loaded.
 */
#pragma once
// The names of the game's sounds under "AudioClip/".

namespace game {

struct SoundKey {
  static constexpr const char* background = "bgm";
  static constexpr const char* play = "gotoplay";
  static constexpr const char* click = "click";
  // This key and the next name the same clip, so SoundManager, which caches by name, loads it once
  // for both.
  static constexpr const char* letter_x = "slide";
  static constexpr const char* unletter_x = "slide";
  static constexpr const char* shuffle = "refresh";
  static constexpr const char* daily = "dailyreward";
  static constexpr const char* open = "openbox";
  static constexpr const char* word_right = "game_word_right";
  static constexpr const char* word_wrong = "game_word_wrong";
  static constexpr const char* word_already = "game_word_already";
  static constexpr const char* word_bonus = "game_word_bonus";
  static constexpr const char* hint = "gamehint";
  static constexpr const char* win = "gamewin";
  static constexpr const char* welldone = "great";
  static constexpr const char* coin = "coin";
  static constexpr const char* coindone = "coindone";
};

// NOLINTNEXTLINE(readability-identifier-naming): the names are the sound keys
enum class UIAFX : int { buy_click = 0, close_click = 1, ui_click = 2, play_click = 3, next_click = 4 };

}  // namespace game

#pragma once
// The keys of the interface texts every language file carries, in the order the content tool
// writes them. The game reads them into GameData's fields; the content tool checks and writes
// the files from them. Header-only: the tool does not link the game.

#include <string>
#include <vector>

namespace game {

inline const std::vector<std::string>& InterfaceTextKeys() {
  static const std::vector<std::string> keys = {
      "play",
      "level_x",
      "comming_soon",
      "daily_reward",
      "pick_your_gift",
      "congratulation",
      "collect",
      "brilliance",
      "settings",
      "music",
      "sound",
      "notifications",
      "privacy_policy",
      "contact_us",
      "support",
      "not_delete",
      "shop",
      "remove_ads",
      "more",
      "hot",
      "best",
      "video_coins",
      "watch",
      "first_word_1",
      "first_word_2",
      "next",
      "notification1",
      "notification2",
      "notification3",
      "chapter_complete",
      "collect_x",
      "bonus_words_title",
      "bonus_words_content",
      "wrong_word_length",
      "bonus_found_guide",
      "got_it",
      "bonus_word_already_found",
      "rate_content",
      "rate_us",
      "sale",
      "first_word",
      "second_word",
      "you_need_more_coins",
      "chapter_guide",
      "remove_ads_offer",
      "ad_label",
      "house_ad",
      "video_ad",
      "house_ad_chapters_title",
      "house_ad_chapters_body",
      "house_ad_gift_title",
      "house_ad_gift_body",
      "house_ad_bonus_title",
      "house_ad_bonus_body",
      "house_ad_play",
      "house_ad_video",
      "house_ad_banner",
      "video_reward_earned",
      "video_close_forgoes",
      "video_watch_to_end",
      "keyboard_title",
      "key_type_word",
      "key_submit",
      "key_take_back",
      "key_drop_word",
      "key_hint",
      "key_shuffle",
      "key_bonus",
      "key_settings",
      "key_fullscreen",
      "key_help",
      "no_video",
  };
  return keys;
}

}  // namespace game

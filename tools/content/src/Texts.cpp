#include "tools/content/src/Texts.h"

#include <nlohmann/json.hpp>

namespace tools::content {

const std::vector<std::string>& TextKeys() {
  static const std::vector<std::string> keys = {"play",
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
                                                "no_video"};
  return keys;
}

std::set<std::string> Placeholders(std::string_view text) {
  std::set<std::string> out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') continue;
    std::size_t j = i + 1;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    if (j > i + 1 && j < text.size() && text[j] == '}') out.insert(std::string(text.substr(i, j - i + 1)));
  }
  return out;
}

MergeResult MergeTexts(std::string_view translatedJson, const std::string& firstWord, const std::string& secondWord) {
  MergeResult result;
  auto doc = nlohmann::json::parse(translatedJson, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    result.error = "not a JSON object";
    return result;
  }
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& key : TextKeys()) {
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

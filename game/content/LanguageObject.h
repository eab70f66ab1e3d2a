#pragma once
// Fills a screen's fixed labels with the interface texts of the content language, once, the
// first time the screen becomes active (after the dictionary has published the texts and the
// configuration is ready, since one label carries the chapter reward). Labels left empty by the
// screen are skipped.

#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace game {

class LanguageObject : public engine::Component {
 public:
  engine::Text* obj_daily_reward = nullptr;
  engine::Text* obj_pick_your_gift = nullptr;
  engine::Text* obj_collect = nullptr;
  engine::Text* obj_brilliance_home = nullptr;
  engine::Text* obj_brilliance_complete = nullptr;
  engine::Text* obj_settings = nullptr;
  engine::Text* obj_music = nullptr;
  engine::Text* obj_sound = nullptr;
  engine::Text* obj_notifications = nullptr;
  engine::Text* obj_privacy_policy = nullptr;
  engine::Text* obj_contact_us = nullptr;
  engine::Text* obj_shop = nullptr;
  engine::Text* obj_remove_ads_shop = nullptr;
  engine::Text* obj_remove_ads_shop_sale = nullptr;
  engine::Text* obj_remove_ads_sale = nullptr;
  engine::Text* obj_more_20 = nullptr;
  engine::Text* obj_more_30 = nullptr;
  engine::Text* obj_more_50 = nullptr;
  engine::Text* obj_hot = nullptr;
  engine::Text* obj_best = nullptr;
  engine::Text* obj_next = nullptr;
  engine::Text* obj_chapter_complete = nullptr;
  engine::Text* obj_collect_x = nullptr;
  engine::Text* obj_bonus_words_title = nullptr;
  engine::Text* obj_bonus_words_content = nullptr;
  engine::Text* obj_rate_content = nullptr;
  engine::Text* obj_rate_us = nullptr;
  engine::Text* obj_sale_on_sale = nullptr;
  engine::Text* obj_sale_on_shop = nullptr;
  engine::Text* obj_need_more_coins = nullptr;

  void OnEnable() override;
  void OnDisable() override;
  // Writes every label now.
  void FillLabels();
  bool Filled() const { return filled_; }

 private:
  engine::Routine FillWhenReady();
  bool filled_ = false;
  bool waiting_ = false;
};

}  // namespace game

#pragma once
// The player's three switches: sound effects, music and reminder notifications. All start on.

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/SingleInstance.h"

namespace game {

class GameSetting : public engine::SingleInstance<GameSetting> {
 public:
  static inline const std::string SoundSettingKey = "quillmere_sound_setting";
  static inline const std::string MusicSettingKey = "quillmere_music_setting";
  static inline const std::string NotificationSettingKey = "notification_setting";
  static inline const std::string Sound = "Sound";
  static inline const std::string Music = "Music";
  static inline const std::string Notification = "Notification";

  // (name, value), after the switch was stored.
  engine::Signal<GameSetting, std::string, bool> SettingChange;

  bool SoundOn() const;
  void SetSoundOn(bool value);
  bool MusicOn() const;
  void SetMusicOn(bool value);
  bool NotificaitonOn() const;
  void SetNotificaitonOn(bool value);
};

}  // namespace game

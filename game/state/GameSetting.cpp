/*
 * Switch values go straight through GUIPreferences on each call, with no copy held here, and a
 * switch never stored reads as on. Setting the value a switch already has still writes and raises
 * SettingChange, so handlers must tolerate repeats.
 */
#include "game/state/GameSetting.h"

#include "game/state/GUIPreferences.h"

namespace game {

bool GameSetting::SoundOn() const { return GUIPreferences::GetBool(SoundSettingKey, true); }
void GameSetting::SetSoundOn(bool value) {
  GUIPreferences::SetBool(SoundSettingKey, value);
  SettingChange.Raise(Sound, value);
}

bool GameSetting::MusicOn() const { return GUIPreferences::GetBool(MusicSettingKey, true); }
void GameSetting::SetMusicOn(bool value) {
  GUIPreferences::SetBool(MusicSettingKey, value);
  SettingChange.Raise(Music, value);
}

bool GameSetting::NotificaitonOn() const { return GUIPreferences::GetBool(NotificationSettingKey, true); }
void GameSetting::SetNotificaitonOn(bool value) {
  GUIPreferences::SetBool(NotificationSettingKey, value);
  SettingChange.Raise(Notification, value);
}

}  // namespace game

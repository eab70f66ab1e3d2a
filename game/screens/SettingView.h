#pragma once
// The settings page's contents: the sound, music and notification switches follow GameSetting
// (a change from anywhere moves them), the privacy policy and the support mail. A button whose
// address is not set is hidden rather than left doing nothing.
//
// Scene data: soundBtn, musicBtn, NotificationBtn, privacyBtn, supportBtn.

#include <string>

#include "engine/scene/Component.h"

namespace engine {
class View;
}

namespace game {

class UISwitchButton;

class SettingView : public engine::Component {
 public:
  UISwitchButton* soundBtn = nullptr;
  UISwitchButton* musicBtn = nullptr;
  UISwitchButton* NotificationBtn = nullptr;
  engine::View* privacyBtn = nullptr;
  engine::View* supportBtn = nullptr;

  void OnEnable() override;

  void ChangeSound();
  void ChangeMusic();
  void ChangeNotification();
  void OpenShop();  // the privacy policy
  void GetSupport();

 private:
  void OnSettingChange(std::string name, bool value);
  void Refresh();
};

}  // namespace game

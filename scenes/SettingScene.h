#pragma once
// The settings page, built into the shell's "Setting" holder: a shade, a white card with the
// title, three switch rows (sound, music, notifications), the privacy-policy and contact buttons,
// and a close button.

namespace game {
class SettingView;
class SettingViewController;
class UISwitchButton;
}  // namespace game

namespace engine {
class View;
}

namespace scenes {

struct ShellViews;

struct SettingPageViews {
  engine::View* page = nullptr;  // UIViewController::settingPage, inactive until opened
  game::SettingView* view = nullptr;
  game::SettingViewController* controller = nullptr;
  engine::View* soundSwitch = nullptr;  // the tappable switches
  engine::View* musicSwitch = nullptr;
  engine::View* notificationSwitch = nullptr;
  engine::View* privacyButton = nullptr;
  engine::View* supportButton = nullptr;
  engine::View* closeButton = nullptr;
};

SettingPageViews BuildSettingPage(const ShellViews& shell);

}  // namespace scenes

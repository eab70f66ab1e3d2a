/*
 * Connects the settings page's buttons to GameSetting and ExternalPages. Enabling the page loads
 * the stored states into the switches and then listens for changes. A tap only flips the stored
 * value; the switch itself moves when the change event reaches OnSettingChange, so page and
 * setting stay in one direction of flow.
 */
#include "game/screens/SettingView.h"

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "game/screens/ExternalPages.h"
#include "game/screens/SettingViewController.h"
#include "game/state/GameSetting.h"
#include "game/ui/UISwitchButton.h"

namespace game {
namespace {

// A button without an address is not offered: no dead tap.
void Available(engine::View* button, bool available) {
  if (button) button->SetActive(available);
}

}  // namespace

void SettingView::OnEnable() {
  // Loads the present values first, because the event subscribed to below reports only later
  // changes.
  Refresh();
  if (auto* setting = GameSetting::Instance())
    WhileEnabled(setting->SettingChange.Add(this, &SettingView::OnSettingChange));
  Available(privacyBtn, ExternalPages::HasPrivacyPolicy());
  Available(supportBtn, ExternalPages::HasSupportMail());
}

void SettingView::Refresh() {
  auto* setting = GameSetting::Instance();
  if (!setting) return;
  if (soundBtn) soundBtn->SetButtonState(setting->SoundOn());
  if (musicBtn) musicBtn->SetButtonState(setting->MusicOn());
  if (NotificationBtn) NotificationBtn->SetButtonState(setting->NotificaitonOn());
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the signature is the setting event's
void SettingView::OnSettingChange(std::string name, bool value) {
  // Each switch is optional, so an event for one that the scene leaves unset is ignored.
  if (name == GameSetting::Sound && soundBtn) soundBtn->SetButtonState(value);
  if (name == GameSetting::Music && musicBtn) musicBtn->SetButtonState(value);
  if (name == GameSetting::Notification && NotificationBtn) NotificationBtn->SetButtonState(value);
}

void SettingView::ChangeSound() {
  if (auto* s = GameSetting::Instance()) s->SetSoundOn(!s->SoundOn());
}

void SettingView::ChangeMusic() {
  if (auto* s = GameSetting::Instance()) s->SetMusicOn(!s->MusicOn());
}

void SettingView::ChangeNotification() {
  if (auto* s = GameSetting::Instance()) s->SetNotificaitonOn(!s->NotificaitonOn());
}

void SettingView::OpenShop() { ExternalPages::OpenPrivacyPolicy(); }

void SettingView::GetSupport() {
  // CloseView ignores the call while the page is still opening or already closing; the mail is
  // started in either case.
  if (auto* page = SettingViewController::Instance()) page->CloseView();
  ExternalPages::SendSupportMail();
}

}  // namespace game

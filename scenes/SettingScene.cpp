/*
 * Builds the settings page under the shell's "Setting" holder and wires its controls. SwitchRow
 * lays out one row and hands its switch component back through a pointer into SettingView, while
 * BuildSettingPage binds the clicks: the switches and the two pills call SettingView, the close
 * button calls SettingViewController. The page root is created inactive and carries both
 * components, so their fields are filled before it is first opened. The shell has to exist first,
 * because it supplies the holder and the controller that receives the finished page.
 */
#include "scenes/SettingScene.h"

#include <string>

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "game/audio/AFXButton.h"
#include "game/screens/ScreenTexts.h"
#include "game/screens/SettingView.h"
#include "game/screens/SettingViewController.h"
#include "game/shell/UIViewController.h"
#include "game/state/GameData.h"
#include "game/ui/UISwitchButton.h"
#include "game/ui/UIViewButton.h"
#include "scenes/ShellScene.h"
#include "scenes/Theme.h"

namespace scenes {
namespace {

using engine::Color;
using engine::View;

const Color kOn = Color::FromBytes(0x3c, 0xc0, 0x5a);
// The off colour is a dark tint at 18% alpha, so the white card shows through it.
const Color kOff{0.13f, 0.14f, 0.21f, 0.18f};

std::string Text(const std::string& t) { return game::ScreenTexts::Localized(t); }

// One row: icon, label and a switch at the right; returns the switch (the tappable part).
View* SwitchRow(View* card, const std::string& name, float y, const std::string& icon, const std::string& label,
                game::UISwitchButton** out) {
  // y is measured from the card's top edge, so it is negative. The callers step by 150 (-260,
  // -410, -560), which leaves 20 between rows 130 high.
  View* row = theme::Node(name, card, {0.5f, 1}, {0, y}, {820, 130});
  // An empty icon name leaves out the picture but not its space, so the label still lines up with
  // the other rows.
  if (!icon.empty()) theme::Picture(theme::Node("Icon", row, {0, 0.5f}, {50, 0}, {90, 90}), icon, theme::kInk);
  View* labelView = theme::Node("Label", row, {0, 0.5f}, {330, 0}, {440, 110});
  auto* text = theme::Label(labelView, 56, theme::kInk, true, Color::Clear());
  text->SetAlignment(engine::TextAnchor::MiddleLeft);
  text->SetText(Text(label));

  View* sw = theme::Node("Switch", row, {1, 0.5f}, {-100, 0}, {190, 96});
  // The track is made fully transparent a few lines below. The visible colour comes from the On
  // and Off fills lying over it.
  auto* track = theme::RoundedPanel(sw, kOn, 48, true);
  View* on = theme::Fill("On", sw);
  theme::RoundedPanel(on, kOn, 48);
  View* off = theme::Fill("Off", sw);
  theme::RoundedPanel(off, kOff, 48);
  track->SetColor(Color::Clear());
  // The knob rests at x 47 or -47. With its half width of 42 it reaches 89 of the track's 95,
  // leaving a margin of 6 at either end. Change the offsets together with the sizes.
  View* knob = theme::Node("Knob", sw, {0.5f, 0.5f}, {47, 0}, {84, 84});
  theme::Shape(knob, engine::ImageShape::Circle, theme::kWhite);
  auto* button = sw->AddComponent<game::UISwitchButton>();
  button->xiaobaidian = knob;
  button->onPosition = {47, 0};
  button->offPosition = {-47, 0};
  // The two text fields receive the coloured fills; there is no lettering on the switch.
  button->onText = on;
  button->offText = off;
  // The click list stays empty here. BuildSettingPage fetches this Button from the returned view,
  // so it must sit on the switch itself and not on the row.
  sw->AddComponent<engine::Button>();
  sw->AddComponent<game::UIViewButton>();
  sw->AddComponent<game::AFXButton>();
  *out = button;
  return sw;
}

}  // namespace

// Returns a struct of null pointers when the holder or the controller is missing. Call it once per
// shell: another call would add a second page to the holder and point settingPage at that one.
SettingPageViews BuildSettingPage(const ShellViews& shell) {
  SettingPageViews out;
  if (!shell.pages.setting || !shell.viewController) return out;
  View* page = View::Create("SettingPage", shell.pages.setting);
  // Switched off before any component is added, so that nothing wakes while its fields are still
  // null.
  page->SetActive(false);
  page->Stretch();
  auto* group = page->AddComponent<engine::CanvasGroup>();
  View* shade = theme::Fill("Shade", page);
  auto* shadeImage = theme::Shape(shade, engine::ImageShape::Rect, Color{0, 0, 0, 0.8f}, true);

  View* card = theme::Node("Card", page, {0.5f, 0.5f}, {0, 0}, {940, 1180});
  theme::DropShadow(card, 48);
  theme::RoundedPanel(card, theme::kPanelLight, 48, true);
  View* title = theme::Node("Title", card, {0.5f, 1}, {0, -100}, {700, 120});
  theme::Label(title, 76, theme::kInk, true, Color::Clear())->SetText(Text(game::GameData::language_settings));

  // The view must exist before the rows, since SwitchRow writes straight into its soundBtn,
  // musicBtn and NotificationBtn fields.
  auto* view = page->AddComponent<game::SettingView>();
  out.soundSwitch = SwitchRow(card, "Sound", -260, "ui/sound", game::GameData::language_sound, &view->soundBtn);
  out.musicSwitch = SwitchRow(card, "Music", -410, "ui/music", game::GameData::language_music, &view->musicBtn);
  out.notificationSwitch =
      SwitchRow(card, "Notification", -560, "", game::GameData::language_notifications, &view->NotificationBtn);
  out.soundSwitch->GetComponent<engine::Button>()->onClick.Add(view, &game::SettingView::ChangeSound);
  out.musicSwitch->GetComponent<engine::Button>()->onClick.Add(view, &game::SettingView::ChangeMusic);
  out.notificationSwitch->GetComponent<engine::Button>()->onClick.Add(view, &game::SettingView::ChangeNotification);

  // Both pills hang from the card's bottom edge, at 360 and 180. They are 140 high, so 40 stays
  // free between them.
  auto privacy = theme::MakePill(card, "PrivacyButton", {0.5f, 0}, {0, 360}, {720, 140}, theme::kWhite, theme::kInk, "",
                                 theme::kGold, 52);
  privacy.label->SetText(Text(game::GameData::language_privacy_policy));
  privacy.button->onClick.Add(view, &game::SettingView::OpenShop);
  privacy.view->AddComponent<game::AFXButton>();
  auto support = theme::MakePill(card, "SupportButton", {0.5f, 0}, {0, 180}, {720, 140}, theme::kGold, theme::kInk, "",
                                 theme::kGold, 52);
  support.label->SetText(Text(game::GameData::language_contact_us));
  support.button->onClick.Add(view, &game::SettingView::GetSupport);
  support.view->AddComponent<game::AFXButton>();
  view->privacyBtn = privacy.view;
  view->supportBtn = support.view;

  auto* controller = page->AddComponent<game::SettingViewController>();
  auto close = theme::MakeRoundButton(card, "CloseButton", {1, 1}, {-30, -30}, 110, "ui/close");
  close.button->onClick.Add(controller, &game::SettingViewController::CloseView);
  // Closing has its own sound; the other buttons keep the AFXButton default.
  close.view->AddComponent<game::AFXButton>()->UIAFXType = game::UIAFX::close_click;
  controller->BackgroundShadow = shadeImage;
  controller->viewCanvas = group;

  shell.viewController->settingPage = page;
  out.page = page;
  out.view = view;
  out.controller = controller;
  out.privacyButton = privacy.view;
  out.supportButton = support.view;
  out.closeButton = close.view;
  return out;
}

}  // namespace scenes

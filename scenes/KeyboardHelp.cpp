/*
 * Builds the keyboard help card and hands its rows to the KeyboardShortcuts component on the same
 * root. One static table supplies the key names, the action texts and the availability checks;
 * BuildKeyboardHelp turns each entry into a row of two labels and gives the pair to the component
 * in table order. The component sits on the root and not on the card, so the card can be switched
 * off while the component stays on an active view.
 */
#include "scenes/KeyboardHelp.h"

#include <string>
#include <vector>

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "game/content/BackgroundControl.h"
#include "game/screens/ScreenTexts.h"
#include "game/shell/KeyboardShortcuts.h"
#include "game/state/GameData.h"
#include "scenes/Theme.h"

namespace scenes {
namespace {

using engine::View;
using game::KeyboardShortcuts;

// One shortcut as the card lists it. The action is a pointer to the static text, not a copy, so
// the table can be made once and still yield the text that is loaded when the card is built.
struct Line {
  const char* key;
  const std::string* action;  // the translated text
  const char* english;        // where the language file has none
  bool (*available)();        // nullptr: always
};

using D = game::GameData;

// The order players read them in: playing first, then the screens, then the window.
const std::vector<Line>& Lines() {
  // Made on the first call and kept for the run, so callers may hold the reference. The lambda for
  // F11 captures nothing and therefore converts to the plain function pointer that available
  // needs.
  static const std::vector<Line> lines = {
      {"A-Z", &D::language_key_type_word, "type a word from the wheel", nullptr},
      {"Enter", &D::language_key_submit, "submit the word", nullptr},
      {"Backspace", &D::language_key_take_back, "take the last letter back", nullptr},
      {"Esc", &D::language_key_drop_word, "drop the word / go back", nullptr},
      {"F2", &D::language_key_hint, "hint", &KeyboardShortcuts::HintAvailable},
      {"Space", &D::language_key_shuffle, "shuffle the wheel", &KeyboardShortcuts::ShuffleAvailable},
      {"F3", &D::language_key_bonus, "bonus words", &KeyboardShortcuts::BonusListAvailable},
      {"F4", &D::language_key_settings, "settings", &KeyboardShortcuts::SettingsAvailable},
      {"F11", &D::language_key_fullscreen, "fullscreen", [] { return KeyboardShortcuts::Windowed(); }},
      {"F1 / ?", &D::language_key_help, "this help", nullptr},
  };
  return lines;
}

constexpr int kHelpLayer = 900;  // over the play screen and the pop-ups, under the ad and purchase layers
constexpr float kRowHeight = 92;
constexpr float kCardWidth = 900;

}  // namespace

// The language texts and is_ar_language must be set before this runs, because the labels and their
// sides are chosen here once.
View* BuildKeyboardHelp(View* parent) {
  View* root = View::Create("KeyboardShortcuts", parent);
  root->Stretch();
  theme::OwnLayer(root, kHelpLayer);
  auto* shortcuts = root->AddComponent<KeyboardShortcuts>();

  // The card is the full-screen dimmer and the visible panel is its child, so switching the card
  // off hides both.
  View* card = theme::Fill("HelpCard", root);
  // The dimmed screen takes every press, so nothing behind the card reacts.
  theme::Shape(card, engine::ImageShape::Rect, {0, 0, 0, 0.55f}, true);
  const auto& lines = Lines();
  // Right-to-left content reads the card from the right: the key there, its action to its left.
  const bool rtl = game::BackgroundControl::is_ar_language;
  const auto along = rtl ? engine::TextAnchor::MiddleRight : engine::TextAnchor::MiddleLeft;
  // Ten rows give 200 + 92 * 10 = 1120. The rows start 160 below the top and end at 160 + 920 =
  // 1080, which leaves a margin of 40 under the last one.
  const float height = 200 + kRowHeight * static_cast<float>(lines.size());
  View* panel = View::Create("Panel", card);
  panel->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  panel->SetPivot({0.5f, 0.5f});
  panel->SetSizeDelta({kCardWidth, height});
  theme::RoundedPanel(panel, {0.06f, 0.07f, 0.12f, 0.94f}, 40, true);

  View* title = View::Create("Title", panel);
  title->SetAnchors({0, 1}, {1, 1});
  title->SetPivot({0.5f, 1});
  title->SetSizeDelta({-80, 120});
  title->SetAnchoredPosition({0, -30});
  theme::Label(title, 60)->SetText(game::ScreenTexts::LocalizedOr(D::language_keyboard_title, "Keyboard"));

  for (std::size_t i = 0; i < lines.size(); ++i) {
    View* row = View::Create(std::string("Row") + std::to_string(i), panel);
    row->SetAnchors({0, 1}, {1, 1});
    row->SetPivot({0.5f, 1});
    row->SetSizeDelta({-100, kRowHeight});
    // Each row hangs from the panel's top edge: row 3 starts at -160 - 276 = -436.
    row->SetAnchoredPosition({0, -160 - kRowHeight * static_cast<float>(i)});
    View* key = View::Create("Key", row);
    key->Stretch();
    // The key takes 34% of the row and the action 64%, with 2% between them; right-to-left mirrors
    // the same shares.
    key->SetAnchors(rtl ? engine::Vec2{0.66f, 0} : engine::Vec2{0, 0},
                    rtl ? engine::Vec2{1, 1} : engine::Vec2{0.34f, 1});
    auto* keyText = theme::Label(key, 44);
    keyText->SetText(lines[i].key);
    keyText->SetAlignment(along);
    View* action = View::Create("Action", row);
    action->Stretch();
    action->SetAnchors(rtl ? engine::Vec2{0, 0} : engine::Vec2{0.36f, 0},
                       rtl ? engine::Vec2{0.64f, 1} : engine::Vec2{1, 1});
    auto* actionText = theme::Label(action, 44, theme::kWhite, false);
    actionText->SetText(game::ScreenTexts::LocalizedOr(*lines[i].action, lines[i].english));
    actionText->SetAlignment(along);
    // A long translation shrinks from 44 down to 28 to fit its column.
    actionText->SetBestFit(true);
    actionText->SetMinFontSize(28);
    KeyboardShortcuts::Row r;
    r.key = keyText;
    r.action = actionText;
    // Without a check in the table, the row keeps its own default.
    if (lines[i].available) r.available = lines[i].available;
    shortcuts->rows.push_back(r);
  }
  shortcuts->card = card;
  card->SetActive(false);
  return root;
}

}  // namespace scenes

/*
 * Polls the keys in Update and passes them on to the main view controller. Availability is worked
 * out afresh from the presented screen's state machine and the pages that exist, both when a key
 * is pressed and when the card's rows are coloured. While the card is up, Update returns before it
 * looks at a shortcut.
 */
#include "game/shell/KeyboardShortcuts.h"

#include "engine/draw/Drawables.h"
#include "engine/input/Input.h"
#include "engine/scene/View.h"
#include "game/shell/ApplicationSceneManager.h"
#include "game/shell/ToolbarInterfaces.h"
#include "game/shell/UIViewController.h"

namespace game {
namespace {

// The state machine's own interfaces tell which actions its screen offers, so the cast is the
// test. With no screen presented the cast gives null and the answer is false.
template <typename T>
bool Presenting() {
  auto* manager = ApplicationSceneManager::Instance();
  return manager && dynamic_cast<T*>(manager->PresentingSceneFSM()) != nullptr && !manager->isLevelCompleted;
}

const engine::Color kAvailable{1, 1, 1, 1};
const engine::Color kGreyed{1, 1, 1, 0.35f};

}  // namespace

bool KeyboardShortcuts::HintAvailable() { return Presenting<IHint>(); }
bool KeyboardShortcuts::ShuffleAvailable() { return Presenting<IShuffle>(); }

bool KeyboardShortcuts::BonusListAvailable() {
  auto* ui = UIViewController::Instance();
  return ui && ui->BonusWordDictionaryPage && Presenting<IBonusWords>();
}

bool KeyboardShortcuts::SettingsAvailable() {
  auto* ui = UIViewController::Instance();
  return ui && ui->settingPage;
}

void KeyboardShortcuts::Awake() {
  if (card) card->SetActive(false);
}

bool KeyboardShortcuts::Showing() const { return card && card->ActiveSelf(); }

void KeyboardShortcuts::Show() {
  if (!card) return;
  // Colours are set before the card appears; Update does not refresh them while it stays open.
  Refresh();
  card->SetActive(true);
}

void KeyboardShortcuts::Hide() {
  if (card) card->SetActive(false);
}

void KeyboardShortcuts::Refresh() {
  for (const auto& row : rows) {
    // The empty check comes first because calling an empty std::function throws.
    const bool on = !row.available || row.available();
    if (row.key) row.key->SetColor(on ? kAvailable : kGreyed);
    if (row.action) row.action->SetColor(on ? kAvailable : kGreyed);
  }
}

void KeyboardShortcuts::Update() {
  using engine::Input;
  using engine::Key;
  // The question mark is sought in the typed text because its key differs between keyboard
  // layouts.
  const bool help = Input::GetKeyDown(Key::F1) || Input::inputString().find('?') != std::string::npos;
  if (Showing()) {
    // The card is on top: its keys close it, and nothing behind it acts meanwhile.
    if (help || Input::GetKeyDown(Key::Back)) {
      Input::UseKey(Key::Back);
      Hide();
    }
    return;
  }
  if (help) {
    Show();
    return;
  }
  auto* ui = UIViewController::Instance();
  if (!ui) return;
  if (Input::GetKeyDown(Key::F2) && HintAvailable()) ui->TakeTheHint();
  // Space is a shuffle only between words: while a word is typed it is part of the typing.
  if (Input::GetKeyDown(Key::Space) && !Input::TextEntry() && ShuffleAvailable()) ui->ShuffleWord();
  if (Input::GetKeyDown(Key::F3) && BonusListAvailable()) ui->CheckBonusWord();
  if (Input::GetKeyDown(Key::F4) && SettingsAvailable()) ui->OpenSettingPage();
}

}  // namespace game

#pragma once
// The desktop's keyboard shortcuts and their help card. F1 or "?" shows the card (and hides it
// again; Escape hides it too); F2 takes a hint and Space shuffles the wheel, as the toolbar's
// buttons do; F3 opens the bonus-word list and F4 the settings page once those pages exist; F11
// is the window's fullscreen key (the window handles it; the card only lists it). A shortcut whose
// action is not there right now (no play screen, no such page, no window) is shown greyed and its
// key does nothing.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/SingleInstance.h"

namespace engine {
class Text;
class View;
}  // namespace engine

namespace game {

class KeyboardShortcuts : public engine::SingleInstance<KeyboardShortcuts> {
 public:
  // One line of the card: the key's name and what it does.
  struct Row {
    engine::Text* key = nullptr;
    engine::Text* action = nullptr;
    std::function<bool()> available;  // empty: always
  };
  engine::View* card = nullptr;  // the help card (starts hidden)
  std::vector<Row> rows;

  // Set by the desktop window: fullscreen is there to switch.
  static void SetWindowed(bool windowed) { windowed_ = windowed; }
  static bool Windowed() { return windowed_; }

  void Awake() override;
  void Update() override;

  bool Showing() const;
  void Show();
  void Hide();
  // The rows' looks from what is available now.
  void Refresh();

  // What each shortcut checks and does.
  static bool HintAvailable();
  static bool ShuffleAvailable();
  static bool BonusListAvailable();
  static bool SettingsAvailable();

 private:
  static inline bool windowed_ = false;
};

}  // namespace game

#pragma once
// The bonus word list page, built into the shell's "BonusWordDictionary" holder: a dimming layer,
// a card with the bonus icon, the found words in columns and a close button. Sets the view
// controller's BonusWordDictionaryPage; the page starts hidden.

#include <string>

namespace engine {
class View;
}

namespace game {
class BonusDictionaryViewController;
}

namespace scenes {

struct ShellViews;

inline const std::string kBonusWordItemPrefab = "Prefabs/BonusWordItem";

struct BonusWordListViews {
  engine::View* root = nullptr;  // the page ("BonusWordList")
  game::BonusDictionaryViewController* page = nullptr;
  engine::View* closeButton = nullptr;
  engine::View* words = nullptr;  // the items' container
};

BonusWordListViews BuildBonusWordList(const ShellViews& shell);

}  // namespace scenes

/*
 * Builds a snapshot of the running game as one JSON string, reading the singletons and the world
 * afresh on each call and keeping nothing between calls. A singleton that does not exist yet gives
 * a default value or a left-out key instead of a failure. The screen name and the words come from
 * game state, while wheel and button positions come from live views and pass through one helper
 * that turns world coordinates into canvas ones.
 */
#include "app/WebProbe.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/draw/DrawList.h"
#include "engine/draw/Drawables.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/World.h"
#include "game/content/GameInfoHolder.h"
#include "game/content/TextCase.h"
#include "game/content/Utf16.h"
#include "game/play/LetterTray.h"
#include "game/play/PickupedLetterHandler.h"
#include "game/play/WordGestureReceiver.h"
#include "game/shell/ApplicationSceneManager.h"
#include "game/shell/SceneType.h"
#include "game/shell/UISceneStateMachine.h"
#include "game/state/GameData.h"

namespace app {

std::string WebProbeScreen() {
  auto* manager = game::ApplicationSceneManager::Instance();
  if (!manager || !manager->PresentingSceneFSM()) return "none";
  return game::SceneTypeName(manager->PresentingSceneFSM()->type);
}

std::string WebProbeJson(engine::World& world) {
  const engine::Vec2 screen = world.ScreenSize();
  // World y grows upwards and canvas y downwards, so y is flipped: on a screen 960 high, a point
  // at y 900 is reported at 60.
  auto place = [&](engine::Vec2 p) { return nlohmann::json{{"x", p.x}, {"y", screen.y - p.y}}; };
  nlohmann::json j;
  j["screen"] = WebProbeScreen();
  j["width"] = screen.x;
  j["height"] = screen.y;
  auto* holder = game::GameInfoHolder::Instance();
  const game::WordLevel* level = holder ? holder->currentLevel() : nullptr;
  j["level"] = level ? level->order : 0;
  std::vector<std::string> answers, found;
  if (level)
    for (const auto& item : level->puzzleItems) answers.push_back(game::ToUtf8(item.puzzle));
  std::vector<std::string> stored;
  if (auto* data = game::GameData::Instance()) {
    j["unlock_level"] = data->UnlockLevel();
    stored = game::GameData::stringToList(data->MatchLevelWordString());
    // Stored words that are not among this level's answers are dropped; with no level, answers is
    // empty and nothing counts as found.
    for (const auto& word : stored)
      if (std::find(answers.begin(), answers.end(), word) != answers.end()) found.push_back(word);
  }
  j["stored_found_answers"] = stored;
  // The word a guide asks for (level 1's tutorial accepts no other).
  auto* handler = game::PickupedLetterHandler::Instance();
  j["requested_word"] = handler ? game::ToUtf8(handler->RequestMatchWord) : std::string();
  j["answers"] = answers;
  j["found_answers"] = found;
  nlohmann::json wheel = nlohmann::json::array();
  if (auto* tray = game::LetterTray::Instance(); tray && tray->GetView()->ActiveInHierarchy())
    for (auto* v : tray->letterObjectRectTransforms)
      if (auto* r = v->GetComponent<game::WordGestureReceiver>()) {
        nlohmann::json slot = place(v->Position().xy());
        slot["letter"] = game::ToUtf8(std::u16string(1, game::ToUpperUnit(r->character)));
        wheel.push_back(slot);
      }
  j["wheel"] = wheel;
  // The buttons the pointer reaches at their centre, as the runner's dump lists them.
  nlohmann::json buttons = nlohmann::json::array();
  for (const auto& item : engine::BuildDrawList(world)) {
    auto* button = item.view->GetComponent<engine::Button>();
    if (!button || !button->interactable() || !button->isActiveAndEnabled() || !item.interactable) continue;
    const engine::Vec2 centre = item.view->LocalToWorld(item.view->LocalRect().center());
    if (centre.x < 0 || centre.y < 0 || centre.x > screen.x || centre.y > screen.y) continue;
    engine::View* hit = engine::PointerEvents::Raycast(world, centre);
    // The ray may hit a label or icon inside the button, so a descendant counts too; any other
    // view on top would take the tap, and the button is left out.
    if (!hit || !(hit == item.view || hit->IsChildOf(item.view))) continue;
    nlohmann::json b = place(centre);
    b["path"] = item.view->Path();
    buttons.push_back(b);
  }
  j["buttons"] = buttons;
  // Indent -1 keeps the text on one line. Invalid UTF-8 is replaced, where the default handler
  // would throw.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace app

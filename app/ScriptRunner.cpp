#include "app/ScriptRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/device/NativeBridge.h"
#include "engine/device/Notifications.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/Drawables.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/net/Http.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "game/content/GameInfoHolder.h"
#include "game/content/TextCase.h"
#include "game/content/Utf16.h"
#include "game/content/WordDictionary.h"
#include "game/monetization/AdManager.h"
#include "game/monetization/AdOverlay.h"
#include "game/play/LetterTray.h"
#include "game/play/WordGestureReceiver.h"
#include "game/shell/ApplicationSceneManager.h"
#include "game/shell/SceneType.h"
#include "game/shell/UISceneStateMachine.h"
#include "game/shell/UIViewController.h"
#include "game/state/GameData.h"
#include "platform/desktop/DesktopReminders.h"

namespace app {
namespace {

std::vector<std::string> Split(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

bool ParseSeconds(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end && *end == 0 && std::isfinite(out) && out >= 0 && out <= 24 * 3600;
}

}  // namespace

ScriptRunner::ScriptRunner(engine::World& world, std::ostream& out, Screenshot screenshot, bool realtime)
    : world_(world), out_(out), screenshot_(std::move(screenshot)), realtime_(realtime) {}

void ScriptRunner::SettleBackgroundWork() {
  // On the simulated clock, work on other threads (the dictionary's parse, web requests) would
  // look slow next to frames that take microseconds: let it finish in real time first, so that a
  // script sees a server that answers at once, and a quick parse, the same way every run.
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  for (;;) {
    auto* dictionary = game::WordDictionary::Instance();
    const bool parsing = dictionary && !dictionary->TablesPublished() && dictionarySettled_ < 10.0;
    const bool fetching = (engine::Http::Client() && engine::Http::Client()->Active() > 0) ||
                          (engine::NativeBridge::Get() && engine::NativeBridge::Get()->Busy());
    const double waited = std::chrono::duration<double>(Clock::now() - start).count();
    if ((!parsing && !fetching) || waited > 5.0) {
      if (parsing) dictionarySettled_ += waited;
      return;
    }
    if (parsing && !fetching && waited > 0.002) {
      dictionarySettled_ += waited;
      return;  // the publish happens in a frame: step one
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void ScriptRunner::Frames(int n) {
  for (int i = 0; i < n && !world_.QuitRequested(); ++i) {
    if (!realtime_) SettleBackgroundWork();
    if (realtime_) {
      std::this_thread::sleep_for(std::chrono::microseconds(16667));
      world_.Frame();
    } else {
      world_.Step(1.0 / 60.0);
    }
  }
}

void ScriptRunner::Wait(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }

int ScriptRunner::LetterCount() const {
  auto* tray = game::LetterTray::Instance();
  return tray ? static_cast<int>(tray->letterObjectRectTransforms.size()) : 0;
}

engine::Vec2 ScriptRunner::SlotCentre(int slot) const {
  auto* tray = game::LetterTray::Instance();
  return tray->letterObjectRectTransforms[static_cast<std::size_t>(slot)]->Position().xy();
}

bool ScriptRunner::SlotsForWord(const std::string& word, std::vector<int>& slots, std::string& error) const {
  auto* tray = game::LetterTray::Instance();
  if (!tray || !tray->GetView()->ActiveInHierarchy() || LetterCount() == 0) {
    error = "no wheel on the screen";
    return false;
  }
  const std::u16string wanted = game::ToUpper(game::ToUtf16(word));
  std::vector<bool> used(static_cast<std::size_t>(LetterCount()), false);
  std::u16string wheel;
  for (auto* v : tray->letterObjectRectTransforms)
    if (auto* r = v->GetComponent<game::WordGestureReceiver>()) wheel += r->character;
  for (char16_t c : wanted) {
    int found = -1;
    for (int i = 0; i < LetterCount() && found < 0; ++i) {
      auto* r =
          tray->letterObjectRectTransforms[static_cast<std::size_t>(i)]->GetComponent<game::WordGestureReceiver>();
      if (r && !used[static_cast<std::size_t>(i)] && game::ToUpperUnit(r->character) == c) found = i;
    }
    if (found < 0) {
      error = "the wheel \"" + game::ToUtf8(wheel) + "\" cannot spell " + word;
      return false;
    }
    used[static_cast<std::size_t>(found)] = true;
    slots.push_back(found);
  }
  return !slots.empty();
}

bool ScriptRunner::SwipeSlots(const std::vector<int>& slots, std::string& error) {
  for (int s : slots)
    if (s < 0 || s >= LetterCount()) {
      error = "no wheel letter in slot " + std::to_string(s);
      return false;
    }
  // One frame per step, jumping from letter to letter as a quick finger does.
  engine::Vec2 at = SlotCentre(slots.front());
  engine::Input::PointerDown(at);
  Frames(1);
  for (std::size_t i = 1; i < slots.size(); ++i) {
    at = SlotCentre(slots[i]);
    engine::Input::PointerMove(at);
    Frames(1);
  }
  engine::Input::PointerUp(at);
  Frames(2);
  return true;
}

bool ScriptRunner::Execute(const std::string& line, std::string& error) {
  auto words = Split(line);
  if (words.empty() || words[0][0] == '#') return true;
  const std::string& cmd = words[0];
  auto needArgs = [&](std::size_t n) {
    if (words.size() - 1 == n) return true;
    error = cmd + " takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s");
    return false;
  };
  if (cmd == "wait") {
    double s = 0;
    if (!needArgs(1)) return false;
    if (!ParseSeconds(words[1], s)) {
      error = "wait needs a number of seconds";
      return false;
    }
    Wait(s);
  } else if (cmd == "swipe") {
    if (!needArgs(1)) return false;
    std::vector<int> slots;
    if (!SlotsForWord(words[1], slots, error)) return false;
    return SwipeSlots(slots, error);
  } else if (cmd == "swipe-index") {
    if (words.size() < 2) {
      error = "swipe-index needs wheel slots";
      return false;
    }
    std::vector<int> slots;
    for (std::size_t i = 1; i < words.size(); ++i) {
      char* end = nullptr;
      long v = std::strtol(words[i].c_str(), &end, 10);
      if (!end || *end) {
        error = "swipe-index takes whole numbers";
        return false;
      }
      slots.push_back(static_cast<int>(v));
    }
    if (LetterCount() == 0) {
      error = "no wheel on the screen";
      return false;
    }
    return SwipeSlots(slots, error);
  } else if (cmd == "tap") {
    if (!needArgs(1)) return false;
    engine::View* v = world_.Find(words[1]);
    if (!v || !v->ActiveInHierarchy()) {
      error = "no active view at " + words[1];
      return false;
    }
    const engine::Rect r = v->LocalRect();
    const engine::Vec2 centre = v->LocalToWorld(r.center());
    engine::Input::PointerDown(centre);
    Frames(1);
    engine::Input::PointerUp(centre);
    Frames(2);
  } else if (cmd == "back") {
    if (!needArgs(0)) return false;
    engine::Input::PressKey(engine::Key::Back);
    Frames(1);
  } else if (cmd == "pause" || cmd == "resume") {
    if (!needArgs(0)) return false;
    const bool pause = cmd == "pause";
    world_.SetFocused(!pause);
    world_.SetPaused(pause);
    Frames(1);
  } else if (cmd == "hint" || cmd == "shuffle") {
    if (!needArgs(0)) return false;
    auto* ui = game::UIViewController::Instance();
    if (!ui) {
      error = "no toolbar";
      return false;
    }
    if (cmd == "hint")
      ui->TakeTheHint();
    else
      ui->ShuffleWord();
    Frames(1);
  } else if (cmd == "dump") {
    if (!needArgs(0)) return false;
    out_ << Dump() << std::endl;
  } else if (cmd == "screenshot") {
    if (!needArgs(1)) return false;
    if (!screenshot_) {
      error = "screenshots need a renderer";
      return false;
    }
    if (!screenshot_(words[1])) {
      error = "could not write " + words[1];
      return false;
    }
  } else if (cmd == "quit") {
    if (!needArgs(0)) return false;
    world_.Quit();
    quit_ = true;
  } else {
    error = "unknown command " + cmd;
    return false;
  }
  return true;
}

int ScriptRunner::Run(std::istream& script) {
  std::string line;
  int number = 0;
  while (!quit_ && std::getline(script, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string error;
    if (!Execute(line, error)) {
      engine::Log::Error("script line " + std::to_string(number) + ": " + error + " (" + line + ")");
      std::fprintf(stderr, "glyphora: script line %d: %s\n", number, error.c_str());
      return 1;
    }
  }
  return 0;
}

std::vector<std::string> ScriptRunner::TappableButtons() const {
  std::vector<std::string> out;
  for (const auto& item : engine::BuildDrawList(world_)) {
    auto* button = item.view->GetComponent<engine::Button>();
    if (!button || !button->interactable() || !button->isActiveAndEnabled() || !item.interactable) continue;
    const engine::Vec2 centre = item.view->LocalToWorld(item.view->LocalRect().center());
    const engine::Vec2 screen = world_.ScreenSize();
    if (centre.x < 0 || centre.y < 0 || centre.x > screen.x || centre.y > screen.y) continue;  // moved off screen
    engine::View* hit = engine::PointerEvents::Raycast(world_, centre);
    if (hit && (hit == item.view || hit->IsChildOf(item.view))) out.push_back(item.view->Path());
  }
  return out;
}

std::string ScriptRunner::Dump() const {
  nlohmann::json j;
  j["time"] = engine::Time::time();
  std::string screen = "none";
  if (auto* asm_ = game::ApplicationSceneManager::Instance(); asm_ && asm_->PresentingSceneFSM())
    screen = game::SceneTypeName(asm_->PresentingSceneFSM()->type);
  j["screen"] = screen;
  j["scene"] = world_.ActiveSceneName();
  auto* holder = game::GameInfoHolder::Instance();
  const game::WordLevel* level = holder ? holder->currentLevel() : nullptr;
  j["level"] = level ? level->order : 0;
  if (auto* data = game::GameData::Instance()) {
    j["unlock_level"] = data->UnlockLevel();
    j["coins"] = data->CoinBalance();
    j["brilliance"] = data->BrilliancePoint();
    j["found_answers"] = game::GameData::stringToList(data->MatchLevelWordString());
    j["found_bonus_words"] = game::GameData::stringToList(data->BonusDictionaryWordString());
  }
  std::vector<std::string> answers;
  if (level)
    for (const auto& item : level->puzzleItems) answers.push_back(game::ToUtf8(item.puzzle));
  j["answers"] = answers;
  std::vector<std::string> popups;
  if (auto* ui = game::UIViewController::Instance())
    for (auto* v : ui->currentPresendingViewObjectStack)
      if (v) popups.push_back(v->Name());
  j["popups"] = popups;
  j["buttons"] = TappableButtons();
  nlohmann::json ads;
  auto* overlay = game::AdOverlay::Instance();
  auto* front = game::AdManager::Instance();
  ads["banner_visible"] = overlay && overlay->BannerVisible();
  ads["banner_height"] = front ? front->UIBannerAdHeight() : 0.f;
  ads["interstitials_shown"] = front ? front->interstitialsShown() : 0;
  ads["videos_completed"] = front ? front->videosCompleted() : 0;
  ads["videos_interrupted"] = front ? front->videosInterrupted() : 0;
  ads["showing"] = overlay ? overlay->Showing() : "none";
  j["ads"] = ads;
  nlohmann::json prefs = nlohmann::json::object();
  if (auto* store = engine::PlayerPrefs::Store())
    for (const auto& e : store->All()) {
      switch (e.kind) {
        case engine::PreferenceStore::Kind::Int:
          prefs[e.key] = std::stoll(e.value);
          break;
        case engine::PreferenceStore::Kind::Float:
          prefs[e.key] = std::stod(e.value);
          break;
        default:
          prefs[e.key] = e.value;
      }
    }
  j["prefs"] = prefs;
  nlohmann::json reminders = nlohmann::json::array();
  for (const auto& r : engine::Notifications::Scheduled()) {
    reminders.push_back(
        {{"due", platform::DesktopReminders::LocalTimeText(r.due)}, {"title", r.title}, {"text", r.text}});
  }
  j["reminders"] = reminders;
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace app

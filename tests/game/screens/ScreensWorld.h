#pragma once
// The main scene of the game in a headless world, built with the real scene builders: the
// whole-run services, the shell (toolbar, pop-up holders, scene manager), and the five screens
// (home, play with its view, level complete, level select, chapter select), on the real
// preference store in a temporary file and the simulated clock. Small packs of numbered levels.
//
//   screentest::ScreensWorld w;      // content written
//   w.SetProgress(4);                // state the player brings (before Start)
//   w.Start();                       // built, home presented, settled
//   w.Tap(w.home.playButton);        // press and release over the button, as a finger would
//   w.CompleteLevelWithHints();      // reveals the answers; runs until the complete screen shows

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/content/Packed.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/TextShaper.h"
#include "engine/tween/Tweens.h"
#include "game/content/BackgroundControl.h"
#include "game/content/GameInfoHolder.h"
#include "game/content/WordDictionary.h"
#include "game/play/LetterGridLayout.h"
#include "game/play/WordGestureReceiver.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/SelectLevelViewController.h"
#include "game/services/GameConfig.h"
#include "game/shell/ApplicationController.h"
#include "game/shell/ApplicationSceneManager.h"
#include "game/shell/GameEventController.h"
#include "game/shell/ShellServices.h"
#include "game/shell/UIViewController.h"
#include "game/state/GUIDateTime.h"
#include "game/state/GameData.h"
#include "game/ui/ScaleControl.h"
#include "scenes/ChapterSelectScene.h"
#include "scenes/CompleteScene.h"
#include "scenes/HomeScene.h"
#include "scenes/LevelSelectScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/PlayPrefabs.h"
#include "scenes/PlayScene.h"
#include "scenes/PlayViewScene.h"
#include "scenes/ShellScene.h"
#include "tests/support/GameTestWorld.h"

namespace screentest {

using game::SceneType;

// Level n of the packs: three wheels in turn, each with two answers and one bonus word.
struct Content {
  int levelCount = 60;
  std::string language = R"({"play": "Play", "level_x": "Level {0}", "comming_soon": "Coming Soon",
    "next": "Next", "chapter_complete": "Chapter Complete!", "collect_x": "Collect {0}",
    "congratulation": "Well done!", "brilliance": "Brilliance", "first_word": "TEA", "second_word": "EAT"})";
  // Over the built-in configuration.
  std::string config = R"({"init_coins": 200, "hint_coins": 100, "bonus_coins": 2, "star_coins": 5,
    "video_reward_coins": 25, "chapter_reward_coins": 50, "sync_every_x": 3, "brilliance_number": [1, 2, 3],
    "review_level": [3]})";

  static std::string Level(int n) {
    switch (n % 3) {
      case 1:
        return "TEA-TEA;EAT";
      case 2:
        return "CAT-CAT;ACT";
      default:
        return "DOG-DOG;GOD";
    }
  }
  static std::string Bonus(int n) {
    switch (n % 3) {
      case 1:
        return "TEA-ATE";
      case 2:
        return "CAT-TAC";
      default:
        return "DOG-ODG";
    }
  }
  // The answers and the bonus word of level n.
  static std::vector<std::u16string> Answers(int n) {
    switch (n % 3) {
      case 1:
        return {u"TEA", u"EAT"};
      case 2:
        return {u"CAT", u"ACT"};
      default:
        return {u"DOG", u"GOD"};
    }
  }
  static std::u16string BonusWord(int n) { return n % 3 == 1 ? u"ATE" : n % 3 == 2 ? u"TAC" : u"ODG"; }
};

inline std::string Bytes(const std::vector<std::uint8_t>& b) { return std::string(b.begin(), b.end()); }

// A shaper that marks what went through it ("<text>"), for the right-to-left rules.
struct MarkingShaper {
  MarkingShaper() {
    engine::TextShaper::Install([](const std::string& s) { return "<" + s + ">"; });
  }
  ~MarkingShaper() { engine::TextShaper::Install(nullptr); }
  MarkingShaper(const MarkingShaper&) = delete;
  MarkingShaper& operator=(const MarkingShaper&) = delete;
};

class ScreensWorld {
 public:
  explicit ScreensWorld(Content content = {}) : content_(std::move(content)) {
    engine::Random::Seed(7);
    game::ShellServices::Reset();
    game::ScreenServices::Reset();
    game::ScaleControl::Reset();
    engine::Input::Reset();
    engine::PointerEvents::Reset();
    engine::SilentAudio::Clear();
    engine::Time::SetTimeScale(1);
    game::ApplicationSceneManager::inGameFlag = false;
    game::ApplicationController::AboutToQuit = false;
    game::SelectLevelViewController::selectedChapter = -1;
    game::GameConfig::TestMode = false;
    game::GameConfig::bgindex = -1;
    t.UseOwnAssets();
    game::BackgroundControl::SetLanguageOverride("us");
    WriteContent();
    // As after an earlier run in English, on a day whose reward was already taken.
    engine::PlayerPrefs::SetString(game::BackgroundControl::LAST_PLAY_LANGUAGE, "us");
    engine::PlayerPrefs::SetString(game::GUIDateTime::key_daily_bonus_collect_time,
                                   game::GUIDateTime::DayStamp(t.Now()));
  }
  ~ScreensWorld() {
    game::ShellServices::Reset();
    game::ScreenServices::Reset();
    game::ScaleControl::Reset();
    engine::Input::Reset();
    engine::PointerEvents::Reset();
    game::SelectLevelViewController::selectedChapter = -1;
    game::GameConfig::TestMode = false;
    game::GameConfig::bgindex = -1;
    game::BackgroundControl::SetLanguageOverride("");
    game::BackgroundControl::is_ar_language = false;
  }

  void WriteContent() { WriteContentFor("us"); }
  // The packs under another content language's names ("ar": Data/arl, Language/art, ...).
  void WriteContentFor(const std::string& code) {
    std::string levels, bonus, special;
    for (int n = 1; n <= content_.levelCount; ++n) {
      levels += Content::Level(n) + "\n";
      bonus += Content::Bonus(n) + "\n";
      special += "\n";
    }
    t.WriteAsset("Data/" + code + "l", Bytes(engine::Packed::Pack(levels)));
    t.WriteAsset("Data/" + code + "b", Bytes(engine::Packed::Pack(bonus)));
    t.WriteAsset("Data/" + code + "s", Bytes(engine::Packed::Pack(special)));
    t.WriteAsset("Language/" + code + "t.json", content_.language);
    nlohmann::json config = nlohmann::json::parse(game::GameConfig::BuiltInDocument());
    const nlohmann::json over = nlohmann::json::parse(content_.config);
    for (auto it = over.begin(); it != over.end(); ++it) config[it.key()] = it.value();
    t.WriteAsset("Data/lumora.json", config.dump());
  }

  // The level to play and the unlock level (both keys, as the game keeps them) before Start.
  void SetProgress(int level, int unlock = -1) {
    engine::PlayerPrefs::SetInt(game::GameData::lastPlayingLevelOrderKey, level);
    engine::PlayerPrefs::SetInt(game::GameData::currentUnlockLevelKey, unlock < 0 ? level : unlock);
    if (level > 1) engine::PlayerPrefs::SetInt("play_before", 0);
  }
  // Arabic content: the packs under "ar" and the device language set to it.
  void UseArabic() {
    game::BackgroundControl::SetLanguageOverride("ar");
    WriteContentFor("ar");
    engine::PlayerPrefs::SetString(game::BackgroundControl::LAST_PLAY_LANGUAGE, "ar");
  }
  void SetCoins(float coins) { engine::PlayerPrefs::SetFloat(game::GameData::playerCointKey, coins); }
  // Today's daily reward not taken yet: the launch pop-up is on its way.
  void DailyRewardPending() { engine::PlayerPrefs::DeleteKey(game::GUIDateTime::key_daily_bonus_collect_time); }

  void Build() {
    scenes::RegisterPlayPrefabs();
    engine::View* services = scenes::BuildPlayServices();
    services->AddComponent<game::GUIDateTime>();
    if (auto* dictionary = game::WordDictionary::Instance()) dictionary->WaitUntilLoaded();
    canvas = scenes::MakeReferenceCanvas(World(), "MainCanvas");
    shell = scenes::BuildShell(canvas);
    home = scenes::BuildHomeScreen(canvas);
    play = scenes::BuildPlayScreen(canvas);
    playView = scenes::AttachPlayGameView(play);
    complete = scenes::BuildCompleteScreen(canvas, shell.coinTarget);
    levels = scenes::BuildLevelSelectScreen(canvas);
    chapters = scenes::BuildChapterSelectScreen(canvas);
    if (shell.bottomBar) hintPrice = scenes::AttachHintPrice(shell.bottomBar->Find("HintButton/Mover/Button"));
    shell.SetScreen(SceneType::Home, home.root);
    shell.SetScreen(SceneType::GamePlay, play.root);
    shell.SetScreen(SceneType::GameComplete, complete.root);
    shell.SetScreen(SceneType::LevelSelect, levels.root);
    shell.SetScreen(SceneType::ChapterSelect, chapters.root);
    home.root->SetActive(true);
  }

  // Built, home presented and faded in.
  void Start() {
    Build();
    ASSERT_TRUE(World().RunUntil([this] { return Presented() == SceneType::Home; }, 2.0));
    Settle();
  }

  // Quits and starts again on the same store (state set before stays).
  void Restart() {
    engine::Input::Reset();
    engine::PointerEvents::Reset();
    game::ShellServices::Reset();
    game::ScaleControl::Reset();
    game::SelectLevelViewController::selectedChapter = -1;
    t.Restart();
    Start();
  }

  engine::World& World() { return t.World(); }
  game::ApplicationSceneManager* manager() const { return shell.sceneManager; }
  game::GameData* data() const { return game::GameData::Instance(); }
  game::GameInfoHolder* holder() const { return game::GameInfoHolder::Instance(); }
  game::LetterGridLayout* grid() const { return game::LetterGridLayout::Instance(); }
  SceneType Presented() const { return manager() ? manager()->PresentingScene() : SceneType::Undefined; }
  int CurrentLevel() const { return holder() && holder()->currentLevel() ? holder()->currentLevel()->order : 0; }
  int UnlockLevel() const { return engine::PlayerPrefs::GetInt(game::GameData::currentUnlockLevelKey, 1); }
  int PlayingLevel() const { return engine::PlayerPrefs::GetInt(game::GameData::lastPlayingLevelOrderKey, 1); }

  // Past the fades, the switch lock and the back-key pause.
  void Settle(double seconds = 0.9) { World().RunFor(seconds); }
  // Switches through the scene manager and waits until the switch has settled.
  void GoTo(SceneType screen) {
    auto* m = manager();
    ASSERT_NE(m, nullptr);
    switch (screen) {
      case SceneType::Home:
        m->SwitchToHomeScene();
        break;
      case SceneType::GamePlay:
        m->SwitchToPlayGameScene();
        break;
      case SceneType::GameComplete:
        m->SwitchToCompleteGameScene();
        break;
      case SceneType::LevelSelect:
        m->SwitchToSelectLevelScene();
        break;
      case SceneType::ChapterSelect:
        m->SwitchToSelectChapterScene();
        break;
      default:
        break;
    }
    Settle();
    ASSERT_EQ(Presented(), screen);
  }

  // Presses and releases over the middle of the button's view, as the scripted runner does.
  void Tap(engine::View* v) {
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->ActiveInHierarchy()) << v->Path() << " is not shown";
    const engine::Vec2 centre = v->LocalToWorld(v->LocalRect().center());
    engine::Input::PointerDown(centre);
    World().Step();
    engine::Input::PointerUp(centre);
    World().Step();
    World().Step();
  }
  void Tap(engine::Button* b) {
    ASSERT_NE(b, nullptr);
    Tap(b->GetView());
  }

  // A swipe of word over the wheel's letters, through the hub (letters picked as a finger would).
  bool SwipeWord(const std::u16string& word) {
    auto* hub = game::GameEventController::Instance();
    if (!hub || !play.letters) return false;
    auto letters = play.letters->GetComponentsInChildren<game::WordGestureReceiver>();
    std::vector<bool> used(letters.size(), false);
    for (char16_t c : word) {
      bool found = false;
      for (std::size_t i = 0; i < letters.size() && !found; ++i)
        if (!used[i] && letters[i]->character == c) {
          used[i] = found = true;
          letters[i]->didAddToList = true;
          hub->AddWord(letters[i]);
        }
      if (!found) return false;
    }
    hub->FingerLeftScreen();
    return true;
  }

  // Finds the level's answers with hints and runs until the level-complete screen is presented.
  void CompleteLevelWithHints() {
    ASSERT_EQ(Presented(), SceneType::GamePlay);
    // Each reveal uncovers one answer not found yet; past the last one it does nothing.
    const std::size_t answers = grid()->LevelPuzzle_CellDictionary.size();
    for (std::size_t i = 0; i < answers; ++i) {
      grid()->RandomRevealOneWord();
      World().Step();
    }
    ASSERT_TRUE(World().RunUntil([this] { return Presented() == SceneType::GameComplete; }, 3.0));
  }
  // Runs until part i (0 to 3) of the level-complete screen shows.
  void WaitForPart(int i) {
    ASSERT_TRUE(World().RunUntil([this, i] { return complete.parts[i]->ActiveInHierarchy(); }, 3.0))
        << "part " << i << " of the level-complete screen did not show";
  }

  // Home's play button, then until the play screen shows its level.
  void PlayFromHome() {
    Tap(home.playButton);
    ASSERT_TRUE(World().RunUntil([this] { return Presented() == SceneType::GamePlay; }, 2.0));
    Settle();
  }

  testsupport::GameTestWorld t;
  engine::View* canvas = nullptr;
  scenes::ShellViews shell;
  scenes::HomeScreenViews home;
  scenes::PlayScreenViews play;
  scenes::PlayViewParts playView;
  scenes::CompleteScreenViews complete;
  scenes::LevelSelectViews levels;
  scenes::ChapterSelectViews chapters;
  scenes::HintPriceViews hintPrice;

 private:
  Content content_;
};

}  // namespace screentest

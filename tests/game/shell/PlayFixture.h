#pragma once
// Small content packs and the play screen's singletons in a headless world, for the tests of the
// event hubs, the current level, the dictionary, the judgement and the flights.
//
//   playtest::Game g;                 // assets written, store on a temporary file
//   g.Build();                        // GameData, GameConfig, LevelData, WordDictionary, ...
//   g.Step();                         // Start runs: the hub wires its handlers

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/content/Packed.h"
#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "game/audio/CoinSoundControl.h"
#include "game/audio/SoundManager.h"
#include "game/content/BackgroundControl.h"
#include "game/content/GameInfoHolder.h"
#include "game/content/LevelData.h"
#include "game/content/TextCase.h"
#include "game/content/WordDictionary.h"
#include "game/play/MatchedWordHandler.h"
#include "game/play/WordGestureReceiver.h"
#include "game/services/GameConfig.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/GameController.h"
#include "game/shell/GameEventController.h"
#include "game/state/GameData.h"
#include "tests/support/GameTestWorld.h"

namespace playtest {

// Level n is line n. Wheel letters of level 1 are lower case on purpose.
inline const char* kLevels =
    "cats-CAT;ACT;CATS\n"
    "DOG-DOG;GOD\n"
    "BIRD-BIRD;RID\n"
    "TAB-A;AT;TAB;BAT\n"
    "SUN-SUN\n"
    "MOON-MOON\n"
    "STAR-STAR;RAT\n";
inline const char* kBonus =
    "x-SAT;TAS;SCAT\n"
    "x-\n"
    "x-DIB\n"
    "no dash here\n"
    "x-NUS\n";
inline const char* kSpecial =
    "\n"
    "x-dog\n"
    "\n"
    "x-TAB\n";
inline const char* kLanguage = R"({
  "play": "Play", "level_x": "Level {0}", "comming_soon": "Coming soon", "daily_reward": "Daily reward",
  "collect": "Collect", "brilliance": "Brilliance", "more": "{0}% more", "sale": "Sale", "remove_ads": "Remove ads",
  "collect_x": "Collect {0}", "you_need_more_coins": "You need more coins", "first_word": "CAT",
  "wrong_word_length": "Wrong length", "bonus_word_already_found": "Already found", "count": 3
})";
inline const char* kConfig = R"({
  "init_coins": 200, "hint_coins": 50, "bonus_coins": 2, "star_coins": 5, "video_reward_coins": 25,
  "chapter_reward_coins": 50, "sync_every_x": 3, "brilliance_number": [1, 2, 3]
})";

inline std::string PackedBytes(const std::string& text) {
  const auto bytes = engine::Packed::Pack(text);
  return std::string(bytes.begin(), bytes.end());
}

struct Content {
  std::string levels = kLevels;
  std::string bonus = kBonus;
  std::string special = kSpecial;
  std::string language = kLanguage;
  std::string config = kConfig;
  bool writeBonus = true, writeSpecial = true, writeLanguage = true;
};

inline void WriteContent(testsupport::GameTestWorld& t, const Content& c) {
  t.UseOwnAssets();
  game::BackgroundControl::SetLanguageOverride("us");
  t.WriteAsset("Data/usl", PackedBytes(c.levels));
  if (c.writeBonus) t.WriteAsset("Data/usb", PackedBytes(c.bonus));
  if (c.writeSpecial) t.WriteAsset("Data/uss", PackedBytes(c.special));
  if (c.writeLanguage) t.WriteAsset("Language/ust", c.language);
  t.WriteAsset("Data/lumora", c.config);
  // Silent clips: the silent backend plays anything it finds for half a second.
  for (const char* name : {"game_word_wrong", "game_word_right", "game_word_bonus", "game_word_already", "coin",
                           "coindone", "gamehint", "slide1", "slide2", "slide3", "slide4", "slide5"})
    t.WriteAsset(std::string("AudioClip/") + name + ".wav", "not a real wave file");
}

inline void ClearInterfaceTexts() {
  for (const auto& key : game::GameData::LanguageTextKeys())
    if (std::string* field = game::GameData::LanguageTextField(key)) field->clear();
}

// The game's singletons on one root, created in start-up order.
class Game {
 public:
  explicit Game(Content content = {}) : content_(std::move(content)) {
    WriteContent(t, content_);
    ClearInterfaceTexts();
  }
  ~Game() {
    game::BackgroundControl::SetLanguageOverride("");
    ClearInterfaceTexts();
  }

  // Content and state singletons; the play components are the test's to add.
  void Build(bool withHub = true) {
    root = engine::View::Create("Game");
    data = root->AddComponent<game::GameData>();
    config = root->AddComponent<game::GameConfig>();
    config->Init();
    levels = root->AddComponent<game::LevelData>();
    dictionary = root->AddComponent<game::WordDictionary>();
    dictionary->WaitUntilLoaded();
    info = root->AddComponent<game::GameInfoHolder>();
    relay = root->AddComponent<game::GUIEventHandler>();
    if (withHub) {
      hub = root->AddComponent<game::GameEventController>();
      controller = root->AddComponent<game::GameController>();
    }
  }

  // The play screen's view, inactive until Show.
  engine::View* PlayView() {
    if (!play) {
      play = engine::View::Create("Play");
      play->SetActive(false);
    }
    return play;
  }
  game::MatchedWordHandler* AddMatched() {
    matched = PlayView()->AddComponent<game::MatchedWordHandler>();
    return matched;
  }
  // The effect channel and a pool of three coin channels of each kind.
  void AddSound() {
    auto* view = engine::View::Create("Sound", root);
    sound = view->AddComponent<game::SoundManager>();
    coinSound = view->AddComponent<game::CoinSoundControl>();
    for (int i = 0; i < 3; ++i) {
      auto* coin = engine::View::Create("Coin" + std::to_string(i), view)->AddComponent<engine::AudioSource>();
      coin->SetClip(sound->clipForName("coin"));
      coinSound->coinAudio.push_back(coin);
      auto* done = engine::View::Create("CoinDone" + std::to_string(i), view)->AddComponent<engine::AudioSource>();
      done->SetClip(sound->clipForName("coindone"));
      coinSound->coinDoneAudio.push_back(done);
    }
    engine::SilentAudio::Clear();
  }
  // The clips played since the last Clear, without their folder.
  static std::vector<std::string> Played() {
    std::vector<std::string> names;
    for (const auto& p : engine::SilentAudio::Played()) {
      const auto slash = p.clip.rfind('/');
      names.push_back(slash == std::string::npos ? p.clip : p.clip.substr(slash + 1));
    }
    return names;
  }

  // One wheel letter per letter of the current level, on an inactive wheel view under the play view.
  std::vector<game::WordGestureReceiver*> AddWheel() {
    auto* wheel = engine::View::Create("Wheel", PlayView());
    wheelLetters.clear();
    for (char16_t c : info->currentLevel()->words) {
      auto* view = engine::View::Create("Letter", wheel);
      auto* highlight = engine::View::Create("Highlight", view);
      highlight->SetActive(false);
      auto* letter = view->AddComponent<game::WordGestureReceiver>();
      letter->character = c;
      letter->wordBackground = highlight->AddComponent<engine::Image>();
      wheelLetters.push_back(letter);
    }
    return wheelLetters;
  }
  // Picks the letters of word (matched without regard to case) as a swipe would.
  void Pick(const std::u16string& word) {
    std::vector<bool> used(wheelLetters.size(), false);
    for (char16_t c : word)
      for (std::size_t i = 0; i < wheelLetters.size(); ++i)
        if (!used[i] && game::ToUpperUnit(wheelLetters[i]->character) == game::ToUpperUnit(c)) {
          used[i] = true;
          wheelLetters[i]->didAddToList = true;
          hub->AddWord(wheelLetters[i]);
          break;
        }
  }
  // Picks the letters and lifts the finger.
  void Swipe(const std::u16string& word) {
    Pick(word);
    hub->FingerLeftScreen();
  }

  void Show() { PlayView()->SetActive(true); }
  void Hide() { PlayView()->SetActive(false); }

  // The game quits and starts again on the same store.
  void Restart(bool withHub = true) {
    play = nullptr;
    matched = nullptr;
    sound = nullptr;
    coinSound = nullptr;
    wheelLetters.clear();
    t.Restart();
    ClearInterfaceTexts();
    Build(withHub);
  }

  void Step(int frames = 1) { t.World().RunFrames(frames); }
  void RunFor(double seconds) { t.World().RunFor(seconds); }
  double Now() const { return engine::Time::time(); }

  testsupport::GameTestWorld t;
  Content content_;
  engine::View* root = nullptr;
  engine::View* play = nullptr;
  game::GameData* data = nullptr;
  game::GameConfig* config = nullptr;
  game::LevelData* levels = nullptr;
  game::WordDictionary* dictionary = nullptr;
  game::GameInfoHolder* info = nullptr;
  game::GUIEventHandler* relay = nullptr;
  game::GameEventController* hub = nullptr;
  game::GameController* controller = nullptr;
  game::MatchedWordHandler* matched = nullptr;
  game::SoundManager* sound = nullptr;
  game::CoinSoundControl* coinSound = nullptr;
  std::vector<game::WordGestureReceiver*> wheelLetters;
};

// Records the moments of a test in order, with the simulated time.
struct Trace {
  std::vector<std::string> names;
  std::vector<double> times;
  void Mark(const std::string& name) {
    names.push_back(name);
    times.push_back(engine::Time::time());
  }
  double TimeOf(const std::string& name) const {
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return times[i];
    return -1;
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& s : names) n += s == name;
    return n;
  }
};

}  // namespace playtest

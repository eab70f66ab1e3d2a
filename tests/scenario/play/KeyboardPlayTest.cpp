// Playing the real play screen from the keyboard: typed words raise the same events, sounds and
// coins as swiped ones; Backspace, Enter and Escape; letters not on the wheel; Turkish and Arabic.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "game/content/BackgroundControl.h"
#include "game/content/Utf16.h"
#include "game/play/GUILinePath.h"
#include "game/play/KeyboardPlay.h"
#include "game/play/PickupedLetterHandler.h"
#include "game/state/GameData.h"
#include "tests/support/ScreenTestWorld.h"

namespace {

using testsupport::Packs;
using testsupport::SceneType;
using PlayTestWorld = testsupport::ScreenTestWorld;
using Strings = std::vector<std::string>;

Strings Sounds() {
  Strings out;
  for (const auto& played : engine::SilentAudio::Played()) out.push_back(played.clip);
  return out;
}

// One character a frame, as key presses arrive.
void Type(PlayTestWorld& t, const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    engine::Input::TypeText(text.substr(i, n));
    t.World().Step();
    i += n;
  }
}

void Press(PlayTestWorld& t, engine::Key key) {
  engine::Input::PressKey(key);
  t.World().Step();
}

std::string Picked() { return game::ToUtf8(game::PickupedLetterHandler::Instance()->PickedWord()); }
std::size_t TracePoints() { return game::GUILinePath::Instance()->anchorPointsList.size(); }

// What a player sees and hears playing a level's words one way: the hub's events (without the
// per-frame trace moves), the sounds, the coins, and whether the level asked for its end scene.
struct Played {
  Strings events;
  Strings sounds;
  float coins = 0;
  bool completed = false;
};

Played PlayLevel(int level, const Strings& words,
                 const std::function<void(PlayTestWorld&, const std::string&)>& enter) {
  PlayTestWorld t{Packs::PlayLevels()};
  t.SetLevel(level);
  t.SetCoins(100);
  t.Start(SceneType::GamePlay);
  auto& rec = t.Record();
  engine::SilentAudio::Clear();
  for (const auto& w : words) {
    enter(t, w);
    t.World().RunFor(1.5);
  }
  t.World().RunFor(3.0);
  Played p;
  p.events = rec.WithoutUpdates();
  p.sounds = Sounds();
  p.coins = game::GameData::Instance()->CoinBalance();
  p.completed = !rec.switches.empty() && rec.Has("onLevelCompleted");
  return p;
}

TEST(KeyboardPlay, TypingEveryAnswerPlaysEachLevelAsSwipingDoes) {
  struct Case {
    int level;
    Strings words;   // typed in lower case, swiped as they are
    bool starCoins;  // the level's special word pays for its star letters
  };
  const std::vector<Case> cases = {
      {1, {"eat", "tea", "ate"}, true},
      {2, {"cat", "dog", "bird"}, false},
      {3, {"rats", "star", "arts"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    const Played swiped =
        PlayLevel(c.level, c.words, [](PlayTestWorld& t, const std::string& w) { ASSERT_TRUE(t.SwipeWord(w)); });
    const Played typed = PlayLevel(c.level, c.words, [](PlayTestWorld& t, const std::string& w) {
      Type(t, w);
      Press(t, engine::Key::Enter);
    });
    EXPECT_TRUE(swiped.completed);
    EXPECT_TRUE(typed.completed);
    EXPECT_EQ(typed.events, swiped.events);
    EXPECT_EQ(typed.sounds, swiped.sounds);
    EXPECT_FLOAT_EQ(typed.coins, swiped.coins);
    if (c.starCoins) {
      EXPECT_GT(typed.coins, 100.0f) << "the star letters pay";
    }
  }
}

class KeyboardPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.SetLevel(1);  // wheel T E A; answers ATE, EAT, TEA
    t.Start(SceneType::GamePlay);
    engine::SilentAudio::Clear();
  }
  PlayTestWorld t{Packs::PlayLevels()};
};

TEST_F(KeyboardPlayTest, TheTraceFollowsTheTypedLettersAndBackspaceTakesTheLastBack) {
  Type(t, "ta");
  EXPECT_EQ(Picked(), "TA");
  ASSERT_EQ(TracePoints(), 3u) << "two letters and the finger end";
  const auto& line = game::GUILinePath::Instance()->anchorPointsList;
  EXPECT_FLOAT_EQ(line.back().x, line[1].x) << "the finger end rests on the last typed letter";
  EXPECT_FLOAT_EQ(line.back().y, line[1].y);

  auto& rec = t.Record();
  engine::SilentAudio::Clear();
  Press(t, engine::Key::Backspace);
  EXPECT_EQ(Picked(), "T");
  EXPECT_EQ(TracePoints(), 2u);
  EXPECT_EQ(rec.WithoutUpdates(), (Strings{"onRemoveAnchorPoint(false)", "onRemoveSelectWordAtIndex(1)"}));
  EXPECT_EQ(Sounds(), (Strings{"AudioClip/slide1"}));
  EXPECT_FLOAT_EQ(line.back().x, line[0].x) << "the finger end goes back to T";

  Press(t, engine::Key::Backspace);
  EXPECT_EQ(Picked(), "");
  EXPECT_EQ(TracePoints(), 0u) << "no letter left: no trace";
  EXPECT_FALSE(game::KeyboardPlay::Instance()->Typing());
  rec.Clear();
  Press(t, engine::Key::Enter);
  Press(t, engine::Key::Backspace);
  EXPECT_TRUE(rec.events.empty()) << "Enter and Backspace with nothing typed do nothing";

  // Backspace mid-word, then the word finished and found.
  Type(t, "etx");  // x is not on the wheel
  EXPECT_EQ(Picked(), "ET");
  Press(t, engine::Key::Backspace);
  Type(t, "at");
  Press(t, engine::Key::Enter);
  t.World().RunFor(1.0);
  EXPECT_EQ(t.RowText(t.RowOf("EAT")), "EAT");
}

TEST_F(KeyboardPlayTest, EscapeDropsTheTypedWordUnjudged) {
  Type(t, "te");
  auto& rec = t.Record();
  engine::SilentAudio::Clear();
  Press(t, engine::Key::Back);
  EXPECT_EQ(Picked(), "");
  EXPECT_EQ(TracePoints(), 0u);
  EXPECT_FALSE(rec.Has("onFingerLeftScreen")) << "dropped, not judged";
  EXPECT_EQ(rec.Count("onRemoveSelectWordAtIndex(1)") + rec.Count("onRemoveSelectWordAtIndex(0)"), 2);
  EXPECT_TRUE(Sounds().empty());
  EXPECT_FALSE(engine::Input::TextEntry()) << "the next Escape is the back key again";
  // The dropped letters can be typed again.
  Type(t, "tea");
  Press(t, engine::Key::Enter);
  t.World().RunFor(1.0);
  EXPECT_EQ(t.RowText(t.RowOf("TEA")), "TEA");
}

TEST_F(KeyboardPlayTest, LettersTheWheelDoesNotHaveOrHasUsedUpDoNothing) {
  struct Case {
    const char* typed;
    const char* picked;
  };
  const std::vector<Case> cases = {
      {"x", ""}, {"q1 !", ""}, {"tex", "TE"}, {"ee", "E"}, {"TeA", "TEA"}, {"aaat", "AT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    auto& rec = t.Record();
    Type(t, c.typed);
    EXPECT_EQ(Picked(), c.picked);
    if (std::string(c.picked).empty()) {
      EXPECT_TRUE(rec.events.empty());
    }
    if (!rec.events.empty()) Press(t, engine::Key::Back);
    EXPECT_EQ(Picked(), "");
  }
}

TEST_F(KeyboardPlayTest, APointerPressDropsTheTypedWordAndSwipesItsOwn) {
  Type(t, "ta");
  ASSERT_TRUE(t.SwipeWord("EAT"));
  t.World().RunFor(1.0);
  EXPECT_EQ(t.RowText(t.RowOf("EAT")), "EAT");
  EXPECT_EQ(Picked(), "");
  EXPECT_FALSE(game::KeyboardPlay::Instance()->Typing());
}

// A level in another content language, as level 2 of the default fixture.
Packs WithLevelTwo(const std::string& language, const std::string& level) {
  Packs f = Packs::PlayLevels();
  f.languageCode = language;
  f.levels[1] = level;
  f.bonus[1] = level.substr(0, level.find('-')) + "-";
  return f;
}

TEST(KeyboardPlayLanguages, TypedLettersAreUpperCasedAsTheContentLanguageWrites) {
  struct Case {
    const char* language;
    const char* level;
    const char* typed;
    const char* found;
  };
  const std::vector<Case> cases = {
      // Turkish keeps the dot: i is İ and ı is I, so each finds its own word.
      {"tr", "KIRİ-KIR;KİR", "kir", "KİR"},
      {"tr", "KIRİ-KIR;KİR", "kır", "KIR"},
      {"tr", "KIRİ-KIR;KİR", "KİR", "KİR"},
      // Elsewhere i is I.
      {"us", "KIRE-KIR;ERK", "kir", "KIR"},
      // Arabic has no case: the letters are taken as typed.
      {"ar", "كتبا-كتب;تاب", "كتب", "كتب"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.typed);
    {
      PlayTestWorld t(WithLevelTwo(c.language, c.level));
      t.SetLevel(2);
      t.Start(SceneType::GamePlay);
      Type(t, c.typed);
      EXPECT_EQ(Picked(), c.found);
      Press(t, engine::Key::Enter);
      t.World().RunFor(1.0);
      const int row = t.RowOf(c.found);
      ASSERT_GE(row, 0);
      EXPECT_EQ(t.RowText(row), c.found);
    }
  }
}

}  // namespace

// The keyboard's shortcuts on the real screens: the help card, its greyed lines, and the keys that
// take a hint and shuffle; Escape closes the card before it goes back.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Audio.h"
#include "engine/draw/Drawables.h"
#include "engine/input/Input.h"
#include "game/audio/SoundKey.h"
#include "game/play/KeyboardPlay.h"
#include "game/shell/KeyboardShortcuts.h"
#include "tests/support/ScreenTestWorld.h"

namespace {

using game::KeyboardShortcuts;
using testsupport::Packs;
using testsupport::SceneType;
using testsupport::ScreenTestWorld;

// The toolbar's shuffle plays its sound once per shuffle.
int ShuffleSounds() {
  int n = 0;
  for (const auto& played : engine::SilentAudio::Played())
    if (played.clip == std::string("AudioClip/") + game::SoundKey::shuffle) ++n;
  return n;
}

class KeyboardShortcutsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.SetLevel(1);
    t.SetCoins(300);
    t.Start(SceneType::GamePlay);
    shortcuts = KeyboardShortcuts::Instance();
    ASSERT_TRUE(shortcuts);
    ASSERT_FALSE(shortcuts->Showing());
  }
  void TearDown() override { KeyboardShortcuts::SetWindowed(false); }
  void Press(engine::Key key) {
    engine::Input::PressKey(key);
    t.World().Step();
  }
  void Type(const std::string& text) {
    engine::Input::TypeText(text);
    t.World().Step();
  }
  // The look of the card's line for a key: true when shown as available.
  bool LineOn(const std::string& key) const {
    for (const auto& row : shortcuts->rows)
      if (row.key->text() == key) return row.key->color().a > 0.9f && row.action->color().a > 0.9f;
    ADD_FAILURE() << "no line for " << key;
    return false;
  }
  float Coins() const { return t.data()->CoinBalance(); }

  ScreenTestWorld t{Packs::PlayLevels()};
  KeyboardShortcuts* shortcuts = nullptr;
};

TEST_F(KeyboardShortcutsTest, TheCardListsEveryShortcutAndGreysWhatIsNotThere) {
  Press(engine::Key::F1);
  ASSERT_TRUE(shortcuts->Showing());
  struct Case {
    const char* key;
    bool on;
  };
  // The settings page and the bonus-word list are built; a headless game has no window.
  const Case cases[] = {{"F2", true},    {"Space", true},     {"F3", true},  {"F4", true},    {"F11", false},
                        {"Enter", true}, {"Backspace", true}, {"Esc", true}, {"F1 / ?", true}};
  for (const auto& c : cases) EXPECT_EQ(LineOn(c.key), c.on) << c.key;
  Press(engine::Key::F1);
  EXPECT_FALSE(shortcuts->Showing()) << "F1 again hides it";

  KeyboardShortcuts::SetWindowed(true);
  Type("?");
  ASSERT_TRUE(shortcuts->Showing()) << "a typed ? shows it too";
  EXPECT_TRUE(LineOn("F11")) << "with a window, fullscreen is there";
  auto& rec = t.Record();
  Type("tea");
  EXPECT_TRUE(rec.events.empty()) << "the card covers the wheel: typing picks nothing";
}

TEST_F(KeyboardShortcutsTest, EscapeClosesTheCardAndOnlyThenGoesBack) {
  Press(engine::Key::F1);
  ASSERT_TRUE(shortcuts->Showing());
  t.Settle();
  Press(engine::Key::Back);
  EXPECT_FALSE(shortcuts->Showing());
  t.Settle();
  EXPECT_EQ(t.Presented(), SceneType::GamePlay) << "the Escape that closed the card did not go back";
  const float coins = Coins();
  Press(engine::Key::F1);
  Press(engine::Key::F2);
  t.Settle();
  EXPECT_FLOAT_EQ(Coins(), coins) << "keys behind the card do nothing";
  Press(engine::Key::Back);
  t.Settle();
  Press(engine::Key::Back);
  t.Settle(2.0);
  EXPECT_NE(t.Presented(), SceneType::GamePlay) << "with the card gone, Escape is the back key again";
}

TEST_F(KeyboardShortcutsTest, F2TakesAHintAndSpaceShufflesButNotWhileAWordIsTyped) {
  const float coins = Coins();
  Press(engine::Key::F2);
  t.Settle();
  EXPECT_FLOAT_EQ(Coins(), coins - 100) << "the hint's price";

  auto& rec = t.Record();
  engine::SilentAudio::Clear();
  Type("t");
  Press(engine::Key::Space);
  EXPECT_EQ(ShuffleSounds(), 0) << "Space is part of the typing";
  Press(engine::Key::Back);
  ASSERT_FALSE(game::KeyboardPlay::Instance()->Typing());
  t.Settle();
  rec.Clear();
  Press(engine::Key::Space);
  t.Settle();
  EXPECT_EQ(ShuffleSounds(), 1);

  // F4 has no page to open: nothing comes up. F3 opens the bonus-word list.
  const auto before = t.Presented();
  Press(engine::Key::F4);
  t.Settle();
  EXPECT_EQ(t.Presented(), before);
  EXPECT_FALSE(rec.Has("onPopupViewOnScreen"));
  Press(engine::Key::F3);
  t.Settle();
  const auto& stack = game::UIViewController::Instance()->currentPresendingViewObjectStack;
  ASSERT_FALSE(stack.empty());
  EXPECT_EQ(stack.back(), game::UIViewController::Instance()->BonusWordDictionaryPage) << "the bonus-word list";
}

// Arabic reads the card from the right: each key at the right end of its line, its action to
// its left, both set against the right edge.
TEST(KeyboardShortcutsCard, ReadsFromTheRightInArabic) {
  for (const bool arabic : {false, true}) {
    ScreenTestWorld t{Packs::PlayLevels()};
    if (arabic) t.UseArabic();
    t.Start(SceneType::GamePlay);
    auto* shortcuts = KeyboardShortcuts::Instance();
    ASSERT_TRUE(shortcuts);
    for (const auto& row : shortcuts->rows) {
      const float key = row.key->GetView()->LocalToWorld({0, 0}).x;
      const float action = row.action->GetView()->LocalToWorld({0, 0}).x;
      EXPECT_EQ(key > action, arabic) << row.key->text();
      EXPECT_EQ(row.key->alignment(), arabic ? engine::TextAnchor::MiddleRight : engine::TextAnchor::MiddleLeft);
      EXPECT_EQ(row.action->alignment(), row.key->alignment());
    }
  }
}

}  // namespace

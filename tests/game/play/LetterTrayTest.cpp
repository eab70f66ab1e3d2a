// The wheel: letters on the circle, their size and colours, the tray picture, pooled letter views,
// and the shuffle with its curved moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "engine/store/PreferenceStore.h"
#include "game/content/BackgroundControl.h"
#include "game/content/GameInfoHolder.h"
#include "game/content/LevelData.h"
#include "game/play/LetterTray.h"
#include "game/play/WordGestureReceiver.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/GameEventController.h"
#include "game/state/GameData.h"
#include "game/ui/ObjectPoolSimple.h"
#include "tests/support/ScreenTestWorld.h"

namespace {

using engine::Vec2;
using game::LetterTray;

using testsupport::Packs;
using testsupport::SceneType;
using testsupport::ScreenTestWorld;

// Each level is chosen for its letter count: three, seven, eight, two, one, and four with repeats.
// Level 1 has lower-case letters to show that case is changed for display alone. Levels 7 to 9 are
// fillers that no test here shows. The bonus and special lists match the levels in length.
Packs WheelFixture() {
  Packs f = Packs::PlayLevels();
  f.levels = {"cat-CAT", "ABCDEFG-ABC", "ABCDEFGH-ABC", "AB-AB", "A-A", "ABAB-AB", "AB-AB", "AB-AB", "AB-AB"};
  f.bonus = std::vector<std::string>(f.levels.size(), "x-");
  f.special = std::vector<std::string>(f.levels.size(), "none");
  return f;
}

class LetterTrayTest : public ::testing::Test {
 protected:
  // Starts the screen on the first call and changes the level on the running screen afterwards, so
  // a test can go through several levels with the same tray and pool.
  void Show(int level) {
    t.SetLevel(level);
    if (!t.Started())
      t.Start(SceneType::GamePlay);
    else
      ShowCurrent(level);
  }
  // Another level on the same screen, as the next showing of the play view would do.
  void ShowCurrent(int level) {
    // The current level must be set before the appear notice, since the tray lays out its letters
    // in answer to it. Half a second then lets the appearing settle.
    auto* info = game::GameInfoHolder::Instance();
    info->SetCurrentLevel(*game::LevelData::Instance()->Level(level));
    game::GameEventController::Instance()->PlayViewWillAppear();
    t.World().RunFor(0.5);
  }
  LetterTray& tray() { return t.Tray(); }
  // Returns a copy of the list, so an order taken before a shuffle stays as it was while the tray
  // changes its own.
  std::vector<engine::View*> Views() { return tray().letterObjectRectTransforms; }
  ScreenTestWorld t{WheelFixture()};
};

TEST_F(LetterTrayTest, ThreeLettersStandAtEqualAnglesFromTheTopCounterClockwise) {
  Show(1);
  // The circle's radius is half of the tray height less 176.
  const float r = (tray().self()->Size().y - 176) * 0.5f;
  EXPECT_FLOAT_EQ(tray().Radius(), r);
  ASSERT_EQ(tray().letterAnchorPositions.size(), 3u);
  // Slots are 120 degrees apart, starting at the top. Turning counter-clockwise puts slot 1 at the
  // lower left, (-0.866r, -0.5r), and slot 2 at the lower right, (0.866r, -0.5r).
  const Vec2 expected[] = {{0, r}, {-0.8660254f * r, -0.5f * r}, {0.8660254f * r, -0.5f * r}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(tray().letterAnchorPositions[static_cast<std::size_t>(i)].x, expected[i].x, 1e-3);
    EXPECT_NEAR(tray().letterAnchorPositions[static_cast<std::size_t>(i)].y, expected[i].y, 1e-3);
    EXPECT_EQ(Views()[static_cast<std::size_t>(i)]->AnchoredPosition(),
              tray().letterAnchorPositions[static_cast<std::size_t>(i)]);
  }
  // Stored as in the level, shown upper-cased.
  auto* c = t.LetterAt(0);
  // The stored character keeps the level's case while the text is upper case, so code comparing
  // letters with the level must use the former.
  EXPECT_EQ(c->character, u'c');
  EXPECT_EQ(c->letterText->text(), "C");
}

TEST_F(LetterTrayTest, SevenLettersAtFullSizeEightSmaller) {
  Show(2);
  for (auto* v : Views()) EXPECT_EQ(v->LocalScale(), engine::Vec3::One());
  // Seven is the largest count shown here at scale 1; the eighth letter brings all views down to
  // 0.85.
  ShowCurrent(3);
  ASSERT_EQ(Views().size(), 8u);
  for (auto* v : Views()) EXPECT_EQ(v->LocalScale(), engine::Vec3(0.85f, 0.85f, 0.85f));
}

TEST_F(LetterTrayTest, LettersAndTrayFollowTheTheme) {
  Show(1);
  // The colour checks below assume a theme with black letters, so the test stops here if level 1
  // has another.
  ASSERT_TRUE(game::BackgroundControl::useBlackColor());
  EXPECT_EQ(tray().trayImage->sprite(), "ui/tray_light");
  auto* letter = t.LetterAt(1);
  EXPECT_TRUE(letter->textColorIsBlack);
  EXPECT_EQ(letter->letterText->color(), engine::Color::Black());
  EXPECT_EQ(letter->wordBackground->color(), game::BackgroundControl::ColorByLevel(1));
  EXPECT_FALSE(letter->Selected());
  // Selecting turns the letter white over its coloured background; cancelling has to bring back
  // the theme's colour, black here.
  letter->Select();
  EXPECT_EQ(letter->letterText->color(), engine::Color::White());
  EXPECT_TRUE(letter->Selected());
  letter->Cancel();
  EXPECT_EQ(letter->letterText->color(), engine::Color::Black());

  // A theme with white letters: the dark tray.
  engine::PlayerPrefs::SetInt(game::GameData::lastPlayingLevelOrderKey, 71);
  // The letters take their colours when they are laid out and the tray picture is updated
  // separately, so both calls follow the changed theme.
  tray().LayoutLetterAtTray();
  tray().UpdateTrayColor();
  EXPECT_EQ(tray().trayImage->sprite(), "ui/tray_dark");
  EXPECT_FALSE(t.LetterAt(1)->textColorIsBlack);
  EXPECT_EQ(t.LetterAt(1)->letterText->color(), engine::Color::White());
}

TEST_F(LetterTrayTest, LetterViewsAreReusedFromLevelToLevel) {
  // The test begins with the largest level, so all eight views exist from the start; going down to
  // three and seven letters and back must not make another.
  Show(3);  // eight letters
  auto* pool = tray().objectPool;
  const std::size_t made = pool->IdleCount() + pool->UsedCount();
  EXPECT_EQ(made, 8u);
  ShowCurrent(1);
  ShowCurrent(2);
  ShowCurrent(3);
  EXPECT_EQ(pool->IdleCount() + pool->UsedCount(), made);
  EXPECT_EQ(pool->UsedCount(), 8u);
  // Only letter views go back to the pool; the layer keeps nothing else.
  ShowCurrent(1);
  EXPECT_EQ(tray().letterTransform->ChildCount(), 3u);
}

// Runs 20 random shuffles and checks each for a changed order, an unchanged set of views, one move
// per changed slot, a bent path and an exact arrival.
TEST_F(LetterTrayTest, AShuffleKeepsTheLettersAndMovesThemAlongCurves) {
  Show(2);
  int curved = 0;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    const auto before = Views();
    // Start points are stored by the old slot, because the list of views is reordered by the
    // shuffle.
    std::vector<Vec2> start;
    start.reserve(before.size());
    for (auto* v : before) start.push_back(v->AnchoredPosition());
    tray().RearrangeLetter();
    const auto after = Views();
    EXPECT_FALSE(LetterTray::arrayEquals(before, after));
    // Compared as sets, the order does not matter: this fails if a view is lost or replaced, while
    // the line above requires that the order did change.
    EXPECT_EQ(std::set<engine::View*>(before.begin(), before.end()),
              std::set<engine::View*>(after.begin(), after.end()));
    // Only the letters whose slot changed move.
    std::size_t moving = 0;
    // A letter that keeps its slot gets no move, so the number of moves equals the number of slots
    // with a different view.
    for (std::size_t i = 0; i < after.size(); ++i) moving += before[i] != after[i] ? 1 : 0;
    EXPECT_EQ(tray().tweenList.size(), moving);
    t.World().RunFor(0.15);
    // Half-way, a letter moving on a slant is off the straight line between its two slots.
    for (std::size_t i = 0; i < after.size(); ++i) {
      // Finds the old slot of the view now in slot i, which gives the point its move began at.
      const Vec2 s =
          start[static_cast<std::size_t>(std::find(before.begin(), before.end(), after[i]) - before.begin())];
      const Vec2 e = tray().letterAnchorPositions[i];
      // Skips moves that are nearly level or upright. A letter that stayed in its slot is skipped
      // as well, which keeps d.Length() below from being zero.
      if (std::fabs(s.x - e.x) < 1 || std::fabs(s.y - e.y) < 1) continue;
      const Vec2 p = after[i]->AnchoredPosition();
      const Vec2 d = e - s;
      // Distance of p from the straight line through s and e: the cross product divided by the
      // length of the line. With s = (0,0), e = (3,4) and p = (3,0) it is |3*0 - 4*3| / 5 = 2.4,
      // which counts as curved because it is over 2.
      const float off = std::fabs(d.x * (p.y - s.y) - d.y * (p.x - s.x)) / d.Length();
      curved += off > 2 ? 1 : 0;
    }
    // Together with the 0.15 s above this makes 0.35 s, by which time each letter must stand
    // exactly on its slot.
    t.World().RunFor(0.2);
    for (std::size_t i = 0; i < after.size(); ++i)
      EXPECT_EQ(after[i]->AnchoredPosition(), tray().letterAnchorPositions[i]) << "slot " << i;
    // Finished moves stay in the list, so its size is not a sign that letters are still moving.
    EXPECT_TRUE(tray().tweenList.size() == moving);
  }
  // One clearly bent path over all rounds is enough, since the random orders decide which slanted
  // moves occur.
  EXPECT_GT(curved, 0);
}

TEST_F(LetterTrayTest, TwoLettersAlwaysExchangeAndOneLetterStays) {
  Show(4);
  for (int round = 0; round < 5; ++round) {
    const auto before = Views();
    tray().RearrangeLetter();
    // Two letters have one other order, so a shuffle that must differ has to exchange them every
    // time.
    EXPECT_EQ(Views()[0], before[1]);
    EXPECT_EQ(Views()[1], before[0]);
    t.World().RunFor(0.4);
  }
  ShowCurrent(5);
  ASSERT_EQ(Views().size(), 1u);
  const auto only = Views();
  tray().RearrangeLetter();  // returns at once: no order of one letter differs
  EXPECT_EQ(Views(), only);
  EXPECT_TRUE(tray().tweenList.empty());
}

TEST_F(LetterTrayTest, EqualLettersStillCountAsANewOrder) {
  Show(6);  // A B A B
  const auto before = Views();
  // Orders are compared by view and not by character. Exchanging the two As still reads A B A B
  // but counts as a new order.
  tray().RearrangeLetter();
  EXPECT_FALSE(LetterTray::arrayEquals(before, Views()));
}

TEST_F(LetterTrayTest, ShufflingAgainMidMoveGoesOnFromWhereTheLettersAre) {
  Show(2);
  tray().RearrangeLetter();
  t.World().RunFor(0.1);
  std::vector<Vec2> midway;
  // Positions and views are both taken in the order after the first shuffle, so the same index
  // means the same letter in the two lists.
  for (auto* v : Views()) midway.push_back(v->AnchoredPosition());
  const auto first = Views();
  // The second shuffle stops the running moves. No time passes before the check, so a letter
  // finished early would be seen away from its midway point.
  tray().RearrangeLetter();
  // Stopped where they were: nothing jumped to the end of the first moves.
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i]->AnchoredPosition(), midway[i]);
  // The new moves start from the midway points and still have to end exactly on the slots.
  t.World().RunFor(0.4);
  for (std::size_t i = 0; i < Views().size(); ++i)
    EXPECT_EQ(Views()[i]->AnchoredPosition(), tray().letterAnchorPositions[i]);
}

TEST_F(LetterTrayTest, TheShuffleButtonNoticeShufflesAndAppearPlaysTheTrayAnimation) {
  Show(2);
  EXPECT_TRUE(tray().appear->ActiveSelf());
  EXPECT_FALSE(tray().disappear->ActiveSelf());
  const auto before = Views();
  // Goes through the real button, so the path from the click over the notice to the tray is
  // covered, not just RearrangeLetter.
  t.ShuffleButton()->Click();
  EXPECT_FALSE(LetterTray::arrayEquals(before, Views()));
  game::GameEventController::Instance()->PlayViewWillDisappear();
  EXPECT_FALSE(tray().appear->ActiveSelf());
  EXPECT_TRUE(tray().disappear->ActiveSelf());
}

TEST_F(LetterTrayTest, TheFirstGuideLiftsTheLettersAndEitherFirstGuideLowersThem) {
  Show(2);
  game::GUIEventHandler::Instance()->GuideViewPresent("FirstEnterGame2");
  // The second guide leaves the letters alone: the first one has not even been given a Canvas.
  EXPECT_EQ(Views()[0]->GetComponent<engine::Canvas>(), nullptr);
  game::GUIEventHandler::Instance()->GuideViewPresent("FirstEnterGame1");
  for (auto* v : Views()) {
    auto* layer = v->GetComponent<engine::Canvas>();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->enabled() && layer->overrideSorting());
    EXPECT_EQ(layer->sortingOrder(), 13);
  }
  // The letters were lifted by the first guide, yet dismissing the second lowers them. The Canvas
  // stays on each letter and is just disabled, which the next line relies on when it uses the
  // component without a null check.
  game::GUIEventHandler::Instance()->GuideViewDismiss("FirstEnterGame2");
  for (auto* v : Views()) EXPECT_FALSE(v->GetComponent<engine::Canvas>()->enabled());
}

}  // namespace

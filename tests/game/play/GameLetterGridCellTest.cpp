// The answer cell's states and animations, on cells of the real grid of a headless play screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "engine/store/PreferenceStore.h"
#include "game/content/BackgroundControl.h"
#include "game/play/GameLetterGridCell.h"
#include "game/play/LetterGridLayout.h"
#include "game/services/GameConfig.h"
#include "game/state/GameData.h"
#include "platform/sdl/ReferenceCanvas.h"
#include "tests/support/ScreenTestWorld.h"

namespace {

using engine::Color;
using game::GameLetterGridCell;
using testsupport::Packs;
using testsupport::SceneType;
using testsupport::ScreenTestWorld;

// Compares channel by channel with a small tolerance, so float rounding passes and a failure names
// the channel that is off.
void ExpectColor(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4);
  EXPECT_NEAR(actual.g, expected.g, 1e-4);
  EXPECT_NEAR(actual.b, expected.b, 1e-4);
  EXPECT_NEAR(actual.a, expected.a, 1e-4);
}

// Counts how often a clip was played since the audio log was last cleared. Clips are logged with
// their folder, so "coin" matches "AudioClip/coin" exactly and does not count
// "AudioClip/coindone".
int Played(const std::string& clip) {
  int n = 0;
  for (const auto& p : engine::SilentAudio::Played()) n += p.clip == "AudioClip/" + clip ? 1 : 0;
  return n;
}

class GameLetterGridCellTest : public ::testing::Test {
 protected:
  // The level is chosen before the play screen starts, so that the grid is built from it. If the
  // cell is missing, the fatal assertion also keeps the test body from running on a null pointer.
  void SetUp() override {
    t.SetLevel(2);  // CAT, DOG, BIRD; no star word
    t.Start(SceneType::GamePlay);
    cell = t.Cell(0, 1);  // the A of CAT
    ASSERT_NE(cell, nullptr);
  }
  ScreenTestWorld t{Packs::PlayLevels()};
  GameLetterGridCell* cell = nullptr;
};

TEST_F(GameLetterGridCellTest, AFreshCellIsHiddenInTheThemeLook) {
  EXPECT_EQ(cell->Letter, u"A");
  EXPECT_FALSE(cell->isReveal);
  EXPECT_FALSE(cell->isAboutToReveal);
  EXPECT_FALSE(cell->LetterShown());
  EXPECT_FALSE(cell->FrameShown());
  EXPECT_FALSE(cell->StarShown());
  EXPECT_FALSE(cell->ButtonEnabled());
  // A theme with black letters: translucent white.
  ASSERT_TRUE(game::BackgroundControl::useBlackColor());
  ExpectColor(cell->GridImage->color(), Color{1, 1, 1, game::GameConfig::grid_alpha});
  EXPECT_EQ(cell->View()->LocalScale(), engine::Vec3::One());  // appeared
  ExpectColor(cell->LetterText->color(), Color::White());
  EXPECT_EQ(cell->LetterText->text(), "A");
}

TEST_F(GameLetterGridCellTest, OnADarkThemeAHiddenCellIsTranslucentBlack) {
  // The theme follows the stored last-played level, so writing the preference is enough to switch
  // it. The cell takes on the new look only through ViewWillAppear below.
  engine::PlayerPrefs::SetInt(game::GameData::lastPlayingLevelOrderKey, 71);  // theme 7: white letters
  ASSERT_FALSE(game::BackgroundControl::useBlackColor());
  cell->ViewWillAppear();
  ExpectColor(cell->GridImage->color(), Color{0, 0, 0, game::GameConfig::grid_alpha});
  ExpectColor(cell->TipsFrameImage->color(), game::BackgroundControl::ColorByLevel(71));
}

// Walks the cell through its states: hidden, marked as about to be revealed, revealed, and back to
// hidden for a new letter. The mark alone changes no visible part.
TEST_F(GameLetterGridCellTest, FillingShowsTheLetterOnTheThemeColourOnce) {
  cell->MarkAsRevealBeforeAnimationComplete();
  EXPECT_TRUE(cell->isAboutToReveal);
  EXPECT_FALSE(cell->LetterShown());  // still looks hidden
  // Filling ends the waiting state as well as revealing: isAboutToReveal goes off when isReveal
  // comes on.
  cell->SetViewToFillLetter();
  EXPECT_TRUE(cell->isReveal);
  EXPECT_FALSE(cell->isAboutToReveal);
  EXPECT_TRUE(cell->LetterShown());
  EXPECT_TRUE(cell->ButtonEnabled());
  ExpectColor(cell->GridImage->color(), cell->filledColor);
  ExpectColor(cell->filledColor, game::BackgroundControl::ColorByLevel(2));
  // A second fill changes nothing, a re-appearance keeps the revealed colour.
  cell->GridImage->SetColor(Color{0, 0, 1, 1});
  cell->SetViewToFillLetter();
  ExpectColor(cell->GridImage->color(), Color{0, 0, 1, 1});
  // Appearing again repaints the cell according to its state, which replaces the blue set above
  // with the filled colour.
  cell->ViewWillAppear();
  ExpectColor(cell->GridImage->color(), cell->filledColor);
  // Back to the origin for the next level.
  cell->SetViewToOrigin(u"Q", Color{1, 0, 0, 1}, true);
  // The reset undoes the reveal completely, and the last argument decides whether the star shows
  // for the new letter.
  EXPECT_FALSE(cell->isReveal);
  EXPECT_FALSE(cell->LetterShown());
  EXPECT_TRUE(cell->StarShown());
  EXPECT_FALSE(cell->ButtonEnabled());
  ExpectColor(cell->GridImage->color(), cell->originColor);
  EXPECT_EQ(cell->LetterText->text(), "Q");
}

TEST_F(GameLetterGridCellTest, AppearingScalesInAfterARandomDelayOfAtMostATenthsOfThree) {
  cell->ViewWillAppear();
  // The scale drops to zero at once, before the delay runs, so the cell does not flash at full
  // size while it waits.
  EXPECT_EQ(cell->View()->LocalScale().x, 0.f);
  // The longest delay of 0.3 s, then 0.25 s for the scaling, then 0.05 s of margin. Because the
  // delay is random, checking any earlier could fail now and then.
  t.World().RunFor(0.3 + 0.25 + 0.05);
  EXPECT_FLOAT_EQ(cell->View()->LocalScale().x, 1.f);
  EXPECT_FLOAT_EQ(cell->viewCanvas->alpha(), 1.f);
}

TEST_F(GameLetterGridCellTest, AttentionShowsTheFrameOnHiddenCellsAndPulses) {
  cell->SetViewToAttention();
  EXPECT_TRUE(cell->FrameShown());
  // The pulse is near its peak of 1.35 at 0.25 s and has to be back at exactly 1 by 0.45 s.
  t.World().RunFor(0.25);
  EXPECT_NEAR(cell->View()->LocalScale().x, 1.35f, 0.02f);
  t.World().RunFor(0.2);
  EXPECT_FLOAT_EQ(cell->View()->LocalScale().x, 1.f);
  // A revealed cell pulses without the frame; filling hides a frame that shows.
  cell->SetViewToFillLetter();
  EXPECT_FALSE(cell->FrameShown());
  cell->SetViewToAttention();
  EXPECT_FALSE(cell->FrameShown());
}

TEST_F(GameLetterGridCellTest, DisappearingDropsAndFadesThenComesBackToRest) {
  cell->ViewWillDisappear();
  // Caught midway: the cell has dropped over 50 units and has begun to fade.
  t.World().RunFor(0.15);
  EXPECT_LT(cell->View()->AnchoredPosition().y, -50.f);
  EXPECT_LT(cell->viewCanvas->alpha(), 0.9f);
  t.World().RunFor(0.2);
  EXPECT_EQ(cell->View()->AnchoredPosition(), engine::Vec2(0, 0));  // back when the move ends
  // The position is restored but the alpha stays at 0, so the cell waits unseen in its place
  // instead of popping back into view.
  EXPECT_FLOAT_EQ(cell->viewCanvas->alpha(), 0.f);
  EXPECT_FALSE(cell->ButtonEnabled());
}

TEST_F(GameLetterGridCellTest, TheStarFliesToTheCoinCounterAndHidesWhenItLands) {
  cell->SetIsStarWord();
  EXPECT_TRUE(cell->StarShown());
  // Empties the log so that the counts at the end cover this flight's sounds alone.
  engine::SilentAudio::Clear();
  auto* star = cell->StarBonusImage->GetView();
  // Both places are read before the flight: the star must come near the target and afterwards
  // return exactly to this resting position.
  const engine::Vec2 rest = star->AnchoredPosition();
  const engine::Vec3 target = t.Grid().coinTarget->Position();
  cell->AnimateStar(0.2f);
  cell->SetViewToFillLetter();
  EXPECT_TRUE(cell->StarShown()) << "a flying star stays until it lands";
  // The 0.2 s is the delay handed to AnimateStar. At 0.825 s in total the star is still flying but
  // almost there, within 120 units of the counter, and 0.1 s later it has landed.
  t.World().RunFor(0.2 + 0.585 + 0.04);
  EXPECT_TRUE(cell->starDurateAnimation);
  EXPECT_LT(cell->StarBonusImage->color().a, 0.9f);  // dimming near the end
  const engine::Vec3 near = star->Position();
  EXPECT_LT(engine::Vec2::Distance(near.xy(), target.xy()), 120.f);
  t.World().RunFor(0.1);
  EXPECT_FALSE(cell->starDurateAnimation);
  EXPECT_FALSE(cell->StarShown());
  EXPECT_EQ(star->AnchoredPosition(), rest);
  // The dimming is undone after landing, so a star shown later starts at full strength.
  EXPECT_FLOAT_EQ(cell->StarBonusImage->color().a, 1.f);
  EXPECT_EQ(Played("coin"), 1);
  EXPECT_EQ(Played("coindone"), 1);
}

TEST_F(GameLetterGridCellTest, TheStarSwingsOutLeftOfItsWayInLayoutUnits) {
  // Full size and the default half-size window: the swing follows the canvas.
  for (float scale : {1.f, 0.5f}) {
    SCOPED_TRACE(scale);
    const engine::Vec2 window{1080 * scale, 1920 * scale};
    // The screen size and the canvas fit are changed together. At half size the window is 540 by
    // 960, and the swing must shrink with it.
    t.World().SetScreenSize(window);
    platform::FitReferenceCanvas(t.canvas, window);
    // Set again on each pass, because the star hides when its flight ends.
    cell->SetIsStarWord();
    auto* star = cell->StarBonusImage->GetView();
    // The swing is measured from whichever end lies further left, so it cannot be mistaken for the
    // ordinary way to the target.
    const float left = std::min(star->Position().x, t.Grid().coinTarget->Position().x);
    cell->AnimateStar(0);
    float leftmost = left;
    // Samples the path step by step, and only while the star is flying: on landing it jumps back
    // to rest, which is not part of the path. The limit of 60 steps keeps the loop finite if the
    // flight never ends.
    for (int i = 0; i < 60 && cell->starDurateAnimation; ++i) {
      t.World().Step();
      if (cell->starDurateAnimation) leftmost = std::min(leftmost, star->Position().x);
    }
    // The bend lies kStarBend layout units left of both ends; the smooth path swings most of it.
    const float bend = GameLetterGridCell::kStarBend * scale;
    // The smooth path does not quite reach its bend point, so a range is checked. If the bend came
    // to 100 units, the leftmost point would have to lie between 30 and 150 units left of the
    // nearer end.
    EXPECT_LT(leftmost, left - bend * 0.3f);
    EXPECT_GT(leftmost, left - bend * 1.5f);
    // Lets the flight finish before the next scale starts a new one.
    t.World().RunFor(0.5);
  }
}

TEST_F(GameLetterGridCellTest, GuideRaisesTheCellAboveTheOverlayAndLowersItAgain) {
  cell->SetIsStarWord();
  cell->SetViewForGuideAppear();
  auto* layer = cell->GetView()->GetComponent<engine::Canvas>();
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(layer->enabled());
  EXPECT_TRUE(layer->overrideSorting());
  EXPECT_EQ(layer->sortingOrder(), 12);
  // The star has a canvas of its own, one above the cell's 12, so it stays in front of its raised
  // cell.
  EXPECT_EQ(cell->StarBonusImage->GetView()->GetComponent<engine::Canvas>()->sortingOrder(), 13);
  ExpectColor(cell->GridImage->color(), Color{1, 1, 1, game::GameConfig::grid_alpha});
  cell->SetViewForGuideDismiss();
  EXPECT_FALSE(layer->enabled());
  // After the guide the cell's layer is switched off, while the star's canvas goes down to order
  // 1.
  EXPECT_EQ(cell->StarBonusImage->GetView()->GetComponent<engine::Canvas>()->sortingOrder(), 1);
}

TEST_F(GameLetterGridCellTest, ShakingRestartsAndSwitchingOffStopsIt) {
  cell->SetViewToFillLetter();
  cell->shakeAnimation();
  EXPECT_TRUE(cell->shakeAnimationObject->ActiveSelf());
  // Early enough to catch the shake off centre. Half a second later it must be back at exactly (0,
  // 0).
  t.World().RunFor(0.05);
  EXPECT_NE(cell->View()->AnchoredPosition().x, 0.f);
  t.World().RunFor(0.5);
  EXPECT_EQ(cell->View()->AnchoredPosition(), engine::Vec2(0, 0));
  // Off with its cell: the shake view goes off and a star flight is forgotten.
  cell->AnimateStar(0);
  // Switching off in mid-flight must reset starDurateAnimation, or the cell would still count as
  // having a star in the air when it comes back.
  cell->GetView()->SetActive(false);
  EXPECT_FALSE(cell->shakeAnimationObject->ActiveSelf());
  EXPECT_FALSE(cell->starDurateAnimation);
  cell->GetView()->SetActive(true);
}

}  // namespace

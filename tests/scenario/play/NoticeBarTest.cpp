// The play screen's notice bar: a wrong-length swipe and a bonus word found again slide it down,
// it rests 0.5 s and slides back; a second message during the slide only changes the text.
#include <gtest/gtest.h>

#include <string>

#include "engine/draw/Drawables.h"
#include "game/play/GameNofitication.h"
#include "tests/support/ScreenTestWorld.h"

namespace {

using testsupport::Packs;
using testsupport::SceneType;
using testsupport::ScreenTestWorld;

TEST(NoticeBar, SlidesDownRestsAndGoesBackOncePerSlide) {
  Packs packs = Packs::PlayLevels();
  packs.texts = R"({"wrong_word_length": "No answer that long", "bonus_word_already_found": "Found before"})";
  ScreenTestWorld w{packs};
  w.SetLevel(1);
  w.Start(SceneType::GamePlay);
  engine::View* bar = w.play.root->FindDeep("NoticeBar");
  ASSERT_NE(bar, nullptr);
  auto* notice = bar->GetComponent<game::GameNofitication>();
  const float parked = notice->ParkedY();
  EXPECT_FLOAT_EQ(parked, 130);
  EXPECT_FLOAT_EQ(bar->AnchoredPosition().y, parked);

  // Two letters: no answer of level 1 has two.
  ASSERT_TRUE(w.SwipeWord("TE"));
  EXPECT_TRUE(notice->Moving());
  EXPECT_EQ(notice->content->text(), "No answer that long");
  w.World().RunFor(0.5);
  EXPECT_NEAR(bar->AnchoredPosition().y, 0, 1) << "down after 0.5 s";

  // A bonus word twice: the second time says so, in the same slide.
  ASSERT_TRUE(w.SwipeWord("ETA"));
  ASSERT_TRUE(w.SwipeWord("ETA"));
  EXPECT_EQ(notice->content->text(), "Found before");
  w.World().RunFor(0.35);
  EXPECT_NEAR(bar->AnchoredPosition().y, 0, 1) << "resting: the second message did not restart the slide";
  w.World().RunFor(0.7);
  EXPECT_NEAR(bar->AnchoredPosition().y, parked, 1) << "back up 1.5 s after the first message";
  EXPECT_FALSE(notice->Moving());
}

}  // namespace

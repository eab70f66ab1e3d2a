// The brilliance label counts up to a new score over about ten frames.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/draw/Drawables.h"
#include "engine/store/PreferenceStore.h"
#include "game/play/BrilliancePointText.h"
#include "game/services/GameConfig.h"
#include "game/state/GameData.h"
#include "tests/support/GameTestWorld.h"

namespace {

struct Label {
  testsupport::GameTestWorld t;
  game::GameData* data = nullptr;
  engine::View* view = nullptr;
  engine::Text* text = nullptr;

  explicit Label(int banked) {
    // Stored before GameData is created, so that the banked score is already there when the player
    // state starts.
    engine::PlayerPrefs::SetInt(game::GameData::brilliancePointKey, banked);
    auto* root = engine::View::Create("Game");
    data = root->AddComponent<game::GameData>();
    root->AddComponent<game::GameConfig>()->Init();
    view = engine::View::Create("Points", root);
    text = view->AddComponent<engine::Text>();
    view->AddComponent<game::BrilliancePointText>();
    t.World().Step();
  }
  // Banks points the way a completed level does (the player state raises the change).
  void Bank(int points) {
    // The level's points are set first because the next call is what adds them to the banked
    // score: 120 with 5 becomes 125.
    data->SetPlayingGameBrilliancePoint(points);
    data->UpdateBrilliancePointAfterPlayingANewLevel();
  }
  // The numbers shown frame by frame until the label rests.
  std::vector<int> Frames() {
    // The first entry is read before any step, so it holds what Bank already changed. Repeats are
    // dropped, which makes the list one of distinct changes, and 20 steps outlast the longest
    // count expected here. std::stoi throws if the label holds no number.
    std::vector<int> shown{std::stoi(text->text())};
    for (int i = 0; i < 20; ++i) {
      t.World().Step();
      const int now = std::stoi(text->text());
      if (now != shown.back()) shown.push_back(now);
    }
    return shown;
  }
};

TEST(BrillianceText, ShowsTheBankedScoreOnceConfigured) {
  Label l(120);
  EXPECT_EQ(l.text->text(), "120");
}

TEST(BrillianceText, LargeGainCountsInTenStepsAndTheRest) {
  Label l(120);
  l.Bank(37);
  // 3 per frame ten times, then the 7 left over.
  EXPECT_EQ(l.Frames(), (std::vector<int>{123, 126, 129, 132, 135, 138, 141, 144, 147, 150, 157}));
}

TEST(BrillianceText, SmallGainCountsOneAFrame) {
  Label l(120);
  l.Bank(5);
  // A tenth of 5 is 0 in whole numbers, so the label moves by 1 instead.
  EXPECT_EQ(l.Frames(), (std::vector<int>{121, 122, 123, 124, 125}));
}

TEST(BrillianceText, DecreaseLeavesTheLabel) {
  Label l(120);
  l.data->UpdateBrilliancePoint(-20);
  // The single entry means the text stayed at 120 through all 20 steps, although the score fell to
  // 100.
  EXPECT_EQ(l.Frames(), (std::vector<int>{120}));
}

TEST(BrillianceText, ChangeWhileCountingEndsOnTheNewScore) {
  Label l(100);
  l.Bank(50);
  l.t.World().RunFrames(3);
  // Arrives mid-count, with the label still short of 150. The end must be 100 + 50 + 30 = 180,
  // with nothing lost from the first gain.
  l.Bank(30);
  const auto frames = l.Frames();
  EXPECT_EQ(frames.back(), 180);
  EXPECT_EQ(l.text->text(), "180");
}

TEST(BrillianceText, ScoreChangedWhileHiddenShowsWhenShownAgain) {
  Label l(10);
  l.view->SetActive(false);
  l.Bank(40);
  l.t.World().RunFrames(15);
  EXPECT_EQ(l.text->text(), "10");
  l.view->SetActive(true);
  l.t.World().Step();
  // One step reaches 50 directly; a count from 10 would show 14 first.
  EXPECT_EQ(l.text->text(), "50");
}

}  // namespace

// The bonus word list over the real play screen: the words found in this level in found order,
// an empty list, many words kept on the card, Arabic words shaped and read from the right, and a
// page that closes only itself, by its button, by the bonus button's toggle and by the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/TextShaper.h"
#include "game/content/Utf16.h"
#include "game/screens/BonusDictionaryItem.h"
#include "game/screens/BonusDictionaryViewController.h"
#include "game/ui/UIViewButton.h"
#include "tests/support/ScreenTestWorld.h"

namespace {

using testsupport::Packs;
using testsupport::SceneType;
using testsupport::ScreenTestWorld;

// A page of the stack standing in for any other (a guide, the shop): shown, it stacks itself;
// closed, it hides.
class OtherPage : public engine::Component, public game::IPopupView {
 public:
  int closed = 0;
  void OnEnable() override { game::UIViewController::Instance()->PushViewToPresendingStack(GetView()); }
  void CloseView() override {
    ++closed;
    GetView()->SetActive(false);
  }
};

class BonusWordListTest : public ::testing::Test {
 protected:
  void StartLevel(ScreenTestWorld& w) {
    w.SetLevel(1);
    w.Start(SceneType::GamePlay);
  }
  game::UIViewController* ui(ScreenTestWorld& w) { return w.Toolbar(); }
  engine::View* pageView(ScreenTestWorld& w) { return ui(w)->BonusWordDictionaryPage; }
  game::BonusDictionaryViewController* page(ScreenTestWorld& w) {
    return pageView(w)->GetComponent<game::BonusDictionaryViewController>();
  }
  engine::View* bonusButton(ScreenTestWorld& w) {
    return ui(w)->ButtonAnimationController[game::UIViewController::kBonusWordSlot]->GetView()->Find(
        "Mover/BonusButton");
  }
  void TapBonusButton(ScreenTestWorld& w) {
    w.Tap(bonusButton(w));
    w.Settle(0.6);
  }
  std::vector<std::string> Shown(ScreenTestWorld& w) {
    std::vector<std::string> out;
    for (auto* item : page(w)->Items()) out.push_back(game::ToUtf8(item->Word));
    return out;
  }
  std::vector<std::string> Popups(ScreenTestWorld& w) {
    std::vector<std::string> out;
    for (auto* v : ui(w)->currentPresendingViewObjectStack) out.push_back(v->Name());
    return out;
  }
  OtherPage* AddOther(ScreenTestWorld& w) {
    engine::View* v = engine::View::Create("Other", w.shell.pages.setting);
    v->SetActive(false);
    return v->AddComponent<OtherPage>();
  }
};

TEST_F(BonusWordListTest, ListsTheLevelsBonusWordsInFoundOrderOnceEachOpening) {
  ScreenTestWorld w(Packs::PlayLevels());
  StartLevel(w);
  ASSERT_NE(pageView(w), nullptr);
  EXPECT_FALSE(pageView(w)->ActiveSelf());

  // Nothing found yet: the page opens with an empty list.
  TapBonusButton(w);
  EXPECT_TRUE(pageView(w)->ActiveSelf());
  EXPECT_TRUE(Shown(w).empty());
  EXPECT_EQ(Popups(w), std::vector<std::string>{"BonusWordList"});
  w.PressBack();
  w.Settle(0.5);
  EXPECT_FALSE(pageView(w)->ActiveSelf());

  ASSERT_TRUE(w.SwipeWord("TAE"));
  ASSERT_TRUE(w.SwipeWord("ETA"));
  ASSERT_TRUE(w.SwipeWord("TAE"));  // again: already found
  w.Settle(1.5);
  for (int opening = 0; opening < 2; ++opening) {
    TapBonusButton(w);
    ASSERT_TRUE(pageView(w)->ActiveSelf()) << opening;
    EXPECT_EQ(Shown(w), (std::vector<std::string>{"TAE", "ETA"})) << opening;
    // The tappable words and the close button are on screen; the shade is in.
    int live = 0;
    for (auto* item : pageView(w)->GetComponentsInChildren<game::BonusDictionaryItem>()) {
      if (item->GetView()->IsDestroyed()) continue;
      ++live;
      item->checkDetail();  // a word has no detail: nothing happens
    }
    EXPECT_EQ(live, 2) << opening;
    EXPECT_NEAR(page(w)->backgroundShadow->color().a, 0.7f, 1e-3f);
    w.Tap(pageView(w)->Find("Card/CloseButton"));
    EXPECT_TRUE(ui(w)->currentPresendingViewStack.empty()) << opening;
    w.Settle(0.5);
    EXPECT_FALSE(pageView(w)->ActiveSelf()) << opening;
  }
}

// A finished level's bonus words stay with it: the next level's list opens empty, in this run and
// after a restart.
TEST_F(BonusWordListTest, TheNextLevelsListStartsEmptyAfterALevelIsCompleted) {
  ScreenTestWorld w(Packs::PlayLevels());
  StartLevel(w);
  ASSERT_TRUE(w.SwipeWord("TAE"));
  w.Settle(1);
  TapBonusButton(w);
  EXPECT_EQ(Shown(w), std::vector<std::string>{"TAE"});
  w.PressBack();
  w.Settle(0.5);
  for (const char* answer : {"ATE", "EAT", "TEA"}) {
    ASSERT_TRUE(w.SwipeWord(answer)) << answer;
    w.Settle(0.8);
  }
  ASSERT_TRUE(w.World().RunUntil([&] { return w.Presented() == SceneType::GameComplete; }, 5.0));
  w.WaitForPart(3);
  w.Tap(w.complete.nextButton);
  ASSERT_TRUE(w.World().RunUntil([&] { return w.Presented() == SceneType::GamePlay; }, 2.0));
  w.Settle(0.6);
  ASSERT_EQ(w.CurrentLevel(), 2);
  for (int run = 0; run < 2; ++run) {
    ui(w)->OpenBonusWordDictionary();
    w.Settle(0.6);
    ASSERT_TRUE(pageView(w)->ActiveSelf()) << run;
    EXPECT_TRUE(Shown(w).empty()) << run;
    EXPECT_EQ(w.data()->BonusDictionaryWordString(), "") << run;
    w.PressBack();
    w.Settle(0.5);
    if (run == 0) w.Restart(SceneType::GamePlay);
    ASSERT_EQ(w.CurrentLevel(), 2) << run;
  }
}

TEST_F(BonusWordListTest, ManyWordsAllStayOnTheCardInReadingOrder) {
  ScreenTestWorld w(Packs::PlayLevels());
  std::vector<std::string> words;
  std::string stored;
  for (int i = 0; i < 60; ++i) {
    words.push_back("W" + std::to_string(i));
    stored += (i ? "," : "") + words.back();
  }
  w.SetPref(game::GameData::bonusDictionaryWordKey, stored);
  StartLevel(w);
  TapBonusButton(w);
  ASSERT_EQ(Shown(w), words);
  engine::View* area = pageView(w)->Find("Card/Words");
  const engine::Rect box = area->LocalRect();
  std::vector<engine::Vec2> centres;
  for (auto* item : page(w)->Items()) {
    engine::View* v = item->GetView();
    const engine::Rect r = v->LocalRect();
    for (engine::Vec2 corner : {engine::Vec2{r.xMin(), r.yMin()}, engine::Vec2{r.xMax(), r.yMax()}}) {
      const engine::Vec2 inArea = area->WorldToLocal(v->LocalToWorld(corner));
      EXPECT_GE(inArea.x, box.xMin() - 0.5f);
      EXPECT_LE(inArea.x, box.xMax() + 0.5f);
      EXPECT_GE(inArea.y, box.yMin() - 0.5f);
      EXPECT_LE(inArea.y, box.yMax() + 0.5f);
    }
    EXPECT_GT(r.height, 20.f);
    centres.push_back(v->LocalToWorld(r.center()));
  }
  // Reading order: left to right along a row, rows downwards.
  EXPECT_LT(centres[0].x, centres[1].x);
  EXPECT_GT(centres[0].y, centres.back().y);
}

TEST_F(BonusWordListTest, ArabicWordsAreShapedAndTheFirstOneSitsAtTheRight) {
  testsupport::MarkingShaper shaper;
  ScreenTestWorld w(Packs::PlayLevels());
  w.UseArabic();
  w.SetPref(game::GameData::bonusDictionaryWordKey, "\xD9\x83\xD8\xAA\xD8\xA8,\xD8\xA8\xD8\xAA");
  StartLevel(w);
  TapBonusButton(w);
  const auto& items = page(w)->Items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->WordText->text(), "<\xD9\x83\xD8\xAA\xD8\xA8>");
  EXPECT_EQ(items[1]->WordText->text(), "<\xD8\xA8\xD8\xAA>");
  const auto centre = [](game::BonusDictionaryItem* item) {
    engine::View* v = item->GetView();
    return v->LocalToWorld(v->LocalRect().center());
  };
  EXPECT_GT(centre(items[0]).x, centre(items[1]).x);
}

// Two pages open, in either order, with each way of closing: only the page meant goes, the other
// stays open and listed, and the back key always takes the top one.
TEST_F(BonusWordListTest, EachWayOfClosingTakesOnlyItsOwnPage) {
  enum class Close { Back, ListButton, Toggle };
  struct Case {
    bool listFirst;
    Close how;
    std::vector<std::string> left;  // the pages still listed afterwards
  };
  const std::vector<Case> cases = {
      {true, Close::Back, {"BonusWordList"}}, {false, Close::Back, {"Other"}},  {true, Close::ListButton, {"Other"}},
      {false, Close::ListButton, {"Other"}},  {true, Close::Toggle, {"Other"}}, {false, Close::Toggle, {"Other"}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    ScreenTestWorld w(Packs::PlayLevels());
    StartLevel(w);
    OtherPage* other = AddOther(w);
    if (c.listFirst) {
      TapBonusButton(w);
      other->GetView()->SetActive(true);
    } else {
      other->GetView()->SetActive(true);
      ui(w)->OpenBonusWordDictionary();  // the toolbar's bonus action, under the other page
      w.Settle(0.6);
    }
    switch (c.how) {
      case Close::Back:
        w.PressBack();
        break;
      case Close::ListButton:
        page(w)->CloseByButton();
        break;
      case Close::Toggle:
        ui(w)->OpenBonusWordDictionary();
        break;
    }
    w.Settle(0.5);
    EXPECT_EQ(Popups(w), c.left) << i;
    const bool listLeft = c.left == std::vector<std::string>{"BonusWordList"};
    EXPECT_EQ(pageView(w)->ActiveSelf(), listLeft) << i;
    EXPECT_EQ(other->GetView()->ActiveSelf(), !listLeft) << i;
    // The one left is on the front layer and the back key takes it too.
    EXPECT_EQ(ui(w)->currentPresendingViewObjectStack.back()->Layer(), game::UIViewController::kUILayer) << i;
    w.PressBack();
    w.Settle(0.5);
    EXPECT_TRUE(Popups(w).empty()) << i;
    EXPECT_FALSE(pageView(w)->ActiveSelf()) << i;
    EXPECT_FALSE(other->GetView()->ActiveSelf()) << i;
  }
}

}  // namespace

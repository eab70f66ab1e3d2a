// The guides away from the tutorial's words: the note on the chapter page after the first finished
// chapter, the remove-ads offer after the first interstitial the player closes, and the foreground
// pop-up put away while a guide is up and brought back when it goes, however it goes.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "game/monetization/GUIIAPHandler.h"
#include "game/play/KeyboardPlay.h"
#include "game/screens/ChapterCell.h"
#include "game/screens/ChapterInfo.h"
#include "game/screens/ChapterListView.h"
#include "game/screens/FinishedSeries.h"
#include "game/screens/GuideViewController.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/ShellServices.h"
#include "tests/game/monetization/AdsWorld.h"
#include "tests/support/ScreenTestWorld.h"

namespace {

using game::GuideViewController;
using testsupport::SceneType;
using testsupport::ScreenTestWorld;

std::string GuideName() {
  auto* guides = GuideViewController::Instance();
  engine::View* v = guides ? guides->CurrentGuide() : nullptr;
  return v && v->ActiveInHierarchy() ? v->Name() : "";
}

engine::View* GuideButton(const std::string& name) {
  engine::View* v = GuideViewController::Instance()->CurrentGuide();
  return v ? v->FindDeep(name) : nullptr;
}

// Counts the chapter page's notices from now on.
struct SeriesNotices {
  int count = 0;
  SeriesNotices() {
    game::GUIEventHandler::Instance()->onFinishSeriesAtChapterSelectPage.Add([this] { ++count; });
  }
};

// From the play screen's chapter button, as a player gets there; returns once the page is on its
// way in (the notice is raised as it appears).
void OpenChapterPage(ScreenTestWorld& w) {
  w.Tap(w.playView.chapterButton);
  ASSERT_TRUE(w.World().RunUntil([&] { return w.Presented() == SceneType::ChapterSelect; }, 1.0));
}

void BackToPlay(ScreenTestWorld& w) {
  w.Tap(w.chapters.playNext);
  ASSERT_TRUE(w.World().RunUntil([&] { return w.Presented() == SceneType::GamePlay; }, 1.0));
  w.Settle();
}

TEST(FinishedSeriesNote, ShowsHalfASecondAfterArrivingOnceTheFirstChapterIsDoneAndOnlyOnce) {
  ScreenTestWorld w;
  engine::PlayerPrefs::DeleteKey(GuideViewController::FirstSeriesKey);
  w.SetProgress(6);  // levels 1-5 done
  w.Start(SceneType::GamePlay);
  SeriesNotices notices;
  OpenChapterPage(w);
  EXPECT_EQ(notices.count, 1);
  EXPECT_TRUE(engine::PlayerPrefs::HasKey(GuideViewController::FirstSeriesKey)) << "stored as the notice arrives";
  w.World().RunFor(0.4);
  EXPECT_EQ(GuideName(), "");
  w.World().RunFor(0.2);
  ASSERT_EQ(GuideName(), "FirstCompleteOneSeries");

  // The note is answered first: a tap on a chapter card goes nowhere.
  w.Settle();
  w.Tap(w.chapters.list->CellForChapter(0)->GetView());
  w.World().RunFor(0.5);
  EXPECT_EQ(w.Presented(), SceneType::ChapterSelect);
  // The back key puts it away as "got it" does; the page stays.
  w.PressBack();
  w.World().Step();
  EXPECT_EQ(GuideName(), "");
  w.World().RunFor(0.5);
  EXPECT_EQ(w.Presented(), SceneType::ChapterSelect);

  // Visits after that raise nothing, also after a restart.
  BackToPlay(w);
  OpenChapterPage(w);
  w.World().RunFor(1.0);
  EXPECT_EQ(notices.count, 1);
  EXPECT_EQ(GuideName(), "");
  w.Restart(SceneType::GamePlay);
  SeriesNotices again;
  OpenChapterPage(w);
  w.World().RunFor(1.0);
  EXPECT_EQ(again.count, 0);
  EXPECT_EQ(GuideName(), "");
}

// The flag is stored as the notice arrives, which is safe only while the page cannot be left
// within the note's delay: the scene switch lock outlasts it, so the note shows on the page.
TEST(FinishedSeriesNote, ThePageCannotBeLeftBeforeTheNoteShows) {
  ScreenTestWorld w;
  engine::PlayerPrefs::DeleteKey(GuideViewController::FirstSeriesKey);
  w.SetProgress(6);
  w.Start(SceneType::GamePlay);
  OpenChapterPage(w);
  EXPECT_GT(game::ApplicationSceneManager::kSwitchLockSeconds, GuideViewController::kSeriesDelay);
  w.World().RunFor(0.2);
  w.Manager()->SwitchToSelectLevelScene();
  w.World().RunFor(0.4);
  EXPECT_EQ(w.Presented(), SceneType::ChapterSelect);
  EXPECT_EQ(GuideName(), "FirstCompleteOneSeries");
}

// Each arrival after a newly finished chapter raises the notice once; the note itself is only for
// the first chapter, and a first notice further on uses the chance up for good.
TEST(FinishedSeriesNote, OneNoticePerFinishedChapterAndTheNoteOnlyForTheFirst) {
  struct Case {
    const char* what;
    int progress;  // the level the player is on (the chapters before it are done)
    int notices;   // on arriving at the page
    bool note;
    bool noteAfterNextChapter;
  };
  const Case cases[] = {
      {"in the first chapter: nothing finished", 3, 0, false, true},
      {"the first chapter just finished", 6, 1, true, false},
      {"a first notice on level 7 uses the chance up", 7, 1, false, false},
      {"a player far on, new to the page", 25, 1, false, false},
  };
  for (const auto& c : cases) {
    ScreenTestWorld w;
    engine::PlayerPrefs::DeleteKey(GuideViewController::FirstSeriesKey);
    w.SetProgress(c.progress);
    w.Start(SceneType::GamePlay);
    SeriesNotices notices;
    OpenChapterPage(w);
    w.World().RunFor(1.0);
    EXPECT_EQ(notices.count, c.notices) << c.what;
    EXPECT_EQ(GuideName(), c.note ? "FirstCompleteOneSeries" : "") << c.what;
    EXPECT_EQ(engine::PlayerPrefs::HasKey(GuideViewController::FirstSeriesKey), c.notices > 0) << c.what;
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::FinishedSeries::AnnouncedKey, 0), game::FinishedSeries::Count())
        << c.what;
    if (c.note) w.Tap(GuideButton("GotIt"));

    // The next chapter finished (set as the completions would leave it): one more notice.
    w.World().RunFor(0.5);
    w.Tap(w.chapters.playNext);
    ASSERT_TRUE(w.World().RunUntil([&] { return w.Presented() == SceneType::GamePlay; }, 1.0)) << c.what;
    w.Settle();
    w.data()->SetUnlockLevel(game::ChapterInfo::LastLevel(game::FinishedSeries::Count()) + 1);
    OpenChapterPage(w);
    w.World().RunFor(1.0);
    EXPECT_EQ(notices.count, c.notices + 1) << c.what;
    EXPECT_EQ(GuideName(), c.noteAfterNextChapter ? "FirstCompleteOneSeries" : "") << c.what;
  }
}

// --- the remove-ads offer ---

struct OfferWorld {
  adtest::AdsWorld a;
  OfferWorld() {
    engine::PlayerPrefs::DeleteKey(GuideViewController::FirstInterstitialKey);
    a.w.SetProgress(8);
    a.Start(SceneType::GamePlay);
    a.Run(2.5);  // the ads have loaded
  }
  // An interstitial shown and closed by the player once its close button shows.
  void WatchInterstitial() {
    a.front()->showInterstitialAd();
    a.Run(0.1);
    ASSERT_EQ(a.Showing(), "interstitial");
    a.Run(3.1);
    a.w.Tap(a.overlay()->interstitialClose);
    a.Run(0.05);
    ASSERT_EQ(a.Showing(), "none");
  }
};

TEST(RemoveAdOffer, FollowsTheFirstClosedInterstitialAndBuysTheAdRemoval) {
  OfferWorld o;
  auto& a = o.a;
  o.WatchInterstitial();
  EXPECT_EQ(GuideName(), "") << "0.2 s after the close";
  a.Run(0.25);
  ASSERT_EQ(GuideName(), "RemoveAdPanel");
  EXPECT_TRUE(engine::PlayerPrefs::HasKey(GuideViewController::FirstInterstitialKey));
  // The game underneath waits: the hint button takes no tap.
  const float coins = a.w.data()->CoinBalance();
  a.w.Tap(a.w.HintButton());
  a.Run(0.2);
  EXPECT_FLOAT_EQ(a.w.data()->CoinBalance(), coins);
  // Nor does the keyboard pick a wheel letter.
  const std::string letter(1, static_cast<char>(testsupport::Packs::Answers(8).front().front()));
  engine::Input::TypeText(letter);
  a.Run(0.05);
  EXPECT_FALSE(game::KeyboardPlay::Instance()->Typing()) << "typed under the offer";

  // Buying: the ad removal product, granted (the game's test purchase), the offer gone.
  auto* iap = game::GUIIAPHandler::Instance();
  iap->testIAP = true;
  a.w.Tap(GuideButton("RemoveAdsButton"));
  a.Run(0.1);
  EXPECT_EQ(GuideName(), "");
  EXPECT_EQ(iap->purchasedIndex, game::GUIIAPHandler::RemoveAdsIndex);
  EXPECT_TRUE(game::ShellServices::DontShowADEveryAgain());
  EXPECT_EQ(a.removedNotices, 1);
  EXPECT_FLOAT_EQ(a.w.data()->CoinBalance(), coins) << "the ad removal carries no coins";
  engine::Input::TypeText(letter);
  a.Run(0.05);
  EXPECT_TRUE(game::KeyboardPlay::Instance()->Typing()) << "the keyboard plays again once the offer is gone";
}

TEST(RemoveAdOffer, OnlyOnceAndNeverWithAdsRemoved) {
  {
    OfferWorld o;
    o.WatchInterstitial();
    o.a.Run(0.3);
    ASSERT_EQ(GuideName(), "RemoveAdPanel");
    o.a.w.Tap(GuideButton("Close"));
    o.a.Run(0.1);
    EXPECT_EQ(GuideName(), "");
    EXPECT_FALSE(game::ShellServices::DontShowADEveryAgain()) << "the cross buys nothing";
    EXPECT_EQ(o.a.w.Presented(), SceneType::GamePlay);
    o.a.Run(3);  // the next interstitial has loaded
    o.WatchInterstitial();
    o.a.Run(0.5);
    EXPECT_EQ(GuideName(), "") << "the second interstitial brings no offer";
  }
  {
    // Ads removed between the close and the offer (a purchase elsewhere): nothing shows and the
    // chance is kept.
    OfferWorld o;
    o.WatchInterstitial();
    game::AdController::TrySetDontShowADEveryAgain(true);
    o.a.Run(0.5);
    EXPECT_EQ(GuideName(), "");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(GuideViewController::FirstInterstitialKey));
    game::GUIEventHandler::Instance()->InterstitialCompleted();
    o.a.Run(0.5);
    EXPECT_EQ(GuideName(), "") << "ads removed: no offer";
  }
}

// --- the foreground pop-up under a guide ---

bool PageShown(ScreenTestWorld& w) {
  engine::View* page = w.settings.page;
  auto* group = page->GetComponent<engine::CanvasGroup>();
  return page->ActiveInHierarchy() && page->Layer() == game::UIViewController::kUILayer &&
         (!group || group->blocksRaycasts());
}

bool PageHidden(ScreenTestWorld& w) {
  engine::View* page = w.settings.page;
  auto* group = page->GetComponent<engine::CanvasGroup>();
  return page->Layer() == game::UIViewController::kInvisibleLayer && (!group || !group->blocksRaycasts());
}

TEST(GuideOverPopUp, TheForegroundPageHidesWhileAGuideIsUpAndComesBackHoweverItGoes) {
  enum class Ending { WordSwiped, LeftTheScreen };
  struct Case {
    const char* what;
    Ending ending;
  };
  const Case cases[] = {
      {"the tutorial ends with its word", Ending::WordSwiped},
      {"the tutorial is cut short by going home", Ending::LeftTheScreen},
  };
  for (const auto& c : cases) {
    ScreenTestWorld w{testsupport::Packs::PlayLevels()};
    w.GuidesPending();
    w.SetLevel(1);
    w.Start(SceneType::GamePlay, false);
    // The settings page opened before the tutorial's delay is over.
    w.Tap(w.shell.topBar->Find("SettingButton/Mover/Button"));
    w.World().RunFor(0.3);
    ASSERT_TRUE(PageShown(w)) << c.what;
    bool clearAnnounced = false;
    w.Toolbar()->onPopupViewClear.Add([&] { clearAnnounced = true; });
    w.World().RunFor(0.5);
    ASSERT_EQ(GuideName(), "FirstEnterGame") << c.what;
    EXPECT_TRUE(PageHidden(w)) << c.what << ": put away under the guide";
    EXPECT_TRUE(clearAnnounced) << c.what;

    if (c.ending == Ending::WordSwiped) {
      ASSERT_TRUE(w.SwipeWord("EAT")) << c.what;
      w.World().RunFor(0.32);
      // The first guide goes and the second comes in the same frame: still hidden.
      ASSERT_EQ(GuideName(), "FirstEnterGame_2") << c.what;
      EXPECT_TRUE(PageHidden(w)) << c.what;
      ASSERT_TRUE(w.SwipeWord("TEA")) << c.what;
      w.World().Step();
      EXPECT_EQ(GuideName(), "") << c.what;
    } else {
      w.Manager()->SwitchToHomeScene();
      w.World().Step();
      EXPECT_EQ(GuideName(), "") << c.what;
    }
    EXPECT_TRUE(PageShown(w)) << c.what << ": back once the guide is gone";
  }
}

}  // namespace

namespace {

std::string GuideText() {
  engine::View* text = GuideViewController::Instance()->CurrentGuide()->FindDeep("Text");
  return text ? text->GetComponent<engine::Text>()->text() : "";
}

// The notes speak the content language; a language file written before a text existed shows it in
// English rather than blank.
TEST(GuideNotesText, TranslatedWhereTheLanguageHasItEnglishWhereNot) {
  testsupport::Packs packs = testsupport::Packs::Numbered();
  packs.texts = R"({"chapter_guide": "Erstes Kapitel geschafft!", "remove_ads": "Werbung entfernen"})";
  ScreenTestWorld w{packs};
  w.Start();
  auto& guides = *GuideViewController::Instance();
  guides.ShowFirstCompleteOneSeriesView();
  w.World().Step();
  EXPECT_EQ(GuideText(), "Erstes Kapitel geschafft!");
  guides.DestroyGuideView();
  w.World().Step();
  engine::PlayerPrefs::DeleteKey(GuideViewController::FirstInterstitialKey);
  guides.ShowRemoveAdView();
  w.World().Step();
  ASSERT_EQ(GuideName(), "RemoveAdPanel");
  EXPECT_EQ(GuideText(), "Play every level without interruptions: remove the ads for good.");
  engine::View* buy = GuideButton("RemoveAdsButton");
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->FindDeep("Label") ? buy->FindDeep("Label")->GetComponent<engine::Text>()->text() : "",
            "Werbung entfernen");
}

}  // namespace

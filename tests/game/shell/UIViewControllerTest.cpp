/*
 * Drives UIViewController through the Shell fixture and checks the toolbar slots that come and go
 * with the presented screen, the stack of pop-up pages, the gate that blocks taps, the special
 * offers, the bottom bar and the coin shower. Screen changes arrive through the scene manager,
 * play events through the hub and guide events through the relay; other tests call the controller
 * directly. Tests then advance simulated time and read back slot flags, view positions, layers and
 * page counters. Configuration, page views and service hooks are set before the step or call that
 * reads them, and many checks sit just before and just after a delay to pin it down.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/draw/DrawList.h"
#include "engine/draw/Drawables.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/GameEventController.h"
#include "game/ui/UIViewButton.h"
#include "tests/game/shell/ApplicationSceneManagerFixture.h"

namespace {

using game::SceneType;
using game::UIViewController;
using shelltest::EnableCounter;
using shelltest::Shell;

// Counters on every slot's enter and leave cues.
struct SlotSpy {
  // Indexed by slot number, 0 to 6, in the order of the controller's ButtonAnimationController.
  std::array<EnableCounter*, 7> enters{}, leaves{};
  std::array<int, 7> enterBase{}, leaveBase{};
  explicit SlotSpy(const Shell& s) {
    for (std::size_t i = 0; i < 7; ++i) {
      auto* slot = s.controller()->ButtonAnimationController[i];
      // Enabling a cue object is what starts a slot's movement, so counting enables counts
      // movements. Each slot needs at least one enter cue and one leave cue, since the first of
      // each is taken without a check.
      enters[i] = slot->EnterAnimationControlObject[0]->AddComponent<EnableCounter>();
      leaves[i] = slot->EvacuateAnimationControlObject[0]->AddComponent<EnableCounter>();
      enterBase[i] = enters[i]->enables;  // a cue already shown counts its own arrival
      leaveBase[i] = leaves[i]->enables;
    }
  }
  // Counts since the spy was built. Build it after Settle, or the arrival of the first screen may
  // be counted as well.
  int Enters(int slot) const {
    return enters[static_cast<std::size_t>(slot)]->enables - enterBase[static_cast<std::size_t>(slot)];
  }
  int Leaves(int slot) const {
    return leaves[static_cast<std::size_t>(slot)]->enables - leaveBase[static_cast<std::size_t>(slot)];
  }
};

// Lists the slots whose didEnter flag is set, in ascending order. The flag changes with the screen
// switch itself, so it can be read before the slide has played.
std::vector<int> Entered(const Shell& s) {
  std::vector<int> out;
  for (int i = 0; i < 7; ++i)
    if (s.controller()->ButtonAnimationController[static_cast<std::size_t>(i)]->didEnter) out.push_back(i);
  return out;
}

// The child that the slide moves; the slot's own view is not what to measure. An anchored position
// of 0 is its place on screen.
engine::View* Mover(const Shell& s, int slot) {
  return s.controller()->ButtonAnimationController[static_cast<std::size_t>(slot)]->GetView()->Find("Mover");
}

// Builds a fresh draw list for the world and looks for an item belonging to this very view. A view
// that draws nothing itself counts as not drawn, even if its children do.
bool Drawn(Shell& s, engine::View* view) {
  for (const auto& item : engine::BuildDrawList(s.g.World()))
    if (item.view == view) return true;
  return false;
}

TEST(UIViewController, HomeShowsItsSlotsAndTheySlideOnScreen) {
  Shell s;
  s.Step();
  EXPECT_EQ(Entered(s), (std::vector<int>{0, 1, 3}));
  // Only one frame has run, so the slide has hardly begun and this still serves as the off-screen
  // position, also for comparing slot 2 below.
  const engine::Vec2 hidden = Mover(s, 1)->AnchoredPosition();
  EXPECT_GT(hidden.y, 100.f);  // starts above the top edge
  s.RunFor(0.5);
  EXPECT_NEAR(Mover(s, 1)->AnchoredPosition().y, 0.f, 0.01f);
  EXPECT_NEAR(Mover(s, 2)->AnchoredPosition().y, hidden.y, 0.01f);  // back stays off screen at home
}

// Going from {0, 1, 3} to {1, 2, 3, 4, 5, 6} lets slot 0 leave and 2, 4, 5 and 6 enter. Slots 1
// and 3 belong to both screens and must not replay either cue.
TEST(UIViewController, HomeToPlayMovesOnlyTheSlotsThatDifferAndBringsTheBonusButtonOnTheNewestLevel) {
  Shell s;
  s.Step();
  // Home's own slides have to end first, so that the spy's baselines hold nothing still under way.
  s.Settle();
  SlotSpy spy(s);
  s.manager()->SwitchToPlayGameScene();
  EXPECT_EQ(Entered(s), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(spy.Leaves(0), 1);
  for (int slot : {2, 4, 5, 6}) EXPECT_EQ(spy.Enters(slot), 1) << slot;
  for (int slot : {1, 3}) {
    EXPECT_EQ(spy.Enters(slot), 0) << slot;
    EXPECT_EQ(spy.Leaves(slot), 0) << slot;
  }
  s.RunFor(0.5);
  EXPECT_NEAR(Mover(s, 4)->AnchoredPosition().x, 0.f, 0.01f);
  EXPECT_GT(Mover(s, 0)->AnchoredPosition().y, 100.f);  // the shop button has left upwards
}

// Entering play brings slot 6 in only on the newest level. With level 3 unlocked and level 1 being
// played it stays out until a bonus word is revealed.
TEST(UIViewController, TheBonusButtonStaysOutOnAReplayedLevel) {
  Shell s;
  s.g.data->SetUnlockLevel(3);  // the current level (1) is behind the newest one
  s.Step();
  s.Settle();
  s.manager()->SwitchToPlayGameScene();
  EXPECT_FALSE(s.controller()->ButtonAnimationController[6]->didEnter);
  s.g.hub->BonusWordReveal();  // a bonus word found brings it in
  EXPECT_TRUE(s.controller()->ButtonAnimationController[6]->didEnter);
}

// Walks the routes on which slot 6 must stay or leave: it survives play to level complete and
// back, but leaves for home and for the chapter list.
TEST(UIViewController, TheBonusButtonFollowsPlayAndLevelCompleteOnly) {
  Shell s;
  s.Step();
  s.Settle();
  auto* bonus = s.controller()->ButtonAnimationController[6];
  s.GoTo(SceneType::GamePlay);
  ASSERT_TRUE(bonus->didEnter);
  s.GoTo(SceneType::GameComplete);
  EXPECT_TRUE(bonus->didEnter);
  // Level complete keeps slot 6 next to slot 3, while the other play slots are gone.
  EXPECT_EQ(Entered(s), (std::vector<int>{3, 6}));
  s.GoTo(SceneType::GamePlay);
  EXPECT_TRUE(bonus->didEnter);
  s.GoTo(SceneType::Home);
  EXPECT_FALSE(bonus->didEnter);
  s.GoTo(SceneType::GamePlay);
  s.GoTo(SceneType::GameComplete);
  s.GoTo(SceneType::ChapterSelect);
  EXPECT_FALSE(bonus->didEnter);
  EXPECT_EQ(Entered(s), (std::vector<int>{1, 2, 3}));
}

TEST(UIViewController, ASecondPageHidesTheFirstAndClosingItBringsTheFirstBack) {
  Shell s;
  s.Step();
  auto* c = s.controller();
  auto* first = s.AddPage(s.shell.pages.setting, "Settings");
  auto* second = s.AddPage(s.shell.pages.iap, "Shop");
  // The open actions show whatever view is assigned to these fields; a field left null makes its
  // action do nothing.
  c->settingPage = first->GetView();
  c->IAPPage = second->GetView();
  std::vector<std::string> events;
  c->onPopupViewClear.Add([&] { events.push_back("clear"); });
  c->onPopupViewOnScreen.Add([&] { events.push_back("onscreen"); });
  // The hub announces the same two events as the controller, so these counters must agree with the
  // events seen on the controller.
  int playClear = 0, playOnScreen = 0;
  auto clearId = game::GameEventController::Instance()->onPopupViewClear.Add([&] { ++playClear; });
  auto onId = game::GameEventController::Instance()->onPopupViewOnScreen.Add([&] { ++playOnScreen; });

  c->OpenSettingPage();
  EXPECT_EQ(events, (std::vector<std::string>{"onscreen"}));
  events.clear();
  c->OpenIAP();
  // A page opening over another announces "clear" first and "onscreen" second, so a listener ends
  // in the on-screen state.
  EXPECT_EQ(events, (std::vector<std::string>{"clear", "onscreen"}));
  EXPECT_EQ(c->currentPresendingViewStack.size(), 2u);
  // Layer 8 marks a covered page and layer 5 the one in front. The covered page also stops
  // blocking raycasts and drops out of the draw list, yet it is not closed and can come back.
  EXPECT_EQ(first->GetView()->Layer(), 8);
  EXPECT_FALSE(first->GetView()->GetComponent<engine::CanvasGroup>()->blocksRaycasts());
  EXPECT_FALSE(Drawn(s, first->GetView()));
  EXPECT_TRUE(Drawn(s, second->GetView()));

  events.clear();
  EXPECT_TRUE(c->TryHidePresendingView());
  EXPECT_EQ(second->closed, 1);
  EXPECT_EQ(first->closed, 0);
  EXPECT_EQ(first->GetView()->Layer(), 5);
  EXPECT_TRUE(first->GetView()->GetComponent<engine::CanvasGroup>()->blocksRaycasts());
  EXPECT_TRUE(Drawn(s, first->GetView()));
  // The first "onscreen" belongs to the page brought back to the front, the second to the count of
  // pages still open.
  EXPECT_EQ(events, (std::vector<std::string>{"onscreen", "onscreen"}));

  events.clear();
  EXPECT_TRUE(c->TryHidePresendingView());
  EXPECT_EQ(events, (std::vector<std::string>{"clear"}));
  // The result tells whether there was a page to hide, and the stack is empty by now.
  EXPECT_FALSE(c->TryHidePresendingView());
  EXPECT_TRUE(c->currentPresendingViewObjectStack.empty());
  // One clear came from opening the second page and one from closing the last. The four on-screen
  // events are one per opening plus two when the first page returned.
  EXPECT_EQ(playClear, 2);
  EXPECT_EQ(playOnScreen, 4);
  clearId.Disconnect();
  onId.Disconnect();
}

// Pushing or popping the wrong thing leaves the stack intact, but the state is announced all the
// same: clear when no page is open, on screen when one is.
TEST(UIViewController, StackMisusesOnlyAnnounceTheCount) {
  Shell s;
  s.Step();
  auto* c = s.controller();
  int clear = 0, onScreen = 0;
  c->onPopupViewClear.Add([&] { ++clear; });
  c->onPopupViewOnScreen.Add([&] { ++onScreen; });

  c->PopViewFromPresendingStack();  // nothing open
  EXPECT_EQ(clear, 1);
  engine::View* plain = engine::View::Create("NotAPage", s.shell.popups);
  c->PushViewToPresendingStack(plain);  // not stacked, still announced
  EXPECT_TRUE(c->currentPresendingViewStack.empty());
  EXPECT_EQ(clear, 2);

  auto* a = s.AddPage(s.shell.pages.setting, "A");
  auto* b = s.AddPage(s.shell.pages.iap, "B");
  // Activating a page's view is enough to put it on the stack; no open action is involved.
  a->GetView()->SetActive(true);
  b->GetView()->SetActive(true);
  // The activations announced events of their own, which must not mix with the ones checked next.
  clear = onScreen = 0;
  c->PopPresendingViewMatchView(a->GetView());  // not on top: nothing closes
  EXPECT_EQ(a->closed + b->closed, 0);
  EXPECT_EQ(c->currentPresendingViewStack.size(), 2u);
  EXPECT_EQ(b->GetView()->Layer(), 5);
  EXPECT_EQ(onScreen, 2);  // the top page brought to the front, then the count
  // With the matching page on top, the same call does close it, and the page beneath returns to
  // layer 5.
  c->PopPresendingViewMatchView(b->GetView());
  EXPECT_EQ(b->closed, 1);
  EXPECT_EQ(a->GetView()->Layer(), 5);
}

TEST(UIViewController, APageIsListedOnceAndClosingItTakesOnlyItsOwnEntries) {
  Shell s;
  s.Step();
  auto* c = s.controller();
  auto* a = s.AddPage(s.shell.pages.setting, "A");
  auto* b = s.AddPage(s.shell.pages.iap, "B");
  a->GetView()->SetActive(true);
  b->GetView()->SetActive(true);
  // Shown again while listed (its stack entry left behind): it moves to the top, listed once.
  c->PushViewToPresendingStack(a->GetView());
  // The list runs from bottom to top: it was A, B and is now B, A. The stack keeps two entries,
  // not three.
  EXPECT_EQ(c->currentPresendingViewObjectStack, (std::vector<engine::View*>{b->GetView(), a->GetView()}));
  EXPECT_EQ(c->currentPresendingViewStack.size(), 2u);
  EXPECT_EQ(b->GetView()->Layer(), 8);
  EXPECT_EQ(a->GetView()->Layer(), 5);

  // Closing the page under the top one: only it closes; the top page stays in front.
  c->ClosePage(b->GetView());
  EXPECT_EQ(b->closed, 1);
  EXPECT_EQ(a->closed, 0);
  EXPECT_EQ(c->currentPresendingViewObjectStack, std::vector<engine::View*>{a->GetView()});
  EXPECT_EQ(a->GetView()->Layer(), 5);
  // Closing the top one brings nothing back but announces the empty stack.
  int clear = 0;
  auto connection = c->onPopupViewClear.Add([&] { ++clear; });
  c->ClosePage(a->GetView());
  EXPECT_EQ(a->closed, 1);
  // The page stack and the view stack are parallel lists, so closing has to empty both of them.
  EXPECT_TRUE(c->currentPresendingViewStack.empty());
  EXPECT_TRUE(c->currentPresendingViewObjectStack.empty());
  EXPECT_EQ(clear, 1);
  c->RemovePageEntries(a->GetView());  // nothing left of it: nothing announced
  EXPECT_EQ(clear, 1);
  connection.Disconnect();
}

// No page field is assigned here, and every open action has to cope with that without stacking,
// creating or recording anything.
TEST(UIViewController, PagesLeftEmptyMakeTheirOpenActionsDoNothing) {
  Shell s;
  s.Step();
  auto* c = s.controller();
  c->OpenSettingPage();
  c->OpenIAP();
  c->OpenMainDictionary();
  c->OpenSimpleDictionary();
  c->OpenBonusWordDictionary();
  c->DisplayRateView();
  c->ShowDailyReward();
  c->ShowOnSaleView();
  EXPECT_TRUE(c->currentPresendingViewStack.empty());
  // An offer that could not open must not be noted as shown during this launch.
  EXPECT_FALSE(c->displayedOnsaleThisLaunch);
  for (auto* holder : {s.shell.pages.setting, s.shell.pages.iap, s.shell.pages.onSale})
    EXPECT_EQ(holder->ChildCount(), 0u);
}

// Opening the bonus word list while it is open closes it. The shop instead keeps a flag that
// differs between running out of coins and being opened from its button.
TEST(UIViewController, TheBonusWordListTogglesAndTheShopRemembersWhyItOpened) {
  Shell s;
  s.Step();
  auto* c = s.controller();
  auto* list = s.AddPage(s.shell.pages.bonusWordDictionary, "BonusList");
  auto* shop = s.AddPage(s.shell.pages.iap, "Shop");
  c->BonusWordDictionaryPage = list->GetView();
  c->IAPPage = shop->GetView();
  c->OpenBonusWordDictionary();
  EXPECT_TRUE(list->GetView()->ActiveSelf());
  c->OpenBonusWordDictionary();
  EXPECT_EQ(list->closed, 1);
  EXPECT_FALSE(list->GetView()->ActiveSelf());

  s.g.hub->FailToHint();  // too few coins for a hint
  // The hub's failed-hint event opens the shop by itself and sets the flag to false. The flag is
  // static and outlives the page, so the ordinary opening further down has to set it back to true.
  EXPECT_TRUE(shop->GetView()->ActiveSelf());
  EXPECT_FALSE(game::ShellServices::IAPShowNormalView);
  c->TryHidePresendingView();
  c->OpenIAP();
  EXPECT_TRUE(game::ShellServices::IAPShowNormalView);
}

// buttonCanResponse is the gate that toolbar actions check. The last answer shuts it for a fixed
// time, a guide for as long as it is presented.
TEST(UIViewController, TheLastAnswerAndTheGuidesCloseTheTapGate) {
  Shell s;
  s.Step();
  s.Settle();
  s.GoTo(SceneType::GamePlay);
  auto* c = s.controller();
  s.g.hub->WordCollectCompleted();
  EXPECT_FALSE(c->buttonCanResponse);
  // Ignored while the gate is shut, so the presented screen stays as it was.
  c->GoBack();
  EXPECT_EQ(s.presented(), SceneType::GamePlay);
  // Still shut after 1.2 s and open after 1.3 s, which places the reopening between the two.
  s.RunFor(1.2);
  EXPECT_FALSE(c->buttonCanResponse);
  s.RunFor(0.1);
  EXPECT_TRUE(c->buttonCanResponse);

  game::GUIEventHandler::Instance()->GuideViewPresent("FirstEnterGame1");
  EXPECT_FALSE(c->buttonCanResponse);
  game::GUIEventHandler::Instance()->GuideViewDismiss("FirstEnterGame1");
  EXPECT_TRUE(c->buttonCanResponse);
  c->GoBack();
  EXPECT_EQ(s.presented(), SceneType::Home);
}

// Slots 4 and 5 get a canvas of their own with sorting order 12 while the guide is up; slot 6 gets
// none. Dismissing the guide disables those canvases but leaves them on the views.
TEST(UIViewController, TheShuffleGuideLiftsTheShuffleAndHintButtonsAboveItsOverlay) {
  Shell s;
  s.Step();
  auto* c = s.controller();
  engine::View* shuffle = c->ButtonAnimationController[4]->GetView();
  engine::View* hint = c->ButtonAnimationController[5]->GetView();
  game::GUIEventHandler::Instance()->GuideViewPresent("ShuffleHint");
  for (auto* v : {shuffle, hint}) {
    auto* canvas = v->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->enabled());
    EXPECT_TRUE(canvas->overrideSorting());
    EXPECT_EQ(canvas->sortingOrder(), 12);
  }
  EXPECT_EQ(c->ButtonAnimationController[6]->GetView()->GetComponent<engine::Canvas>(), nullptr);
  game::GUIEventHandler::Instance()->GuideViewDismiss("ShuffleHint");
  for (auto* v : {shuffle, hint}) EXPECT_FALSE(v->GetComponent<engine::Canvas>()->enabled());
}

// Taps are handed to the presented screen, so shuffling and the reward video work in play and have
// no effect at home.
TEST(UIViewController, ToolbarTapsGoToThePresentedScreen) {
  Shell s;
  s.Step();
  s.Settle();
  auto* c = s.controller();
  int shuffles = 0, videos = 0;
  auto id = game::GameEventController::Instance()->onShuffle.Add([&] { ++shuffles; });
  game::ShellServices::ShowRewardAd = [&] { ++videos; };
  c->ShuffleWord();  // home has no shuffle, but the button still sounds
  c->PlayRewardVideo();
  EXPECT_EQ(shuffles, 0);
  EXPECT_EQ(videos, 0);
  s.GoTo(SceneType::GamePlay);
  // Drops the sounds of the taps made at home, so the refresh clip found below must come from the
  // tap in play.
  engine::SilentAudio::Clear();
  c->ShuffleWord();
  c->PlayRewardVideo();
  EXPECT_EQ(shuffles, 1);
  EXPECT_EQ(videos, 1);
  bool refresh = false;
  for (const auto& p : engine::SilentAudio::Played()) refresh |= p.clip.find("refresh") != std::string::npos;
  EXPECT_TRUE(refresh);
  // No time passes before the next tap, so it falls within the 0.5 s pause and the count stays at
  // 1.
  c->DisableButtonFor(0.5f);
  c->ShuffleWord();
  EXPECT_EQ(shuffles, 1);
  id.Disconnect();
}

TEST(UIViewController, TappingTheBackButtonOfTheToolbarGoesHome) {
  Shell s;
  s.Step();
  s.Settle();
  s.GoTo(SceneType::GamePlay);
  s.RunFor(0.5);  // the back button has slid in
  // The button sits under the moving child, so its position is right for a tap only after the
  // slide has ended.
  engine::View* button = Mover(s, 2)->Find("Button");
  ASSERT_NE(button, nullptr);
  const engine::Vec3 at = button->Position();
  // Press and release each get a frame of their own, so that the world sees the pointer down
  // before it sees it up.
  engine::Input::PointerDown({at.x, at.y});
  s.Step();
  engine::Input::PointerUp({at.x, at.y});
  s.Step();
  EXPECT_EQ(s.presented(), SceneType::Home);
}

// --- launch pop-ups ---

struct LaunchCase {
  // The hour on a fixed Sunday; together with the last playing level and the ad removal it decides
  // whether an offer is expected.
  int hour;
  int lastPlaying;
  bool adsRemoved;
  bool offer;
};

// The hour window {18, 22} includes its start and excludes its end: 18 and 21 give an offer, 17
// and 22 do not. Level 10 is the lowest that gets one, as 9 fails at the same hour, and removed
// ads rule it out altogether.
TEST(UIViewController, TheSpecialOfferAtLaunchFollowsDayHourLevelAndAdRemoval) {
  for (const LaunchCase c :
       {LaunchCase{18, 10, false, true}, LaunchCase{21, 12, false, true}, LaunchCase{22, 10, false, false},
        LaunchCase{17, 10, false, false}, LaunchCase{18, 9, false, false}, LaunchCase{18, 10, true, false}}) {
    // A new shell for each case, because the controller remembers that it has already displayed an
    // offer.
    Shell s;
    s.g.SetNow(engine::DateTime::FromParts(2024, 3, 10, c.hour, 0, 0));  // a Sunday
    s.g.config->PopupInLaunch = {game::SpecialOfferInLaunchConfig{{7}, {18, 22}, 1.0f}};
    game::GameData::TrySetLastPlayingLevelOrder(c.lastPlaying);
    if (c.adsRemoved) engine::PlayerPrefs::SetInt("DontShowADEveryAgain", 1);
    auto* offer = s.AddPage(s.shell.pages.onSale, "Offer");
    s.controller()->onSaleViewObject = offer->GetView();
    s.day->isNewDay = false;  // today's reward already taken
    s.Step();
    // The home view asks while it starts, and schedules the launch check 0.5 s later.
    const bool about = s.controller()->isPopupViewAboutToShow();
    s.controller()->Invoke("TryShowPopupViewOnLaunch", 0.5f);
    const double t0 = s.Now();
    EXPECT_EQ(about, c.offer) << c.hour << " " << c.lastPlaying;
    // The check runs at 0.5 s and the offer follows about a second later: absent at 1.45 s,
    // present at 1.55 s.
    s.RunFor(1.45);
    EXPECT_FALSE(offer->GetView()->ActiveSelf());
    s.RunFor(0.1);
    EXPECT_EQ(offer->GetView()->ActiveSelf(), c.offer) << c.hour << " " << c.lastPlaying << " at " << s.Now() - t0;
    EXPECT_EQ(s.controller()->displayedOnsaleThisLaunch, c.offer);
  }
}

// Sunday, 19 o'clock and level 20 all allow the offer, so the new day alone is what puts the
// reward in its place.
TEST(UIViewController, OnANewDayTheDailyRewardShowsInsteadOfTheOffer) {
  Shell s;
  s.g.SetNow(engine::DateTime::FromParts(2024, 3, 10, 19, 0, 0));
  s.g.config->PopupInLaunch = {game::SpecialOfferInLaunchConfig{{7}, {18, 22}, 1.0f}};
  game::GameData::TrySetLastPlayingLevelOrder(20);
  auto* offer = s.AddPage(s.shell.pages.onSale, "Offer");
  auto* reward = s.AddPage(s.shell.pages.dailyReward, "Reward");
  s.controller()->onSaleViewObject = offer->GetView();
  s.controller()->dailyRewardPanel = reward->GetView();
  s.day->isNewDay = true;
  s.Step();
  EXPECT_TRUE(s.controller()->isPopupViewAboutToShow());
  // Called directly, without the 0.5 s wait of the previous test, so 1.05 s is long enough for the
  // reward to appear.
  s.controller()->TryShowPopupViewOnLaunch();
  s.RunFor(1.05);
  EXPECT_TRUE(reward->GetView()->ActiveSelf());
  EXPECT_FALSE(offer->GetView()->ActiveSelf());
}

// The day lists in the launch configuration use this numbering, which is why {7} there means
// Sunday.
TEST(UIViewController, WeekdaysAreNumberedFromMondayToSunday) {
  EXPECT_EQ(UIViewController::dayOfWeekIndex(engine::DayOfWeek::Sunday), 7);
  EXPECT_EQ(UIViewController::dayOfWeekIndex(engine::DayOfWeek::Monday), 1);
  EXPECT_EQ(UIViewController::dayOfWeekIndex(engine::DayOfWeek::Saturday), 6);
}

// --- the offer when a level starts ---

TEST(UIViewController, TheInGameOfferComesAfterExactlyNLevelsStartedShortOfCoins) {
  Shell s;
  // The offer is due when the count of levels started with fewer than 100 coins is exactly 2 or 5.
  s.g.config->PopupInGame = game::SpecialOfferInGameConfig{100, {2, 5}};
  s.g.config->ReviewLevels = {};
  auto* offer = s.AddPage(s.shell.pages.onSale, "Offer");
  s.controller()->onSaleViewObject = offer->GetView();
  s.Step();
  auto* c = s.controller();
  s.g.data->SetCoinBalance(50);

  // The first level of a run: nothing completed yet, no counting.
  s.g.relay->EnterPlayGameView();
  EXPECT_EQ(c->lastXLevels(), 0);

  s.g.info->saveCompletedLevelInfo();  // level 1 completed
  std::vector<bool> shown;
  // The count goes 1, 2, 3 and only 2 is listed, hence false, true, false. Showing the offer does
  // not reset the count.
  for (int i = 1; i <= 3; ++i) {
    s.g.relay->EnterPlayGameView();
    EXPECT_EQ(c->lastXLevels(), i);
    s.RunFor(0.15);
    // The offer must still be hidden 0.15 s after the level starts and be visible by 0.25 s, so
    // one that opens at once would fail as well.
    const bool early = offer->GetView()->ActiveSelf();
    s.RunFor(0.1);
    shown.push_back(offer->GetView()->ActiveSelf() && !early);
    if (offer->GetView()->ActiveSelf()) c->TryHidePresendingView();
  }
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false}));

  // A balance of exactly 100 is no longer short of coins, which sets the count back to 0.
  s.g.data->SetCoinBalance(100);
  s.g.relay->EnterPlayGameView();
  EXPECT_EQ(c->lastXLevels(), 0);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("lastxLevelLessThanParticularValue", -1), 0);
}

// With 10 coins and a completed level the count would rise to 1, but level 1 is listed for review
// and is skipped.
TEST(UIViewController, LevelsForReviewDoNotCountTowardsTheInGameOffer) {
  Shell s;
  s.g.config->PopupInGame = game::SpecialOfferInGameConfig{100, {1}};
  s.g.config->ReviewLevels = {1};
  s.Step();
  s.g.data->SetCoinBalance(10);
  s.g.info->saveCompletedLevelInfo();
  s.g.relay->EnterPlayGameView();
  EXPECT_EQ(s.controller()->lastXLevels(), 0);
}

// --- bottom bar, coin shower, support mail ---

TEST(UIViewController, TheBottomBarFollowsTheScreenRatioAndTheBanner) {
  struct Case {
    engine::Vec2 screen;
    bool banner;
    float height;
    float y;
  };
  // r = 0.9 on a 1200 x 1920 screen.
  for (const Case c :
       {Case{{1080, 1920}, false, 858, 0}, Case{{1200, 1920}, false, (0.9f * 1920 - 140) * 0.5494506f, 0},
        Case{{1200, 1920}, true, (0.9f * 1920 - 140 - 150) * 0.5494506f, 117.5f},
        Case{{1080, 1920}, true, 858, 117.5f}}) {
    Shell s;
    s.g.World().SetScreenSize(c.screen);
    s.canvas->SetSizeDelta(c.screen);  // a canvas the window's shape, not letterboxed to 9:16
    // Reset after the new size is set, so that no scale worked out for the previous case's screen
    // is reused.
    game::ScaleControl::Reset();
    game::ShellServices::ShouldShowBannerAD = [&] { return c.banner; };
    game::ShellServices::UIBannerAdHeight = [] { return 150.f; };
    s.Step();
    s.Step();  // the layout routine has seen the configuration
    auto* bar = s.controller()->BottomViewRect;
    EXPECT_NEAR(bar->Size().y, c.height, 0.05f) << c.screen.x << " banner " << c.banner;
    EXPECT_NEAR(bar->AnchoredPosition().y, c.y, 0.01f);
  }
}

TEST(UIViewController, ThePurchaseCoinShowerFliesFiveCoinsToTheCounter) {
  Shell s;
  s.Step();
  auto* c = s.controller();
  // The coins are appended to the controller's own view, so the children from this index on are
  // the new ones.
  const std::size_t before = c->GetView()->ChildCount();
  c->PlayCoinAnimation();
  ASSERT_EQ(c->GetView()->ChildCount(), before + 5);
  std::vector<engine::View*> coins;
  for (std::size_t i = before; i < before + 5; ++i) coins.push_back(c->GetView()->Child(i));
  for (auto* coin : coins) {
    EXPECT_GE(coin->LocalScale().x, 0.7692f);
    EXPECT_LE(coin->LocalScale().x, 0.7770f);
  }
  // No coin may go before its 0.5 s flight is over. The second check, at 0.75 s, comes after the
  // last coin's extra delay and the 0.1 s before removal.
  s.RunFor(0.45);
  EXPECT_EQ(c->GetView()->ChildCount(), before + 5);
  s.RunFor(0.3);  // 0.5 s flight + 0.02 s per coin + 0.1 s before removal
  EXPECT_EQ(c->GetView()->ChildCount(), before);

  c->coinTarget = nullptr;  // a shower without its views does nothing
  c->PlayCoinAnimation();
  EXPECT_EQ(c->GetView()->ChildCount(), before);
}

// The file handler runs during the call and is dropped afterwards, so a later mail would not run
// it again. The handler for before the screenshot stays subscribed but has not run.
TEST(UIViewController, TheSupportMailRunsTheFileHandlerOnce) {
  Shell s;
  s.Step();
  int before = 0, after = 0, file = 0;
  s.controller()->HandleSendEmail([&] { ++before; }, [&] { ++after; }, [&] { ++file; });
  EXPECT_EQ(file, 1);
  EXPECT_TRUE(s.controller()->afterScreenShotFileCreate.Empty());
  EXPECT_EQ(s.controller()->beforeScreenShot.Count(), 1u);
  EXPECT_EQ(before + after, 0);
}

}  // namespace

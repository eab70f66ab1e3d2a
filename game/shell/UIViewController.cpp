/*
 * Runs what lies over the screens: the toolbar, the pop-up stack, the launch and sale offers, the
 * bottom bar and the guide highlights. A toolbar tap passes the buttonCanResponse gate and goes to
 * the presented state machine, while a scene change arrives in PrepareForView and moves the
 * buttons. Open pages are kept in two parallel vectors, one of page interfaces and one of views,
 * whose last entries are the page in front; both must change together, and each change is followed
 * by a notice. Awake needs the scene manager and Start the event relay, while the hub's
 * subscriptions wait for the hub.
 */
#include "game/shell/UIViewController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/draw/Drawables.h"
#include "engine/res/Resources.h"
#include "engine/scene/View.h"
#include "engine/store/PreferenceStore.h"
#include "game/audio/SoundKey.h"
#include "game/content/GameInfoHolder.h"
#include "game/play/FlightPath.h"
#include "game/play/PlaySounds.h"
#include "game/services/GameConfig.h"
#include "game/shell/ApplicationSceneManager.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/GameEventController.h"
#include "game/shell/GuideTypes.h"
#include "game/shell/ShellServices.h"
#include "game/state/DailyRewardRecord.h"
#include "game/state/GUIDateTime.h"
#include "game/state/GameData.h"
#include "game/ui/GUIBezierPathTool.h"
#include "game/ui/ScaleControl.h"
#include "game/ui/ScreenLayout.h"
#include "game/ui/UIViewButton.h"

namespace game {
namespace {

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

UIViewController::UIViewController() {
  // Invoke finds these by their string, so a name changed here must change at its Invoke calls
  // too.
  RegisterInvoke("EnableButton", [this] { EnableButton(); });
  RegisterInvoke("ShowDailyReward", [this] { ShowDailyReward(); });
  RegisterInvoke("OnSalePopupCheckOnLaunch", [this] { OnSalePopupCheckOnLaunch(); });
  RegisterInvoke("ShowOnSaleView", [this] { ShowOnSaleView(); });
  RegisterInvoke("TryShowPopupViewOnLaunch", [this] { TryShowPopupViewOnLaunch(); });

  // The toolbar slots each screen shows.
  ButtonIndexArrayForScene[SceneIndex(SceneType::Home)] = {0, 1, 3};
  ButtonIndexArrayForScene[SceneIndex(SceneType::GamePlay)] = {1, 2, 3, 4, 5};
  ButtonIndexArrayForScene[SceneIndex(SceneType::GameComplete)] = {3};
  ButtonIndexArrayForScene[SceneIndex(SceneType::LevelSelect)] = {1, 2, 3};
  ButtonIndexArrayForScene[SceneIndex(SceneType::ChapterSelect)] = {1, 2, 3};
  ButtonIndexArrayForScene[SceneIndex(SceneType::IAP)] = {0, 1, 2, 3};
  ButtonIndexArrayForScene[SceneIndex(SceneType::Undefined)] = {};

  // The hub subscribes these at their turn of its start-up order.
  auto& later = GameEventController::Later();
  // The outer subscription only waits for a hub to be handed over; the inner one, made on that
  // hub, is what carries the game event.
  ForLife(later.showBonusWordBtn.Add([this](GameEventController& hub) {
    ForLife(hub.onBonusWordReveal.Add(this, &UIViewController::ShowBonusWordBtn));
  }));
  ForLife(later.showIAPViewOnCoinNotEnough.Add([this](GameEventController& hub) {
    ForLife(hub.OnFailToHint.Add(this, &UIViewController::ShowIAPViewOnCoinNotEnough));
  }));
  ForLife(later.disableButtonOnGameComplete.Add([this](GameEventController& hub) {
    ForLife(hub.onWordCollectCompleted.Add(this, &UIViewController::disableButtonOnGameComplete));
  }));
}

UIViewController::~UIViewController() = default;

// The play components hear the pop-up notices through the play screen's hub.
void UIViewController::AnnouncePopupViewOnScreen() {
  onPopupViewOnScreen.Raise();
  if (auto* hub = GameEventController::Instance()) hub->PopupViewOnScreen();
}

void UIViewController::AnnouncePopupViewClear() {
  onPopupViewClear.Raise();
  if (auto* hub = GameEventController::Instance()) hub->PopupViewClear();
}

void UIViewController::Awake() {
  // The manager is looked up just this once, so it has to exist before this Awake runs.
  if (auto* manager = ApplicationSceneManager::Instance()) {
    ForLife(manager->onPresentingSceneChange.Add(this, &UIViewController::PrepareForView));
  } else {
    engine::Log::Warning("UIViewController: no scene manager; the toolbar does not follow the screens");
  }
}

void UIViewController::Start() {
  if (auto* relay = GUIEventHandler::Instance()) {
    ForLife(relay->onRateViewDisplay.Add(this, &UIViewController::DisplayRateView));
    ForLife(relay->onEnterPlayGameView.Add(this, &UIViewController::OnSalePopupCheckOnLevelStart));
    ForLife(relay->onBannerADAboutToShow.Add(this, &UIViewController::handleBannerAdLayout));
    ForLife(relay->onUserBuyRemoveAd.Add(this, &UIViewController::handleBannerAdLayout));
    ForLife(relay->testOnAdHeightChange.Add(this, &UIViewController::handleBannerAdLayout));
    ForLife(relay->onGuideViewPresent.Add(this, &UIViewController::OnGuideViewPresent));
    ForLife(relay->onGuideViewDismiss.Add(this, &UIViewController::OnGuideViewDismiss));
  }
  // The bar gets its size now from what is known, and its size and position again once the config
  // is ready.
  StartCoroutine(WaitForConfigThenLayout());
  layoutBottomViewRect();
}

engine::Routine UIViewController::WaitForConfigThenLayout() {
  // The instance is fetched again on each test, so the wait also covers a config that has not been
  // created yet.
  engine::WaitUntil ready{[] { return GameConfig::Instance() && GameConfig::Instance()->Ready(); }};
  co_await std::move(ready);
  handleBannerAdLayout();
}

// --- toolbar actions ---

namespace {
// Casts the presented machine sideways to a one-operation interface. The result is null when there
// is no manager, no presented machine, or a screen that does not implement I, and the callers then
// drop the tap. A new toolbar action therefore needs only an interface on the machines that
// support it.
template <typename I>
I* Presented() {
  auto* manager = ApplicationSceneManager::Instance();
  return manager ? dynamic_cast<I*>(manager->PresentingSceneFSM()) : nullptr;
}
}  // namespace

void UIViewController::GoBack() {
  if (!buttonCanResponse) return;
  if (auto* back = Presented<IBack>()) back->OnBackBtnTap();
}

void UIViewController::InviteFriends() {
  if (!buttonCanResponse) return;
  if (auto* invite = Presented<IInvite>()) invite->OnInviteBtnTap();
}

void UIViewController::ShuffleWord() {
  if (!buttonCanResponse) return;
  // Played before the lookup, so the sound is heard even where the screen has no shuffle.
  playsounds::Effect(SoundKey::shuffle);
  if (auto* shuffle = Presented<IShuffle>()) shuffle->OnShuffleBtnTap();
}

void UIViewController::TakeTheHint() {
  if (!buttonCanResponse) return;
  if (auto* hint = Presented<IHint>()) hint->OnHintBtnTap();
}

void UIViewController::PlayRewardVideo() {
  if (!buttonCanResponse) return;
  if (auto* video = Presented<IVideo>()) video->OnVideoBtnTap();
}

void UIViewController::CheckBonusWord() {
  if (!buttonCanResponse) return;
  if (auto* bonus = Presented<IBonusWords>()) bonus->OnBonusWordBtnTap();
}

bool UIViewController::Open(engine::View* page) {
  // Only activates the page. The pop-up stack is not touched here; a page gets there through
  // PushViewToPresendingStack.
  if (!page) return false;
  page->SetActive(true);
  return true;
}

void UIViewController::OpenSettingPage() {
  if (!buttonCanResponse) return;
  Open(settingPage);
}

void UIViewController::OpenIAP() {
  if (!buttonCanResponse) return;
  // Must be set before the page is activated, because the shop reads it when it appears.
  ShellServices::IAPShowNormalView = true;
  Open(IAPPage);
}

// Not held back by the tap gate, since it answers the hub's OnFailToHint and not a toolbar tap.
void UIViewController::ShowIAPViewOnCoinNotEnough() {
  ShellServices::IAPShowNormalView = false;
  Open(IAPPage);
}

void UIViewController::OpenMainDictionary() { Open(MainDictionaryPage); }
void UIViewController::OpenSimpleDictionary() { Open(simpleDictionary); }

void UIViewController::OpenBonusWordDictionary() {
  if (!BonusWordDictionaryPage) return;
  // The toggle closes the list itself, never a page (a guide, the shop) opened over it.
  if (BonusWordDictionaryPage->ActiveSelf())
    ClosePage(BonusWordDictionaryPage);
  else
    BonusWordDictionaryPage->SetActive(true);
}

void UIViewController::DisplayRateView() { Open(rateView); }

// --- tap gate ---

void UIViewController::DisableButtonFor(float delay) {
  // The gate is one flag shared with the guides, not a count: a guide dismissed during the delay
  // opens it early.
  buttonCanResponse = false;
  Invoke("EnableButton", delay);
}

// --- toolbar slots ---

UIViewAnimatableButton* UIViewController::Slot(int index) const {
  // An index outside 0 to kSlotCount - 1 gives null, so callers test the result instead of the
  // range.
  if (index < 0 || index >= kSlotCount) return nullptr;
  return ButtonAnimationController[static_cast<std::size_t>(index)];
}

void UIViewController::ShowBonusWordBtn() {
  // The didEnter test makes repeated reveals harmless: a button already in place is not told to
  // enter again.
  if (auto* bonus = Slot(kBonusWordSlot); bonus && !bonus->didEnter) bonus->Enter();
}

void UIViewController::HideBonusWordBtn() {
  if (auto* bonus = Slot(kBonusWordSlot)) bonus->Evacuate();
}

void UIViewController::PrepareForView(SceneType source, SceneType destination) {
  // A gift held back by ShowDailyReward gets its turn one second after the switch home. The screen
  // is checked again at that moment, so a player who has left home by then sets the flag once more
  // and the gift waits for the next return.
  if (destination == SceneType::Home && dailyRewardWaitsForHome_) {
    dailyRewardWaitsForHome_ = false;
    Invoke("ShowDailyReward", 1.f);
  }
  // Only the differences between the two lists move. From Home {0, 1, 3} to GamePlay {1, 2, 3, 4,
  // 5}, slot 0 leaves, slots 2, 4 and 5 enter, and 1 and 3 stay still. From Undefined the source
  // list is empty, so every slot of the first screen enters.
  const auto& from = ButtonIndexArrayForScene[static_cast<std::size_t>(SceneIndex(source))];
  const auto& to = ButtonIndexArrayForScene[static_cast<std::size_t>(SceneIndex(destination))];
  for (int slot : from)
    if (!Contains(to, slot))
      if (auto* button = Slot(slot)) button->Evacuate();
  for (int slot : to)
    if (!Contains(from, slot))
      if (auto* button = Slot(slot)) button->Enter();

  // The bonus-word button belongs to play and the level-complete screen that follows it.
  UIViewAnimatableButton* bonus = Slot(kBonusWordSlot);
  if (!bonus) return;
  // Going from play to level complete, or back, keeps the button; going from either to home or a
  // select screen sends it away.
  if (bonus->didEnter && ((source == SceneType::GamePlay && destination != SceneType::GameComplete) ||
                          (source == SceneType::GameComplete && destination != SceneType::GamePlay)))
    bonus->Evacuate();
  // On entering play the button comes up at once only when the level's order equals UnlockLevel.
  // In other levels it waits for onBonusWordReveal, which reaches ShowBonusWordBtn.
  if (destination == SceneType::GamePlay && !bonus->didEnter) {
    auto* info = GameInfoHolder::Instance();
    auto* data = GameData::Instance();
    const WordLevel* current = info ? info->currentLevel() : nullptr;
    if (current && data && current->order == data->UnlockLevel()) bonus->Enter();
  }
}

// --- pop-up stack ---

void UIViewController::AnnounceCount() {
  // Reports the present state and not a change, so listeners must accept repeats: closing the
  // upper of two pages raises the on-screen notice in ShowForegroundPopView and again here.
  if (currentPresendingViewStack.empty())
    AnnouncePopupViewClear();
  else
    AnnouncePopupViewOnScreen();
}

void UIViewController::SetPointerTarget(engine::View* view, bool on) {
  if (!view) return;
  // A view without a CanvasGroup is left as it is.
  if (auto* group = view->GetComponent<engine::CanvasGroup>()) group->SetBlocksRaycasts(on);
}

void UIViewController::PushViewToPresendingStack(engine::View* go) {
  // A page shown again while still listed moves to the top instead of being listed twice, and
  // comes out of hiding if a page over it had hidden it.
  const std::size_t listed = currentPresendingViewStack.size();
  RemoveEntries(go);
  // A changed size means that RemoveEntries found a page on go, so go cannot be null inside this
  // block.
  if (listed != currentPresendingViewStack.size()) {
    go->SetLayer(kUILayer);
    SetPointerTarget(go, true);
  }
  // Has to come before the push, because it hides whatever is last in the stack. With [A, B] and A
  // shown again, A is taken out and made visible, B is hidden, and the stack ends as [B, A].
  // Hiding raises the clear notice, and AnnounceCount then raises the on-screen one.
  if (!currentPresendingViewStack.empty()) HideForegroundPopView();
  if (auto* page = go ? go->GetComponent<IPopupView>() : nullptr) {
    // Index i must mean the same page in both vectors, so the two are always pushed together.
    currentPresendingViewStack.push_back(page);
    currentPresendingViewObjectStack.push_back(go);
  }
  AnnounceCount();
}

void UIViewController::PopViewFromPresendingStack() {
  if (!currentPresendingViewStack.empty()) {
    // Both stacks are taken down before the page closes, so a page that takes itself off the
    // stack while closing finds them in step.
    IPopupView* page = currentPresendingViewStack.back();
    currentPresendingViewStack.pop_back();
    if (!currentPresendingViewObjectStack.empty()) currentPresendingViewObjectStack.pop_back();
    page->CloseView();
  }
  // Reads the stack afresh, since CloseView may have changed it. When the stack is empty this does
  // nothing and AnnounceCount raises the clear notice.
  ShowForegroundPopView();
  AnnounceCount();
}

void UIViewController::PopPresendingViewMatchView(engine::View* go) {
  if (currentPresendingViewStack.empty()) return;
  IPopupView* page = go ? go->GetComponent<IPopupView>() : nullptr;
  // Closes go only if it is in front. A page further down stays listed, unlike in ClosePage, which
  // takes a page out at any depth.
  if (page && page == currentPresendingViewStack.back()) {
    currentPresendingViewStack.pop_back();
    if (!currentPresendingViewObjectStack.empty()) currentPresendingViewObjectStack.pop_back();
    page->CloseView();
  }
  ShowForegroundPopView();
  AnnounceCount();
}

void UIViewController::HideForegroundPopView() {
  if (currentPresendingViewStack.empty() || currentPresendingViewObjectStack.empty()) return;
  engine::View* top = currentPresendingViewObjectStack.back();
  // The page stays active and listed; it is only moved to a layer that is not seen and stops
  // taking taps. ShowForegroundPopView reverses both steps, so the page returns without being
  // closed and opened again.
  top->SetLayer(kInvisibleLayer);
  SetPointerTarget(top, false);
  AnnouncePopupViewClear();
}

void UIViewController::ShowForegroundPopView() {
  if (currentPresendingViewStack.empty() || currentPresendingViewObjectStack.empty()) return;
  engine::View* top = currentPresendingViewObjectStack.back();
  top->SetLayer(kUILayer);
  SetPointerTarget(top, true);
  AnnouncePopupViewOnScreen();
}

// Takes the page out of both vectors without closing it or raising a notice, which is left to the
// callers. Returns true if the page was in front, meaning the page below it may still be hidden
// and needs showing.
bool UIViewController::RemoveEntries(engine::View* go) {
  IPopupView* page = go ? go->GetComponent<IPopupView>() : nullptr;
  if (!page) return false;
  bool wasTop = false;
  // Walks from the end so that an erase does not shift entries still to be visited, and the
  // test-then-decrement stops an unsigned index from wrapping below 0. Removing B from [A, B, C]
  // matches at i = 1; 2 is not 3, so wasTop stays false and [A, C] remains.
  for (std::size_t i = currentPresendingViewStack.size(); i-- > 0;) {
    if (currentPresendingViewStack[i] != page) continue;
    if (i + 1 == currentPresendingViewStack.size()) wasTop = true;
    currentPresendingViewStack.erase(currentPresendingViewStack.begin() + static_cast<std::ptrdiff_t>(i));
    if (i < currentPresendingViewObjectStack.size())
      currentPresendingViewObjectStack.erase(currentPresendingViewObjectStack.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return wasTop;
}

void UIViewController::RemovePageEntries(engine::View* go) {
  const std::size_t before = currentPresendingViewStack.size();
  const bool wasTop = RemoveEntries(go);
  // A page already taken off, for instance one that calls this from its own CloseView during a
  // pop, changes nothing and causes no further notice.
  if (currentPresendingViewStack.size() == before) return;
  // Only a page that was in front can have another hidden beneath it; otherwise the front page is
  // still showing.
  if (wasTop) ShowForegroundPopView();
  AnnounceCount();
}

void UIViewController::ClosePage(engine::View* go) {
  IPopupView* page = go ? go->GetComponent<IPopupView>() : nullptr;
  if (!page) return;
  // Taken off before CloseView for the same reason as in a pop: a page that removes itself while
  // closing finds no entry left. CloseView is called even if the page was never listed.
  const bool wasTop = RemoveEntries(go);
  page->CloseView();
  if (wasTop) ShowForegroundPopView();
  AnnounceCount();
}

// The result tells the caller whether a page was there to take the request.
bool UIViewController::TryHidePresendingView() {
  if (currentPresendingViewStack.empty()) return false;
  PopViewFromPresendingStack();
  return true;
}

// --- launch pop-ups and offers ---

namespace {
// A new day, or a day whose gift an earlier start left untaken.
bool DailyRewardWaiting() {
  auto* day = GUIDateTime::Instance();
  return (day && day->isNewDay) || DailyRewardRecord::Due();
}
}  // namespace

void UIViewController::TryShowPopupViewOnLaunch() {
  // The choice is made now and carried out a second later. A waiting gift takes the place of the
  // sale check, so this call opens one of them at most.
  Invoke(DailyRewardWaiting() ? "ShowDailyReward" : "OnSalePopupCheckOnLaunch", 1.f);
}

void UIViewController::ShowDailyReward() {
  // The gift opens over home only: a player already in a level meets it when home shows again.
  auto* manager = ApplicationSceneManager::Instance();
  auto* presented = manager ? manager->PresentingSceneFSM() : nullptr;
  // Only a real panel is worth waiting for. With no manager or no presented machine the gift is
  // opened straight away.
  if (dailyRewardPanel && presented && presented->type != SceneType::Home) {
    dailyRewardWaitsForHome_ = true;
    return;
  }
  Open(dailyRewardPanel);
}

void UIViewController::OnSalePopupCheckOnLaunch() {
  // isPopupViewAboutToShow makes the draw and leaves its result in this flag, so it has to run
  // before this call. Clearing the flag lets one successful draw open one offer.
  if (!lastchecksaleflag) return;
  lastchecksaleflag = false;
  ShowOnSaleView();
}

void UIViewController::ShowOnSaleView() {
  // Checked here as well as in isPopupViewAboutToShow, because the level-start offer arrives
  // without passing through that method.
  if (ShellServices::DontShowADEveryAgain()) return;
  // Only an offer that really showed counts as displayed (the shop lists it afterwards).
  if (!onSaleViewObject) return;
  displayedOnsaleThisLaunch = true;
  onSaleViewObject->SetActive(true);
}

// Turns 0 into 7 and passes the other values through, giving the numbers that the config's day
// lists are compared with.
int UIViewController::dayOfWeekIndex(engine::DayOfWeek dow) {
  const int d = static_cast<int>(dow);
  return d == 0 ? 7 : d;
}

bool UIViewController::isPopupViewAboutToShow() {
  if (DailyRewardWaiting()) return true;
  // Cleared before the early returns below, so that a result from an earlier call cannot open an
  // offer later.
  lastchecksaleflag = false;
  if (ShellServices::DontShowADEveryAgain() || GameData::TryGetLastPlayingLevelOrder() < 10) return false;
  auto* config = GameConfig::Instance();
  if (!config) return false;
  const engine::DateTime now = engine::DateTime::Now();
  const int weekday = dayOfWeekIndex(now.DayOfWeek());
  const int hour = now.Hour();
  for (const auto& entry : config->PopupInLaunch) {
    if (!Contains(entry.days, weekday)) continue;
    if (entry.timespan.size() < 2) continue;
    // The end hour is excluded: a span of {9, 12} matches from 9:00 to 11:59, and one that crosses
    // midnight has to be written as two entries. A prob of 0.25 passes when the draw is below 250.
    // Each entry that fits the day and hour draws for itself, so two overlapping entries at 0.5
    // give about 0.75 together.
    if (entry.timespan[0] <= hour && hour < entry.timespan[1] &&
        static_cast<float>(engine::Random::Range(0, 1000)) < entry.prob * 1000.f) {
      lastchecksaleflag = true;
      return true;
    }
  }
  return false;
}

// Kept in the preference store, so the run of low-coin level starts goes on after a restart.
int UIViewController::lastXLevels() const { return engine::PlayerPrefs::GetInt(LastXLevelsKey, 0); }
void UIViewController::SetlastXLevels(int value) { engine::PlayerPrefs::SetInt(LastXLevelsKey, value); }

void UIViewController::OnSalePopupCheckOnLevelStart() {
  auto* info = GameInfoHolder::Instance();
  auto* config = GameConfig::Instance();
  auto* data = GameData::Instance();
  const WordLevel* completed = info ? info->completedLevel() : nullptr;
  // Missing data, no completed level or a review level leaves the stored run as it is, neither
  // lengthened nor reset.
  if (!completed || !config || !data || completed->order <= 0 || Contains(config->ReviewLevels, completed->order))
    return;
  // A start with enough coins ends the run, so the count covers only consecutive counted starts
  // with a low balance.
  if (data->CoinBalance() >= static_cast<float>(config->PopupInGame.CoinsLessThan)) {
    SetlastXLevels(0);
    return;
  }
  const int count = lastXLevels() + 1;
  SetlastXLevels(count);
  // The early break relies on LastXLevels being in ascending order. With {3, 6}, the third start
  // in the run schedules the offer, the fourth stops at 6, and the sixth schedules it again. Past
  // the last value nothing more is offered until the run is reset.
  for (int x : config->PopupInGame.LastXLevels) {
    if (x > count) break;
    if (x == count) {
      Invoke("ShowOnSaleView", 0.2f);
      break;
    }
  }
}

// --- purchase coin shower ---

void UIViewController::PlayCoinAnimation() {
  FlightPath::CoinShower(GetView(), coinGeneratePlace, coinTarget, coinTemplate, 5, CoinAnimationDuration);
}

// --- bottom bar ---

void UIViewController::layoutBottomViewRect() {
  if (!BottomViewRect) return;
  const float r = ScaleControl::currentRatio();
  const float current = BottomViewRect->Size().y;
  float height;
  // The banner decides which formula applies, so this has to run again whenever the banner comes,
  // goes or changes height; the relay events subscribed in Start see to that.
  if (!ShellServices::BannerShown())
    height = r < 1 ? layout::BottomBarHeight(r) : current * r;
  else
    height = r < 1 ? layout::BottomBarHeight(r, ShellServices::BannerHeight()) : current;
  const engine::Vec2 size = BottomViewRect->SizeDelta();
  // SizeDelta can differ from the real height when the anchors stretch the view, so the difference
  // is added and the height is not written directly. With a delta of 120, a current height of 200
  // and a target of 150, the delta becomes 70 and the height drops by 50.
  BottomViewRect->SetSizeDelta({size.x, size.y + (height - current)});
}

void UIViewController::handleBannerAdLayout() {
  layoutBottomViewRect();
  if (!BottomViewRect) return;
  // With a banner the bar is raised by the banner's height less the overlap. Without one it goes
  // back to zero, which also undoes the lift after the player buys ad removal.
  if (!ShellServices::BannerShown())
    BottomViewRect->SetAnchoredPosition({0, 0});
  else
    BottomViewRect->SetAnchoredPosition({0, ShellServices::BannerHeight() - layout::kBannerOverlap});
}

// --- support mail ---

void UIViewController::HandleSendEmail(std::function<void()> before, std::function<void()> after,
                                       std::function<void()> afterFile) {
  if (before) beforeScreenShot.Add(std::move(before));
  if (after) afterScreenShot.Add(std::move(after));
  if (afterFile) afterScreenShotFileCreate.Add(std::move(afterFile));
  // Raised and then cleared, so a callback passed for one mail does not run again for the next.
  if (!afterScreenShotFileCreate.Empty()) {
    afterScreenShotFileCreate.Raise();
    afterScreenShotFileCreate.Clear();
  }
}

// --- guides ---

void UIViewController::RaiseSlotForGuide(int slot, bool raise) {
  UIViewAnimatableButton* button = Slot(slot);
  if (!button || !button->GetView()) return;
  engine::View* view = button->GetView();
  // Slot returned a button, so the index is already known to lie between 0 and kSlotCount - 1.
  GuideLayer& layer = guideLayers_[static_cast<std::size_t>(slot)];
  if (raise) {
    // The canvas state is saved on the first raise only. Saving it again while the button is
    // raised would record the guide's own values, and lowering would then leave the button on top.
    if (!layer.canvas) {
      layer.canvas = view->GetComponent<engine::Canvas>();
      layer.added = layer.canvas == nullptr;
      if (!layer.canvas) layer.canvas = view->AddComponent<engine::Canvas>();
      // A canvas added here counts as having been disabled, so lowering the button switches it off
      // and keeps it for the next guide.
      layer.previousEnabled = layer.added ? false : layer.canvas->enabled();
      layer.previousOverride = layer.canvas->overrideSorting();
      layer.previousOrder = layer.canvas->sortingOrder();
    }
    layer.canvas->SetEnabled(true);
    layer.canvas->SetOverrideSorting(true);
    layer.canvas->SetSortingOrder(kGuideSortingOrder);
  } else if (layer.canvas) {
    // Reached only after an earlier raise, since the canvas pointer is null until then; a dismiss
    // without a present changes nothing.
    layer.canvas->SetOverrideSorting(layer.previousOverride);
    layer.canvas->SetSortingOrder(layer.previousOrder);
    layer.canvas->SetEnabled(layer.previousEnabled);
  }
}

void UIViewController::OnGuideViewPresent(const std::string& type) {
  // Every guide type closes the gate, while only ShuffleHint also lifts the shuffle and hint
  // buttons.
  buttonCanResponse = false;
  if (type == GuideType::ShuffleHint) {
    RaiseSlotForGuide(kShuffleSlot, true);
    RaiseSlotForGuide(kHintSlot, true);
  }
}

void UIViewController::OnGuideViewDismiss(const std::string& type) {
  buttonCanResponse = true;
  // Must name the same slots as OnGuideViewPresent, or a raised button would keep the guide's
  // sorting order.
  if (type == GuideType::ShuffleHint) {
    RaiseSlotForGuide(kShuffleSlot, false);
    RaiseSlotForGuide(kHintSlot, false);
  }
}

}  // namespace game

/*
 * Drives start-up in repeated steps: showProgress advances the bar, and when that fill ends it
 * either schedules the next step or calls loadToHome. The signal handlers only raise two static
 * counters, which the step reads, so leaving depends on them and not on how full the bar is.
 */
#include "game/shell/Loading.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/content/BackgroundControl.h"
#include "game/services/GameConfig.h"
#include "game/services/StartupTasks.h"
#include "game/shell/ApplicationSceneManager.h"
#include "game/state/GameData.h"

namespace game {

Loading::Loading() {
  RegisterInvoke("showProgress", [this] { showProgress(); });
}

Loading::~Loading() { Unsubscribe(); }

void Loading::Unsubscribe() {
  initHandler_.Disconnect();
  taskHandler_.Disconnect();
}

void Loading::Awake() {
  // Once per run: the loading screen is the first thing the game shows.
  currentprogress = 0;
  completeflag = 0;
  initflag = 0;
}

void Loading::Start() {
  if (bgimg) {
    bgimg->SetColor(engine::Color::White());
    bgimg->SetPicture("bg/bgi" +
                      std::to_string(BackgroundControl::bgIdxByLevel(GameData::TryGetLastPlayingLevelOrder())));
  }
  auto* config = GameConfig::Instance();
  // Connected before the fetch below, so an initialisation that ends during that call is still
  // counted.
  if (config) initHandler_ = config->onInitCompleted.Add([] { ++initflag; });
  // The end of the download (or its time-out) and the answer to the player-data pull.
  taskHandler_ = StartupTasks::onTaskFinished.Add([] { ++completeflag; });
  startedAt_ = engine::Time::time();
  GameData::AddGameOpenCount();
  if (config) {
    config->TryFetchConfigFileWithInit();
  } else {
    engine::Log::Error("Loading: no game configuration; the main scene loads with the packaged defaults");
    // With no fetch to report back, the counters get the values showProgress waits for, and the
    // first step goes on to load.
    completeflag = 2;
    initflag = 1;
  }
  Invoke("showProgress", kStepSeconds);
}

void Loading::showProgress() {
  // A round is 0.1 s of delay plus 0.1 s of fill, so 60 rounds fill the bar in about 12 s. If the
  // wait lasts longer, the value passes 1 and is clamped where it is used.
  currentprogress += kStep;
  auto next = [this] {
    if (completeflag < 2 || initflag <= 0)
      Invoke("showProgress", kStepSeconds);
    else
      loadToHome();
  };
  if (loadingprocess)
    engine::Tweens::Fill(loadingprocess, std::min(currentprogress, 1.f), kStepSeconds).OnComplete(next);
  else
    engine::Tweens::DelayedCall(kStepSeconds, next).SetLink(GetView());
}

void Loading::loadToHome() {
  if (loading_) return;
  loading_ = true;
  const float from = std::min(currentprogress, 1.f);
  // The lower bound is the present fill, so the bar does not move back: from 0.25, the stop lies
  // between 0.25 and 1.
  const float e = engine::Random::Range(from, 1.f);
  const float d = engine::Random::Range(0.f, 0.5f);
  auto load = [] {
    if (auto* world = engine::World::Current()) world->LoadScene(kMainScene);
  };
  auto sequence = engine::Tweens::Sequence();
  // After 1 s or more of waiting the closing takes 0.1 s; otherwise it takes 0.5 + d + 0.5,
  // between 1 and 1.5 s.
  if (engine::Time::time() - startedAt_ >= kLongWaitSeconds) {
    // The player has watched the bar long enough: no closing fill on top of the wait.
    if (loadingprocess)
      sequence.Append(engine::Tweens::Fill(loadingprocess, 1.f, kStepSeconds));
    else
      sequence.AppendInterval(kStepSeconds);
  } else if (loadingprocess) {
    sequence.Append(engine::Tweens::Fill(loadingprocess, e, kFinalFillSeconds))
        .AppendInterval(d)
        .Append(engine::Tweens::Fill(loadingprocess, 1.f, kFinalFillSeconds));
  } else {
    sequence.AppendInterval(kFinalFillSeconds + d + kFinalFillSeconds);
  }
  sequence.AppendCallback(load).SetLink(GetView());
}

void Loading::ondownload(float progress) {
  // Leaves currentprogress alone, so a later showProgress step fills towards its own value again.
  if (loadingprocess) loadingprocess->SetFillAmount(progress);
}

void Loading::loadToHomeDelay() {
  if (auto* manager = ApplicationSceneManager::Instance()) manager->SwitchToHomeScene();
  if (canvas) canvas->Destroy();
}

}  // namespace game

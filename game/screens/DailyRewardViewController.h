#pragma once
// The daily reward page, shown at the first start of a day (and at every start of that day until
// its gift is taken or declined). The prize is drawn once from the configuration's weighted table
// and kept in DailyRewardRecord; every box carries it. The player taps a box, the others fade, the
// chosen one slides to the middle and opens on a spinning coin or a half-price card; Collect takes
// the prize, Watch (coin prizes) plays a rewarded video that doubles it. The close button declines
// the gift; the back key only puts the page away, so the same prize is offered at the next start.
//
// Scene data: the fields below (views of scenes/DailyRewardScene).

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tweens.h"
#include "game/services/GameConfig.h"
#include "game/shell/ToolbarInterfaces.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
class View;
}  // namespace engine

namespace game {

class DailyRewardBox;

class DailyRewardViewController : public engine::Component, public IPopupView {
 public:
  enum class Stage { Hidden, Picking, Opening, Revealed, WaitingForVideo, Paid, Closing };
  static constexpr float ShadowAlpha = 0.7f;
  static constexpr float ShowSeconds = 0.4f;
  static constexpr float HideSeconds = 0.3f;
  static constexpr int DrawSteps = 1000;
  static inline const std::string HalfPriceMessage = "Half price hints for {0} minutes!";

  DailyRewardItem dailyReward;
  std::vector<DailyRewardBox*> candicateBoxs;
  DailyRewardBox* selectedBoxs = nullptr;
  engine::Image* backgroundShadow = nullptr;
  engine::View* card = nullptr;
  engine::Text* titleText = nullptr;
  engine::Text* msgText = nullptr;
  engine::Text* rewardText = nullptr;
  std::vector<engine::View*> particleObjects;
  engine::View* rotateCoinObject = nullptr;
  engine::CanvasGroup* rotateCoinCanvasGroup = nullptr;
  engine::View* halfPriceObject = nullptr;
  engine::CanvasGroup* halfPriceCanvasGroup = nullptr;
  engine::Text* halfPriceText = nullptr;
  engine::Text* normalPriceText = nullptr;
  engine::Text* halfPriceMessageText = nullptr;
  engine::View* WatchVideoBtnObject = nullptr;
  engine::View* CollectBtnRect = nullptr;
  engine::View* closeButton = nullptr;
  engine::View* coinGeneratePlace = nullptr;
  std::string coinTemplate;
  engine::View* coinParticle = nullptr;
  engine::View* coinTarget = nullptr;
  float duration = 0.5f;

  // The index of the prize a draw r (0 .. DrawSteps - 1) gives: the first entry whose share of
  // the running weight passes r. Entries of weight 0 or below, or of no count, never win; a table
  // with nothing that can win gives none.
  static std::optional<std::size_t> calculateDailyReward(const std::vector<DailyRewardItem>& table, int r);

  DailyRewardViewController();
  void OnEnable() override;
  void OnDisable() override;
  void CloseView() override;

  // Buttons.
  void TakeReward();
  void WatchVideo();
  // The close button: the gift is declined and the page closes itself through the stack.
  void CloseByButton();
  // Box callbacks.
  void PickABox(DailyRewardBox* box);
  void openGiftBox();

  Stage CurrentStage() const { return stage_; }
  bool WaitingForVideo() const { return videoPending_; }

 private:
  void WireBoxes();
  bool PreparePrize();
  void ShowRotateCoin();
  void ShowHalfPriceObject();
  void ShowButton();
  void OnVideoEnded(bool completed);
  void Paid(float coins);
  void PlayCoinAnimation();
  void AnimateParticle();
  void Hide();
  void Finish();
  void ResetLook();

  Stage stage_ = Stage::Hidden;
  bool videoPending_ = false;  // a video was asked for and its answer has not come
  engine::Connections boxWiring_;
  bool boxesWired_ = false;
  engine::Connections videoWiring_;
  engine::Tween fade_;
};

}  // namespace game

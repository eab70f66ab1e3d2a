#pragma once
// The free-coins video page: offers the configured video reward for watching a rewarded video,
// starts the video, waits for its outcome and celebrates a watched one with coins flying to the
// coin counter (the coins themselves are paid by PlayerCoinManager, which hears the same notice).
// Once the video is asked for, the page ignores its close operations until the outcome arrives.
// Tapping Watch while no video is ready starts nothing: the page says that no video is available
// and stays closable.
//
// It reacts only to the outcome of a video it asked for itself, and is listed on the pop-up stack
// while it is open (the back key while a video is on its way leaves it listed).
//
// Scene data: closeViewHandler (found on the same view when left empty: the dimmed backdrop's
// fade-out), coinGeneratePlace, coinTemplate, msg, btntxt, amountText, coinRect, selfTranfsorm,
// watchButton.

#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "game/shell/ToolbarInterfaces.h"

namespace engine {
class Button;
class Text;
class View;
}  // namespace engine

namespace game {

class RewardVideoFreeCoinView : public engine::Component, public IPopupView {
 public:
  // The Arabic text holds this word where the number goes.
  static inline const std::string ArabicNumberPlaceholder =
      "\xD9\x84\xD8\xB9\xD8\xA8\xD9\x84\xD8\xB9\xD8\xA8\xD9\x84"
      "\xD8\xB9\xD8\xA8\xD9\x84\xD8\xB9\xD8\xA8";
  static constexpr float CoinIconY = 38.6f;
  static constexpr int FlyingCoins = 5;
  static constexpr float CoinFlightSeconds = 0.5f;
  static constexpr float CloseAfterAnimation = 0.75f;

  ICloseView* closeViewHandler = nullptr;
  engine::View* coinGeneratePlace = nullptr;
  std::string coinTemplate;
  engine::Text* msg = nullptr;
  engine::Text* btntxt = nullptr;
  engine::Text* amountText = nullptr;  // the reward beside the coin icon
  engine::View* coinRect = nullptr;
  engine::View* selfTranfsorm = nullptr;
  engine::Button* watchButton = nullptr;
  bool didClose = false;
  bool didShowVideo = false;

  RewardVideoFreeCoinView();
  void OnEnable() override;
  void OnDisable() override;

  // The watch button.
  void ShowVideo();
  // The close button.
  void close();
  void CloseView() override;
  void PlayCoinAnimation();
  void CloseAnyway();
  // The page said that no video is available.
  bool NoVideoShown() const { return noVideo_; }

  // The message for a reward in the content language.
  static std::string Message(float reward);
  // Where the coin icon goes beside a reward of this size; none for 0 or less and for 1,000,000 or
  // more (the icon stays where it is).
  static std::optional<float> CoinIconX(float reward);

 private:
  void SetTexts();
  void BeginClose();
  void OnVideoCompleted();
  void OnVideoInterrupted();

  bool noVideo_ = false;
  bool closing_ = false;
};

}  // namespace game

#pragma once
// The daily reward page, built into the shell's "DailyReward" holder: a dimming layer and a card
// with the title ribbon in the theme colour, the message line, three gift boxes, the spinning coin
// and the half-price card the opened box reveals, Collect and Watch buttons and a close button.
// Sets the view controller's dailyRewardPanel; the page starts hidden.

#include <array>

namespace engine {
class View;
}

namespace game {
class DailyRewardViewController;
}

namespace scenes {

struct ShellViews;

struct DailyRewardViews {
  engine::View* root = nullptr;  // the page ("DailyRewardPage")
  game::DailyRewardViewController* page = nullptr;
  std::array<engine::View*, 3> boxes{};
  engine::View* collectButton = nullptr;
  engine::View* watchButton = nullptr;
  engine::View* closeButton = nullptr;
  engine::View* halfPriceCard = nullptr;
  engine::View* coin = nullptr;
};

DailyRewardViews BuildDailyRewardPage(const ShellViews& shell);

}  // namespace scenes

#pragma once
// The rating page, built into the shell's "Rate" holder: a shade, a card with the question, five
// star buttons, the submit button and a close button.

#include <array>

namespace engine {
class View;
}
namespace game {
class RateView;
}

namespace scenes {

struct ShellViews;

struct RatePageViews {
  engine::View* page = nullptr;  // UIViewController::rateView, inactive until shown
  game::RateView* view = nullptr;
  std::array<engine::View*, 5> stars{};
  engine::View* submitButton = nullptr;
  engine::View* closeButton = nullptr;
};

RatePageViews BuildRatePage(const ShellViews& shell);

}  // namespace scenes

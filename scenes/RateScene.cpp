/*
 * Builds the rating page inside the shell's place for it and registers it with the shell's view
 * controller. The RateView component is given the card and the star pictures, and taps on the
 * stars, the submit pill and the close button all call into it. The page is made inactive before
 * anything is added to it.
 */
#include "scenes/RateScene.h"

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "game/audio/AFXButton.h"
#include "game/screens/RateView.h"
#include "game/screens/ScreenTexts.h"
#include "game/shell/UIViewController.h"
#include "game/state/GameData.h"
#include "game/ui/UIViewButton.h"
#include "scenes/ShellScene.h"
#include "scenes/Theme.h"

namespace scenes {

RatePageViews BuildRatePage(const ShellViews& shell) {
  RatePageViews out;
  // Without the parent page or the controller nothing is built, and the result goes back unfilled.
  if (!shell.pages.rate || !shell.viewController) return out;
  using engine::View;
  View* page = View::Create("RatePage", shell.pages.rate);
  page->SetActive(false);
  page->Stretch();
  theme::Shape(theme::Fill("Shade", page), engine::ImageShape::Rect, engine::Color{0, 0, 0, 0.7f}, true);
  View* card = theme::Node("Card", page, {0.5f, 0.5f}, {0, 0}, {940, 820});
  theme::DropShadow(card, 48);
  theme::RoundedPanel(card, theme::kPanelLight, 48, true);
  auto* view = page->AddComponent<game::RateView>();
  view->mainViewObj = card;

  View* question = theme::Node("Question", card, {0.5f, 1}, {0, -170}, {820, 200});
  auto* text = theme::Label(question, 58, theme::kInk, true, engine::Color::Clear());
  text->SetWrap(true);
  text->SetBestFit(true);
  text->SetMinFontSize(30);
  text->SetText(game::ScreenTexts::Localized(game::GameData::language_rate_content));

  for (int i = 0; i < 5; ++i) {
    // Five stars stand 160 apart around the middle, at x -320, -160, 0, 160 and 320; being 140
    // wide, they leave gaps of 20.
    View* s = theme::Node("Star" + std::to_string(i + 1), card, {0.5f, 0.5f}, {static_cast<float>(i - 2) * 160, 0},
                          {140, 140});
    auto* image = theme::Picture(s, view->noStar, view->noStarColor, true);
    view->starImages.push_back(image);
    auto* tap = s->AddComponent<engine::Button>();
    // The index is captured by value, so each star keeps its own. It counts from 0, as the entries
    // of starImages do, while the view names count from 1.
    tap->onClick.Add([view, i] { view->SetStarNumber(i); });
    s->AddComponent<game::UIViewButton>();
    s->AddComponent<game::AFXButton>();
    out.stars[static_cast<std::size_t>(i)] = s;
  }
  auto submit = theme::MakePill(card, "SubmitButton", {0.5f, 0}, {0, 150}, {560, 150}, theme::kGold, theme::kInk, "",
                                theme::kGold, 58);
  submit.label->SetText(game::ScreenTexts::Localized(game::GameData::language_rate_us));
  submit.button->onClick.Add(view, &game::RateView::Submit);
  submit.view->AddComponent<game::AFXButton>();
  auto close = theme::MakeRoundButton(card, "CloseButton", {1, 1}, {-30, -30}, 110, "ui/close");
  close.button->onClick.Add(view, &game::RateView::CloseView);
  close.view->AddComponent<game::AFXButton>()->UIAFXType = game::UIAFX::close_click;

  shell.viewController->rateView = page;
  out.page = page;
  out.view = view;
  out.submitButton = submit.view;
  out.closeButton = close.view;
  return out;
}

}  // namespace scenes

/*
 * Builds the home screen as an inactive tree: background and halo, the name in letter tiles, the
 * brilliance badge, the chapter progress card and the play button. The controller on the root owns
 * the screen's group, canvas and background, while the manager on the content panel receives the
 * level and chapter parts and handles the play tap. Entrances play on enable with rising delays,
 * so the screen assembles itself from the name down to the button whenever it is shown.
 */
#include "scenes/HomeScene.h"

#include <string>

#include "game/content/LanguageObject.h"
#include "game/play/BrilliancePointText.h"
#include "game/play/StarBtn.h"
#include "game/screens/HomeViewController.h"
#include "game/screens/HomeViewManager.h"
#include "game/screens/ThemeTint.h"
#include "game/ui/GUISequenceAnimations.h"
#include "scenes/Theme.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using engine::View;
namespace t = theme;

constexpr const char* kName = "GLYPHORA";

// Grows from nothing after delay each time the view is shown, with a little overshoot.
void PopEntrance(View* v, float delay, float overshoot = 1.08f) {
  // Two steps: up to the overshoot in 0.22, then back to full size in 0.12, so an entrance is over
  // 0.34 after its delay. The complete sequence repeats full size with no duration, so the view
  // ends at exactly 1.
  auto* pop = v->AddComponent<game::GUINodeScaleSequenceAnimation>();
  pop->startFromZero = true;
  pop->PlayOnEnable = true;
  pop->delay = delay;
  pop->allSequence = {{Vec3{overshoot, overshoot, 1}, 0.22f}, {Vec3{1, 1, 1}, 0.12f}};
  pop->finishToCompleteRotate = true;
  pop->completeSequence = {Vec3{1, 1, 1}, 0};
}

View* BuildLogo(View* root, game::ThemeTint* tint) {
  View* logo = t::Node("Logo", root, {0.5f, 1}, {0, -560}, {1000, 200});
  // The tile count comes from the name, so a longer name widens the row; at this pitch the logo's
  // width of 1000 holds eight tiles.
  const int n = static_cast<int>(std::string(kName).size());
  const float pitch = 118, size = 106;
  for (int i = 0; i < n; ++i) {
    // Centres the row on the logo. For eight letters x runs from -3.5 * 118 = -413 to 413, and
    // tiles of 106 leave gaps of 12.
    const float x = (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * pitch;
    // A gentle wave, so the tiles look set down by hand.
    const float y = (i % 2 == 0 ? 8.f : -8.f);
    View* slot = t::Node(std::string("Tile") + kName[i], logo, {0.5f, 0.5f}, {x, y}, {size, size});
    slot->SetLocalRotation(i % 2 == 0 ? -4.f : 3.f);
    View* shadow = t::Fill("Shadow", slot, 0, -8, 0, 8);
    t::RoundedPanel(shadow, t::kDropShadow, 24);
    View* tile = t::Fill("Face", slot);
    t::RoundedPanel(tile, t::kWhite, 24);
    View* letter = t::Fill("Letter", tile, 0, 4, 0, 0);
    auto* text = t::Label(letter, 78, t::kInk, true, Color::Clear());
    text->SetText(std::string(1, kName[i]));
    tint->targets.push_back({nullptr, text, 0.2f, 1});
    // Each letter starts 0.05 after the one before it: the first at 0.05 and the eighth at 0.4,
    // just as the progress card begins.
    PopEntrance(slot, 0.05f + 0.05f * static_cast<float>(i), 1.15f);
  }
  return logo;
}

View* BuildBrilliance(View* root, HomeScreenViews& out, game::LanguageObject* texts) {
  View* badge = t::Node("Brilliance", root, {0.5f, 1}, {0, -790}, {330, 96});
  t::RoundedPanel(badge, t::kShade, 48);
  t::Picture(t::Node("Star", badge, {0, 0.5f}, {52, 2}, {86, 86}), "ui/star");
  View* number = t::Fill("Points", badge, 104, 0, 26, 0);
  out.brillianceText = t::Label(number, 52);
  number->AddComponent<game::BrilliancePointText>();
  auto* star = badge->AddComponent<game::StarBtn>();
  // The star button is given the whole badge, not the star picture, as its rect.
  star->rt = badge;
  // The word under the badge, small.
  View* caption = t::Node("Caption", badge, {0.5f, 0}, {0, -34}, {420, 48});
  texts->obj_brilliance_home = t::Label(caption, 34, Color{1, 1, 1, 0.92f});
  return badge;
}

View* BuildChapterProgress(View* root, HomeScreenViews& out, game::HomeViewManager* manager) {
  View* card = t::Node("ChapterProgress", root, {0.5f, 0}, {0, 800}, {700, 120});
  t::RoundedPanel(card, t::kPanelDark, 60);
  // The chapter's number on its colour, the bar, and the levels done.
  View* number = t::Node("Chapter", card, {0, 0.5f}, {62, 0}, {92, 92});
  manager->chapterNumberDisc = t::RoundedPanel(number, t::kGold, 26);
  manager->chapterNumberText =
      t::Label(t::Fill("Text", number, 0, 3, 0, 0), 54, t::kWhite, true, Color{0, 0, 0, 0.18f});
  // The position is the bar's centre: 128 is where its left end should lie and 200 is half its
  // width of 400, so both numbers change if the width does.
  manager->chapterProgressFill = t::MakeBar(card, "Bar", {0, 0.5f}, {128 + 200, 0}, {400, 34}, t::kTrack, t::kWhite);
  View* count = t::Node("Count", card, {1, 0.5f}, {-90, 0}, {150, 80});
  out.chapterProgressText = t::Label(count, 50);
  // The manager and the returned views share this text, so either can reach the count.
  manager->chapterProgressText = out.chapterProgressText;
  PopEntrance(card, 0.4f);
  return card;
}

View* BuildPlayButton(View* root, HomeScreenViews& out, game::HomeViewManager* manager, game::ThemeTint* tint) {
  // The frame breathes; the pill inside takes the taps and sinks when pressed.
  View* holder = t::Node("PlayHolder", root, {0.5f, 0.5f}, {0, 0}, {800, 220});
  auto pill =
      t::MakePill(holder, "PlayButton", {0.5f, 0.5f}, {0, 0}, {800, 220}, t::kWhite, t::kInk, "ui/play", t::kGold, 92);
  tint->targets.push_back({pill.iconDisc, nullptr, 0, 1});
  out.playButton = pill.button;
  out.levelText = pill.label;
  manager->playBtn = pill.button;
  manager->LevelText = pill.label;
  pill.button->onClick.Add(manager, &game::HomeViewManager::Play);

  // Waits until the entrance is over: that starts at 0.55 and ends at 0.89, and the breathing
  // begins at 1.0, then repeats with a pause of 0.6.
  auto* breathe = holder->AddComponent<game::GUIScaleSequenceAnimation>();
  breathe->PlayOnEnable = true;
  breathe->delay = 1.0f;
  breathe->isLoop = true;
  breathe->interval = 0.6f;
  breathe->allSequence = {{Vec3{1.04f, 1.04f, 1}, 0.45f}, {Vec3{1, 1, 1}, 0.45f}};
  // The entrance and the breathing both write a scale, so each needs its own view. The outer one
  // pops once from nothing, and the holder inside it breathes around full size.
  View* entrance = t::Node("PlayEntrance", root, {0.5f, 0}, {0, 540}, {1, 1});
  holder->SetParent(entrance);
  PopEntrance(entrance, 0.55f);
  return entrance;
}

}  // namespace

HomeScreenViews BuildHomeScreen(View* canvas) {
  HomeScreenViews out;
  auto root = t::MakeScreenRoot(canvas, "HomeScreen");
  out.root = root.view;
  // Off before the animated parts are added, because they play on enable and should start when the
  // screen is shown, not while it is being built.
  root.view->SetActive(false);

  View* background = t::Fill("Background", root.view);
  out.background = t::Picture(background, "bg/bgi0");
  // A soft light behind the name; it fades in with the screen's entrance.
  View* halo = t::Node("Halo", root.view, {0.5f, 1}, {0, -560}, {1300, 760});
  // Alpha 0 matches the start of the fade below, which rises to 0.55 over 0.6, so the light does
  // not flash up first.
  t::Picture(halo, "ui/glow", Color{1, 1, 1, 0});
  auto* haloFade = halo->AddComponent<game::GUINodeAlphaSequenceAnimation>();
  haloFade->startFromZero = true;
  haloFade->PlayOnEnable = true;
  haloFade->allSequence = {{0.55f, 0.6f}};

  auto* controller = root.view->AddComponent<game::HomeViewController>();
  controller->ViewCanvasGroup = root.group;
  controller->CanvasObject = root.view;
  controller->canvas = root.canvas;
  controller->bgimg = out.background;
  out.controller = controller;
  auto* texts = root.view->AddComponent<game::LanguageObject>();
  auto* tint = root.view->AddComponent<game::ThemeTint>();

  View* panel = t::Fill("Content", root.view);
  auto* manager = panel->AddComponent<game::HomeViewManager>();
  out.manager = manager;

  View* logo = BuildLogo(panel, tint);
  View* badge = BuildBrilliance(panel, out, texts);
  View* progress = BuildChapterProgress(panel, out, manager);
  View* play = BuildPlayButton(panel, out, manager, tint);
  // These are the parts with an entrance of their own; for the logo it sits on the tiles. The
  // badge has none, so it is left out.
  controller->waitForPresentObjects = {halo, logo, progress, play};
  (void)badge;
  return out;
}

}  // namespace scenes

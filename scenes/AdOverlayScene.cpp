/*
 * Builds one view tree with three ad displays: a strip along the bottom edge, a full-screen card
 * and a full-screen video card. BuildAdOverlay creates the root and its game::AdOverlay component
 * first, because the three builders store in that component the views, texts and bars it changes
 * later, and bind their buttons to its methods. Fixed wording is set here, while texts handed to
 * the component start empty. The three displays end up inactive under a root that stays active.
 */
#include "scenes/AdOverlayScene.h"

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "game/monetization/AdOverlay.h"
#include "game/screens/ScreenTexts.h"
#include "game/state/GameData.h"
#include "scenes/Theme.h"

namespace scenes {
namespace {

namespace t = theme;
using engine::Color;
using engine::View;
using Texts = game::ScreenTexts;
using Data = game::GameData;

constexpr int kAdLayer = 1000;  // over every page and pop-up
// At 0.96 alpha the game shows through only faintly.
const Color kCurtain{0.03f, 0.04f, 0.08f, 0.96f};
const Color kAdBadge{1.0f, 0.76f, 0.16f, 1};

// The small "Ad" label every ad carries.
View* AdBadge(View* parent, engine::Vec2 anchor, engine::Vec2 position) {
  // The anchor picks the spot on the parent and the position is an offset from it, so the same
  // badge can sit in a card's top left corner or at mid height on the banner.
  View* badge = t::Node("AdLabel", parent, anchor, position, {110, 64});
  t::RoundedPanel(badge, kAdBadge, 14);
  auto* label = t::Label(t::Fill("Text", badge), 40, t::kInk, true, Color::Clear());
  // A translated label may be longer than "Ad", so the text may shrink from 40 down to 20 to stay
  // inside the 110 by 64 badge.
  label->SetBestFit(true);
  label->SetMinFontSize(20);
  label->SetText(Texts::LocalizedOr(Data::language_ad_label, "Ad"));
  return badge;
}

// A plain tappable view: no press animation, which would stop with the game's clock.
engine::Button* CloseButton(View* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 position,
                            Color disc, Color glyph) {
  // The button sits on the view that draws the disc, so the disc is the tap area. The caller gets
  // the button to attach its own handler, and reaches the view to show or hide through GetView().
  View* v = t::Node(name, parent, anchor, position, {120, 120});
  t::Shape(v, engine::ImageShape::Circle, disc, true);
  View* icon = t::Node("Icon", v, {0.5f, 0.5f}, {0, 0}, {64, 64});
  t::Picture(icon, "ui/close", glyph);
  return v->AddComponent<engine::Button>();
}

// Lays out the card ad. Title, body, source line and seconds get no text here, so the overlay has
// to fill them before it activates the view.
void BuildInterstitial(View* root, game::AdOverlay* overlay) {
  View* v = t::Fill("Interstitial", root);
  t::Shape(v, engine::ImageShape::Rect, kCurtain, true);  // takes every tap meant for the game
  overlay->interstitial = v;

  View* card = t::Node("Card", v, {0.5f, 0.5f}, {0, 20}, {900, 1420});
  t::DropShadow(card, 48, 16);
  t::RoundedPanel(card, t::kCardPaper, 48, true);
  AdBadge(card, {0, 1}, {95, -62});

  View* picture = t::Node("Picture", card, {0.5f, 1}, {0, -470}, {760, 600});
  // The house ads name both a background and small icons as their picture, so this 760 by 600 box
  // has to take different shapes without stretching them.
  overlay->interstitialPicture = t::Picture(picture, "bg/bgi0");
  overlay->interstitialPicture->SetPreserveAspect(true);

  View* title = t::Node("Title", card, {0.5f, 1}, {0, -860}, {800, 130});
  overlay->interstitialTitle = t::Label(title, 66, t::kInk, true, Color::Clear());
  overlay->interstitialTitle->SetBestFit(true);
  View* body = t::Node("Body", card, {0.5f, 1}, {0, -1020}, {780, 200});
  overlay->interstitialBody = t::Label(body, 44, t::kInkSoft, false, Color::Clear());
  overlay->interstitialBody->SetWrap(true);

  View* cta = t::Node("PlayLabel", card, {0.5f, 0}, {0, 170}, {560, 140});
  t::RoundedPanel(cta, t::kGold, 70);
  auto* ctaText = t::Label(t::Fill("Text", cta), 60, t::kInk, true, Color::Clear());
  ctaText->SetBestFit(true);
  ctaText->SetMinFontSize(32);
  ctaText->SetText(Texts::LocalizedOr(Data::language_house_ad_play, "Play Glyphora"));
  View* source = t::Node("Source", card, {0.5f, 0}, {0, 60}, {800, 60});
  overlay->interstitialSource = t::Label(source, 30, t::kInkSoft, false, Color::Clear());

  // The seconds ring and the close button share one spot in the top right corner. Both are left
  // active here, so the overlay has to choose which one shows.
  View* wait = t::Node("Wait", v, {1, 1}, {-110, -110}, {110, 110});
  t::Shape(wait, engine::ImageShape::Ring, {1, 1, 1, 0.6f});
  overlay->interstitialWait = t::Label(t::Fill("Seconds", wait), 48);
  overlay->interstitialWaitView = wait;
  auto* close = CloseButton(v, "Close", {1, 1}, {-110, -110}, {1, 1, 1, 0.92f}, t::kInk);
  close->onClick.Add(overlay, &game::AdOverlay::CloseInterstitial);
  // The view is stored, not the button, so hiding it removes disc, icon and tap area together.
  overlay->interstitialClose = close->GetView();
}

// Lays out the rewarded card. No film is played: a still picture with a play mark stands in the
// middle, and the status line, bar and time below it are what the overlay can change as the
// countdown runs.
void BuildVideo(View* root, game::AdOverlay* overlay) {
  View* v = t::Fill("RewardVideo", root);
  t::Shape(v, engine::ImageShape::Rect, {0.02f, 0.02f, 0.04f, 1}, true);
  overlay->video = v;
  AdBadge(v, {0, 1}, {95, -110});

  View* screen = t::Node("Screen", v, {0.5f, 0.5f}, {0, 120}, {1000, 1000});
  t::RoundedPanel(screen, {0.10f, 0.12f, 0.22f, 1}, 40);
  View* picture = t::Node("Picture", screen, {0.5f, 0.5f}, {0, 60}, {940, 700});
  t::Picture(picture, "bg/bgi5")->SetPreserveAspect(true);
  View* play = t::Node("Play", screen, {0.5f, 0.5f}, {0, 60}, {220, 220});
  t::Shape(play, engine::ImageShape::Circle, {0, 0, 0, 0.45f});
  t::Picture(t::Node("Icon", play, {0.5f, 0.5f}, {0, 0}, {130, 130}), "ui/video");
  View* line = t::Node("Title", screen, {0.5f, 0}, {0, 90}, {900, 110});
  auto* lineText = t::Label(line, 56);
  lineText->SetBestFit(true);
  lineText->SetMinFontSize(30);
  lineText->SetText(Texts::LocalizedOr(Data::language_house_ad_video, "Every chapter, a new picture"));

  View* status = t::Node("Status", v, {0.5f, 0}, {0, 470}, {980, 90});
  overlay->videoStatus = t::Label(status, 44);
  View* track = t::Node("Countdown", v, {0.5f, 0}, {0, 360}, {900, 36});
  t::RoundedPanel(track, t::kTrack, 18);
  // The 4 unit inset leaves a fill 28 high in the 36 high track, so a radius of 14 gives it fully
  // round ends, as 18 does for the track.
  View* fill = t::Fill("Fill", track, 4, 4, 4, 4);
  overlay->videoBar = t::RoundedPanel(fill, t::kGold, 14);
  overlay->videoBar->SetFillMethod(engine::FillMethod::Horizontal);
  // The bar starts empty. A fill amount of 0.5 would show half of its 892 units (900 less the two
  // insets).
  overlay->videoBar->SetFillAmount(0);
  View* time = t::Node("Time", v, {0.5f, 0}, {0, 270}, {300, 80});
  overlay->videoTime = t::Label(time, 48);
  View* source = t::Node("Source", v, {0.5f, 0}, {0, 120}, {900, 60});
  overlay->videoSource = t::Label(source, 30, {1, 1, 1, 0.6f}, false, Color::Clear());

  auto* close = CloseButton(v, "Close", {1, 1}, {-110, -110}, {1, 1, 1, 0.25f}, t::kWhite);
  close->onClick.Add(overlay, &game::AdOverlay::CloseVideo);
  overlay->videoClose = close->GetView();

  // Ends the video through FinishVideoNow, apart from the close button's CloseVideo. The view is
  // handed over separately so the overlay can show either button without the other.
  View* finish = t::Node("Finish", v, {0, 1}, {300, -110}, {260, 100});
  t::RoundedPanel(finish, {1, 1, 1, 0.25f}, 50, true);
  t::Label(t::Fill("Text", finish), 40)->SetText("Finish");
  finish->AddComponent<engine::Button>()->onClick.Add(overlay, &game::AdOverlay::FinishVideoNow);
  overlay->videoFinish = finish;
}

// Lays out the strip, which is drawn opaque and takes taps itself, so a tap on it does not reach a
// game control underneath.
void BuildBanner(View* root, game::AdOverlay* overlay) {
  View* v = t::Node("Banner", root, {0.5f, 0}, {0, 0}, {1080, 150});
  // Node places the strip at a fixed 1080 width; these calls replace that. With anchors at both
  // lower corners the size's x is added to the parent's width, so it must be 0: on a 1200 wide
  // canvas the strip is 1200, while a leftover 1080 would make it 2280. The edge line below is
  // stretched the same way.
  v->SetAnchors({0, 0}, {1, 0});
  v->SetPivot({0.5f, 0});
  v->SetSizeDelta({0, 150});
  t::Shape(v, engine::ImageShape::Rect, {0.99f, 0.98f, 0.95f, 1}, true);
  View* edge = t::Node("Edge", v, {0.5f, 1}, {0, -2}, {1080, 4});
  edge->SetAnchors({0, 1}, {1, 1});
  edge->SetSizeDelta({0, 4});
  t::Shape(edge, engine::ImageShape::Rect, {0, 0, 0, 0.12f});
  AdBadge(v, {0, 0.5f}, {85, 0});
  View* gift = t::Node("Gift", v, {0, 0.5f}, {215, 0}, {100, 100});
  t::Picture(gift, "ui/gift");
  View* text = t::Node("Text", v, {0, 0.5f}, {610, 14}, {700, 70});
  auto* bannerText = t::Label(text, 44, t::kInk, true, Color::Clear());
  bannerText->SetBestFit(true);
  bannerText->SetMinFontSize(26);
  bannerText->SetText(Texts::LocalizedOr(Data::language_house_ad_banner, "A free gift waits every day"));
  View* source = t::Node("Source", v, {0, 0.5f}, {610, -40}, {700, 40});
  overlay->bannerSource = t::Label(source, 26, t::kInkSoft, false, Color::Clear());
  overlay->banner = v;
}

}  // namespace

// Makes a new root and overlay at each call and returns both; the canvas's view tree holds them.
AdOverlayViews BuildAdOverlay(View* canvas) {
  AdOverlayViews out;
  View* root = t::Fill("AdOverlay", canvas);
  t::OwnLayer(root, kAdLayer);
  auto* overlay = root->AddComponent<game::AdOverlay>();
  // Each entry is a title, a body and a picture name, in that order. The texts are looked up once,
  // here, so a language change while the overlay exists does not reach them unless the list is set
  // again.
  overlay->houseAds = {
      {Texts::LocalizedOr(Data::language_house_ad_chapters_title, "A new picture in every chapter"),
       Texts::LocalizedOr(Data::language_house_ad_chapters_body,
                          "Travel through chapters of five, ten and twenty levels, each with its own scene and "
                          "colour."),
       "bg/bgi12"},
      {Texts::LocalizedOr(Data::language_house_ad_gift_title, "Your daily gift is waiting"),
       Texts::LocalizedOr(Data::language_house_ad_gift_body,
                          "Come back every day and open the gift box: coins, or hints at half price."),
       "ui/gift"},
      {Texts::LocalizedOr(Data::language_house_ad_bonus_title, "Find the bonus words"),
       Texts::LocalizedOr(Data::language_house_ad_bonus_body,
                          "Every extra word you spell fills the bonus jar and earns you coins."),
       "ui/bonus"},
  };
  // Later children draw over earlier ones, so this order puts the card over the banner and the
  // video over both.
  BuildBanner(root, overlay);
  BuildInterstitial(root, overlay);
  BuildVideo(root, overlay);
  // Nothing shows until an ad service asks.
  overlay->banner->SetActive(false);
  overlay->interstitial->SetActive(false);
  overlay->video->SetActive(false);
  out.root = root;
  out.overlay = overlay;
  return out;
}

}  // namespace scenes

/*
 * Registers a template for each tutorial guide and builds the layer that shows them. A template
 * runs when its guide is shown: it makes an inactive root carrying the guide's type, adds the
 * container, texts and buttons, and is then switched on by the shared registration wrapper. Guides
 * the player acts through leave taps to the page below, while the offers stop them with a blocking
 * shade. Dismiss buttons end in the TipsView on the guide's root. BuildGuides registers the
 * templates before it creates the controller that uses them.
 */
#include "scenes/GuideScene.h"

#include <functional>
#include <string>

#include "engine/draw/Drawables.h"
#include "engine/res/Resources.h"
#include "game/audio/AFXButton.h"
#include "game/monetization/GUIIAPHandler.h"
#include "game/screens/BonusWordGuide.h"
#include "game/screens/FirstEnterGameGuideView.h"
#include "game/screens/GuideViewController.h"
#include "game/screens/GuideViewScript.h"
#include "game/screens/PagePurchase.h"
#include "game/screens/ScreenTexts.h"
#include "game/screens/SwipeHand.h"
#include "game/screens/TipsView.h"
#include "game/screens/UseShuffleGuide.h"
#include "game/shell/GuideTypes.h"
#include "game/state/GameData.h"
#include "game/ui/UIViewButton.h"
#include "scenes/Theme.h"

namespace scenes {
namespace {

using engine::Color;
using engine::View;
using game::GuideViewController;

using Texts = game::ScreenTexts;
using Data = game::GameData;

// English where a language file has no translation yet.
const char* const kChapterGuideText =
    "You finished your first chapter! Finished chapters stay here: tap one to play its levels again.";
const char* const kRemoveAdsOfferText = "Play every level without interruptions: remove the ads for good.";

const Color kDim{0, 0, 0, 0.55f};
const Color kFinger{1, 1, 1, 0.35f};
const Color kFingerRim = Color::FromBytes(0xea, 0x20, 0xbc);
constexpr int kHandOrder = 14;  // above the raised wheel letters

// A guide's root: fills the canvas and announces its type. A blocking shade takes every tap that
// misses the guide's own buttons (the offers away from play, which the player answers first).
View* GuideRoot(const std::string& name, View* parent, const std::string& type, bool dim, bool blocking = false) {
  View* root = View::Create(name, parent);
  // Built inactive and switched on when complete, so the guide announces the type it was given.
  root->SetActive(false);
  root->Stretch();
  if (dim) {
    // Otherwise drawn, but no tap stops at it: the player plays through the guide.
    auto* shade = theme::Shape(root, engine::ImageShape::Rect, kDim);
    shade->SetRaycastTarget(blocking);
  }
  // An empty type leaves the script out, so such a guide would announce nothing.
  if (!type.empty()) root->AddComponent<game::GuideViewScript>()->guideViewType = type;
  return root;
}

// Makes the light box with its wrapped, shrinking text and returns the text, which the caller
// fills. The box itself is handed back through the second parameter when that is not null, because
// the play guides need to move it apart from the text.
engine::Text* MessageBox(View* parent, View** box, engine::Vec2 anchor, float y) {
  // On the canvas 1080 wide, the width of 960 leaves 60 free on either side.
  View* msg = theme::Node("Message", parent, anchor, {0, y}, {960, 200});
  theme::RoundedPanel(msg, theme::kPanelLight, 36);
  View* textView = theme::Fill("Text", msg, 40, 20, 40, 20);
  auto* text = theme::Label(textView, 54, theme::kInk, true, Color::Clear());
  text->SetWrap(true);
  text->SetBestFit(true);
  text->SetMinFontSize(30);
  if (box) *box = msg;
  return text;
}

// A "got it" pill that takes the guide away.
void GotItButton(View* root, View* parent, engine::Vec2 anchor, float y, engine::Text** label) {
  auto pill = theme::MakePill(parent, "GotIt", anchor, {0, y}, {460, 140});
  // TipsView goes on the guide's root and not on the pill, so a tap dismisses the whole guide with
  // its shade.
  auto* tips = root->AddComponent<game::TipsView>();
  pill.button->onClick.Add(tips, &game::TipsView::GotIt);
  pill.view->AddComponent<game::AFXButton>();
  pill.label->SetText(game::ScreenTexts::Localized(game::GameData::language_got_it));
  // Callers that do not change the label afterwards pass null; the bonus word guide keeps it.
  if (label) *label = pill.label;
}

// Builds both play guides. GuideView can be any component with the fields container, firsttxt,
// msgRect and animationObject; the component is added first and its fields are filled as the parts
// are made.
template <typename GuideView>
View* PlayGuide(View* parent, const std::string& name, const std::string& type) {
  // No shade here: the player has to see the board clearly and swipe on it while the guide is up.
  View* root = GuideRoot(name, parent, type, false);
  auto* guide = root->AddComponent<GuideView>();
  View* container = theme::Fill("Container", root);
  guide->container = container;
  // The message box hangs from the bottom edge at the height the layout gives it.
  View* box = nullptr;
  guide->firsttxt = MessageBox(container, &box, {0.5f, 0}, 863);
  guide->msgRect = box;
  View* hand = theme::Node("Hand", root, {0.5f, 0.5f}, {0, 0}, {110, 110});
  // The hand needs a layer of its own, because the guide layer's order of 11 is below the raised
  // letters and the hand's 14 is above them.
  theme::OwnLayer(hand, kHandOrder);
  auto* disc = theme::Shape(hand, engine::ImageShape::Circle, kFinger);
  // Neither the disc nor its rim may catch taps, or the hand would block the letters it points at.
  disc->SetRaycastTarget(false);
  View* rim = theme::Fill("Rim", hand);
  auto* ring = theme::Shape(rim, engine::ImageShape::Ring, kFingerRim);
  ring->SetRingWidth(10);
  ring->SetRaycastTarget(false);
  hand->AddComponent<game::SwipeHand>();
  guide->animationObject = hand;
  return root;
}

// Builds a centred note with an optional icon, a message and a dismiss pill. Blocking does two
// things at once: the shade stops taps beside the note, and the panel turns solid white.
View* NoteGuide(View* parent, const std::string& name, const std::string& type, const std::string& message,
                const std::string& icon, bool blocking = false) {
  View* root = GuideRoot(name, parent, type, true, blocking);
  View* container = theme::Node("Container", root, {0.5f, 0.5f}, {0, 0}, {980, 520});
  // A note the player answers first is solid: the page under it does not show through.
  theme::RoundedPanel(container, blocking ? theme::kWhite : theme::kPanelLight, 44, true);
  // An empty icon name skips the node altogether, so no blank picture is left on the panel.
  if (!icon.empty()) theme::Picture(theme::Node("Icon", container, {0.5f, 1}, {0, -90}, {120, 120}), icon);
  View* textView = theme::Node("Text", container, {0.5f, 0.5f}, {0, 20}, {880, 200});
  auto* text = theme::Label(textView, 50, theme::kInk, true, Color::Clear());
  text->SetWrap(true);
  text->SetBestFit(true);
  text->SetMinFontSize(28);
  text->SetText(message);
  GotItButton(root, container, {0.5f, 0}, 100, nullptr);
  return root;
}

// Wraps a builder so that its root is switched on after the builder has returned. This completes
// the rule in GuideRoot: the type and fields are set while the guide is still inactive.
void Register(const std::string& path, const std::function<View*(View*)>& build) {
  // The builder is captured by value, because the template is called long after this function and
  // its parameter are gone.
  engine::Resources::RegisterPrefab(path, [build](View* parent) {
    View* root = build(parent);
    root->SetActive(true);
    return root;
  });
}

}  // namespace

void RegisterGuidePrefabs() {
  using R = engine::Resources;
  // The first play guide stands for the whole set: once its path is known, all the registrations
  // below are skipped. A new template must therefore go after this check, and the first path must
  // stay part of the set.
  if (R::HasPrefab(GuideViewController::PlayGuideView_1Path)) return;
  Register(GuideViewController::PlayGuideView_1Path, [](View* parent) {
    return PlayGuide<game::FirstEnterGameGuideView>(parent, "FirstEnterGame", game::GuideType::FirstEnterGame1);
  });
  Register(GuideViewController::PlayGuideView_2Path, [](View* parent) {
    return PlayGuide<game::SceondEnterGameGuideView>(parent, "FirstEnterGame_2", game::GuideType::FirstEnterGame2);
  });
  Register(GuideViewController::useShuffleOrHintGuideViewPath, [](View* parent) {
    View* root = GuideRoot("UseShuffleOrHintGuide", parent, game::GuideType::ShuffleHint, true);
    // The shuffle and hint buttons are raised above the shade; the note sits between them.
    View* container = theme::Node("Container", root, {0.5f, 0}, {0, 420}, {560, 300});
    theme::RoundedPanel(container, theme::kPanelLight, 40, true);
    View* icons = theme::Node("Icons", container, {0.5f, 1}, {0, -80}, {300, 110});
    theme::Picture(theme::Node("Shuffle", icons, {0, 0.5f}, {60, 0}, {100, 100}), "ui/shuffle", theme::kInk);
    theme::Picture(theme::Node("Hint", icons, {1, 0.5f}, {-60, 0}, {100, 100}), "ui/hint", theme::kInk);
    GotItButton(root, container, {0.5f, 0}, 80, nullptr);
    // The component is added to the inactive root and gets its container in the same statement, so
    // it is complete when the wrapper switches the guide on.
    root->AddComponent<game::UseShuffleGuide>()->container = container;
    return root;
  });
  Register(GuideViewController::firstMeetStarWordViewPath, [](View* parent) {
    return NoteGuide(parent, "ChallengeWordFirstFoundGuide", game::GuideType::FirstMeetStarWord, "", "ui/star");
  });
  Register(GuideViewController::firstFoundBonusWordViewPath, [](View* parent) {
    View* root = GuideRoot("BonusWordFirstFoundGuide", parent, game::GuideType::FirstFoundBonusWord, true);
    auto* guide = root->AddComponent<game::BonusWordGuide>();
    View* container = theme::Node("Container", root, {0.5f, 0}, {0, 88.3f}, {980, 560});
    // With the pivot on the bottom edge, y is the gap below the panel: it runs from 88.3 to 88.3 +
    // 560 = 648.3 above the canvas bottom, and a change of height would grow it upwards.
    container->SetPivot({0.5f, 0});
    theme::RoundedPanel(container, theme::kPanelLight, 44, true);
    View* textView = theme::Node("Text", container, {0.5f, 1}, {0, -150}, {880, 240});
    guide->msgTxt = theme::Label(textView, 50, theme::kInk, true, Color::Clear());
    guide->msgTxt->SetWrap(true);
    guide->msgTxt->SetBestFit(true);
    guide->msgTxt->SetMinFontSize(28);
    // The address of the guide's own field is passed so that BonusWordGuide can reach the pill's
    // label later; the guide component has to exist before this call.
    GotItButton(root, container, {0.5f, 0}, 110, &guide->gotitText);
    guide->container = container;
    return root;
  });
  Register(GuideViewController::FirstCompleteOneSeriesViewPath, [](View* parent) {
    // The text is looked up inside the builder, so it follows the language in use when the note is
    // shown and not the one at registration.
    return NoteGuide(parent, "FirstCompleteOneSeries", game::GuideType::FirstCompleteOneSeries,
                     Texts::LocalizedOr(Data::language_chapter_guide, kChapterGuideText), "ui/gift", true);
  });
  Register(GuideViewController::RemoveAdViewPath, [](View* parent) {
    // The offer: buying removes the ads for good; the cross puts it away.
    View* root = GuideRoot("RemoveAdPanel", parent, game::GuideType::RemoveAd, true, true);
    // Added by hand because this offer has no "got it" pill; the buy button and the cross share
    // this one component.
    auto* tips = root->AddComponent<game::TipsView>();
    View* container = theme::Node("Container", root, {0.5f, 0.5f}, {0, 0}, {980, 560});
    theme::RoundedPanel(container, theme::kWhite, 44, true);
    theme::Picture(theme::Node("Icon", container, {0.5f, 1}, {0, -100}, {130, 130}), "ui/video", theme::kInk);
    View* textView = theme::Node("Text", container, {0.5f, 0.5f}, {0, 30}, {880, 200});
    auto* text = theme::Label(textView, 50, theme::kInk, true, Color::Clear());
    text->SetWrap(true);
    text->SetBestFit(true);
    text->SetMinFontSize(28);
    text->SetText(Texts::LocalizedOr(Data::language_remove_ads_offer, kRemoveAdsOfferText));
    auto buy = theme::MakePill(container, "RemoveAdsButton", {0.5f, 0}, {0, 110}, {560, 150}, theme::kGold);
    buy.label->SetText(game::ScreenTexts::Localized(game::GameData::language_remove_ads));
    // The offer goes away as soon as Buy returns, whatever comes of the purchase; the empty second
    // argument means no follow-up is passed from here.
    buy.button->onClick.Add([tips] {
      game::PagePurchase::Buy(game::GUIIAPHandler::RemoveAdsIndex, {});
      tips->GotIt();
    });
    buy.view->AddComponent<game::AFXButton>();
    auto close = theme::MakeRoundButton(container, "Close", {1, 1}, {-30, -30}, 100, "ui/close");
    close.button->onClick.Add(tips, &game::TipsView::GotIt);
    close.view->AddComponent<game::AFXButton>()->UIAFXType = game::UIAFX::close_click;
    return root;
  });
}

GuideViews BuildGuides(engine::View* canvas) {
  GuideViews out;
  // Templates come first, so a guide can be asked for as soon as the controller is awake.
  RegisterGuidePrefabs();
  out.root = View::Create("Guide", canvas);
  // Kept off until guideCanvas is set, so the controller is not enabled without a place to put its
  // guides.
  out.root->SetActive(false);
  out.root->Stretch();
  theme::OwnLayer(out.root, kGuideLayerOrder);
  out.canvas = theme::Fill("GuideCanvas", out.root);
  out.controller = out.root->AddComponent<GuideViewController>();
  out.controller->guideCanvas = out.canvas;
  out.root->SetActive(true);
  return out;
}

}  // namespace scenes

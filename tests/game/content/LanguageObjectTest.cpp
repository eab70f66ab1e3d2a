/*
 * Checks how LanguageObject fills a screen's labels from the static texts in GameData when the
 * screen first becomes active. Labels builds an inactive screen and hands its text components
 * over, so a test can prepare the texts and then trigger the fill with SetActive. MarkingShaper
 * puts angle brackets round whatever passes through the shaper, which shows the labels that are
 * shaped and the parts joined on afterwards. The fill waits until both the texts and the
 * configuration are ready.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Audio.h"
#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "engine/text/TextShaper.h"
#include "game/audio/CoinSoundControl.h"
#include "game/audio/SoundManager.h"
#include "game/content/BackgroundControl.h"
#include "game/content/GameInfoHolder.h"
#include "game/content/LanguageObject.h"
#include "game/content/LevelData.h"
#include "game/content/TextCase.h"
#include "game/content/WordDictionary.h"
#include "game/play/MatchedWordHandler.h"
#include "game/play/WordGestureReceiver.h"
#include "game/services/GameConfig.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/GameController.h"
#include "game/shell/GameEventController.h"
#include "game/state/GameData.h"
#include "tests/support/GameTestWorld.h"

namespace {

// A shaper that marks what passed through it.
struct MarkingShaper {
  MarkingShaper() {
    engine::TextShaper::Install([](const std::string& s) { return "<" + s + ">"; });
  }
  // The installed shaper is shared by the whole process. Without this reset, later tests that
  // expect plain text such as "Collect" would read it in brackets.
  ~MarkingShaper() { engine::TextShaper::Install(nullptr); }
};

// Holds plain pointers into the view tree and destroys nothing, so it is usable only while the
// parent view lives.
struct Labels {
  engine::View* view;
  game::LanguageObject* language;
  engine::Text *collect, *brilliance, *more20, *more50, *collectX, *sale, *needCoins, *removeAds, *shop;
  explicit Labels(engine::View* parent) {
    view = engine::View::Create("Screen", parent);
    // Has to come before AddComponent: the labels are filled once, on first activation, and at
    // this point the component has no label pointers yet.
    view->SetActive(false);
    language = view->AddComponent<game::LanguageObject>();
    auto text = [this](const char* name) { return engine::View::Create(name, view)->AddComponent<engine::Text>(); };
    collect = language->obj_collect = text("collect");
    brilliance = language->obj_brilliance_home = text("brilliance");
    more20 = language->obj_more_20 = text("more20");
    more50 = language->obj_more_50 = text("more50");
    collectX = language->obj_collect_x = text("collectX");
    sale = language->obj_sale_on_shop = text("sale");
    needCoins = language->obj_need_more_coins = text("needCoins");
    removeAds = language->obj_remove_ads_sale = text("removeAds");
    shop = language->obj_shop = text("shop");
  }
};

TEST(LanguageObject, FillsTheLabelsOnceWithShapedTexts) {
  MarkingShaper shaper;
  testsupport::GameTestWorld g{testsupport::ServicesContent{}};
  g.BuildServices();
  Labels l(g.root);
  l.view->SetActive(true);
  EXPECT_EQ(l.collect->text(), "<Collect>");
  EXPECT_EQ(l.brilliance->text(), "<Brilliance>");
  EXPECT_EQ(l.more20->text(), "20% more") << "the language's text carries the whole label, unshaped";
  EXPECT_EQ(l.more50->text(), "50% more");
  EXPECT_EQ(l.removeAds->text(), "<Remove ads>");
  EXPECT_EQ(l.needCoins->text(), "<You need more coins>");
  EXPECT_EQ(l.sale->text(), "Sale") << "the sale labels are not shaped";
  EXPECT_EQ(l.collectX->text(), "Collect 50") << "outside Arabic the number goes into the text, unshaped";
  EXPECT_EQ(l.shop->text(), "<>") << "a text missing from the file shows nothing";

  // The changed text works as a marker: a second fill on reactivation would bring "<Collect>"
  // back.
  l.collect->SetText("changed");
  l.view->SetActive(false);
  l.view->SetActive(true);
  EXPECT_EQ(l.collect->text(), "changed") << "filled once, when first active";
}

TEST(LanguageObject, ArabicJoinsTheNumberAfterTheShapedText) {
  MarkingShaper shaper;
  testsupport::ServicesContent content;
  content.language = R"({"collect_x": "اجمع {0}", "sale": "تخفيض"})";
  testsupport::GameTestWorld g(content);
  g.BuildServices();
  game::BackgroundControl::SetLanguageOverride("ar");
  game::BackgroundControl::GetLanguagePrefix();  // sets the right-to-left flag
  // The texts were loaded for English; put the Arabic ones in as the dictionary would.
  game::GameData::language_collect_x = "اجمع {0}";
  game::GameData::language_more = "إضافية";
  Labels l(g.root);
  l.view->SetActive(true);
  // The labels are already filled, so going back to "us" does not alter them. It has to come after
  // SetActive, and without it the right-to-left flag would stay set for later tests.
  game::BackgroundControl::SetLanguageOverride("us");
  game::BackgroundControl::GetLanguagePrefix();
  // In Arabic the placeholder is left in place and the number is appended outside the shaper: the
  // shaped text, a space, then 50.
  EXPECT_EQ(l.collectX->text(), "<اجمع {0}> 50");
  EXPECT_EQ(l.more20->text(), "20% <إضافية>");
}

TEST(LanguageObject, TheDiscountLabelFollowsTheLanguagesOwnOrder) {
  testsupport::ServicesContent content;
  content.language = R"({"more": "%{0} fazla"})";
  testsupport::GameTestWorld g(content);
  g.BuildServices();
  game::GameData::language_more = "%{0} fazla";
  Labels l(g.root);
  l.view->SetActive(true);
  // The number replaces {0} where the language puts it, so "%{0} fazla" with 20 becomes "%20
  // fazla", with the percent sign in front.
  EXPECT_EQ(l.more20->text(), "%20 fazla");
  EXPECT_EQ(l.more50->text(), "%50 fazla");
}

TEST(LanguageObject, WaitsForTheTextsAndTheConfiguration) {
  testsupport::GameTestWorld g{testsupport::ServicesContent{}};
  // Built by hand instead of with BuildServices, so that the configuration can be left without its
  // Init call.
  g.root = engine::View::Create("Game");
  g.data = g.root->AddComponent<game::GameData>();
  g.config = g.root->AddComponent<game::GameConfig>();  // not initialised yet: not ready
  g.dictionary = g.root->AddComponent<game::WordDictionary>();
  g.dictionary->WaitUntilLoaded();
  Labels l(g.root);
  l.view->SetActive(true);
  g.Step(3);
  EXPECT_FALSE(l.language->Filled());
  EXPECT_EQ(l.collect->text(), "");
  // The screen is not activated again after this: the waiting component has to notice by itself,
  // within two frames, that the configuration is ready.
  g.config->Init();
  g.Step(2);
  EXPECT_TRUE(l.language->Filled());
  EXPECT_EQ(l.collect->text(), "Collect");
  EXPECT_EQ(l.collectX->text(), "Collect 50");
}

}  // namespace

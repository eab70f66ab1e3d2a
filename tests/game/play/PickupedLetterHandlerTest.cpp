/*
 * Swipes words over a real wheel and checks the verdict of the judgement for each one: its events,
 * its sounds, the combo and what is stored. A swipe picks letters into the handler's list, lifting
 * the finger has the word judged, and the list and the letters' marks are then cleared for the
 * next swipe. The fixture writes the handler's and the hub's events into one list, so the order
 * between the two sources is tested as well. Found words and the combo carry over from swipe to
 * swipe within a test, which makes the order of the swipes part of the expectation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "game/audio/CoinSoundControl.h"
#include "game/audio/SoundManager.h"
#include "game/content/BackgroundControl.h"
#include "game/content/GameInfoHolder.h"
#include "game/content/LevelData.h"
#include "game/content/TextCase.h"
#include "game/content/Utf16.h"
#include "game/content/WordDictionary.h"
#include "game/play/BonusWordBtn.h"
#include "game/play/MatchedWordHandler.h"
#include "game/play/PickupedLetterHandler.h"
#include "game/play/WordGestureReceiver.h"
#include "game/services/GameConfig.h"
#include "game/shell/GUIEventHandler.h"
#include "game/shell/GameController.h"
#include "game/shell/GameEventController.h"
#include "game/state/GameData.h"
#include "tests/support/GameTestWorld.h"

namespace {

using game::PickupedLetterHandler;
using Strings = std::vector<std::string>;

// The play screen with the judgement, recording every outcome event in order.
struct Judge {
  testsupport::GameTestWorld g{testsupport::ServicesContent{}};
  PickupedLetterHandler* handler = nullptr;
  game::BonusWordBtn* bonusBtn = nullptr;
  Strings events;

  // Another level has to be chosen after the services exist but before the play components are
  // added, so that they start on it. The listeners are added last, after the screen has started,
  // so start-up events stay out of the record.
  explicit Judge(int level = 1) {
    g.BuildServices();
    if (level != 1) {
      g.data->SetLastPlayingLevelOrder(level);
      g.info->RestorePlayingLevel();
    }
    g.AddSound();
    bonusBtn = engine::View::Create("BonusBtn", g.PlayView())->AddComponent<game::BonusWordBtn>();
    handler = g.PlayView()->AddComponent<PickupedLetterHandler>();
    g.AddMatched();
    g.AddWheel();
    g.Show();
    g.Step();
    // The returned listeners keep the address of this fixture, so a Judge must stay where it was
    // built and must not be copied or moved.
    auto mark = [this](const char* name) { return [this, name] { events.emplace_back(name); }; };
    // Writes the event name, a space and the word in UTF-8, for example "onPickupNewLevelWord
    // CAT", so a wrong word fails the comparison just as a wrong event does.
    auto markWord = [this](const char* name) {
      return [this, name](const std::u16string& w) { events.push_back(std::string(name) + " " + game::ToUtf8(w)); };
    };
    handler->onWordLengthWrong.Add(mark("onWordLengthWrong"));
    handler->onPickupCorrectWord.Add(mark("onPickupCorrectWord"));
    handler->onPickupWrongWord.Add(mark("onPickupWrongWord"));
    handler->onPickupNewLevelWord.Add(markWord("onPickupNewLevelWord"));
    handler->onPickupExistedLevelWord.Add(markWord("onPickupExistedLevelWord"));
    handler->onPickupNewDictionaryWord.Add(markWord("onPickupNewDictionaryWord"));
    handler->onPickupExistedDictionaryWord.Add(markWord("onPickupExistedDictionaryWord"));
    // The hub's events share the list with the handler's. This is what lets a test demand that
    // hub.onWordReveal falls between onPickupCorrectWord and onPickupNewLevelWord.
    g.hub->onWordReveal.Add(mark("hub.onWordReveal"));
    g.hub->onBonusWordReveal.Add(mark("hub.onBonusWordReveal"));
    g.hub->onWordCollectCompleted.Add(mark("hub.onWordCollectCompleted"));
    g.hub->onCleanAllSelectWord.Add(mark("hub.onCleanAllSelectWord"));
  }

  // What a single swipe caused, except for the combo, which is the running value after it.
  struct Outcome {
    Strings events;
    Strings sounds;
    int combo;
  };
  // Both records are emptied first, so the result holds this swipe alone. Found words and the
  // combo are left as they are, and the next swipe builds on them.
  Outcome Swipe(const std::u16string& word) {
    events.clear();
    engine::SilentAudio::Clear();
    g.Swipe(word);
    return {events, testsupport::GameTestWorld::Played(), handler->tempPlayingBrilliancePoint()};
  }
};

// Plays level 1 from start to finish in one world. A new answer or bonus word raises the combo by
// one; a repeat, a wrong word or a wrong length sets it to 0. So CAT and ACT give 1 and 2, the
// repeated CAT gives 0, and SAT starts again at 1.
TEST(PickupedLetterHandler, EveryOutcomeOfAWordWithItsEventsSoundAndCombo) {
  struct Step {
    const char16_t* word;
    Strings events;
    Strings sounds;
    int combo;
  };
  const Step steps[] = {
      // Lifting with nothing picked: nothing at all, the combo stays.
      {u"", {"hub.onCleanAllSelectWord"}, {}, 0},
      {u"cat",
       {"onPickupCorrectWord", "hub.onWordReveal", "onPickupNewLevelWord CAT", "hub.onCleanAllSelectWord"},
       {"game_word_right"},
       1},
      {u"ACT",
       {"onPickupCorrectWord", "hub.onWordReveal", "onPickupNewLevelWord ACT", "hub.onCleanAllSelectWord"},
       {"game_word_right"},
       2},
      {u"", {"hub.onCleanAllSelectWord"}, {}, 2},
      {u"CAT",
       {"onPickupCorrectWord", "onPickupExistedLevelWord CAT", "hub.onCleanAllSelectWord"},
       {"game_word_already"},
       0},
      {u"SAT",
       {"onPickupCorrectWord", "hub.onBonusWordReveal", "onPickupNewDictionaryWord SAT", "hub.onCleanAllSelectWord"},
       {"game_word_bonus"},
       1},
      {u"sat",
       {"onPickupCorrectWord", "onPickupExistedDictionaryWord SAT", "hub.onCleanAllSelectWord"},
       {"game_word_already"},
       0},
      {u"TAS",
       {"onPickupCorrectWord", "hub.onBonusWordReveal", "onPickupNewDictionaryWord TAS", "hub.onCleanAllSelectWord"},
       {"game_word_bonus"},
       1},
      // Two letters, and no answer has two: the notice instead of the wrong animation.
      {u"CA", {"onWordLengthWrong", "hub.onCleanAllSelectWord"}, {"game_word_wrong"}, 0},
      {u"SCAT",
       {"onPickupCorrectWord", "hub.onBonusWordReveal", "onPickupNewDictionaryWord SCAT", "hub.onCleanAllSelectWord"},
       {"game_word_bonus"},
       1},
      {u"TAC", {"onPickupWrongWord", "hub.onCleanAllSelectWord"}, {"game_word_wrong"}, 0},
      {u"CATS",
       {"onPickupCorrectWord", "hub.onWordReveal", "hub.onWordCollectCompleted", "onPickupNewLevelWord CATS",
        "hub.onCleanAllSelectWord"},
       {"game_word_right"},
       1},
  };
  Judge j;
  for (const auto& step : steps) {
    const auto outcome = j.Swipe(step.word);
    const std::string what = "swipe '" + game::ToUtf8(step.word) + "'";
    EXPECT_EQ(outcome.events, step.events) << what;
    EXPECT_EQ(outcome.sounds, step.sounds) << what;
    EXPECT_EQ(outcome.combo, step.combo) << what;
    // Leftovers here would spoil the next row: the list must be empty and each letter free to be
    // picked again, whatever the verdict was.
    EXPECT_TRUE(j.handler->pickupedWords.empty()) << what;
    for (auto* letter : j.g.wheelLetters) EXPECT_FALSE(letter->didAddToList) << what;
  }
  // Answers are kept upper-cased in the order found. The first was swiped as "cat" and is stored
  // as CAT, and its repeat adds no second entry.
  EXPECT_EQ(j.g.matched->matchedLevelWord, (std::vector<std::u16string>{u"CAT", u"ACT", u"CATS"}));
  // Bonus words are saved in their own comma-separated list, also in the order found; the repeated
  // "sat" is not added again.
  EXPECT_EQ(engine::PlayerPrefs::GetString("bonus_Dictionary_Word"), "SAT,TAS,SCAT");
  // Combos 1, 2, then 1, 1, 1, 1 with the table [1, 2, 3].
  EXPECT_EQ(j.g.data->PlayingGameBrilliancePoint(), 1 + 2 + 1 + 1 + 1 + 1);
  // TAC broke the run just before the last answer, so CATS counts as the first of a new one.
  EXPECT_EQ(j.g.data->PlayingGameCombos(), 1);
}

TEST(PickupedLetterHandler, TheWordShownFollowsEveryPickAndUnpick) {
  Judge j;
  Strings shown;
  // Collects each text the handler announces, including the shorter ones after a letter is
  // dropped.
  j.handler->onPickupWordChange.Add([&](const std::u16string& w) { shown.push_back(game::ToUtf8(w)); });
  j.g.Pick(u"cat");
  EXPECT_EQ(shown, (Strings{"C", "CA", "CAT"})) << "upper-cased, in pick order";
  // Indexes start at 0, so 2 is the T, the last of the three picked letters.
  j.g.hub->RemoveAnchorPointAtIndex(2);  // the trace line drops the last letter
  EXPECT_EQ(shown.back(), "CA");
  ASSERT_EQ(j.handler->pickupedWords.size(), 2u);
  auto* t = j.g.wheelLetters[2];
  // The dropped letter must lose both its list mark and its selected look, while the C picked
  // before it keeps its own.
  EXPECT_FALSE(t->didAddToList);
  EXPECT_FALSE(t->Selected());
  EXPECT_TRUE(j.handler->pickupedWords[0]->Selected());
  // Two letters remain and no answer on this level has two, so lifting takes the wrong-length
  // path, which announces an empty word.
  j.g.hub->FingerLeftScreen();
  EXPECT_EQ(shown.back(), "") << "a wrong length clears the display";
}

// A is an answer on this level, yet swiping it brings no verdict, no sound and no match, and it
// still counts as not found. The check for a single letter therefore comes before any look at the
// answers.
TEST(PickupedLetterHandler, ASingleLetterIsNeverJudged) {
  Judge j(4);  // TAB: answers A, AT, TAB, BAT
  const auto outcome = j.Swipe(u"A");
  EXPECT_EQ(outcome.events, (Strings{"hub.onCleanAllSelectWord"}));
  EXPECT_TRUE(outcome.sounds.empty());
  EXPECT_TRUE(j.g.matched->isNewMatchWord(u"A"));
}

TEST(PickupedLetterHandler, AReplayedLevelHasNoBonusWords) {
  Judge j;
  // Playing level 1 while level 2 is unlocked is what makes it a replay. SAT, a bonus word on the
  // first play, now gets the ordinary wrong verdict and is not stored.
  j.g.data->SetUnlockLevel(2);  // level 1 is now a replay
  const auto outcome = j.Swipe(u"SAT");
  EXPECT_EQ(outcome.events, (Strings{"onPickupWrongWord", "hub.onCleanAllSelectWord"}));
  EXPECT_EQ(outcome.sounds, Strings{"game_word_wrong"});
  EXPECT_TRUE(j.g.dictionary->playerDiscoveredBonusWord.empty());
}

TEST(PickupedLetterHandler, DuringATutorialOnlyTheRequestedWordCounts) {
  Judge j;
  // The request is in lower case while the matching swipe is CAT, so case does not matter in the
  // comparison.
  j.handler->RequestMatchWord = u"cat";
  struct Step {
    const char16_t* word;
    Strings events;
    Strings sounds;
  };
  // While a word is requested, ACT is refused although it is an answer, and even an empty lift
  // counts as wrong instead of passing silently. Finding CAT again raises the event for a known
  // word but plays the sound of a right one.
  const Step steps[] = {
      {u"ACT", {"onPickupWrongWord", "hub.onCleanAllSelectWord"}, {"game_word_wrong"}},
      {u"", {"onPickupWrongWord", "hub.onCleanAllSelectWord"}, {"game_word_wrong"}},
      {u"CAT",
       {"onPickupCorrectWord", "hub.onWordReveal", "onPickupNewLevelWord CAT", "hub.onCleanAllSelectWord"},
       {"game_word_right"}},
      {u"CAT",
       {"onPickupCorrectWord", "onPickupExistedLevelWord CAT", "hub.onCleanAllSelectWord"},
       {"game_word_right"}},
  };
  for (const auto& step : steps) {
    const auto outcome = j.Swipe(step.word);
    EXPECT_EQ(outcome.events, step.events) << game::ToUtf8(step.word);
    EXPECT_EQ(outcome.sounds, step.sounds) << game::ToUtf8(step.word);
  }
  // The refused ACT must leave no trace, or it would already count as found once the tutorial is
  // over.
  EXPECT_EQ(j.g.matched->matchedLevelWord, std::vector<std::u16string>{u"CAT"});
}

TEST(PickupedLetterHandler, AFoundBonusWordAgainMakesTheButtonPulse) {
  Judge j;
  // The first swipe stores the bonus word, which turns the second into a repeat.
  j.Swipe(u"SAT");
  j.Swipe(u"SAT");
  j.g.RunFor(0.2);
  // The pulse is near its peak of 1.1 at 0.2 s and is over by 0.35 s. The tolerance allows for a
  // step that does not land exactly on the peak.
  EXPECT_NEAR(j.bonusBtn->self->LocalScale().x, 1.1f, 0.02f);
  j.g.RunFor(0.15);
  EXPECT_FLOAT_EQ(j.bonusBtn->self->LocalScale().x, 1.f);
}

TEST(PickupedLetterHandler, APopupOrAGuideDropsTheSwipeButTheFirstPlayGuidesDoNot) {
  Judge j;
  j.g.Pick(u"CA");
  game::GUIEventHandler::Instance()->GuideViewPresent("FirstEnterGame1");
  // The swipe must survive this guide, because its two letters are still being held.
  EXPECT_EQ(j.handler->pickupedWords.size(), 2u);
  game::GUIEventHandler::Instance()->GuideViewPresent("FirstFoundBonusWord");
  EXPECT_TRUE(j.handler->pickupedWords.empty());
  EXPECT_FALSE(j.g.wheelLetters[0]->didAddToList);

  // Picks the letters again, since the guide has just emptied the list and the pop-up needs
  // something to drop.
  j.g.Pick(u"CA");
  game::GameEventController::Instance()->PopupViewOnScreen();
  EXPECT_TRUE(j.handler->pickupedWords.empty());

  j.g.Pick(u"CA");
  j.g.Hide();  // a hidden play screen no longer hears pop-ups
  game::GameEventController::Instance()->PopupViewOnScreen();
  EXPECT_EQ(j.handler->pickupedWords.size(), 2u);
  // The notice that the play view is leaving is still heard while the screen is hidden, so letters
  // kept through the pop-up are dropped here at the latest.
  game::GameEventController::Instance()->PlayViewWillDisappear();
  EXPECT_TRUE(j.handler->pickupedWords.empty());
}

TEST(PickupedLetterHandler, TheComboSurvivesARestartAndEndsWithTheLevel) {
  Judge j;
  j.Swipe(u"CAT");
  j.Swipe(u"ACT");
  ASSERT_EQ(j.handler->tempPlayingBrilliancePoint(), 2);
  j.g.Restart();
  // After the restart a new handler is added, and the test uses it in place of the fixture's
  // pointer, which was set before the restart.
  auto* handler = j.g.PlayView()->AddComponent<PickupedLetterHandler>();
  j.g.Show();
  // A new component can only know the 2 from saved data, so this shows that the combo is stored
  // and read back when the screen is shown.
  EXPECT_EQ(handler->tempBrillianceComboPoint, 2);
  j.g.Step();
  // Finishing the level must clear both the handler's running combo and the stored one; otherwise
  // the next level would start with a combo already built up.
  j.g.hub->LevelCompleted();
  EXPECT_EQ(handler->tempPlayingBrilliancePoint(), 0);
  EXPECT_EQ(j.g.data->PlayingGameCombos(), 0);
}

}  // namespace

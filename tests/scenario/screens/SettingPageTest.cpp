// The settings page on the real shell: its switches follow and persist, silence the sounds and the
// music, its appear fade blocks closing (and a page hidden in the middle can still close later),
// and the privacy and support buttons open their addresses through the opener.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/device/UrlOpener.h"
#include "game/audio/BGMControl.h"
#include "game/screens/SettingView.h"
#include "game/screens/SettingViewController.h"
#include "game/screens/SupportMail.h"
#include "game/services/AppSettings.h"
#include "game/state/GameSetting.h"
#include "game/ui/UISwitchButton.h"
#include "tests/support/ScreenTestWorld.h"

namespace {

using testsupport::SceneType;
using testsupport::ScreenTestWorld;

// Drives the settings page by taps in a simulated game world and checks both what is shown and the
// state behind it. The fixture copies the global app settings before a test and puts them back
// afterwards, so a test can overwrite the addresses, which it does before opening the page. Page
// tests go in through the top bar's button and run game time forward to get past the fades. Opened
// stands in for the URL opener while it lives, recording addresses and giving the answer the test
// picks. The last test needs no world, as it checks text functions alone.
struct Opened {
  std::vector<std::string> urls;
  bool answer = true;
  Opened() {
    // The lambda holds a pointer to this object and reads answer at each call, so a test can
    // change the answer midway.
    engine::UrlOpener::Install([this](const std::string& url) {
      urls.push_back(url);
      return answer;
    });
  }
  // Must run before the object is gone, since the installed lambda would otherwise keep a dangling
  // pointer.
  ~Opened() { engine::UrlOpener::Install(nullptr); }
};

bool PageOpen(ScreenTestWorld& w) { return w.settings.page->ActiveInHierarchy(); }

// Counts from the last SilentAudio::Clear, so a caller interested in one tap clears first.
int Clicks() {
  int n = 0;
  for (const auto& p : engine::SilentAudio::Played()) n += p.clip == "AudioClip/click" ? 1 : 0;
  return n;
}

class SettingPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied before the world starts, so changes made during the start are undone too.
    saved = game::AppSettings::Current();
    w.Start();
  }
  void TearDown() override { game::AppSettings::Current() = saved; }
  // The 0.5 s outlasts the 0.3 s appear fade, so the page can be closed right after this. A failed
  // ASSERT leaves only this helper; the calling test goes on.
  void OpenPage() {
    w.Tap(w.shell.topBar->Find("SettingButton/Mover/Button"));
    w.World().RunFor(0.5);
    ASSERT_TRUE(PageOpen(w));
  }
  game::AppSettings saved;
  ScreenTestWorld w;
};

TEST_F(SettingPageTest, SwitchesFollowPersistAndSilence) {
  OpenPage();
  auto* setting = game::GameSetting::Instance();
  // The knob sits at x 47 for on and -47 for off.
  auto* knob = w.settings.view->soundBtn->xiaobaidian;
  EXPECT_EQ(knob->AnchoredPosition().x, 47) << "on at first";
  ASSERT_NE(w.World().FindObjectOfType<game::BGMControl>(), nullptr);
  auto* music = w.World().FindObjectOfType<game::BGMControl>()->audioSource;
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->isPlaying());

  w.Tap(w.settings.soundSwitch);
  w.Tap(w.settings.musicSwitch);
  w.Tap(w.settings.notificationSwitch);
  EXPECT_FALSE(setting->SoundOn());
  EXPECT_FALSE(setting->MusicOn());
  EXPECT_FALSE(setting->NotificaitonOn());
  EXPECT_EQ(knob->AnchoredPosition().x, -47);
  EXPECT_FALSE(music->isPlaying()) << "the music stops";
  // Drops the sounds recorded so far, so the count below covers just the next tap.
  engine::SilentAudio::Clear();
  w.Tap(w.settings.notificationSwitch);  // a button with a click sound
  EXPECT_EQ(Clicks(), 0) << "no effect sound while sound is off";
  EXPECT_TRUE(setting->NotificaitonOn());

  // A change made elsewhere moves the switch.
  setting->SetSoundOn(true);
  // Checked without running a frame, so the switch has to follow the setting at once.
  EXPECT_EQ(knob->AnchoredPosition().x, 47);
  setting->SetSoundOn(false);

  // The switches now stand at off, off and on, the notification one having been tapped twice, so
  // the restart has to bring back a mix. Objects are looked up anew afterwards instead of through
  // the earlier pointers.
  w.Restart();
  EXPECT_FALSE(game::GameSetting::Instance()->SoundOn());
  EXPECT_FALSE(game::GameSetting::Instance()->MusicOn());
  EXPECT_TRUE(game::GameSetting::Instance()->NotificaitonOn());
  EXPECT_FALSE(w.World().FindObjectOfType<game::BGMControl>()->audioSource->isPlaying())
      << "music stays off after a restart";
}

TEST_F(SettingPageTest, ClosingWaitsForTheAppearFadeAndAnInterruptedFadeStillLetsItClose) {
  w.Tap(w.shell.topBar->Find("SettingButton/Mover/Button"));
  // 0.1 s lands inside the 0.3 s fade.
  w.World().RunFor(0.1);
  ASSERT_TRUE(PageOpen(w));
  w.settings.controller->CloseView();
  // Long enough for a postponed close to show: the early request has to be dropped, not carried
  // out later.
  w.World().RunFor(0.5);
  EXPECT_TRUE(PageOpen(w)) << "close during the 0.3 s appear fade does nothing";
  w.Tap(w.settings.closeButton);
  w.World().RunFor(0.5);
  EXPECT_FALSE(PageOpen(w));

  // Hidden in the middle of its appear fade, then opened again: it closes.
  w.Tap(w.shell.topBar->Find("SettingButton/Mover/Button"));
  w.World().RunFor(0.1);
  // Hides the page directly, not through CloseView, which cuts the fade at 0.1 s.
  w.settings.page->SetActive(false);
  w.World().RunFor(0.5);
  EXPECT_FALSE(w.settings.controller->didCloseSetting);
  // With CloseView bypassed, the test empties the toolbar's two stacks by hand before opening the
  // page again.
  w.Toolbar()->currentPresendingViewStack.clear();
  w.Toolbar()->currentPresendingViewObjectStack.clear();
  w.Tap(w.shell.topBar->Find("SettingButton/Mover/Button"));
  w.World().RunFor(0.5);
  w.Tap(w.settings.closeButton);
  w.World().RunFor(0.5);
  EXPECT_FALSE(PageOpen(w));
}

TEST_F(SettingPageTest, PrivacyAndSupportOpenTheirAddresses) {
  Opened opened;
  game::AppSettings::Current().privacyPolicyUrl = "https://privacy.test/p";
  game::AppSettings::Current().supportMail = "help@support.test";
  OpenPage();
  w.Tap(w.settings.privacyButton);
  ASSERT_EQ(opened.urls.size(), 1u);
  EXPECT_EQ(opened.urls[0], "https://privacy.test/p");
  EXPECT_TRUE(game::ApplicationController::Instance()->applicationPauseByAd);
  // Put back by hand, so that a later check sees a fresh value.
  game::ApplicationController::Instance()->applicationPauseByAd = false;

  w.Tap(w.settings.supportButton);
  ASSERT_EQ(opened.urls.size(), 2u);
  // Refers into the vector, where the next recorded address may move the elements, so it is used
  // only before another tap.
  const std::string& mail = opened.urls[1];
  // rfind with position 0 matches only at the start, which makes this a prefix test.
  EXPECT_EQ(mail.rfind("mailto:help@support.test?subject=Game%20Support%202&body=%0A%0A", 0), 0u) << mail;
  // Decoded, this is "| level: ".
  EXPECT_NE(mail.find("%7C%20level%3A%20"), std::string::npos) << "the labelled fields, encoded: " << mail;
  EXPECT_EQ(mail.find(' '), std::string::npos);
  EXPECT_EQ(mail.find('\n'), std::string::npos);
  w.World().RunFor(0.5);
  EXPECT_FALSE(PageOpen(w)) << "the page closes for the mail";

  // The mail program does not open: the pause is not marked as the game's own, and the log says so.
  opened.answer = false;
  game::ApplicationController::Instance()->applicationPauseByAd = false;
  engine::Log::StartCapture();
  OpenPage();
  w.Tap(w.settings.privacyButton);
  EXPECT_FALSE(game::ApplicationController::Instance()->applicationPauseByAd);
  EXPECT_TRUE(engine::Log::Contains("the privacy policy did not open", engine::LogLevel::Warning));
  engine::Log::StopCapture();
}

TEST_F(SettingPageTest, AButtonWithoutAnAddressIsNotOffered) {
  game::AppSettings::Current().privacyPolicyUrl = "";
  game::AppSettings::Current().supportMail = "help@support.test";
  OpenPage();
  EXPECT_FALSE(w.settings.privacyButton->ActiveInHierarchy());
  EXPECT_TRUE(w.settings.supportButton->ActiveInHierarchy());
}

TEST(SupportMail, TheDiagnosticLineReadsBackAndTheMailIsEscaped) {
  game::SupportFields f;
  // The expected line shows two changes to these values: the id loses its "Guest_" prefix, and the
  // "|" in the model becomes "/", because "|" separates the fields.
  f.deviceId = "Guest_51be1caf-0ecb-4ddf";
  f.os = "Linux 6.1";
  f.model = "PC {x} | y";
  f.width = 1080, f.height = 1920;
  f.language = "DE";
  f.level = 12;
  f.version = "1.4-beta";
  f.country = "de";
  f.purchases = 3;
  const std::string line = game::SupportMail::DiagnosticLine(f);
  EXPECT_EQ(line,
            "id: 51be1caf-0ecb-4ddf | os: Linux 6.1 | model: PC {x} / y | width: 1080 | height: 1920 | language: DE "
            "| level: 12 | version: 1.4-beta | country: de | purchases: 3");
  const std::string body = game::SupportMail::Body(line);
  // The body is 20 line breaks, a rule of 54 dashes, the line itself and a second rule; each 55
  // below is a rule plus its line break.
  EXPECT_EQ(body.substr(0, 20), std::string(20, '\n'));
  EXPECT_EQ(body.substr(20, 55), std::string(54, '-') + "\n");
  EXPECT_EQ(body.substr(body.size() - 55), "\n" + std::string(54, '-'));

  const struct {
    std::string text, encoded;
  } cases[] = {{"a b", "a%20b"}, {"&=?#", "%26%3D%3F%23"}, {"{}", "%7B%7D"}, {"é", "%C3%A9"}, {"-_.~", "-_.~"},
               {"\n", "%0A"},    {"100%", "100%25"},       {"+", "%2B"}};
  // Escaping works on UTF-8 bytes, so "é" gives two escapes, while "-_.~" passes unchanged.
  for (const auto& c : cases) EXPECT_EQ(engine::UrlOpener::Encode(c.text), c.encoded) << c.text;
  // The "&" inside the body has to become %26, or it would start a new field of the address.
  EXPECT_EQ(game::SupportMail::MailtoUrl("a@b.test", "S 2", "x&y"), "mailto:a@b.test?subject=S%202&body=x%26y");

  const struct {
    std::string system, content, code;
  } languages[] = {{"German", "FR", "DE"}, {"Japanese", "FR", "FR"}, {"Arabic", "US", "AR"}, {"", "TR", "TR"}};
  // German and Arabic win over the content language; Japanese and an empty system language fall
  // back to it.
  for (const auto& l : languages) EXPECT_EQ(game::SupportMail::LanguageCode(l.system, l.content), l.code) << l.system;
}

}  // namespace

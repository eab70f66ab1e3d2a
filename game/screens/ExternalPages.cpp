/*
 * Sends the player out of the app by one route: the page methods take their address from
 * AppSettings and pass it to Open, which marks the coming pause, calls the opener and reports
 * whether it worked. The Has methods test the same settings, so a caller can ask beforehand
 * whether a button has anything to open.
 */
#include "game/screens/ExternalPages.h"

#include "engine/core/Log.h"
#include "engine/device/UrlOpener.h"
#include "game/screens/SupportMail.h"
#include "game/services/AppSettings.h"
#include "game/shell/ApplicationController.h"

namespace game {

bool ExternalPages::HasPrivacyPolicy() { return !AppSettings::Current().privacyPolicyUrl.empty(); }
bool ExternalPages::HasStorePage() { return !AppSettings::Current().storeUrl.empty(); }
bool ExternalPages::HasSupportMail() { return !AppSettings::Current().supportMail.empty(); }

bool ExternalPages::Open(const std::string& url, const std::string& what) {
  if (url.empty()) {
    engine::Log::Warning("ExternalPages: no address is set for the " + what);
    return false;
  }
  auto* app = ApplicationController::Instance();
  // Set before the opener runs, so the mark already stands whenever the pause arrives.
  if (app) app->applicationPauseByAd = true;
  if (engine::UrlOpener::Open(url)) return true;
  if (app) app->applicationPauseByAd = false;
  engine::Log::Warning("ExternalPages: the " + what + " did not open; the next pause is not the game's own");
  return false;
}

bool ExternalPages::OpenPrivacyPolicy() { return Open(AppSettings::Current().privacyPolicyUrl, "privacy policy"); }

bool ExternalPages::OpenStorePage() { return Open(AppSettings::Current().storeUrl, "store page"); }

bool ExternalPages::SendSupportMail() {
  const std::string& address = AppSettings::Current().supportMail;
  // The address is tested here because Open sees only the finished mail link; passing an empty
  // string gets its warning and its false.
  if (address.empty()) return Open("", "support mail");
  const std::string body = SupportMail::Body(SupportMail::DiagnosticLine(SupportMail::CurrentFields()));
  return Open(SupportMail::MailtoUrl(address, SupportMail::Subject, body), "support mail");
}

}  // namespace game

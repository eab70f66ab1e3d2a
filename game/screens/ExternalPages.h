#pragma once
// The pages the game sends the player to: the privacy policy and the store page in the browser,
// the support mail in the mail program. The addresses are settings (privacy_policy_url, store_url,
// support_mail); an empty one means the button says so instead of opening. The coming pause is
// marked as the game's own (no pause interstitial on return); an address that does not open takes
// that mark back, with a log line.

#include <string>

namespace game {

class ExternalPages {
 public:
  static bool HasPrivacyPolicy();
  static bool HasStorePage();
  static bool HasSupportMail();

  static bool OpenPrivacyPolicy();
  static bool OpenStorePage();
  // The support mail with this player's diagnostic line.
  static bool SendSupportMail();

  // Opens url (what names it in the log).
  static bool Open(const std::string& url, const std::string& what);
};

}  // namespace game

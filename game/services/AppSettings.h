#pragma once
// The settings that name accounts and servers: the game's web server, the application identifier
// (the prefix of every product id), the ad ids, the privacy-policy page, the support address and
// the store page. They live in one JSON settings file (packaged "settings.json" with safe defaults
// that name no real account), overridden by a --config file and by single flags.

#include <map>
#include <string>
#include <vector>

namespace game {

struct AppSettings {
  std::string webHost;  // empty: offline
  std::string applicationId = "org.example.glyphora";
  std::string privacyPolicyUrl = "https://www.example.org/glyphora/privacy";
  std::string supportMail = "support@example.org";
  std::string storeUrl = "https://www.example.org/glyphora";
  std::string analyticsKey;
  // The desktop store: shown prices by product ("us5" or the whole id) and products it will not sell.
  std::map<std::string, std::string> storePrices = {{"noad", "$2.99"},      {"us1", "$0.99"},  {"us3", "$2.99"},
                                                    {"us5", "$4.99"},       {"us10", "$9.99"}, {"us20", "$19.99"},
                                                    {"specialus3", "$2.99"}};
  std::vector<std::string> storeUnavailable;  // the analytics application key; none is built in
  std::string mediationHost;                  // the host string handed to the ad mediation library
  std::map<std::string, std::string> adIds;   // "banner", "interstitial", "rewarded", "game_id", placements...
  std::string adsBehaviour;                   // the "ads" object (JSON text): how the desktop's ad services behave
  std::string language;                       // a content code, ISO 639-1 code or locale; empty: the system's
  bool testMode = false;

  // Reads a settings file over the current values (keys it lacks keep theirs). False, with an
  // error line naming the file, when it cannot be read or is not a JSON object; nothing changes then.
  bool LoadFile(const std::string& path);
  bool LoadText(const std::string& json, const std::string& nameForLog);

  static AppSettings& Current();
};

}  // namespace game

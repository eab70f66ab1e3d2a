#pragma once
// Every tunable of the game that is not the player's state: coin prices and rewards, the combo
// table, rating levels, ad and offer rules, ad ids. Filled once per run from one JSON document:
// the copy downloaded from the game's web server during start-up, else the copy saved by an
// earlier run, else the packaged "Data/lumora". Components that need it wait for Ready().

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/net/Http.h"
#include "engine/scene/SingleInstance.h"
#include "nlohmann/json.hpp"

namespace game {

struct DailyRewardItem {
  std::string type;
  std::int32_t count = 0;
  float prob = 0;
};

struct FullAdsConfig {
  std::int32_t afterLevel = 0;
  std::int32_t timeRestrict = 0;  // seconds
  std::int32_t everyLevel = 0;
  std::int32_t afterleveleveryone = 0;
};

struct BannerAdsConfig {
  std::int32_t afterLevel = 0;
};

struct NotificationItem {
  std::int32_t AfterDay = 0;
  std::string Content;  // may hold one "{0}"
};

struct SpecialOfferInLaunchConfig {
  std::vector<std::int32_t> days;      // Monday = 1 ... Sunday = 7
  std::vector<std::int32_t> timespan;  // start hour (inclusive), end hour (exclusive), local time
  float prob = 0;
};

struct SpecialOfferInGameConfig {
  std::int32_t CoinsLessThan = 0;
  std::vector<std::int32_t> LastXLevels;  // ascending
};

class GameConfig : public engine::SingleInstance<GameConfig> {
 public:
  // The parsed configuration.
  float InitCoins = 0;
  float HintRequiredCoins = 0;
  float BonusWordRewardCoins = 0;
  float StarWordLetterRewardCoins = 0;
  float VideoRewardCoins = 0;
  float ChapterRewardCoins = 0;
  std::int32_t SyncEveryX = 0;
  std::vector<std::int32_t> BrillianceNumbers;
  std::vector<std::int32_t> ReviewLevels;
  std::vector<DailyRewardItem> DailyReward;
  FullAdsConfig FullAds;
  BannerAdsConfig BannerAds;
  std::vector<NotificationItem> Notifications;
  std::vector<SpecialOfferInLaunchConfig> PopupInLaunch;
  SpecialOfferInGameConfig PopupInGame;
  // Ad ids; "no string" (absent) differs from an empty one.
  std::optional<std::string> online_banner_id, online_full_id, online_reward_id;
  std::optional<std::string> online_fb_banner_id, online_fb_full_id, online_fb_reward_id;
  bool online_admob_banner_first = true;
  bool online_admob_full_first = true;
  bool online_admob_reward_first = true;

  bool Ready() const { return _ready; }

  engine::Signal<GameConfig> onInitCompleted;
  engine::Signal<GameConfig> downloadCompleted;
  engine::Signal<GameConfig> downloadFailed;

  // Process-wide values.
  static inline std::string privacy_policy_url;  // a setting (the settings file fills it)
  static inline std::int32_t LaunchHour = 0;
  static inline float grid_alpha = 0.8f;
  static inline bool TestMode = false;
  static inline std::int32_t bgindex = -1;

  // The ad ids a new configuration object starts with, before Init overwrites them. Settings.
  struct BuiltInAdIds {
    std::string banner, full, reward;        // first ad network's unit ids
    std::string fbBanner, fbFull, fbReward;  // second ad network's placement ids
  };
  static void SetBuiltInAdIds(const BuiltInAdIds& ids);
  static BuiltInAdIds GetBuiltInAdIds();

  GameConfig();
  void Awake() override;

  // The start-up fetch: download, then Init. Called once per run by the loading screen.
  void TryFetchConfigFileWithInit();
  // Starts the fetch; callback (may be empty) runs when it has ended, well or not.
  void TryFetchConfigFileOnline(const std::function<void()>& callback);
  // Reads the document, fills every field, sets Ready and raises onInitCompleted.
  void Init();
  // Fills the fields from a parsed document, by the key table's rules.
  void ApplyDocument(const nlohmann::json& document);
  // The document text: the saved copy if there is one, else the packaged file.
  std::string getJsonString();
  // Where the saved copy lives: "config_online.json" in the player's data folder; empty when the
  // platform names no data folder.
  static std::string onlineFilePath();
  // Stores the network country code once per installation.
  static void TryDownloadCountryCode();

  // Seconds the download may take before the packaged or saved copy is used.
  float timeout() const { return _timeout; }
  bool DownloadComplete() const { return downloadComplete; }

  // The document used when neither the saved copy nor the packaged file can be read.
  static const char* BuiltInDocument();
  static inline const std::string PackagedPath = "Data/lumora";

 private:
  engine::Routine downloadCor(std::function<void()> callback);
  void StarTimeOutCountdown();
  bool SaveOnlineCopy(const std::string& body);

  std::vector<std::function<void()>> callbaclAfterTimeOut;
  RoutineId downloadCoroutine = 0;
  RoutineId pullDataCoroutine = 0;
  std::shared_ptr<engine::HttpRequest> downloadRequest;
  bool downloadComplete = false;
  float _timeout = 3;
  bool _ready = false;
  // A download that could not be written to disk still configures this run.
  std::optional<std::string> unsavedOnlineText;
};

}  // namespace game

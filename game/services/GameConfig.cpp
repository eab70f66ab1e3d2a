/*
 * Gets the game's configuration and turns it into fields. A fetch races a download against a
 * timer; whichever ends first runs the callbacks, and TryFetchConfigFileWithInit uses that to call
 * Init. A good download is saved through SaveOnlineCopy, or kept in memory when saving fails. Init
 * then tries the memory copy, the saved file, the packaged file and the built-in text in that
 * order, and ApplyDocument fills the fields from the first that is usable. The small readers at
 * the top give 0, empty or nothing for a missing or mistyped key.
 */
#include "game/services/GameConfig.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/res/Resources.h"
#include "engine/store/PreferenceStore.h"
#include "game/services/FacebookModel.h"
#include "game/services/GameWebServer.h"
#include "game/services/StartupTasks.h"
#include "game/state/GameData.h"
#include "game/wire/JsonText.h"

namespace game {
namespace {

using nlohmann::json;

// The packaged configuration, compiled in: the last resort when neither the saved copy nor the
// packaged file can be read. Keep it equal to assets/Data/lumora (a test checks).
const char* const BuiltIn = R"lumora({
  "init_coins": 200,
  "hint_coins": 50,
  "bonus_coins": 2,
  "star_coins": 5,
  "video_reward_coins": 25,
  "chapter_reward_coins": 50,
  "sync_every_x": 3,
  "brilliance_number": [1, 2, 3, 5, 8, 10],
  "review_level": [8, 25, 60],
  "daily_reward": [
    {"type": "coins", "count": 25, "prob": 35},
    {"type": "coins", "count": 50, "prob": 25},
    {"type": "coins", "count": 100, "prob": 10},
    {"type": "half_price", "count": 30, "prob": 20},
    {"type": "half_price", "count": 60, "prob": 10}
  ],
  "full_ads": {"after_level": 6, "time_restrict": 90, "every_level": 2, "after_level_every_one": 30},
  "banner_ads": {"after_level": 3},
  "notification": [
    {"after_day": 1, "content": "Your daily gift is waiting."},
    {"after_day": 3, "content": "Level {0} is waiting for you."},
    {"after_day": 7, "content": "New words are waiting. Come back and play!"}
  ],
  "special_offer": {
    "popup_in_launch": [
      {"days": [5, 6, 7], "timespan": [18, 22], "prob": 0.3},
      {"days": [1, 2, 3, 4], "timespan": [12, 14], "prob": 0.1}
    ],
    "popup_in_game": {"coins_less_than": 50, "last_x_levels": [3, 8, 15]}
  },
  "banner_id": "",
  "full_id": "",
  "reward_id": "",
  "fb_banner_id": "",
  "fb_full_id": "",
  "fb_reward_id": "",
  "admob_banner_first": 1,
  "admob_full_first": 1,
  "admob_reward_first": 1
})lumora";

struct AdIdStore {
  std::mutex mutex;
  GameConfig::BuiltInAdIds ids;
};
AdIdStore& AdIds() {
  static AdIdStore s;
  return s;
}

// Points into the given document, so the result is valid while that document lives unchanged. Null
// stands for a missing key; a key holding JSON null is found and then fails the callers' type
// checks.
const json* Member(const json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

void WrongType(const char* key, const char* expected) {
  engine::Log::Warning(std::string("GameConfig: \"") + key + "\" is not " + expected + "; it reads as absent");
}

// A missing number reads as 0.
float Number(const json& object, const char* key) {
  const json* v = Member(object, key);
  if (!v) return 0;
  if (!v->is_number()) {
    WrongType(key, "a number");
    return 0;
  }
  return v->get<float>();
}

// Squeezes a JSON number into 32 bits: 3000000000 becomes 2147483647, and fractions are cut toward
// zero, 2.9 to 2 and -2.9 to -2. Callers must check first that v is a number.
std::int32_t ToInt32(const json& v) {
  if (v.is_number_integer()) {
    const auto i = v.get<std::int64_t>();
    if (i > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (i < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(i);
  }
  const double d = v.get<double>();
  // NaN fails every ordered comparison, so the two bounds below would let it through to a cast
  // with no defined result.
  if (!(d == d)) return 0;
  if (d >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (d <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(std::trunc(d));
}

std::int32_t Integer(const json& object, const char* key) {
  const json* v = Member(object, key);
  if (!v) return 0;
  if (!v->is_number()) {
    WrongType(key, "an integer");
    return 0;
  }
  return ToInt32(*v);
}

// An item of the wrong type becomes 0 instead of being dropped, so the others keep their
// positions: [18, "x", 22] reads as 18, 0, 22.
std::vector<std::int32_t> Integers(const json& object, const char* key) {
  std::vector<std::int32_t> out;
  const json* v = Member(object, key);
  if (!v) return out;
  if (!v->is_array()) {
    WrongType(key, "an array of integers");
    return out;
  }
  out.reserve(v->size());
  for (const auto& item : *v) {
    if (item.is_number()) {
      out.push_back(ToInt32(item));
    } else {
      WrongType(key, "an array of integers");
      out.push_back(0);
    }
  }
  return out;
}

// Tells a missing string from an empty one: nothing for an absent or mistyped key, an empty string
// when the document gives one. ApplyDocument relies on this for the second network's ids.
std::optional<std::string> String(const json& object, const char* key) {
  const json* v = Member(object, key);
  if (!v) return std::nullopt;
  if (!v->is_string()) {
    WrongType(key, "a string");
    return std::nullopt;
  }
  return v->get<std::string>();
}

// Returns a reference into the document, or to one shared empty array when there is nothing to
// read, so callers loop without a null check. The document must outlive the reference.
const json& Array(const json& object, const char* key) {
  static const json empty = json::array();
  const json* v = Member(object, key);
  if (!v) return empty;
  if (!v->is_array()) {
    WrongType(key, "an array");
    return empty;
  }
  return *v;
}

// Same contract as Array. It also lets lookups nest: without special_offer, the search for
// popup_in_game runs on an empty object and reads as absent too.
const json& Object(const json& object, const char* key) {
  static const json empty = json::object();
  const json* v = Member(object, key);
  if (!v) return empty;
  if (!v->is_object()) {
    WrongType(key, "an object");
    return empty;
  }
  return *v;
}

// Nothing means there is no such file or it cannot be opened; an empty file gives an empty string,
// which later fails to parse.
std::optional<std::string> ReadFile(const std::string& path) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A configuration document is one JSON object, nested no deeper than the key table needs;
// anything else cannot configure the game.
std::optional<json> ParseDocument(const std::string& text) {
  auto doc = JsonText::Parse(text);
  if (!doc || !doc->is_object()) return std::nullopt;
  return doc;
}

// The prices and rewards every document must carry: without them (or with a negative or endless
// one) hints would be free, pay the player, or make coins endless.
constexpr const char* PriceKeys[] = {"init_coins", "hint_coins",         "bonus_coins",
                                     "star_coins", "video_reward_coins", "chapter_reward_coins"};

// Empty when every price key is a finite, non-negative number (as the game keeps it: a float);
// otherwise why not.
std::string PriceProblem(const json& doc) {
  for (const char* key : PriceKeys) {
    const json* v = Member(doc, key);
    if (!v) return std::string("\"") + key + "\" is missing";
    if (!v->is_number()) return std::string("\"") + key + "\" is not a number";
    const double d = v->get<double>();
    const float f = static_cast<float>(d);
    // Checked as a float too: 1e39 is finite as a double but overflows to infinity as a float.
    // Zero is accepted.
    if (!std::isfinite(d) || !std::isfinite(f) || d < 0) return std::string("\"") + key + "\" is not a usable price";
  }
  return {};
}

// Parsed and carrying usable prices; *why says what is wrong otherwise.
std::optional<json> UsableDocument(const std::string& text, std::string* why) {
  auto doc = ParseDocument(text);
  if (!doc) {
    *why = "not a JSON object (" + JsonText::Describe(text) + ")";
    return std::nullopt;
  }
  if (std::string problem = PriceProblem(*doc); !problem.empty()) {
    *why = problem;
    return std::nullopt;
  }
  return doc;
}

// Moves a saved copy that cannot configure the game out of the way, so that no later start reads
// it again; the next good download replaces it.
void SetAside(const std::string& path) {
  std::error_code ec;
  const std::string aside = path + ".rejected";
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    std::filesystem::remove(path, ec);
    engine::Log::Error("GameConfig: removed the unusable " + path);
  } else {
    engine::Log::Error("GameConfig: moved the unusable " + path + " to " + aside);
  }
}

}  // namespace

// Call it before the GameConfig object is made: the constructor copies the ids once, and a later
// call does not reach that copy.
void GameConfig::SetBuiltInAdIds(const BuiltInAdIds& ids) {
  std::lock_guard lock(AdIds().mutex);
  AdIds().ids = ids;
}

GameConfig::BuiltInAdIds GameConfig::GetBuiltInAdIds() {
  std::lock_guard lock(AdIds().mutex);
  return AdIds().ids;
}

const char* GameConfig::BuiltInDocument() { return BuiltIn; }

GameConfig::GameConfig() {
  const BuiltInAdIds ids = GetBuiltInAdIds();
  online_banner_id = ids.banner;
  online_full_id = ids.full;
  online_reward_id = ids.reward;
  online_fb_banner_id = ids.fbBanner;
  online_fb_full_id = ids.fbFull;
  online_fb_reward_id = ids.fbReward;
  // Gives the timer a handler under this name; TryFetchConfigFileOnline and downloadCor start and
  // cancel it by the name alone, so the strings must match.
  RegisterInvoke("StarTimeOutCountdown", [this] { StarTimeOutCountdown(); });
}

void GameConfig::Awake() {
  // The frame rate is the platform's loop (60 frames a second); nothing to ask for here.
  LaunchHour = engine::DateTime::Now().Hour();
  TryDownloadCountryCode();
}

void GameConfig::TryDownloadCountryCode() {
  if (engine::PlayerPrefs::HasKey("countryCode")) return;
  const std::string code = GameData::GetISOCountryCode();
  // Anything but two letters is no answer: the next start asks again.
  if (code.size() == 2) engine::PlayerPrefs::SetString("countryCode", code);
}

// An empty result means there is no data folder. ReadFile takes it as no file, and SaveOnlineCopy
// then keeps the text in memory.
std::string GameConfig::onlineFilePath() {
  const std::string folder = engine::Device::DataFolder();
  if (folder.empty()) return {};
  return (std::filesystem::path(folder) / "config_online.json").string();
}

void GameConfig::TryFetchConfigFileWithInit() {
  // Init runs on success, failure and time-out alike, so the game gets configured without a
  // network.
  TryFetchConfigFileOnline([this] { Init(); });
}

void GameConfig::TryFetchConfigFileOnline(const std::function<void()>& callback) {
  // The callback is held in two places: this list serves the time-out, and the coroutine's own
  // copy serves a finished request. Whichever side ends the fetch disarms the other first, so one
  // fetch calls it once.
  if (callback) callbaclAfterTimeOut.push_back(callback);
  downloadComplete = false;
  // The timer is set before the coroutine starts, so a request that ends at once still finds a
  // timer to cancel.
  Invoke("StarTimeOutCountdown", _timeout);
  downloadCoroutine = StartCoroutine(downloadCor(callback));

  auto* model = FacebookModel::Instance();
  if (model && model->isActiveAndEnabled()) {
    pullDataCoroutine = model->StartCoroutine(model->PullData(GameData::GetGameOpenCount() < 2));
  } else {
    // Without the summary component there is no pull to wait for.
    engine::Log::Warning("GameConfig: no player summary component; the pull is skipped");
    // Stands in for the task PullUserInfo would have counted; without it the start-up count would
    // stay one short.
    StartupTasks::TaskFinished();
  }
}

engine::Routine GameConfig::downloadCor(std::function<void()> callback) {
  auto request = GameWebServer::Get(GameWebServer::ConfigUrl());
  // Kept as a member so that the time-out can abort the transfer while this routine waits.
  downloadRequest = request;
  // Named first: GCC 12 destroys a lambda temporary inside a co_await expression twice.
  engine::WaitUntil untilDone{[request] { return request->IsDone(); }};
  co_await std::move(untilDone);
  downloadComplete = true;
  // If the timer fired after this point, it would count the start-up task a second time.
  CancelInvoke("StarTimeOutCountdown");

  const auto& headers = request->ResponseHeaders();
  auto status = headers.find("STATUS");
  bool success = !headers.empty() && status != headers.end() && status->second.find("200") != std::string::npos;
  if (success) {
    const std::string body = request->Text();
    std::string why;
    if (!UsableDocument(body, &why)) {
      // Saving it would break every later start; the copy we have stays in use.
      engine::Log::Error("GameConfig: the online configuration is refused: " + why + "; the saved copy stays");
      success = false;
    } else {
      // The result is not needed: if saving fails, the text waits in unsavedOnlineText and Init
      // still uses it, so the download counts as a success.
      SaveOnlineCopy(body);
    }
  } else if (!request->Error().empty()) {
    engine::Log::Warning("GameConfig: online configuration not downloaded: " + request->Error());
  } else {
    engine::Log::Warning("GameConfig: online configuration not downloaded: " +
                         (status == headers.end() ? std::string("no status") : status->second));
  }
  downloadRequest.reset();
  if (success)
    downloadCompleted.Raise();
  else
    downloadFailed.Raise();

  co_await engine::WaitForSeconds{0.1f};
  callbaclAfterTimeOut.clear();
  if (callback) callback();
  StartupTasks::TaskFinished();
}

// Takes over the closing duties of downloadCor when the request is still open after _timeout:
// raise the failure, run the callbacks, count the start-up task.
void GameConfig::StarTimeOutCountdown() {
  if (!downloadComplete) {
    // Stopped before the abort, as an aborted request may count as done and wake the routine,
    // which would then finish the same work again.
    StopCoroutine(downloadCoroutine);
    if (downloadRequest) downloadRequest->Abort();
    downloadRequest.reset();
    engine::Log::Warning("GameConfig: the online configuration did not come in time");
    downloadFailed.Raise();
    // Moved out first, so a callback that starts another fetch can add to the member list without
    // disturbing this loop.
    auto callbacks = std::move(callbaclAfterTimeOut);
    callbaclAfterTimeOut.clear();
    for (auto& cb : callbacks)
      if (cb) cb();
  }
  StartupTasks::TaskFinished();
}

// True when the text is on disk. On each failure path the text goes into unsavedOnlineText, so
// this run can still use it, and the old saved file stays in place.
bool GameConfig::SaveOnlineCopy(const std::string& body) {
  const std::string path = onlineFilePath();
  if (path.empty()) {
    engine::Log::Error("GameConfig: no data folder; the online configuration is used for this run only");
    unsavedOnlineText = body;
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  // Written aside and then moved over the old copy, so a crash never leaves half a file.
  const std::string temp = path + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(body.data(), static_cast<std::streamsize>(body.size()));
    // Flushed before the test, so that a full disk is noticed here and not when the stream closes.
    out.flush();
    if (!out) {
      engine::Log::Error("GameConfig: cannot write " + temp + "; the online configuration is used for this run only");
      std::filesystem::remove(temp, ec);
      unsavedOnlineText = body;
      return false;
    }
  }
  // The inner block has closed the stream by now; some platforms refuse to move a file that is
  // still open.
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    engine::Log::Error("GameConfig: cannot replace " + path + ": " + ec.message());
    std::filesystem::remove(temp, ec);
    unsavedOnlineText = body;
    return false;
  }
  // Init and getJsonString look at the memory copy first, so a leftover from an earlier failed
  // save would hide the newer file.
  unsavedOnlineText.reset();
  return true;
}

// Same order of sources as Init but without its checks, so the text may be unusable. It is empty
// when the packaged file is missing too; the built-in document is not offered.
std::string GameConfig::getJsonString() {
  if (unsavedOnlineText) return *unsavedOnlineText;
  if (auto saved = ReadFile(onlineFilePath())) return *saved;
  return engine::Resources::LoadText(PackagedPath).value_or(std::string{});
}

void GameConfig::Init() {
  // The saved copy wins, then the packaged file; a document that cannot be read is skipped
  // with an error line, and the compiled-in one keeps the game configured whatever happens.
  std::optional<json> document;
  std::string used;
  std::string why;
  if (unsavedOnlineText) {
    document = UsableDocument(*unsavedOnlineText, &why);
    if (document)
      used = "the downloaded copy (" + JsonText::Describe(*unsavedOnlineText) + ")";
    else
      engine::Log::Error("GameConfig: the downloaded configuration is refused: " + why);
  }
  const std::string savedPath = onlineFilePath();
  if (!document) {
    if (auto saved = ReadFile(savedPath)) {
      document = UsableDocument(*saved, &why);
      if (document) {
        used = savedPath + " (" + JsonText::Describe(*saved) + ")";
      } else {
        engine::Log::Error("GameConfig: " + savedPath + ": " + why + "; it is skipped");
        SetAside(savedPath);
      }
    }
  }
  if (!document) {
    if (auto packaged = engine::Resources::LoadText(PackagedPath)) {
      // Shipped with the game: keys it leaves out take their defaults.
      document = ParseDocument(*packaged);
      if (document)
        used = PackagedPath + " (" + JsonText::Describe(*packaged) + ")";
      else
        engine::Log::Error("GameConfig: " + PackagedPath + " is not a JSON object (" + JsonText::Describe(*packaged) +
                           "); it is skipped");
    } else {
      engine::Log::Error("GameConfig: no packaged configuration at " + PackagedPath);
    }
  }
  if (!document) {
    engine::Log::Error("GameConfig: using the built-in configuration");
    // The dereference below needs a value, so BuiltIn must stay a valid JSON object; there is no
    // further fallback.
    document = ParseDocument(BuiltIn);
    used = "the built-in configuration";
  }
  // Never the whole document: a foreign one can be huge or deep enough to break the writer.
  engine::Log::Info("GameConfig: configured from " + used);
  ApplyDocument(*document);
  // Set before the event, so a listener that checks the flag already finds the configuration
  // ready.
  _ready = true;
  onInitCompleted.Raise();
}

// Writes the document into the fields through the tolerant readers; a missing number overwrites
// its field with 0 rather than keeping the earlier value.
void GameConfig::ApplyDocument(const json& doc) {
  InitCoins = Number(doc, "init_coins");
  HintRequiredCoins = Number(doc, "hint_coins");
  BonusWordRewardCoins = Number(doc, "bonus_coins");
  StarWordLetterRewardCoins = Number(doc, "star_coins");
  VideoRewardCoins = Number(doc, "video_reward_coins");
  ChapterRewardCoins = Number(doc, "chapter_reward_coins");
  // A missing key gives 0; FacebookModel::SynchronizeData turns a value that is not positive into
  // 3 before dividing by it.
  SyncEveryX = Integer(doc, "sync_every_x");
  BrillianceNumbers = Integers(doc, "brilliance_number");
  for (std::int32_t level : Integers(doc, "review_level")) ReviewLevels.push_back(level);

  DailyReward.clear();
  for (const auto& item : Array(doc, "daily_reward")) {
    DailyRewardItem reward;
    reward.type = String(item, "type").value_or(std::string{});
    reward.count = Integer(item, "count");
    reward.prob = Number(item, "prob");
    DailyReward.push_back(std::move(reward));
  }

  FullAds = FullAdsConfig{};
  const json& fullAds = Object(doc, "full_ads");
  FullAds.afterLevel = Integer(fullAds, "after_level");
  FullAds.timeRestrict = Integer(fullAds, "time_restrict");
  FullAds.everyLevel = Integer(fullAds, "every_level");
  FullAds.afterleveleveryone = Integer(fullAds, "after_level_every_one");

  BannerAds = BannerAdsConfig{};
  BannerAds.afterLevel = Integer(Object(doc, "banner_ads"), "after_level");

  Notifications.clear();
  for (const auto& item : Array(doc, "notification")) {
    NotificationItem notification;
    notification.AfterDay = Integer(item, "after_day");
    notification.Content = String(item, "content").value_or(std::string{});
    Notifications.push_back(std::move(notification));
  }

  const json& offer = Object(doc, "special_offer");
  PopupInLaunch.clear();
  for (const auto& item : Array(offer, "popup_in_launch")) {
    SpecialOfferInLaunchConfig launch;
    launch.days = Integers(item, "days");
    launch.timespan = Integers(item, "timespan");
    launch.prob = Number(item, "prob");
    PopupInLaunch.push_back(std::move(launch));
  }
  PopupInGame = SpecialOfferInGameConfig{};
  const json& inGame = Object(offer, "popup_in_game");
  PopupInGame.CoinsLessThan = Integer(inGame, "coins_less_than");
  PopupInGame.LastXLevels = Integers(inGame, "last_x_levels");

  // These take the place of the ids the constructor copied. A key the document lacks leaves
  // nothing here, not the built-in id.
  online_banner_id = String(doc, "banner_id");
  online_full_id = String(doc, "full_id");
  online_reward_id = String(doc, "reward_id");
  online_fb_banner_id = String(doc, "fb_banner_id");
  online_fb_full_id = String(doc, "fb_full_id");
  online_fb_reward_id = String(doc, "fb_reward_id");
  // An empty string counts as given here. If fb_reward_id is missing, the other two are blanked
  // with it, whatever they held.
  if (!online_fb_banner_id || !online_fb_full_id || !online_fb_reward_id) {
    // The second network is used with all three placements or not at all.
    online_fb_banner_id = std::string{};
    online_fb_full_id = std::string{};
    online_fb_reward_id = std::string{};
  }

  const json* bannerFirst = Member(doc, "admob_banner_first");
  const json* fullFirst = Member(doc, "admob_full_first");
  const json* rewardFirst = Member(doc, "admob_reward_first");
  auto usable = [](const json* v, const char* key) {
    if (!v) return false;
    if (!v->is_number()) {
      WrongType(key, "an integer");
      return false;
    }
    return true;
  };
  // Each key is checked, so that every wrong one is logged.
  const bool banner = usable(bannerFirst, "admob_banner_first");
  const bool full = usable(fullFirst, "admob_full_first");
  const bool reward = usable(rewardFirst, "admob_reward_first");
  const bool all = banner && full && reward;
  // One missing or mistyped key decides for the group: with banner 0, full 0 and no reward key,
  // the three flags become true.
  if (!all) {
    online_admob_banner_first = online_admob_full_first = online_admob_reward_first = true;
  } else {
    // The number is cut to an integer before the test, so 0.5 counts as 0 and gives false.
    online_admob_banner_first = ToInt32(*bannerFirst) > 0;
    online_admob_full_first = ToInt32(*fullFirst) > 0;
    online_admob_reward_first = ToInt32(*rewardFirst) > 0;
  }
}

}  // namespace game

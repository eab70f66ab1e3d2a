/*
 * Holds the player's persistent state, with the preference store as the source of truth: the
 * getters read it each time, and the main setters write it and then raise a signal so that
 * listeners see the new value. The Try functions are class-wide and work on the same keys without
 * an instance, but their setters skip the range checks and signals. The half-price period runs
 * through one countdown component, created on demand and dropped when it expires. The rest builds
 * the device id, joins and splits word lists and maps text keys to fields.
 */
#include "game/state/GameData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "game/content/InterfaceTextKeys.h"
#include "game/content/LevelData.h"
#include "game/content/Utf16.h"
#include "game/services/FacebookModel.h"
#include "game/services/GameConfig.h"
#include "game/ui/GUICountDown.h"

namespace game {
namespace {

using engine::PlayerPrefs;

// Just the value 1 counts as true; any other stored number reads as false.
bool ReadBool(const std::string& key, int defaultValue) { return PlayerPrefs::GetInt(key, defaultValue) == 1; }

// A fixed 32-bit hash over the UTF-16 code units (31 * h + unit), as phone platforms hash strings.
std::int32_t StringHash(const std::string& text) {
  // Unsigned arithmetic makes the overflow wrap in a defined way; the sign comes back only in the
  // final cast. "ab" gives 31 * 97 + 98 = 3105.
  std::uint32_t h = 0;
  for (char16_t unit : ToUtf16(text)) h = 31 * h + unit;
  return static_cast<std::int32_t>(h);
}

std::string UuidText(std::uint64_t msb, std::uint64_t lsb) {
  // The text takes 36 characters and a terminating zero.
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%08llx-%04llx-%04llx-%04llx-%012llx",
                static_cast<unsigned long long>(msb >> 32), static_cast<unsigned long long>((msb >> 16) & 0xFFFF),
                static_cast<unsigned long long>(msb & 0xFFFF), static_cast<unsigned long long>(lsb >> 48),
                static_cast<unsigned long long>(lsb & 0xFFFFFFFFFFFFULL));
  return buffer;
}

std::string RandomUuid() {
  // Not the game's seedable source: two installations must never draw the same id.
  std::random_device device;
  // Two draws of 32 bits are combined to fill the 64-bit seed.
  std::mt19937_64 generator((static_cast<std::uint64_t>(device()) << 32) ^ device());
  std::uint64_t msb = generator(), lsb = generator();
  msb = (msb & ~0xF000ULL) | 0x4000ULL;                            // version 4
  lsb = (lsb & ~(0xC000000000000000ULL)) | 0x8000000000000000ULL;  // IETF variant
  return UuidText(msb, lsb);
}

// Puts the separator between items only, with none at the end. Items are not escaped, so one that
// contains the separator comes back from SplitAll as two.
template <typename S>
S Join(const std::vector<S>& list, typename S::value_type comma) {
  S out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i) out += comma;
    out += list[i];
  }
  return out;
}

template <typename S>
std::vector<S> SplitAll(const S& text, typename S::value_type comma) {
  // Empty parts are kept: "a,,b" gives three items and "a," gives "a" and an empty one. Empty text
  // gives no items, so a list holding a single empty string does not survive a round trip through
  // Join.
  std::vector<S> items;
  if (text.empty()) return items;
  std::size_t start = 0;
  for (;;) {
    const auto at = text.find(comma, start);
    if (at == S::npos) {
      items.push_back(text.substr(start));
      return items;
    }
    items.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace

GameData::GameData() {
  // Start schedules the check under this name, so the two strings must stay equal. The check picks
  // up a half-price period that was still running when the game was last closed.
  RegisterInvoke("CheckCountDown", [this] { CheckCountDown(); });
}

void GameData::Start() {
  // The rating view's submit reaches RateCompleted through the application event relay, which
  // wires itself to this component when it starts.
  Invoke("CheckCountDown", 1.0f);
}

// --- Properties ---

namespace {
// What a player without a stored balance starts with, and the last resort when a stored balance is
// unusable and no good one is known.
constexpr float StartingCoins = 200;
}  // namespace

float GameData::ReadCoinBalance() {
  const float stored = PlayerPrefs::GetFloat(playerCointKey, StartingCoins);
  GameData* self = Instance();
  // NaN and both infinities fail here, as does anything below 0; a balance of exactly 0 is valid.
  // A stored -30 is then repaired to 0, while NaN becomes the last good balance, say 350, or 200
  // if there is none.
  if (std::isfinite(stored) && stored >= 0) {
    if (self) self->lastGoodCoins_ = stored;
    return stored;
  }
  // Below 0 (endless below 0 too) is taken as spent down to nothing; a lost number as unknown.
  const float repaired = stored < 0 ? 0.f : (self && self->lastGoodCoins_ ? *self->lastGoodCoins_ : StartingCoins);
  engine::Log::Error("GameData: the stored coin balance " + std::to_string(stored) + " is not usable; repaired to " +
                     std::to_string(static_cast<long long>(repaired)));
  // The repair is written back at once, so the next read finds a usable number and logs nothing.
  // It bypasses SetCoinBalance, so no change signal is raised from inside a read.
  PlayerPrefs::SetFloat(playerCointKey, repaired);
  if (self) self->lastGoodCoins_ = repaired;
  return repaired;
}

float GameData::CoinBalance() const { return ReadCoinBalance(); }

void GameData::SetCoinBalance(float value) {
  // This has to come before the test for negative values: NaN compares false with 0 and would slip
  // through that one. A refused value leaves the old balance in place and raises no signal.
  if (!std::isfinite(value)) {
    engine::Log::Error("GameData: refused to store the coin balance " + std::to_string(value));
    return;
  }
  if (value < 0) {
    engine::Log::Error("GameData: a coin balance of " + std::to_string(value) + " is stored as 0");
    value = 0;
  }
  lastGoodCoins_ = value;
  PlayerPrefs::SetFloat(playerCointKey, value);
  // Raised after the store is written, so a listener that reads the balance gets the new one. It
  // is raised even when the value has not changed.
  onCoinBalanceChange.Raise();
  if (auto* sync = FacebookModel::Instance()) sync->SynchronizeData();
}

int GameData::LevelCount() {
  auto* levels = LevelData::Instance();
  return levels ? static_cast<int>(levels->allLevelsData.size()) : 0;
}

int GameData::UnlockLevel() const { return PlayerPrefs::GetInt(currentUnlockLevelKey, 1); }

// Out-of-range values are ignored silently. Without level data LevelCount is 0, so then every
// value is refused. The unlocked and the last played level move together here, as they do in
// SetLastPlayingLevelOrder.
void GameData::SetUnlockLevel(int value) {
  if (value < 1 || value > LevelCount()) return;
  PlayerPrefs::SetInt(currentUnlockLevelKey, value);
  PlayerPrefs::SetInt(lastPlayingLevelOrderKey, value);
  onUnlockLevelChange.Raise();
}

void GameData::RepairStoredLevels(int levelCount) {
  // With no levels known there is no range to check against, and the stored progress is left
  // alone.
  if (levelCount < 1) return;
  // With 100 levels a stored 150 becomes 98. The lower bound of 1 matters for one or two levels,
  // where the subtraction would give -1 or 0.
  const int allDone = std::max(1, levelCount - 2);
  auto repair = [&](const std::string& key, int low) {
    const int stored = PlayerPrefs::GetInt(key, 1);
    // Too low goes up to the lower bound; too high goes to the fallback, but never below that
    // bound.
    const int fixed = stored < low ? low : stored > levelCount ? std::max(low, allDone) : stored;
    if (fixed != stored) {
      engine::Log::Error("GameData: the stored \"" + key + "\" " + std::to_string(stored) + " is outside 1.." +
                         std::to_string(levelCount) + "; repaired to " + std::to_string(fixed));
      PlayerPrefs::SetInt(key, fixed);
    }
    return fixed;
  };
  // The last played level is repaired first because it is the lower bound for the unlocked one:
  // last played 40 and unlocked 30 end with 40 unlocked. Both are written directly, without a
  // change signal.
  const int level = repair(lastPlayingLevelOrderKey, 1);
  repair(currentUnlockLevelKey, level);
}

int GameData::LastPlayingLevelOrder() const { return PlayerPrefs::GetInt(lastPlayingLevelOrderKey, 1); }

void GameData::SetLastPlayingLevelOrder(int value) {
  if (value < 1 || value > LevelCount()) return;
  PlayerPrefs::SetInt(lastPlayingLevelOrderKey, value);
  PlayerPrefs::SetInt(currentUnlockLevelKey, value);
  onUnlockLevelChange.Raise();
}

// An absent flag counts as set, so a fresh store answers true. From level 2 on the answer is false
// whatever the flag says.
bool GameData::NeverPlayBefore() const { return ReadBool("play_before", 1) && LastPlayingLevelOrder() < 2; }
void GameData::SetNeverPlayBefore(bool value) { PlayerPrefs::SetInt("play_before", value ? 1 : 0); }

int GameData::BrilliancePoint() const { return PlayerPrefs::GetInt(brilliancePointKey, 0); }

void GameData::SetBrilliancePoint(int value) {
  PlayerPrefs::SetInt(brilliancePointKey, value);
  onBrilliancePointChange.Raise();
}

int GameData::PlayingGameCombos() const { return PlayerPrefs::GetInt(playingGameCombotKey, 0); }

// The combo must be at least 1, as 0 would index before the table; SetPlayingGameCombos checks
// this. With four entries, combo 2 earns the second and combo 9 the fourth.
int GameData::ComboAward(int combo) {
  auto* config = GameConfig::Instance();
  if (!config || config->BrillianceNumbers.empty()) {
    engine::Log::Warning("GameData: no brilliance table; the combo earns nothing");
    return 0;
  }
  const auto length = static_cast<int>(config->BrillianceNumbers.size());
  // The n-th combo earns the n-th entry; every combo past the table's end earns its last.
  return config->BrillianceNumbers[static_cast<std::size_t>(std::min(combo, length) - 1)];
}

// More than a plain setter: each call with a positive value also adds that combo's award to the
// current game's points. Counting 1, 2, 3 earns the first three awards, and setting the same value
// twice earns its award twice. Setting 0 leaves the points alone.
void GameData::SetPlayingGameCombos(int value) {
  PlayerPrefs::SetInt(playingGameCombotKey, value);
  if (value > 0) SetPlayingGameBrilliancePoint(PlayingGameBrilliancePoint() + ComboAward(value));
}

int GameData::PlayingGameBrilliancePoint() const { return PlayerPrefs::GetInt(playingGameBrilliancePointKey, 0); }
void GameData::SetPlayingGameBrilliancePoint(int value) { PlayerPrefs::SetInt(playingGameBrilliancePointKey, value); }

// The factor is kept in memory and not stored, which is why CheckCountDown has to set it again
// after a restart.
void GameData::SetHintCostMultiply(float value) {
  _hintCostMultiply = value;
  onHintCostMultiplyChange.Raise();
}

// Created on first use and again after an expiry, which clears the pointer. The connections are
// kept in countDownWiring_ so that CardExpiredAction can cut them together.
GUICountDown* GameData::CardActiveCountDown() {
  if (!_cardActiveCountDown) {
    _cardActiveCountDown = GetView()->AddComponent<GUICountDown>();
    countDownWiring_.Keep(_cardActiveCountDown->UpdateAction.Add(this, &GameData::CountDownUpdateAction));
    countDownWiring_.Keep(_cardActiveCountDown->FinishCountDownAction.Add(this, &GameData::CardExpiredAction));
  }
  return _cardActiveCountDown;
}

std::string GameData::MatchLevelWordString() const { return PlayerPrefs::GetString(matchLevelWordKey, ""); }
void GameData::SetMatchLevelWordString(const std::string& value) { PlayerPrefs::SetString(matchLevelWordKey, value); }
std::string GameData::UnMatchLevelWordString() const { return PlayerPrefs::GetString(unmatchLevelWordKey, ""); }
void GameData::SetUnMatchLevelWordString(const std::string& value) {
  PlayerPrefs::SetString(unmatchLevelWordKey, value);
}
std::string GameData::BonusDictionaryWordString() const { return PlayerPrefs::GetString(bonusDictionaryWordKey, ""); }
void GameData::SetBonusDictionaryWordString(const std::string& value) {
  PlayerPrefs::SetString(bonusDictionaryWordKey, value);
}

bool GameData::isRated() const { return ReadBool(rateFlagKey, 0); }
void GameData::SetIsRated(bool value) { PlayerPrefs::SetInt(rateFlagKey, value ? 1 : 0); }

int GameData::IAPCount() const { return PlayerPrefs::GetInt("player_iap_count", 0); }
void GameData::SetIAPCount(int value) { PlayerPrefs::SetInt("player_iap_count", value); }
int GameData::RealIAPCount() const { return PlayerPrefs::GetInt("real_player_iap_count", 0); }
void GameData::SetRealIAPCount(int value) { PlayerPrefs::SetInt("real_player_iap_count", value); }
int GameData::HintTimes() const { return PlayerPrefs::GetInt("player_Hint_time", 0); }
void GameData::SetHintTimes(int value) { PlayerPrefs::SetInt("player_Hint_time", value); }

std::string GameData::CountryCode() const {
  return PlayerPrefs::HasKey("countryCode") ? PlayerPrefs::GetString("countryCode", "") : "";
}

// This is the configured price as it stands; the half-price factor is not multiplied in here.
// Without a configuration the result is 0, which means unknown and not free.
float GameData::priceForHint() {
  auto* config = GameConfig::Instance();
  if (!config) {
    engine::Log::Warning("GameData: no configuration; a hint has no price yet");
    return 0;
  }
  return config->HintRequiredCoins;
}

// --- Operations ---

void GameData::GetCoin(float increase) { SetCoinBalance(CoinBalance() + increase); }
// Nothing checks that the cost is covered: spending 50 from a balance of 30 is logged and stored
// as 0. A caller has to compare the price with the balance first.
void GameData::SpendCoin(float cost) { SetCoinBalance(CoinBalance() - cost); }
void GameData::UpdateBrilliancePoint(int increasement) { SetBrilliancePoint(BrilliancePoint() + increasement); }

void GameData::UpdateBrilliancePointAfterPlayingANewLevel() {
  // The game's points are added before they are cleared: a total of 120 and 15 from this game give
  // 135. Resetting the combos to 0 earns no award, so the order of the two resets does not matter.
  SetBrilliancePoint(BrilliancePoint() + PlayingGameBrilliancePoint());
  SetPlayingGameCombos(0);
  SetPlayingGameBrilliancePoint(0);
}

void GameData::ResetMatchedWord() { TryResetMatchedWord(); }
void GameData::ResetDictionaryBonus() { TryResetDictionaryBonus(); }
void GameData::RateCompleted() { SetIsRated(true); }
void GameData::OnHintSuccess() { SetHintTimes(HintTimes() + 1); }

void GameData::StartHalfPriceCountdown(int duration) {
  // The length in seconds is stored so that CheckCountDown can start the countdown with the same
  // length in the next run.
  PlayerPrefs::SetInt(coundDownTimeKey, duration);
  SetHintCostMultiply(0.5f);
  CardActiveCountDown()->GetSetGo(HalfPriceCountDownKey, duration);
}

void GameData::CheckCountDown() {
  // The presence of the key is the sign that a period is active. CardExpiredAction deletes it, or
  // else a finished period would start again at the next launch.
  if (PlayerPrefs::HasKey(HalfPriceCountDownKey)) StartHalfPriceCountdown(PlayerPrefs::GetInt(coundDownTimeKey, 0));
}

void GameData::CountDownUpdateAction(std::int64_t m, std::int64_t s) { onCountDownUpdateAction.Raise(m, s); }

void GameData::CardExpiredAction() {
  // The price factor returns to normal even when this run has no countdown component.
  SetHintCostMultiply(1);
  PlayerPrefs::DeleteKey(HalfPriceCountDownKey);
  PlayerPrefs::DeleteKey(coundDownTimeKey);
  if (_cardActiveCountDown) {
    // It is raising this very call: unhook it, and let it go at the end of the frame.
    _cardActiveCountDown->CancelInvoke();
    countDownWiring_.DisconnectAll();
    if (auto* world = engine::World::Current()) world->QueueDestroy(_cardActiveCountDown);
    // Cleared at once, so a new period started in the same frame gets a fresh component and not
    // the one queued for destruction.
    _cardActiveCountDown = nullptr;
  }
}

// --- Class-wide operations ---

int GameData::TryGetCoinBalance() {
  const float coins = ReadCoinBalance();
  // As a float 2147483647 rounds up to 2147483648, which no longer fits an int, so the comparison
  // catches it before the cast. Fractions are cut off: 99.9 gives 99.
  return coins >= 2147483647.f ? 2147483647 : static_cast<int>(std::trunc(coins));
}
// Writes the store alone: no range check, no signal and no synchronisation, so views listening for
// a change are not told. Above 16777216 a float cannot hold every whole number, so large balances
// may be rounded.
void GameData::TrySetCoinBalance(int coinnum) { PlayerPrefs::SetFloat(playerCointKey, static_cast<float>(coinnum)); }
int GameData::TryGetBrilliancePoint() { return PlayerPrefs::GetInt(brilliancePointKey, 0); }
void GameData::TrySetBrilliancePoint(int pt) { PlayerPrefs::SetInt(brilliancePointKey, pt); }
int GameData::TryGetLastPlayingLevelOrder() { return PlayerPrefs::GetInt(lastPlayingLevelOrderKey, 1); }
// Takes any number, unlike SetLastPlayingLevelOrder, and raises no signal, but keeps the two level
// entries equal in the same way.
void GameData::TrySetLastPlayingLevelOrder(int level) {
  PlayerPrefs::SetInt(lastPlayingLevelOrderKey, level);
  PlayerPrefs::SetInt(currentUnlockLevelKey, level);
}
std::string GameData::TryGetCountryCode() { return PlayerPrefs::GetString("countryCode", ""); }
int GameData::TryGetIAPCount() { return PlayerPrefs::GetInt("player_iap_count", 0); }
void GameData::TrySetIAPCount(int icnt) { PlayerPrefs::SetInt("player_iap_count", icnt); }
int GameData::TryGetRealIAPCount() { return PlayerPrefs::GetInt("real_player_iap_count", 0); }
void GameData::TrySetRealIAPCount(int icnt) { PlayerPrefs::SetInt("real_player_iap_count", icnt); }

// The matched words and both hint entries are dropped together; the unmatched words stay.
void GameData::TryResetMatchedWord() {
  PlayerPrefs::DeleteKey(matchLevelWordKey);
  PlayerPrefs::DeleteKey(HintWordSaveKey);
  PlayerPrefs::DeleteKey(HintWordIndexSaveKey);
}
void GameData::TryResetDictionaryBonus() { PlayerPrefs::DeleteKey(bonusDictionaryWordKey); }

int GameData::GetFulladCnt() { return PlayerPrefs::GetInt(REPORT_FULLAD_CNT_KEY, 0); }
void GameData::AddFulladCnt(int addvalue) {
  PlayerPrefs::SetInt(REPORT_FULLAD_CNT_KEY, GetFulladCnt() + addvalue);
  // Flushed at once so that the count survives a kill; AddGameOpenCount makes no such call.
  PlayerPrefs::Save();
}
int GameData::GetVideoadCnt() { return PlayerPrefs::GetInt(REPORT_VIDEOAD_CNT_KEY, 0); }
void GameData::AddVideoadCnt(int addvalue) {
  PlayerPrefs::SetInt(REPORT_VIDEOAD_CNT_KEY, GetVideoadCnt() + addvalue);
  PlayerPrefs::Save();
}
int GameData::GetGameOpenCount() { return PlayerPrefs::GetInt(GAME_OPEN_COUNT, 0); }
void GameData::AddGameOpenCount() { PlayerPrefs::SetInt(GAME_OPEN_COUNT, GetGameOpenCount() + 1); }

// Days of use count changes of the day of the year, so a launch exactly a year after the last
// one (same day number) is not counted. The count goes to the server as it always has; it stays.
int GameData::GetUserDays() {
  // Reading the count also updates it. The first call finds 0 as the last day, which no day of the
  // year equals, so it returns 1; further calls on the same day change nothing.
  int days = PlayerPrefs::GetInt(DAYS_CNT, 0);
  const int last = PlayerPrefs::GetInt(LAST_DAY, 0);
  const int today = engine::DateTime::Now().DayOfYear();
  if (today != last) {
    days += 1;
    PlayerPrefs::SetInt(DAYS_CNT, days);
    PlayerPrefs::SetInt(LAST_DAY, today);
  }
  return days;
}

// Returns the stored id when there is one and otherwise makes and stores one. With a usable serial
// the id is derived from the device's build strings and that serial, so the same values give the
// same id even after the store is emptied; otherwise it is random.
std::string GameData::GetDeviceId() {
  if (PlayerPrefs::HasKey(KEY_DEVICE_ID)) {
    std::string stored = PlayerPrefs::GetString(KEY_DEVICE_ID, "");
    // An id made below has 42 characters and passes. A stored text of 10 or fewer counts as
    // unusable and is replaced.
    if (ToUtf16(stored).size() > 10) return stored;
  }
  std::string deviceText = "35";
  auto build = engine::Device::BuildStrings();
  build.resize(7);  // board, brand, cpu, device, maker, model, product; missing ones count as empty
  // Each string adds one digit, its length modulo 10: 13 characters add '3'. The text therefore
  // has nine characters, the "35" and seven digits.
  for (const auto& s : build) deviceText += static_cast<char>('0' + ToUtf16(s).size() % 10);

  const std::string serial = engine::Device::BuildSerial();
  std::string uuid;
  // A serial this short, an empty one included, is not used to tell devices apart.
  if (ToUtf16(serial).size() < 10) {
    uuid = RandomUuid();
  } else {
    // The detour through a signed 64-bit type extends the sign, so a hash of -1 fills all 16 hex
    // digits with f, while a positive one leaves the upper eight at 0. Casting straight from an
    // unsigned 32-bit value would change the ids of devices with a negative hash.
    const auto msb = static_cast<std::uint64_t>(static_cast<std::int64_t>(StringHash(deviceText)));
    const auto lsb = static_cast<std::uint64_t>(static_cast<std::int64_t>(StringHash(serial)));
    uuid = UuidText(msb, lsb);
  }
  std::string id = "Guest_" + uuid;
  // Stored before it is returned; without this a random id would differ on each call.
  PlayerPrefs::SetString(KEY_DEVICE_ID, id);
  return id;
}

std::string GameData::GetISOCountryCode() { return engine::Device::NetworkCountryIso(); }

std::string GameData::arrayToString(const std::vector<std::string>& list) { return Join(list, ','); }
std::vector<std::string> GameData::stringToList(const std::string& str) { return SplitAll(str, ','); }
std::string GameData::arrayToString(const std::vector<std::u16string>& list) { return ToUtf8(Join(list, u',')); }
std::vector<std::u16string> GameData::stringToList16(const std::u16string& str) { return SplitAll(str, u','); }

// --- Interface texts ---

const std::vector<std::string>& GameData::LanguageTextKeys() { return InterfaceTextKeys(); }

// Gives the address of the field behind a text key, so that a caller can read or fill the text in
// place. The table is built on the first call and holds pointers, not copies. Keys have to match
// letter for letter, including "comming_soon", and a key need not equal its field's name:
// "you_need_more_coins" leads to language_need_more_coins.
std::string* GameData::LanguageTextField(const std::string& key) {
  static const std::map<std::string, std::string*> fields = {
      {"play", &language_play},
      {"level_x", &language_level_x},
      {"comming_soon", &language_comming_soon},
      {"daily_reward", &language_daily_reward},
      {"pick_your_gift", &language_pick_your_gift},
      {"congratulation", &language_congratulation},
      {"collect", &language_collect},
      {"brilliance", &language_brilliance},
      {"settings", &language_settings},
      {"music", &language_music},
      {"sound", &language_sound},
      {"notifications", &language_notifications},
      {"privacy_policy", &language_privacy_policy},
      {"contact_us", &language_contact_us},
      {"support", &language_support},
      {"not_delete", &language_not_delete},
      {"shop", &language_shop},
      {"remove_ads", &language_remove_ads},
      {"more", &language_more},
      {"hot", &language_hot},
      {"best", &language_best},
      {"video_coins", &language_video_coins},
      {"watch", &language_watch},
      {"first_word_1", &language_first_word_1},
      {"first_word_2", &language_first_word_2},
      {"next", &language_next},
      {"notification1", &language_notification1},
      {"notification2", &language_notification2},
      {"notification3", &language_notification3},
      {"chapter_complete", &language_chapter_complete},
      {"collect_x", &language_collect_x},
      {"bonus_words_title", &language_bonus_words_title},
      {"bonus_words_content", &language_bonus_words_content},
      {"wrong_word_length", &language_wrong_word_length},
      {"bonus_found_guide", &language_bonus_found_guide},
      {"got_it", &language_got_it},
      {"bonus_word_already_found", &language_bonus_word_already_found},
      {"rate_content", &language_rate_content},
      {"rate_us", &language_rate_us},
      {"sale", &language_sale},
      {"first_word", &language_first_word},
      {"second_word", &language_second_word},
      {"you_need_more_coins", &language_need_more_coins},
      {"chapter_guide", &language_chapter_guide},
      {"remove_ads_offer", &language_remove_ads_offer},
      {"ad_label", &language_ad_label},
      {"house_ad", &language_house_ad},
      {"video_ad", &language_video_ad},
      {"house_ad_chapters_title", &language_house_ad_chapters_title},
      {"house_ad_chapters_body", &language_house_ad_chapters_body},
      {"house_ad_gift_title", &language_house_ad_gift_title},
      {"house_ad_gift_body", &language_house_ad_gift_body},
      {"house_ad_bonus_title", &language_house_ad_bonus_title},
      {"house_ad_bonus_body", &language_house_ad_bonus_body},
      {"house_ad_play", &language_house_ad_play},
      {"house_ad_video", &language_house_ad_video},
      {"house_ad_banner", &language_house_ad_banner},
      {"video_reward_earned", &language_video_reward_earned},
      {"video_close_forgoes", &language_video_close_forgoes},
      {"video_watch_to_end", &language_video_watch_to_end},
      {"keyboard_title", &language_keyboard_title},
      {"key_type_word", &language_key_type_word},
      {"key_submit", &language_key_submit},
      {"key_take_back", &language_key_take_back},
      {"key_drop_word", &language_key_drop_word},
      {"key_hint", &language_key_hint},
      {"key_shuffle", &language_key_shuffle},
      {"key_bonus", &language_key_bonus},
      {"key_settings", &language_key_settings},
      {"key_fullscreen", &language_key_fullscreen},
      {"key_help", &language_key_help},
      {"no_video", &language_no_video},
  };
  // An unknown key gives null and adds nothing to the table, so the result has to be checked
  // before it is used.
  auto it = fields.find(key);
  return it == fields.end() ? nullptr : it->second;
}

}  // namespace game

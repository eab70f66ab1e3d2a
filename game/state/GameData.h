#pragma once
// The player's lasting state. Every property reads or writes the preference store on each access,
// so a value is never stale and survives a restart at once. The class-wide Try forms and counters
// touch the store directly, with no events and no bounds; the summary sync and test tools use them.
//
// Preference keys of the whole game (type, default, owner):
//   "player_own_coins"          float 200   CoinBalance            "current_unlock_level"  int 1   UnlockLevel
//   "last_playing_order"        int 1       LastPlayingLevelOrder  "play_before"           int 1   NeverPlayBefore
//   "brilliance_point"          int 0       BrilliancePoint        "playing_Game_Combo_Key" int 0  PlayingGameCombos
//   "playing_Game_Brilliance_Point_Key" int 0 PlayingGameBrilliancePoint
//   "matched_level_word" / "unmatched_level_word" / "bonus_Dictionary_Word"   string ""  comma lists
//   "save_hint_word" / "hint_word_index"  string, absent  saved hint reveals (deleted by ResetMatchedWord)
//   "did_rate_flag"             int 0       isRated                "player_iap_count"      int 0   IAPCount
//   "real_player_iap_count"     int 0       RealIAPCount           "player_Hint_time"      int 0   HintTimes
//   "report_fullad_cnt"         int 0       interstitials shown    "report_videoad_cnt"    int 0   videos shown
//   "CommonUtils_deviceId"      string      player id              "CommonDataManager_GameOpenCount" int 0
//   "Common_LastDay"            int 0       day of year last used  "Common_Days"           int 0   days of use
//   "countryCode"               string ""   network country        "count_down_for_half_price" string  half-price start
//   ticks "cound_down_time"           int 0       half-price length (s)
// Keys of other components:
//   "temp_Playing_BrilliancePointKey" int 0 (word evaluator's combo)   "last_play_language" string ""
//   (BackgroundControl) "lastxLevelLessThanParticularValue" int 0 (in-game offer rule) "First_Play_Level_1",
//   "First_Close_interstitial_ad", "First_onBonusWordReveal", "first_FinishSeries_AtChapterSelectPage" int, presence
//   only (guides) "DontShowADEveryAgain" int 0 (ads removed)   "last_Show_Interstital_Time_Key" date text
//   "last_Show_Interstital_level_Key" int 1 "another_day" string (GUIDateTime)   "hajimemashite" date text,
//   "FirstPurchaseDay", "FirstPurchaseLevel" int 0 (GUIStatisticalData) "quillmere_sound_setting",
//   "quillmere_music_setting", "notification_setting" int 1 (GameSetting)
//   "replay_frontier_level" int, absent  the unlock level kept while a finished level is replayed, and
//   "replay_kept_level", "replay_kept_matched_level_word", "replay_kept_save_hint_word",
//   "replay_kept_hint_word_index", "replay_kept_bonus_Dictionary_Word" that level's progress set aside
//   (LevelReplay) "pending_reward_level", "pending_bonus_words" int, "pending_bonus_coins",
//   "pending_chapter_coins" float: coins a completed level earned, not paid yet (PendingRewards)
//   "daily_reward_day" string, "daily_reward_state" int, "daily_reward_type" string,
//   "daily_reward_count" int, "daily_reward_balance" float: the day's gift box (DailyRewardRecord)

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/SingleInstance.h"

namespace game {

class GUICountDown;

class GameData : public engine::SingleInstance<GameData> {
 public:
  // Events, raised after the store was written.
  engine::Signal<GameData> onHintCostMultiplyChange;
  engine::Signal<GameData, std::int64_t, std::int64_t> onCountDownUpdateAction;  // (minutes, seconds) of the half price
  engine::Signal<GameData> onUnlockLevelChange;
  engine::Signal<GameData> onBrilliancePointChange;
  engine::Signal<GameData> onCoinBalanceChange;

  // Key names.
  static inline const std::string LAST_DAY = "Common_LastDay";
  static inline const std::string DAYS_CNT = "Common_Days";
  static inline const std::string playingGameCombotKey = "playing_Game_Combo_Key";
  static inline const std::string playingGameBrilliancePointKey = "playing_Game_Brilliance_Point_Key";
  static inline const std::string HalfPriceCountDownKey = "count_down_for_half_price";
  static inline const std::string coundDownTimeKey = "cound_down_time";
  static inline const std::string currentUnlockLevelKey = "current_unlock_level";
  static inline const std::string brilliancePointKey = "brilliance_point";
  static inline const std::string playerCointKey = "player_own_coins";
  static inline const std::string lastPlayingLevelOrderKey = "last_playing_order";
  static inline const std::string unmatchLevelWordKey = "unmatched_level_word";
  static inline const std::string matchLevelWordKey = "matched_level_word";
  static inline const std::string bonusDictionaryWordKey = "bonus_Dictionary_Word";
  static inline const std::string HintWordSaveKey = "save_hint_word";
  static inline const std::string HintWordIndexSaveKey = "hint_word_index";
  static inline const std::string rateFlagKey = "did_rate_flag";
  static inline const std::string replayFrontierLevelKey = "replay_frontier_level";
  static inline const std::string REPORT_FULLAD_CNT_KEY = "report_fullad_cnt";
  static inline const std::string REPORT_VIDEOAD_CNT_KEY = "report_videoad_cnt";
  static inline const std::string KEY_DEVICE_ID = "CommonUtils_deviceId";
  static inline const std::string GAME_OPEN_COUNT = "CommonDataManager_GameOpenCount";

  GameData();
  void Start() override;

  // Properties.
  float CoinBalance() const;
  void SetCoinBalance(float value);
  int UnlockLevel() const;
  void SetUnlockLevel(int value);
  int LastPlayingLevelOrder() const;
  void SetLastPlayingLevelOrder(int value);
  bool NeverPlayBefore() const;
  void SetNeverPlayBefore(bool value);
  int BrilliancePoint() const;
  int PlayingGameCombos() const;
  void SetPlayingGameCombos(int value);
  int PlayingGameBrilliancePoint() const;
  void SetPlayingGameBrilliancePoint(int value);
  float HintCostMultiply() const { return _hintCostMultiply; }
  GUICountDown* CardActiveCountDown();
  std::string MatchLevelWordString() const;
  void SetMatchLevelWordString(const std::string& value);
  std::string UnMatchLevelWordString() const;
  void SetUnMatchLevelWordString(const std::string& value);
  std::string BonusDictionaryWordString() const;
  void SetBonusDictionaryWordString(const std::string& value);
  bool isRated() const;
  int IAPCount() const;
  void SetIAPCount(int value);
  int RealIAPCount() const;
  void SetRealIAPCount(int value);
  int HintTimes() const;
  void SetHintTimes(int value);
  std::string CountryCode() const;
  // The undiscounted price of one hint (the configuration's hint price).
  static float priceForHint();

  // Operations.
  void GetCoin(float increase);
  void SpendCoin(float cost);
  void UpdateBrilliancePoint(int increasement);
  void UpdateBrilliancePointAfterPlayingANewLevel();
  void ResetMatchedWord();
  void ResetDictionaryBonus();
  void RateCompleted();
  void OnHintSuccess();
  void StartHalfPriceCountdown(int duration);
  void CheckCountDown();
  void CountDownUpdateAction(std::int64_t m, std::int64_t s);
  void CardExpiredAction();

  // Class-wide operations: the store directly, without events, bounds or sync.
  static int TryGetCoinBalance();
  static void TrySetCoinBalance(int coinnum);
  static int TryGetBrilliancePoint();
  static void TrySetBrilliancePoint(int pt);
  static int TryGetLastPlayingLevelOrder();
  static void TrySetLastPlayingLevelOrder(int level);
  static std::string TryGetCountryCode();
  static int TryGetIAPCount();
  static void TrySetIAPCount(int icnt);
  static int TryGetRealIAPCount();
  static void TrySetRealIAPCount(int icnt);
  static void TryResetMatchedWord();
  static void TryResetDictionaryBonus();
  static int GetFulladCnt();
  static void AddFulladCnt(int addvalue);
  static int GetVideoadCnt();
  static void AddVideoadCnt(int addvalue);
  static int GetGameOpenCount();
  static void AddGameOpenCount();
  static int GetUserDays();
  static std::string GetDeviceId();
  static std::string GetISOCountryCode();
  static std::string arrayToString(const std::vector<std::string>& list);
  static std::vector<std::string> stringToList(const std::string& str);
  static std::string arrayToString(const std::vector<std::u16string>& list);
  static std::vector<std::u16string> stringToList16(const std::u16string& str);

  // Interface texts of the content language, filled by the word dictionary from the language file
  // (key "you_need_more_coins" fills language_need_more_coins). Empty until then.
  static inline std::string language_play, language_level_x, language_comming_soon, language_daily_reward,
      language_pick_your_gift, language_congratulation, language_collect, language_brilliance, language_settings,
      language_music, language_sound, language_notifications, language_privacy_policy, language_contact_us,
      language_support, language_not_delete, language_shop, language_remove_ads, language_more, language_hot,
      language_best, language_video_coins, language_watch, language_first_word_1, language_first_word_2, language_next,
      language_notification1, language_notification2, language_notification3, language_chapter_complete,
      language_collect_x, language_bonus_words_title, language_bonus_words_content, language_wrong_word_length,
      language_bonus_found_guide, language_got_it, language_bonus_word_already_found, language_rate_content,
      language_rate_us, language_sale, language_first_word, language_second_word, language_need_more_coins,
      language_no_video;
  // The guides' notes, the desktop's house ads and video card, and the keyboard help; the screens
  // show English where a language file predates them (ScreenTexts::LocalizedOr).
  static inline std::string language_chapter_guide, language_remove_ads_offer, language_ad_label, language_house_ad,
      language_video_ad, language_house_ad_chapters_title, language_house_ad_chapters_body,
      language_house_ad_gift_title, language_house_ad_gift_body, language_house_ad_bonus_title,
      language_house_ad_bonus_body, language_house_ad_play, language_house_ad_video, language_house_ad_banner,
      language_video_reward_earned, language_video_close_forgoes, language_video_watch_to_end, language_keyboard_title,
      language_key_type_word, language_key_submit, language_key_take_back, language_key_drop_word, language_key_hint,
      language_key_shuffle, language_key_bonus, language_key_settings, language_key_fullscreen, language_key_help;
  // A stored level number the game cannot have written (below 1, above the list) is set back into
  // 1..levelCount (past the end: the "all done" level, levelCount - 2), and the unlock level to at
  // least it; every change is logged. Does nothing without levels.
  static void RepairStoredLevels(int levelCount);
  // The stored balance, repaired first when it is not a finite number or below 0 (logged): a
  // negative one becomes 0, a lost one the last good balance of this run, else the starting one.
  static float ReadCoinBalance();

  // The text field a language-file key fills, or nullptr for a key the game does not read.
  static std::string* LanguageTextField(const std::string& key);
  // Every key of the language file the game reads, in the file's documented order.
  static const std::vector<std::string>& LanguageTextKeys();

 private:
  void SetBrilliancePoint(int value);
  void SetHintCostMultiply(float value);
  void SetIsRated(bool value);
  static int LevelCount();
  static int ComboAward(int combo);

  float _hintCostMultiply = 1;
  GUICountDown* _cardActiveCountDown = nullptr;
  engine::Connections countDownWiring_;  // this object's handlers on that count-down
  // The last balance read or written in good shape this run: what a lost balance goes back to.
  std::optional<float> lastGoodCoins_;
};

}  // namespace game

#pragma once
// Each level's bonus words and special (star) word, the interface texts of the content language,
// and the bonus words the player has found in the current level.
//
// The three content files are read on the main thread when the component is created and parsed
// on one worker thread, which holds lockInitBonusWord for the whole parse. Readers never see a
// half-filled table: the worker builds the tables aside and they are published on the main thread
// in one step once the parse is over (at the next frame, or at the first read after it ended).
// Until then the tables are empty. The interface texts (GameData's language_ fields) are written
// at that same moment, on the main thread.
//
// Words are UTF-16, like the level's answers; a picked word is compared code unit by code unit.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Threading.h"
#include "engine/scene/SingleInstance.h"
#include "game/content/BonusWordTable.h"

namespace game {

class WordDictionary : public engine::SingleInstance<WordDictionary> {
 public:
  using BonusTable = BonusWordTable;
  using SpecialTable = std::map<std::int32_t, std::u16string>;
  using TextTable = std::map<std::string, std::string>;

  // Bonus words found in the current level, in the order found; stored under
  // "bonus_Dictionary_Word" as a comma list.
  std::vector<std::u16string> playerDiscoveredBonusWord;

  ~WordDictionary() override;
  void Awake() override;

  // Bonus words per level number (line n of the bonus-word file is level n); empty until parsed.
  // Flat: one text with a span per level, no allocation per word; a compact pack's levels are
  // derived from its word list when asked for (see BonusWordTable).
  const BonusTable& AllLevelBonusWord();
  // The special word of each level that has one; empty until parsed.
  const SpecialTable& AllLevelSpecialWord();
  // The special word of a level, if it has one.
  std::optional<std::u16string> SpecialWordOf(std::int32_t levelOrder);

  // word is a bonus word of the current level. A level without an entry logs an error: false.
  bool Match(const std::u16string& word);
  bool isNewMatchWord(const std::u16string& word) const;
  // Records a newly found bonus word, saves the list and raises the hub's BonusWordReveal.
  void AddWord(const std::u16string& word);
  void SaveLastResourdBonusWord();
  void FetchLastRecordBonusWord();

  // The worker has finished; its tables are published at the next frame (or first read).
  bool ParseFinished() const { return parseFinished_.load(std::memory_order_acquire); }
  // The worker has finished and its tables are in place.
  bool TablesPublished() const { return published_; }
  // Waits for the worker (tests, and a caller that cannot go on without the tables), then
  // publishes.
  void WaitUntilLoaded();

  // The parsers, one pass over the text each.
  static BonusTable ParseBonusWords(std::string text);
  static SpecialTable ParseSpecialWords(const std::string& text);
  // nullopt when the text is not one JSON object; members that are not strings are skipped.
  static std::optional<TextTable> ParseLanguageTexts(const std::string& text);

 private:
  struct Parsed {
    std::optional<BonusTable> bonus;
    std::optional<SpecialTable> special;
    std::optional<TextTable> texts;
  };

  std::string getBonusWordEncrypyString();
  std::string getSpecialWordEncrypyString();
  std::string getLanguageString();
  void initBonusWordThread();
  void InitBonusWordHashTable();
  void Publish();

  BonusTable allLevelBonusWord_;
  SpecialTable allLevelSpecialWord_;
  // Handed from the main thread to the worker; the worker empties each as it takes it.
  std::string bonusWordString;
  std::string specialWordString;
  std::string languageString;
  // Which files could be read; a file that could not gives no table at all (not an empty one).
  bool bonusRead_ = false, specialRead_ = false, languageRead_ = false;
  engine::Lock lockInitBonusWord;
  std::unique_ptr<Parsed> parsed_;  // written by the worker, taken by the main thread
  std::atomic<bool> parseFinished_{false};
  bool published_ = false;
  // Lets a publish queued for the main thread tell that this object is gone.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  engine::Worker worker_;  // last: joined before the fields above go
};

}  // namespace game

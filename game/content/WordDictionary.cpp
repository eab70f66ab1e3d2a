/*
 * Loads three texts, parses them on a worker and answers word lookups from the result. Awake reads
 * the texts into string members and starts the worker, which takes them out, parses them into a
 * Parsed object, leaves that in parsed_ and then sets parseFinished_. Publish moves the tables
 * into place, called by the queued task, a table getter or WaitUntilLoaded, whichever comes first.
 * The list of found words is separate: AddWord grows it and stores it in GameData, and
 * FetchLastRecordBonusWord reads it back.
 */
#include "game/content/WordDictionary.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "game/content/BackgroundControl.h"
#include "game/content/GameInfoHolder.h"
#include "game/content/SafetyUtils.h"
#include "game/content/Utf16.h"
#include "game/shell/GameEventController.h"
#include "game/state/GameData.h"
#include "game/wire/JsonText.h"
#include "nlohmann/json.hpp"

namespace game {
namespace {

// Every piece between separators, empty pieces included.
template <typename F>
void ForEachPiece(std::string_view text, char separator, F&& piece) {
  // What follows the last separator is a piece too: "a\nb\n" gives "a", "b" and an empty piece,
  // and an empty text gives one empty piece.
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      piece(text.substr(start));
      return;
    }
    piece(text.substr(start, at - start));
    start = at + 1;
  }
}

// Field 1 of a line split at '-' (between the first and the second dash); nullopt without a dash.
std::optional<std::string_view> SecondField(std::string_view line) {
  const std::size_t first = line.find('-');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = line.find('-', first + 1);
  // In "12-apple-x" the dashes sit at 2 and 8, so the length is 8 - 2 - 1 = 5. "12-" gives an
  // empty word, not nullopt. The view points into the line's own text and must not outlive it.
  return line.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
}

}  // namespace

// The worker's task uses this object through a bare this, so it has to end before any member goes.
WordDictionary::~WordDictionary() { worker_.Join(); }

void WordDictionary::Awake() {
  // Read on the main thread; the worker only parses text.
  bonusWordString = getBonusWordEncrypyString();
  specialWordString = getSpecialWordEncrypyString();
  languageString = getLanguageString();
  // Started last: the worker takes the three strings and reads the three read flags, so all of
  // them must be set by now.
  initBonusWordThread();
}

std::string WordDictionary::getBonusWordEncrypyString() {
  auto text = SafetyUtils::TryDecompress(BackgroundControl::GetBonusFile());
  bonusRead_ = text.has_value();
  if (!text) engine::Log::Error("WordDictionary: no bonus words can be read; no word is a bonus word");
  // An unreadable file and an empty one both come back as an empty string; bonusRead_ is what
  // tells them apart for the worker.
  return text.value_or(std::string{});
}

std::string WordDictionary::getSpecialWordEncrypyString() {
  auto text = SafetyUtils::TryDecompress(BackgroundControl::GetSpecialFile());
  specialRead_ = text.has_value();
  if (!text) engine::Log::Error("WordDictionary: no special words can be read; no level has a star word");
  return text.value_or(std::string{});
}

std::string WordDictionary::getLanguageString() {
  const std::string path = BackgroundControl::GetLanguageFile();
  auto text = engine::Resources::LoadText(path);
  languageRead_ = text.has_value();
  if (!text) engine::Log::Error("WordDictionary: no interface texts at " + path);
  return text.value_or(std::string{});
}

void WordDictionary::initBonusWordThread() {
  worker_.Start([this] { InitBonusWordHashTable(); });
}

WordDictionary::BonusTable WordDictionary::ParseBonusWords(std::string text) {
  return BonusWordTable::Parse(std::move(text));
}

WordDictionary::SpecialTable WordDictionary::ParseSpecialWords(const std::string& text) {
  // Lines and dashes are found in the UTF-8 text (ASCII separators never sit inside a sequence);
  // only the words kept are turned into UTF-16.
  SpecialTable table;
  std::int32_t level = 0;
  ForEachPiece(std::string_view(text), '\n', [&](std::string_view line) {
    // Counted before the dash check, so a line without a word still uses up its number: the lines
    // "x-sun", "x", "x-moon" give entries for 1 and 3 and none for 2.
    ++level;
    if (auto field = SecondField(line)) table.emplace_hint(table.end(), level, ToUtf16(*field));
  });
  return table;
}

std::optional<WordDictionary::TextTable> WordDictionary::ParseLanguageTexts(const std::string& text) {
  auto doc = JsonText::Parse(text);
  if (!doc || !doc->is_object()) return std::nullopt;
  // An empty object ends as an empty table, not nullopt, so Publish takes it as a success and logs
  // nothing.
  TextTable texts;
  for (auto it = doc->begin(); it != doc->end(); ++it)
    if (it.value().is_string()) texts.emplace(it.key(), it.value().get<std::string>());
  return texts;
}

void WordDictionary::InitBonusWordHashTable() {
  // Timed, because where there are no threads (the browser page) the parse holds up the frame.
  const auto started = std::chrono::steady_clock::now();
  auto parsed = std::make_unique<Parsed>();
  {
    engine::LockGuard hold(lockInitBonusWord);
    try {
      // The table keeps the text itself.
      std::string bonus = std::move(bonusWordString);
      // A moved-from string holds an unspecified value; clear makes sure it is empty.
      bonusWordString.clear();
      if (bonusRead_) parsed->bonus = ParseBonusWords(std::move(bonus));

      std::string special = std::move(specialWordString);
      specialWordString.clear();
      if (specialRead_) parsed->special = ParseSpecialWords(special);
      special = {};

      std::string language = std::move(languageString);
      languageString.clear();
      if (languageRead_) parsed->texts = ParseLanguageTexts(language);
    } catch (const std::exception&) {
      // What was parsed before stays; the rest is left out (the main thread logs what is missing).
    }
    parsed_ = std::move(parsed);
  }
  const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  // Tenths are cut, not rounded: 12370 microseconds give 12 and 370 / 100 = 3, logged as 12.3 ms.
  engine::Log::Info("WordDictionary: the word lists were parsed in " + std::to_string(took.count() / 1000) + "." +
                    std::to_string(took.count() % 1000 / 100) + " ms");
  // Set after parsed_ is in place. This release store pairs with the acquire load in Publish, so a
  // thread that sees the flag also sees the finished tables.
  parseFinished_.store(true, std::memory_order_release);
  std::weak_ptr<int> alive = alive_;
  engine::MainThreadQueue::Post([this, alive] {
    if (alive.lock()) Publish();
  });
}

void WordDictionary::Publish() {
  // Call on the main thread only: published_ is a plain bool and the tables are replaced without a
  // lock. Once published, a call ends here, which is why the getters can make it on each read.
  if (published_ || !parseFinished_.load(std::memory_order_acquire)) return;
  published_ = true;
  std::unique_ptr<Parsed> parsed = std::move(parsed_);
  if (!parsed) return;
  // A table that was not parsed leaves its member as it was, that is, empty.
  if (parsed->bonus) allLevelBonusWord_ = std::move(*parsed->bonus);
  if (parsed->special) allLevelSpecialWord_ = std::move(*parsed->special);
  if (!parsed->texts) {
    if (!languageRead_) return;  // already logged when the file could not be read
    engine::Log::Error("WordDictionary: the interface texts are not a JSON object; labels stay empty");
    return;
  }
  for (const auto& [key, value] : *parsed->texts)
    if (std::string* field = GameData::LanguageTextField(key)) *field = value;
}

void WordDictionary::WaitUntilLoaded() {
  // Without the join, Publish could find the parse unfinished and return with the tables still
  // empty. The publish queued by the worker later finds published_ set and does nothing.
  worker_.Join();
  Publish();
}

const WordDictionary::BonusTable& WordDictionary::AllLevelBonusWord() {
  Publish();
  return allLevelBonusWord_;
}

const WordDictionary::SpecialTable& WordDictionary::AllLevelSpecialWord() {
  Publish();
  return allLevelSpecialWord_;
}

std::optional<std::u16string> WordDictionary::SpecialWordOf(std::int32_t levelOrder) {
  const auto& table = AllLevelSpecialWord();
  auto it = table.find(levelOrder);
  // Before the tables are published this also gives nullopt, so ask TablesPublished when "no star
  // word" and "not loaded yet" must be told apart.
  if (it == table.end()) return std::nullopt;
  return it->second;
}

bool WordDictionary::Match(const std::u16string& word) {
  auto* info = GameInfoHolder::Instance();
  const WordLevel* level = info ? info->currentLevel() : nullptr;
  if (!level) {
    engine::Log::Error("WordDictionary: no current level to look bonus words up in");
    return false;
  }
  const auto& table = AllLevelBonusWord();
  // Before the publish the table has no levels, so an early call ends here as well, with the error
  // and false.
  if (!table.HasLevel(level->order)) {
    engine::Log::Error("WordDictionary: no bonus words for level " + std::to_string(level->order));
    return false;
  }
  return table.Contains(level->order, word);
}

bool WordDictionary::isNewMatchWord(const std::u16string& word) const {
  return std::find(playerDiscoveredBonusWord.begin(), playerDiscoveredBonusWord.end(), word) ==
         playerDiscoveredBonusWord.end();
}

void WordDictionary::AddWord(const std::u16string& word) {
  // Duplicates are not checked here; ask isNewMatchWord first, or the word is stored twice.
  playerDiscoveredBonusWord.push_back(word);
  // Saved before the notice, so a listener that reads GameData already finds the new word.
  SaveLastResourdBonusWord();
  if (auto* hub = GameEventController::Instance()) hub->BonusWordReveal();
}

void WordDictionary::SaveLastResourdBonusWord() {
  auto* data = GameData::Instance();
  if (!data) {
    engine::Log::Error("WordDictionary: no GameData; found bonus words are not saved");
    return;
  }
  // The whole list is written each time, replacing the stored one; an empty list resets the entry
  // instead of storing an empty text.
  if (playerDiscoveredBonusWord.empty())
    data->ResetDictionaryBonus();
  else
    data->SetBonusDictionaryWordString(GameData::arrayToString(playerDiscoveredBonusWord));
}

void WordDictionary::FetchLastRecordBonusWord() {
  auto* data = GameData::Instance();
  if (!data) {
    engine::Log::Error("WordDictionary: no GameData; found bonus words cannot be restored");
    return;
  }
  // Replaces the list in memory, so a word that was never saved is lost. Without GameData the list
  // stays as it was.
  playerDiscoveredBonusWord = GameData::stringToList16(ToUtf16(data->BonusDictionaryWordString()));
}

}  // namespace game

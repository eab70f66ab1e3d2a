/*
 * Builds the texts and asset folders that the content-tool tests start from. WriteAssets puts
 * three packed files and two plain language files under one root, and TempDir gives each test a
 * root of its own.
 */
#include "tests/tools/content/Fixtures.h"

#include <unistd.h>

#include <atomic>
#include <nlohmann/json.hpp>

#include "tools/content/src/PackFiles.h"
#include "tools/content/src/Texts.h"

namespace tools::content::test {

std::string TextsJson(const std::string& firstWord, const std::string& secondWord, bool arabic) {
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  for (const auto& key : TextKeys()) doc[key] = "text of " + key;
  // These keys carry a number: "{0}" marks its place in the Latin texts, while the Arabic text has
  // no placeholder.
  for (const char* key :
       {"level_x", "collect_x", "video_coins", "first_word_1", "first_word_2", "notification2", "notification3"}) {
    doc[key] = arabic ? std::string("نص") : std::string("text {0}");
  }
  // This value occurs once in the document, so a test can find and replace it alone.
  if (arabic) doc["video_coins"] = std::string("اربح عملات");
  doc["first_word"] = firstWord;
  doc["second_word"] = secondWord;
  return doc.dump(2);
}

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  // The process id separates test programs running in parallel; the counter separates objects
  // within one program.
  path = std::filesystem::temp_directory_path() /
         ("glyphora-content-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(path);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

void WriteAssets(const std::filesystem::path& assets, const std::string& code) {
  std::string error;
  WritePacked(LevelsPath(assets, code), GoodLevels, error);
  WritePacked(BonusPath(assets, code), GoodBonus, error);
  WritePacked(SpecialPath(assets, code), GoodSpecial, error);
  WriteFileAtomic(LanguagePath(assets, code), TextsJson(), error);
  WriteFileAtomic(LanguagePath(assets, "us"), TextsJson(), error);
}

}  // namespace tools::content::test

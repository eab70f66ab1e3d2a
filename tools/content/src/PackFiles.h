#pragma once
// Reading and writing the packed content files and plain files of the assets folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tools::content {

// The 8 header bytes the tool writes in front of every gzip stream (the game skips them).
inline constexpr std::string_view PackHeader = "GLYPHORA";

struct ReadResult {
  bool ok = false;
  std::string text;
  std::string error;
};
ReadResult ReadFile(const std::filesystem::path& path);
ReadResult ReadPacked(const std::filesystem::path& path);
// Writes through a temporary file so a failed write never leaves half a pack behind.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string& error);
bool WritePacked(const std::filesystem::path& path, std::string_view text, std::string& error);
// A bonus-word pack in either form, as its plain text; a damaged compact pack is !ok with its damage.
ReadResult ReadBonusPack(const std::filesystem::path& path);
// Writes the compact form of a plain bonus text, after checking that it reads back to exactly that
// text, and checks the written file once more.
bool WriteBonusPack(const std::filesystem::path& path, std::string_view plain, std::string& error);

std::filesystem::path LevelsPath(const std::filesystem::path& assets, const std::string& code);
std::filesystem::path BonusPath(const std::filesystem::path& assets, const std::string& code);
std::filesystem::path SpecialPath(const std::filesystem::path& assets, const std::string& code);
std::filesystem::path LanguagePath(const std::filesystem::path& assets, const std::string& code);

}  // namespace tools::content

/*
 * Moves content texts between disk and memory in three layers: raw bytes, packed text, and the
 * compact form of the bonus list inside a pack. ReadBonusPack builds on ReadPacked and that on
 * ReadFile, and a failure below is handed up unchanged. The writers go the opposite way and all
 * end in WriteFileAtomic.
 */
#include "tools/content/src/PackFiles.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/content/Packed.h"
#include "tools/content/src/BonusPack.h"

namespace tools::content {

ReadResult ReadFile(const std::filesystem::path& path) {
  ReadResult r;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    r.error = "cannot open";
    return r;
  }
  r.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  r.ok = true;
  return r;
}

ReadResult ReadPacked(const std::filesystem::path& path) {
  ReadResult raw = ReadFile(path);
  if (!raw.ok) return raw;
  auto unpacked = engine::Packed::Unpack(std::string_view(raw.text));
  ReadResult r;
  r.ok = unpacked.ok;
  // The text is passed on even when unpacking failed, so callers must look at ok before using it.
  r.text = std::move(unpacked.text);
  r.error = std::move(unpacked.error);
  return r;
}

// Writes beside the target and then renames over it, so a failure noticed while writing leaves the
// old file in place.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
  std::error_code ec;
  // The error code is not examined here; if the directory is missing, opening the temporary file
  // fails and reports it.
  std::filesystem::create_directories(path.parent_path(), ec);
  auto tmp = path;
  tmp += ".tmp";
  {
    // The inner block closes the stream before the rename, as buffered bytes may reach the file
    // only on closing.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = "cannot write " + tmp.string();
      return false;
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      error = "write failed for " + tmp.string();
      return false;
    }
  }
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    error = "cannot replace " + path.string() + ": " + ec.message();
    return false;
  }
  return true;
}

bool WritePacked(const std::filesystem::path& path, std::string_view text, std::string& error) {
  auto bytes = engine::Packed::Pack(text, PackHeader);
  return WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

ReadResult ReadBonusPack(const std::filesystem::path& path) {
  ReadResult r = ReadPacked(path);
  if (!r.ok) return r;
  PlainBonus plain = PlainBonusText(std::move(r.text));
  r.text = std::move(plain.text);
  if (!plain.ok) {
    r.ok = false;
    r.error = "damaged compact bonus pack: " + plain.problems.front();
    // The first problem is quoted and the rest counted: three problems end in "(and 2 more)".
    if (plain.problems.size() > 1) r.error += " (and " + std::to_string(plain.problems.size() - 1) + " more)";
  }
  return r;
}

bool WriteBonusPack(const std::filesystem::path& path, std::string_view plain, std::string& error) {
  CompactBonus compact = CompactBonusText(plain);
  if (!compact.ok) {
    error = path.string() + ": " + compact.error;
    return false;
  }
  if (!WritePacked(path, compact.text, error)) return false;
  // Reads the pack back from disk to prove that compacting and packing lost nothing. The new file
  // has already replaced the old one by then, even if this returns false.
  ReadResult back = ReadBonusPack(path);
  if (!back.ok || back.text != plain) {
    error = path.string() + ": the written pack does not read back the same words";
    return false;
  }
  return true;
}

std::filesystem::path LevelsPath(const std::filesystem::path& assets, const std::string& code) {
  return assets / "Data" / (code + "l");
}
std::filesystem::path BonusPath(const std::filesystem::path& assets, const std::string& code) {
  return assets / "Data" / (code + "b");
}
std::filesystem::path SpecialPath(const std::filesystem::path& assets, const std::string& code) {
  return assets / "Data" / (code + "s");
}
std::filesystem::path LanguagePath(const std::filesystem::path& assets, const std::string& code) {
  return assets / "Language" / (code + "t");
}

}  // namespace tools::content

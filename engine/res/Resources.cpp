/*
 * Finds and reads files below a root folder and builds views from registered templates. Both
 * loaders go through FindFile, which refuses paths that would leave the root and tries the default
 * extensions. The root and the template table are static and shared, so the root must be set
 * before loads that depend on it. A missing file or template gives an empty result, not an
 * exception.
 */
#include "engine/res/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::string& RootDir() {
  static std::string root = "assets";
  return root;
}
std::map<std::string, Resources::PrefabBuilder>& Prefabs() {
  static std::map<std::string, Resources::PrefabBuilder> p;
  return p;
}
// Compares whole path parts: "a..b" passes, while "a/../b" is refused even though it would stay
// inside.
bool SafeRelative(std::string_view path) {
  // Resource paths come from content and configuration: never let them leave the assets folder.
  std::filesystem::path p{std::string(path)};
  if (p.is_absolute()) return false;
  for (auto& part : p)
    if (part == "..") return false;
  return true;
}
}  // namespace

void Resources::SetRoot(std::string assetsDir) { RootDir() = std::move(assetsDir); }
const std::string& Resources::Root() { return RootDir(); }

std::optional<std::string> Resources::FindFile(std::string_view path, std::initializer_list<const char*> extensions) {
  if (path.empty() || !SafeRelative(path)) return std::nullopt;
  // With an error code, a missing or unreadable entry counts as not found instead of throwing.
  std::error_code ec;
  std::string base = RootDir() + "/" + std::string(path);
  if (std::filesystem::is_regular_file(base, ec)) return base;
  // "Data/usl" is tried as it stands, then with the defaults as "Data/usl.txt", "Data/usl.json"
  // and "Data/usl.bytes".
  for (const char* ext : extensions) {
    std::string candidate = base + ext;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

bool Resources::Exists(std::string_view path) { return FindFile(path).has_value(); }

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
  auto file = FindFile(path);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  // One read of the whole file when its size is known (a byte-wise copy costs more than the
  // unpacking); then whatever else the stream still gives (a file that grew, a stream without a size).
  std::vector<std::uint8_t> bytes;
  in.seekg(0, std::ios::end);
  // tellg gives -1 when the stream cannot tell its position, which leads to the branch without a
  // size.
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size > 0 && in) {
    bytes.resize(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    // Cuts the buffer to what was really read: 100 bytes expected and 60 delivered leaves 60,
    // without a tail of zeros.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (in.gcount() < size) return bytes;  // the file shrank while read
  } else {
    // A failed seek leaves error flags set, and reads would then give nothing until they are
    // cleared.
    in.clear();
    in.seekg(0, std::ios::beg);
  }
  bytes.insert(bytes.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return bytes;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto file = FindFile(path);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  // For an empty file this sets the fail flag on ss, but str() still returns an empty string, so
  // the result is empty text and not nullopt.
  ss << in.rdbuf();
  return ss.str();
}

// A second builder for the same path replaces the first.
void Resources::RegisterPrefab(const std::string& path, PrefabBuilder builder) { Prefabs()[path] = std::move(builder); }
bool Resources::HasPrefab(const std::string& path) { return Prefabs().count(path) > 0; }

View* Resources::Instantiate(const std::string& path, View* parent) {
  auto it = Prefabs().find(path);
  if (it == Prefabs().end()) {
    Log::Error("Resources: no view template at " + path);
    return nullptr;
  }
  return it->second(parent);
}

void Resources::ClearPrefabs() { Prefabs().clear(); }

}  // namespace engine

#pragma once
// Resources by path without extension, below the assets folder ("Data/usl", "bg/bgi3",
// "AudioClip/coin"), and view templates (prefabs) registered by path by the scene builders.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class View;

class Resources {
 public:
  static void SetRoot(std::string assetsDir);
  static const std::string& Root();

  // The file for a resource path: the exact name first, then with each extension in turn.
  static std::optional<std::string> FindFile(std::string_view path, std::initializer_list<const char*> extensions = {
                                                                        ".txt", ".json", ".bytes"});
  static bool Exists(std::string_view path);
  static std::optional<std::string> LoadText(std::string_view path);
  static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);

  // Prefabs: a builder makes the template's views under parent and returns the top view.
  using PrefabBuilder = std::function<View*(View* parent)>;
  static void RegisterPrefab(const std::string& path, PrefabBuilder builder);
  static bool HasPrefab(const std::string& path);
  // nullptr with a logged error when no template has that path.
  static View* Instantiate(const std::string& path, View* parent);
  static void ClearPrefabs();
};

}  // namespace engine

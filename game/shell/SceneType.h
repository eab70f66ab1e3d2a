#pragma once
// The five screens that replace one another, plus the shop (never presented by a switch) and the
// "nothing yet" before the first presentation. The values index per-screen tables.

#include <cstdint>

namespace game {

enum class SceneType : std::int32_t {
  Home = 0,
  GamePlay = 1,
  GameComplete = 2,
  LevelSelect = 3,
  ChapterSelect = 4,
  IAP = 5,
  Undefined = 6,
};

inline constexpr int kSceneTypeCount = 7;
// The screens that have a root view of their own (Home to ChapterSelect).
inline constexpr int kScreenCount = 5;

inline constexpr int SceneIndex(SceneType type) { return static_cast<int>(type); }

inline const char* SceneTypeName(SceneType type) {
  switch (type) {
    case SceneType::Home:
      return "Home";
    case SceneType::GamePlay:
      return "GamePlay";
    case SceneType::GameComplete:
      return "GameComplete";
    case SceneType::LevelSelect:
      return "LevelSelect";
    case SceneType::ChapterSelect:
      return "ChapterSelect";
    case SceneType::IAP:
      return "IAP";
    case SceneType::Undefined:
      return "Undefined";
  }
  return "Undefined";
}

}  // namespace game

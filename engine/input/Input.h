#pragma once
// The input model: the primary pointer (mouse or first finger), keys and typed text of this frame.
// The platform (or a test) feeds it before each frame; the world clears the per-frame flags after.

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class Key { Back, Backspace, Enter, Space, Left, Right, Up, Down, F1, F2, F3, F4, F11, F12 };

// The key's name as the runner and logs write it ("back", "backspace", "f11"); NameToKey reads it back.
const char* KeyName(Key key);
bool NameToKey(const std::string& name, Key& out);

class Input {
 public:
  // Primary pointer: pressed this frame / held / released this frame, and position (canvas pixels,
  // y up). Only one finger is tracked.
  static bool GetMouseButtonDown(int button = 0);
  static bool GetMouseButton(int button = 0);
  static bool GetMouseButtonUp(int button = 0);
  static Vec2 mousePosition();
  static int touchCount();
  static bool GetKeyDown(Key key);
  // A component that acted on a key press takes it, so later readers this frame do not see it.
  static void UseKey(Key key);
  // A word is being typed: the keyboard belongs to it (Escape drops it instead of going back).
  static bool TextEntry();
  static void SetTextEntry(bool active);
  // Text typed this frame (UTF-8), for keyboard play.
  static const std::string& inputString();
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);

  // Feeding, from the platform or a test.
  static void PointerDown(Vec2 position);
  static void PointerMove(Vec2 position);
  static void PointerUp(Vec2 position);
  static void PressKey(Key key);
  static void TypeText(const std::string& utf8);
  // Called by the world at the end of every frame.
  static void EndFrame();
  static void Reset();
  // Something arrived since the last frame (used to wake an idle loop).
  static bool HadActivity();
};

}  // namespace engine

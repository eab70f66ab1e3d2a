/*
 * Gathers pointer, key and text events into one shared state that the game polls. Events come in
 * first, the game reads them during the frame, and EndFrame then clears what lasts a single frame.
 * Nothing is locked, so feeding and reading belong on one thread.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {
namespace {
struct KeyNameEntry {
  Key key;
  const char* name;
};
constexpr KeyNameEntry kKeyNames[] = {
    {Key::Back, "back"},   {Key::Backspace, "backspace"},
    {Key::Enter, "enter"}, {Key::Space, "space"},
    {Key::Left, "left"},   {Key::Right, "right"},
    {Key::Up, "up"},       {Key::Down, "down"},
    {Key::F1, "f1"},       {Key::F2, "f2"},
    {Key::F3, "f3"},       {Key::F4, "f4"},
    {Key::F11, "f11"},     {Key::F12, "f12"},
};
struct InputState {
  bool down = false, held = false, up = false;
  // A press and release inside one frame still counts as both.
  bool pendingUp = false;
  Vec2 position;
  std::vector<Key> keys;
  std::string text;
  bool multiTouch = true;
  // Survives EndFrame; HadActivity clears it.
  bool activity = false;
  bool textEntry = false;
};
InputState& S() {
  static InputState s;
  return s;
}
}  // namespace

const char* KeyName(Key key) {
  for (const auto& entry : kKeyNames)
    if (entry.key == key) return entry.name;
  return "?";
}

// Lowers ASCII letters only. When no name matches, out is left untouched.
bool NameToKey(const std::string& name, Key& out) {
  std::string lower = name;
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  // Escape is the desktop's back key; the runner accepts both names.
  if (lower == "escape" || lower == "esc") lower = "back";
  if (lower == "return") lower = "enter";
  for (const auto& entry : kKeyNames)
    if (lower == entry.name) {
      out = entry.key;
      return true;
    }
  return false;
}

bool Input::GetMouseButtonDown(int button) { return button == 0 && S().down; }
bool Input::GetMouseButton(int button) { return button == 0 && S().held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().up; }
Vec2 Input::mousePosition() { return S().position; }
// The frame that reports the release still counts one touch, although held is already false by
// then.
int Input::touchCount() { return S().held || S().up ? 1 : 0; }
bool Input::GetKeyDown(Key key) { return std::find(S().keys.begin(), S().keys.end(), key) != S().keys.end(); }
// Removes every queued copy of the key, so later GetKeyDown calls in this frame answer false.
void Input::UseKey(Key key) { std::erase(S().keys, key); }
bool Input::TextEntry() { return S().textEntry; }
void Input::SetTextEntry(bool active) { S().textEntry = active; }
const std::string& Input::inputString() { return S().text; }
bool Input::multiTouchEnabled() { return S().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { S().multiTouch = enabled; }

void Input::PointerDown(Vec2 position) {
  auto& s = S();
  s.position = position;
  // A second press while held only moves the pointer; it raises no new down.
  if (s.held) return;
  s.down = true;
  s.held = true;
  s.activity = true;
}

void Input::PointerMove(Vec2 position) {
  S().position = position;
  S().activity = true;
}

void Input::PointerUp(Vec2 position) {
  auto& s = S();
  s.position = position;
  s.activity = true;
  // A release without a press is ignored apart from its position and activity.
  if (!s.held) return;
  // down is still set only in the frame of the press. held stays true here, so the game sees a
  // full press before the release.
  if (s.down) {
    s.pendingUp = true;  // released in the same frame it was pressed: report the up next frame
  } else {
    s.up = true;
    s.held = false;
  }
}

void Input::PressKey(Key key) {
  S().keys.push_back(key);
  S().activity = true;
}

void Input::TypeText(const std::string& utf8) {
  S().text += utf8;
  S().activity = true;
}

void Input::EndFrame() {
  auto& s = S();
  s.down = false;
  // The old up must be cleared before a pending one is raised, or the new one would be lost. For a
  // press and release in frame 1, the game sees down and held in frame 1, up alone in frame 2 and
  // nothing in frame 3.
  if (s.up) s.up = false;
  if (s.pendingUp) {
    s.pendingUp = false;
    s.up = true;
    s.held = false;
  }
  s.keys.clear();
  s.text.clear();
}

// Restores the settings too: multi-touch goes back to on and text entry to off.
void Input::Reset() { S() = InputState{}; }

// Reading clears the flag, so each burst of activity is reported to one caller only.
bool Input::HadActivity() {
  bool a = S().activity;
  S().activity = false;
  return a;
}

}  // namespace engine

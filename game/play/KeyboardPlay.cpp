#include "game/play/KeyboardPlay.h"

#include "engine/input/Input.h"
#include "engine/scene/View.h"
#include "game/content/BackgroundControl.h"
#include "game/content/TextCase.h"
#include "game/content/Utf16.h"
#include "game/play/LetterTray.h"
#include "game/play/PickupedLetterHandler.h"
#include "game/play/PlayInputGate.h"
#include "game/play/PlaySounds.h"
#include "game/play/WordGestureReceiver.h"
#include "game/shell/GameEventController.h"
#include "game/shell/KeyboardShortcuts.h"

namespace game {

void KeyboardPlay::OnDisable() {
  _typing = false;
  engine::Input::SetTextEntry(false);
}

void KeyboardPlay::Update() {
  // A pop-up, a guide or a judged word may have cleared the picked letters meanwhile.
  if (auto* picked = PickupedLetterHandler::Instance(); _typing && (!picked || picked->pickupedWords.empty())) {
    _typing = false;
    engine::Input::SetTextEntry(false);
  }
  const std::string& text = engine::Input::inputString();
  if (!text.empty()) TypeText(ToUtf16(text));
  if (engine::Input::GetKeyDown(engine::Key::Backspace)) Backspace();
  if (engine::Input::GetKeyDown(engine::Key::Enter)) Submit();
  // Escape belongs to the typed word while there is one; the back key otherwise.
  if (_typing && engine::Input::GetKeyDown(engine::Key::Back)) {
    engine::Input::UseKey(engine::Key::Back);
    Drop();
  }
}

void KeyboardPlay::TypeText(std::u16string_view text) {
  for (char16_t unit : text) TypeLetter(unit);
}

WordGestureReceiver* KeyboardPlay::NextUnpicked(char16_t upper) {
  auto* tray = LetterTray::Instance();
  if (!tray) return nullptr;
  for (auto* view : tray->letterObjectRectTransforms) {
    auto* letter = view ? view->GetComponent<WordGestureReceiver>() : nullptr;
    if (letter && !letter->didAddToList && view->ActiveInHierarchy() && ToUpperUnit(letter->character) == upper)
      return letter;
  }
  return nullptr;
}

void KeyboardPlay::MoveFingerTo(const WordGestureReceiver* letter) {
  auto* hub = GameEventController::Instance();
  if (!hub || !letter) return;
  const engine::Vec3 p = letter->Point();
  hub->UpdateLastAnchorPoint({p.x, p.y, 1});
}

bool KeyboardPlay::TypeLetter(char16_t letter) {
  auto* hub = GameEventController::Instance();
  // A swipe in progress owns the wheel; the keyboard help card covers it.
  if (!hub || PlayInputGate::Closed() || engine::Input::GetMouseButton(0)) return false;
  if (auto* help = KeyboardShortcuts::Instance(); help && help->Showing()) return false;
  WordGestureReceiver* picked = NextUnpicked(ToUpperUnitIn(letter, BackgroundControl::GetLanguageCodeForFiles()));
  if (!picked) return false;
  // The same steps as pressing on the letter: the pick (word, trace point, sound), then on the
  // first letter the trace's finger end, which then rests on the letter.
  picked->didAddToList = true;
  picked->SelectWord();
  if (!_typing) {
    _typing = true;
    engine::Input::SetTextEntry(true);
    const engine::Vec3 p = picked->Point();
    hub->AddAnchorPoint({p.x, p.y, 1}, true);
  }
  MoveFingerTo(picked);
  return true;
}

bool KeyboardPlay::Backspace() {
  auto* hub = GameEventController::Instance();
  auto* picked = PickupedLetterHandler::Instance();
  if (!_typing || !hub || !picked || picked->pickupedWords.empty() || PlayInputGate::Closed()) return false;
  hub->RemoveAnchorPoint(false);
  if (picked->pickupedWords.empty()) {
    // The last letter went: nothing is typed any more, so the finger end goes too.
    hub->CleanAllAnchorPoints();
    _typing = false;
    engine::Input::SetTextEntry(false);
    return true;
  }
  const auto count = static_cast<int>(picked->pickupedWords.size());
  playsounds::Effect("slide" + std::to_string(count));
  MoveFingerTo(picked->pickupedWords.back());
  return true;
}

bool KeyboardPlay::Submit() {
  auto* hub = GameEventController::Instance();
  if (!_typing || !hub || PlayInputGate::Closed()) return false;
  _typing = false;
  engine::Input::SetTextEntry(false);
  hub->FingerLeftScreen();
  return true;
}

bool KeyboardPlay::Drop() {
  auto* hub = GameEventController::Instance();
  auto* picked = PickupedLetterHandler::Instance();
  if (!_typing || !hub) return false;
  _typing = false;
  engine::Input::SetTextEntry(false);
  // Taken back one by one, last first, as the trace and the picked list expect; no sound.
  while (picked && !picked->pickupedWords.empty()) {
    const std::size_t before = picked->pickupedWords.size();
    hub->RemoveAnchorPoint(false);
    if (picked->pickupedWords.size() == before) break;
  }
  hub->CleanAllAnchorPoints();
  return true;
}

void KeyboardPlay::PointerTakesOver() {
  if (auto* keyboard = Instance(); keyboard && keyboard->_typing) keyboard->Drop();
}

}  // namespace game

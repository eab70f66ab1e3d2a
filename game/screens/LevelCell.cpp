/*
 * Draws one level's state and answers its tap. Bind stores the number and state that Tap later
 * acts on, so a cell must be bound again whenever the player's progress changes; until its first
 * Bind it counts as locked.
 */
#include "game/screens/LevelCell.h"

#include <string>

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundKey.h"
#include "game/audio/SoundManager.h"
#include "game/screens/LevelReplay.h"
#include "game/screens/SceneFlow.h"
#include "game/screens/ThemeColors.h"

namespace game {

void LevelCell::Awake() {
  if (button) button->onClick.Add(this, &LevelCell::Tap);
}

void LevelCell::Bind(int number, ChapterInfo::State s, engine::Color theme) {
  level = number;
  state = s;
  const bool done = s == ChapterInfo::State::Finished;
  const bool next = s == ChapterInfo::State::Current;
  const engine::Color readable = ThemeColors::Readable(theme);
  if (numberText) {
    numberText->SetText(s == ChapterInfo::State::Locked ? "" : std::to_string(number));
    numberText->SetColor(done ? readable : engine::Color::White());
  }
  // The disc and the number swap colours: a finished level has a readable theme number on white,
  // the next one a white number on the theme colour.
  if (disc) disc->SetColor(done ? engine::Color::White() : next ? readable : engine::Color{0.06f, 0.07f, 0.12f, 0.38f});
  if (checkBadge) checkBadge->SetActive(done);
  if (checkDisc) checkDisc->SetColor(readable);
  if (lockIcon) lockIcon->SetActive(s == ChapterInfo::State::Locked);
  if (ring) ring->SetActive(next);
  if (ringImage) ringImage->SetColor(engine::Color::White());
}

void LevelCell::Tap() {
  if (state == ChapterInfo::State::Locked) {
    engine::View* v = GetView();
    // While a shake is still running, further taps start no new one.
    if (!engine::Tweens::IsTweening(v)) engine::Tweens::PunchAnchorPos(v, {18, 0}, 0.35f, 8, 0.6f);
    return;
  }
  // The level must be made current before the switch, which is given no level number itself.
  if (!LevelReplay::StartLevel(level)) return;
  if (auto* sound = SoundManager::Instance()) sound->PlayUIAudio(SoundKey::play);
  flow::SwitchToPlayGameScene();
}

}  // namespace game

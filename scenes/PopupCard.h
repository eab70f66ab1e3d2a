#pragma once
// The frame of a pop-up page: a full-screen root (built inactive) with a dimming layer that takes
// every tap (starting clear: the page fades it), a white card with a soft shadow, and two cues
// whose activation plays the card's entrance (it pops in from nothing) and exit (it shrinks).

#include <string>

#include "engine/core/Math.h"

namespace engine {
class Image;
class View;
}  // namespace engine

namespace scenes {

struct PopupCard {
  engine::View* root = nullptr;
  engine::Image* shade = nullptr;
  engine::View* card = nullptr;
  engine::View* appear = nullptr;
  engine::View* disappear = nullptr;
};

inline constexpr float kPopupShadeAlpha = 0.7f;

// A cue under `parent` that, when shown, pops `card` in from nothing (entrance) or shrinks it away.
engine::View* MakePopupCue(const std::string& name, engine::View* parent, engine::View* card, bool entrance);

PopupCard MakePopupCard(engine::View* parent, const std::string& name, engine::Vec2 size, engine::Vec2 position);

}  // namespace scenes

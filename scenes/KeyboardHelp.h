#pragma once
// The keyboard help card of the desktop game: a dimmed screen with a card listing the shortcuts,
// and the component that answers them (game::KeyboardShortcuts).

namespace engine {
class View;
}

namespace scenes {

// Builds the shortcuts' view under parent (drawn above the pop-ups); returns it.
engine::View* BuildKeyboardHelp(engine::View* parent);

}  // namespace scenes

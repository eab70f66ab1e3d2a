#pragma once
// Shared look of the screens, for every scene builder: the palette, and small makers for views,
// pictures, shapes, labels, pills and round icon buttons on the 1080 x 1920 reference canvas.
//
//   View* card = scenes::theme::Node("Card", parent, {0.5f, 1}, {0, -300}, {900, 220});
//   scenes::theme::RoundedPanel(card, scenes::theme::kPanelDark, 40);
//   auto pill = scenes::theme::MakePill(parent, "Next", {0.5f, 0}, {0, 300}, {620, 170});
//   pill.button->onClick.Add(view, &game::CompleteGameView::Continue);
//
// Texts are white with a soft dark outline on the chapter pictures, dark ink on white pills.

#include <string>

#include "engine/core/Math.h"
#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"

namespace scenes::theme {

inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kInk{0.13f, 0.14f, 0.21f, 1};          // text on white
inline constexpr engine::Color kInkSoft{0.13f, 0.14f, 0.21f, 0.55f};  // secondary text on white
inline constexpr engine::Color kTextShadow{0, 0, 0, 0.35f};           // outline of white text
inline constexpr engine::Color kShade{0, 0, 0, 0.28f};                // dark glass under white text
inline constexpr engine::Color kPanelDark{0.06f, 0.07f, 0.12f, 0.42f};
inline constexpr engine::Color kPanelLight{1, 1, 1, 0.94f};
inline constexpr engine::Color kCardPaper{0.98f, 0.97f, 0.94f, 1};  // the warm white of pop-up cards
inline constexpr engine::Color kDropShadow{0, 0, 0, 0.22f};
inline constexpr engine::Color kTrack{1, 1, 1, 0.28f};  // empty part of a bar on dark glass
inline constexpr engine::Color kTrackOnWhite{0.13f, 0.14f, 0.21f, 0.12f};
inline constexpr engine::Color kGold{1.0f, 0.76f, 0.16f, 1};
inline constexpr engine::Color kLocked{0.55f, 0.57f, 0.63f, 1};

// The theme colour made darker (t from 0 to 1), for text and rims on white.
engine::Color Deeper(engine::Color c, float t = 0.25f);

// A view with point anchors at anchor, placed at position, of size.
engine::View* Node(const std::string& name, engine::View* parent, engine::Vec2 anchor, engine::Vec2 position,
                   engine::Vec2 size);
// A view that fills its parent, less the insets.
engine::View* Fill(const std::string& name, engine::View* parent, float left = 0, float bottom = 0, float right = 0,
                   float top = 0);

engine::Image* Picture(engine::View* v, const std::string& sprite, engine::Color color = kWhite, bool raycast = false);
engine::Image* Shape(engine::View* v, engine::ImageShape shape, engine::Color color, bool raycast = false);
engine::Image* RoundedPanel(engine::View* v, engine::Color color, float radius, bool raycast = false);
// A soft shadow under a rounded view: a darker copy of its shape, a little lower.
engine::View* DropShadow(engine::View* v, float radius, float drop = 10, engine::Color color = kDropShadow);

// A label filling its view.
engine::Text* Label(engine::View* v, int size, engine::Color color = kWhite, bool bold = true,
                    engine::Color outline = kTextShadow);

// Its own drawing order (above or below its parent's).
engine::Canvas* OwnLayer(engine::View* v, int order);

struct Pill {
  engine::View* view = nullptr;  // the button (the tappable body)
  engine::Button* button = nullptr;
  engine::Image* body = nullptr;
  engine::View* icon = nullptr;  // the round badge with the icon, when one was asked for
  engine::Image* iconDisc = nullptr;
  engine::View* labelView = nullptr;
  engine::Text* label = nullptr;
};
// A rounded pill button with a drop shadow and press feedback; with icon, a round badge in
// iconColour at its left holds the white icon and the label moves right of it.
Pill MakePill(engine::View* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 position,
              engine::Vec2 size, engine::Color bodyColor = kWhite, engine::Color textColor = kInk,
              const std::string& icon = "", engine::Color iconColor = kGold, int fontSize = 64);

// A round icon button on dark glass.
struct RoundButton {
  engine::View* view = nullptr;
  engine::Button* button = nullptr;
  engine::Image* disc = nullptr;
  engine::Image* icon = nullptr;
};
RoundButton MakeRoundButton(engine::View* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 position,
                            float size, const std::string& icon, engine::Color disc = kShade);

// A horizontal bar: track plus a left-to-right fill image (returned), both rounded.
engine::Image* MakeBar(engine::View* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 position,
                       engine::Vec2 size, engine::Color track, engine::Color fill);

// The root of a screen: stretched over the canvas, with its own drawing layer (order 0 while
// hidden) and a fade group starting clear; the screen's controller turns both up when it shows.
struct ScreenRoot {
  engine::View* view = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::CanvasGroup* group = nullptr;
};
ScreenRoot MakeScreenRoot(engine::View* canvas, const std::string& name);

}  // namespace scenes::theme

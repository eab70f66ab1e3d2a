/*
 * Builds the frame of a pop-up page and leaves showing it to the caller. MakePopupCard makes the
 * root, shade and card, then calls MakePopupCue once for the entrance and once for the exit. The
 * cues hang beside the card and only scale it; fading the shade and switching the page on or off
 * are not their work.
 */
#include "scenes/PopupCard.h"

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "game/ui/GUISequenceAnimations.h"
#include "scenes/Theme.h"

namespace scenes {
namespace {

namespace t = theme;
using engine::View;

}  // namespace

View* MakePopupCue(const std::string& name, View* parent, View* card, bool entrance) {
  View* cue = View::Create(name, parent);
  cue->SetActive(false);
  if (entrance) {
    auto* in = cue->AddComponent<game::GUINodeScaleSequenceAnimation>();
    in->self = card;
    in->startFromZero = true;
    in->PlayOnEnable = true;
    in->allSequence = {{{1.04f, 1.04f, 1}, 0.22f}, {{1, 1, 1}, 0.1f}};
  } else {
    auto* out = cue->AddComponent<game::GUIScaleSequenceAnimation>();
    out->self = card;
    out->PlayOnEnable = true;
    // Ends at 0.85, not at zero, so the card stays visible until the page is hidden; the next
    // entrance starts from zero again.
    out->allSequence = {{{0.85f, 0.85f, 1}, 0.25f}};
  }
  return cue;
}

PopupCard MakePopupCard(View* parent, const std::string& name, engine::Vec2 size, engine::Vec2 position) {
  PopupCard out;
  View* root = t::Fill(name, parent);
  root->SetActive(false);
  root->AddComponent<engine::CanvasGroup>();
  out.root = root;
  out.shade = t::Shape(t::Fill("Shadow", root), engine::ImageShape::Rect, {0.02f, 0.03f, 0.06f, 0}, true);
  View* card = t::Node("Card", root, {0.5f, 0.5f}, position, size);
  t::DropShadow(card, 48);
  t::RoundedPanel(card, t::kCardPaper, 48, true);
  out.card = card;
  out.appear = MakePopupCue("Appear", root, card, true);
  out.disappear = MakePopupCue("Disappear", root, card, false);
  return out;
}

}  // namespace scenes

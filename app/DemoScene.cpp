/*
 * Builds a playable letter wheel in code and runs its swipe. BuildDemo makes the views and hands
 * the controller pointers to the ones it writes to. Pointer events reach a DemoLetter, which
 * passes itself to the shared DemoController; that keeps the ordered list of picked letters and
 * redraws the word and the trace from it. On release the word moves to the answer cells and the
 * list is emptied.
 */
#include "app/DemoScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/draw/Drawables.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/res/Resources.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "platform/sdl/ReferenceCanvas.h"

namespace app {
namespace {

using engine::Color;
using engine::Vec2;
using engine::View;

const std::string kLetters = "GLYPH";
const Color kTheme = Color::FromBytes(0x06, 0xb2, 0x2d);  // the first chapter's colour
const Color kInk = Color::FromBytes(0x33, 0x33, 0x44);
constexpr float kTraySize = 700;
constexpr float kLetterSize = 176;

class DemoController;

// One letter of the wheel: pressing on it or sliding onto it during a swipe picks it.
class DemoLetter : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerEnterHandler {
 public:
  DemoLetter(DemoController* controller, char letter) : controller_(controller), letter_(letter) {}
  void OnPointerDown(const engine::PointerEventData&) override;
  void OnPointerEnter(const engine::PointerEventData&) override;
  char Letter() const { return letter_; }
  // Finds its two child views by name without checking the result, so BuildDemo must give each
  // letter a "Highlight" and a "Label".
  void SetPicked(bool picked) {
    GetView()->Find("Highlight")->SetActive(picked);
    GetView()->Find("Label")->GetComponent<engine::Text>()->SetColor(picked ? Color::White() : kInk);
  }

 private:
  DemoController* controller_;
  char letter_;
};

// The swipe: picked letters, the trace line through them to the finger, and the word on release.
class DemoController : public engine::Component {
 public:
  // BuildDemo sets these pointers before it returns. The swipe code uses them without a null
  // check, so each must be set before the first pointer event.
  View* letterLayer = nullptr;
  engine::LineRenderer* line = nullptr;
  engine::Text* word = nullptr;
  std::vector<engine::Text*> cells;

  void Start() override {
    sound_ = GetView()->AddComponent<engine::AudioSource>();
    click_ = engine::AudioBackend::Get().Load("AudioClip/click");
    // The second clip is a fallback. When neither loads, click_ stays null and the swipe runs
    // silently.
    if (!click_) click_ = engine::AudioBackend::Get().Load("AudioClip/slide1");
  }

  void Update() override {
    if (engine::Input::GetMouseButtonDown(0)) pressed_ = true;  // a swipe may start beside the letters
    // While the button is held the last point follows the finger, so the trace is redrawn even
    // when no letter changes.
    if (pressed_ && engine::Input::GetMouseButton(0)) Redraw();
    if (pressed_ && engine::Input::GetMouseButtonUp(0)) Release();
  }

  // pressed_ must be set before Enter, which ignores letters touched while no swipe is under way,
  // such as by a hovering mouse.
  void Press(DemoLetter* letter) {
    pressed_ = true;
    Enter(letter);
  }

  // A letter is in picked_ at most once, so an enter event that follows the press on the same
  // letter changes nothing. With G, L, Y picked, entering L drops Y, because index 1 + 2 equals
  // the size 3; entering G does nothing.
  void Enter(DemoLetter* letter) {
    if (!pressed_) return;
    for (std::size_t i = 0; i < picked_.size(); ++i) {
      if (picked_[i] != letter) continue;
      // Sliding back onto the letter before the last one takes the last one back.
      if (i + 2 == picked_.size()) {
        picked_.back()->SetPicked(false);
        picked_.pop_back();
        Changed();
      }
      return;
    }
    picked_.push_back(letter);
    letter->SetPicked(true);
    Changed();
  }

 private:
  void Changed() {
    if (click_) sound_->PlayOneShot(click_);
    std::string text;
    for (auto* l : picked_) text += l->Letter();
    word->SetText(text);
    Redraw();
  }

  // All points are in the space of the Letters view: the picked letters are its children, and the
  // finger's position is converted to it. With no letter picked the list stays empty, so a swipe
  // that starts beside the wheel draws no line until it reaches a letter.
  void Redraw() {
    std::vector<engine::Vec3> points;
    for (auto* l : picked_) points.push_back(l->GetView()->LocalPosition());
    if (!points.empty()) points.push_back(letterLayer->WorldToLocal(engine::Input::mousePosition()));
    // Leaves the line alone when neither the letters nor the finger moved since the last call.
    if (points != line->positions()) line->SetPositions(points);
  }

  void Release() {
    pressed_ = false;
    std::string text;
    for (auto* l : picked_) {
      text += l->Letter();
      l->SetPicked(false);
    }
    picked_.clear();
    // A swipe that picked nothing keeps the previous word in the cells. Otherwise each cell is
    // rewritten, so "GLY" fills three and blanks the last two.
    if (!text.empty())
      for (std::size_t i = 0; i < cells.size(); ++i) cells[i]->SetText(i < text.size() ? std::string(1, text[i]) : "");
    word->SetText("");
    line->SetPositions({});
  }

  bool pressed_ = false;
  std::vector<DemoLetter*> picked_;
  engine::AudioSource* sound_ = nullptr;
  std::shared_ptr<engine::AudioClip> click_;
};

void DemoLetter::OnPointerDown(const engine::PointerEventData&) { controller_->Press(this); }
void DemoLetter::OnPointerEnter(const engine::PointerEventData&) { controller_->Enter(this); }

// Keeps the background covering the whole window, bars included.
class Backdrop : public engine::Component {
 public:
  void LateUpdate() override {
    const Vec2 screen = engine::World::Current()->ScreenSize();
    // Works only when the window size changed. The starting value of -1, -1 matches no real size,
    // so the first call does the fit.
    if (screen == fitted_) return;
    fitted_ = screen;
    // The size is given in canvas units, so the cover scale is divided by the scale of the fitted
    // canvas. When both are equal the factor is 1 and the backdrop has the plain reference size.
    const float k = platform::ReferenceCoverScale(screen) / platform::ReferenceScale(screen);
    GetView()->SetSizeDelta(platform::kReferenceSize * k);
  }

 private:
  Vec2 fitted_{-1, -1};
};

View* MakeText(const std::string& name, View* parent, Vec2 size, int fontSize, Color color) {
  View* v = View::Create(name, parent);
  v->SetSizeDelta(size);
  auto* t = v->AddComponent<engine::Text>();
  t->SetFontSize(fontSize);
  t->SetBold(true);
  t->SetColor(color);
  return v;
}

void BuildBackground(View* root) {
  View* bg = View::Create("Background", root);
  bg->AddComponent<Backdrop>();
  if (engine::Resources::FindFile("bg/bgi0", {".webp", ".png", ".jpg"})) {
    bg->AddComponent<engine::Image>()->SetPicture("bg/bgi0");
    return;
  }
  // No picture yet: a vertical gradient of thin bands.
  const Color top = Color::FromBytes(0x1d, 0x5c, 0x7a), bottom = Color::FromBytes(0x4a, 0x2f, 0x6b);
  constexpr int kBands = 48;
  for (int i = 0; i < kBands; ++i) {
    View* band = View::Create("Band", bg);
    // Each band takes 1/48 of the height and the full width through its anchors, so the gradient
    // stretches with the backdrop.
    band->SetAnchors({0, static_cast<float>(i) / kBands}, {1, static_cast<float>(i + 1) / kBands});
    band->SetSizeDelta({0, 1});  // a pixel of overlap hides the seams
    // The half step samples the colour at the middle of the band: band 0 uses 0.5/48 and band 47
    // uses 47.5/48.
    band->AddComponent<engine::Image>()->SetColor(Color::Lerp(bottom, top, (static_cast<float>(i) + 0.5f) / kBands));
  }
}

void BuildDemo(engine::World& world) {
  View* root = world.CreateRoot("Demo");
  root->AddComponent<engine::Canvas>();
  root->AddComponent<platform::ReferenceCanvasFitter>();
  platform::FitReferenceCanvas(root, world.ScreenSize());
  auto* controller = root->AddComponent<DemoController>();
  BuildBackground(root);

  View* title = MakeText("Title", root, {900, 140}, 88, Color::White());
  title->SetAnchoredPosition({0, 780});
  title->GetComponent<engine::Text>()->SetText("GLYPHORA");

  // The answer row: five rounded cells.
  constexpr float kCell = 150, kGap = 20;
  for (int i = 0; i < 5; ++i) {
    View* cell = View::Create("Cell" + std::to_string(i), root);
    cell->SetSizeDelta({kCell, kCell});
    // Centres the row on cell 2: the steps of 170 put the cells at -340, -170, 0, 170 and 340.
    cell->SetAnchoredPosition({(static_cast<float>(i) - 2) * (kCell + kGap), 480});
    auto* img = cell->AddComponent<engine::Image>();
    img->SetShape(engine::ImageShape::RoundedRect);
    img->SetCornerRadius(28);
    img->SetColor({1, 1, 1, 0.92f});
    View* label = MakeText("Label", cell, {kCell, kCell}, 100, kInk);
    controller->cells.push_back(label->GetComponent<engine::Text>());
  }

  View* word = MakeText("Word", root, {900, 150}, 110, Color::White());
  word->SetAnchoredPosition({0, 180});
  auto* wordText = word->GetComponent<engine::Text>();
  wordText->SetOutlineColor({0, 0, 0, 0.35f});
  controller->word = wordText;

  // The wheel: a tray, the trace line under the letters, the letters on a circle.
  View* tray = View::Create("Tray", root);
  tray->SetSizeDelta({kTraySize, kTraySize});
  tray->SetAnchoredPosition({0, -420});
  auto* trayImg = tray->AddComponent<engine::Image>();
  trayImg->SetShape(engine::ImageShape::Circle);
  trayImg->SetColor({1, 1, 1, 0.88f});
  // The tray is decoration, so it must not take the pointer from the letters.
  trayImg->SetRaycastTarget(false);
  View* letters = View::Create("Letters", tray);
  letters->SetSizeDelta({kTraySize, kTraySize});
  controller->letterLayer = letters;
  // Created before the letters in the same parent, which is the order that keeps the line beneath
  // them.
  View* trace = View::Create("Trace", letters);
  auto* line = trace->AddComponent<engine::LineRenderer>();
  line->SetWidth(34);
  line->SetColor(kTheme);
  controller->line = line;

  // Half of 700 - 176 is 262. A letter reaches 88 further out, to 350, which is exactly the edge
  // of the tray.
  const float radius = (kTraySize - kLetterSize) * 0.5f;
  for (std::size_t i = 0; i < kLetters.size(); ++i) {
    const float theta = static_cast<float>(i) * 2 * 3.14159265f / static_cast<float>(kLetters.size());
    View* letter = View::Create(std::string("Letter") + kLetters[i], letters);
    letter->SetSizeDelta({kLetterSize, kLetterSize});
    // Letter 0 sits at the top, and the minus sign sends the next ones round to the left: letter
    // 1, at 72 degrees, lands near (-249, 81).
    letter->SetAnchoredPosition(Vec2{-std::sin(theta), std::cos(theta)} * radius);
    letter->AddComponent<engine::HitShape>()->SetKind(engine::HitShapeKind::Circle);
    letter->AddComponent<DemoLetter>(controller, kLetters[i]);
    View* highlight = View::Create("Highlight", letter);
    highlight->SetSizeDelta({kLetterSize - 16, kLetterSize - 16});
    auto* hi = highlight->AddComponent<engine::Image>();
    hi->SetShape(engine::ImageShape::Circle);
    hi->SetColor(kTheme);
    // The letter's own circular HitShape takes the pointer, so the highlight on top of it stays
    // out of hit tests.
    hi->SetRaycastTarget(false);
    highlight->SetActive(false);
    MakeText("Label", letter, {kLetterSize, kLetterSize}, 110, kInk)
        ->GetComponent<engine::Text>()
        ->SetText(std::string(1, kLetters[i]));
  }
}

}  // namespace

void RegisterDemoScene(engine::World& world) { world.RegisterScene("Demo", BuildDemo); }

}  // namespace app

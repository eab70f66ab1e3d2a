/*
 * Drives the pointer through engine::Input and checks which views hear about it. Input calls queue
 * up, and world.Step() plays them out, so each gesture is an Input call followed by a frame. The
 * first test records handler calls in a shared list, the second counts clicks on a button under
 * various covers and groups, and the last reads the button flags from a component's Update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/draw/Drawables.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"

namespace {

// Shared by the Letter components in this file, so a test that reads it clears it first.
std::vector<std::string> events;

class Letter : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerEnterHandler {
 public:
  void OnPointerDown(const engine::PointerEventData&) override { events.push_back("down:" + GetView()->Name()); }
  void OnPointerEnter(const engine::PointerEventData&) override { events.push_back("enter:" + GetView()->Name()); }
};

// The rect is 100 x 100 and the hit shape is a circle, so points near the rect's corners miss
// although they lie inside the square.
engine::View* MakeLetter(engine::View* parent, const std::string& name, engine::Vec2 at) {
  auto* v = engine::View::Create(name, parent);
  v->SetSizeDelta({100, 100});
  v->SetAnchoredPosition(at);
  auto* hit = v->AddComponent<engine::HitShape>();
  hit->SetKind(engine::HitShapeKind::Circle);
  v->AddComponent<Letter>();
  return v;
}

TEST(PointerEvents, PressEnterOverCirclesInOrder) {
  events.clear();
  engine::World world;
  auto* canvas = world.CreateRoot("Canvas");
  canvas->Stretch();
  MakeLetter(canvas, "A", {-200, 0});
  MakeLetter(canvas, "B", {0, 0});
  const engine::Vec2 centre{540, 960};
  engine::Input::PointerDown(centre + engine::Vec2{-200, 0});
  world.Step();
  engine::Input::PointerMove(centre + engine::Vec2{-100, 0});  // between the circles
  world.Step();
  // The offset (-30, 30) is about 42 from the middle, within the radius of 50.
  engine::Input::PointerMove(centre + engine::Vec2{-30, 30});  // inside B's square and circle
  world.Step();
  // The offset (48, 48) is about 68 from the middle, so the pointer leaves B here and the move
  // back to the centre enters it a second time.
  engine::Input::PointerMove(centre + engine::Vec2{48, 48});  // B's square corner, outside its circle
  world.Step();
  engine::Input::PointerMove(centre);
  world.Step();
  engine::Input::PointerUp(centre);
  world.Step();
  EXPECT_EQ(events, (std::vector<std::string>{"enter:A", "down:A", "enter:B", "enter:B"}));
}

TEST(PointerEvents, ButtonClickAndBlockingGroups) {
  engine::World world;
  auto* canvas = world.CreateRoot("Canvas");
  canvas->Stretch();
  auto* btnView = engine::View::Create("Hint", canvas);
  btnView->SetSizeDelta({200, 200});
  btnView->AddComponent<engine::Image>();
  auto* button = btnView->AddComponent<engine::Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  const engine::Vec2 centre{540, 960};

  // Press and release get a frame each, and the click is counted by the time the second frame
  // ends.
  auto tap = [&](engine::Vec2 down, engine::Vec2 up) {
    engine::Input::PointerDown(down);
    world.Step();
    engine::Input::PointerUp(up);
    world.Step();
  };
  tap(centre, centre);
  EXPECT_EQ(clicks, 1);
  tap(centre, centre + engine::Vec2{400, 0});  // released elsewhere: no click
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(engine::PointerEvents::Raycast(world, centre) == btnView);

  // A cover drawn later takes the pointer; a group that does not block lets it through.
  auto* cover = engine::View::Create("Cover", canvas);
  cover->Stretch();
  // A fully transparent image still takes the pointer, so the button below gets no click.
  cover->AddComponent<engine::Image>()->SetColor(engine::Color::Clear());
  tap(centre, centre);
  EXPECT_EQ(clicks, 1);
  cover->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
  tap(centre, centre);
  EXPECT_EQ(clicks, 2);

  // Non-interactable buttons and groups ignore taps.
  button->SetInteractable(false);
  tap(centre, centre);
  EXPECT_EQ(clicks, 2);
  button->SetInteractable(true);
  // The button itself is interactable again, so this time only the group holds the tap back.
  btnView->AddComponent<engine::CanvasGroup>()->SetInteractable(false);
  tap(centre, centre);
  EXPECT_EQ(clicks, 2);
}

TEST(Input, PressAndReleaseInOneFrameCountBoth) {
  engine::World world;
  engine::Input::PointerDown({10, 10});
  engine::Input::PointerUp({10, 10});
  bool sawDown = false, sawUp = false;
  for (int i = 0; i < 3; ++i) {
    // These frames use up the first press and release before the watcher exists, so it sees only
    // the second pair.
    world.Step();
  }
  engine::Input::PointerDown({10, 10});
  engine::Input::PointerUp({10, 10});
  // The frame sees the press, the next frame the release.
  struct Watch : engine::Component {
    bool* d;
    bool* u;
    void Update() override {
      *d = *d || engine::Input::GetMouseButtonDown(0);
      *u = *u || engine::Input::GetMouseButtonUp(0);
    }
  };
  auto* w = world.CreateRoot("w")->AddComponent<Watch>();
  // Both pointers start out unset and Update writes through them, so they must be filled in before
  // the next Step.
  w->d = &sawDown;
  w->u = &sawUp;
  world.Step();  // Start
  EXPECT_TRUE(sawDown);
  EXPECT_FALSE(sawUp);
  world.Step();
  EXPECT_TRUE(sawUp);
}

}  // namespace

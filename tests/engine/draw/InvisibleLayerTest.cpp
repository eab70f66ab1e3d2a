#include <gtest/gtest.h>

#include "engine/draw/DrawList.h"
#include "engine/draw/Drawables.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"

namespace {

bool Listed(const engine::World& world, const engine::View* view) {
  for (const auto& item : engine::BuildDrawList(world))
    if (item.view == view) return true;
  return false;
}

// A pop-up page behind another is put on the layer "Invisible": it and everything on it neither
// draws nor takes the pointer, and comes back as it was on the layer "UI".
TEST(InvisibleLayer, AViewOnItAndItsSubtreeNeitherDrawNorTakeThePointer) {
  engine::World world;
  auto* canvas = world.CreateRoot("Canvas");
  canvas->Stretch();
  auto* page = engine::View::Create("Page", canvas);
  page->Stretch();
  auto* button = engine::View::Create("Button", page);
  button->SetSizeDelta({200, 200});
  button->AddComponent<engine::Image>();
  const engine::Vec2 centre{540, 960};
  ASSERT_EQ(engine::PointerEvents::Raycast(world, centre), button);

  page->SetLayer(engine::kInvisibleLayer);
  EXPECT_FALSE(Listed(world, page));
  EXPECT_FALSE(Listed(world, button));
  EXPECT_EQ(engine::PointerEvents::Raycast(world, centre), nullptr);
  EXPECT_TRUE(Listed(world, canvas));

  page->SetLayer(5);
  EXPECT_TRUE(Listed(world, button));
  EXPECT_EQ(engine::PointerEvents::Raycast(world, centre), button);
}

}  // namespace

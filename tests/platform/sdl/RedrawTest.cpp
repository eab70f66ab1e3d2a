// What the window draws again and from what: a frame only when something drawn changed, only the
// changed region where the target keeps its pixels, and large pictures from a copy at the drawn
// size.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/draw/Drawables.h"
#include "engine/res/Resources.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/SdlRenderer.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::View;

// A world and an offscreen canvas of the same size, under a root view that fills it. The root is
// owned by the world, and both live as long as the scene.
struct Scene {
  explicit Scene(Vec2 size = {200, 100}) : canvas(size) {
    world.SetScreenSize(size);
    root = world.CreateRoot("Root");
    root->AddComponent<engine::Canvas>();
    root->Stretch();
    canvas.SetClearColor(Color::Black());
  }
  // Both anchors sit in the root's lower-left corner, so `at` is the shape's centre in canvas
  // pixels with y up: {100, 50} with size {200, 100} covers the default canvas exactly.
  engine::Image* Shape(engine::ImageShape shape, Vec2 at, Vec2 size, Color color) {
    View* v = View::Create("Shape", root);
    v->SetAnchors({0, 0}, {0, 0});
    v->SetSizeDelta(size);
    v->SetAnchoredPosition(at);
    auto* img = v->AddComponent<engine::Image>();
    img->SetShape(shape);
    img->SetColor(color);
    return img;
  }
  engine::Text* Label(const std::string& text, Vec2 at) {
    View* v = View::Create("Label", root);
    v->SetAnchors({0, 0}, {0, 0});
    v->SetSizeDelta({80, 30});
    v->SetAnchoredPosition(at);
    auto* t = v->AddComponent<engine::Text>();
    t->SetText(text);
    t->SetFontSize(20);
    t->SetColor(Color::White());
    return t;
  }
  platform::SdlRenderer& Drawer() { return canvas.Renderer(); }
  engine::World world;
  platform::Offscreen canvas;
  View* root = nullptr;
};

// Copies the whole canvas row by row, so that two canvases of one size can be compared pixel for
// pixel in a single check.
std::vector<std::array<std::uint8_t, 4>> Pixels(const platform::Offscreen& c) {
  std::vector<std::array<std::uint8_t, 4>> out;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) out.push_back(c.Pixel(x, y));
  return out;
}

TEST(Redraw, OnlyADrawnChangeCallsForAFrame) {
  Scene s;
  ASSERT_TRUE(s.canvas.Ok());
  auto* img = s.Shape(engine::ImageShape::RoundedRect, {60, 50}, {40, 30}, {1, 0, 0, 1});
  auto* label = s.Label("Play", {140, 50});
  // Changed compares the world with what was last rendered, so it stays true until the first
  // Render.
  EXPECT_TRUE(s.Drawer().Changed(s.world));  // nothing drawn yet
  s.canvas.Render(s.world);
  EXPECT_FALSE(s.Drawer().Changed(s.world));

  struct Case {
    const char* what;
    std::function<void()> change;
    bool shows;
  };
  // The cases run in order on the same scene and build on each other; each is measured against the
  // frame rendered after the case before it.
  const std::vector<Case> cases{
      {"same colour set again",
       [&] {
         img->SetColor({1, 0, 0, 1});
       },
       false},
      {"a tenth of a pixel",
       [&] {
         // The stored position does change here, from 60 to 60.1, but by too little to count as a
         // visible change.
         img->GetView()->SetAnchoredPosition({60.1f, 50});
       },
       false},
      {"two pixels",
       [&] {
         img->GetView()->SetAnchoredPosition({62, 50});
       },
       true},
      {"colour",
       [&] {
         img->SetColor({0, 1, 0, 1});
       },
       true},
      {"scale",
       [&] {
         img->GetView()->SetLocalScale({1.1f, 1.1f, 1});
       },
       true},
      {"text", [&] { label->SetText("Stop"); }, true},
      {"hidden", [&] { img->GetView()->SetActive(false); }, true},
  };
  for (const Case& c : cases) {
    c.change();
    // Asked before Render, because rendering makes the current state the new reference.
    EXPECT_EQ(s.Drawer().Changed(s.world), c.shows) << c.what;
    s.canvas.Render(s.world);
    EXPECT_FALSE(s.Drawer().Changed(s.world)) << c.what;
  }
}

TEST(Redraw, PartialFrameRedrawsTheChangedRegionToTheSamePixels) {
  // One canvas keeps its pixels and draws only what changed; the other draws everything each time.
  Scene partial({200, 100}), whole({200, 100});
  ASSERT_TRUE(partial.canvas.Ok() && whole.canvas.Ok());
  partial.Drawer().SetPartialRedraw(true);
  std::vector<engine::Image*> moving;
  for (Scene* s : {&partial, &whole}) {
    // The backdrop fills the canvas and the circle is half transparent. A partial frame therefore
    // has to repaint every layer inside its region: blending the circle again over its own old
    // pixels would make it brighter than in the full drawing.
    s->Shape(engine::ImageShape::Rect, {100, 50}, {200, 100}, {0.2f, 0.3f, 0.4f, 1});  // a backdrop
    s->Shape(engine::ImageShape::Circle, {150, 30}, {30, 30}, {1, 1, 0, 0.5f});
    s->Label("Hello", {50, 80});
    // Added last, so it passes in front of the circle. One image per scene is kept, and both get
    // the same moves.
    moving.push_back(s->Shape(engine::ImageShape::RoundedRect, {40, 30}, {40, 20}, {1, 0, 0, 1}));
    s->canvas.Render(s->world);
  }
  EXPECT_EQ(partial.Drawer().LastDrawnRegion().w, 200);  // the first frame is whole

  struct Step {
    Vec2 to;
    float scale;
  };
  // The second step jumps and grows at once: the shape leaves x 20 to 40 high at 40..80 and
  // arrives at 114..166, over the circle. The old place has to be cleared as well as the new one
  // drawn.
  for (const Step& step : std::vector<Step>{{{60, 30}, 1}, {{140, 35}, 1.3f}, {{145, 40}, 1}}) {
    for (engine::Image* img : moving) {
      img->GetView()->SetAnchoredPosition(step.to);
      img->GetView()->SetLocalScale({step.scale, step.scale, 1});
    }
    partial.canvas.Render(partial.world);
    whole.canvas.Render(whole.world);
    const SDL_Rect r = partial.Drawer().LastDrawnRegion();
    EXPECT_GT(r.w, 0);
    // Even one rectangle around both places in the second step, x 40..166 and y 20..48, is 126 x
    // 28 = 3528 pixels, far below the limit of 10000.
    EXPECT_LT(r.w * r.h, 200 * 100 / 2) << "a small move redraws a small region";
    EXPECT_EQ(Pixels(partial.canvas), Pixels(whole.canvas)) << step.to.x << "," << step.to.y;
  }
  // A view added changes the list of what draws: the whole screen again.
  for (Scene* s : {&partial, &whole}) s->Shape(engine::ImageShape::Rect, {10, 10}, {4, 4}, Color::White());
  partial.canvas.Render(partial.world);
  whole.canvas.Render(whole.world);
  EXPECT_EQ(partial.Drawer().LastDrawnRegion().w * partial.Drawer().LastDrawnRegion().h, 200 * 100);
  EXPECT_EQ(Pixels(partial.canvas), Pixels(whole.canvas));
}

TEST(Redraw, LargePicturesDrawFromACopyAtTheirDrawnSizeAndFewAreKept) {
  testsupport::TempDir dir("glyphora-big-pictures");
  std::filesystem::create_directories(dir.Path() / "bg");
  // Five 640 x 640 pictures, each one flat colour (red, green, ...).
  const std::array<SDL_Color, 5> colours{
      {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}, {0, 255, 255, 255}}};
  // The files have to exist before the scene draws them, since the renderer loads pictures by name
  // from the resource root.
  for (std::size_t i = 0; i < colours.size(); ++i) {
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 640, 640, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(pic, nullptr);
    SDL_FillRect(pic, nullptr, SDL_MapRGB(pic->format, colours[i].r, colours[i].g, colours[i].b));
    ASSERT_EQ(IMG_SavePNG(pic, dir.File("bg/big" + std::to_string(i) + ".png").c_str()), 0);
    SDL_FreeSurface(pic);
  }
  // The resource root is shared by the whole process, so it is put back at the end; later tests
  // would otherwise look for their files in this temporary directory.
  const std::string previousRoot = engine::Resources::Root();
  engine::Resources::SetRoot(dir.Path().string());
  Scene s({200, 100});
  // A white tint leaves the picture's own colours unchanged, so the pixel in the middle tells
  // which picture was drawn.
  auto* img = s.Shape(engine::ImageShape::Sprite, {100, 50}, {200, 100}, Color::White());
  platform::PictureCache& pictures = s.Drawer().Pictures();
  // The texture count grows by one per picture up to kMaxLarge and then stays there. A count of 1
  // after the first picture shows that the full-size original is not kept beside its copy.
  for (std::size_t i = 0; i < colours.size(); ++i) {
    img->SetPicture("bg/big" + std::to_string(i));
    s.canvas.Render(s.world);
    const auto px = s.canvas.Pixel(100, 50);
    EXPECT_EQ(px, (std::array<std::uint8_t, 4>{colours[i].r, colours[i].g, colours[i].b, 255})) << i;
    // Only the scaled copies stay, of the few pictures drawn last.
    EXPECT_EQ(pictures.TextureCount(), std::min<std::size_t>(i + 1, platform::PictureCache::kMaxLarge)) << i;
  }
  // Half transparent, the copy still blends with what lies under it.
  img->SetColor({1, 1, 1, 0.5f});
  s.canvas.Render(s.world);
  const auto half = s.canvas.Pixel(100, 50);
  // The last picture is {0, 255, 255}; at half alpha over black, its green and blue come to about
  // 127.5, hence 128 with a tolerance of 2.
  EXPECT_NEAR(half[1], 128, 2);
  EXPECT_NEAR(half[2], 128, 2);
  engine::Resources::SetRoot(previousRoot);
}

TEST(Redraw, SmallPictureGetsACopyOnceItsSizeHolds) {
  testsupport::TempDir dir("glyphora-small-pictures");
  std::filesystem::create_directories(dir.Path() / "ui");
  {
    // 40 x 40: the top half white, the bottom half blue.
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(pic, nullptr);
    // Blue goes over the whole surface first, then white over the top half; the other way round,
    // blue would cover the white.
    SDL_FillRect(pic, nullptr, SDL_MapRGBA(pic->format, 0, 0, 255, 255));
    // Surface rows count from the top, so y 0..20 is the upper half, whereas canvas pixels count
    // from the bottom.
    const SDL_Rect top{0, 0, 40, 20};
    SDL_FillRect(pic, &top, SDL_MapRGBA(pic->format, 255, 255, 255, 255));
    ASSERT_EQ(IMG_SavePNG(pic, dir.File("ui/icon.png").c_str()), 0);
    SDL_FreeSurface(pic);
  }
  const std::string previousRoot = engine::Resources::Root();
  engine::Resources::SetRoot(dir.Path().string());
  Scene s({200, 100});
  auto* img = s.Shape(engine::ImageShape::Sprite, {100, 50}, {20, 20}, Color::White());
  img->SetPicture("ui/icon");
  platform::PictureCache& pictures = s.Drawer().Pictures();
  struct Step {
    float size;
    std::size_t textures;  // the picture, and its copies at sizes that held
  };
  // A copy is added in the second frame running at one size. Size 20 goes from 1 texture to 2 and
  // then stays; 24 lasts a single frame and adds nothing; 26 adds its copy on its second frame,
  // making 3. Going back to 20 adds none.
  const std::vector<Step> steps{{20, 1}, {20, 2}, {20, 2}, {24, 2}, {26, 2}, {26, 3}, {20, 3}};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    img->GetView()->SetSizeDelta({steps[i].size, steps[i].size});
    s.canvas.Render(s.world);
    EXPECT_EQ(pictures.TextureCount(), steps[i].textures) << i;
    // Copy or not, the picture looks the same: white above its middle, blue below.
    const int off = static_cast<int>(steps[i].size / 4);
    // The samples lie a quarter of the drawn size from the middle, for example 5 pixels at size 20
    // and 6 at size 26. That is halfway to the edge, clear of the blended rows where white meets
    // blue.
    EXPECT_EQ(s.canvas.Pixel(100, 50 + off), (std::array<std::uint8_t, 4>{255, 255, 255, 255})) << i;
    EXPECT_EQ(s.canvas.Pixel(100, 50 - off), (std::array<std::uint8_t, 4>{0, 0, 255, 255})) << i;
  }
  engine::Resources::SetRoot(previousRoot);
}

TEST(Redraw, CopiesLookLikeThePictureDrawnScaled) {
  // Game art with soft edges at sizes other than its own: drawn from copies (from the second frame
  // on) it matches a first frame drawn straight from the pictures.
  const std::string previousRoot = engine::Resources::Root();
  engine::Resources::SetRoot(GLYPHORA_ASSETS_DIR);
  // Fills either scene with the same sprites, so that any difference in pixels comes from how they
  // were drawn. The coin appears at two sizes, 23 and 64, and so needs a separate copy for each.
  auto scene = [](Scene& s) {
    const char* names[] = {"ui/coin", "ui/play", "ui/star", "ui/coin"};
    const float sizes[] = {23, 37, 51, 64};
    for (int i = 0; i < 4; ++i)
      s.Shape(engine::ImageShape::Sprite, {30.f + 45.f * static_cast<float>(i), 50}, {sizes[i], sizes[i]},
              Color::White())
          ->SetPicture(names[i]);
  };
  Scene copies({200, 100}), straight({200, 100});
  scene(copies);
  scene(straight);
  // The sizes do not change between frames, so the later frames can use copies, while the other
  // scene is rendered only once and never gets that far.
  for (int frame = 0; frame < 3; ++frame) copies.canvas.Render(copies.world);
  straight.canvas.Render(straight.world);
  // Only three different pictures are named, so a fourth texture has to be a scaled copy. Without
  // this check the comparison could pass with no copy made.
  EXPECT_GT(copies.Drawer().Pictures().TextureCount(), 3u) << "copies were made";
  // The largest difference in any channel of any pixel; up to 2 of 255 is allowed for rounding.
  int worst = 0;
  const auto a = Pixels(copies.canvas), b = Pixels(straight.canvas);
  for (std::size_t i = 0; i < a.size(); ++i)
    for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int{a[i][c]} - int{b[i][c]}));
  EXPECT_LE(worst, 2);
  engine::Resources::SetRoot(previousRoot);
}

}  // namespace

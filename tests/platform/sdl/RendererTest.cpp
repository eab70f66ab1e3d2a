// Renders small scenes with the software renderer and checks pixels where they must (not) be.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/draw/Drawables.h"
#include "engine/res/Resources.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/ReferenceCanvas.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::View;
using Rgba = std::array<std::uint8_t, 4>;

// A world of the given canvas size with a root view filling it (local origin at its centre).
struct Scene {
  explicit Scene(Vec2 size = {200, 100}) : canvas(size) {
    world.SetScreenSize(size);
    root = world.CreateRoot("Root");
    root->AddComponent<engine::Canvas>();
    root->Stretch();
    canvas.SetClearColor(Color::Black());
  }
  // An image of a shape, size and colour centred at a canvas point.
  engine::Image* Shape(engine::ImageShape shape, Vec2 at, Vec2 size, Color color, View* parent = nullptr) {
    View* v = View::Create("Shape", parent ? parent : root);
    v->SetAnchors({0, 0}, {0, 0});
    v->SetSizeDelta(size);
    v->SetAnchoredPosition(at);
    auto* img = v->AddComponent<engine::Image>();
    img->SetShape(shape);
    img->SetColor(color);
    return img;
  }
  Rgba At(int x, int y) {
    canvas.Render(world);
    return canvas.Pixel(x, y);
  }
  engine::World world;
  platform::Offscreen canvas;
  View* root = nullptr;
};

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};

int Near(int a, int b) { return std::abs(a - b); }

TEST(Renderer, RectFillsExactlyItsPixelsWithYUp) {
  Scene s;
  ASSERT_TRUE(s.canvas.Ok());
  s.Shape(engine::ImageShape::Rect, {50, 30}, {40, 20}, {1, 0, 0, 1});  // x 30..70, y 20..40 from the bottom
  s.canvas.Render(s.world);
  struct Case {
    int x, y;
    Rgba expected;
  };
  for (const Case& c : std::vector<Case>{{50, 30, kRed},
                                         {30, 20, kRed},
                                         {69, 39, kRed},
                                         {29, 30, kBlack},
                                         {70, 30, kBlack},
                                         {50, 19, kBlack},
                                         {50, 40, kBlack},
                                         {50, 70, kBlack}}) {
    EXPECT_EQ(s.canvas.Pixel(c.x, c.y), c.expected) << c.x << "," << c.y;
  }
}

TEST(Renderer, CircleAndRingAreRoundWithSoftEdges) {
  Scene s({200, 200});
  s.Shape(engine::ImageShape::Circle, {50, 50}, {80, 80}, {1, 0, 0, 1});
  auto* ring = s.Shape(engine::ImageShape::Ring, {150, 150}, {80, 80}, {0, 1, 0, 1});
  ring->SetRingWidth(10);
  s.canvas.Render(s.world);
  EXPECT_EQ(s.canvas.Pixel(50, 50), kRed);              // centre
  EXPECT_EQ(s.canvas.Pixel(50 + 35, 50), kRed);         // inside the radius of 40
  EXPECT_EQ(s.canvas.Pixel(12, 12), kBlack);            // corner of the bounding square
  EXPECT_EQ(s.canvas.Pixel(50 + 30, 50 + 30), kBlack);  // 42 px from the centre
  // The edge is anti-aliased: somewhere on the rim a pixel is between red and black.
  bool soft = false;
  for (int x = 85; x <= 92; ++x) soft = soft || (s.canvas.Pixel(x, 50)[0] > 20 && s.canvas.Pixel(x, 50)[0] < 235);
  for (int d = 25; d <= 31 && !soft; ++d)
    soft = s.canvas.Pixel(50 + d, 50 + d)[0] > 20 && s.canvas.Pixel(50 + d, 50 + d)[0] < 235;
  EXPECT_TRUE(soft);
  EXPECT_EQ(s.canvas.Pixel(150, 150), kBlack);       // the ring's hole
  EXPECT_EQ(s.canvas.Pixel(150 + 35, 150)[1], 255);  // on the ring (radius 30..40)
  EXPECT_EQ(s.canvas.Pixel(150, 150 - 35)[1], 255);
  EXPECT_EQ(s.canvas.Pixel(150 + 25, 150), kBlack);
}

TEST(Renderer, RoundedRectHasRoundCornersAndFills) {
  Scene s({200, 100});
  auto* card = s.Shape(engine::ImageShape::RoundedRect, {50, 50}, {80, 60}, {1, 0, 0, 1});  // x 10..90, y 20..80
  card->SetCornerRadius(20);
  auto* bar = s.Shape(engine::ImageShape::RoundedRect, {150, 50}, {80, 40}, {1, 0, 0, 1});  // x 110..190
  bar->SetCornerRadius(20);                                                                 // a pill
  bar->SetFillMethod(engine::FillMethod::Horizontal);
  bar->SetFillAmount(0.75f);  // up to x = 170
  s.canvas.Render(s.world);
  EXPECT_EQ(s.canvas.Pixel(50, 50), kRed);
  EXPECT_EQ(s.canvas.Pixel(10, 50), kRed);  // straight edges reach the rect
  EXPECT_EQ(s.canvas.Pixel(50, 79), kRed);
  EXPECT_EQ(s.canvas.Pixel(12, 22), kBlack);  // the corners are cut round
  EXPECT_EQ(s.canvas.Pixel(87, 77), kBlack);
  EXPECT_EQ(s.canvas.Pixel(16, 26), kRed);  // inside the corner's circle (centre 30, 40, radius 20)
  EXPECT_EQ(s.canvas.Pixel(112, 50), kRed);
  EXPECT_EQ(s.canvas.Pixel(112, 33), kBlack);
  EXPECT_EQ(s.canvas.Pixel(165, 50), kRed);
  EXPECT_EQ(s.canvas.Pixel(175, 50), kBlack);
  EXPECT_EQ(s.canvas.Pixel(188, 50), kBlack);
}

TEST(Renderer, AlphaMultipliesWithGroupAlpha) {
  Scene s;
  View* group = View::Create("Group", s.root);
  group->Stretch();
  auto* cg = group->AddComponent<engine::CanvasGroup>();
  cg->SetAlpha(0.5f);
  s.Shape(engine::ImageShape::Rect, {50, 50}, {40, 40}, {1, 1, 1, 0.5f}, group);  // 0.25 white over black
  s.Shape(engine::ImageShape::Rect, {150, 50}, {40, 40}, {1, 0, 0, 1}, group);    // 0.5 red
  s.canvas.Render(s.world);
  EXPECT_LE(Near(s.canvas.Pixel(50, 50)[0], 64), 2);
  EXPECT_LE(Near(s.canvas.Pixel(50, 50)[1], 64), 2);
  EXPECT_LE(Near(s.canvas.Pixel(150, 50)[0], 128), 2);
  EXPECT_EQ(s.canvas.Pixel(150, 50)[1], 0);
  cg->SetAlpha(0);
  EXPECT_EQ(s.At(150, 50), kBlack);
}

TEST(Renderer, TransformsFillsAndSortingOrder) {
  Scene s({200, 200});
  // Rotated 45 degrees: the diamond covers the centre but not the corners of its square.
  auto* rotated = s.Shape(engine::ImageShape::Rect, {50, 50}, {60, 60}, {1, 0, 0, 1});
  rotated->GetView()->SetLocalRotation(45);
  // Scaled to half: only the middle 40 x 40 of 80 x 80.
  auto* scaled = s.Shape(engine::ImageShape::Rect, {150, 50}, {80, 80}, {1, 0, 0, 1});
  scaled->GetView()->SetLocalScale({0.5f, 0.5f, 1});
  // Half a horizontal fill: the left half only.
  auto* half = s.Shape(engine::ImageShape::Rect, {50, 150}, {60, 40}, {1, 0, 0, 1});
  half->SetFillMethod(engine::FillMethod::Horizontal);
  half->SetFillAmount(0.5f);
  // A quarter radial fill, clockwise from twelve o'clock: the upper-right quarter only.
  auto* radial = s.Shape(engine::ImageShape::Circle, {150, 150}, {60, 60}, {1, 0, 0, 1});
  radial->SetFillMethod(engine::FillMethod::Radial360);
  radial->SetFillAmount(0.25f);
  s.canvas.Render(s.world);
  EXPECT_EQ(s.canvas.Pixel(50, 50), kRed);
  EXPECT_EQ(s.canvas.Pixel(50, 50 + 38), kRed);  // the diamond's top reaches 42 above the centre
  EXPECT_EQ(s.canvas.Pixel(50 + 27, 50 + 27), kBlack);
  EXPECT_EQ(s.canvas.Pixel(150 + 15, 50 + 15), kRed);
  EXPECT_EQ(s.canvas.Pixel(150 + 25, 50), kBlack);
  EXPECT_EQ(s.canvas.Pixel(30, 150), kRed);
  EXPECT_EQ(s.canvas.Pixel(70, 150), kBlack);
  EXPECT_EQ(s.canvas.Pixel(160, 160), kRed);
  EXPECT_EQ(s.canvas.Pixel(140, 160), kBlack);
  EXPECT_EQ(s.canvas.Pixel(160, 140), kBlack);

  // A later sibling draws on top, unless an earlier one sits in a canvas with a higher order.
  auto* under = s.Shape(engine::ImageShape::Rect, {100, 100}, {20, 20}, {0, 0, 1, 1});
  auto* over = s.Shape(engine::ImageShape::Rect, {100, 100}, {20, 20}, {0, 1, 0, 1});
  EXPECT_EQ(s.At(100, 100), (Rgba{0, 255, 0, 255}));
  auto* sorting = under->GetView()->AddComponent<engine::Canvas>();
  sorting->SetOverrideSorting(true);
  sorting->SetSortingOrder(5);
  EXPECT_EQ(s.At(100, 100), (Rgba{0, 0, 255, 255}));
  (void)over;
}

TEST(Renderer, PicturesKeepTheirOrientationTakeTheTintAndFill) {
  // A picture made here: white over blue, 20 x 20.
  testsupport::TempDir dir("glyphora-pictures");
  std::filesystem::create_directories(dir.Path() / "ui");
  {
    Scene art({20, 20});
    art.Shape(engine::ImageShape::Rect, {10, 15}, {20, 10}, Color::White());
    art.Shape(engine::ImageShape::Rect, {10, 5}, {20, 10}, {0, 0, 1, 1});
    art.canvas.Render(art.world);
    ASSERT_TRUE(art.canvas.SavePng(dir.File("ui/two.png")));
  }
  const std::string previousRoot = engine::Resources::Root();
  engine::Resources::SetRoot(dir.Path().string());
  Scene s({200, 100});
  auto* plain = s.Shape(engine::ImageShape::Sprite, {30, 50}, {40, 40}, Color::White());
  plain->SetPicture("ui/two");
  auto* tinted = s.Shape(engine::ImageShape::Sprite, {80, 50}, {40, 40}, {1, 0, 0, 1});
  tinted->SetPicture("ui/two");
  tinted->SetFillMethod(engine::FillMethod::Horizontal);
  tinted->SetFillAmount(0.5f);
  auto* turned = s.Shape(engine::ImageShape::Sprite, {130, 50}, {40, 40}, Color::White());
  turned->SetPicture("ui/two");
  turned->GetView()->SetLocalRotation(90);  // a quarter turn anticlockwise: white goes to the left
  auto* wide = s.Shape(engine::ImageShape::Sprite, {180, 50}, {20, 80}, Color::White());
  wide->SetPicture("ui/two");
  wide->SetPreserveAspect(true);  // a 20 x 20 square in the middle of the tall rect
  s.canvas.Render(s.world);
  engine::Resources::SetRoot(previousRoot);

  const Rgba white{255, 255, 255, 255}, blue{0, 0, 255, 255};
  EXPECT_EQ(s.canvas.Pixel(30, 60), white);
  EXPECT_EQ(s.canvas.Pixel(30, 40), blue);
  EXPECT_EQ(s.canvas.Pixel(70, 60), kRed);    // white tinted red, left half
  EXPECT_EQ(s.canvas.Pixel(70, 40), kBlack);  // blue tinted red
  EXPECT_EQ(s.canvas.Pixel(90, 60), kBlack);  // beyond the fill
  EXPECT_EQ(s.canvas.Pixel(120, 50), white);
  EXPECT_EQ(s.canvas.Pixel(140, 50), blue);
  EXPECT_EQ(s.canvas.Pixel(180, 55), white);
  EXPECT_EQ(s.canvas.Pixel(180, 45), blue);
  EXPECT_EQ(s.canvas.Pixel(180, 75), kBlack);
}

TEST(Renderer, MissingPictureIsAFlatRectLoggedOnce) {
  Scene s;
  auto* img = s.Shape(engine::ImageShape::Rect, {100, 50}, {40, 40}, {1, 0, 0, 1});
  img->SetPicture("bg/no_such_picture");
  engine::Log::StartCapture();
  s.canvas.Render(s.world);
  s.canvas.Render(s.world);
  auto lines = engine::Log::StopCapture();
  EXPECT_EQ(s.canvas.Pixel(100, 50), kRed);
  int mentions = 0;
  for (auto& l : lines) mentions += l.text.find("bg/no_such_picture") != std::string::npos;
  EXPECT_EQ(mentions, 1);
}

TEST(Renderer, LineHasWidthAndRoundCapsInWorldAndLocalSpace) {
  Scene s({200, 200});
  View* v = View::Create("Line", s.root);
  auto* line = v->AddComponent<engine::LineRenderer>();
  line->SetUseWorldSpace(true);
  line->SetWidth(10);
  line->SetColor({1, 0, 0, 1});
  line->SetPositions({{20, 50, 0}, {120, 50, 0}, {120, 150, 0}});
  s.canvas.Render(s.world);
  EXPECT_EQ(s.canvas.Pixel(70, 50), kRed);
  EXPECT_EQ(s.canvas.Pixel(70, 53), kRed);
  EXPECT_EQ(s.canvas.Pixel(70, 57), kBlack);  // beyond the half width of 5
  EXPECT_EQ(s.canvas.Pixel(120, 100), kRed);
  EXPECT_EQ(s.canvas.Pixel(16, 50), kRed);    // round cap past the first point
  EXPECT_EQ(s.canvas.Pixel(16, 54), kBlack);  // ...but not a square one
  EXPECT_EQ(s.canvas.Pixel(123, 47), kRed);   // the round join fills the outer corner
  EXPECT_EQ(s.canvas.Pixel(60, 100), kBlack);

  // Local space: the same points follow the view's position and scale (width too).
  line->SetUseWorldSpace(false);
  line->SetPositions({{-50, 0, 0}, {50, 0, 0}});
  v->SetLocalScale({0.5f, 0.5f, 1});  // the root's centre is (100, 100)
  s.canvas.Render(s.world);
  EXPECT_EQ(s.canvas.Pixel(100, 100), kRed);
  EXPECT_EQ(s.canvas.Pixel(120, 101), kRed);
  EXPECT_EQ(s.canvas.Pixel(132, 100), kBlack);
  EXPECT_EQ(s.canvas.Pixel(100, 104), kBlack);
}

TEST(Renderer, TranslucentLineDoesNotDarkenWhereItOverlaps) {
  Scene s({200, 200});
  View* v = View::Create("Line", s.root);
  auto* line = v->AddComponent<engine::LineRenderer>();
  line->SetUseWorldSpace(true);
  line->SetWidth(16);
  line->SetColor({1, 1, 1, 0.5f});
  line->SetPositions({{20, 100, 0}, {180, 100, 0}, {100, 100, 0}, {100, 180, 0}});  // doubles back over itself
  s.canvas.Render(s.world);
  const auto middle = s.canvas.Pixel(60, 100), overlap = s.canvas.Pixel(140, 100), join = s.canvas.Pixel(100, 100);
  EXPECT_LE(Near(middle[0], 128), 2);
  EXPECT_EQ(overlap[0], middle[0]);
  EXPECT_EQ(join[0], middle[0]);
  EXPECT_EQ(s.canvas.Pixel(60, 130), kBlack);
}

int LitPixels(platform::Offscreen& c, int x0, int y0, int x1, int y1) {
  int lit = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) lit += c.Pixel(x, y)[0] > 100;
  return lit;
}

TEST(Renderer, TextDrawsInsideItsRectAndBestFitShrinksIt) {
  Scene s({400, 200});
  View* v = View::Create("Label", s.root);
  v->SetAnchors({0, 0}, {0, 0});
  v->SetSizeDelta({200, 60});
  v->SetAnchoredPosition({200, 150});  // x 100..300, y 120..180
  auto* text = v->AddComponent<engine::Text>();
  text->SetText("GLYPH");
  text->SetFontSize(40);
  text->SetColor(Color::White());
  s.canvas.Render(s.world);
  ASSERT_TRUE(s.canvas.HasFonts()) << "no font found";
  const int inside = LitPixels(s.canvas, 100, 120, 300, 180);
  EXPECT_GT(inside, 200);
  EXPECT_EQ(LitPixels(s.canvas, 0, 0, 400, 115), 0);

  // Too long for the box: overflows without best fit, stays inside with it.
  text->SetText("A RATHER LONG LINE OF TEXT");
  s.canvas.Render(s.world);
  EXPECT_GT(LitPixels(s.canvas, 0, 120, 95, 180) + LitPixels(s.canvas, 305, 120, 400, 180), 0);
  text->SetBestFit(true);
  s.canvas.Render(s.world);
  EXPECT_EQ(LitPixels(s.canvas, 0, 0, 99, 200) + LitPixels(s.canvas, 301, 0, 400, 200), 0);
  EXPECT_GT(LitPixels(s.canvas, 100, 120, 300, 180), 100);

  // Wrapped: several lines, none wider than the box.
  text->SetBestFit(false);
  text->SetWrap(true);
  text->SetFontSize(20);
  s.canvas.Render(s.world);
  EXPECT_EQ(LitPixels(s.canvas, 0, 0, 99, 200) + LitPixels(s.canvas, 301, 0, 400, 200), 0);
  int rows = 0;
  for (int y = 0; y < 200; ++y) rows += LitPixels(s.canvas, 100, y, 300, y + 1) > 0;
  EXPECT_GT(rows, 20);  // more than one line of 20 px capitals
  text->SetWrap(false);
  text->SetFontSize(40);

  // Letters from other scripts (Cyrillic, Greek, Arabic presentation forms) draw too.
  for (const char* word : {"ЖУК", "ΛΟΓΟΣ", "\uFE8F\uFE8E\uFE98\uFEDB"}) {
    text->SetText(word);
    s.canvas.Render(s.world);
    EXPECT_GT(LitPixels(s.canvas, 100, 120, 300, 180), 100) << word;
  }
}

TEST(Renderer, LetterboxedReferenceCanvas) {
  // A wide screen: the 1080 x 1920 layout shrinks to 0.25 and sits centred, 270 x 480.
  Scene s({600, 480});
  platform::FitReferenceCanvas(s.root, s.world.ScreenSize());
  View* corner = View::Create("Corner", s.root);
  corner->SetAnchors({0, 0}, {0, 0});
  corner->SetPivot({0, 0});
  corner->SetSizeDelta({400, 400});  // 100 x 100 on screen, at the layout's lower-left corner
  corner->AddComponent<engine::Image>()->SetColor({1, 0, 0, 1});
  s.canvas.Render(s.world);
  EXPECT_EQ(s.canvas.Pixel(165 + 2, 2), kRed);  // (600 - 270) / 2 = 165
  EXPECT_EQ(s.canvas.Pixel(165 + 98, 98), kRed);
  EXPECT_EQ(s.canvas.Pixel(165 - 2, 2), kBlack);
  EXPECT_EQ(s.canvas.Pixel(165 + 102, 50), kBlack);
}

}  // namespace

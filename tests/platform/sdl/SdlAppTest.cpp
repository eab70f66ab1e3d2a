// The window loop with SDL's dummy video driver: it draws only frames where something changed,
// stops when the world quits, and can save its last frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Time.h"
#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "platform/sdl/SdlApp.h"
#include "tests/support/TempDir.h"

namespace {

// Changes its image on one frame, and quits the world on another.
class Script : public engine::Component {
 public:
  int changeOn = -1, quitOn = -1, frames = 0;
  void Update() override {
    ++frames;
    if (frames == changeOn) GetView()->GetComponent<engine::Image>()->SetColor({1, 0, 0, 1});
    if (frames == quitOn) engine::World::Current()->Quit();
  }
};

class SdlAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "dummy", 1);
  }
  Script* MakeScene(engine::World& world) {
    auto* root = world.CreateRoot("Root");
    root->Stretch();
    root->AddComponent<engine::Image>();
    return root->AddComponent<Script>();
  }
};

TEST_F(SdlAppTest, DrawsOnlyWhatChangedAndSavesTheLastFrame) {
  testsupport::TempDir dir("glyphora-app");
  platform::WindowOptions options;
  options.width = 120;
  options.height = 200;
  options.maxFrames = 5;
  options.screenshotPath = dir.File("last.png");
  platform::SdlApp app(options);
  ASSERT_TRUE(app.Open());
  EXPECT_EQ(app.DrawableSize(), (engine::Vec2{120, 200}));
  engine::RealClock clock;
  engine::World world(&clock);
  MakeScene(world)->changeOn = 3;
  EXPECT_EQ(app.Run(world), 0);
  EXPECT_EQ(world.ScreenSize(), (engine::Vec2{120, 200}));
  EXPECT_EQ(app.FramesRun(), 5);
  EXPECT_EQ(app.FramesDrawn(), 3);  // the first frame, the change, and the saved last one
  EXPECT_TRUE(world.QuitRequested());
  EXPECT_GT(std::filesystem::file_size(dir.File("last.png")), 0u);
}

TEST_F(SdlAppTest, StopsWhenTheWorldQuits) {
  platform::WindowOptions options;
  options.width = 60;
  options.height = 100;
  platform::SdlApp app(options);
  ASSERT_TRUE(app.Open());
  engine::RealClock clock;
  engine::World world(&clock);
  MakeScene(world)->quitOn = 2;
  EXPECT_EQ(app.Run(world), 0);
  EXPECT_EQ(app.FramesRun(), 2);
}

TEST_F(SdlAppTest, AnimationInItsPauseDrawsNothing) {
  // A tween waiting out its delay keeps the world animating, but changes nothing on screen.
  platform::WindowOptions options;
  options.width = 60;
  options.height = 100;
  options.maxFrames = 12;
  platform::SdlApp app(options);
  ASSERT_TRUE(app.Open());
  engine::RealClock clock;
  engine::World world(&clock);
  Script* script = MakeScene(world);
  engine::Tweens::Fade(script->GetView()->GetComponent<engine::Image>(), 0.5f, 1.f).SetDelay(30.f);
  EXPECT_TRUE(world.IsAnimating());
  EXPECT_EQ(app.Run(world), 0);
  EXPECT_EQ(app.FramesRun(), 12);
  EXPECT_EQ(app.FramesDrawn(), 2);  // the first frame and the last one
}

TEST_F(SdlAppTest, RunsTheFirstFrameHookOnce) {
  platform::WindowOptions options;
  options.width = 60;
  options.height = 100;
  options.maxFrames = 4;
  int calls = 0;
  options.afterFirstFrame = [&calls] { ++calls; };
  platform::SdlApp app(options);
  ASSERT_TRUE(app.Open());
  engine::RealClock clock;
  engine::World world(&clock);
  MakeScene(world)->changeOn = 2;
  EXPECT_EQ(app.Run(world), 0);
  EXPECT_EQ(app.FramesDrawn(), 3);
  EXPECT_EQ(calls, 1);
}

}  // namespace

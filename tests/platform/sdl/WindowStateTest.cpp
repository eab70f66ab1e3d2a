// The window's size, place and fullscreen state between runs, with SDL's dummy video driver and the
// real preference store on a temporary file.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/WindowState.h"
#include "tests/support/TempDir.h"

namespace {

using platform::DisplayBounds;
using platform::WindowState;

// Marks the place as known; a test that wants a centred window clears positioned afterwards.
WindowState At(int x, int y, int w, int h, bool fullscreen = false) {
  WindowState s;
  s.x = x, s.y = y, s.width = w, s.height = h, s.positioned = true, s.fullscreen = fullscreen;
  return s;
}

TEST(WindowState, ASavedPlaceIsFittedToTheDisplaysOfThisRun) {
  const std::vector<DisplayBounds> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  struct Case {
    const char* what;
    WindowState saved;
    WindowState expected;
  };
  // What is expected when the saved place cannot be used: the size is kept and the place is given
  // up.
  WindowState centred = At(0, 0, 540, 960);
  centred.positioned = false;
  // The second display spans x from 1920 to 3200, so 2000 is on it and 4000 is past both. At y =
  // -500 a window 960 high still reaches down to 460, yet it counts as lost: overlapping a display
  // is not enough when the top edge is out of reach.
  const std::vector<Case> cases = {
      {"on the first display", At(100, 50, 540, 960), At(100, 50, 540, 960)},
      {"on the second display", At(2000, 100, 540, 960), At(2000, 100, 540, 960)},
      {"on a display that is gone", At(4000, 100, 540, 960), centred},
      {"above every display", At(100, -500, 540, 960), centred},
      {"larger than any display", At(0, 0, 5000, 3000), At(0, 0, 1920, 1080)},
      {"fullscreen kept", At(10, 10, 540, 960, true), At(10, 10, 540, 960, true)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.saved.FittedTo(two), c.expected);
  }
  // With no displays to compare with, 5000 is not cut down.
  EXPECT_EQ(At(0, 0, 5000, 3000).FittedTo({}).width, 5000) << "displays unknown: the size stays";
}

class WindowStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "dummy", 1);
    store = engine::OpenSqlitePreferenceStore(dir.File("prefs.db"));
    ASSERT_TRUE(store);
    engine::PlayerPrefs::Install(store.get());
  }
  // The store is a member and is destroyed after this, so the global pointer never outlives it.
  void TearDown() override { engine::PlayerPrefs::Install(nullptr); }
  testsupport::TempDir dir{"glyphora-window"};
  // Declared after the directory, so the database is closed before the directory goes.
  std::unique_ptr<engine::PreferenceStore> store;
};

TEST_F(WindowStoreTest, StateSavedIsStateLoadedAndNothingSavedGivesTheDefaults) {
  WindowState defaults;
  EXPECT_EQ(WindowState::Load(defaults), defaults);
  const WindowState saved = At(30, 40, 600, 900, true);
  saved.Save();
  EXPECT_EQ(WindowState::Load(defaults), saved);
  WindowState centred = At(0, 0, 700, 800);
  centred.positioned = false;
  // The store still holds the place 30, 40 from the earlier save, so this one has to cancel it.
  centred.Save();
  EXPECT_FALSE(WindowState::Load(defaults).positioned) << "a centred window forgets its old place";
  // A width of 10 and a height of -5 come back as the smallest allowed, 240 and 320.
  At(0, 0, 10, -5).Save();
  EXPECT_EQ(WindowState::Load(defaults).width, 240) << "a damaged size still gives a usable window";
  EXPECT_EQ(WindowState::Load(defaults).height, 320);
}

// Finds the app's window through SDL, trying ids from 1 to 63 and returning the first that exists,
// or null. It relies on no other window being open.
SDL_Window* TheWindow() {
  for (Uint32 id = 1; id < 64; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
  return nullptr;
}

TEST_F(WindowStoreTest, TheWindowOpensWhereItWasLeftAndTellsWhereItIs) {
  platform::WindowOptions options;
  options.width = 300;
  options.height = 500;
  options.x = 20;
  options.y = 30;
  options.positioned = true;
  // Bounds the run, as nothing here asks the world to quit.
  options.maxFrames = 3;
  platform::SdlApp app(options);
  ASSERT_TRUE(app.Open());
  SDL_Window* window = TheWindow();
  ASSERT_TRUE(window);
  int x = 0, y = 0;
  SDL_GetWindowPosition(window, &x, &y);
  EXPECT_EQ(x, 20);
  EXPECT_EQ(y, 30);
  EXPECT_EQ(app.State(), At(20, 30, 300, 500));

  // A resize refits the world's screen.
  SDL_SetWindowSize(window, 360, 640);
  // The world is made after the resize, so Run has to give it the window's present size and not
  // the 300 by 500 from the options.
  engine::RealClock clock;
  engine::World world(&clock);
  world.CreateRoot("Root");
  EXPECT_EQ(app.Run(world), 0);
  EXPECT_EQ(world.ScreenSize(), (engine::Vec2{360, 640}));
  EXPECT_EQ(app.State().width, 360);
  EXPECT_EQ(app.State().height, 640);

  // Fullscreen keeps the windowed place for the next run.
  app.SetFullscreen(true);
  const WindowState full = app.State();
  EXPECT_TRUE(full.fullscreen);
  // While fullscreen, the state reports the windowed width and not the display's, so leaving
  // fullscreen in a later run has a size to return to.
  EXPECT_EQ(full.width, 360);
  full.Save();
  EXPECT_EQ(WindowState::Load({}), full);
  app.ToggleFullscreen();
  EXPECT_FALSE(app.State().fullscreen);
}

}  // namespace

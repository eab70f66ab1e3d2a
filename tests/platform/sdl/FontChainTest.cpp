// The font chain seen from outside: an assets override comes first, letters it lacks come from the
// system's faces, and letters no face has are reported once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/draw/Drawables.h"
#include "engine/res/Resources.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "platform/sdl/Offscreen.h"
#include "tests/support/TempDir.h"

namespace {

int Count(const std::vector<engine::LogLine>& lines, const std::string& needle) {
  int n = 0;
  for (auto& l : lines) n += l.text.find(needle) != std::string::npos;
  return n;
}

TEST(FontChain, OverrideFirstSystemFacesBehindMissingLettersReportedOnce) {
  const std::filesystem::path serif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
  if (!std::filesystem::exists(serif)) GTEST_SKIP() << "DejaVu Serif is not installed";
  testsupport::TempDir dir("glyphora-fonts");
  std::filesystem::create_directories(dir.Path() / "fonts");
  std::filesystem::copy_file(serif, dir.Path() / "fonts" / "Regular.ttf");  // has no Arabic
  const std::string previousRoot = engine::Resources::Root();
  engine::Resources::SetRoot(dir.Path().string());

  engine::World world;
  world.SetScreenSize({300, 100});
  auto* root = world.CreateRoot("Root");
  root->Stretch();
  auto* text = root->AddComponent<engine::Text>();
  text->SetColor(engine::Color::White());
  engine::Log::StartCapture();
  {
    platform::Offscreen canvas({300, 100});
    canvas.SetClearColor(engine::Color::Black());
    for (const char* s : {"\uFE8F\uFE8E\uFE98\uFEDB", "A\u4E00B", "\u4E00"}) {
      text->SetText(s);
      canvas.Render(world);
    }
  }
  const auto lines = engine::Log::StopCapture();
  engine::Resources::SetRoot(previousRoot);

  EXPECT_EQ(Count(lines, "Fonts: Regular.ttf, DejaVuSans.ttf"), 1);
  EXPECT_EQ(Count(lines, "No font has U+FE8F"), 0);  // the presentation forms came from DejaVu Sans
  EXPECT_EQ(Count(lines, "No font has U+4E00"), 1);  // no installed face has CJK: said once
}

}  // namespace

// The command line: one table parses the options and writes --help.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameBoot.h"
#include "tests/support/TempDir.h"

namespace {

// Parses args as main would get them. args is this function's own copy, which gives Parse writable
// characters; the pointers in argv lead into it and end with this call. The list is bounded by its
// count alone, with no null pointer after the last argument.
bool ParseLine(std::vector<std::string> args, app::AppOptions& o, std::string& error) {
  // The program name goes in before any pointer is taken: an insert moves the strings, and a short
  // string keeps its characters inside itself, so earlier pointers would be left dangling.
  args.insert(args.begin(), "glyphora");
  std::vector<char*> argv;
  argv.reserve(args.size());
  for (auto& a : args) argv.push_back(a.data());
  return o.Parse(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(AppOptions, TheHelpHasOneLinePerOptionOfTheTable) {
  const std::string help = app::AppOptions::Usage();
  for (const auto& o : app::AppOptionTable()) {
    // The start of the option's line: two spaces, the flag and, for an option that takes a value,
    // a space and the value's name. The test reads the first character of o.value, so a plain
    // switch carries an empty string there and not null.
    const std::string head = "  " + std::string(o.flag) + (*o.value ? " " + std::string(o.value) : "");
    // The space after the head keeps a flag from matching a longer one that begins with it, as
    // --store would in --store-public-key.
    const auto at = help.find(head + " ");
    ASSERT_NE(at, std::string::npos) << o.flag;
    // If the last line has no newline, end is npos and substr simply runs to the end of the text.
    const auto end = help.find('\n', at);
    EXPECT_NE(help.substr(at, end - at).find(o.help), std::string::npos) << o.flag;
    EXPECT_EQ(help.find(head + " ", at + 1), std::string::npos) << o.flag << " listed twice";
  }
  for (const char* needed : {"--version", "--help", "--assets", "--size", "--deliver-reminders", "--store-public-key"})
    EXPECT_NE(help.find(needed), std::string::npos) << needed;
}

TEST(AppOptions, ValuesAndSwitchesAreReadAndBadOnesNamed) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    std::string error;  // part of the message
  };
  const std::vector<Case> cases = {
      {{"--version"}, true, ""},
      {{"-h"}, true, ""},
      {{"--size", "800x600", "--frames", "3", "--assets", "/x"}, true, ""},
      {{"--script", "-"}, true, ""},
      {{"--size", "800x600x"}, false, "--size needs WxH"},
      {{"--size", "0x600"}, false, "--size needs WxH"},
      {{"--frames", "0"}, false, "--frames needs a positive number"},
      {{"--frames"}, false, "--frames needs a value"},
      {{"--bogus"}, false, "unknown option --bogus"},
  };
  // Each case gets fresh options and an empty error, so nothing carries over from the case before.
  // The message is compared in part, and just for refused lines.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front());
    app::AppOptions o;
    std::string error;
    EXPECT_EQ(ParseLine(c.args, o, error), c.ok);
    if (!c.ok) {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
  app::AppOptions o;
  std::string error;
  // The table above checks what is accepted; this line checks where the values land.
  ASSERT_TRUE(
      ParseLine({"--size", "800x600", "--frames", "3", "--assets", "/x", "--script", "s", "--version"}, o, error));
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 600);
  EXPECT_EQ(o.frames, 3);
  EXPECT_EQ(o.assets, "/x");
  EXPECT_TRUE(o.assetsGiven);
  EXPECT_TRUE(o.headless) << "a script runs headless";
  EXPECT_TRUE(o.showVersion);
  EXPECT_NE(app::AppOptions::Version().find("glyphora "), std::string::npos);
}

TEST(AppOptions, AnInstalledGameFindsItsAssetsBesideItsBinFolderUnlessTold) {
  testsupport::TempDir dir;
  const std::filesystem::path& prefix = dir.Path();
  std::filesystem::create_directories(prefix / "bin");
  std::filesystem::create_directories(prefix / "share" / "glyphora");
  // The folders model an installation: bin/glyphora leads one level up and then into
  // share/glyphora. An empty file is enough for the executable, as it is never run.
  const std::string exe = (prefix / "bin" / "glyphora").string();
  {
    std::FILE* f = std::fopen(exe.c_str(), "w");
    ASSERT_TRUE(f);
    std::fclose(f);
  }

  app::AppOptions installed;
  installed.FindAssets(exe);
  // The expected path is canonical, with links resolved, because the temporary folder may itself
  // be reached through a link.
  EXPECT_EQ(std::filesystem::path(installed.assets), std::filesystem::canonical(prefix / "share" / "glyphora"));

  app::AppOptions told;
  std::string error;
  ASSERT_TRUE(ParseLine({"--assets", "/elsewhere"}, told, error));
  // Same executable path as above, so share/glyphora could be found; the folder given on the
  // command line still has to win.
  told.FindAssets(exe);
  EXPECT_EQ(told.assets, "/elsewhere");

  app::AppOptions buildTree;  // build/app/glyphora: no share/glyphora beside it
  std::filesystem::create_directories(prefix / "build" / "app");
  const std::string built = (prefix / "build" / "app" / "glyphora").string();
  {
    std::FILE* f = std::fopen(built.c_str(), "w");
    ASSERT_TRUE(f);
    std::fclose(f);
  }
  // From build/app the folder looked for would be build/share/glyphora, which does not exist. The
  // installed share/glyphora is still there one level higher and must not be picked up, so the
  // relative default stays.
  buildTree.FindAssets(built);
  EXPECT_EQ(buildTree.assets, "assets");
}

TEST(AppOptions, RemindersShowTheGamesIconInstalledOrInTheSourceTree) {
  testsupport::TempDir dir{"glyphora-icon"};
  namespace fs = std::filesystem;
  const fs::path& root = dir.Path();
  // Makes the parent folders and a small file. The stream is a temporary, closed at the end of its
  // statement, so the file is complete when touch returns.
  const auto touch = [](const fs::path& p) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "png";
  };
  // Installed: share/glyphora and share/icons side by side.
  const fs::path installed = root / "share/icons/hicolor/256x256/apps/glyphora.png";
  touch(installed);
  touch(root / "share/glyphora/settings.json");
  EXPECT_EQ(app::NotificationIcon((root / "share/glyphora").string()), installed.string());
  // With std::filesystem the parent of "share/glyphora/" is "share/glyphora", not "share", so a
  // plain step up from this spelling would miss the icons folder.
  EXPECT_EQ(app::NotificationIcon((root / "share/glyphora/").string()), installed.string()) << "a trailing slash";
  // A source tree: assets beside packaging.
  const fs::path packaged = root / "src/packaging/icons/256x256/glyphora.png";
  touch(packaged);
  // src/assets itself is not created here: the icon is found from the path given, without that
  // folder having to exist.
  EXPECT_EQ(app::NotificationIcon((root / "src/assets").string()), packaged.string());
  // Neither: the icon theme's name.
  EXPECT_EQ(app::NotificationIcon((root / "elsewhere/assets").string()), "glyphora");
}

}  // namespace

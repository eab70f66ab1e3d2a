// The runner's one command table drives parsing, the --help text and the README's list.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/AppOptions.h"
#include "app/ScriptRunner.h"
#include "engine/scene/World.h"

namespace {

// The table is looked for as one unbroken run of text, so a changed space or two swapped rows fail
// this just as a missing command does.
TEST(ScriptCommands, TheReadmeListsExactlyTheTable) {
  std::ifstream in(std::string(GLYPHORA_SOURCE_DIR) + "/README.md");
  ASSERT_TRUE(in) << "README.md not found";
  std::stringstream readme;
  readme << in.rdbuf();
  EXPECT_NE(readme.str().find(app::ScriptCommandsMarkdown()), std::string::npos)
      << "write this table into the README:\n"
      << app::ScriptCommandsMarkdown();
}

TEST(ScriptCommands, TheHelpNamesEveryCommandWithItsArguments) {
  const std::string help = app::AppOptions::Usage();
  for (const auto& c : app::ScriptCommands()) {
    const std::string head = std::string(c.name) + (*c.arguments ? " " + std::string(c.arguments) : "");
    // The two spaces before and the one after mark off a whole entry: a command whose name only
    // begins another command's name is not taken as listed because of the longer one.
    EXPECT_NE(help.find("  " + head + " "), std::string::npos) << head;
  }
}

TEST(ScriptCommands, LinesAreCheckedAgainstTheTable) {
  engine::World world;
  std::ostringstream out;
  // One runner on an empty world serves all the cases, which is why the wheel and renderer
  // commands can only end in their errors.
  app::ScriptRunner runner(world, out);
  struct Case {
    const char* line;
    bool ok;
    const char* error;
  };
  const Case cases[] = {
      {"# a comment", true, ""},
      {"", true, ""},
      {"wait", false, "wait takes 1 argument"},
      {"wait 1 2", false, "wait takes 1 argument"},
      {"wait soon", false, "wait needs a number of seconds"},
      {"back now", false, "back takes 0 arguments"},
      {"swipe-index", false, "swipe-index needs wheel slots"},
      {"swipe-index 1 x", false, "no wheel on the screen"},  // the wheel is looked for first
      {"screenshot /tmp/x.png", false, "screenshots need a renderer"},
      {"fly away", false, "unknown command fly"},
      {"wait 0.1", true, ""},
      {"dump", true, ""},
  };
  for (const auto& c : cases) {
    std::string error;
    // The error string is new for each case, so a line that succeeds must also leave it empty.
    EXPECT_EQ(runner.Execute(c.line, error), c.ok) << c.line;
    EXPECT_EQ(error, c.error) << c.line;
  }
  EXPECT_FALSE(out.str().empty()) << "dump wrote its line";
}

}  // namespace

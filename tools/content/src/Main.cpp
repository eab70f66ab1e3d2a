// glyphora-content: builds, checks, dumps and counts Glyphora's content packs and language files.

#include <iostream>
#include <string>
#include <vector>

#include "tools/content/src/Build.h"
#include "tools/content/src/Cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return tools::content::RunCli(args, std::cout, std::cerr);
}

#pragma once
// The build: runs the word pipeline for each language, packs its texts and writes the language file.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace tools::content {

struct BuildOptions {
  std::filesystem::path root = ".";         // the repository
  std::filesystem::path assets = "assets";  // where Data/ and Language/ go
  std::string seed = "1";
  std::string python = "python3";
  std::vector<std::string> codes;  // languages to build
};

// Returns the number of languages that failed.
int RunBuild(const BuildOptions& options, std::ostream& out, std::ostream& err);

// Packs an already made pipeline output folder (l.txt, b.txt, s.txt, tutorial.json) for one language
// and merges the translated texts; false with a message on the first failure.
bool PackLanguage(const std::string& code, const std::filesystem::path& workDir, const std::filesystem::path& textsFile,
                  const std::filesystem::path& assets, std::string& message);

}  // namespace tools::content

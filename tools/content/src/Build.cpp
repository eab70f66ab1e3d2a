/*
 * Produces the packs and language file of each requested language by running an external Python
 * pipeline, packing what it leaves in a work folder and linting the result. A language goes
 * through these steps in order, and a failure in one counts that language as failed while the loop
 * moves on to the next. Packing takes the pipeline folder and the translated texts as its inputs,
 * so it can also run without the pipeline when an earlier run left its output.
 */
#include "tools/content/src/Build.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <ostream>

#include "tools/content/src/Languages.h"
#include "tools/content/src/Lint.h"
#include "tools/content/src/PackFiles.h"
#include "tools/content/src/Texts.h"

extern char** environ;

namespace tools::content {

namespace {

// Runs a program with arguments (no shell involved) and returns its exit status, or -1.
int RunProgram(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  // The pointers borrow from args, which stays alive until the child has ended; the list must
  // close with a null pointer.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp looks the program up on PATH, so a bare "python3" works, and it hands down this
  // process's environment, including variables set just before.
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return -1;
  // A child ended by a signal has no exit status and is reported as -1, like a failed start.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

bool PackLanguage(const std::string& code, const std::filesystem::path& workDir, const std::filesystem::path& textsFile,
                  const std::filesystem::path& assets, std::string& message) {
  struct Part {
    const char* name;
    std::filesystem::path target;
  };
  const Part parts[] = {
      {"l.txt", LevelsPath(assets, code)}, {"b.txt", BonusPath(assets, code)}, {"s.txt", SpecialPath(assets, code)}};
  for (const auto& part : parts) {
    auto text = ReadFile(workDir / part.name);
    if (!text.ok) {
      message = (workDir / part.name).string() + ": " + text.error;
      return false;
    }
    // The bonus words go in the compact form; the level and star files stay plain.
    const bool bonus = part.target == BonusPath(assets, code);
    if (!(bonus ? WriteBonusPack(part.target, text.text, message) : WritePacked(part.target, text.text, message)))
      return false;
  }
  auto tutorial = ReadFile(workDir / "tutorial.json");
  // With exceptions off, a missing file and a malformed one both end as a discarded document, so
  // they share one message.
  auto doc = nlohmann::json::parse(tutorial.ok ? tutorial.text : "", nullptr, false);
  if (doc.is_discarded() || !doc.contains("first_word") || !doc.contains("second_word")) {
    message = (workDir / "tutorial.json").string() + ": no tutorial words";
    return false;
  }
  auto texts = ReadFile(textsFile);
  // The three packs are already written at this point, so a language without translations gets its
  // word data but no language file.
  if (!texts.ok) {
    message = textsFile.string() + ": no translated texts yet; " + LanguagePath(assets, code).string() + " not written";
    return false;
  }
  auto merged = MergeTexts(texts.text, doc["first_word"].get<std::string>(), doc["second_word"].get<std::string>());
  if (!merged.ok) {
    message = textsFile.string() + ": " + merged.error;
    return false;
  }
  return WriteFileAtomic(LanguagePath(assets, code), merged.json, message);
}

int RunBuild(const BuildOptions& options, std::ostream& out, std::ostream& err) {
  const auto toolDir = options.root / "tools" / "content";
  const auto pipeline = toolDir / "pipeline" / "levels.py";
  if (!std::filesystem::exists(pipeline)) {
    err << "build: " << pipeline.string() << " not found (run from the repository root or pass --root)\n";
    // Nothing can be built without the script, so every requested language counts as failed.
    return static_cast<int>(options.codes.size());
  }
  // Python randomises string hashing per process; the pipeline never relies on it, but pin it anyway.
  setenv("PYTHONHASHSEED", "0", 1);
  int failed = 0;
  int index = 0;
  for (const auto& code : options.codes) {
    ++index;
    const Language* lang = FindLanguage(code);
    if (!lang) {
      err << "build: unknown language \"" << code << "\"\n";
      ++failed;
      continue;
    }
    out << "[" << index << "/" << options.codes.size() << "] " << code << " (" << lang->name << "): making levels\n"
        << std::flush;
    const auto work = toolDir / "sources" / "build" / code;
    int rc =
        RunProgram({options.python, pipeline.string(), "--lang", code, "--out", work.string(), "--seed", options.seed});
    if (rc != 0) {
      err << "build: " << code << ": the word pipeline failed (exit " << rc << ")\n";
      ++failed;
      continue;
    }
    std::string message;
    if (!PackLanguage(code, work, toolDir / "texts" / (code + ".json"), options.assets, message)) {
      err << "build: " << code << ": " << message << "\n";
      ++failed;
      continue;
    }
    // Lint reads the files just written; findings mark the language as failed but leave those
    // files in place.
    auto issues = LintLanguage(*lang, options.assets);
    for (const auto& issue : issues) err << FormatIssue(issue) << "\n";
    if (!issues.empty()) {
      ++failed;
      continue;
    }
    out << "[" << index << "/" << options.codes.size() << "] " << code << ": packed and checked\n" << std::flush;
  }
  return failed;
}

}  // namespace tools::content

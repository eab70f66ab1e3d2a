/*
 * Reads a command line and runs one of five commands on the content packs: lint, dump, stats,
 * build or repack. The arguments are parsed into one Options value, which the chosen command
 * receives; commands that work by language first fill in and check the language codes in it.
 * Results go to the out stream and problems to err. The return value serves as the exit status: 0
 * for success, 1 when the work failed or lint found issues, 2 when the request itself was wrong.
 */
#include "tools/content/src/Cli.h"

#include <filesystem>
#include <ostream>

#include "game/content/BonusWordTable.h"
#include "tools/content/src/Build.h"
#include "tools/content/src/Languages.h"
#include "tools/content/src/Lint.h"
#include "tools/content/src/PackFiles.h"
#include "tools/content/src/Stats.h"
#include "tools/content/src/Utf.h"

namespace tools::content {

namespace {

constexpr const char* Usage =
    "usage: glyphora-content <command> [options]\n"
    "  build [--lang CODE|all]... [--assets DIR] [--root DIR] [--seed N] [--python PROG] [--pack-only]\n"
    "        make the level, bonus and star-word packs and the language file of each language\n"
    "        (--pack-only reuses the word pipeline's last output, e.g. after new translations)\n"
    "  lint  [--assets DIR] [--lang CODE]...   check every committed pack and language file\n"
    "  dump  FILE [--line N]                   print a pack (or one of its lines) as text\n"
    "  stats [--assets DIR] [--lang CODE]...   levels per wheel size, answers and bonus words per level\n"
    "  repack [--assets DIR] [--lang CODE]...  pack the committed packs again with the current packer\n"
    "        (their texts unchanged, e.g. after the packer compresses better; bonus packs in the\n"
    "        compact form), then check them\n";

struct Options {
  std::filesystem::path assets = "assets";
  std::filesystem::path root = ".";
  std::vector<std::string> codes;
  std::vector<std::string> positional;
  std::string seed = "1";
  std::string python = "python3";
  int line = 0;
  bool packOnly = false;
  std::string error;
};

Options Parse(const std::vector<std::string>& args) {
  Options o;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const auto& a = args[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) {
        o.error = a + " needs a value";
        return;
      }
      // Moving i here makes the loop step over the value; whatever argument follows is taken, even
      // one that begins with dashes.
      into = args[++i];
    };
    std::string v;
    if (a == "--assets") {
      value(v);
      o.assets = v;
    } else if (a == "--root") {
      value(v);
      o.root = v;
    } else if (a == "--lang") {
      value(v);
      // Repeated --lang options add up in the order given, and a code named twice is processed
      // twice.
      if (v == "all") {
        for (const auto& lang : Languages()) o.codes.push_back(lang.code);
      } else if (!v.empty()) {
        o.codes.push_back(v);
      }
    } else if (a == "--seed") {
      value(o.seed);
    } else if (a == "--python") {
      value(o.python);
    } else if (a == "--line") {
      value(v);
      // stoi throws both on text without a leading number and on a number out of range. A missing
      // value leaves v empty, which also throws, so that case ends with this message too.
      try {
        o.line = std::stoi(v);
      } catch (...) {
        o.error = "--line needs a number";
      }
    } else if (a == "--pack-only") {
      o.packOnly = true;
    } else if (a.rfind("--", 0) == 0) {
      o.error = "unknown option " + a;
    } else {
      o.positional.push_back(a);
    }
    if (!o.error.empty()) break;
  }
  return o;
}

// An empty list comes to mean every known language, and the names are checked once here because
// the commands later dereference FindLanguage without testing for null.
bool ResolveCodes(Options& o, std::ostream& err) {
  if (o.codes.empty()) {
    for (const auto& lang : Languages()) o.codes.push_back(lang.code);
  }
  for (const auto& code : o.codes) {
    if (!FindLanguage(code)) {
      err << "unknown language \"" << code << "\"\n";
      return false;
    }
  }
  return true;
}

int Lint(Options& o, std::ostream& out, std::ostream& err) {
  if (!ResolveCodes(o, err)) return 2;
  std::size_t total = 0;
  for (const auto& code : o.codes) {
    auto issues = LintLanguage(*FindLanguage(code), o.assets);
    for (const auto& issue : issues) err << FormatIssue(issue) << "\n";
    total += issues.size();
  }
  if (total > 0) {
    err << "lint: " << total << " problem(s) in " << o.assets.string() << "\n";
    return 1;
  }
  out << "lint: " << o.codes.size() << " language(s) in " << o.assets.string() << " pass every check\n";
  return 0;
}

int Dump(Options& o, std::ostream& out, std::ostream& err) {
  if (o.positional.size() != 1) {
    err << Usage;
    return 2;
  }
  // A compact bonus pack is shown as its plain lines, like every other pack.
  auto r = ReadPacked(o.positional[0]);
  // The pack is read raw first because its text shows which form it has; a compact one is then
  // read again through the reader that expands it.
  if (r.ok && game::BonusWordTable::IsCompact(r.text)) r = ReadBonusPack(o.positional[0]);
  if (!r.ok) {
    err << o.positional[0] << ": " << r.error << "\n";
    return 1;
  }
  if (o.line <= 0) {
    out << r.text;
    if (!r.text.empty() && r.text.back() != '\n') out << "\n";
    return 0;
  }
  auto lines = Split(r.text, '\n');
  if (static_cast<std::size_t>(o.line) > lines.size()) {
    err << o.positional[0] << ": no line " << o.line << " (" << lines.size() << " lines)\n";
    return 1;
  }
  // For "NEWT-NET;TEN" this prints the letters NEWT, then NET and TEN on lines of their own; a
  // line without a dash shows just its letters.
  auto fields = Split(lines[static_cast<std::size_t>(o.line) - 1], '-');
  out << "line " << o.line << ": letters " << fields[0] << "\n";
  if (fields.size() > 1) {
    for (auto word : Split(fields[1], ';')) out << "  " << word << "\n";
  }
  return 0;
}

int Stats(Options& o, std::ostream& out, std::ostream& err) {
  if (!ResolveCodes(o, err)) return 2;
  int failed = 0;
  for (const auto& code : o.codes) {
    auto l = ReadPacked(LevelsPath(o.assets, code));
    auto b = ReadBonusPack(BonusPath(o.assets, code));
    auto s = ReadPacked(SpecialPath(o.assets, code));
    if (!l.ok) {
      err << LevelsPath(o.assets, code).string() << ": " << l.error << "\n";
      ++failed;
      continue;
    }
    // Only the level pack is required. An unreadable bonus pack is named and counted as empty, an
    // unreadable star pack is counted as empty without a message, and neither changes the exit
    // status.
    if (!b.ok) err << BonusPath(o.assets, code).string() << ": " << b.error << "\n";
    out << FormatStats(code, ComputeStats(l.text, b.ok ? b.text : "", s.ok ? s.text : ""));
  }
  return failed ? 1 : 0;
}

int Repack(Options& o, std::ostream& out, std::ostream& err) {
  if (!ResolveCodes(o, err)) return 2;
  int failed = 0;
  for (const auto& code : o.codes) {
    std::uintmax_t before = 0, after = 0;
    std::string message;
    const auto bonusPath = BonusPath(o.assets, code);
    for (const auto& path : {LevelsPath(o.assets, code), bonusPath, SpecialPath(o.assets, code)}) {
      // The bonus words in either form are read as plain text and written in the compact form.
      const bool bonus = path == bonusPath;
      auto r = bonus ? ReadBonusPack(path) : ReadPacked(path);
      std::error_code ec;
      // The size is taken before the write below replaces the file; otherwise before and after
      // would measure the same bytes.
      const std::uintmax_t size = std::filesystem::file_size(path, ec);
      if (!r.ok || ec) {
        message = path.string() + ": " + (r.ok ? ec.message() : r.error);
        break;
      }
      if (!(bonus ? WriteBonusPack(path, r.text, message) : WritePacked(path, r.text, message))) break;
      // Reading the new file back through the matching reader shows whether the text survived the
      // packing, before the next pack is touched.
      auto again = bonus ? ReadBonusPack(path) : ReadPacked(path);
      if (!again.ok || again.text != r.text) {
        message = path.string() + ": the repacked file does not read back the same text";
        break;
      }
      before += size;
      after += std::filesystem::file_size(path, ec);
    }
    // The breaks above leave just the inner loop, so a non-empty message is what tells that a pack
    // failed and its language must be skipped.
    if (!message.empty()) {
      err << "repack: " << code << ": " << message << "\n";
      ++failed;
      continue;
    }
    auto issues = LintLanguage(*FindLanguage(code), o.assets);
    for (const auto& issue : issues) err << FormatIssue(issue) << "\n";
    failed += issues.empty() ? 0 : 1;
    if (issues.empty()) out << code << ": " << before << " -> " << after << " bytes, checked\n";
  }
  return failed ? 1 : 0;
}

int Build(Options& o, std::ostream& out, std::ostream& err) {
  // Unlike lint, stats and repack, build refuses an empty list; this test has to come before
  // ResolveCodes, which would fill it with every language.
  if (o.codes.empty()) {
    err << "build: name the languages (--lang fr, or --lang all)\n";
    return 2;
  }
  if (!ResolveCodes(o, err)) return 2;
  if (o.packOnly) {
    int failed = 0;
    const auto toolDir = o.root / "tools" / "content";
    for (const auto& code : o.codes) {
      std::string message;
      // These folders must match the ones RunBuild uses, because this path packs what an earlier
      // full build left there.
      if (!PackLanguage(code, toolDir / "sources" / "build" / code, toolDir / "texts" / (code + ".json"), o.assets,
                        message)) {
        err << "build: " << code << ": " << message << "\n";
        ++failed;
        continue;
      }
      auto issues = LintLanguage(*FindLanguage(code), o.assets);
      for (const auto& issue : issues) err << FormatIssue(issue) << "\n";
      failed += issues.empty() ? 0 : 1;
      if (issues.empty()) out << code << ": packed and checked\n";
    }
    return failed ? 1 : 0;
  }
  BuildOptions b;
  b.root = o.root;
  b.assets = o.assets;
  b.seed = o.seed;
  b.python = o.python;
  b.codes = o.codes;
  // RunBuild returns a count of failed languages, folded to 1 here so that it cannot be mistaken
  // for the 2 of a wrong request.
  return RunBuild(b, out, err) ? 1 : 0;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty() || args[0] == "--help" || args[0] == "help") {
    (args.empty() ? err : out) << Usage;
    return args.empty() ? 2 : 0;
  }
  Options o = Parse(args);
  // Option errors are reported before the command name is looked at, so an unknown command with a
  // bad option complains about the option.
  if (!o.error.empty()) {
    err << o.error << "\n" << Usage;
    return 2;
  }
  const auto& command = args[0];
  if (command == "lint") return Lint(o, out, err);
  if (command == "dump") return Dump(o, out, err);
  if (command == "stats") return Stats(o, out, err);
  if (command == "build") return Build(o, out, err);
  if (command == "repack") return Repack(o, out, err);
  err << "unknown command \"" << command << "\"\n" << Usage;
  return 2;
}

}  // namespace tools::content

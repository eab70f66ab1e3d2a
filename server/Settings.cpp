/*
 * Turns a JSON settings file and the command line into one Settings value. Both sources reduce
 * each entry to a name and a text and pass it to Apply, which holds the one list of known names
 * and their ranges. Entries take effect in the order they are met, so a later single value
 * replaces an earlier one while list settings grow. The first bad entry stops the reading with
 * `error` set.
 */
#include "server/Settings.h"

#include <fstream>
#include <sstream>

#include "server/ForeignInput.h"

namespace server {

// A const pointer at namespace scope is private to its file by default; the extern declaration in
// the header is what lets other files link to it.
const char* const UsageText =
    R"(glyphora-server: the game's web server (HTTPS).

  glyphora-server [options]                       serve
  glyphora-server --analytics-summary [--days N]  print events per name per day and stop

  --settings FILE        a JSON settings file (keys as the long options, with '_' for '-');
                         options given after it win
  --bind ADDRESS         listen address (default 127.0.0.1)
  --port N               port (default 8443; 0 picks a free one)
  --cert FILE --key FILE the server's certificate and private key (PEM)
  --config FILE          the configuration document served as /lumorago.json
  --store-key FILE       PEM public key(s) of a store whose receipts are trusted (repeatable)
  --application-id ID    the application id the product ids start with
  --database DB          a SQLite file (default glyphora-server.db), or postgresql://... or
                         pg:<libpq connection string> for PostgreSQL
  --cors-origin ORIGIN   a browser origin allowed to call the server (repeatable; default none)
  --analytics-key KEY    an analytics application key that is accepted (repeatable; default:
                         any batch is taken)
  --threads N            request threads (default 16)
  --days N               with --analytics-summary: the last N days (default 7, 0 for all)
)";

// Joins the id and each suffix directly, the dot being part of the suffix: "org.example.glyphora"
// gives "org.example.glyphora.noad" first.
std::vector<std::string> Settings::ProductIds() const {
  std::vector<std::string> ids;
  for (const char* suffix : {".noad", ".us1", ".us3", ".us5", ".us10", ".us20", ".specialus3"})
    ids.push_back(applicationId + suffix);
  return ids;
}

namespace {

// Accepts a decimal number from `low` to `high` and leaves `out` untouched on failure. std::stol
// throws on text without a number or beyond the range of long, which becomes false here.
bool ToInt(const std::string& text, int low, int high, int& out) {
  try {
    std::size_t used = 0;
    const long v = std::stol(text, &used);
    // std::stol stops at the first character it cannot use, so "80x" gives 80 with `used` 2
    // against a size of 3 and is refused.
    if (used != text.size() || v < low || v > high) return false;
    out = static_cast<int>(v);
    return true;
  } catch (...) {
    return false;
  }
}

// One setting by its name ("store_key" and "store-key" alike); false when it is unknown or bad.
bool Apply(const std::string& rawName, const std::string& value, Settings& s, std::string& error) {
  // Only the copy is normalised; the error below quotes the name as it was written.
  std::string name = rawName;
  for (char& c : name)
    if (c == '_') c = '-';
  if (name == "bind") {
    s.bind = value;
  } else if (name == "port") {
    // The comma operator sets `error` and then yields false as the return value; the same form
    // recurs in the functions below.
    if (!ToInt(value, 0, 65535, s.port)) return error = "--port needs a number from 0 to 65535", false;
  } else if (name == "threads") {
    if (!ToInt(value, 1, 256, s.threads)) return error = "--threads needs a number from 1 to 256", false;
  } else if (name == "cert") {
    s.certFile = value;
  } else if (name == "key") {
    s.keyFile = value;
  } else if (name == "config") {
    s.configFile = value;
  } else if (name == "store-key" || name == "store-keys") {
    // List settings append, so a key given on the command line joins those from the settings file
    // instead of replacing them.
    s.storeKeyFiles.push_back(value);
  } else if (name == "application-id") {
    s.applicationId = value;
  } else if (name == "database") {
    s.database = value;
  } else if (name == "cors-origin" || name == "cors-origins") {
    s.corsOrigins.push_back(value);
  } else if (name == "analytics-key" || name == "analytics-keys") {
    s.analyticsKeys.push_back(value);
  } else {
    error = "unknown setting \"" + rawName + "\"";
    return false;
  }
  return true;
}

}  // namespace

// Entries are applied to `settings` one at a time, so after a failure those before the bad one
// remain set.
bool ReadSettingsFile(const std::string& path, Settings& settings, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return error = "cannot read the settings file " + path, false;
  std::ostringstream text;
  text << in.rdbuf();
  auto doc = ParseForeignJson(text.str());
  if (!doc || !doc->is_object()) return error = path + " is not a JSON object", false;
  for (const auto& [name, value] : doc->items()) {
    // A single value is treated as a list of one. An array under a single-valued name applies each
    // element in turn, so the last one stays.
    std::vector<nlohmann::json> values;
    if (value.is_array())
      values.assign(value.begin(), value.end());
    else
      values.push_back(value);
    for (const auto& v : values) {
      // Integers go back to text so that Apply makes the same range checks for both sources.
      // Booleans, fractions, null and nested objects are refused.
      std::string textValue;
      if (v.is_string())
        textValue = v.get<std::string>();
      else if (v.is_number_integer())
        textValue = std::to_string(v.get<long long>());
      else
        return error = path + ": \"" + name + "\" must be a string or a number", false;
      if (!Apply(name, textValue, settings, error)) return error = path + ": " + error, false;
    }
  }
  return true;
}

// Reads the arguments from left to right. A settings file is applied at the place where it is
// named, so with "--port 9000 --settings f" a port in f replaces 9000, while in the opposite order
// 9000 stays.
std::optional<CommandLine> ParseCommandLine(int argc, const char* const* argv, std::string& error) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Flags without a value do not end the parsing: a later bad argument still fails the whole
    // line, and the last command given is the one kept.
    if (arg == "--help" || arg == "-h") {
      line.command = Command::Help;
      continue;
    }
    if (arg == "--analytics-summary") {
      line.command = Command::AnalyticsSummary;
      continue;
    }
    if (arg.rfind("--", 0) != 0) return error = "unexpected argument \"" + arg + "\"", std::nullopt;
    if (i + 1 >= argc) return error = arg + " needs a value", std::nullopt;
    // The next argument is taken as the value whatever it looks like, even when it begins with
    // "--".
    const std::string value = argv[++i];
    const std::string name = arg.substr(2);
    // "settings" and "days" are handled here and not in Apply, so a settings file that names
    // either is refused as unknown.
    if (name == "settings") {
      if (!ReadSettingsFile(value, line.settings, error)) return std::nullopt;
    } else if (name == "days") {
      if (!ToInt(value, 0, 100000, line.summaryDays)) return error = "--days needs a number", std::nullopt;
    } else if (!Apply(name, value, line.settings, error)) {
      return std::nullopt;
    }
  }
  return line;
}

}  // namespace server

#pragma once
// What one server process is told: where it listens, its certificate, the files it serves and
// trusts, the application id, the database. From a JSON settings file and the command line (the
// command line wins).

#include <optional>
#include <string>
#include <vector>

namespace server {

struct Settings {
  std::string bind = "127.0.0.1";
  int port = 8443;                         // 0 picks a free port
  std::string certFile, keyFile;           // PEM
  std::string configFile;                  // served as /lumorago.json
  std::vector<std::string> storeKeyFiles;  // PEM public keys of the trusted stores
  std::string applicationId = "org.example.glyphora";
  std::string database = "glyphora-server.db";
  std::vector<std::string> corsOrigins;    // browser origins allowed to call the server
  std::vector<std::string> analyticsKeys;  // empty: every batch is taken
  int threads = 16;

  // The catalogue: the application id followed by each product's suffix.
  std::vector<std::string> ProductIds() const;
};

enum class Command { Serve, AnalyticsSummary, Help };

struct CommandLine {
  Command command = Command::Serve;
  Settings settings;
  int summaryDays = 7;  // 0: every day
};

// Nothing, with `error` set, for an unknown flag, a missing value or a broken settings file.
std::optional<CommandLine> ParseCommandLine(int argc, const char* const* argv, std::string& error);
// Reads a settings file over `settings`; false with `error` set when it cannot.
bool ReadSettingsFile(const std::string& path, Settings& settings, std::string& error);

extern const char* const UsageText;

}  // namespace server

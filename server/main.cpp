// glyphora-server: serves the game's web requests until it is stopped, or prints the daily
// summary of the analytics events.
#include <csignal>
#include <cstdio>
#include <ctime>

#include "server/DailySummary.h"
#include "server/GameServer.h"

namespace {

// A signal handler takes no context argument, so it reaches the server through this pointer, which
// is set only around Serve.
server::GameServer* running = nullptr;

void OnSignal(int) {
  // httplib's stop only shuts the listening socket down; safe from a signal handler.
  if (running) running->Stop();
}

int PrintSummary(const server::CommandLine& line) {
  try {
    auto storage = server::OpenStorage(line.settings.database, 1);
    // Today counts as one of the days: 7 goes back 6 days, 1 means today alone, and 0 or less
    // gives "", which selects all days.
    const std::string from =
        line.summaryDays > 0 ? server::UtcDay(std::time(nullptr) - (line.summaryDays - 1) * 86400LL) : "";
    std::fputs(server::FormatDailySummary(storage->DailyCounts(from), from).c_str(), stdout);
    return 0;
  } catch (const server::StorageError& e) {
    std::fprintf(stderr, "glyphora-server: %s\n", e.what());
    return 1;
  }
}

}  // namespace

// Exits with 0 after a normal run, 1 when the database or the server fails to start, and 2 for a
// wrong command line.
int main(int argc, char** argv) {
  std::string error;
  auto line = server::ParseCommandLine(argc, argv, error);
  if (!line) {
    std::fprintf(stderr, "glyphora-server: %s\n\n%s", error.c_str(), server::UsageText);
    return 2;
  }
  if (line->command == server::Command::Help) {
    std::printf("%s", server::UsageText);
    return 0;
  }
  if (line->command == server::Command::AnalyticsSummary) return PrintSummary(*line);

  const auto& s = line->settings;
  // Checked after the help and summary commands, which need no certificate.
  if (s.certFile.empty() || s.keyFile.empty()) {
    std::fprintf(stderr, "glyphora-server: --cert and --key are needed (HTTPS only)\n");
    return 2;
  }
  auto gameServer = server::MakeServer(s, error);
  // Binding comes before the "listening" line, so that line appears only once the port is held and
  // can report the port in use.
  if (!gameServer || !gameServer->Bind(error)) {
    std::fprintf(stderr, "glyphora-server: %s\n", error.c_str());
    return 1;
  }
  // These settings are optional: a missing one is reported and the server still starts.
  if (s.storeKeyFiles.empty())
    std::fprintf(stderr, "glyphora-server: no store key is trusted: every purchase is answered \"no\"\n");
  if (s.configFile.empty()) std::fprintf(stderr, "glyphora-server: no configuration file: /lumorago.json is 404\n");
  if (s.analyticsKeys.empty()) std::fprintf(stderr, "glyphora-server: analytics batches are taken without a key\n");
  std::fprintf(stderr, "glyphora-server: listening on https://%s:%d\n", s.bind.c_str(), gameServer->Port());
  // Set before the handlers are installed, so the first signal already finds the server.
  running = gameServer.get();
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  gameServer->Serve();
  // The handlers stay installed after Serve returns; clearing the pointer keeps a late signal from
  // reaching a server that is being destroyed.
  running = nullptr;
  std::fprintf(stderr, "glyphora-server: stopped\n");
  return 0;
}

// A bounded load on the real glyphora-server over loopback HTTPS: N player-summary updates from C
// concurrent clients (each with its own keep-alive connection), then a count of the history rows
// so that no request the server answered is missing. Prints requests per second and latencies.
//   server_load_bench [--requests 20000] [--clients 50] [--threads 16] [--database DB]
// DB defaults to a SQLite file in a temporary folder; give pg:<conninfo> or postgresql://... for
// PostgreSQL.
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "game/wire/WebWire.h"
#include "nlohmann/json.hpp"
#include "server/GameServer.h"
#include "server/SelfSignedCertificate.h"

namespace {

// The ordered JSON type keeps keys in insertion order, so the text follows the order of these
// lines; only id and coins differ between requests.
std::string Summary(const std::string& id, int coins) {
  nlohmann::ordered_json s;
  s["id"] = id;
  s["level"] = 42;
  s["fullad"] = 3;
  s["videoad"] = 1;
  s["coins"] = coins;
  s["iap"] = 0;
  s["country"] = "fr";
  s["model"] = "Bench Desktop";
  s["days"] = 9;
  s["type"] = "update";
  s["version"] = "0.1.0";
  s["point"] = 120;
  s["language"] = "us";
  return s.dump();
}

}  // namespace

int main(int argc, char** argv) {
  int requests = 20000, clients = 50, threads = 16;
  std::string database;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--requests")
      requests = std::atoi(argv[i + 1]);
    else if (a == "--clients")
      clients = std::atoi(argv[i + 1]);
    else if (a == "--threads")
      threads = std::atoi(argv[i + 1]);
    else if (a == "--database")
      database = argv[i + 1];
    else {
      std::fprintf(stderr, "unknown option %s\n", a.c_str());
      return 2;
    }
  }
  // atoi gives 0 for text that is no number, so such a value is refused here too. clients must be
  // positive because it is the stride of the request loop below.
  if (requests <= 0 || clients <= 0 || threads <= 0) return 2;
  const auto dir = std::filesystem::temp_directory_path() / ("glyphora-load-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  server::Settings settings;
  // Port 0 lets the system pick a free port; the clients ask Port() for it once the server has
  // started.
  settings.port = 0;
  settings.threads = threads;
  settings.certFile = (dir / "cert.pem").string();
  settings.keyFile = (dir / "key.pem").string();
  settings.database = database.empty() ? (dir / "load.db").string() : database;
  // The certificate must exist before the server is made, and the clients later load the same file
  // as their only root of trust.
  if (!server::WriteSelfSignedCertificate(settings.certFile, settings.keyFile)) return 1;
  std::string error;
  // Atomic because the log callback may run on several server threads; declared before the server
  // so that it outlives it.
  std::atomic<long> logged{0};
  auto gameServer = server::MakeServer(settings, error, [&logged](const std::string&) { ++logged; });
  if (!gameServer || !gameServer->Start(error)) {
    std::fprintf(stderr, "server: %s\n", error.c_str());
    return 1;
  }
  // A database given on the command line may already hold rows, so only the difference from this
  // count is judged.
  const std::int64_t before = gameServer->Store().RowCount("summary_history");
  const std::string run = std::to_string(getpid()) + "_" + std::to_string(std::time(nullptr));

  // One list per client, sized before any thread starts: each worker appends only to its own, so
  // no lock is needed.
  std::vector<std::vector<double>> latencies(static_cast<std::size_t>(clients));
  std::atomic<int> failures{0};
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> workers;
  for (int c = 0; c < clients; ++c) {
    // c is captured by value since the loop goes on changing it; everything else is by reference
    // and stays valid because the workers are joined below.
    workers.emplace_back([&, c] {
      httplib::SSLClient client("127.0.0.1", gameServer->Port());
      client.set_ca_cert_path(settings.certFile.c_str());
      client.enable_server_certificate_verification(true);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);  // as the game's HTTP client does
      client.set_url_encode(false);
      client.set_read_timeout(30, 0);
      auto& mine = latencies[static_cast<std::size_t>(c)];
      // Striding by the client count hands out every index exactly once: with 20000 requests and
      // 50 clients, worker 3 sends 3, 53, 103 and so on, 400 in all.
      for (int i = c; i < requests; i += clients) {
        // The ids repeat after 500, so the default run updates each player 40 times, while coins
        // is different in every request. Building the target before t0 keeps scrambling out of the
        // latency.
        const std::string target =
            "/cgi-bin/cgi_lumorago?info=" +
            game::wire::ScrambleSummary(Summary("Guest_load_" + run + "_" + std::to_string(i % 500), i));
        const auto t0 = std::chrono::steady_clock::now();
        auto r = client.Get(target.c_str());
        const auto t1 = std::chrono::steady_clock::now();
        // An empty result means no response came at all. Failed requests still add their time to
        // the latencies.
        if (!r || r->status != 200) ++failures;
        mine.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      }
    });
  }
  for (auto& w : workers) w.join();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::int64_t stored = gameServer->Store().RowCount("summary_history") - before;
  gameServer->Stop();

  std::vector<double> all;
  for (const auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
  std::sort(all.begin(), all.end());
  // Takes the sample at index q * size: for 20000 samples, 0.99 gives index 19800. The min keeps q
  // = 1 inside the list, which is never empty as requests is positive.
  auto at = [&all](double q) { return all[std::min(all.size() - 1, static_cast<std::size_t>(q * all.size()))]; };
  // rfind from position 0 tests for a prefix, so any other text counts as a SQLite path.
  const bool sqlite = settings.database.rfind("pg:", 0) != 0 && settings.database.rfind("postgres", 0) != 0;
  std::printf("backend %s, %d requests, %d clients, %d server threads\n", sqlite ? "SQLite" : "PostgreSQL", requests,
              clients, threads);
  std::printf("%.0f requests/s over %.2f s; latency p50 %.1f ms, p99 %.1f ms, max %.1f ms\n", requests / seconds,
              seconds, at(0.50), at(0.99), all.back());
  std::printf("answered with an error: %d; history rows stored: %lld of %d; log lines: %ld\n", failures.load(),
              static_cast<long long>(stored), requests, logged.load());
  std::filesystem::remove_all(dir);
  // Both checks are needed: a request can be answered with 200 and still leave no history row.
  return failures == 0 && stored == requests ? 0 : 1;
}

// Latency of preference writes and reads on a store in a temporary file. Besides the mean per
// operation, each write benchmark reports the median, 99th percentile and worst single call, which
// is where a checkpoint on the writing thread would show up as a dropped frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/SqlitePreferenceStore.h"

namespace {

class TempStore {
 public:
  explicit TempStore(bool background) {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("glyphora-prefs-bench-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir_);
    engine::SqlitePreferenceStore::Options options;
    options.backgroundCheckpoints = background;
    store_ = engine::SqlitePreferenceStore::Open((dir_ / "prefs.db").string(), options);
  }
  ~TempStore() {
    store_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  engine::SqlitePreferenceStore* operator->() { return store_.get(); }
  explicit operator bool() const { return store_ != nullptr; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<engine::SqlitePreferenceStore> store_;
};

std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (int i = 0; i < 64; ++i) keys.push_back("pref_key_" + std::to_string(i));
  return keys;
}

// Times each call on its own and reports the spread in microseconds.
template <typename Op>
void TimedOps(benchmark::State& state, Op op) {
  std::vector<double> us;
  us.reserve(1 << 20);
  std::int64_t n = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    op(n++);
    const auto end = std::chrono::steady_clock::now();
    if (us.size() < us.capacity()) us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  if (us.empty()) return;
  std::sort(us.begin(), us.end());
  state.counters["p50_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[us.size() * 99 / 100];
  state.counters["max_us"] = us.back();
  state.counters["over_4ms"] = static_cast<double>(us.end() - std::upper_bound(us.begin(), us.end(), 4000.0));
}

void BM_SetInt(benchmark::State& state) {
  TempStore store(state.range(0) != 0);
  if (!store) return state.SkipWithError("cannot open the store");
  const auto keys = Keys();
  TimedOps(state, [&](std::int64_t i) {
    store->SetInt(keys[static_cast<std::size_t>(i) % keys.size()], static_cast<int>(i));
  });
}
// Arg 1: checkpoints on the background thread (the game's setting); 0: SQLite's inline checkpoints.
BENCHMARK(BM_SetInt)->ArgName("background")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_SetString(benchmark::State& state) {
  TempStore store(true);
  if (!store) return state.SkipWithError("cannot open the store");
  const auto keys = Keys();
  std::string value(static_cast<std::size_t>(state.range(0)), 'W');
  TimedOps(state, [&](std::int64_t i) {
    // A changed value each time: SQLite skips writing a row whose bytes did not change.
    const std::string counter = std::to_string(i);
    value.replace(0, std::min(counter.size(), value.size()), counter, 0, value.size());
    store->SetString(keys[static_cast<std::size_t>(i) % keys.size()], value);
  });
}
// A short value and a 1 KB comma list of found words.
BENCHMARK(BM_SetString)->ArgName("bytes")->Arg(16)->Arg(1024)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_GetInt(benchmark::State& state) {
  TempStore store(true);
  if (!store) return state.SkipWithError("cannot open the store");
  const auto keys = Keys();
  for (std::size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i));
  std::int64_t sum = 0;
  std::size_t i = 0;
  for (auto _ : state) sum += store->GetInt(keys[i++ % keys.size()]);
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond);

}  // namespace

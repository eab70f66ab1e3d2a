// Reading a language's content as the game does at start-up (levels, bonus words, special words:
// unpacked and parsed), beside the floor of only unpacking the same files and counting their lines,
// and the two in turn within one benchmark for a ratio that holds still under a changing load.
#include <benchmark/benchmark.h>
#include <libdeflate.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/ThreadCpu.h"
#include "engine/res/Resources.h"
#include "game/content/LevelData.h"
#include "game/content/SafetyUtils.h"
#include "game/content/WordDictionary.h"

namespace {

const std::string kAssets = GLYPHORA_BENCH_ASSETS;

// As at start-up: the level list found (each level is read when first looked up), the bonus and
// special words parsed.
std::size_t ParseOnce(const std::string& code) {
  game::LevelData levels;
  levels.SetLevelText(game::SafetyUtils::Decompress("Data/" + code + "l"));
  auto bonus = game::WordDictionary::ParseBonusWords(game::SafetyUtils::Decompress("Data/" + code + "b"));
  auto special = game::WordDictionary::ParseSpecialWords(game::SafetyUtils::Decompress("Data/" + code + "s"));
  return levels.allLevelsData.size() + bonus.size() + special.size();
}

// The least any reader must do: read the three files, unpack them, find their lines.
class FloorReader {
 public:
  FloorReader() : d_(libdeflate_alloc_decompressor()) {}
  ~FloorReader() { libdeflate_free_decompressor(d_); }
  FloorReader(const FloorReader&) = delete;
  FloorReader& operator=(const FloorReader&) = delete;

  std::size_t Read(const std::string& code) {
    std::size_t lines = 0;
    for (const char* kind : {"l", "b", "s"}) {
      std::ifstream in(kAssets + "/Data/" + code + kind, std::ios::binary);
      const std::string packed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (packed.size() < 12) continue;
      const auto* tail = reinterpret_cast<const unsigned char*>(packed.data() + packed.size() - 4);
      out_.resize(static_cast<std::size_t>(tail[0] | tail[1] << 8 | tail[2] << 16 | std::uint32_t{tail[3]} << 24));
      std::size_t got = 0;
      libdeflate_gzip_decompress(d_, packed.data() + 8, packed.size() - 8, out_.data(), out_.size(), &got);
      for (std::size_t i = 0; i < got; ++i) lines += out_[i] == '\n';
    }
    return lines;
  }

 private:
  libdeflate_decompressor* d_;
  std::string out_;
};

void GameParse(benchmark::State& state, const std::string& code) {
  engine::Resources::SetRoot(kAssets);
  for (auto _ : state) benchmark::DoNotOptimize(ParseOnce(code));
}

void Floor(benchmark::State& state, const std::string& code) {
  FloorReader floor;
  for (auto _ : state) benchmark::DoNotOptimize(floor.Read(code));
}

// The parse and the floor in turn, each timed on its own: alternating every few milliseconds,
// both see the same machine, so their ratio holds still where separate runs drift with the load.
void ParseAgainstFloor(benchmark::State& state, const std::string& code) {
  engine::Resources::SetRoot(kAssets);
  FloorReader floor;
  double parse = 0, bare = 0;
  for (auto _ : state) {
    const double t0 = bench::ThreadCpuMs();
    benchmark::DoNotOptimize(ParseOnce(code));
    const double t1 = bench::ThreadCpuMs();
    benchmark::DoNotOptimize(floor.Read(code));
    const double t2 = bench::ThreadCpuMs();
    parse += t1 - t0;
    bare += t2 - t1;
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["parse_ms"] = parse / n;
  state.counters["floor_ms"] = bare / n;
  state.counters["ratio"] = bare > 0 ? parse / bare : 0;
}

// Asks `ask` of every level's bonus words in turn, one level an iteration.
template <typename Ask>
void EachLevel(benchmark::State& state, const std::string& code, Ask ask) {
  engine::Resources::SetRoot(kAssets);
  const auto bonus = game::WordDictionary::ParseBonusWords(game::SafetyUtils::Decompress("Data/" + code + "b"));
  const auto levels = static_cast<std::int32_t>(bonus.size());
  std::int32_t level = 0;
  for (auto _ : state) {
    level = level % levels + 1;
    benchmark::DoNotOptimize(ask(bonus, level));
  }
}

// A level's bonus words as a swipe or the bonus list asks for them: in a compact pack they are
// derived from the level's letters over the whole word list.
void BonusWordsOfALevel(benchmark::State& state, const std::string& code) {
  EachLevel(state, code, [](const auto& bonus, std::int32_t level) { return bonus.WordsOf(level); });
}

// A picked word judged against the current level (the answer to a swipe).
void BonusMatch(benchmark::State& state, const std::string& code) {
  EachLevel(state, code, [](const auto& bonus, std::int32_t level) { return bonus.Contains(level, u"ZZZ"); });
}

}  // namespace

int main(int argc, char** argv) {
  // One pair per content language found in the assets (files Data/<code>l, b and s).
  std::vector<std::string> codes;
  for (const auto& entry : std::filesystem::directory_iterator(kAssets + "/Data")) {
    const std::string name = entry.path().filename().string();
    if (name.size() > 1 && name.back() == 'l') codes.push_back(name.substr(0, name.size() - 1));
  }
  std::sort(codes.begin(), codes.end());
  for (const auto& code : codes) {
    benchmark::RegisterBenchmark(("ContentParse/" + code).c_str(), GameParse, code)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("ContentFloor/" + code).c_str(), Floor, code)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("ContentParseAgainstFloor/" + code).c_str(), ParseAgainstFloor, code)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BonusWordsOfALevel/" + code).c_str(), BonusWordsOfALevel, code)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BonusMatch/" + code).c_str(), BonusMatch, code)->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

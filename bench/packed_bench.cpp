// Unpacking a level pack of about 2 MB: the one-pass libdeflate path, the streaming zlib path that
// multi-member files take, and packing for the content tool.
#include <benchmark/benchmark.h>
#include <libdeflate.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/content/Packed.h"

namespace {

// About size bytes of level lines: wheel letters, a dash, answers joined by ";". Answers come
// from a vocabulary of a few thousand word-like strings, as real levels reuse a language's words.
std::string LevelText(std::size_t size) {
  std::mt19937 rng(2024);
  const char* syllables[] = {"AN", "ER", "TE", "RO", "LA", "IN", "ST", "ON", "EN", "AR", "MI", "DO",
                             "SE", "CA", "TI", "NE", "RA", "LO", "PE", "US", "OR", "AL", "E",  "A"};
  std::vector<std::string> words;
  while (words.size() < 6000) {
    std::string w;
    for (int i = 0, n = 2 + static_cast<int>(rng() % 3); i < n; ++i) w += syllables[rng() % std::size(syllables)];
    if (w.size() >= 3 && w.size() <= 8) words.push_back(w);
  }
  std::string text;
  while (text.size() < size) {
    const std::string& base = words[rng() % words.size()];
    std::string wheel = base;
    std::shuffle(wheel.begin(), wheel.end(), rng);
    text += wheel + "-";
    const int answers = 3 + static_cast<int>(rng() % 6);
    for (int a = 0; a < answers; ++a) {
      if (a) text += ";";
      text += a == 0 ? base : words[rng() % words.size()];
    }
    text += "\n";
  }
  return text;
}

const std::string& Text() {
  static const std::string text = LevelText(2 << 20);
  return text;
}

void BM_Unpack(benchmark::State& state) {
  const std::vector<std::uint8_t> packed = engine::Packed::Pack(Text());
  for (auto _ : state) {
    auto r = engine::Packed::Unpack(packed);
    if (!r.ok) state.SkipWithError(r.error.c_str());
    benchmark::DoNotOptimize(r.text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Text().size()));
  state.counters["packed_kB"] = static_cast<double>(packed.size()) / 1024;
}
BENCHMARK(BM_Unpack)->Unit(benchmark::kMillisecond);

// Baseline: libdeflate alone into a buffer that is reused, without a result string or UTF-8 check.
void BM_LibdeflateOnly(benchmark::State& state) {
  const std::vector<std::uint8_t> packed = engine::Packed::Pack(Text());
  libdeflate_decompressor* d = libdeflate_alloc_decompressor();
  std::vector<char> out(Text().size());
  for (auto _ : state) {
    std::size_t n = 0;
    if (libdeflate_gzip_decompress(d, packed.data() + 8, packed.size() - 8, out.data(), out.size(), &n) !=
        LIBDEFLATE_SUCCESS)
      state.SkipWithError("libdeflate failed");
    benchmark::DoNotOptimize(out.data());
  }
  libdeflate_free_decompressor(d);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Text().size()));
}
BENCHMARK(BM_LibdeflateOnly)->Unit(benchmark::kMillisecond);

// Two gzip members make the one-pass decoder decline, so this times the zlib streaming path.
void BM_UnpackMultiMember(benchmark::State& state) {
  const std::string& text = Text();
  std::vector<std::uint8_t> packed = engine::Packed::Pack(text.substr(0, text.size() / 2));
  const std::vector<std::uint8_t> second = engine::Packed::Pack(text.substr(text.size() / 2));
  packed.insert(packed.end(), second.begin() + engine::Packed::HeaderSize, second.end());
  for (auto _ : state) {
    auto r = engine::Packed::Unpack(packed);
    if (!r.ok) state.SkipWithError(r.error.c_str());
    benchmark::DoNotOptimize(r.text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_UnpackMultiMember)->Unit(benchmark::kMillisecond);

void BM_Pack(benchmark::State& state) {
  for (auto _ : state) {
    auto packed = engine::Packed::Pack(Text());
    benchmark::DoNotOptimize(packed.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Text().size()));
}
BENCHMARK(BM_Pack)->Unit(benchmark::kMillisecond);

}  // namespace

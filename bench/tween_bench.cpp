// What one frame of tweening costs with many tweens running: 1,000 loose move / scale / fade tweens,
// the same inside a whole world frame, and 1,000 coin-flight sequences of 20 moves each.
#include <benchmark/benchmark.h>

#include "engine/draw/Drawables.h"
#include "engine/scene/View.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::LoopType;
using engine::Tweens;

// Seconds in one frame at 60 Hz, passed as both time steps of the tween update.
constexpr float kFrame = 1.f / 60;

// Endless back-and-forth tweens, so that every one still runs however long the benchmark goes.
void StartMix(engine::View* root, int count) {
  // The kinds take turns, so 1000 tweens are 334 moves, 333 scales and 333 fades. Each view gets
  // an Image, though only the fades animate it.
  for (int i = 0; i < count; ++i) {
    auto* v = engine::View::Create("v", root);
    auto* image = v->AddComponent<engine::Image>();
    switch (i % 3) {
      case 0:
        Tweens::Move(v, {static_cast<float>(i % 1080), 1500, 0}, 1.f).SetLoops(-1, LoopType::Yoyo);
        break;
      case 1:
        Tweens::Scale(v, 1.5f, 0.5f).SetLoops(-1, LoopType::Yoyo);
        break;
      default:
        Tweens::Fade(image, 0, 0.8f).SetLoops(-1, LoopType::Yoyo);
        break;
    }
  }
}

// Creating the views and one whole world step happen before the timed loop, so the loop measures
// the tween update alone. The counter is read afterwards and shows how many tweens were still
// active.
void TweenPass(benchmark::State& state) {
  engine::World world;
  const int count = static_cast<int>(state.range(0));
  StartMix(world.CreateRoot("root"), count);
  world.Step();
  for (auto _ : state) engine::TweenManager::Update(kFrame, kFrame);
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["tweens"] = static_cast<double>(engine::TweenManager::ActiveCount());
}
BENCHMARK(TweenPass)->Arg(1000);

// Here each timed iteration is a full world step, so the difference from TweenPass is the cost of
// the rest of the frame; the first step is timed as well.
void WorldFrameWithTweens(benchmark::State& state) {
  engine::World world;
  const int count = static_cast<int>(state.range(0));
  StartMix(world.CreateRoot("root"), count);
  for (auto _ : state) world.Step();
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(WorldFrameWithTweens)->Arg(1000);

// Each sequence lasts 20 * 0.025 = 0.5 s, or 30 frames, before it loops. A move spans one and a
// half frames, so updates regularly cross from one move into the next. Items processed counts
// sequences, not single moves.
void CoinFlightSequences(benchmark::State& state) {
  engine::World world;
  auto* root = world.CreateRoot("root");
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto* coin = engine::View::Create("coin", root);
    auto s = Tweens::Sequence();
    for (int p = 0; p < 20; ++p)
      s.Append(Tweens::AnchorPos(coin, {static_cast<float>(p * 10), static_cast<float>(p * p)}, 0.025f));
    s.SetLoops(-1);
  }
  world.Step();
  for (auto _ : state) engine::TweenManager::Update(kFrame, kFrame);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(CoinFlightSequences)->Arg(1000);

}  // namespace

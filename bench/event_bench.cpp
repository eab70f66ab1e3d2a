// Cost of raising an engine::Event with 0, 1 and 8 handlers, as callables and as (object, method) pairs.
#include <benchmark/benchmark.h>

#include "engine/core/Event.h"

namespace {

struct Listener {
  int hits = 0;
  void OnValue(int v) { hits += v; }
};

void BM_RaiseCallables(benchmark::State& state) {
  engine::Event<int> event;
  int sum = 0;
  for (int i = 0; i < state.range(0); ++i) event.Add([&sum](int v) { sum += v; });
  for (auto _ : state) {
    event.Raise(1);
    // Marks sum as used, so the handlers' additions cannot be optimised away.
    benchmark::DoNotOptimize(sum);
  }
  state.counters["handlers"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_RaiseCallables)->Arg(0)->Arg(1)->Arg(8);

void BM_RaiseMethods(benchmark::State& state) {
  engine::Event<int> event;
  // Sized in full before any handler is added: the event is given each element's address, and a
  // vector that grew later would move them.
  std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
  for (auto& l : listeners) event.Add(&l, &Listener::OnValue);
  for (auto _ : state) {
    event.Raise(1);
    // The results are spread over the listeners' hits, so all memory is treated as observed rather
    // than one variable.
    benchmark::ClobberMemory();
  }
  state.counters["handlers"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_RaiseMethods)->Arg(0)->Arg(1)->Arg(8);

}  // namespace

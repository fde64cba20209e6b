// Cost of one frame's dispatch over 10,000 nodes with components, against a plain loop of virtual
// calls over the same components. Prints the ratio (goal: at most 1.5).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"

namespace {

constexpr int kNodes = 10000;

class Spinner : public ws::Component {
public:
    float angle = 0;
    void OnFrame() override { angle += 0.5f; }
};

// A component that overrides nothing per frame: it must cost nothing per frame.
class Idle : public ws::Component {};

struct DispatchWorld {
    ws::World world;
    std::vector<Spinner*> spinners;
    DispatchWorld() {
        for (int i = 0; i < kNodes; ++i) {
            // Appended, not "n" + std::to_string(i): gcc 12 at -O3 warns falsely (-Wrestrict) on
            // inserting a short literal in front of a small string.
            std::string name = "n";
            name += std::to_string(i);
            auto& n = world.CreateNode(name);
            spinners.push_back(&n.AddComponent<Spinner>());
            n.AddComponent<Idle>();
        }
        world.Frame(1.0f / 60);  // everything has started
    }
};

void BM_FrameDispatch(benchmark::State& state) {
    DispatchWorld w;
    for (auto _ : state) {
        w.world.Frame(1.0f / 60);
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
}

void BM_PlainVirtualLoop(benchmark::State& state) {
    DispatchWorld w;
    std::vector<ws::Component*> comps(w.spinners.begin(), w.spinners.end());
    for (auto _ : state) {
        for (ws::Component* c : comps) c->OnFrame();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
}

template <class F>
double TimePerIteration(F&& f, int iterations) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < iterations; ++i) f();
    auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count() / iterations;
}

// Best of several rounds for each side, so a busy machine does not skew the ratio.
void BM_FrameDispatchRatio(benchmark::State& state) {
    DispatchWorld w;
    std::vector<ws::Component*> comps(w.spinners.begin(), w.spinners.end());
    double engine = 1e300, plain = 1e300;
    for (auto _ : state) {
        engine = std::min(engine, TimePerIteration([&] { w.world.Frame(1.0f / 60); }, 200));
        plain = std::min(plain, TimePerIteration([&] {
            for (ws::Component* c : comps) c->OnFrame();
            benchmark::ClobberMemory();
        }, 200));
    }
    state.counters["ratio"] = engine / plain;
    std::printf("frame dispatch over %d nodes: engine %.1f us, plain virtual loop %.1f us, ratio %.2f (goal <= 1.5)\n",
                kNodes, engine / 1000, plain / 1000, engine / plain);
}

}  // namespace

BENCHMARK(BM_FrameDispatch);
BENCHMARK(BM_PlainVirtualLoop);
BENCHMARK(BM_FrameDispatchRatio)->Iterations(7)->Unit(benchmark::kMillisecond);

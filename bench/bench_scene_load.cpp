// Loading a generated scene of 5,000 nodes and 10,000 components (rect layouts, images, buttons with
// event bindings to other nodes, node references), against parsing the same JSON alone. The ratio
// (whole load / parse) is printed as the counter load_over_parse; the goal is at most 3.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameTypes.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"

namespace {

// Builds 50 groups of 99 items each, 50 * 100 = 5,000 nodes. A group carries two components and
// each item two, so 50 * (2 + 99 * 2) = 10,000 components. The output is the same on every run,
// since names and values come only from the loop counters.
std::string GeneratedScene() {
    using nlohmann::json;
    json roots = json::array();
    int nodes = 0;
    for (int r = 0; r < 50; ++r) {
        json root = {{"name", "Group" + std::to_string(r)}, {"position", {r, 0, 0}},
                     {"components", json::array({json{{"type", "UiCanvas"}}, json{{"type", "UiGroup"}, {"fields", {{"alpha", 1}}}}})}};
        ++nodes;
        json children = json::array();
        for (int c = 0; c < 99; ++c, ++nodes) {
            std::string name = "Item" + std::to_string(c);
            json comps = json::array();
            comps.push_back({{"type", "UiRect"}, {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {-10, -10}},
                                                           {"offset", {c, r}}}}});
            // Item names repeat in every group, so references are written with the group in front,
            // as in "Group3/Item1".
            std::string group = "Group" + std::to_string(r);
            // Even items, 50 per group, become buttons. Their event goes to Item1, which falls
            // through to the last branch (1 % 10 is not 3) and so has the UiImage that the binding
            // names; changing these conditions can break that.
            if (c % 2 == 0) {
                comps.push_back({{"type", "UiButton"}, {"fields", {{"interactable", c % 4 == 0},
                    {"onClick", json::array({json{{"node", group + "/Item1"}, {"type", "UiImage"}, {"method", "SetFillAmount"},
                                                  {"arg", 1.0}}})}}}});
            } else if (c % 10 == 3) {
                // Items 3, 13, up to 93 become toggles whose checkmark refers to the group's
                // Item0.
                comps.push_back({{"type", "UiToggle"}, {"fields", {{"isOn", true}, {"checkmark", group + "/Item0"}}}});
            } else {
                comps.push_back({{"type", "UiImage"}, {"fields", {{"color", {0.5, 0.5, 0.5, 1}}, {"fillAmount", 0.5},
                                                               {"fillDirection", "LeftToRight"}}}});
            }
            children.push_back({{"name", name}, {"tag", "Untagged"}, {"position", {c, 1, 2}}, {"components", comps}});
        }
        root["children"] = children;
        roots.push_back(root);
    }
    (void)nodes;
    return json{{"nodes", roots}}.dump(1);
}

}  // namespace

// Times a bare parse and a whole load of the same text in each pass and keeps the fastest of each,
// so a pass slowed by other work on the machine doesn't distort the ratio.
static void BM_SceneLoadVersusParse(benchmark::State& state) {
    ws::RegisterGameTypes();
    std::string text = GeneratedScene();
    // Starts far above any real time, so the first finished pass replaces both.
    double bestParse = 1e30, bestLoad = 1e30;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        auto doc = nlohmann::json::parse(text);
        auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(doc);
        state.PauseTiming();
        // The parsed tree is freed and the new world built between the two timed spans, so neither
        // cost counts as parsing or loading.
        doc = nullptr;
        auto world = std::make_unique<ws::World>();
        state.ResumeTiming();
        auto t2 = std::chrono::steady_clock::now();
        std::string error;
        bool ok = ws::SceneFiles::LoadText(*world, text, "generated.json", &error);
        auto t3 = std::chrono::steady_clock::now();
        if (!ok) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
        bestParse = std::min(bestParse, std::chrono::duration<double>(t1 - t0).count());
        bestLoad = std::min(bestLoad, std::chrono::duration<double>(t3 - t2).count());
    }
    state.counters["parse_ms"] = bestParse * 1e3;
    state.counters["load_ms"] = bestLoad * 1e3;
    // A parse of 20 ms and a load of 50 ms, for example, give 2.5, within the goal.
    state.counters["load_over_parse"] = bestLoad / bestParse;
    std::printf("scene load: %.2f ms, JSON parse alone: %.2f ms, ratio %.2f (goal: at most 3)\n", bestLoad * 1e3,
                bestParse * 1e3, bestLoad / bestParse);
}
BENCHMARK(BM_SceneLoadVersusParse)->Iterations(20)->Unit(benchmark::kMillisecond);

// The town's edges under random play: each level played headless for 20 simulated minutes with the
// soak's random input (app/RandomPlay.h, the same script for the same level), counting how often a
// body left the map and had to be put back. Printed per level as counters:
//   put_backs      bodies put back from off the map (goal: 0, the edges held every time)
//   sim_over_wall  simulated seconds per wall-clock second
// Each level plays in a child process of its own, as the level benchmark does.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/Backends.h"
#include "bench/ChildRun.h"
#include "app/GameTypes.h"
#include "app/RandomPlay.h"
#include "app/ScriptedInput.h"
#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneLoader.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kSoakSeconds = 20 * 60;

struct SoakRun {
    double simSeconds = 0, wallSeconds = 0;
    int putBacks = 0, ok = 0;
    char error[256] = {};
};

SoakRun SoakHere(int n, const fs::path& dataDir) {
    SoakRun r;
    auto fail = [&](const std::string& why) {
        std::snprintf(r.error, sizeof r.error, "%s", why.c_str());
        return r;
    };
    ws::RegisterGameTypes();
    ws::ScriptedInput script;  // outlives the world it is hooked into
    ws::World world;
    world.services().log().SetEchoToStdout(false);
    if (!wsbench::StoreLevel(world, n, dataDir)) return fail("cannot store the settings");
    auto backends = ws::InstallBackends(world, true);
    if (!world.LoadSceneNow("GamePlay")) return fail("the play scene did not load: " + ws::SceneFiles::LastError(world));
    std::string error;
    const fs::path content(WORKSITE_SOURCE_CONTENT);
    if (!script.Parse(ws::RandomPlayScript(static_cast<unsigned>(n), kSoakSeconds, ws::RandomPlayButtons(world, n), content),
                      "random", &error))
        return fail(error);
    world.AddHook(&script);
    auto* physics = world.Service<ws::PhysicsWorld>();
    if (!physics) return fail("no physics world");
    const auto start = std::chrono::steady_clock::now();
    for (long long i = 0; i * kFrame < kSoakSeconds && !script.failed(); ++i) {
        world.Frame(kFrame);
        r.simSeconds += kFrame;
        if (i % 60 == 0) ws::RandomPlayPutResultsAway(world);  // as the soak does, once a second
    }
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (script.failed()) return fail(script.error());
    r.putBacks = physics->boundsResets();
    r.ok = 1;
    return r;
}

SoakRun SoakInChild(int n) {
    return wsbench::RunInChild<SoakRun>("worksite-soak-bench", stderr, [&](const char* dir) { return SoakHere(n, dir); });
}

void BM_SoakPutBacks(benchmark::State& state, int n) {
    SoakRun r;
    for (auto _ : state) r = SoakInChild(n);
    if (!r.ok) {
        state.SkipWithError(r.error);
        return;
    }
    state.counters["put_backs"] = r.putBacks;
    state.counters["sim_over_wall"] = r.wallSeconds > 0 ? r.simSeconds / r.wallSeconds : 0;
}

// One benchmark per playable level folder (one with a generated prefab), in level order.
const bool registered = [] {
    const fs::path levels = fs::path(WORKSITE_SOURCE_CONTENT) / "levels";
    const std::regex folder(R"((\d\d)-[a-z0-9-]+)");
    std::vector<int> found;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(levels, ec)) {
        std::smatch m;
        const std::string name = e.path().filename().string();
        if (e.is_directory() && std::regex_match(name, m, folder) && fs::is_regular_file(e.path() / "prefab.json"))
            found.push_back(std::stoi(m[1]));
    }
    std::sort(found.begin(), found.end());
    for (int n : found)
        benchmark::RegisterBenchmark(("BM_SoakPutBacks/" + std::to_string(n)).c_str(), BM_SoakPutBacks, n)
            ->Iterations(1)
            ->Unit(benchmark::kSecond)
            ->UseRealTime();
    return true;
}();

}  // namespace

// Every level's speed: each level's recorded input (content/levels/NN-name/replay.txt) is played
// headless at the game's fixed frame time until the level ends (or 180 simulated seconds), as the
// command line would play it. Printed per level as counters:
//   sim_over_wall      simulated seconds per wall-clock second (goal: at least 200, i.e. 200x real time)
//   slowest_over_frame the slowest frame's wall time over one frame of game time (1/60 s)
//   won                1 when "Level Complete" was logged
// Each level plays in a child process of its own, so nothing one level leaves in process-wide state
// (the settings, the ad manager, the node kept across scenes) reaches the next.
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
#include "app/ScriptedInput.h"
#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kLimitSeconds = 180;

struct LevelRun {
    double simSeconds = 0, wallSeconds = 0, slowestFrame = 0;
    int won = 0, ok = 0;
    char error[256] = {};
};

// Plays level `n` with `replay` in this process; only ever called in a child.
LevelRun PlayHere(int n, const fs::path& replay, const fs::path& dataDir) {
    LevelRun r;
    auto fail = [&](const std::string& why) {
        std::snprintf(r.error, sizeof r.error, "%s", why.c_str());
        return r;
    };
    ws::ScriptedInput script;
    std::string error;
    if (!script.Load(replay.string(), &error)) return fail(error);
    ws::RegisterGameTypes();
    ws::World world;
    if (!wsbench::StoreLevel(world, n, dataDir)) return fail("cannot store the settings");
    auto backends = ws::InstallBackends(world, true);
    world.AddHook(&script);
    bool complete = false, ended = false;
    int sink = world.services().log().AddSink([&](std::string_view line) {
        if (script.printingDump()) return;
        if (line == "Level Complete") complete = true;
        if (line.find("Level Complete Fun") != std::string_view::npos || line.find("Game Over Fun") != std::string_view::npos)
            ended = true;
    });
    if (!world.LoadSceneNow("GamePlay")) return fail("the play scene did not load: " + ws::SceneFiles::LastError(world));
    const auto start = std::chrono::steady_clock::now();
    // Run on a little past the end so the completion routine's first step (the "Level Complete"
    // line) is played as well.
    long long after = -1;
    for (long long i = 0; i * kFrame < kLimitSeconds && after != 0 && !script.failed(); ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        world.Frame(kFrame);
        r.slowestFrame = std::max(r.slowestFrame, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        r.simSeconds += kFrame;
        if (after > 0) --after;
        else if (ended && after < 0) after = 3;
    }
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    world.services().log().RemoveSink(sink);
    if (script.failed()) return fail(script.error());
    r.won = complete ? 1 : 0;
    r.ok = 1;
    return r;
}

// Plays level `n` in a child process (stdout silenced: the replay's dump lines are not wanted here).
LevelRun PlayInChild(int n, const fs::path& replay) {
    return wsbench::RunInChild<LevelRun>("worksite-bench", stdout, [&](const char* dir) { return PlayHere(n, replay, dir); });
}

void BM_Level(benchmark::State& state, int n, fs::path replay) {
    LevelRun r;
    for (auto _ : state) r = PlayInChild(n, replay);
    if (!r.ok) {
        state.SkipWithError(r.error);
        return;
    }
    state.counters["sim_over_wall"] = r.wallSeconds > 0 ? r.simSeconds / r.wallSeconds : 0;
    state.counters["slowest_over_frame"] = r.slowestFrame / kFrame;
    state.counters["sim_seconds"] = r.simSeconds;
    state.counters["won"] = r.won;
}

// One benchmark per level folder that has a recorded input, in level order.
const bool registered = [] {
    const fs::path levels = fs::path(WORKSITE_SOURCE_CONTENT) / "levels";
    const std::regex folder(R"((\d\d)-[a-z0-9-]+)");
    std::vector<std::pair<int, fs::path>> found;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(levels, ec)) {
        std::smatch m;
        const std::string name = e.path().filename().string();
        if (e.is_directory() && std::regex_match(name, m, folder) && fs::is_regular_file(e.path() / "replay.txt"))
            found.emplace_back(std::stoi(m[1]), e.path() / "replay.txt");
    }
    std::sort(found.begin(), found.end());
    for (auto& [n, replay] : found)
        benchmark::RegisterBenchmark(("BM_Level/" + std::to_string(n)).c_str(), BM_Level, n, replay)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    return true;
}();

}  // namespace

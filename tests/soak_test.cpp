// Long random play, headless: every playable level driven by random input for three simulated hours
// of continuous play, one world and one random script a level (ten minutes under the sanitizers,
// which are here for memory faults, not for long play; WORKSITE_SOAK_SECONDS sets another length),
// asserting that every body's pose stays finite, that memory stays bounded, that no machine stays
// outside the world's bounds for more than a few seconds, and that the town's edges hold: no body is
// ever put back from off the map. WORKSITE_SOAK_SCRIPTS=DIR also writes each
// level's random input to DIR/levelN.txt, to watch the same play in a window (--input DIR/levelN.txt).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/Backends.h"
#include "app/GameTypes.h"
#include "app/RandomPlay.h"
#include "app/ScriptedInput.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/DriveController.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/UiButton.h"
#include "tests/GameRun.h"

namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr double kDefaultSeconds = 600;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr double kDefaultSeconds = 600;
#else
constexpr double kDefaultSeconds = 3 * 3600;
#endif
#else
constexpr double kDefaultSeconds = 3 * 3600;
#endif

double SoakSeconds() {
    const char* s = std::getenv("WORKSITE_SOAK_SECONDS");
    return s && *s ? std::atof(s) : kDefaultSeconds;
}

long ResidentKiB() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

bool Finite(ws::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Plays level `n` in this process (a child); returns "" or what went wrong.
std::string PlayRandomly(int n, const fs::path& dataDir, double seconds) {
    ws::RegisterGameTypes();
    ws::ScriptedInput script;  // outlives the world it is hooked into
    ws::World world;
    world.services().log().SetEchoToStdout(false);
    world.services().SetDataDirectory(dataDir);
    auto& store = world.services().settings();
    store.SetInt("level", n);
    store.SetInt("levelUnlock", n);
    store.Flush();
    ws::SceneFiles::Install(world);
    auto backends = ws::InstallBackends(world, true);
    if (!world.LoadSceneNow("GamePlay")) return "the play scene did not load";
    std::string error;
    const std::string input = ws::RandomPlayScript(static_cast<unsigned>(n), seconds, ws::RandomPlayButtons(world, n), wstest::ContentPath(""));
    if (const char* dir = std::getenv("WORKSITE_SOAK_SCRIPTS"); dir && *dir)
        std::ofstream(fs::path(dir) / ("level" + std::to_string(n) + ".txt")) << input;
    if (!script.Parse(input, "random", &error)) return error;
    world.AddHook(&script);
    auto* physics = world.Service<ws::PhysicsWorld>();
    if (!physics) return "no physics world";
    const float frame = 1.0f / 60.0f;
    world.RunFrames(60, frame);
    const long startKiB = ResidentKiB();
    std::map<const ws::DriveController*, double> outside;  // seconds each machine has been out
    for (double t = 0; t < seconds; t += 1) {
        world.RunFrames(60, frame);
        if (script.failed()) return script.error();
        ws::RandomPlayPutResultsAway(world);
        for (ws::PhysicsBody* b : world.FindAll<ws::PhysicsBody>())
            if (!Finite(b->node().position())) return "a body's pose is not finite: " + b->node().Path();
        const ws::Vec3 lo = physics->worldBoundsMin(), hi = physics->worldBoundsMax();
        for (ws::DriveController* d : world.FindAll<ws::DriveController>()) {
            const ws::Vec3 p = d->node().position();
            const bool in = p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
            double& out = outside[d];
            out = in ? 0 : out + 1;
            if (out > 3) return "machine " + d->node().Path() + " has been outside the world's bounds for more than 3 s";
        }
        if (ResidentKiB() - startKiB > 256 * 1024) return "memory grew by more than 256 MB";
    }
    // The town's edges hold: nothing was driven, pushed or thrown off the map and put back.
    if (int n = physics->boundsResets(); n > 0) {
        std::string told;
        for (const auto& notice : world.services().notices()) told += "\n  " + notice.text;
        return std::to_string(n) + " put-back(s) of bodies that left the map:" + told;
    }
    // A run that stood still behind a panel (the level's clock stopped) played nothing.
    if (world.time().time < seconds / 2)
        return "the level's clock ran for only " + std::to_string(world.time().time) + " s of " + std::to_string(seconds) + " s";
    return "";
}

std::vector<int> PlayableLevels() {
    std::vector<int> levels;
    for (const auto& e : fs::directory_iterator(wstest::ContentPath("levels")))
        if (e.is_directory() && fs::exists(e.path() / "prefab.json")) levels.push_back(std::atoi(e.path().filename().c_str()));
    std::sort(levels.begin(), levels.end());
    return levels;
}

class Soak : public ::testing::TestWithParam<int> {};

TEST_P(Soak, RandomPlayKeepsPosesFiniteMemoryBoundedAndMachinesOnTheMap) {
    const int level = GetParam();
    wstest::TempDir data;
    // The child's diagnostics (a press that cannot be used now, ...) and any sanitizer report go to a
    // file, shown when the run fails.
    const fs::path errors = data.path() / "stderr.txt";
    auto errorsTail = [&] {
        std::ifstream in(errors);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text.size() > 4000 ? text.substr(text.size() - 4000) : text;
    };
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        // A child per level: the level's process-wide leftovers (the kept node, the ad manager) stay there.
        if (!std::freopen(errors.c_str(), "w", stderr)) ::_exit(3);
        const std::string why = PlayRandomly(level, data.path(), SoakSeconds());
        (void)!::write(fds[1], why.data(), why.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string why;
    char buf[512];
    for (ssize_t k; (k = ::read(fds[0], buf, sizeof buf)) > 0;) why.append(buf, static_cast<size_t>(k));
    ::close(fds[0]);
    int st = 0;
    ::waitpid(pid, &st, 0);
    ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "level " << level << ": the run did not end normally\n" << errorsTail();
    EXPECT_EQ(why, "") << "level " << level << "\n" << errorsTail();
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, Soak, ::testing::ValuesIn(PlayableLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace

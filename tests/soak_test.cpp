// Long random play, headless: every playable level driven by random axes for three simulated hours
// (15 minutes under the sanitizers; WORKSITE_SOAK_SECONDS sets another length), asserting that every
// body's pose stays finite, that memory stays bounded, and that no machine stays outside the world's
// bounds for more than a few seconds.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/Backends.h"
#include "app/GameTypes.h"
#include "app/ScriptedInput.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/DriveController.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneLoader.h"
#include "tests/GameRun.h"

namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr double kDefaultSeconds = 900;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr double kDefaultSeconds = 900;
#else
constexpr double kDefaultSeconds = 10800;
#endif
#else
constexpr double kDefaultSeconds = 10800;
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

// A random script: every axis the input maps know moved now and then, for the whole run.
std::string RandomScript(unsigned seed, double seconds) {
    std::mt19937 rng(seed);
    const auto axes = ws::ScriptedInput::AxesOf(wstest::ContentPath(""));
    std::vector<std::string> names;
    for (auto& a : axes)
        if (a.rfind("Mouse", 0) != 0) names.push_back(a);
    std::ostringstream s;
    std::uniform_real_distribution<double> gap(0.2, 3.0);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(names.size()) - 1), value(-1, 1);
    // Names are quoted: some hold spaces ("Camera X").
    for (double t = 0.5; t < seconds; t += gap(rng))
        s << t << " axis \"" << names[static_cast<size_t>(pick(rng))] << "\" " << value(rng) << "\n";
    return s.str();
}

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
    std::string error;
    if (!script.Parse(RandomScript(static_cast<unsigned>(n), seconds), "random", &error)) return error;
    ws::SceneFiles::Install(world);
    auto backends = ws::InstallBackends(world, true);
    world.AddHook(&script);
    if (!world.LoadSceneNow("GamePlay")) return "the play scene did not load";
    auto* physics = world.Service<ws::PhysicsWorld>();
    if (!physics) return "no physics world";
    const float frame = 1.0f / 60.0f;
    world.RunFrames(60, frame);
    const long startKiB = ResidentKiB();
    std::map<const ws::DriveController*, double> outside;  // seconds each machine has been out
    for (double t = 0; t < seconds; t += 1) {
        world.RunFrames(60, frame);
        if (script.failed()) return script.error();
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
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        // A child per level: the level's process-wide leftovers (the kept node, the ad manager) stay there.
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
    ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "level " << level << ": the run did not end normally";
    EXPECT_EQ(why, "") << "level " << level;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, Soak, ::testing::ValuesIn(PlayableLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace

// Frame time in a window: level 4's recorded input is played at the game's fixed frame time (so the
// follow camera takes the same path through the play scene on every run) while the window draws
// every frame as a player would see it: the lit, shadowed town, the minimap and the UI. The wall time
// between consecutive frame ends is the frame time. Printed: the median and 95th percentile in
// milliseconds, the frames measured, the draw calls and triangles of an average frame, the CPU time
// a frame costs (all threads, and the calling thread alone), and the scene's scale: the one it
// settled on at the end and the mean over the measured frames.
//
//   xvfb-run -a -s "-screen 0 2340x1080x24" env LP_NUM_THREADS=4 build/bench/worksite_frame_bench --size 1280x720
//
// --quality Auto (the default, as a new player's game), Sharp (the scene at full resolution) or Fast
// (at the lowest scale). Goals on a software rasteriser with 4 threads: with Auto a median <= 16.7 ms
// at every size; with Sharp <= 16.7 ms at 1280x720 and <= 33 ms at 2340x1080. It is a benchmark: it
// reports, and fails only when it cannot run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <time.h>

#include "app/Backends.h"
#include "app/GameTypes.h"
#include "app/ScriptedInput.h"
#include "platform/core/Content.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneQuality.h"
#include "platform/scene/SceneLoader.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

struct Options {
    int width = 1280, height = 720;
    int level = 4;
    double warmup = 2.0;    // seconds of game time before measuring (the scene settles)
    double measure = 18.0;  // seconds of game time measured
    ws::SceneQuality quality = ws::SceneQuality::Auto;
};

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--size" && v && std::sscanf(v, "%dx%d", &o.width, &o.height) == 2 && o.width > 0 && o.height > 0) ++i;
        else if (a == "--level" && v && (o.level = std::atoi(v)) >= 1 && o.level <= 14) ++i;
        else if (a == "--seconds" && v && (o.measure = std::atof(v)) > 0) ++i;
        else if (a == "--warmup" && v && (o.warmup = std::atof(v)) >= 0) ++i;
        else if (a == "--quality" && v && ws::SceneQualityFromName(v)) o.quality = *ws::SceneQualityFromName(argv[++i]);
        else {
            std::fprintf(stderr,
                         "worksite_frame_bench: bad argument '%s' (--size WxH, --level N, --seconds S, --warmup S, "
                         "--quality Auto|Sharp|Fast)\n",
                         a.c_str());
            return false;
        }
    }
    return true;
}

fs::path LevelReplay(int level) {
    char prefix[4];
    std::snprintf(prefix, sizeof prefix, "%02d-", level);
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(ws::Content::DefaultRoot() / "levels", ec))
        if (e.path().filename().string().rfind(prefix, 0) == 0 && fs::is_regular_file(e.path() / "replay.txt"))
            return e.path() / "replay.txt";
    return {};
}

// CPU seconds of the whole process (every rasteriser thread included): on a loaded machine a
// steadier figure of the work a frame costs than the wall time.
double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// CPU seconds of the calling thread alone: the game and the driver's vertex and setup work, which the
// rasteriser's threads wait for.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5))];
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) return 2;
    const fs::path replay = LevelReplay(o.level);
    if (replay.empty()) {
        std::fprintf(stderr, "worksite_frame_bench: level %d has no recorded input\n", o.level);
        return 2;
    }
    char tmpl[] = "/tmp/worksite-frame-bench-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    if (!dir) return 1;
    ws::ScriptedInput script;
    std::string error;
    if (!script.Load(replay.string(), &error)) {
        std::fprintf(stderr, "worksite_frame_bench: %s\n", error.c_str());
        return 2;
    }
    ws::RegisterGameTypes();
    ws::World world;
    world.services().SetDataDirectory(dir);
    ws::SettingsStore& store = world.services().settings();
    store.SetInt("level", o.level);
    store.SetInt("levelUnlock", o.level);
    if (!store.Flush()) return 1;
    ws::SceneQualitySetting::Of(world).Set(o.quality);
    ws::SceneFiles::Install(world);
    auto backends = ws::InstallBackends(world, false);
    ws::WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.vsync = false;  // measure the work, not the display's refresh
    auto window = ws::OpenGameWindow(world, wo, false, &error);
    if (!window) {
        std::fprintf(stderr, "worksite_frame_bench: cannot open a window: %s\n", error.c_str());
        return 1;
    }
    world.AddHook(&script);
    if (!world.LoadSceneNow("GamePlay")) {
        std::fprintf(stderr, "worksite_frame_bench: the play scene did not load\n");
        return 1;
    }

    std::vector<double> times;
    long long drawCalls = 0, triangles = 0;
    double scaleSum = 0;
    const auto frames = static_cast<long long>((o.warmup + o.measure) / kFrame);
    const auto warm = static_cast<long long>(o.warmup / kFrame);
    auto last = std::chrono::steady_clock::now();
    double cpuStart = 0, mainStart = 0;
    for (long long i = 0; i < frames && !script.failed() && !window->window->CloseRequested(); ++i) {
        world.Frame(kFrame);
        const auto now = std::chrono::steady_clock::now();
        if (i == warm - 1) {
            cpuStart = CpuSeconds();
            mainStart = ThreadCpuSeconds();
        }
        if (i >= warm) {
            times.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            drawCalls += window->window->renderer().stats().drawCalls;
            triangles += window->window->renderer().stats().triangles;
            scaleSum += window->window->renderer().sceneScale();
        }
        last = now;
    }
    const double cpuMs = (CpuSeconds() - cpuStart) * 1000.0;
    const double mainMs = (ThreadCpuSeconds() - mainStart) * 1000.0;
    std::error_code ec;
    fs::remove_all(dir, ec);
    if (script.failed()) {
        std::fprintf(stderr, "worksite_frame_bench: %s\n", script.error().c_str());
        return 1;
    }
    if (times.empty()) return 1;
    const double n = static_cast<double>(times.size());
    const bool sharpOnly = o.quality == ws::SceneQuality::Sharp;
    const double goal = sharpOnly && o.width * o.height > 1280 * 720 ? 33.0 : 16.7;
    const double median = Percentile(times, 0.5);
    const ws::Renderer& renderer = window->window->renderer();
    const auto scene = renderer.SceneSize(o.width, o.height);
    std::printf("frame_bench level=%d size=%dx%d quality=%s scale=%.2f mean_scale=%.2f scene=%dx%d frames=%zu median_ms=%.2f "
                "p95_ms=%.2f draw_calls=%.0f triangles=%.0f cpu_ms_per_frame=%.2f main_thread_ms_per_frame=%.2f "
                "median_over_goal=%.2f\n",
                o.level, o.width, o.height, ws::SceneQualityName(o.quality), renderer.sceneScale(), scaleSum / n, scene.x, scene.y,
                times.size(), median, Percentile(times, 0.95), static_cast<double>(drawCalls) / n, static_cast<double>(triangles) / n,
                cpuMs / n, mainMs / n, median / goal);
    return 0;
}

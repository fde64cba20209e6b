// The `worksite` executable: parses the command line, prepares the world and runs the loop, in a
// window or headless (fixed frame time, no window, no sound).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Backends.h"
#include "app/CommandLine.h"
#include "app/GameTypes.h"
#include "app/ScriptedInput.h"
#include "flow/MusicVolume.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Content.h"
#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"
#include "platform/adnetwork/AdNetwork.h"
#include "platform/ui/ControlLayout.h"
#include "platform/render/SceneQuality.h"
#include "platform/ui/UiAppearance.h"
#include "platform/window/Window.h"
#include "platform/window/WindowLoop.h"

namespace {

// What --audio-out writes: the rate of the game's clips, stereo.
constexpr int kAudioOutRate = 22050;

int Usage(const std::string& why) {
    std::fprintf(stderr, "worksite: %s (try --help)\n", why.c_str());
    return 2;
}

// What a run of the game stands on. It lives outside main's frame: in a browser the page's frames
// go on running the game after main has returned (and main's frame is gone). Members end in reverse:
// the window before the backends, the world, and the script hooked into it.
struct Session {
    ws::ScriptedInput script;
    std::unique_ptr<ws::World> world;
    std::unique_ptr<ws::Backends> backends;
    std::unique_ptr<ws::GameWindow> window;
    bool seen = false;  // the --until text has been logged
};
std::unique_ptr<Session> session;

int Run(int argc, char** argv) {
    using namespace ws;
    CommandLine cl;
    std::string error;
    if (!ParseCommandLine(argc, argv, cl, &error)) return Usage(error);
    if (cl.help) { std::fputs(CommandLineHelp(), stdout); return 0; }
    if (cl.version) { std::printf("worksite %s\n", WORKSITE_VERSION); return 0; }

    std::error_code ec;
    if (!cl.content.empty() && !std::filesystem::is_directory(cl.content, ec))
        return Usage("--content: \"" + cl.content + "\" is not a directory");
    if (!Content::IsPlainName(cl.scene))
        return Usage("--scene: \"" + cl.scene + "\" is not a plain scene name (letters, digits and '_' only)");

    // The script outlives the world it is hooked into (the world tells its hooks when it goes).
    session = std::make_unique<Session>();
    ScriptedInput& script = session->script;
    RegisterGameTypes();
    session->world = std::make_unique<World>();
    World& world = *session->world;
    Services& services = world.services();
    if (!cl.content.empty()) services.SetContentRoot(cl.content);

    // The whole command line and the start scene are checked before anything is stored, so a refused
    // run changes nothing.
    script.SetKnownAxes(ScriptedInput::AxesOf(services.contentRoot()));
    script.SetKnownScenes(ScriptedInput::ScenesOf(services.contentRoot()));
    if (!cl.input.empty() && !script.Load(cl.input, &error)) {
        std::fprintf(stderr, "worksite: %s\n", error.c_str());
        return 2;
    }
    for (auto& [key, value] : cl.settings)
        if (!SettingsStore::IsValidKey(key)) return Usage("--set: \"" + key + "\" is not a usable setting key");
    if (!cl.dataDir.empty()) {
        std::filesystem::create_directories(cl.dataDir, ec);
        if (!std::filesystem::is_directory(cl.dataDir, ec))
            return Usage("--data-dir: \"" + cl.dataDir + "\" is not a directory that can be made");
        services.SetDataDirectory(cl.dataDir);
    }
    if (!SceneFiles::Prepare(world, cl.scene, &error)) {
        std::fprintf(stderr, "worksite: cannot start on scene \"%s\": %s\n", cl.scene.c_str(), error.c_str());
        return 2;
    }
    std::unique_ptr<WavWriter> audioOut;
    if (!cl.audioOut.empty()) {
        audioOut = std::make_unique<WavWriter>();
        if (!audioOut->Open(cl.audioOut, kAudioOutRate, 2, &error)) return Usage("--audio-out: " + error);
    }

    if (!cl.settings.empty()) {
        SettingsStore& store = services.settings();
        for (auto& [key, value] : cl.settings) store.SetInt(key, value);
        if (!store.Flush()) {
            std::fprintf(stderr, "worksite: the settings given with --set could not be stored in %s\n",
                         store.file().string().c_str());
            return 1;
        }
    }

    // The player's UI settings (text size, marker palette, the controls' layout, the picture) come
    // from the store from the first frame on.
    UiAppearance::Of(world);
    ControlLayout::Of(world);
    // The scene's resolution follows the player's quality choice (Auto unless chosen otherwise).
    SceneQualitySetting::Of(world);

    world.time().maximumDeltaTime = std::max(world.time().maximumDeltaTime, cl.frameTime);
    SceneFiles::Install(world);
    MusicVolume::ApplyStoredEffects(world);
    session->backends = InstallBackends(world, cl.headless, std::move(audioOut));
    if (!cl.input.empty()) world.AddHook(&script);

    bool& seen = session->seen;
    int sink = 0;
    if (cl.until) sink = services.log().AddSink([until = *cl.until, s = session.get()](std::string_view line) {
        if (!s->script.printingDump() && line == until) s->seen = true;
    });

    std::unique_ptr<GameWindow>& window = session->window;
    if (!cl.headless) {
        WindowOptions options;
        options.width = cl.windowWidth;
        options.height = cl.windowHeight;
        window = OpenGameWindow(world, options, !session->backends->capture, &error);
        if (!window) {
            std::fprintf(stderr, "worksite: cannot open a window: %s (use --headless to run without one)\n", error.c_str());
            return 1;
        }
    }

    if (!world.LoadSceneNow(cl.scene)) {
        // The loader has said why on stderr.
        if (SceneFiles::LastError(world).empty()) std::fprintf(stderr, "worksite: cannot start on scene \"%s\"\n", cl.scene.c_str());
        return 2;
    }

    int status = 0;
    if (cl.headless) {
        const float dt = cl.frameTime;
        long long frames = cl.seconds ? static_cast<long long>(std::ceil(*cl.seconds / dt - 1e-4)) : -1;
        const auto start = std::chrono::steady_clock::now();
        long long i = 0;
        for (; (frames < 0 || i < frames) && !world.quitRequested() && !seen; ++i) world.Frame(dt);
        if (cl.frameStats) {
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            std::fprintf(stderr, "frames: %lld in %.3f ms, %.2f us a frame\n", i, ms, i ? 1000.0 * ms / static_cast<double>(i) : 0.0);
            // Every ad that was on screen, on the run's unscaled clock: how tests check when ads show.
            if (const AdNetwork* ads = world.Service<AdNetwork>())
                for (const std::string& line : ads->Report()) std::fprintf(stderr, "%s\n", line.c_str());
        }
    } else if (!seen) {
        WindowRun run;
        run.seconds = cl.seconds;
        run.screenshot = cl.screenshot;
        run.screenshotAt = cl.screenshotAt.value_or(0);
        if (cl.frameTimeGiven) run.frameTime = cl.frameTime;
        run.stop = [s = session.get()] { return s->seen; };
        if (!RunWindowLoop(world, *window->window, run)) status = 1;
    }
    if (sink) services.log().RemoveSink(sink);
    if (script.failed()) {
        std::fprintf(stderr, "worksite: %s\n", script.error().c_str());
        return 2;
    }
    if (const std::string wait = script.UnendedWait(world); !wait.empty() && !seen) {
        std::fprintf(stderr, "worksite: %s\n", wait.c_str());
        return 2;
    }
    if (cl.until) return seen ? 0 : 1;
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const int status = Run(argc, argv);
    session.reset();
    return status;
}

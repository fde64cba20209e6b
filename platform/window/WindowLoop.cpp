#include "platform/window/WindowLoop.h"

#include <chrono>
#include <string>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/window/Window.h"

namespace ws {

namespace {

// One run of the loop, a frame at a time: the desktop calls Step until it says stop; a browser's
// page calls it once for each frame it draws.
class LoopRun {
public:
    LoopRun(World& world, Window& window, const WindowRun& run)
        : world_(world), window_(window), run_(run), shotPending_(!run.screenshot.empty()) {
        window.FrameTime();  // start the clock now, not when the window opened
    }

    // One frame; false once the run is over (then Result tells how it went).
    bool Step() {
        if (window_.CloseRequested() || world_.quitRequested()) return false;
        const float real = window_.FrameTime();
        const float dt = run_.frameTime ? *run_.frameTime : real;
        if (run_.frameTime) window_.SetDrawing(!shotPending_ || elapsed_ + dt + kDrawBeforeShot >= run_.screenshotAt);
        world_.Frame(dt);
        elapsed_ += dt;
        if (shotPending_ && elapsed_ + 1e-9 >= run_.screenshotAt) {
            shotPending_ = false;
            shotOk_ = window_.SaveScreenshot(run_.screenshot);
            if (run_.stopAfterScreenshot) return false;
        }
        if (run_.stop && run_.stop()) return false;
        if (run_.seconds && elapsed_ + 1e-9 >= *run_.seconds) return false;
        return true;
    }

    bool Result() const {
        if (shotPending_) {
            world_.services().log().Diagf("screenshot '{}': the run ended before {} s", run_.screenshot, run_.screenshotAt);
            return false;
        }
        return shotOk_;
    }

    World& world() { return world_; }
    const WindowRun& run() const { return run_; }

private:
    // A second of drawn frames before the shot, so what eases in (the camera, fades) has settled.
    static constexpr double kDrawBeforeShot = 1.0;
    World& world_;
    Window& window_;
    WindowRun run_;
    bool shotPending_;
    bool shotOk_ = true;
    double elapsed_ = 0;
};

#ifdef __EMSCRIPTEN__
// The page learns of every frame and of the scene it shows (Module.onGameFrame, when the page has
// one): the loading screen goes once the first frame is drawn, and tests time what they see.
void TellPage(LoopRun& loop, std::string& shownScene) {
    const std::string& scene = loop.world().currentScene();
    const bool changed = scene != shownScene;
    if (changed) shownScene = scene;
    EM_ASM({ if (Module.onGameFrame) Module.onGameFrame($0 ? UTF8ToString($0) : null); }, changed ? scene.c_str() : nullptr);
}
#endif

#ifdef __EMSCRIPTEN__
// The loop the page's frames drive, and whether its graphics context is lost (phones drop it under
// memory pressure and on app switches): then nothing is drawn, and the level waits under a cover
// until the player continues.
struct Browser {
    LoopRun loop;
    Window& window;
    std::string shownScene;
    bool lost = false;
};
Browser* browser = nullptr;
const char kLostCover = 0;  // the cover's owner
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
extern "C" {
// The page's webglcontextlost.
EMSCRIPTEN_KEEPALIVE void worksite_context_lost() {
    if (!browser) return;
    browser->lost = true;
    browser->loop.world().services().covers().Raise(&kLostCover, "lost context");
    browser->loop.world().services().log().Diag("the graphics context is lost; the game waits for it");
}
// The page's webglcontextrestored: every GPU object is made again. 1 when the game can draw again
// (the cover stays until the player continues); 0 when it cannot, the reason on stderr.
EMSCRIPTEN_KEEPALIVE int worksite_context_restored() {
    if (!browser) return 0;
    // The extensions the context had enabled went with it.
    EM_ASM({
        const c = GL.currentContext;
        if (c) { c.initExtensionsDone = false; GL.initExtensions(c); }
    });
    std::string error;
    if (!browser->window.RebuildGpuResources(&error)) {
        browser->loop.world().services().log().Diag("the graphics could not be made again: " + error);
        return 0;
    }
    browser->lost = false;
    browser->window.SetDrawing(true);
    browser->loop.world().services().log().Diag("the graphics context is back");
    return 1;
}
// The player tapped to continue after a restore.
EMSCRIPTEN_KEEPALIVE void worksite_context_continue() {
    if (browser && !browser->lost) browser->loop.world().services().covers().Lower(&kLostCover);
}
}

// In the browser the page's animation frames drive the loop, and the loop outlives main: its state is
// on the heap, and this never returns (main's frame is unwound once the browser takes over).
bool RunWindowLoop(World& world, Window& window, const WindowRun& run) {
    auto* b = new Browser{LoopRun(world, window, run), window, {}};
    browser = b;
    emscripten_set_main_loop_arg(
        [](void* arg) {
            auto* b = static_cast<Browser*>(arg);
            if (b->lost) {
                // The level stands still under its cover (its sound paused), drawing nothing.
                b->window.SetDrawing(false);
                b->loop.world().Frame(b->window.FrameTime());
                return;
            }
            const bool more = b->loop.Step();
            TellPage(b->loop, b->shownScene);
            if (!more) {
                emscripten_cancel_main_loop();
                b->loop.Result();
                b->loop.world().services().log().Diag("the game has stopped");
            }
        },
        b, 0, true);
    return true;
}
#else
bool RunWindowLoop(World& world, Window& window, const WindowRun& run) {
    LoopRun loop(world, window, run);
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(run.maxFps > 0 ? 1.0 / run.maxFps : 0.0));
    auto due = Clock::now();
    for (;;) {
        if (run.maxFps > 0 && !run.frameTime) {
            // Wait for the frame's slot; a frame that ran late starts the next slot from now
            // rather than rushing to catch up.
            due += period;
            const auto now = Clock::now();
            if (now < due) std::this_thread::sleep_until(due);
            else due = now;
        }
        if (!loop.Step()) break;
    }
    return loop.Result();
}
#endif

}  // namespace ws

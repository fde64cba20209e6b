#include "platform/render/WindowLoop.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Window.h"

namespace ws {

bool RunWindowLoop(World& world, Window& window, const WindowRun& run) {
    bool shotPending = !run.screenshot.empty();
    bool shotOk = true;
    double elapsed = 0;
    // The screenshot keeps the world's clock, the one scripted input keeps: a frame slower than the
    // world's longest step (a scene load, a busy machine) moves it less than real time, and a picture
    // "at 20 s" of a replay should show what the replay does at 20 s.
    const double worldStart = world.time().unscaledTime;
    window.FrameTime();  // start the clock now, not when the window opened
    while (!window.CloseRequested() && !world.quitRequested()) {
        float dt = window.FrameTime();
        world.Frame(dt);
        elapsed += dt;
        if (shotPending && world.time().unscaledTime - worldStart + 1e-9 >= run.screenshotAt) {
            shotPending = false;
            shotOk = window.SaveScreenshot(run.screenshot);
            if (run.stopAfterScreenshot) break;
        }
        if (run.stop && run.stop()) break;
        if (run.seconds && elapsed + 1e-9 >= *run.seconds) break;
    }
    if (shotPending) {
        Log::Diagf("screenshot '{}': the run ended before {} s", run.screenshot, run.screenshotAt);
        return false;
    }
    return shotOk;
}

}  // namespace ws

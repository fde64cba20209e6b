#include "platform/render/WindowLoop.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Window.h"

namespace ws {

bool RunWindowLoop(World& world, Window& window, const WindowRun& run) {
    // A second of drawn frames before the shot, so what eases in (the camera, fades) has settled.
    constexpr double kDrawBeforeShot = 1.0;
    bool shotPending = !run.screenshot.empty();
    bool shotOk = true;
    double elapsed = 0;
    window.FrameTime();  // start the clock now, not when the window opened
    while (!window.CloseRequested() && !world.quitRequested()) {
        const float real = window.FrameTime();
        const float dt = run.frameTime ? *run.frameTime : real;
        if (run.frameTime) window.SetDrawing(!shotPending || elapsed + dt + kDrawBeforeShot >= run.screenshotAt);
        world.Frame(dt);
        elapsed += dt;
        if (shotPending && elapsed + 1e-9 >= run.screenshotAt) {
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

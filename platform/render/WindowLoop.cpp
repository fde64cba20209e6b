#include "platform/render/WindowLoop.h"

#include <chrono>
#include <thread>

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
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(run.maxFps > 0 ? 1.0 / run.maxFps : 0.0));
    auto due = Clock::now();
    while (!window.CloseRequested() && !world.quitRequested()) {
        if (run.maxFps > 0 && !run.frameTime) {
            // Wait for the frame's slot; a frame that ran late starts the next slot from now
            // rather than rushing to catch up.
            due += period;
            const auto now = Clock::now();
            if (now < due) std::this_thread::sleep_until(due);
            else due = now;
        }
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
        world.services().log().Diagf("screenshot '{}': the run ended before {} s", run.screenshot, run.screenshotAt);
        return false;
    }
    return shotOk;
}

}  // namespace ws

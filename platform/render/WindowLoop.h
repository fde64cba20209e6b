#pragma once
// The window-mode main loop, the one the game runs and the tests drive: frames at the window's real
// frame time until the window is closed, the game quits, `stop` says so, or `seconds` have passed;
// with a screenshot path, the frame drawn at `screenshotAt` seconds is saved as a PNG
// (--screenshot FILE --at S). With `fixedFrameTime` every frame steps the game by that time instead,
// however long it took to draw, and the seconds counted are game seconds: a recorded input then
// plays exactly as it does headless, so a screenshot shows the moment the headless run has; frames
// more than a second before the screenshot are then stepped without drawing (a replay's
// late moment is reached in the time the game takes headless, not at the speed frames are drawn).
#include <functional>
#include <optional>
#include <string>

namespace ws {

class World;
class Window;

struct WindowRun {
    std::optional<double> seconds;  // none: until closed or quit
    std::string screenshot;         // empty: none
    double screenshotAt = 0;        // seconds since the loop started
    float fixedFrameTime = 0;       // above 0: the time every frame steps, whatever the clock says
    bool stopAfterScreenshot = false;
    std::function<bool()> stop;  // asked after every frame; true ends the run
};

// False when a screenshot was asked for and could not be taken (the reason is diagnosed).
bool RunWindowLoop(World& world, Window& window, const WindowRun& run);

}  // namespace ws

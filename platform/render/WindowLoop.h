#pragma once
// The window-mode main loop, the one the game runs and the tests drive: frames at the window's real
// frame time until the window is closed, the game quits, `stop` says so, or `seconds` of real time
// have passed; with a screenshot path, the frame drawn at `screenshotAt` seconds of the world's
// unscaled clock (the clock of scripted input) is saved as a PNG (--screenshot FILE --at S).
#include <functional>
#include <optional>
#include <string>

namespace ws {

class World;
class Window;

struct WindowRun {
    std::optional<double> seconds;  // none: until closed or quit
    std::string screenshot;         // empty: none
    double screenshotAt = 0;        // seconds of the world's unscaled time since the loop started
    bool stopAfterScreenshot = false;
    std::function<bool()> stop;  // asked after every frame; true ends the run
};

// False when a screenshot was asked for and could not be taken (the reason is diagnosed).
bool RunWindowLoop(World& world, Window& window, const WindowRun& run);

}  // namespace ws

#pragma once
// The window-mode main loop, the one the game runs and the tests drive: frames at the window's real
// frame time until the window is closed, the game quits, `stop` says so, or `seconds` have passed;
// with a screenshot path, the frame drawn at `screenshotAt` seconds is saved as a PNG (--screenshot
// FILE --at S). With a fixed `frameTime` every frame advances the game by exactly that much however
// long it took to draw, so a recorded input plays in the window as it does headless, and the seconds
// of `seconds` and `screenshotAt` are game seconds; frames more than a second before the screenshot are
// then stepped without drawing, so a late moment of a replay is reached at the game's headless speed,
// not at the speed the frames draw.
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
    std::optional<float> frameTime; // none: the real time between frames
    bool stopAfterScreenshot = false;
    std::function<bool()> stop;  // asked after every frame; true ends the run
    // At most this many frames a second (0: as many as the machine draws). Where the display's
    // vertical sync holds each frame already, the cap costs nothing; where the swap returns at once
    // (virtual displays, drivers that ignore the swap interval) it keeps the game from spinning.
    // A fixed frameTime runs uncapped: such runs replay, as fast as they draw.
    double maxFps = 60;
};

// False when a screenshot was asked for and could not be taken (the reason is diagnosed).
bool RunWindowLoop(World& world, Window& window, const WindowRun& run);

}  // namespace ws

#pragma once
// The window-mode main loop the app runs: frames at the window's real frame time until the window is
// closed, the game quits, or `seconds` of real time have passed; with a screenshot path, the frame
// drawn at `screenshotAt` seconds is saved as a PNG (--screenshot FILE --at S).
#include <string>

namespace ws {

class World;
class Window;

struct WindowRun {
    float seconds = 0;         // 0: until closed or quit
    std::string screenshot;    // empty: none
    float screenshotAt = 0;    // seconds of real time since the loop started
    bool stopAfterScreenshot = false;
};

// False when a screenshot was asked for and could not be taken (the reason is diagnosed).
bool RunWindowLoop(World& world, Window& window, const WindowRun& run);

}  // namespace ws

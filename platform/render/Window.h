#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context. Opening it installs the
// window's frame hooks in the world (input from keyboard, mouse, touch and gamepad; drawing of the
// world, the UI canvas and the immediate-mode pass; sound). The app owns the loop:
//
//   auto win = Window::Open(world, options, &error);
//   while (!win->CloseRequested()) world.Frame(win->FrameTime());
//
// Keys handled by the window itself (and still passed to the game): F3 shows or hides the frame-time
// overlay, F11 or Alt+Return toggles fullscreen.
#include <memory>
#include <string>

namespace ws {

class World;

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool sound = true;
    std::string title = "Worksite";
    // Where meshes, images, sounds and the input maps (input/keyboard.json, input/gamepad.json) are.
    std::string contentRoot = WORKSITE_SOURCE_CONTENT;
};

class Window {
public:
    // nullptr, with the reason in *error, when there is no display or no usable OpenGL.
    static std::unique_ptr<Window> Open(World& world, const WindowOptions& options, std::string* error);
    virtual ~Window() = default;

    virtual bool CloseRequested() const = 0;
    // Real seconds since the previous call (the world caps and scales it).
    virtual float FrameTime() = 0;
    // Writes the most recently drawn frame as a PNG; false with a diagnostic on failure.
    virtual bool SaveScreenshot(const std::string& path) = 0;

    // The size of the drawn frame in pixels (high-DPI displays: larger than the window's size).
    virtual int frameWidth() const = 0;
    virtual int frameHeight() const = 0;
    virtual void SetFrameOverlay(bool shown) = 0;
    virtual bool frameOverlay() const = 0;
    virtual void SetFullscreen(bool on) = 0;
};

}  // namespace ws

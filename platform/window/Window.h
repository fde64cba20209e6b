#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context. Opening it installs the
// window's frame hooks in the world (input from keyboard, mouse, touch and gamepad; drawing of the
// world and the immediate-mode pass). What is drawn over the world (the UI canvas, the minimap) are
// layers added by the app, which also opens sound; RunWindowLoop (WindowLoop.h) runs the frames.
//
// Keys handled by the window itself (and still passed to the game): F3 shows or hides the frame-time
// overlay, F11 or Alt+Return toggles fullscreen.
#include <memory>
#include <string>

struct ImDrawList;

namespace ws {

class World;
class Renderer;
class SceneNode;

enum class PointerPhase { Down, Move, Up };

// Something drawn over the world and, if it wants, taking pointers. Layers draw in the order they
// were added; a pointer goes to the last added first and stops at the one that takes it.
class WindowLayer {
public:
    virtual ~WindowLayer() = default;
    // After the world is drawn, before the immediate-mode frame: may draw with the renderer (frame
    // size in pixels).
    virtual void DrawPixels(World& world, Renderer& renderer, int width, int height) {
        (void)world, (void)renderer, (void)width, (void)height;
    }
    // Inside the immediate-mode frame, onto its background list; window size in points.
    virtual void Draw(World& world, ImDrawList& list, float width, float height) {
        (void)world, (void)list, (void)width, (void)height;
    }
    // A pointer event in window points; true when the layer took it (it landed on, or is held by,
    // something of the layer).
    virtual bool Pointer(World& world, int id, PointerPhase phase, float x, float y, float width, float height) {
        (void)world, (void)id, (void)phase, (void)x, (void)y, (void)width, (void)height;
        return false;
    }
    virtual void NodeDestroyed(SceneNode& node) { (void)node; }
};

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Worksite";
    // Where meshes, images and the input maps (input/keyboard.json, input/gamepad.json) are.
    std::string contentRoot;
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
    // Off: frames run (events, the game) without drawing anything; on again: drawn as usual.
    virtual void SetDrawing(bool on) = 0;

    // Makes every GPU object the frames draw with again (the renderer's, the UI's, the window's own
    // targets), from what the CPU side keeps: after a lost graphics context, once it is back. False,
    // with the reason, when they cannot be made.
    virtual bool RebuildGpuResources(std::string* error) = 0;

    // The renderer that draws the world (for layers that load textures or draw views of their own).
    virtual Renderer& renderer() = 0;
    // The layer stays the caller's; it must be removed (or the window closed) before it is freed.
    virtual void AddLayer(WindowLayer& layer) = 0;
    virtual void RemoveLayer(WindowLayer& layer) = 0;
};

}  // namespace ws

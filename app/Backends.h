#pragma once
#include <memory>
#include <string>

#include "platform/audio/WavFile.h"
#include "platform/window/Window.h"

namespace ws {
class World;
class PhysicsWorld;
class AudioMixer;
class MinimapLayer;
class GuideEdgeLayer;
class UiLayer;
class LevelCardLayer;

// The backends a world runs on, other than the window: physics, and the mixer when the sound goes
// to a file rather than to a device.
struct Backends {
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<AudioMixer> capture;
    ~Backends();
};

// Installs the backends into a world before the first scene loads; they live as long as the result.
// With `audioOut`, the world's sound is mixed into it frame by frame.
std::unique_ptr<Backends> InstallBackends(World& world, bool headless, std::unique_ptr<WavWriter> audioOut = nullptr);

// The window wired to what the game shows and plays in it: the level cards' pictures, the minimap,
// the edge arrow and the UI canvas as its layers, and sound (when asked for and a device is there; without one the game runs silent and
// says so on stderr).
struct GameWindow {
    std::unique_ptr<Window> window;
    std::unique_ptr<LevelCardLayer> cards;
    std::unique_ptr<MinimapLayer> minimap;
    std::unique_ptr<GuideEdgeLayer> guide;
    std::unique_ptr<UiLayer> ui;
    std::unique_ptr<AudioMixer> mixer;
    ~GameWindow();
};

// nullptr, with the reason in *error, when the window cannot be opened. An empty content root in
// `options` means the world's.
std::unique_ptr<GameWindow> OpenGameWindow(World& world, WindowOptions options, bool sound, std::string* error);
}  // namespace ws

/*
 * Builds the platform objects a world runs on and ties their lifetimes to the returned structs.
 * InstallBackends sets up physics and, given a writer, sound capture; OpenGameWindow opens the
 * window, then adds its layers and optional sound. The order of creation matters, since later
 * objects use earlier ones, and the window's destructor undoes it in reverse.
 */
#include "app/Backends.h"

#include "app/LevelCardLayer.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiDraw.h"
#include "platform/wayfinding/GuideEdgeLayer.h"
#include "platform/wayfinding/MinimapLayer.h"

namespace ws {

namespace {
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}  // namespace

Backends::~Backends() = default;

std::unique_ptr<Backends> InstallBackends(World& world, bool headless, std::unique_ptr<WavWriter> audioOut) {
    (void)headless;  // physics runs the same with or without a window
    auto b = std::make_unique<Backends>();
    b->physics = PhysicsWorld::Install(world);
    if (audioOut) b->capture = AudioMixer::OpenCapture(world, std::move(audioOut));
    return b;
}

// Each layer is taken off the window before it is destroyed, so the window never holds a dead one.
// guide goes before minimap, whose pointer it was given, and window goes last because ui was built
// on its renderer. The null checks cover a failed open, where no window or layers exist.
GameWindow::~GameWindow() {
    mixer.reset();
    if (window) {
        if (ui) window->RemoveLayer(*ui);
        if (guide) window->RemoveLayer(*guide);
        if (minimap) window->RemoveLayer(*minimap);
        if (cards) window->RemoveLayer(*cards);
    }
    ui.reset();
    guide.reset();
    minimap.reset();
    cards.reset();
    window.reset();
}

std::unique_ptr<GameWindow> OpenGameWindow(World& world, WindowOptions options, bool sound, std::string* error) {
    if (options.contentRoot.empty()) options.contentRoot = world.services().contentRoot().string();
    auto g = std::make_unique<GameWindow>();
    g->window = Window::Open(world, options, error);
    if (!g->window) return nullptr;
    g->cards = std::make_unique<LevelCardLayer>();
    g->window->AddLayer(*g->cards);
    g->minimap = std::make_unique<MinimapLayer>();
    g->window->AddLayer(*g->minimap);
    g->guide = std::make_unique<GuideEdgeLayer>(g->minimap.get());
    g->window->AddLayer(*g->guide);
    g->ui = std::make_unique<UiLayer>(g->window->renderer(), kFontPath, kBoldFontPath);
    g->window->AddLayer(*g->ui);
    if (sound) {
        std::string audioError;
        g->mixer = AudioMixer::Open(world, &audioError);
        if (!g->mixer) world.services().log().Diag("sound is off: " + audioError);
    }
    return g;
}

}  // namespace ws

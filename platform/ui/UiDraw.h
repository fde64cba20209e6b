#pragma once
// Drawing of the UI canvas and its pointer hit testing (private to the platform: it uses the
// immediate-mode GUI's draw lists). The canvas is laid out on a 1280x720 reference that is scaled to
// the window's height, so wider screens (16:9 up to 21:9) get a wider canvas with anchored
// rectangles kept at their edges.
#include <map>
#include <memory>
#include <string>

struct ImDrawList;
struct ImFont;

namespace ws {

class World;
class SceneNode;
class Renderer;

enum class PointerPhase { Down, Move, Up };

class UiLayer {
public:
    UiLayer(Renderer& renderer, const std::string& fontPath, const std::string& boldFontPath);
    ~UiLayer();
    // Draws every active canvas of the world; window size in points.
    void Draw(World& world, ImDrawList& list, float windowW, float windowH);
    // A pointer event in window points; true when it landed on (or is held by) a UI element.
    bool Pointer(World& world, int id, PointerPhase phase, float x, float y, float windowW, float windowH);
    void NodeDestroyed(SceneNode& node);

private:
    Renderer& renderer_;
};

}  // namespace ws

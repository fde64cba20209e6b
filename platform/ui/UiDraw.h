#pragma once
// Drawing of the UI canvas and the routing of pointers to it (private to the platform: it uses the
// immediate-mode GUI's draw lists). Layout and hit testing come from UiLayout; this draws images
// (sprites or rounded colour panels, with fill amount and group alpha), texts in DejaVu Sans, buttons
// tinted for their pressed and disabled states, toggles and sliders that have no images of their
// own, and routes each pointer (mouse and every finger separately) to buttons, toggles, sliders and
// drag controls (steering wheel, thumb stick); while the player arranges the controls, pointers
// move their groups instead.
#include <map>
#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/ui/UiLayout.h"
#include "platform/window/Window.h"

struct ImDrawList;
struct ImFont;

namespace ws {

class World;
class SceneNode;
class Renderer;
class OnScreenControl;

// The UI canvas as a window layer (made after the window opens, before its first frame).
class UiLayer : public WindowLayer {
public:
    UiLayer(Renderer& renderer, const std::string& fontPath, const std::string& boldFontPath);
    ~UiLayer() override;
    // Draws every active canvas of the world; window size in points.
    void Draw(World& world, ImDrawList& list, float windowW, float windowH) override;
    // A pointer event in window points; true when it landed on (or is held by) a UI element.
    bool Pointer(World& world, int id, PointerPhase phase, float x, float y, float windowW, float windowH) override;
    void NodeDestroyed(SceneNode& node) override;

    // A window taller than wide shows the "turn your phone" notice in place of the game's canvases.
    static bool Portrait(float windowW, float windowH);

private:
    void DrawTurnNotice(ImDrawList& list, float w, float h);
    void DrawNotices(World& world, ImDrawList& list, const std::vector<UiElement>& elements, float windowW, float windowH);
    Renderer& renderer_;
    ImFont* font_ = nullptr;
    ImFont* bold_ = nullptr;
    std::map<int, UiPointer> pointers_;
    std::map<int, Ref<OnScreenControl>> steering_;  // drag controls held, by pointer
    // Groups of controls being dragged while the player arranges them, by pointer.
    struct LayoutDrag {
        std::string group;
        float x = 0, y = 0, scale = 1;  // the pointer's last place (window points) and the canvas scale
    };
    bool ArrangeControls(World& world, int id, PointerPhase phase, float x, float y, UiScreen screen);
    std::map<int, LayoutDrag> layoutDrags_;
};

}  // namespace ws

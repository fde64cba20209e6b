#pragma once
// The edge arrow: when the place the player is led to is off the screen (or behind the camera), an
// arrow on the screen's border points the way to it; while it is in view the arrow is hidden.
//
// A place is led to while a node with a GuideTarget is shown (a guide arrow over what to act on, a
// drop place that lights up, the next gate of a chain). Of those, the arrow follows the nearest to
// the player (the node the minimap follows; the camera when there is none). It stays clear of the
// HUD's controls, buttons and texts and of the minimap, sliding along the border past them.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/UiLayout.h"

namespace ws {

class World;

class GuideTarget : public Component {
public:
    static void Describe(TypeBuilder<GuideTarget>&) {}
};

// The eye the frame is drawn from.
struct GuideView {
    Vec3 position;
    Quat rotation;              // looks along its forward (+Z), up its +Y
    float fieldOfView = 60;     // vertical, degrees
};

struct EdgeArrow {
    bool shown = false;
    float x = 0, y = 0;         // its centre, screen pixels (y down)
    float dirX = 0, dirY = 1;   // where it points, unit length, screen directions
    float radius = 0;           // its size, pixels
};

namespace GuideEdge {
// The arrow's radius on a screen (it grows with the screen's shorter side).
float Radius(UiScreen screen);
// Where the arrow to `target` goes, or not shown when the target is in view. `keepClear` are screen
// boxes the arrow must not cover (the arrow keeps its radius away from them); when the whole border
// is covered it is not shown.
EdgeArrow Place(const GuideView& view, UiScreen screen, Vec3 target, const std::vector<UiBox>& keepClear);
// The shown guide target nearest to `from`, or nullptr.
GuideTarget* Nearest(World& world, Vec3 from);
// What of the UI the arrow keeps clear of: every visible element that draws something or takes a
// touch and does not cover most of the screen (a full-screen backdrop is not a control). `modalOpen`
// tells whether a panel that covers the screen (a briefing, pause or results panel, an ad) is up.
std::vector<UiBox> HudBoxes(World& world, UiScreen screen, bool* modalOpen);
}  // namespace GuideEdge

}  // namespace ws

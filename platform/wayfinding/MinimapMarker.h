#pragma once
// A mark on the minimap at its node: an icon and a colour. The window's minimap drawer shows every
// live marker (World::FindAll<MinimapMarker>()); Remove takes it off the map at once.
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

class MinimapMarker : public Component {
public:
    ImageRef icon;
    Color color{1, 1, 1, 1};
    float size = 1;               // relative icon size
    bool rotateWithNode = false;  // the icon turns with the node's heading
    // The minimap follows this node whenever the marker comes on (a person stepping out of a truck,
    // the driver getting back in), so the map stays on whatever the player controls now.
    bool followWhenShown = false;
    // What the mark means, for its shape and the map's legend: "pickup", "drop", "goal", "load", or
    // empty for a plain dot that the legend does not list.
    std::string kind;

    void OnEnable() override;

    // Off the map now (no fade); the component is destroyed at the end of the frame.
    void Remove();
    // Shown on the map: live and not removed.
    bool shown() const { return IsActiveAndEnabled(); }

    static void Describe(TypeBuilder<MinimapMarker>& t);
};

class MinimapView;

// A marker as the map draws it: where (map units, [-1, 1] inside the view), whether it was pulled in
// to the edge from outside, and whether it is the player's own (the node the map follows).
struct MinimapMark {
    MinimapMarker* marker = nullptr;
    float x = 0, y = 0;
    bool onEdge = false;
    bool player = false;
};

// The shown markers in drawing order: the player's last (on top of everything), far ones pulled in
// to the map's edge (`edge`, in map units) so they point the way.
std::vector<MinimapMark> MinimapMarks(World& world, const MinimapView& map, float edge = 0.92f);
// The legend's text for a marker kind ("Pick up", "Drop here", "Go here", "Load"), or empty.
const char* MinimapKindLabel(const std::string& kind);

// One line of the map's legend, drawn as the marks it explains are drawn: "You" with the player's own
// mark (its colour, and an arrow when it turns with its node), then each kind on the map with the
// colour and shape of its first mark.
struct MinimapLegendRow {
    std::string kind;  // empty for the player's row
    std::string label;
    Color color{1, 1, 1, 1};
    bool arrow = false;
};
std::vector<MinimapLegendRow> MinimapLegend(const std::vector<MinimapMark>& marks);

}  // namespace ws

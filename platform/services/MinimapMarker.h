#pragma once
// A mark on the minimap at its node: an icon and a colour. The window's minimap drawer shows every
// live marker (World::FindAll<MinimapMarker>()); Remove takes it off the map at once.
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

    void OnEnable() override;

    // Off the map now (no fade); the component is destroyed at the end of the frame.
    void Remove();
    // Shown on the map: live and not removed.
    bool shown() const { return IsActiveAndEnabled(); }

    static void Describe(TypeBuilder<MinimapMarker>& t);
};

}  // namespace ws

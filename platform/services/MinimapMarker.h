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

    // Off the map now (no fade); the component is destroyed at the end of the frame.
    void Remove();
    // Shown on the map: live and not removed.
    bool shown() const { return IsActiveAndEnabled(); }

    static void Describe(TypeBuilder<MinimapMarker>& t);
};

}  // namespace ws

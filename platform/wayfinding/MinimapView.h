#pragma once
// The minimap's view: it follows a node (`target`), shows `range` metres around it, north up or turned
// with the target. The window draws it; MapPoint tells where a world point lands on it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

class MinimapMarker;

class MinimapView : public Component {
public:
    Ref<SceneNode> target;
    float range = 60;               // metres from the centre to the edge
    bool rotateWithTarget = false;  // the target's heading points up
    // While set, the map stands still centred on this node, north up (a building's floor plan,
    // MinimapPlan); the target is still the player's own mark.
    Ref<SceneNode> anchor;

    void SetTarget(SceneNode* n) { target = n; }
    SceneNode* followed() const { return target.get(); }
    // The map's middle in the world: the anchor's position, else the target's, else the origin.
    Vec3 Centre() const;
    // Whether the map turns with the target's heading now (never while anchored).
    bool Rotates() const { return rotateWithTarget && !anchor.get() && target.get(); }
    // A world point on the map: (x, y) in [-1, 1] inside the view, x to the right, y up; outside the
    // view the values go beyond 1. Without a target the view is centred on the world origin.
    Vec3 MapPoint(Vec3 world) const;
    bool InView(Vec3 world) const;

    static void Describe(TypeBuilder<MinimapView>& t);
};

}  // namespace ws

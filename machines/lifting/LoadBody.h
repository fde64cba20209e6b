#pragma once
// Taking a carried load's own physics body away: it leaves the simulation at once (the node then moves
// with whatever carries it) and the component goes at the end of the frame.
#include "platform/core/SceneNode.h"
#include "platform/physics/PhysicsBody.h"

namespace ws {

inline void RemoveBody(PhysicsBody& body) {
    body.SetEnabled(false);
    body.world().Destroy(body);
}

}  // namespace ws

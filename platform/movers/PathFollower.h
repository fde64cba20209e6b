#pragma once
// Moves its node along a path of waypoints at a constant speed, facing the direction of travel.
// The path is the `waypoints` list, or the children of `path` in order. Speed 0 halts it where it is;
// a later speed goes on from there. At the end it stops (or starts over when `loop`), and `onPathEnd`
// fires once per arrival. A node with a PhysicsBody moves on the physics step (kinematic bodies carry
// what they touch); any other node moves every frame.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

class PathFollower : public Component {
public:
    std::vector<Ref<SceneNode>> waypoints;
    Ref<SceneNode> path;
    float speed = 3;              // metres per second along the path
    bool loop = false;
    bool faceTravel = true;       // turn to face the way it goes
    bool keepUpright = true;      // face along the ground: turn about the world's up axis only
    float turnSpeed = 0;          // degrees per second; 0 turns at once
    SceneEvent onPathEnd;

    void SetSpeed(float s) { speed = s; }
    // Starts the path over from its first waypoint (the node is not moved).
    void Restart();
    int nextWaypoint() const { return next_; }
    bool finished() const { return finished_; }
    int waypointCount() const;

    void OnFrame() override;
    void OnPhysicsStep() override;

    static void Describe(TypeBuilder<PathFollower>& t);

private:
    void Advance(float dt);
    Vec3 Point(int i) const;
    int next_ = 0;
    bool finished_ = false;
};

}  // namespace ws

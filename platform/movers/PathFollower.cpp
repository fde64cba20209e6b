/*
 * Spends a distance of speed times dt per step walking from waypoint to waypoint, then writes the
 * node's position once. OnFrame and OnPhysicsStep make opposite checks for a PhysicsBody, so a
 * node advances in one or the other. Progress between steps lives in next_ and finished_, and a
 * non-empty waypoints list takes precedence over the children of path.
 */
#include "platform/movers/PathFollower.h"

#include <cmath>

#include "platform/core/SceneNode.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsBody.h"

namespace ws {

int PathFollower::waypointCount() const {
    if (!waypoints.empty()) return static_cast<int>(waypoints.size());
    SceneNode* p = path.get();
    return p ? p->childCount() : 0;
}

Vec3 PathFollower::Point(int i) const {
    if (!waypoints.empty()) return waypoints[static_cast<size_t>(i)].Need().position();
    return path.Need().child(i)->position();
}

void PathFollower::Restart() {
    next_ = 0;
    finished_ = false;
}

void PathFollower::OnFrame() {
    if (!node().GetComponent<PhysicsBody>()) Advance(time().deltaTime);
}

void PathFollower::OnPhysicsStep() {
    if (node().GetComponent<PhysicsBody>()) Advance(time().fixedDeltaTime);
}

void PathFollower::Advance(float dt) {
    const int n = waypointCount();
    if (n == 0 || speed <= 0 || dt <= 0) return;
    // Gets past the loop test only when loop was turned on after the path had ended.
    if (finished_) {
        if (!loop) return;
        Restart();
    }
    SceneNode& self = node();
    Vec3 pos = self.position();
    // At speed 3 and dt 0.5 the budget is 1.5: a waypoint 1 away is reached and 0.5 goes towards
    // the next. The cap of n + 1 passes ends the walk when looped waypoints coincide and use up no
    // budget.
    float budget = speed * dt;
    Vec3 heading{};
    // Several waypoints may be passed in one step; the leftover distance carries on.
    for (int guard = 0; guard < n + 1 && budget > 0; ++guard) {
        const Vec3 target = Point(next_);
        const Vec3 d = target - pos;
        const float dist = d.Magnitude();
        if (dist > 1e-6f) heading = d / dist;
        if (dist > budget) {
            pos = pos + d / dist * budget;
            budget = 0;
            break;
        }
        pos = target;
        budget -= dist;
        if (next_ + 1 < n) {
            ++next_;
        } else if (loop) {
            next_ = 0;
        } else {
            finished_ = true;
            break;
        }
    }
    self.SetPosition(pos);
    if (faceTravel && heading.SqrMagnitude() > 0) {
        Vec3 f = heading;
        if (keepUpright) f.y = 0;
        // Travel straight up or down leaves no ground direction, so the rotation stays as it was.
        if (f.SqrMagnitude() > 1e-8f) {
            const Quat want = Quat::LookRotation(f, Vec3::Up());
            self.SetRotation(turnSpeed > 0 ? RotateTowards(self.rotation(), want, turnSpeed * dt) : want);
        }
    }
    // Invoked after the node is moved and turned, so handlers see it at its final place.
    if (finished_) onPathEnd.Invoke();
}

void PathFollower::Describe(TypeBuilder<PathFollower>& t) {
    t.Field("waypoints", &PathFollower::waypoints);
    t.Field("path", &PathFollower::path);
    t.Field("speed", &PathFollower::speed);
    t.Field("loop", &PathFollower::loop);
    t.Field("faceTravel", &PathFollower::faceTravel);
    t.Field("keepUpright", &PathFollower::keepUpright);
    t.Field("turnSpeed", &PathFollower::turnSpeed);
    t.Field("onPathEnd", &PathFollower::onPathEnd);
    t.Method("SetSpeed", &PathFollower::SetSpeed);
    t.Method("Restart", &PathFollower::Restart);
}

}  // namespace ws

#include "missions/KnockSensor.h"

#include "flow/RunRecord.h"
#include "platform/physics/ContactVolume.h"
#include "platform/physics/PhysicsBody.h"

namespace ws {

namespace {
Vec3 VelocityOf(const SceneNode* n) {
    for (; n; n = n->parent())
        if (auto* body = n->GetComponent<PhysicsBody>()) return body->velocity();
    return {};
}

// The lifting gear a load hangs from: a hook or a magnet (by tag or name), or anything below one.
bool LiftingGear(const SceneNode* n) {
    for (; n; n = n->parent()) {
        const std::string& name = n->name();
        if (n->CompareTag("Hook") || name.find("Hook") != std::string::npos || name.find("Magnet") != std::string::npos)
            return true;
    }
    return false;
}
}  // namespace

std::string KnockSensor::Obstacle(const SceneNode& hit) {
    switch (hit.layer()) {
        case kBuildingsLayer: return "a building";
        case kVehiclesLayer: return "a vehicle";
        case kPersonLayer: return "a person";
        default: return {};
    }
}

void KnockSensor::OnPhysicsStep() { lastVelocity_ = VelocityOf(&node()); }

void KnockSensor::OnContactEnter(const Contact& contact) {
    const SceneNode* hit = contact.otherVolume ? &contact.otherVolume->node() : contact.other;
    if (!hit || !contact.other) return;
    Vec3 closing = lastVelocity_ - VelocityOf(contact.other);
    // A machine or a person knocks by moving into things; stepping or settling down onto them is not
    // a knock. A load may hit anything from any side.
    if (!load) closing.y = 0;
    const float speed = closing.Magnitude();
    if (speed < minSpeed) return;
    // A body's volumes may sit on children of other layers: the body's own node names it then.
    std::string what = Obstacle(*hit);
    if (what.empty()) what = Obstacle(*contact.other);
    if (load) {
        if (LiftingGear(hit)) return;
        RunRecord::Of(world()).NoteSwing(what.empty() ? "something" : what, speed);
    } else if (!what.empty()) {
        RunRecord::Of(world()).NoteKnock(what, speed);
    }
}

}  // namespace ws

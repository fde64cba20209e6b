/*
 * Ties a touched load through the load's own joint and releases it later. Detach just sets a flag;
 * OnFrame does the release once both flags are set, then clears them together so that one request
 * frees one load.
 */
#include "machines/lifting/Connectable.h"

#include "platform/physics/ContactVolume.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsJoint.h"

namespace ws {

void Connectable::OnContactEnter(const Contact& contact) {
    SceneNode& other = *contact.other;
    if (!other.CompareTag(connectedTag)) return;
    auto& joint = other.RequireComponent<PhysicsJoint>("PhysicsJoint");
    joint.SetConnectedBody(node().GetComponentInParent<PhysicsBody>());
    currentConnected = other;
    isConnect = true;
}

void Connectable::OnFrame() {
    if (!isConnect || !isButtonPressed) return;
    SceneNode& load = *currentConnected;
    load.RequireComponent<PhysicsJoint>("PhysicsJoint").Remove();
    // The joint is gone by now, so the old tag must go too, or another contact would ask for a
    // joint the load no longer has.
    load.SetTag("Untagged");
    isConnect = false;
    isButtonPressed = false;
}

void Connectable::Describe(TypeBuilder<Connectable>& t) {
    using C = Connectable;
    t.Field("connectedTag", &C::connectedTag).Field("currentConnected", &C::currentConnected);
    t.Method("Detach", &C::Detach);
}

}  // namespace ws

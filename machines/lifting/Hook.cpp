/*
 * Parents a touched load to the hook and strips its physics body.
 */
#include "machines/lifting/Hook.h"

#include "machines/lifting/LoadBody.h"

namespace ws {

void Hook::OnContactEnter(const Contact& contact) {
    SceneNode& other = *contact.other;
    log().Line("Collision with : " + other.name());
    if (!other.CompareTag("PickAble")) return;
    log().Line("Collisio with obj");
    other.SetParent(&node(), true);
    // A tagged node that has no PhysicsBody is still parented; there is just nothing to remove.
    if (auto* body = other.GetComponent<PhysicsBody>()) RemoveBody(*body);
}

}  // namespace ws

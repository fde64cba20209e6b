#include "machines/lifting/Hook.h"

#include "machines/lifting/LoadBody.h"

namespace ws {

void Hook::OnContactEnter(const Contact& contact) {
    SceneNode& other = *contact.other;
    Log::Line("Collision with : " + other.name());
    if (!other.CompareTag("PickAble")) return;
    Log::Line("Collisio with obj");
    other.SetParent(&node(), true);
    if (auto* body = other.GetComponent<PhysicsBody>()) RemoveBody(*body);
}

}  // namespace ws

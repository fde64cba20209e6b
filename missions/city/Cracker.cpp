/*
 * Attaches the tool to the hand that touches it.
 */
#include "missions/city/Cracker.h"

#include "platform/physics/ContactVolume.h"

namespace ws {

void Cracker::OnTriggerEnter(ContactVolume& other) {
    if (!other.node().CompareTag("Hand")) return;
    // Reparented before the tween starts, because the local end point counts in the new parent's
    // space.
    node().SetParent(&other.node(), true);
    tweens().LocalMove(node(), {px, py, pz}, 1.0f);
}

void Cracker::Describe(TypeBuilder<Cracker>& t) {
    t.Field("px", &Cracker::px).Field("py", &Cracker::py).Field("pz", &Cracker::pz);
}

}  // namespace ws

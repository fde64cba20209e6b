/*
 * Freezes the pieces at the start, then checks two conditions every frame and frees all the pieces
 * in one go. broken_ latches the result, so the release runs once even if the pin is later put
 * back.
 */
#include "missions/carry/BreakFree.h"

#include "machines/earthmoving/DrillBit.h"
#include "platform/physics/PhysicsBody.h"

namespace ws {

bool BreakFree::drilled() const {
    const DrillBit* d = drill.get();
    return !d || d->secondsDrilled >= drillSeconds;
}

bool BreakFree::unpinned() const {
    const SceneNode* p = pin.get();
    // Only the direct parent is compared, so a pin moved deeper below the holder already counts as
    // taken away.
    return !p || p->parent() != pinHolder.get();
}

void BreakFree::OnStart() {
    for (auto& piece : pieces)
        if (SceneNode* n = piece.get())
            if (auto* body = n->GetComponent<PhysicsBody>()) body->SetKinematic(true);
}

void BreakFree::OnFrame() {
    if (broken_ || !drilled() || !unpinned()) return;
    broken_ = true;
    for (auto& piece : pieces)
        if (SceneNode* n = piece.get())
            if (auto* body = n->GetComponent<PhysicsBody>()) {
                // The body must be dynamic again before it is woken to fall.
                body->SetKinematic(false);
                body->WakeUp();
            }
    if (SceneNode* f = freed.get()) f->SetActive(true);
    log().Line("Ruin broken free");
}

void BreakFree::Describe(TypeBuilder<BreakFree>& t) {
    using C = BreakFree;
    t.Field("pieces", &C::pieces).Field("drill", &C::drill).Field("drillSeconds", &C::drillSeconds);
    t.Field("pin", &C::pin).Field("pinHolder", &C::pinHolder).Field("freed", &C::freed);
}

}  // namespace ws

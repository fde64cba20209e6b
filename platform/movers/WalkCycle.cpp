/*
 * Poses four limbs each frame from an eased swing width, an eased carrying weight and a phase that
 * advances with distance walked. Speed comes from the WalkController and counts as zero unless it
 * reports walking. The phase is kept when walking stops, so the limbs shrink toward rest from
 * where they are.
 */
#include "platform/movers/WalkCycle.h"

#include <cmath>
#include <numbers>

#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/movers/WalkController.h"

namespace ws {

bool WalkCycle::carrying() const {
    const SceneNode* c = carrier.get();
    return c && c->childCount() > 0;
}

void WalkCycle::OnFrame() {
    const float dt = time().deltaTime;
    auto* walker = node().GetComponentInParent<WalkController>();
    const float speed = walker && walker->walking() ? walker->CurrentSpeed() : 0;
    const float full = walker && walker->walkSpeed > 0 ? walker->walkSpeed : 1;
    const float target = swingAngle * std::min(1.0f, speed / full);
    // At settleSpeed 6 a frame of 0.02 s closes 12% of the gap; the cap keeps a long frame from
    // overshooting.
    swing_ += (target - swing_) * std::min(1.0f, settleSpeed * dt);
    // A strideLength of 1.5 at 2.5 m/s gives a full cycle in 0.6 s.
    if (strideLength > 0) phase_ = std::fmod(phase_ + 2 * std::numbers::pi_v<float> * speed * dt / strideLength,
                                             2 * std::numbers::pi_v<float>);
    const float a = swing_ * std::sin(phase_);
    const float ease = std::min(1.0f, settleSpeed * dt);
    hold_ += ((carrying() ? 1.0f : 0.0f) - hold_) * ease;
    // Halfway into the carry pose, the arms swing half as wide around half of carryAngle.
    const float arm = a * (1 - hold_), held = carryAngle * hold_;
    auto set = [](const Ref<SceneNode>& limb, float angle) {
        if (SceneNode* n = limb.get()) n->SetLocalEulerAngles({angle, 0, 0});
    };
    set(leftArm, held + arm);
    set(rightArm, held - arm);
    set(leftLeg, -a);
    set(rightLeg, a);
}

void WalkCycle::Describe(TypeBuilder<WalkCycle>& t) {
    t.Field("leftArm", &WalkCycle::leftArm).Field("rightArm", &WalkCycle::rightArm);
    t.Field("leftLeg", &WalkCycle::leftLeg).Field("rightLeg", &WalkCycle::rightLeg);
    t.Field("swingAngle", &WalkCycle::swingAngle).Field("strideLength", &WalkCycle::strideLength);
    t.Field("settleSpeed", &WalkCycle::settleSpeed);
    t.Field("carrier", &WalkCycle::carrier).Field("carryAngle", &WalkCycle::carryAngle);
}

}  // namespace ws

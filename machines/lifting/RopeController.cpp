/*
 * Translates the up and down flags into a speed for the rope simulation. OnCreate prepares the
 * rope's length limits before the first frame, and OnFrame then sends the speed again every frame.
 */
#include "machines/lifting/RopeController.h"

#include "platform/physics/PhysicsBody.h"
#include "platform/physics/RopeSim.h"

namespace ws {

void RopeController::OnCreate() {
    rope = &node().RequireComponent<RopeSim>("RopeSim");
    if (rope->IsLoop()) {
        SetEnabled(false);
        return;
    }
    rope->SetMinLinkCount(minJointCount);
    if (!rope->MayResize()) {
        // The limit comes from the authored count, so it is read and set before resizing is
        // allowed and the rope is rebuilt.
        rope->SetMaxLinkCount(rope->LinkCount() + 1);
        rope->SetMayResize(true);
        rope->Regenerate();
    }
    if (PhysicsBody* top = rope->LastLinkBody()) top->SetKinematic(true);
}

bool RopeController::Slack() const {
    if (!rope) return false;
    const int n = rope->LinkCount();
    if (n < 2) return false;
    // Link 0 is the free end; half a link down its own Y axis is its outer tip.
    const Vec3 end = rope->LinkNode(0)->TransformPoint({0, -rope->linkLength / 2, 0});
    // A straight rope of length 10 with links of 0.5 counts as slack once the tip is nearer than
    // 9.625.
    return Distance(node().position(), end) < rope->length() - 0.75f * rope->linkLength;
}

void RopeController::OnFrame() {
    if (!rope) return;
    rope->SetSpeedAcceleration(acceleration);
    rope->SetSpeedDampening(dampening);
    // Slack blocks paying out only, so hauling in can still take the slack up.
    if (!upRope && downRope && stopWhenSlack && Slack()) {
        rope->Halt();
        return;
    }
    rope->SetSpeed(upRope ? maxSpeed : downRope ? -maxSpeed : 0.0f);
}

void RopeController::Describe(TypeBuilder<RopeController>& t) {
    using C = RopeController;
    t.Field("minJointCount", &C::minJointCount).Field("maxSpeed", &C::maxSpeed);
    t.Field("acceleration", &C::acceleration).Field("dampening", &C::dampening);
    t.Field("stopWhenSlack", &C::stopWhenSlack);
    t.Field("upRope", &C::upRope).Field("downRope", &C::downRope);
    t.Method("UpRope", &C::UpRope).Method("DownRope", &C::DownRope);
}

}  // namespace ws

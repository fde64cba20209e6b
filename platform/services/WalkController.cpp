/*
 * Turns the two input axes into a ground velocity on each physics step. OnPhysicsStep picks one of
 * two steering modes, depending on whether viewCamera is set, and both produce a `move` vector in
 * metres per second. That vector sets walking() and then drives the PhysicsBody, whose actual
 * velocity CurrentSpeed reads back. Without a body on the node nothing moves.
 */
#include "platform/services/WalkController.h"

#include <cmath>

#include "platform/core/Input.h"
#include "platform/core/SceneNode.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsBody.h"

namespace ws {

void WalkController::OnStart() {
    // Or-ing keeps constraints already set on the body.
    if (auto* b = node().GetComponent<PhysicsBody>()) b->constraints = b->constraints | BodyConstraints::FreezeRotation;
}

float WalkController::CurrentSpeed() const {
    auto* b = node().GetComponent<PhysicsBody>();
    if (!b) return 0;
    Vec3 v = b->velocity();
    v.y = 0;
    return v.Magnitude();
}

void WalkController::OnPhysicsStep() {
    auto* body = node().GetComponent<PhysicsBody>();
    if (!body) return;
    const float dt = time().fixedDeltaTime;
    // Without control the axes stay 0 and the step still runs, which brings the person to a halt.
    float fwd = 0, turn = 0;
    if (canControl) {
        fwd = Clamp(input().GetAxis("Vertical"), -1.0f, 1.0f);
        turn = Clamp(input().GetAxis("Horizontal"), -1.0f, 1.0f);
    }
    SceneNode& self = node();
    Vec3 move{};
    if (SceneNode* cam = viewCamera.get()) {
        // Stick in the camera's ground frame; the person faces the way it walks.
        Vec3 f = cam->forward();
        f.y = 0;
        f = f.SqrMagnitude() > 1e-8f ? f.Normalized() : Vec3::Forward();
        const Vec3 r{f.z, 0, -f.x};
        Vec3 dir = f * fwd + r * turn;
        // Both axes at full give a length of 1.41, cut to 1 so that diagonals are no faster; half
        // a stick still walks at half speed.
        const float m = std::min(1.0f, dir.Magnitude());
        if (m > 0.01f) {
            dir = dir.Normalized();
            // At 150 degrees per second and a 0.02 s step this turns by at most 6 degrees. The
            // walk itself follows `dir` at once, even while the body is still turning.
            self.SetRotation(RotateTowards(self.rotation(), Quat::LookRotation(dir, Vec3::Up()), turnSpeed * dt * 2));
            move = dir * (walkSpeed * m);
        }
    } else {
        if (std::fabs(turn) > 0.01f) self.Rotate({0, turn * turnSpeed * dt, 0}, Space::World);
        Vec3 f = self.forward();
        f.y = 0;
        f = f.SqrMagnitude() > 1e-8f ? f.Normalized() : Vec3::Forward();
        move = f * (fwd >= 0 ? fwd * walkSpeed : fwd * backSpeed);
    }
    walking_ = move.SqrMagnitude() > 1e-4f;
    if (body->isKinematic) {
        self.SetPosition(self.position() + move * dt);
        return;
    }
    // Walking sets the ground speed; falling stays with gravity.
    const Vec3 v = body->velocity();
    // Keeping v.y matters: writing 0 here would cancel the fall on each step.
    body->SetVelocity({move.x, v.y, move.z});
}

void WalkController::Describe(TypeBuilder<WalkController>& t) {
    t.Field("canControl", &WalkController::canControl);
    t.Field("walkSpeed", &WalkController::walkSpeed);
    t.Field("backSpeed", &WalkController::backSpeed);
    t.Field("turnSpeed", &WalkController::turnSpeed);
    t.Field("viewCamera", &WalkController::viewCamera);
    t.Method("SetCanControl", &WalkController::SetCanControl);
}

}  // namespace ws

/*
 * Walks a physics body from input axes, one physics step at a time. OnPhysicsStep first probes for
 * ground and corrects the body's height, then turns the axes into a horizontal move and applies it
 * as velocity, or as position for a kinematic body. StepUp runs only when there is a move and the
 * probe found ground. The results stay in walking_, grounded_ and lastGround_ for other components
 * to read between steps.
 */
#include "platform/movers/WalkController.h"

#include <cmath>

#include "platform/core/Input.h"
#include "platform/core/SceneNode.h"
#include "platform/core/World.h"
#include "platform/physics/ContactVolume.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace ws {

namespace {
constexpr float kGroundSlack = 0.08f;  // feet this close above ground stand on it
}  // namespace

void WalkController::OnStart() {
    // Added to the constraints already set, so those stay in force; without it a contact could tip
    // the person over.
    if (auto* b = node().GetComponent<PhysicsBody>()) b->constraints = b->constraints | BodyConstraints::FreezeRotation;
}

void WalkController::OnEnable() {
    // Placed anew (a hand-over moves the person while it is switched off): that place is firm ground.
    hasGround_ = false;
}

float WalkController::CurrentSpeed() const {
    auto* b = node().GetComponent<PhysicsBody>();
    if (!b) return 0;
    Vec3 v = b->velocity();
    v.y = 0;
    return v.Magnitude();
}

float WalkController::FeetHeight() const {
    const SceneNode& self = node();
    if (auto* v = self.GetComponent<ContactVolume>()) {
        const float sy = std::fabs(self.lossyScale().y);
        float half = v->shape == VolumeShape::Capsule || v->shape == VolumeShape::Cylinder ? v->height / 2
                     : v->shape == VolumeShape::Sphere                                     ? v->radius
                                                                                          : v->size.y / 2;
        return v->WorldCenter().y - half * sy;
    }
    return self.position().y;
}

bool WalkController::GroundBelow(Vec3 top, float depth, float& height) const {
    auto* physics = world().Service<PhysicsWorld>();
    if (!physics) return false;
    const PhysicsBody* own = node().GetComponent<PhysicsBody>();
    for (const RaycastHit& h : physics->RaycastAll(top, Vec3::Down(), depth)) {
        // The ray starts above the feet, so it can meet the person's own volume before the ground.
        if (own && h.body == own) continue;
        // For a unit normal, 0.6 is a slope of about 53 degrees; steeper faces are passed over and
        // the search goes on.
        if (h.normal.y < 0.6f) continue;  // a wall face, not ground
        height = h.point.y;
        return true;
    }
    return false;
}

void WalkController::StepUp(Vec3 dir) {
    auto* v = node().GetComponent<ContactVolume>();
    const float reach = (v ? v->radius * std::fabs(node().lossyScale().x) : 0.3f) + 0.12f;
    const float feet = FeetHeight();
    const Vec3 ahead = node().position() + dir * reach;
    float ground = 0;
    // With a stepHeight of 0.35 the ray runs from 0.40 above the feet to 0.05 below them, just
    // ahead of the body.
    if (!GroundBelow({ahead.x, feet + stepHeight + 0.05f, ahead.z}, stepHeight + 0.1f, ground)) return;
    const float rise = ground - feet;
    // A rise up to 0.02 is left alone as level ground; a kerb of 0.15 lifts the body by 0.16.
    if (rise > 0.02f && rise <= stepHeight) node().SetPosition(node().position() + Vec3{0, rise + 0.01f, 0});
}

void WalkController::OnPhysicsStep() {
    auto* body = node().GetComponent<PhysicsBody>();
    if (!body) return;
    const float dt = time().fixedDeltaTime;
    float fwd = 0, turn = 0;
    if (canControl) {
        fwd = Clamp(input().GetAxis("Vertical"), -1.0f, 1.0f);
        if (!stickForwardAxis.empty()) {
            const float stick = Clamp(input().GetAxis(stickForwardAxis), -1.0f, 1.0f);
            if (std::fabs(stick) > std::fabs(fwd)) fwd = stick;
        }
        turn = Clamp(input().GetAxis("Horizontal"), -1.0f, 1.0f);
    }
    SceneNode& self = node();

    // Firm ground below the feet: remembered, and the way back after a fall out of the world.
    const float feet = FeetHeight();
    float ground = 0;
    const Vec3 at = self.position();
    // Starting 0.5 above the feet lets feet that have sunk in still find the ground; their gap is
    // negative and counts as grounded.
    grounded_ = GroundBelow({at.x, feet + 0.5f, at.z}, 0.5f + kGroundSlack, ground) && feet - ground <= kGroundSlack;
    if (grounded_) {
        // Stand on the ground, not in it: the solver lets a body that is pushed along sink a little
        // each step.
        if (feet < ground) self.SetPosition(self.position() + Vec3{0, ground - feet, 0});
        if (const Vec3 v = body->velocity(); v.y < 0) body->SetVelocity({v.x, 0, v.z});
        // Taken after the lift above, so the place to return to is not a sunken one.
        lastGround_ = self.position();
        hasGround_ = true;
    } else if (!hasGround_) {
        // No ground met since being enabled: the present place becomes the height a fall is
        // measured from.
        lastGround_ = self.position();
        hasGround_ = true;
    } else if (self.position().y < lastGround_.y - fallLimit) {
        // With a fallLimit of 8 and last ground at height 2, dropping below -6 puts the body back
        // at 2.05.
        self.SetPosition(lastGround_ + Vec3{0, 0.05f, 0});
        body->SetVelocity({});
        return;
    }

    Vec3 move{};
    if (SceneNode* cam = viewCamera.get()) {
        // Stick in the camera's ground frame; the person faces the way it walks.
        Vec3 f = cam->forward();
        f.y = 0;
        f = f.SqrMagnitude() > 1e-8f ? f.Normalized() : Vec3::Forward();
        const Vec3 r{f.z, 0, -f.x};
        Vec3 dir = f * fwd + r * turn;
        // Both axes full give 1.41, cut to 1 so diagonals are no faster; half a push walks at half
        // walkSpeed.
        const float m = std::min(1.0f, dir.Magnitude());
        if (m > 0.01f) {
            dir = dir.Normalized();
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
    if (walking_ && grounded_) StepUp(move.Normalized());
    if (body->isKinematic) {
        self.SetPosition(self.position() + move * dt);
        return;
    }
    // Walking sets the ground speed; falling stays with gravity.
    const Vec3 v = body->velocity();
    // The vertical speed was read after the grounded branch, so a downward speed cleared there
    // stays cleared.
    body->SetVelocity({move.x, v.y, move.z});
}

void WalkController::Describe(TypeBuilder<WalkController>& t) {
    t.Field("canControl", &WalkController::canControl);
    t.Field("walkSpeed", &WalkController::walkSpeed);
    t.Field("backSpeed", &WalkController::backSpeed);
    t.Field("turnSpeed", &WalkController::turnSpeed);
    t.Field("stepHeight", &WalkController::stepHeight);
    t.Field("fallLimit", &WalkController::fallLimit);
    t.Field("stickForwardAxis", &WalkController::stickForwardAxis);
    t.Field("viewCamera", &WalkController::viewCamera);
    t.Method("SetCanControl", &WalkController::SetCanControl);
}

}  // namespace ws

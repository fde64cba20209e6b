/*
 * Passes a body's velocity, force and pose calls on to the record (rec_) that the physics world
 * keeps for it. The record can exist before its Bullet body (rb) does, so many calls test for
 * both. Until rb exists, velocities are held as pending values. Without a record, forces are
 * dropped and pose moves go straight to the node. With one, continuous forces and pose targets
 * wait in it for the next step, while velocities and impulses reach an existing rb at once.
 */
#include "platform/physics/PhysicsBody.h"

#include "platform/core/SceneNode.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsInternal.h"

namespace ws {

using namespace physics_detail;

namespace {
// Velocity kept on the axes the constraints leave free (the field as it is now).
btVector3 LinearFree(BodyConstraints c) {
    // Each frozen axis becomes a factor of 0: FreezePositionY (4) gives (1, 0, 1), which cuts a
    // velocity of (3, 4, 5) to (3, 0, 5).
    const int k = static_cast<int>(c);
    return btVector3((k & 2) ? 0 : 1, (k & 4) ? 0 : 1, (k & 8) ? 0 : 1);
}
btVector3 AngularFree(BodyConstraints c) {
    const int k = static_cast<int>(c);
    return btVector3((k & 16) ? 0 : 1, (k & 32) ? 0 : 1, (k & 64) ? 0 : 1);
}
}  // namespace

PhysicsBody::~PhysicsBody() {
    if (world_ && rec_) world_->Remove(*this);
}

void PhysicsBody::OnEnable() {
    if (auto* pw = world().Service<PhysicsWorld>()) pw->Add(*this);
}

void PhysicsBody::OnDisable() {
    if (world_ && rec_) world_->Remove(*this);
}

void PhysicsBody::OnDestroy() { OnDisable(); }

Vec3 PhysicsBody::velocity() const {
    if (rec_ && rec_->rb) return FromBt(rec_->rb->getLinearVelocity());
    return hasPendingVelocity_ ? pendingVelocity_ : Vec3{};
}

void PhysicsBody::SetVelocity(Vec3 v) {
    if (rec_ && rec_->rb) {
        // Tests the mode last applied to Bullet, not the isKinematic field, which may have been
        // written since.
        if (rec_->kinematic) return;
        rec_->rb->setLinearVelocity(ToBt(v) * LinearFree(constraints));
        // Setting a velocity does not wake a sleeping Bullet body, so without this it would stay
        // where it is.
        rec_->rb->activate(true);
    } else {
        pendingVelocity_ = v;
        hasPendingVelocity_ = true;
    }
}

Vec3 PhysicsBody::angularVelocity() const {
    if (rec_ && rec_->rb) return FromBt(rec_->rb->getAngularVelocity());
    return hasPendingAngular_ ? pendingAngular_ : Vec3{};
}

void PhysicsBody::SetAngularVelocity(Vec3 w) {
    if (rec_ && rec_->rb) {
        if (rec_->kinematic) return;
        rec_->rb->setAngularVelocity(ToBt(w) * AngularFree(constraints));
        rec_->rb->activate(true);
    } else {
        pendingAngular_ = w;
        hasPendingAngular_ = true;
    }
}

Vec3 PhysicsBody::position() const { return node().position(); }
Quat PhysicsBody::rotation() const { return node().rotation(); }

Vec3 PhysicsBody::PointVelocity(Vec3 p) const {
    if (!rec_ || !rec_->rb) return velocity();
    // Bullet takes the offset from the centre of mass in world axes and returns v + w x r: a spin
    // of (0, 2, 0) at offset (0, 0, 1) adds (2, 0, 0).
    return FromBt(rec_->rb->getVelocityInLocalPoint(ToBt(p) - rec_->rb->getCenterOfMassPosition()));
}

void PhysicsBody::AddForce(Vec3 f, ForceMode mode) {
    if (!rec_ || isKinematic) return;
    // The floor keeps f / m finite when mass is zero.
    const float m = std::max(0.001f, mass);
    switch (mode) {
        case ForceMode::Force: rec_->force += ToBt(f); break;
        case ForceMode::Acceleration: rec_->force += ToBt(f * m); break;
        case ForceMode::Impulse:
            if (rec_->rb) { rec_->rb->applyCentralImpulse(ToBt(f)); rec_->rb->activate(true); }
            else SetVelocity(velocity() + f / m);
            break;
        case ForceMode::VelocityChange: SetVelocity(velocity() + f); break;
    }
}

void PhysicsBody::AddForceAtPosition(Vec3 f, Vec3 p, ForceMode mode) {
    if (!rec_ || isKinematic) return;
    AddForce(f, mode);
    // The arm starts at the centre of mass, not the node's origin. A force of (0, 0, 10) applied 1
    // m along +X from it gives the torque (0, -10, 0).
    const Vec3 arm = p - (node().position() + node().rotation() * centerOfMass);
    AddTorque(Cross(arm, f), mode);
}

void PhysicsBody::AddTorque(Vec3 t, ForceMode mode) {
    if (!rec_ || isKinematic) return;
    switch (mode) {
        case ForceMode::Force: rec_->torque += ToBt(t); break;
        case ForceMode::Acceleration: {
            // Scaled by the inertia about the torque's axis, so the result does not depend on mass.
            if (rec_->rb) {
                btVector3 w = ToBt(t);
                // Bullet holds the inverse world inertia, so inverting it gives the inertia back.
                // The step multiplies the torque by that inverse again, which leaves t as the
                // angular acceleration.
                btVector3 inertiaWorld = rec_->rb->getInvInertiaTensorWorld().inverse() * w;
                rec_->torque += inertiaWorld;
            }
            break;
        }
        case ForceMode::Impulse:
            if (rec_->rb) { rec_->rb->applyTorqueImpulse(ToBt(t)); rec_->rb->activate(true); }
            break;
        case ForceMode::VelocityChange: SetAngularVelocity(angularVelocity() + t); break;
    }
}

void PhysicsBody::MovePosition(Vec3 p) {
    if (!rec_) { node().SetPosition(p); return; }
    // A later call before the step replaces the target. The flag is separate because any position,
    // the origin included, is a valid target.
    rec_->movePos = p;
    rec_->hasMovePos = true;
}

void PhysicsBody::MoveRotation(Quat q) {
    if (!rec_) { node().SetRotation(q); return; }
    rec_->moveRot = q;
    rec_->hasMoveRot = true;
}

bool PhysicsBody::IsSleeping() const { return rec_ && rec_->rb && !rec_->rb->isActive(); }

void PhysicsBody::WakeUp() {
    if (rec_ && rec_->rb) rec_->rb->activate(true);
}

void PhysicsBody::Describe(TypeBuilder<PhysicsBody>& t) {
    t.Field("mass", &PhysicsBody::mass);
    t.Field("drag", &PhysicsBody::drag);
    t.Field("angularDrag", &PhysicsBody::angularDrag);
    t.Field("useGravity", &PhysicsBody::useGravity);
    t.Field("isKinematic", &PhysicsBody::isKinematic);
    t.Field("interpolate", &PhysicsBody::interpolate);
    // The values must match BodyConstraints and the bits tested in LinearFree and AngularFree.
    // Combined names are sums: 14 = 2 + 4 + 8, 112 = 16 + 32 + 64, 126 = 14 + 112.
    t.Field("constraints", &PhysicsBody::constraints,
            {{"None", 0}, {"FreezePositionX", 2}, {"FreezePositionY", 4}, {"FreezePositionZ", 8},
             {"FreezeRotationX", 16}, {"FreezeRotationY", 32}, {"FreezeRotationZ", 64}, {"FreezePosition", 14},
             {"FreezeRotation", 112}, {"FreezeAll", 126}});
    t.Field("centerOfMass", &PhysicsBody::centerOfMass);
    t.Method("FreezeAll", &PhysicsBody::FreezeAll);
    t.Method("ClearConstraints", &PhysicsBody::ClearConstraints);
    t.Method("SetKinematic", &PhysicsBody::SetKinematic);
    t.Method("WakeUp", &PhysicsBody::WakeUp);
}

}  // namespace ws

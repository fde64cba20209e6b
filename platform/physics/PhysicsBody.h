#pragma once
// A rigid body on a scene node. A dynamic body drives its node from the simulation; a kinematic body
// follows its node (game code or tweens move it) and pushes dynamic bodies it meets. Its shape is the
// set of solid ContactVolumes on its node and on descendants that have no nearer body (a compound).
// Fields may be written at any time; the physics world applies changes at the next physics step.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

class PhysicsWorld;
namespace physics_detail { struct BodyRec; struct Impl; }

// Axes held still by the simulation (world axes), as bits; combine with |.
enum class BodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr BodyConstraints operator|(BodyConstraints a, BodyConstraints b) {
    return static_cast<BodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasAll(BodyConstraints set, BodyConstraints bits) {
    return (static_cast<int>(set) & static_cast<int>(bits)) == static_cast<int>(bits);
}

enum class ForceMode : int {
    Force = 0,           // newtons, over the next physics step
    Acceleration = 1,    // m/s², mass ignored, over the next physics step
    Impulse = 2,         // N·s, at once
    VelocityChange = 3,  // m/s, at once, mass ignored
};

class PhysicsBody : public Component {
public:
    ~PhysicsBody() override;

    // ---- settings (scene fields) ----
    float mass = 1;              // kg
    // Damping, per second and whatever the physics step: each second the body loses drag x 2 % of
    // its speed (angularDrag x 2 % of its spin), at most all of it.
    float drag = 0;              // 1/(50 s)
    float angularDrag = 0.05f;   // 1/(50 s)
    bool useGravity = true;
    bool isKinematic = false;
    bool interpolate = false;    // the node is drawn between physics steps (smooth motion at high frame rates)
    BodyConstraints constraints = BodyConstraints::None;
    Vec3 centerOfMass{};         // m, in the node's space

    // ---- state ----
    Vec3 velocity() const;  // m/s
    void SetVelocity(Vec3 v);
    Vec3 angularVelocity() const;  // radians per second about world axes
    void SetAngularVelocity(Vec3 w);
    void SetMass(float m) { mass = m; }
    void SetKinematic(bool on) { isKinematic = on; }
    void SetConstraints(BodyConstraints c) { constraints = c; }
    void FreezeAll() { constraints = BodyConstraints::FreezeAll; }
    void ClearConstraints() { constraints = BodyConstraints::None; }
    // The body's pose in the simulation (its node's pose after the last step).
    Vec3 position() const;
    Quat rotation() const;
    // Velocity of a world point fixed to the body.
    Vec3 PointVelocity(Vec3 worldPoint) const;

    // ---- forces ----
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // Kinematic bodies: move to a pose at the next step, with the velocity that takes it there.
    void MovePosition(Vec3 p);
    void MoveRotation(Quat q);

    bool IsSleeping() const;
    void WakeUp();
    // In a physics world now (enabled, on an active node, with the world installed).
    bool simulated() const { return rec_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<PhysicsBody>& t);

private:
    friend class PhysicsWorld;
    friend struct physics_detail::BodyRec;
    friend struct physics_detail::Impl;
    physics_detail::BodyRec* rec_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    // Held until the body is in a world, then applied at its first step.
    Vec3 pendingVelocity_{}, pendingAngular_{};
    bool hasPendingVelocity_ = false, hasPendingAngular_ = false;
};

}  // namespace ws

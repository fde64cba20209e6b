/*
 * Keeps one Bullet constraint in line with each enabled joint. OnEnable creates a JointClient; its
 * PreStep, called ahead of every simulation step, compares the wanted pairing with the one last
 * built and then keeps, builds or drops the constraint. A new kind or connected body therefore
 * takes effect at the next step, not when the field is set. Disabling or removing the joint
 * destroys the client and the constraint it owns.
 */
#include "platform/physics/PhysicsJoint.h"

#include "platform/core/SceneNode.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsInternal.h"

namespace ws {

namespace physics_detail {

class JointClient : public OwnedStepClient {
public:
    JointClient(PhysicsJoint& j, Impl& impl) : OwnedStepClient(impl), j_(j) {}
    // Called here and not left to the base destructor, because by then this class's members are
    // gone and a virtual call would no longer reach its Drop().
    ~JointClient() override { Release(); }
    void BodyRemoved(BodyRec& b) override {
        if (&b == a_ || &b == b_) Drop();
    }
    void PreStep(float) override {
        BodyRec* a = impl_.FindBody(j_.node().GetComponent<PhysicsBody>());
        PhysicsBody* other = j_.connectedBody.get();
        BodyRec* b = other && other->IsActiveAndEnabled() ? impl_.FindBody(other) : nullptr;
        // A connected body that is disabled counts as none, so `tieToWorld` then decides. A joint
        // whose connected body is its own body is never built.
        const bool wanted = a && a->rb && (b ? b->rb != nullptr && b != a : j_.tieToWorld);
        if (!wanted) { Drop(); return; }
        // The rigid bodies are compared as well as the records, since the constraint holds
        // references to the rigid bodies. Anchor and axis are not compared: they are read when the
        // tie is next built.
        if (c_ && a == a_ && b == b_ && a->rb.get() == rbA_ && (!b || b->rb.get() == rbB_) && j_.kind == kind_) return;
        Build(*a, b);
    }
    bool active() const { return c_ != nullptr && !detached(); }

private:
    void Build(BodyRec& a, BodyRec* b) {
        Drop();
        a_ = &a;
        b_ = b;
        rbA_ = a.rb.get();
        rbB_ = b ? b->rb.get() : nullptr;
        kind_ = j_.kind;
        btRigidBody& ra = *rbA_;
        btRigidBody& rb = b ? *rbB_ : btTypedConstraint::getFixedBody();
        const btTransform ta = ra.getWorldTransform();
        // The fixed body stands for the world, so its frame is the identity and `fb` below is in
        // world coordinates.
        const btTransform tb = b ? rb.getWorldTransform() : btTransform::getIdentity();
        // The anchor in the world, then in each body's frame.
        const Vec3 worldAnchor = j_.node().TransformPoint(j_.anchor);
        const Vec3 worldAxis = j_.node().TransformDirection(j_.axis).Normalized();
        btTransform frameWorld(ta.getRotation(), ToBt(worldAnchor));
        if (kind_ == JointKind::Hinge) {
            // Hinge frames turn about their Z axis.
            const btVector3 z(0, 0, 1), ax = ToBt(worldAxis).normalized();
            btQuaternion q = shortestArcQuat(z, ax);
            frameWorld.setRotation(q);
        }
        // Both frames come from the same world frame, so the constraint starts with no error and
        // holds the present pose. With unrotated bodies at x = 1 and x = 4 and the anchor at x =
        // 1, the origins are 0 and -3.
        const btTransform fa = ta.inverse() * frameWorld;
        const btTransform fb = tb.inverse() * frameWorld;
        switch (kind_) {
            case JointKind::Point:
                c_ = std::make_unique<btPoint2PointConstraint>(ra, rb, fa.getOrigin(), fb.getOrigin());
                break;
            case JointKind::Hinge:
                c_ = std::make_unique<btHingeConstraint>(ra, rb, fa, fb);
                break;
            case JointKind::Fixed:
            default:
                c_ = std::make_unique<btFixedConstraint>(ra, rb, fa, fb);
                break;
        }
        // The `true` turns off collisions between the two tied bodies. Both are then woken, as a
        // sleeping body would not react to the new tie.
        impl_.dynamics->addConstraint(c_.get(), true);
        ra.activate(true);
        if (b) rb.activate(true);
    }
    void Drop() override {
        // The world keeps a plain pointer to the constraint, so it must be taken out before it is
        // freed.
        if (c_) impl_.dynamics->removeConstraint(c_.get());
        c_.reset();
        a_ = b_ = nullptr;
        rbA_ = rbB_ = nullptr;
    }

    PhysicsJoint& j_;
    std::unique_ptr<btTypedConstraint> c_;
    BodyRec* a_ = nullptr;
    BodyRec* b_ = nullptr;
    btRigidBody* rbA_ = nullptr;
    btRigidBody* rbB_ = nullptr;
    JointKind kind_ = JointKind::Fixed;
};

}  // namespace physics_detail

PhysicsJoint::PhysicsJoint() = default;
PhysicsJoint::~PhysicsJoint() = default;

bool PhysicsJoint::active() const { return client_ && client_->active(); }

void PhysicsJoint::Remove() {
    // The tie ends at once, without waiting for the component itself to be destroyed.
    client_.reset();
    world().Destroy(*this);
}

void PhysicsJoint::OnEnable() {
    // Without a PhysicsWorld service no client is made, and active() stays false.
    if (auto* pw = world().Service<PhysicsWorld>(); pw && !client_)
        client_ = std::make_unique<physics_detail::JointClient>(*this, pw->impl());
}

void PhysicsJoint::OnDisable() { client_.reset(); }

void PhysicsJoint::Describe(TypeBuilder<PhysicsJoint>& t) {
    t.Field("kind", &PhysicsJoint::kind, {{"Fixed", 0}, {"Point", 1}, {"Hinge", 2}});
    t.Field("connectedBody", &PhysicsJoint::connectedBody);
    t.Field("anchor", &PhysicsJoint::anchor);
    t.Field("axis", &PhysicsJoint::axis);
    t.Field("tieToWorld", &PhysicsJoint::tieToWorld);
    t.Method("Remove", &PhysicsJoint::Remove);
}

}  // namespace ws

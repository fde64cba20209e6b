#pragma once
// Ties the PhysicsBody on its node to another body (`connectedBody`), keeping the pose between them
// that they had when the tie was made. Setting another connected body re-ties at the new pose;
// removing the component (or disabling it) unties. With no connected body the joint is slack, unless
// `tieToWorld` is set, which holds the body where it stands.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsBody.h"

namespace ws {

class PhysicsBody;
namespace physics_detail { class JointClient; }

enum class JointKind : int {
    Fixed = 0,  // no relative motion
    Point = 1,  // a ball joint at `anchor`: free to swing
    Hinge = 2,  // turns about `axis` through `anchor`
};

class PhysicsJoint : public Component {
public:
    PhysicsJoint();
    ~PhysicsJoint() override;

    JointKind kind = JointKind::Fixed;
    Ref<PhysicsBody> connectedBody;
    Vec3 anchor{};          // in this node's space
    Vec3 axis{1, 0, 0};     // hinge axis, in this node's space
    bool tieToWorld = false;

    void SetConnectedBody(PhysicsBody* b) { connectedBody = b; }
    PhysicsBody* connected() const { return connectedBody.get(); }
    // True while the tie is in the simulation.
    bool active() const;
    // Unties and removes this joint from its node (at the end of the frame).
    void Remove();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<PhysicsJoint>& t);

private:
    friend class physics_detail::JointClient;
    std::unique_ptr<physics_detail::JointClient> client_;
};

}  // namespace ws

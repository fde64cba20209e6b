/*
 * Ties a collision volume to the physics world and finds the body it belongs to. Enabling adds the
 * volume if the world has a PhysicsWorld service; disabling or destroying it takes it out, and the
 * record and world pointers guard that path, so a volume that was never added is left alone. Body
 * lookups read the simulation record first and search the node tree only without one.
 */
#include "platform/physics/ContactVolume.h"

#include "platform/core/SceneNode.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsInternal.h"

namespace ws {

using namespace physics_detail;

ContactVolume::~ContactVolume() {
    if (world_ && rec_) world_->RemoveQuietly(*this);
}

void ContactVolume::OnEnable() {
    if (auto* pw = world().Service<PhysicsWorld>()) pw->Add(*this);
}

void ContactVolume::OnDisable() {
    if (world_ && rec_) world_->Remove(*this);
}

void ContactVolume::OnDestroy() { OnDisable(); }

PhysicsBody* ContactVolume::attachedBody() const {
    // A simulated volume answers from its record, not from the current parents. A record without
    // an owner gives nullptr and ends the lookup here.
    if (rec_ && rec_->shape) return rec_->owner ? rec_->owner->comp : nullptr;
    // Not simulated: the body it would belong to.
    for (const SceneNode* n = &node(); n; n = n->parent())
        for (auto& c : n->components())
            if (auto* b = dynamic_cast<PhysicsBody*>(c.get()); b && b->IsActiveAndEnabled()) return b;
    return nullptr;
}

SceneNode& ContactVolume::bodyNode() const {
    PhysicsBody* b = attachedBody();
    return b ? b->node() : node();
}

Vec3 ContactVolume::WorldCenter() const { return node().TransformPoint(center); }

void ContactVolume::Describe(TypeBuilder<ContactVolume>& t) {
    t.Field("shape", &ContactVolume::shape, {{"Box", 0}, {"Sphere", 1}, {"Capsule", 2}, {"Cylinder", 3}});
    t.Field("center", &ContactVolume::center);
    t.Field("size", &ContactVolume::size);
    t.Field("radius", &ContactVolume::radius);
    t.Field("height", &ContactVolume::height);
    t.Field("direction", &ContactVolume::direction, {{"X", 0}, {"Y", 1}, {"Z", 2}});
    t.Field("isTrigger", &ContactVolume::isTrigger);
    t.Field("friction", &ContactVolume::friction);
    t.Field("bounciness", &ContactVolume::bounciness);
    t.Method("SetTrigger", &ContactVolume::SetTrigger);
}

}  // namespace ws

// The step: bodies and volumes brought in line with their nodes (built, rebuilt, moved; still ones
// skipped by their node's pose version), the Bullet step, and the bodies' poses written back.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/core/DisplayName.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsInternal.h"

namespace ws::physics_detail {

namespace {

// Multiplied by 50 where it is used, so a kinematic body that moves more than 2 units in one step
// counts as snapped.
constexpr float kTeleportStep = 0.04f;  // 50 x this in one step (100 m/s at 0.02 s) is a snap, not motion

// Bullet's transform holds rotation and position only. The node's scale enters through the shape
// and through the scaled centre that callers add as an offset.
btTransform NodePose(const SceneNode& n) { return ToBt(n.position(), n.rotation()); }

// Bullet's damping is already a share per second (each step scales velocity by (1 - d)^step), so
// the share is set once and does not depend on the step; multiplying by the step here would make a
// body slow differently at another step size. The field's unit makes drag 1 lose 2 % per second.
constexpr float kDragSharePerSecond = 0.02f;
// Drag 5 becomes a damping of 0.1, which leaves 90 % of the speed after a second. Drag 50 and
// above clamps to 1 and stops the body within a step; negative drag clamps to 0.
void SetDamping(btRigidBody& rb, const PhysicsBody& c) {
    rb.setDamping(Clamp(c.drag * kDragSharePerSecond, 0.0f, 1.0f), Clamp(c.angularDrag * kDragSharePerSecond, 0.0f, 1.0f));
}

// The contact callbacks that live components on a node want.
std::uint32_t ListenMask(const SceneNode& n) {
    std::uint32_t m = 0;
    for (auto& c : n.components())
        if (c->IsActiveAndEnabled()) m |= c->callbackMask();
    // Components may ask for callbacks that have nothing to do with physics; only these four bits
    // count here.
    return m & (kOnTriggerEnter | kOnTriggerStay | kOnTriggerExit | kOnContactEnter);
}

// A node's name as the player reads it: "MixerTruck" is "mixer truck".
std::string SpokenName(const std::string& name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // A space goes in only where a capital follows a small letter, so a run of capitals stays
        // together: "TVVan" becomes "tvvan". The character functions need an unsigned value, as a
        // negative char would be undefined behaviour.
        if (std::isupper(c)) {
            if (i > 0 && std::islower(static_cast<unsigned char>(name[i - 1]))) out += ' ';
            out += static_cast<char>(std::tolower(c));
        } else {
            out += name[i];
        }
    }
    return out;
}

}  // namespace

// Runs first in the step: it settles which body owns each volume and marks bodies dirty, and
// SyncBodiesIn then rebuilds those. Triggers and solid volumes without a body get their own Bullet
// object here instead.
void Impl::SyncVolumes() {
    // Volumes that stopped being live (destroyed this frame, or disabled without notice) leave first.
    for (size_t i = 0; i < volumes.size();) {
        VolumeRec* v = volumes[i].get();
        if (!v->comp || !v->comp->IsActiveAndEnabled()) {
            // The index is not advanced, because the loop counts on RemoveVolume taking the record
            // out of the list.
            RemoveVolume(v);
            continue;
        }
        ++i;
    }
    for (auto& up : volumes) {
        VolumeRec* v = up.get();
        ContactVolume& c = *v->comp;
        ShapeKey key = KeyOf(c);  // reads the node's pose, so its version is current from here on
        BodyRec* owner = v->owner;
        // Walking up the ancestors is done again only when the node's pose version or the body map
        // has moved on; otherwise the remembered owner stands.
        if (v->ownerPoseSeen != c.node().poseVersion() || v->ownerMapSeen != bodyMapVersion) {
            owner = NearestBody(&c.node());
            v->ownerPoseSeen = c.node().poseVersion();
            v->ownerMapSeen = bodyMapVersion;
        }
        const int layer = c.node().layer();
        // Refreshed on every step, before the early exit below, since components can be enabled or
        // disabled without changing the shape or the pose. The body's node is added only when it
        // is a different node.
        v->listens = ListenMask(c.node()) | (owner && &owner->comp->node() != &c.node() ? ListenMask(owner->comp->node()) : 0u);
        // The last condition keeps a volume whose key has no shape from being rebuilt on every
        // step.
        if (owner == v->owner && key == v->key && layer == v->layer && (v->shape || key.shape < 0)) continue;
        // Must come before owner and key are overwritten, as solidInBody reads both. A box moved
        // from one body to another marks the old owner here and the new one further down, so both
        // compounds are rebuilt.
        if (v->owner && v->solidInBody()) v->owner->dirty = true;
        // The object leaves the world before its shape is swapped, so that Bullet keeps no bounds
        // or cached contacts made from the old shape.
        if (v->object && v->inWorld) dynamics->removeCollisionObject(v->object.get());
        v->inWorld = false;
        v->owner = owner;
        v->key = key;
        v->layer = layer;
        v->childIndex = -1;
        // The old owner's compound or rigid body may still point at this shape. It stays alive in
        // the retired list until SyncBodiesIn has rebuilt the dirty bodies.
        if (v->shape) retired.push_back(std::move(v->shape));
        btTransform offset;
        v->shape = BuildShape(key, offset);
        v->childLocal = offset;  // completed by the body rebuild
        // Tests the new owner and key. A volume that was a trigger and is now solid in a body
        // gives up its own object, which has already left the world.
        if (v->solidInBody()) {
            owner->dirty = true;
            v->object.reset();
        } else {
            if (!v->object) v->object = std::make_unique<btCollisionObject>();
            btCollisionObject& o = *v->object;
            o.setCollisionShape(v->shape.get());
            o.setUserPointer(&v->info);
            o.setFriction(c.friction);
            o.setRestitution(c.bounciness);
            if (key.trigger) {
                // Overlaps are still found, but nothing is pushed.
                o.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
                // Bullet skips pairs in which both objects sleep; a trigger that stays awake keeps
                // its overlap with a sleeping body up to date.
                o.setActivationState(DISABLE_DEACTIVATION);
            } else {
                o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            }
            v->lastWorld = NodePose(c.node()) * offset;
            // Noting the version here lets SyncOwnObjects skip this volume later in the same step.
            v->poseSeen = c.node().poseVersion();
            // The pose is set before the object is added, because adding it computes its
            // broadphase bounds from that pose.
            o.setWorldTransform(v->lastWorld);
            dynamics->addCollisionObject(v->object.get());
            v->inWorld = true;
        }
    }
}

// Compares the component's public fields with the values last given to Bullet, so game code can
// simply write the fields. Mass, drag and constraints are changed in place; the rest goes through
// a rebuild.
void Impl::ApplySettings(BodyRec& b) {
    PhysicsBody& c = *b.comp;
    if (c.isKinematic != b.kinematic || c.useGravity != b.gravity || !(c.centerOfMass == b.com)) b.dirty = true;
    // A new record starts dirty, so its first pass always ends here and creates the rigid body
    // that the lines below rely on. The rebuild applies every setting itself.
    if (b.dirty) { RebuildBody(b); return; }
    btRigidBody& rb = *b.rb;
    // A kinematic body keeps mass 0 in Bullet. Its field is read when it turns dynamic, since that
    // change forces a rebuild.
    if (c.mass != b.mass && !b.kinematic) {
        b.mass = c.mass;
        // Bullet takes mass 0 to mean an immovable body, so a dynamic one is kept at 0.001 or
        // more.
        const float m = std::max(0.001f, c.mass);
        btVector3 inertia(0, 0, 0);
        rb.getCollisionShape()->calculateLocalInertia(m, inertia);
        rb.setMassProps(m, inertia);
        rb.updateInertiaTensor();
        rb.activate(true);
    }
    if (c.drag != b.drag || c.angularDrag != b.angularDrag) {
        b.drag = c.drag;
        b.angularDrag = c.angularDrag;
        SetDamping(rb, c);
    }
    if (c.constraints != b.constraints) {
        b.constraints = c.constraints;
        // Bits 2, 4 and 8 lock movement along X, Y and Z; 16, 32 and 64 lock turning about them. A
        // value of 80 (16 + 64) gives an angular factor of (0, 1, 0): the body can turn only about
        // Y.
        const int k = static_cast<int>(c.constraints);
        rb.setLinearFactor(btVector3((k & 2) ? 0 : 1, (k & 4) ? 0 : 1, (k & 8) ? 0 : 1));
        rb.setAngularFactor(btVector3((k & 16) ? 0 : 1, (k & 32) ? 0 : 1, (k & 64) ? 0 : 1));
        rb.activate(true);
    }
}

// The body is out of the Bullet world while its shape, mass and flags change, and goes back in as
// the last act. An existing btRigidBody is kept and refitted, so pointers to it stay valid.
void Impl::RebuildBody(BodyRec& b) {
    PhysicsBody& c = *b.comp;
    RemoveFromWorld(b);
    b.solids.clear();
    // Volumes are in creation order, so child indices follow that order and the oldest volume is
    // solids[0].
    for (auto& v : volumes)
        if (v->owner == &b && v->solidInBody() && v->shape) b.solids.push_back(v.get());
    b.com = c.centerOfMass;
    // Bullet puts a body's origin at its centre of mass. For a node at (0, 2, 0) with centerOfMass
    // (0, -0.5, 0) the Bullet origin is (0, 1.5, 0), and a volume centred on the node becomes a
    // child at (0, 0.5, 0).
    const btTransform bodyPose = NodePose(c.node()) * btTransform(btQuaternion::getIdentity(), ToBt(b.com));
    const btTransform inv = bodyPose.inverse();
    // The rigid body still points at the old compound until it gets its new shape below, so the
    // compound is retired rather than freed.
    if (b.compound) retiredCompounds.push_back(std::move(b.compound));
    btCollisionShape* shape = nullptr;
    float friction = 0.6f, restitution = 0;
    if (!b.solids.empty()) {
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
        for (size_t i = 0; i < b.solids.size(); ++i) {
            VolumeRec* v = b.solids[i];
            btTransform offset;
            offset.setIdentity();
            offset.setOrigin(ToBt(Scale(v->key.center, v->key.scale)));
            v->childLocal = inv * NodePose(v->comp->node()) * offset;
            v->childIndex = static_cast<int>(i);
            b.compound->addChildShape(v->childLocal, v->shape.get());
        }
        // A rigid body has one friction and one bounciness for its whole compound; those of the
        // oldest volume are used.
        friction = b.solids[0]->comp->friction;
        restitution = b.solids[0]->comp->bounciness;
        shape = b.compound.get();
        // One volume centred on the body's own node: its shape serves directly, without a compound.
        VolumeRec* only = b.solids[0];
        if (b.solids.size() == 1 && &only->comp->node() == &c.node() && only->childLocal.getOrigin().fuzzyZero() &&
            std::fabs(only->childLocal.getRotation().getW()) > 0.9999999f) {
            // With the compound gone, SyncBodiesIn skips its child update, which is fine as the
            // volume shares the body's node and cannot move against it.
            retiredCompounds.push_back(std::move(b.compound));
            shape = only->shape.get();
        }
    } else {
        // Bullet needs some shape to work out inertia, even for a body without solid volumes.
        if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.05f);
        shape = b.placeholder.get();
    }
    b.kinematic = c.isKinematic;
    b.gravity = c.useGravity;
    // The raw field is stored, not the clamped mass, so that ApplySettings sees no difference on
    // the next step.
    b.mass = c.mass;
    const float m = b.kinematic ? 0.0f : std::max(0.001f, c.mass);
    btVector3 inertia(0, 0, 0);
    if (m > 0) shape->calculateLocalInertia(m, inertia);
    if (!b.rb) {
        // No motion state is given: poses go in and out through the world transform directly.
        btRigidBody::btRigidBodyConstructionInfo ci(m, nullptr, shape, inertia);
        b.rb = std::make_unique<btRigidBody>(ci);
        b.rb->setUserPointer(&b.info);
        b.rb->setWorldTransform(bodyPose);
        b.rb->setInterpolationWorldTransform(bodyPose);
        // Velocities set before the Bullet body existed are handed over once, then forgotten.
        if (c.hasPendingVelocity_) b.rb->setLinearVelocity(ToBt(c.pendingVelocity_));
        if (c.hasPendingAngular_) b.rb->setAngularVelocity(ToBt(c.pendingAngular_));
        c.hasPendingVelocity_ = c.hasPendingAngular_ = false;
        b.prevPos = b.currPos = c.node().position();
        b.prevRot = b.currRot = c.node().rotation();
    } else {
        b.rb->setCollisionShape(shape);
        b.rb->setMassProps(m, inertia);
    }
    btRigidBody& rb = *b.rb;
    rb.setFriction(friction);
    rb.setRestitution(restitution);
    rb.setRollingFriction(0);
    // Setting mass 0 makes Bullet mark the body static. Both flags are cleared so that a kinematic
    // body is only kinematic and one turned dynamic can move again.
    int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setCollisionFlags(flags);
    // Bullet hands world gravity to a body as it is added, so this flag has to be set before
    // AddToWorld.
    rb.setFlags(b.gravity ? (rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY) : (rb.getFlags() | BT_DISABLE_WORLD_GRAVITY));
    if (b.kinematic) {
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rb.setActivationState(DISABLE_DEACTIVATION);
    } else {
        // The forced variant is needed because the plain setter leaves DISABLE_DEACTIVATION in
        // place, and a body that was kinematic would never sleep.
        rb.forceActivationState(ACTIVE_TAG);
        rb.setDeactivationTime(0);
    }
    rb.updateInertiaTensor();
    b.drag = c.drag;
    b.angularDrag = c.angularDrag;
    SetDamping(rb, c);
    b.constraints = c.constraints;
    const int k = static_cast<int>(c.constraints);
    rb.setLinearFactor(btVector3((k & 2) ? 0 : 1, (k & 4) ? 0 : 1, (k & 8) ? 0 : 1));
    rb.setAngularFactor(btVector3((k & 16) ? 0 : 1, (k & 32) ? 0 : 1, (k & 64) ? 0 : 1));
    b.dirty = false;
    AddToWorld(b);
}

// Carries node poses, settings and gathered forces into Bullet. It needs SyncVolumes to have run,
// as rebuilds use the owners and shapes found there.
void Impl::SyncBodiesIn() {
    for (size_t i = 0; i < bodies.size();) {
        BodyRec* b = bodies[i].get();
        if (!b->comp || !b->comp->IsActiveAndEnabled()) {
            RemoveBody(b);
            continue;
        }
        ++i;
    }
    for (auto& up : bodies) {
        BodyRec& b = *up;
        PhysicsBody& c = *b.comp;
        SceneNode& n = c.node();
        ApplySettings(b);
        btRigidBody& rb = *b.rb;
        const btTransform comT(btQuaternion::getIdentity(), ToBt(b.com));
        // Children on descendant nodes follow their nodes within the compound.
        if (b.compound) {
            bool moved = false;
            btTransform inv;
            bool haveInv = false;
            for (VolumeRec* v : b.solids) {
                // A volume on the body's own node keeps its place in the compound whatever the
                // node does.
                if (!v || &v->comp->node() == &n) continue;
                // The inverse is worked out once, and only if some child sits on another node.
                if (!haveInv) { inv = (NodePose(n) * comT).inverse(); haveInv = true; }
                btTransform offset;
                offset.setIdentity();
                offset.setOrigin(ToBt(Scale(v->key.center, v->key.scale)));
                btTransform t = inv * NodePose(v->comp->node()) * offset;
                // The dot product is the cosine of half the angle between the rotations, so turns
                // under about 0.16 degrees are ignored. Its absolute value is taken because q and
                // -q are the same rotation.
                if (!(t.getOrigin() - v->childLocal.getOrigin()).fuzzyZero() ||
                    std::fabs(t.getRotation().dot(v->childLocal.getRotation())) < 0.999999f) {
                    v->childLocal = t;
                    // Passing false puts off the compound's bounds, which are recomputed once
                    // after the loop instead of for each child.
                    b.compound->updateChildTransform(v->childIndex, t, false);
                    moved = true;
                }
            }
            if (moved) {
                b.compound->recalculateLocalAabb();
                dynamics->updateSingleAabb(&rb);
            }
        }
        if (b.kinematic) {
            // The target is written to the node first and the body then follows the node, so moves
            // made either way take the same path.
            if (b.hasMovePos) { n.SetPosition(b.movePos); b.hasMovePos = false; }
            if (b.hasMoveRot) { n.SetRotation(b.moveRot); b.hasMoveRot = false; }
            // Bullet derives a kinematic body's velocity from the gap between its interpolation
            // and world transforms. At 0.02 s a move of 1.5 units gives 75 units per second; a
            // jump of 3 closes the gap and gives none.
            const btTransform t = NodePose(n) * comT;
            // A jump no motion could make (a snap to a new pose) carries no velocity into contacts.
            if ((t.getOrigin() - rb.getWorldTransform().getOrigin()).length() > 50 * kTeleportStep)
                rb.setInterpolationWorldTransform(t);
            rb.setWorldTransform(t);
        } else {
            // Local poses are compared, so a dynamic body is not teleported just because its
            // parent moved. Exact equality works because the written values were read back from
            // the node itself.
            const bool moved = !b.hasWritten || n.parent() != b.writtenParent ||
                               !(n.localPosition() == b.writtenLocalPos) || !(n.localRotation() == b.writtenLocalRot);
            if (moved) {
                const btTransform t = NodePose(n) * comT;
                rb.setWorldTransform(t);
                rb.setInterpolationWorldTransform(t);
                rb.activate(true);
                // Making both drawing poses equal keeps the body from being drawn sliding across
                // the gap. Its velocity is not touched.
                b.prevPos = b.currPos = n.position();
                b.prevRot = b.currRot = n.rotation();
                b.writtenParent = n.parent();
                b.writtenLocalPos = n.localPosition();
                b.writtenLocalRot = n.localRotation();
                b.hasWritten = true;
            }
            if (!b.force.fuzzyZero()) { rb.applyCentralForce(b.force); rb.activate(true); }
            if (!b.torque.fuzzyZero()) { rb.applyTorque(b.torque); rb.activate(true); }
            // Bullet applies the factors to forces and impulses, not to velocity already there, so
            // speed along a locked axis is removed by hand.
            if (b.constraints != BodyConstraints::None) {
                rb.setLinearVelocity(rb.getLinearVelocity() * rb.getLinearFactor());
                rb.setAngularVelocity(rb.getAngularVelocity() * rb.getAngularFactor());
            }
        }
        // Cleared for kinematic bodies too, or forces gathered meanwhile would all strike when the
        // body turns dynamic.
        b.force.setZero();
        b.torque.setZero();
    }
    // Every dirty body has its new shape by now, so nothing points at the retired ones.
    retired.clear();
    retiredCompounds.clear();
}

void Impl::SyncOwnObjects() {
    for (auto& up : volumes) {
        VolumeRec& v = *up;
        if (!v.object || !v.inWorld) continue;
        const SceneNode& n = v.comp->node();
        if (v.poseSeen == n.poseVersion()) continue;  // static scenery ends here
        btTransform offset;
        offset.setIdentity();
        offset.setOrigin(ToBt(Scale(v.key.center, v.key.scale)));
        const btTransform t = NodePose(n) * offset;
        // Noted even when the pose turns out the same, so the comparison is not repeated next
        // step.
        v.poseSeen = n.poseVersion();
        if ((t.getOrigin() - v.lastWorld.getOrigin()).fuzzyZero() &&
            std::fabs(t.getRotation().dot(v.lastWorld.getRotation())) >= 0.999999f)
            continue;
        // The test above is against the pose last given to Bullet, so tiny movements add up until
        // they are passed on.
        v.lastWorld = t;
        v.object->setWorldTransform(t);
        dynamics->updateSingleAabb(v.object.get());
    }
}

void Impl::WriteBack() {
    for (auto& up : bodies) {
        BodyRec& b = *up;
        if (b.kinematic || !b.rb || !b.inWorld) continue;
        // A sleeping body has not moved, so its node is left alone unless it was never written.
        if (!b.rb->isActive() && b.hasWritten) continue;
        SceneNode& n = b.comp->node();
        // Undoes the centre of mass shift: a Bullet origin of (0, 1.5, 0) with centerOfMass (0,
        // -0.5, 0) puts the node back at (0, 2, 0).
        const btTransform t = b.rb->getWorldTransform() * btTransform(btQuaternion::getIdentity(), ToBt(-b.com));
        const Vec3 p = FromBt(t.getOrigin());
        const Quat q = FromBt(t.getRotation()).Normalized();
        b.prevPos = b.currPos;
        b.prevRot = b.currRot;
        b.currPos = p;
        b.currRot = q;
        n.SetPosition(p);
        n.SetRotation(q);
        // Read back after the write, so that SyncBodiesIn can tell this pose from one set by game
        // code.
        b.writtenParent = n.parent();
        b.writtenLocalPos = n.localPosition();
        b.writtenLocalRot = n.localRotation();
        b.hasWritten = true;
    }
}
// Volumes come before bodies, since they mark which to rebuild, and nodes are written back before
// PostStep and Report, so both see the new poses.
void Impl::Step(float dt) {
    stepping = true;
    ++steps;
    SyncVolumes();
    SyncBodiesIn();
    SyncOwnObjects();
    // Loops over a copy, because a client may remove itself from the list while it is being
    // called.
    for (StepClient* c : std::vector<StepClient*>(clients)) c->PreStep(dt);
    // With 0 substeps Bullet advances exactly once by dt and keeps no leftover time.
    dynamics->stepSimulation(dt, 0, dt);
    WriteBack();
    KeepInBounds();
    for (StepClient* c : std::vector<StepClient*>(clients)) c->PostStep(dt);
    stepping = false;
    Report();
}

void Impl::KeepInBounds() {
    constexpr long long kSafeEvery = 50;  // steps between safe poses (a second at the default step)
    auto inside = [&](Vec3 p) {
        return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && p.x >= boundsMin.x && p.y >= boundsMin.y &&
               p.z >= boundsMin.z && p.x <= boundsMax.x && p.y <= boundsMax.y && p.z <= boundsMax.z;
    };
    // A pose or motion that is no number (a body blown up by extreme masses or forces) never comes
    // back by itself: such a body is always put back, to the origin if it never had a good pose.
    auto finite = [](const btRigidBody& rb, Quat q) {
        const btVector3 v = rb.getLinearVelocity(), w = rb.getAngularVelocity();
        return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w) && std::isfinite(v.x()) &&
               std::isfinite(v.y()) && std::isfinite(v.z()) && std::isfinite(w.x()) && std::isfinite(w.y()) && std::isfinite(w.z());
    };
    // Notices wait until the walk over the bodies is done, so whatever they set off cannot disturb
    // it.
    std::vector<PhysicsBody*> putBack;
    for (auto& up : bodies) {
        BodyRec& b = *up;
        if (b.kinematic || !b.rb || !b.inWorld || !b.comp) continue;
        SceneNode& n = b.comp->node();
        const Vec3 p = n.position();
        const bool broken = !finite(*b.rb, n.rotation()) || !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z);
        if (broken && b.safeCount == 0 && !b.hasSpawn) {
            b.spawn = {};
            b.hasSpawn = true;
        }
        if (!b.hasSpawn && inside(p) && !broken) {
            b.spawn = {p, n.rotation()};
            b.hasSpawn = true;
        }
        if (inside(p) && !broken) {
            // Safe: standing or driving, not falling (a body that dropped off an edge is not put back
            // in mid-air under the map).
            const bool resting = std::fabs(b.rb->getLinearVelocity().y()) < 2.0f;
            // A body resting at steps 100 and 150 has the pose of 150 in safe[0] and that of 100
            // in safe[1]. If it leaves at step 180 it goes back to the pose of step 100.
            if (resting && (b.safeCount == 0 || steps - b.safeStep >= kSafeEvery)) {
                b.safe[1] = b.safe[0];
                b.safe[0] = {p, n.rotation()};
                b.safeCount = std::min(b.safeCount + 1, 2);
                b.safeStep = steps;
            }
            continue;
        }
        if (b.safeCount == 0 && !b.hasSpawn) continue;  // it never was inside: placed out there on purpose
        // A body that leaves again before it has rested has no safe pose and goes back to its
        // spawn.
        const BodyRec::Pose to = b.safeCount == 2 ? b.safe[1] : b.safeCount == 1 ? b.safe[0] : b.spawn;
        n.SetPosition(to.position);
        n.SetRotation(to.rotation);
        const btTransform t = ToBt(to.position, to.rotation) * btTransform(btQuaternion::getIdentity(), ToBt(b.com));
        b.rb->setWorldTransform(t);
        b.rb->setLinearVelocity(btVector3(0, 0, 0));
        b.rb->setAngularVelocity(btVector3(0, 0, 0));
        b.rb->clearForces();
        b.rb->activate(true);
        b.prevPos = b.currPos = to.position;
        b.prevRot = b.currRot = to.rotation;
        // Recorded as written, or the next SyncBodiesIn would take the move for a teleport by game
        // code.
        b.writtenParent = n.parent();
        b.writtenLocalPos = n.localPosition();
        b.writtenLocalRot = n.localRotation();
        b.safeCount = 0;  // the next safe pose is taken where it was put
        ++boundsResets;
        putBack.push_back(b.comp);
    }
    for (PhysicsBody* body : putBack) {
        // A machine is named as the player knows it; anything else by its node's name.
        const std::string known = DisplayName::Of(body->node());
        // A node "MixerTruck" without a display name gives "The mixer truck left the map and was
        // put back".
        body->world().services().Notify(known.empty() ? "The " + SpokenName(body->node().name()) + " left the map and was put back"
                                                      : "Your " + known + " left the road and was put back");
    }
}

}  // namespace ws::physics_detail

#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/physics/PhysicsInternal.h"

namespace ws {

namespace physics_detail {

namespace {

constexpr float kTouch = 0.005f;  // a solid pair starts touching at this separation or closer
constexpr float kTeleportStep = 0.04f;  // 50 x this in one step (100 m/s at 0.02 s) is a snap, not motion

enum TriggerKind { kEnter = 0, kStay = 1, kExit = 2 };

BodyRec* BodyOf(const ObjInfo* i) { return i->body ? i->body : (i->volume ? i->volume->owner : nullptr); }

struct Filter : btOverlapFilterCallback {
    Impl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        auto* i0 = o0 ? static_cast<ObjInfo*>(o0->getUserPointer()) : nullptr;
        auto* i1 = o1 ? static_cast<ObjInfo*>(o1->getUserPointer()) : nullptr;
        if (!i0 || !i1)
            return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) &&
                   (p1->m_collisionFilterGroup & p0->m_collisionFilterMask);
        BodyRec* b0 = BodyOf(i0);
        BodyRec* b1 = BodyOf(i1);
        if (!b0 && !b1) return false;  // two pieces of scenery never meet
        if (b0 == b1) return false;    // parts of one body
        if (i0->body && i0->body->solids.empty()) return false;
        if (i1->body && i1->body->solids.empty()) return false;
        const bool t0 = i0->volume && i0->volume->key.trigger;
        const bool t1 = i1->volume && i1->volume->key.trigger;
        if (!t0 && !t1) {
            const bool dyn0 = i0->body && !i0->body->kinematic;
            const bool dyn1 = i1->body && !i1->body->kinematic;
            if (!dyn0 && !dyn1) return false;  // kinematic against fixed: nothing to resolve
        }
        return impl->LayersCollide(impl->LayerOfObject(*i0), impl->LayerOfObject(*i1));
    }
};

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

btTransform NodePose(const SceneNode& n) { return ToBt(n.position(), n.rotation()); }

// Bullet's damping is already a share per second (each step scales velocity by (1 - d)^step), so
// the share is set once and does not depend on the step; multiplying by the step here would make a
// body slow differently at another step size. The field's unit makes drag 1 lose 2 % per second.
constexpr float kDragSharePerSecond = 0.02f;
void SetDamping(btRigidBody& rb, const PhysicsBody& c) {
    rb.setDamping(Clamp(c.drag * kDragSharePerSecond, 0.0f, 1.0f), Clamp(c.angularDrag * kDragSharePerSecond, 0.0f, 1.0f));
}

// The contact callbacks that live components on a node want.
std::uint32_t ListenMask(const SceneNode& n) {
    std::uint32_t m = 0;
    for (auto& c : n.components())
        if (c->IsActiveAndEnabled()) m |= c->callbackMask();
    return m & (kOnTriggerEnter | kOnTriggerStay | kOnTriggerExit | kOnContactEnter);
}

bool PairAllowed(const Impl& impl, const VolumeRec* a, const VolumeRec* b) {
    if (!a->owner && !b->owner) return false;
    if (a->owner == b->owner) return false;
    return impl.LayersCollide(a->layer, b->layer);
}

}  // namespace

void DeliverTrigger(SceneNode& node, int kind, ContactVolume& other) {
    static const std::uint32_t bits[] = {kOnTriggerEnter, kOnTriggerStay, kOnTriggerExit};
    static const char* names[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
    const auto otherLife = other.LifeToken();
    const auto& comps = node.components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (!c->Wants(bits[kind]) || !c->IsActiveAndEnabled()) continue;
        if (otherLife.expired()) return;
        node.world().Guarded(*c, names[kind], [&] {
            if (kind == kEnter) c->OnTriggerEnter(other);
            else if (kind == kStay) c->OnTriggerStay(other);
            else c->OnTriggerExit(other);
        });
    }
}

void DeliverContact(SceneNode& node, const Contact& contact) {
    const auto& comps = node.components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (!c->Wants(kOnContactEnter) || !c->IsActiveAndEnabled()) continue;
        node.world().Guarded(*c, "OnContactEnter", [&] { c->OnContactEnter(contact); });
    }
}

ShapeKey KeyOf(const ContactVolume& v) {
    ShapeKey k;
    k.shape = static_cast<int>(v.shape);
    k.center = v.center;
    k.size = v.size;
    k.radius = v.radius;
    k.height = v.height;
    k.direction = static_cast<int>(v.direction);
    k.scale = v.node().lossyScale();
    k.trigger = v.isTrigger;
    return k;
}

std::unique_ptr<btCollisionShape> BuildShape(const ShapeKey& k, btTransform& offset) {
    const Vec3 s = Abs(k.scale);
    offset.setIdentity();
    offset.setOrigin(ToBt(Scale(k.center, k.scale)));
    const int axis = Clamp(k.direction, 0, 2);
    float across = 0;
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, s[i]);
    const float r = std::max(0.001f, std::fabs(k.radius) * across);
    const float h = std::max(0.001f, std::fabs(k.height) * s[axis]);
    switch (static_cast<VolumeShape>(k.shape)) {
        case VolumeShape::Sphere:
            return std::make_unique<btSphereShape>(std::max(0.001f, std::fabs(k.radius) * std::max({s.x, s.y, s.z})));
        case VolumeShape::Capsule: {
            const float cyl = std::max(0.0f, h - 2 * r);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
            return std::make_unique<btCapsuleShape>(r, cyl);
        }
        case VolumeShape::Cylinder: {
            if (axis == 0) return std::make_unique<btCylinderShapeX>(btVector3(h / 2, r, r));
            if (axis == 2) return std::make_unique<btCylinderShapeZ>(btVector3(r, r, h / 2));
            return std::make_unique<btCylinderShape>(btVector3(r, h / 2, r));
        }
        case VolumeShape::Box:
        default: {
            Vec3 half = Scale(Abs(k.size), s) * 0.5f;
            half = {std::max(half.x, 0.001f), std::max(half.y, 0.001f), std::max(half.z, 0.001f)};
            return std::make_unique<btBoxShape>(ToBt(half));
        }
    }
}

// ---------------------------------------------------------------- Impl

Impl::Impl(PhysicsWorld& o) : owner(o) {
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    dynamics->setGravity(btVector3(0, -9.81f, 0));
    // Joint chains (ropes, hooks) and heavy loads on light links need more solver passes than the default.
    dynamics->getSolverInfo().m_numIterations = 20;
    auto f = std::make_unique<Filter>();
    f->impl = this;
    filter = std::move(f);
    dynamics->getPairCache()->setOverlapFilterCallback(filter.get());
    for (auto& row : layerMatrix) row = 0xffffffffu;
}

Impl::~Impl() {
    for (StepClient* c : std::vector<StepClient*>(clients)) c->Detach();
    clients.clear();
    for (auto& v : volumes) {
        if (v->object && v->inWorld) dynamics->removeCollisionObject(v->object.get());
        if (v->comp) { v->comp->rec_ = nullptr; v->comp->world_ = nullptr; }
    }
    for (auto& b : bodies) {
        if (b->rb && b->inWorld) dynamics->removeRigidBody(b->rb.get());
        if (b->comp) { b->comp->rec_ = nullptr; b->comp->world_ = nullptr; }
    }
    volumes.clear();
    bodies.clear();
    dynamics.reset();
}

void Impl::RemoveClient(StepClient* c) { std::erase(clients, c); }

int Impl::LayerOfObject(const ObjInfo& info) const {
    if (info.volume) return info.volume->layer;
    if (info.body && info.body->comp) return info.body->comp->node().layer();
    return 0;
}

BodyRec* Impl::BodyOfNode(const SceneNode* n) const {
    auto it = bodyByNode.find(n);
    return it == bodyByNode.end() ? nullptr : it->second;
}

BodyRec* Impl::NearestBody(const SceneNode* n) const {
    for (; n; n = n->parent())
        if (BodyRec* b = BodyOfNode(n)) return b;
    return nullptr;
}

void Impl::AddBody(PhysicsBody& b) {
    if (b.rec_) return;
    auto rec = std::make_unique<BodyRec>();
    rec->comp = &b;
    rec->id = nextId++;
    rec->info.body = rec.get();
    b.rec_ = rec.get();
    bodyByNode.emplace(&b.node(), rec.get());
    ++bodyMapVersion;
    bodies.push_back(std::move(rec));
}

void Impl::RemoveFromWorld(BodyRec& b) {
    if (b.rb && b.inWorld) dynamics->removeRigidBody(b.rb.get());
    b.inWorld = false;
}

void Impl::AddToWorld(BodyRec& b) {
    if (!b.rb || b.inWorld) return;
    dynamics->addRigidBody(b.rb.get());
    b.inWorld = true;
    if (!b.gravity) b.rb->setGravity(btVector3(0, 0, 0));
}

void Impl::RemoveBody(BodyRec* rec) {
    if (!rec) return;
    ++bodyMapVersion;
    for (StepClient* c : std::vector<StepClient*>(clients)) c->BodyRemoved(*rec);
    RemoveFromWorld(*rec);
    if (rec->comp) {
        rec->comp->rec_ = nullptr;
        auto it = bodyByNode.find(&rec->comp->node());
        if (it != bodyByNode.end() && it->second == rec) {
            bodyByNode.erase(it);
            // Another body on the same node takes its place.
            for (auto& other : bodies)
                if (other.get() != rec && other->comp && &other->comp->node() == &rec->comp->node()) {
                    bodyByNode.emplace(&rec->comp->node(), other.get());
                    break;
                }
        }
    }
    for (auto& v : volumes)
        if (v->owner == rec) {
            v->owner = nullptr;
            v->childIndex = -1;
            v->key.shape = -1;  // re-placed at the next step
        }
    if (rec->compound) retiredCompounds.push_back(std::move(rec->compound));
    if (rec->placeholder) retired.push_back(std::move(rec->placeholder));
    std::erase_if(bodies, [&](const std::unique_ptr<BodyRec>& p) { return p.get() == rec; });
}

void Impl::AddVolume(ContactVolume& v) {
    if (v.rec_) return;
    auto rec = std::make_unique<VolumeRec>();
    rec->comp = &v;
    rec->id = nextId++;
    rec->life = v.LifeToken();
    rec->info.volume = rec.get();
    v.rec_ = rec.get();
    volumes.push_back(std::move(rec));
}

void Impl::RemoveVolume(VolumeRec* rec, bool report) {
    if (!rec) return;
    if (report) {
        ExitPairsOf(rec);
    } else {
        for (auto it = pairs.begin(); it != pairs.end();) {
            if (it->second.a == rec || it->second.b == rec) {
                it->second.a->pairCount--;
                it->second.b->pairCount--;
                it = pairs.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (rec->object && rec->inWorld) dynamics->removeCollisionObject(rec->object.get());
    rec->inWorld = false;
    if (rec->owner && rec->childIndex >= 0) {
        auto& s = rec->owner->solids;
        if (rec->childIndex < static_cast<int>(s.size()) && s[rec->childIndex] == rec) s[rec->childIndex] = nullptr;
        rec->owner->dirty = true;
    }
    if (rec->shape) retired.push_back(std::move(rec->shape));
    if (rec->comp) rec->comp->rec_ = nullptr;
    std::erase_if(volumes, [&](const std::unique_ptr<VolumeRec>& p) { return p.get() == rec; });
}

void Impl::ExitPairsOf(VolumeRec* v) {
    struct Exit {
        PairKey key;
        ContactVolume* a;
        ContactVolume* b;
        std::weak_ptr<char> la, lb;
        SceneNode* na;
        SceneNode* nb;
    };
    std::vector<Exit> exits;
    if (v->pairCount <= 0) return;
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->second.a == v || it->second.b == v) {
            it->second.a->pairCount--;
            it->second.b->pairCount--;
            if (it->second.trigger)
                exits.push_back({it->first, it->second.a->comp, it->second.b->comp, it->second.a->life,
                                 it->second.b->life, &it->second.a->comp->bodyNode(), &it->second.b->comp->bodyNode()});
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(exits.begin(), exits.end(),
              [](const Exit& x, const Exit& y) { return x.key.a != y.key.a ? x.key.a < y.key.a : x.key.b < y.key.b; });
    for (auto& e : exits) {
        if (e.la.expired() || e.lb.expired()) continue;
        DeliverTrigger(e.a->node(), kExit, *e.b);
        if (e.na != &e.a->node() && !e.la.expired() && !e.lb.expired()) DeliverTrigger(*e.na, kExit, *e.b);
        if (e.la.expired() || e.lb.expired()) continue;
        DeliverTrigger(e.b->node(), kExit, *e.a);
        if (e.nb != &e.b->node() && !e.la.expired() && !e.lb.expired()) DeliverTrigger(*e.nb, kExit, *e.a);
    }
}

VolumeRec* Impl::VolumeFromHit(const btCollisionObject* obj, int childIndex) const {
    auto* info = obj ? static_cast<const ObjInfo*>(obj->getUserPointer()) : nullptr;
    if (!info) return nullptr;
    if (info->volume) return info->volume;
    if (!info->body) return nullptr;
    const auto& s = info->body->solids;
    if (s.size() == 1) return s[0];
    if (childIndex >= 0 && childIndex < static_cast<int>(s.size())) return s[childIndex];
    return nullptr;
}

// ---------------------------------------------------------------- the step

void Impl::SyncVolumes() {
    // Volumes that stopped being live (destroyed this frame, or disabled without notice) leave first.
    for (size_t i = 0; i < volumes.size();) {
        VolumeRec* v = volumes[i].get();
        if (!v->comp || !v->comp->IsActiveAndEnabled()) {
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
        if (v->ownerPoseSeen != c.node().poseVersion() || v->ownerMapSeen != bodyMapVersion) {
            owner = NearestBody(&c.node());
            v->ownerPoseSeen = c.node().poseVersion();
            v->ownerMapSeen = bodyMapVersion;
        }
        const int layer = c.node().layer();
        v->listens = ListenMask(c.node()) | (owner && &owner->comp->node() != &c.node() ? ListenMask(owner->comp->node()) : 0u);
        if (owner == v->owner && key == v->key && layer == v->layer && (v->shape || key.shape < 0)) continue;
        if (v->owner && v->solidInBody()) v->owner->dirty = true;
        if (v->object && v->inWorld) dynamics->removeCollisionObject(v->object.get());
        v->inWorld = false;
        v->owner = owner;
        v->key = key;
        v->layer = layer;
        v->childIndex = -1;
        if (v->shape) retired.push_back(std::move(v->shape));
        btTransform offset;
        v->shape = BuildShape(key, offset);
        v->childLocal = offset;  // completed by the body rebuild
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
                o.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
                o.setActivationState(DISABLE_DEACTIVATION);
            } else {
                o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            }
            v->lastWorld = NodePose(c.node()) * offset;
            v->poseSeen = c.node().poseVersion();
            o.setWorldTransform(v->lastWorld);
            dynamics->addCollisionObject(v->object.get());
            v->inWorld = true;
        }
    }
}

void Impl::ApplySettings(BodyRec& b) {
    PhysicsBody& c = *b.comp;
    if (c.isKinematic != b.kinematic || c.useGravity != b.gravity || !(c.centerOfMass == b.com)) b.dirty = true;
    if (b.dirty) { RebuildBody(b); return; }
    btRigidBody& rb = *b.rb;
    if (c.mass != b.mass && !b.kinematic) {
        b.mass = c.mass;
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
        const int k = static_cast<int>(c.constraints);
        rb.setLinearFactor(btVector3((k & 2) ? 0 : 1, (k & 4) ? 0 : 1, (k & 8) ? 0 : 1));
        rb.setAngularFactor(btVector3((k & 16) ? 0 : 1, (k & 32) ? 0 : 1, (k & 64) ? 0 : 1));
        rb.activate(true);
    }
}

void Impl::RebuildBody(BodyRec& b) {
    PhysicsBody& c = *b.comp;
    RemoveFromWorld(b);
    b.solids.clear();
    for (auto& v : volumes)
        if (v->owner == &b && v->solidInBody() && v->shape) b.solids.push_back(v.get());
    b.com = c.centerOfMass;
    const btTransform bodyPose = NodePose(c.node()) * btTransform(btQuaternion::getIdentity(), ToBt(b.com));
    const btTransform inv = bodyPose.inverse();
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
        friction = b.solids[0]->comp->friction;
        restitution = b.solids[0]->comp->bounciness;
        shape = b.compound.get();
        // One volume centred on the body's own node: its shape serves directly, without a compound.
        VolumeRec* only = b.solids[0];
        if (b.solids.size() == 1 && &only->comp->node() == &c.node() && only->childLocal.getOrigin().fuzzyZero() &&
            std::fabs(only->childLocal.getRotation().getW()) > 0.9999999f) {
            retiredCompounds.push_back(std::move(b.compound));
            shape = only->shape.get();
        }
    } else {
        if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.05f);
        shape = b.placeholder.get();
    }
    b.kinematic = c.isKinematic;
    b.gravity = c.useGravity;
    b.mass = c.mass;
    const float m = b.kinematic ? 0.0f : std::max(0.001f, c.mass);
    btVector3 inertia(0, 0, 0);
    if (m > 0) shape->calculateLocalInertia(m, inertia);
    if (!b.rb) {
        btRigidBody::btRigidBodyConstructionInfo ci(m, nullptr, shape, inertia);
        b.rb = std::make_unique<btRigidBody>(ci);
        b.rb->setUserPointer(&b.info);
        b.rb->setWorldTransform(bodyPose);
        b.rb->setInterpolationWorldTransform(bodyPose);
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
    int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setCollisionFlags(flags);
    rb.setFlags(b.gravity ? (rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY) : (rb.getFlags() | BT_DISABLE_WORLD_GRAVITY));
    if (b.kinematic) {
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rb.setActivationState(DISABLE_DEACTIVATION);
    } else {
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
                if (!v || &v->comp->node() == &n) continue;
                if (!haveInv) { inv = (NodePose(n) * comT).inverse(); haveInv = true; }
                btTransform offset;
                offset.setIdentity();
                offset.setOrigin(ToBt(Scale(v->key.center, v->key.scale)));
                btTransform t = inv * NodePose(v->comp->node()) * offset;
                if (!(t.getOrigin() - v->childLocal.getOrigin()).fuzzyZero() ||
                    std::fabs(t.getRotation().dot(v->childLocal.getRotation())) < 0.999999f) {
                    v->childLocal = t;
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
            if (b.hasMovePos) { n.SetPosition(b.movePos); b.hasMovePos = false; }
            if (b.hasMoveRot) { n.SetRotation(b.moveRot); b.hasMoveRot = false; }
            const btTransform t = NodePose(n) * comT;
            // A jump no motion could make (a snap to a new pose) carries no velocity into contacts.
            if ((t.getOrigin() - rb.getWorldTransform().getOrigin()).length() > 50 * kTeleportStep)
                rb.setInterpolationWorldTransform(t);
            rb.setWorldTransform(t);
        } else {
            const bool moved = !b.hasWritten || n.parent() != b.writtenParent ||
                               !(n.localPosition() == b.writtenLocalPos) || !(n.localRotation() == b.writtenLocalRot);
            if (moved) {
                const btTransform t = NodePose(n) * comT;
                rb.setWorldTransform(t);
                rb.setInterpolationWorldTransform(t);
                rb.activate(true);
                b.prevPos = b.currPos = n.position();
                b.prevRot = b.currRot = n.rotation();
                b.writtenParent = n.parent();
                b.writtenLocalPos = n.localPosition();
                b.writtenLocalRot = n.localRotation();
                b.hasWritten = true;
            }
            if (!b.force.fuzzyZero()) { rb.applyCentralForce(b.force); rb.activate(true); }
            if (!b.torque.fuzzyZero()) { rb.applyTorque(b.torque); rb.activate(true); }
            if (b.constraints != BodyConstraints::None) {
                rb.setLinearVelocity(rb.getLinearVelocity() * rb.getLinearFactor());
                rb.setAngularVelocity(rb.getAngularVelocity() * rb.getAngularFactor());
            }
        }
        b.force.setZero();
        b.torque.setZero();
    }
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
        v.poseSeen = n.poseVersion();
        if ((t.getOrigin() - v.lastWorld.getOrigin()).fuzzyZero() &&
            std::fabs(t.getRotation().dot(v.lastWorld.getRotation())) >= 0.999999f)
            continue;
        v.lastWorld = t;
        v.object->setWorldTransform(t);
        dynamics->updateSingleAabb(v.object.get());
    }
}

void Impl::WriteBack() {
    for (auto& up : bodies) {
        BodyRec& b = *up;
        if (b.kinematic || !b.rb || !b.inWorld) continue;
        if (!b.rb->isActive() && b.hasWritten) continue;
        SceneNode& n = b.comp->node();
        const btTransform t = b.rb->getWorldTransform() * btTransform(btQuaternion::getIdentity(), ToBt(-b.com));
        const Vec3 p = FromBt(t.getOrigin());
        const Quat q = FromBt(t.getRotation()).Normalized();
        b.prevPos = b.currPos;
        b.prevRot = b.currRot;
        b.currPos = p;
        b.currRot = q;
        n.SetPosition(p);
        n.SetRotation(q);
        b.writtenParent = n.parent();
        b.writtenLocalPos = n.localPosition();
        b.writtenLocalRot = n.localRotation();
        b.hasWritten = true;
    }
}

void Impl::Report() {
    struct Found {
        PairKey key;
        VolumeRec* a;
        VolumeRec* b;
        bool trigger;
        float impulse;
        bool touching;
    };
    constexpr std::uint32_t kTriggerBits = kOnTriggerEnter | kOnTriggerStay | kOnTriggerExit;
    std::vector<Found> found;
    found.reserve(pairs.size() + 16);
    auto consider = [&](VolumeRec* v0, VolumeRec* v1, float dist, float impulse) {
        if (!v0 || !v1 || v0 == v1) return;
        const bool trigger = v0->key.trigger || v1->key.trigger;
        // Only pairs somebody listens to are followed.
        if (((v0->listens | v1->listens) & (trigger ? kTriggerBits : kOnContactEnter)) == 0) return;
        if (trigger && dist >= 0) return;
        if (!PairAllowed(*this, v0, v1)) return;
        if (v0->id > v1->id) std::swap(v0, v1);
        found.push_back({PairKey{v0->id, v1->id}, v0, v1, trigger, impulse, dist <= kTouch});
    };
    const int nm = dispatcher->getNumManifolds();
    for (int m = 0; m < nm; ++m) {
        btPersistentManifold* man = dispatcher->getManifoldByIndexInternal(m);
        const int np = man->getNumContacts();
        if (np == 0) continue;
        const btCollisionObject* o0 = man->getBody0();
        const btCollisionObject* o1 = man->getBody1();
        auto* i0 = static_cast<const ObjInfo*>(o0->getUserPointer());
        auto* i1 = static_cast<const ObjInfo*>(o1->getUserPointer());
        if (!i0 || !i1) continue;
        const bool single0 = i0->volume || (i0->body && i0->body->solids.size() == 1);
        const bool single1 = i1->volume || (i1->body && i1->body->solids.size() == 1);
        if (single0 && single1) {
            // One volume each side: the closest point and the summed impulse tell all.
            VolumeRec* v0 = VolumeFromHit(o0, -1);
            VolumeRec* v1 = VolumeFromHit(o1, -1);
            if (!v0 || !v1 || ((v0->listens | v1->listens) == 0)) continue;
            float dist = 1e30f, impulse = 0;
            for (int p = 0; p < np; ++p) {
                const btManifoldPoint& pt = man->getContactPoint(p);
                dist = std::min(dist, static_cast<float>(pt.getDistance()));
                impulse += static_cast<float>(pt.getAppliedImpulse());
            }
            consider(v0, v1, dist, impulse);
            continue;
        }
        for (int p = 0; p < np; ++p) {
            const btManifoldPoint& pt = man->getContactPoint(p);
            consider(VolumeFromHit(o0, pt.m_index0), VolumeFromHit(o1, pt.m_index1),
                     static_cast<float>(pt.getDistance()), static_cast<float>(pt.getAppliedImpulse()));
        }
    }
    // Several manifolds or points of one pair merge into one entry, in the stable order.
    std::sort(found.begin(), found.end(),
              [](const Found& x, const Found& y) { return x.key.a != y.key.a ? x.key.a < y.key.a : x.key.b < y.key.b; });
    size_t out = 0;
    for (size_t i = 0; i < found.size(); ++i) {
        if (out > 0 && found[out - 1].key == found[i].key) {
            found[out - 1].impulse += found[i].impulse;
            found[out - 1].touching = found[out - 1].touching || found[i].touching;
            continue;
        }
        found[out++] = found[i];
    }
    found.resize(out);
    // A solid pair starts when it touches and lasts while the manifold keeps points.
    std::erase_if(found, [&](const Found& f) { return !f.trigger && !f.touching && !pairs.count(f.key); });

    struct Event {
        PairKey key;
        int kind;  // trigger kind, or 3 for a solid contact enter
        ContactVolume* a;
        ContactVolume* b;
        std::weak_ptr<char> la, lb;
        SceneNode* na;
        SceneNode* nb;
        float impulse;
    };
    std::vector<Event> exits, events;
    for (const Found& f : found) {
        auto it = pairs.find(f.key);
        const bool fresh = it == pairs.end();
        if (fresh) {
            it = pairs.emplace(f.key, PairState{f.a, f.b, f.trigger, steps}).first;
            f.a->pairCount++;
            f.b->pairCount++;
        }
        it->second.seenStep = steps;
        it->second.a = f.a;
        it->second.b = f.b;
        Event e{f.key, 0, f.a->comp, f.b->comp, f.a->life, f.b->life, &f.a->comp->bodyNode(), &f.b->comp->bodyNode(), f.impulse};
        if (f.trigger) {
            if (fresh) { e.kind = kEnter; events.push_back(e); }
            e.kind = kStay;
            events.push_back(e);
        } else if (fresh) {
            e.kind = 3;
            events.push_back(e);
        }
    }
    // Pairs no longer found end.
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->second.seenStep == steps) { ++it; continue; }
        if (it->second.trigger)
            exits.push_back({it->first, kExit, it->second.a->comp, it->second.b->comp, it->second.a->life,
                             it->second.b->life, &it->second.a->comp->bodyNode(), &it->second.b->comp->bodyNode(), 0});
        it->second.a->pairCount--;
        it->second.b->pairCount--;
        it = pairs.erase(it);
    }
    std::sort(exits.begin(), exits.end(),
              [](const Event& x, const Event& y) { return x.key.a != y.key.a ? x.key.a < y.key.a : x.key.b < y.key.b; });

    auto alive = [](const Event& e) { return !e.la.expired() && !e.lb.expired(); };
    auto deliver = [&](const Event& e) {
        if (e.kind == 3) {
            Contact ca{e.nb, e.b, e.a, e.impulse};
            DeliverContact(e.a->node(), ca);
            if (e.na != &e.a->node() && alive(e)) DeliverContact(*e.na, ca);
            if (!alive(e)) return;
            Contact cb{e.na, e.a, e.b, e.impulse};
            DeliverContact(e.b->node(), cb);
            if (e.nb != &e.b->node() && alive(e)) DeliverContact(*e.nb, cb);
            return;
        }
        DeliverTrigger(e.a->node(), e.kind, *e.b);
        if (e.na != &e.a->node() && alive(e)) DeliverTrigger(*e.na, e.kind, *e.b);
        if (!alive(e)) return;
        DeliverTrigger(e.b->node(), e.kind, *e.a);
        if (e.nb != &e.b->node() && alive(e)) DeliverTrigger(*e.nb, e.kind, *e.a);
    };
    for (const Event& e : exits)
        if (alive(e)) deliver(e);
    for (const Event& e : events) {
        if (!alive(e)) continue;
        // A pair that ended during an earlier report of this step (a volume was disabled) is over.
        if (e.kind != 3 && !pairs.count(e.key)) continue;
        deliver(e);
    }
}

void Impl::Step(float dt) {
    stepping = true;
    ++steps;
    SyncVolumes();
    SyncBodiesIn();
    SyncOwnObjects();
    for (StepClient* c : std::vector<StepClient*>(clients)) c->PreStep(dt);
    dynamics->stepSimulation(dt, 0, dt);
    WriteBack();
    for (StepClient* c : std::vector<StepClient*>(clients)) c->PostStep(dt);
    stepping = false;
    Report();
}

}  // namespace physics_detail

using namespace physics_detail;

// ---------------------------------------------------------------- PhysicsWorld

std::unique_ptr<PhysicsWorld> PhysicsWorld::Install(World& world) {
    auto pw = std::make_unique<PhysicsWorld>(world);
    world.AddHook(pw.get());
    world.SetService<PhysicsWorld>(pw.get());
    // Components that became live before the backend was installed join now.
    for (PhysicsBody* b : world.FindAll<PhysicsBody>()) pw->Add(*b);
    for (ContactVolume* v : world.FindAll<ContactVolume>()) pw->Add(*v);
    return pw;
}

PhysicsWorld::PhysicsWorld(World& world) : world_(&world), impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() {
    if (world_) {
        world_->RemoveHook(this);
        if (world_->Service<PhysicsWorld>() == this) world_->SetService<PhysicsWorld>(nullptr);
    }
    impl_.reset();
}

void PhysicsWorld::WorldDestroyed(World&) { world_ = nullptr; }

Vec3 PhysicsWorld::gravity() const { return FromBt(impl_->dynamics->getGravity()); }
void PhysicsWorld::SetGravity(Vec3 g) {
    impl_->dynamics->setGravity(ToBt(g));
    for (auto& b : impl_->bodies)
        if (b->rb && b->inWorld && b->gravity) { b->rb->setGravity(ToBt(g)); b->rb->activate(true); }
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Diagf("physics: layer pair ({}, {}) is outside 0..31; ignored", a, b);
        return;
    }
    if (collide) {
        impl_->layerMatrix[a] |= 1u << b;
        impl_->layerMatrix[b] |= 1u << a;
    } else {
        impl_->layerMatrix[a] &= ~(1u << b);
        impl_->layerMatrix[b] &= ~(1u << a);
    }
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return impl_->LayersCollide(a, b); }

int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }
int PhysicsWorld::volumeCount() const { return static_cast<int>(impl_->volumes.size()); }
long long PhysicsWorld::stepCount() const { return impl_->steps; }

void PhysicsWorld::PhysicsStep(World&, float dt) { impl_->Step(dt); }

void PhysicsWorld::AfterUpdate(World& w) {
    // Bodies drawn between steps: the pose of the last two steps blended by the time since the last.
    const auto& t = w.time();
    if (t.fixedDeltaTime <= 0) return;
    const float alpha = Clamp(static_cast<float>((t.time - t.fixedTime) / t.fixedDeltaTime), 0.0f, 1.0f);
    for (auto& up : impl_->bodies) {
        BodyRec& b = *up;
        if (!b.comp->interpolate || b.kinematic || !b.rb || !b.hasWritten) continue;
        SceneNode& n = b.comp->node();
        if (n.parent() != b.writtenParent || !(n.localPosition() == b.writtenLocalPos) ||
            !(n.localRotation() == b.writtenLocalRot))
            continue;  // moved by game code: it wins
        n.SetPosition(Lerp(b.prevPos, b.currPos, alpha));
        n.SetRotation(Nlerp(b.prevRot, b.currRot, alpha));
        b.writtenLocalPos = n.localPosition();
        b.writtenLocalRot = n.localRotation();
    }
}

void PhysicsWorld::NodeDestroyed(World&, SceneNode& node) {
    // Components were disabled before this; anything still registered on the node leaves now.
    for (auto& c : node.components()) {
        if (auto* b = dynamic_cast<PhysicsBody*>(c.get())) Remove(*b);
        else if (auto* v = dynamic_cast<ContactVolume*>(c.get())) Remove(*v);
    }
}

void PhysicsWorld::Add(PhysicsBody& b) {
    b.world_ = this;
    impl_->AddBody(b);
}
void PhysicsWorld::Remove(PhysicsBody& b) {
    if (b.rec_) impl_->RemoveBody(b.rec_);
}
void PhysicsWorld::Add(ContactVolume& v) {
    v.world_ = this;
    impl_->AddVolume(v);
}
void PhysicsWorld::Remove(ContactVolume& v) {
    if (v.rec_) impl_->RemoveVolume(v.rec_);
}
void PhysicsWorld::RemoveQuietly(ContactVolume& v) {
    if (v.rec_) impl_->RemoveVolume(v.rec_, false);
}

}  // namespace ws

// The physics world: the Bullet world and its broadphase filter, bodies and volumes coming and
// going, and the PhysicsWorld object the frame drives. The step's sync is PhysicsSync.cpp, contacts
// and their reports PhysicsContacts.cpp, shapes PhysicsShapes.cpp, queries PhysicsQueries.cpp.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/physics/PhysicsInternal.h"

namespace ws {

namespace physics_detail {

namespace {

// A volume counts as its owner's body. Null means a volume without an owner, which the filter
// treats as scenery.
BodyRec* BodyOf(const ObjInfo* i) { return i->body ? i->body : (i->volume ? i->volume->owner : nullptr); }

// Decides which broadphase pairs go on to contact tests. The checks run from cheap identity tests
// to the layer matrix, and a false drops the pair before narrowphase work is spent on it.
struct Filter : btOverlapFilterCallback {
    Impl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        auto* i0 = o0 ? static_cast<ObjInfo*>(o0->getUserPointer()) : nullptr;
        auto* i1 = o1 ? static_cast<ObjInfo*>(o1->getUserPointer()) : nullptr;
        // Objects that carry no ObjInfo get Bullet's usual group and mask test, where each side
        // has to accept the other.
        if (!i0 || !i1)
            return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) &&
                   (p1->m_collisionFilterGroup & p0->m_collisionFilterMask);
        BodyRec* b0 = BodyOf(i0);
        BodyRec* b1 = BodyOf(i1);
        if (!b0 && !b1) return false;  // two pieces of scenery never meet
        if (b0 == b1) return false;    // parts of one body
        // A body with no solid volumes still has an object in the simulation, but that object must
        // not touch anything. Its triggers are tested through their own volume info, so they are
        // not stopped here.
        if (i0->body && i0->body->solids.empty()) return false;
        if (i1->body && i1->body->solids.empty()) return false;
        // A trigger skips the motion test below, so a kinematic body entering a fixed trigger
        // still forms a pair. Without a trigger, at least one side has to be dynamic.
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

}  // namespace

// ---------------------------------------------------------------- Impl

Impl::Impl(PhysicsWorld& o) : owner(o) {
    // Bullet keeps raw pointers to these parts, so each is built before the object that takes it,
    // and the world, which uses them all, comes last.
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    dynamics->setGravity(btVector3(0, -9.81f, 0));
    // Joint chains (ropes, hooks) and heavy loads on light links need more solver passes than the default.
    dynamics->getSolverInfo().m_numIterations = 20;
    // Bullet does not own the callback. The filter member keeps it alive for as long as the pair
    // cache may call it.
    auto f = std::make_unique<Filter>();
    f->impl = this;
    filter = std::move(f);
    dynamics->getPairCache()->setOverlapFilterCallback(filter.get());
    // One row per layer and one bit per other layer; all bits set lets every pair of layers meet.
    for (auto& row : layerMatrix) row = 0xffffffffu;
}

// Takes things apart in dependency order: clients first, while the bodies they refer to still
// exist, then collision objects, then the records, and the Bullet world last. Components lose rec_
// and world_, so a later removal on them finds no record.
Impl::~Impl() {
    // Loops over a copy, because a client that detaches may take itself out of the list.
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

// A volume answers with the layer stored in its record, while a body's own object reads the layer
// of its node at the time of the call. Anything else counts as layer 0.
int Impl::LayerOfObject(const ObjInfo& info) const {
    if (info.volume) return info.volume->layer;
    if (info.body && info.body->comp) return info.body->comp->node().layer();
    return 0;
}

BodyRec* Impl::BodyOfNode(const SceneNode* n) const {
    auto it = bodyByNode.find(n);
    return it == bodyByNode.end() ? nullptr : it->second;
}

// The search starts at the node itself, so a body on n wins over one on a parent. Null means there
// is none up to the root.
BodyRec* Impl::NearestBody(const SceneNode* n) const {
    for (; n; n = n->parent())
        if (BodyRec* b = BodyOfNode(n)) return b;
    return nullptr;
}

// A second call for a registered body does nothing. Only the record is made here; no rigid body
// enters the simulation yet. Ids come from the counter shared with volumes, so they rise in
// creation order.
void Impl::AddBody(PhysicsBody& b) {
    if (b.rec_) return;
    auto rec = std::make_unique<BodyRec>();
    rec->comp = &b;
    rec->id = nextId++;
    rec->info.body = rec.get();
    b.rec_ = rec.get();
    // emplace keeps an existing entry, so with two bodies on one node the first stays the one that
    // lookups find.
    bodyByNode.emplace(&b.node(), rec.get());
    ++bodyMapVersion;
    bodies.push_back(std::move(rec));
}

void Impl::RemoveFromWorld(BodyRec& b) {
    if (b.rb && b.inWorld) dynamics->removeRigidBody(b.rb.get());
    b.inWorld = false;
}

// Does nothing until a rigid body exists, or when it is already in the world, so it can be called
// repeatedly.
void Impl::AddToWorld(BodyRec& b) {
    if (!b.rb || b.inWorld) return;
    dynamics->addRigidBody(b.rb.get());
    b.inWorld = true;
    // Must follow addRigidBody, which gives the body the world's gravity and would overwrite a
    // zero set earlier.
    if (!b.gravity) b.rb->setGravity(btVector3(0, 0, 0));
}

// Clients hear of the removal first, while the rigid body is still valid and in the world, so they
// can take their constraints off it. The record is freed only at the end, after the pointers to it
// in the map, the component and the volumes are cleared.
void Impl::RemoveBody(BodyRec* rec) {
    if (!rec) return;
    ++bodyMapVersion;
    for (StepClient* c : std::vector<StepClient*>(clients)) c->BodyRemoved(*rec);
    RemoveFromWorld(*rec);
    if (rec->comp) {
        rec->comp->rec_ = nullptr;
        auto it = bodyByNode.find(&rec->comp->node());
        // The entry may belong to another body on the same node, and then it has to stay.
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
            // Volumes outlive their body. Clearing the owner avoids a dangling pointer, and the
            // impossible shape key makes the volume look changed.
            v->owner = nullptr;
            v->childIndex = -1;
            v->key.shape = -1;  // re-placed at the next step
        }
    // The shapes are moved out rather than freed with the record, so they stay valid while the
    // rigid body that uses them is destroyed.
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

// With report set, open pairs are ended through ExitPairsOf; otherwise they are erased here
// without notice. Either way no pair may keep a pointer to the record, which is freed on the last
// line.
void Impl::RemoveVolume(VolumeRec* rec, bool report) {
    if (!rec) return;
    if (report) {
        ExitPairsOf(rec);
    } else {
        for (auto it = pairs.begin(); it != pairs.end();) {
            if (it->second.a == rec || it->second.b == rec) {
                // Both volumes count their open pairs, so both counts drop, and this has to happen
                // before erase invalidates the iterator.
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
        // The slot is emptied, not erased, so the other volumes' childIndex values still match the
        // compound's children until the rebuild that dirty asks for. The comparison protects a
        // slot that meanwhile belongs to another volume.
        if (rec->childIndex < static_cast<int>(s.size()) && s[rec->childIndex] == rec) s[rec->childIndex] = nullptr;
        rec->owner->dirty = true;
    }
    if (rec->shape) retired.push_back(std::move(rec->shape));
    if (rec->comp) rec->comp->rec_ = nullptr;
    std::erase_if(volumes, [&](const std::unique_ptr<VolumeRec>& p) { return p.get() == rec; });
}
// Maps a Bullet hit back to a volume. A volume's own object names it directly; a body's object
// needs the child index. With three solids, index 2 gives the third and index 3 gives null. The
// result can also be null for a slot emptied by RemoveVolume.
VolumeRec* Impl::VolumeFromHit(const btCollisionObject* obj, int childIndex) const {
    auto* info = obj ? static_cast<const ObjInfo*>(obj->getUserPointer()) : nullptr;
    if (!info) return nullptr;
    if (info->volume) return info->volume;
    if (!info->body) return nullptr;
    const auto& s = info->body->solids;
    // With one solid the index is not needed, so a hit that reports no child still resolves.
    if (s.size() == 1) return s[0];
    if (childIndex >= 0 && childIndex < static_cast<int>(s.size())) return s[childIndex];
    return nullptr;
}

}  // namespace physics_detail

using namespace physics_detail;

// ---------------------------------------------------------------- PhysicsWorld

std::unique_ptr<PhysicsWorld> PhysicsWorld::Install(World& world) {
    auto pw = std::make_unique<PhysicsWorld>(world);
    // The world gets plain pointers. The caller owns the result, and destroying it removes both
    // the hook and the service again.
    world.AddHook(pw.get());
    world.SetService<PhysicsWorld>(pw.get());
    // Components that became live before the backend was installed join now.
    for (PhysicsBody* b : world.FindAll<PhysicsBody>()) pw->Add(*b);
    for (ContactVolume* v : world.FindAll<ContactVolume>()) pw->Add(*v);
    return pw;
}

PhysicsWorld::PhysicsWorld(World& world) : world_(&world), impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() {
    // world_ is null here if the World went first, because WorldDestroyed cleared it. The service
    // is reset only if it still points to this object, so a later replacement is kept.
    if (world_) {
        world_->RemoveHook(this);
        if (world_->Service<PhysicsWorld>() == this) world_->SetService<PhysicsWorld>(nullptr);
    }
    // Done explicitly so that Impl, which holds a reference to this object, is torn down while the
    // members here still exist.
    impl_.reset();
}

void PhysicsWorld::WorldDestroyed(World&) { world_ = nullptr; }

Vec3 PhysicsWorld::gravity() const { return FromBt(impl_->dynamics->getGravity()); }
void PhysicsWorld::SetGravity(Vec3 g) {
    impl_->dynamics->setGravity(ToBt(g));
    // Bullet's own setGravity skips sleeping bodies, so the value is set on each one that uses
    // gravity and the body is woken to feel it.
    for (auto& b : impl_->bodies)
        if (b->rb && b->inWorld && b->gravity) { b->rb->setGravity(ToBt(g)); b->rb->activate(true); }
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    // The index is used as a shift count on a 32-bit row, where 32 or more is undefined.
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::DiagIn(world_, fmt::format("physics: layer pair ({}, {}) is outside 0..31; ignored", a, b));
        return;
    }
    // Both rows change so the matrix stays symmetric and the order of the arguments does not
    // matter. Switching off (2, 5) clears bit 5 in row 2 and bit 2 in row 5.
    if (collide) {
        impl_->layerMatrix[a] |= 1u << b;
        impl_->layerMatrix[b] |= 1u << a;
    } else {
        impl_->layerMatrix[a] &= ~(1u << b);
        impl_->layerMatrix[b] &= ~(1u << a);
    }
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return impl_->LayersCollide(a, b); }

void PhysicsWorld::SetWorldBounds(Vec3 min, Vec3 max) {
    impl_->boundsMin = min;
    impl_->boundsMax = max;
}
Vec3 PhysicsWorld::worldBoundsMin() const { return impl_->boundsMin; }
Vec3 PhysicsWorld::worldBoundsMax() const { return impl_->boundsMax; }
int PhysicsWorld::boundsResets() const { return impl_->boundsResets; }

int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }
int PhysicsWorld::volumeCount() const { return static_cast<int>(impl_->volumes.size()); }
long long PhysicsWorld::stepCount() const { return impl_->steps; }

void PhysicsWorld::PhysicsStep(World&, float dt) { impl_->Step(dt); }

void PhysicsWorld::AfterUpdate(World& w) {
    // Bodies drawn between steps: the pose of the last two steps blended by the time since the last.
    const auto& t = w.time();
    // Guards the division below.
    if (t.fixedDeltaTime <= 0) return;
    // With a fixed step of 0.02, a last step at 1.0 and the time now 1.015, alpha is 0.75: three
    // quarters of the way from prevPos to currPos.
    const float alpha = Clamp(static_cast<float>((t.time - t.fixedTime) / t.fixedDeltaTime), 0.0f, 1.0f);
    for (auto& up : impl_->bodies) {
        BodyRec& b = *up;
        if (!b.comp->interpolate || b.kinematic || !b.rb || !b.hasWritten) continue;
        SceneNode& n = b.comp->node();
        // The comparison is exact on purpose: the local pose is the very value read back after the
        // last write, so any difference means something else moved or reparented the node.
        if (n.parent() != b.writtenParent || !(n.localPosition() == b.writtenLocalPos) ||
            !(n.localRotation() == b.writtenLocalRot))
            continue;  // moved by game code: it wins
        n.SetPosition(Lerp(b.prevPos, b.currPos, alpha));
        n.SetRotation(Nlerp(b.prevRot, b.currRot, alpha));
        // Read back from the node rather than computed, since converting from world to local space
        // can round, and the next frame's exact comparison would then fail.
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

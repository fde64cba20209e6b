// Ray casts and overlap queries of the physics world.
#include <algorithm>
#include <cmath>

#include "platform/core/SceneNode.h"
#include "platform/physics/PhysicsInternal.h"

namespace ws {

using namespace physics_detail;

namespace {

// The final test for a single volume: it must be live, on a layer in the mask, and not a trigger
// unless triggers were asked for. A null record is refused, so callers can pass a failed lookup
// straight in.
bool Accept(const VolumeRec* v, LayerMask mask, bool triggers) {
    if (!v || !v->comp || !v->comp->IsActiveAndEnabled()) return false;
    if (v->key.trigger && !triggers) return false;
    return mask.Contains(v->layer);
}

// Skips objects that cannot hold an accepted volume before any narrow-phase work.
bool MayAccept(const btCollisionObject* o, LayerMask mask, bool triggers) {
    auto* info = static_cast<const ObjInfo*>(o->getUserPointer());
    if (!info) return false;
    // An object with a volume of its own can be judged in full here. A body may combine volumes of
    // different layers, so it passes if it has any solid at all, and Accept() then judges the
    // volume that was really hit.
    if (info->volume) return Accept(info->volume, mask, triggers);
    return info->body && !info->body->solids.empty();
}

// Gathers ray hits in one of two modes: with `all` unset each accepted hit shortens the ray, with
// `all` set the ray keeps its full length. Hits arrive in no promised order, so the callers sort
// them or pick the smallest fraction.
struct RayCallback : btCollisionWorld::RayResultCallback {
    const Impl* impl;
    LayerMask mask;
    bool triggers;
    bool all;
    btVector3 from, to;
    struct Hit {
        float fraction;
        VolumeRec* volume;
        btVector3 normal;
    };
    std::vector<Hit> hits;

    RayCallback(const Impl* i, LayerMask m, bool t, bool a, btVector3 f, btVector3 e)
        : impl(i), mask(m), triggers(t), all(a), from(f), to(e) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return MayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // For a compound shape Bullet passes the child's index in the triangle field. A plain
        // shape gives no shape info, hence -1.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        VolumeRec* v = impl->VolumeFromHit(r.m_collisionObject, child);
        // Returning the unchanged fraction leaves the ray as long as it was, so a refused volume
        // does not hide what lies behind it.
        if (!Accept(v, mask, triggers)) return m_closestHitFraction;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back({static_cast<float>(r.m_hitFraction), v, n});
        if (!all) {
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
        }
        // In `all` mode the fraction stays at its starting value. A wall at 0.3 then does not stop
        // a crate at 0.6 from being reported; in the nearest-hit mode the wall would cut the ray
        // at 0.3.
        return all ? m_closestHitFraction : r.m_hitFraction;
    }
};

RaycastHit MakeHit(const RayCallback::Hit& h, Vec3 origin, Vec3 dir, float length) {
    RaycastHit out;
    // The fraction is a share of the cast length, so 0.25 of a 40 unit ray is a distance of 10.
    // `dir` must have unit length for the point to agree with it.
    out.distance = h.fraction * length;
    out.point = origin + dir * out.distance;
    out.normal = FromBt(h.normal).Normalized();
    out.volume = h.volume->comp;
    out.node = &h.volume->comp->node();
    // A volume that belongs to no body gives a null `body`; `volume` and `node` are set for every
    // hit.
    out.body = h.volume->owner ? h.volume->owner->comp : nullptr;
    return out;
}

// Collects each accepted volume that touches the probe, once, from the contact points Bullet
// reports.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const Impl* impl;
    LayerMask mask;
    bool triggers;
    const btCollisionObject* probe;
    std::vector<VolumeRec*> found;
    OverlapCallback(const Impl* i, LayerMask m, bool t, const btCollisionObject* p)
        : impl(i), mask(m), triggers(t), probe(p) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != probe && MayAccept(o, mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // Bullet also reports points that are near but still apart, with a positive distance.
        // Touching at exactly 0 counts as overlap.
        if (cp.getDistance() > 0) return 0;
        // The probe may be on either side of the pair, so the other object and its child index are
        // taken from the side that is not the probe.
        const bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* o = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        VolumeRec* v = impl->VolumeFromHit(o, probeFirst ? i1 : i0);
        // One pair can yield several contact points, so a volume already found is not added again.
        if (Accept(v, mask, triggers) && std::find(found.begin(), found.end(), v) == found.end()) found.push_back(v);
        return 0;
    }
};

std::vector<ContactVolume*> Overlap(const Impl& impl, btCollisionShape& shape, const btTransform& pose, LayerMask mask,
                                    bool triggers) {
    // The probe is never added to the world; it and the caller's shape need to live only until
    // contactTest returns.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCallback cb(&impl, mask, triggers, &probe);
    impl.dynamics->contactTest(&probe, cb);
    // Sorting by id makes the result independent of the order in which Bullet visits the objects.
    std::sort(cb.found.begin(), cb.found.end(), [](VolumeRec* a, VolumeRec* b) { return a->id < b->id; });
    std::vector<ContactVolume*> out;
    for (VolumeRec* v : cb.found) out.push_back(v->comp);
    return out;
}

}  // namespace

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, LayerMask mask,
                           bool hitTriggers) const {
    const Vec3 dir = direction.Normalized();
    // The negated comparison also turns away a NaN distance, which `maxDistance <= 0` would let
    // through. On every false return `hit` is left untouched.
    if (dir.SqrMagnitude() == 0 || !(maxDistance > 0)) return false;
    // Caps the ray at 100,000 units, so an infinite distance still gives a finite end point.
    const float length = std::min(maxDistance, 1e5f);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayCallback cb(impl_.get(), mask, hitTriggers, false, from, to);
    impl_->dynamics->rayTest(from, to, cb);
    if (cb.hits.empty()) return false;
    // Several hits may have been stored while the ray was being shortened, so the nearest is
    // picked here.
    auto best = std::min_element(cb.hits.begin(), cb.hits.end(),
                                 [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    hit = MakeHit(*best, origin, dir, length);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                                 bool hitTriggers) const {
    std::vector<RaycastHit> out;
    const Vec3 dir = direction.Normalized();
    if (dir.SqrMagnitude() == 0 || !(maxDistance > 0)) return out;
    const float length = std::min(maxDistance, 1e5f);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayCallback cb(impl_.get(), mask, hitTriggers, true, from, to);
    impl_->dynamics->rayTest(from, to, cb);
    // Nearest first; hits at equal distance keep the order in which they were reported.
    std::stable_sort(cb.hits.begin(), cb.hits.end(), [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    for (auto& h : cb.hits) out.push_back(MakeHit(h, origin, dir, length));
    return out;
}

std::vector<ContactVolume*> PhysicsWorld::OverlapSphere(Vec3 centre, float radius, LayerMask mask,
                                                        bool includeTriggers) const {
    // A zero or negative radius becomes 0.001, so the query acts almost as a point test.
    btSphereShape s(std::max(0.001f, radius));
    return Overlap(*impl_, s, ToBt(centre, Quat{}), mask, includeTriggers);
}

std::vector<ContactVolume*> PhysicsWorld::OverlapBox(Vec3 centre, Vec3 half, Quat rotation, LayerMask mask,
                                                     bool includeTriggers) const {
    // `half` holds half extents. Signs are dropped and a flat side is given 0.001, so a half
    // extent of (2, 0, -1) queries a box of (2, 0.001, 1).
    btBoxShape s(btVector3(std::max(0.001f, std::fabs(half.x)), std::max(0.001f, std::fabs(half.y)),
                           std::max(0.001f, std::fabs(half.z))));
    return Overlap(*impl_, s, ToBt(centre, rotation), mask, includeTriggers);
}

}  // namespace ws

// Contacts: the pairs found after a step, their enter, stay and exit reports (in a fixed order, to
// components that want them and are still alive), and the exits of a volume that leaves.
#include <algorithm>
#include <cmath>

#include "platform/core/SceneNode.h"
#include "platform/physics/PhysicsInternal.h"

namespace ws::physics_detail {

namespace {

constexpr float kTouch = 0.005f;  // a solid pair starts touching at this separation or closer

// The values index the tables in DeliverTrigger, and Report uses 3 for a solid contact, so neither
// order nor range can change alone.
enum TriggerKind { kEnter = 0, kStay = 1, kExit = 2 };

bool BoundsMeet(const btCollisionObject& a, const btCollisionObject& b) {
    const btBroadphaseProxy* pa = a.getBroadphaseHandle();
    const btBroadphaseProxy* pb = b.getBroadphaseHandle();
    if (!pa || !pb) return false;
    return TestAabbAgainstAabb2(pa->m_aabbMin, pa->m_aabbMax, pb->m_aabbMin, pb->m_aabbMax);
}

// Drops pairs in which neither volume has a body, and pairs within one body. The first test must
// cover the two null owners; the second then only meets equal owners that are real bodies.
bool PairAllowed(const Impl& impl, const VolumeRec* a, const VolumeRec* b) {
    if (!a->owner && !b->owner) return false;
    if (a->owner == b->owner) return false;
    return impl.LayersCollide(a->layer, b->layer);
}

}  // namespace

void DeliverTrigger(SceneNode& node, int kind, ContactVolume& other) {
    static const std::uint32_t bits[] = {kOnTriggerEnter, kOnTriggerStay, kOnTriggerExit};
    static const char* names[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
    // A callback may destroy the other volume. The token is tested before each call, so the
    // remaining components are not handed a dead reference.
    const auto otherLife = other.LifeToken();
    const auto& comps = node.components();
    // Indexing with a fresh size() each pass keeps the loop valid if a callback adds components
    // and the list reallocates.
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
        // A manifold can outlive the overlap it recorded: a body moved out of a volume at once along the
        // contact's normal keeps its old point, refreshed to a deeper and deeper penetration, while the
        // pair waits in the broadphase for its turn to be cleaned up (one pair of the crowd a step). Two
        // objects whose bounds no longer meet touch nowhere, whatever their manifold still says.
        if (!BoundsMeet(*o0, *o1)) continue;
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

}  // namespace ws::physics_detail

// The rope: a chain of link bodies joined by constraints, hung from a winch, lengthened and
// shortened at the top.
//   RopeClient ....................... the Bullet side: winch pose, building the chain, each step
//   RopeSim .......................... the component: link counts, links made and renamed,
//                                      regeneration, and the chain kept whole each physics step
#include "platform/physics/RopeSim.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsInternal.h"

namespace ws {

namespace physics_detail {

using namespace physics_detail;

// Ties the link bodies together with Bullet point joints and keeps the top end at the winch.
// Before each physics step PreStep compares what was built with the rope's present links and load:
// any difference rebuilds the whole chain, otherwise just the masses and the winch pivot are
// refreshed. RopeSim never touches the joints; it changes links_ and extra_ and bumps generation_,
// and this class follows.
class RopeClient : public OwnedStepClient {
public:
    RopeClient(RopeSim& r, Impl& impl) : OwnedStepClient(impl), r_(r) {}
    ~RopeClient() override { Release(); }
    // The joints hold references to their rigid bodies, so all of them go as soon as one link, the
    // anchor or the load leaves the simulation. The next PreStep rebuilds with what is left.
    void BodyRemoved(BodyRec& b) override {
        if (std::find(recs_.begin(), recs_.end(), &b) != recs_.end() || &b == anchorRec_ || &b == loadRec_) Drop();
    }
    void PreStep(float) override;

private:
    // Each joint leaves the dynamics world before clear() frees it, or the solver would keep a
    // dangling pointer. The built_ of -1 matches no generation, since generation_ starts at 0 and
    // counts up, so the next PreStep builds again.
    void Drop() override {
        for (auto& c : joints_) impl_.dynamics->removeConstraint(c.get());
        joints_.clear();
        winch_ = nullptr;
        recs_.clear();
        anchorRec_ = loadRec_ = nullptr;
        built_ = -1;
    }
    void Build();
    // Links weigh at least a twentieth of the load and turn like rods: a chain of point joints stays
    // stiff only when its links are not much lighter than what hangs on it and not point masses.
    void LinkMasses() {
        float heaviest = 0;
        if (PhysicsBody* lb = r_.load.get()) heaviest = lb->mass;
        // With a 100 kg load and linkMass 2 each link weighs max(2, 100 / 20) = 5 kg; without a
        // load it stays at 2.
        const float m = std::max(r_.linkMass, heaviest / 20);
        const float L = r_.linkLength;
        const btVector3 rod(m * L * L / 12, m * L * L / 60, m * L * L / 12);
        for (BodyRec* rec : recs_) {
            if (rec->kinematic || !rec->rb) continue;
            if (rec->comp->mass == m && rec->rb->getLocalInertia() == rod) continue;
            rec->comp->mass = m;
            rec->mass = m;
            rec->rb->setMassProps(m, rod);
            // setMassProps changes only the local inertia; the world-space tensor the solver reads
            // has to be recomputed from it.
            rec->rb->updateInertiaTensor();
        }
    }
    // Where the top of the highest free link is held, in world space.
    btVector3 WinchWorld() const;
    void UpdateWinch();

    RopeSim& r_;
    std::vector<std::unique_ptr<btTypedConstraint>> joints_;
    // Points into joints_, which owns the joint; null when no free link is held from above.
    btPoint2PointConstraint* winch_ = nullptr;
    enum class Holder { None, TopLink, AnchorBody, World } holder_ = Holder::None;
    std::vector<BodyRec*> recs_;
    BodyRec* anchorRec_ = nullptr;
    BodyRec* loadRec_ = nullptr;
    int built_ = -1;
    bool topKinematic_ = false;
};

// The held point lies above the holder by the hauled-in part of the link. With linkLength 0.5 and
// extra_ 0.2, the top end is held 0.3 above the holder, so 0.2 of the link hangs below it.
btVector3 RopeClient::WinchWorld() const {
    const float L = r_.linkLength;
    const float in = L - r_.extra_;  // how much of the highest link is hauled in past the holder
    if (holder_ == Holder::TopLink) {
        SceneNode& top = *r_.links_.back().node;
        return ToBt(top.TransformPoint({0, -L / 2 + in, 0}));
    }
    return ToBt(r_.node().position() + Vec3::Up() * in);
}

void RopeClient::UpdateWinch() {
    // holder_ can be left from an earlier build, so winch_ decides whether there is anything to
    // move.
    if (!winch_) return;
    const btVector3 w = WinchWorld();
    switch (holder_) {
        case Holder::TopLink:
            // Measured in the top link's own space from its bottom end, so the pivot turns with
            // that link.
            winch_->setPivotB(btVector3(0, -r_.linkLength / 2 + (r_.linkLength - r_.extra_), 0));
            break;
        case Holder::AnchorBody:
            winch_->setPivotB(anchorRec_->rb->getWorldTransform().inverse() * w);
            break;
        case Holder::World:
            // A point joint with a single body takes its second pivot in world space. As it is set
            // again before each step, a moved rope node carries the rope along.
            winch_->setPivotB(w);
            break;
        case Holder::None: break;
    }
}

void RopeClient::Build() {
    Drop();
    const int n = static_cast<int>(r_.links_.size());
    if (n == 0) return;
    for (auto& l : r_.links_) {
        BodyRec* rec = impl_.FindBody(l.body);
        // built_ is still -1 after Drop, so PreStep tries again each step until every link has a
        // rigid body.
        if (!rec || !rec->rb) { recs_.clear(); return; }  // bodies join at the next step
        recs_.push_back(rec);
    }
    const float L = r_.linkLength;
    const btVector3 topEnd(0, L / 2, 0), bottomEnd(0, -L / 2, 0);
    auto add = [&](std::unique_ptr<btTypedConstraint> c) {
        // The true turns off collision between the two joined bodies, whose ends share a point and
        // would otherwise push each other apart.
        impl_.dynamics->addConstraint(c.get(), true);
        joints_.push_back(std::move(c));
    };
    // A sleeping link would not react when the winch pivot moves, so free links are kept awake.
    for (BodyRec* rec : recs_)
        if (!rec->kinematic) rec->rb->setActivationState(DISABLE_DEACTIVATION);
    LinkMasses();
    topKinematic_ = recs_.back()->kinematic;
    const int h = r_.HighestDynamic();
    if (r_.loop) {
        holder_ = Holder::None;
        for (int i = 0; i < n; ++i) {
            BodyRec* a = recs_[i];
            BodyRec* b = recs_[(i + 1) % n];
            // A ring of one link would be joined to itself, and a joint between two kinematic
            // bodies has nothing to move.
            if (a == b || (a->kinematic && b->kinematic)) continue;
            add(std::make_unique<btPoint2PointConstraint>(*a->rb, *b->rb, topEnd, bottomEnd));
        }
    } else {
        for (int i = 0; i + 1 < n; ++i) {
            // With six links and only the top one kinematic, h is 4 and the pair 4-5 is skipped: a
            // fixed joint there would fight the winch joint, whose pivot slides along the top
            // link.
            if (i == h && topKinematic_ && i + 1 == n - 1) continue;  // the winch joint, below
            BodyRec* a = recs_[i];
            BodyRec* b = recs_[i + 1];
            if (a->kinematic && b->kinematic) continue;
            add(std::make_unique<btPoint2PointConstraint>(*a->rb, *b->rb, topEnd, bottomEnd));
        }
        if (h >= 0) {
            btRigidBody& hb = *recs_[h]->rb;
            if (topKinematic_ && h == n - 2) {
                holder_ = Holder::TopLink;
                // The zero pivot is a placeholder; UpdateWinch at the end of Build sets the real
                // one before the step runs.
                auto c = std::make_unique<btPoint2PointConstraint>(hb, *recs_.back()->rb, topEnd, btVector3(0, 0, 0));
                winch_ = c.get();
                add(std::move(c));
            } else if (h == n - 1) {
                // The rope's node, or the body it sits on, holds the top.
                BodyRec* anchor = impl_.NearestBody(&r_.node());
                // A kinematic body does not react to the rope's pull, so it is treated like no
                // body at all and the top is held at the node's world position.
                if (anchor && anchor->rb && !anchor->kinematic) {
                    holder_ = Holder::AnchorBody;
                    anchorRec_ = anchor;
                    auto c = std::make_unique<btPoint2PointConstraint>(hb, *anchor->rb, topEnd, btVector3(0, 0, 0));
                    winch_ = c.get();
                    add(std::move(c));
                } else {
                    holder_ = Holder::World;
                    auto c = std::make_unique<btPoint2PointConstraint>(hb, topEnd);
                    winch_ = c.get();
                    add(std::move(c));
                }
            }
        }
        if (PhysicsBody* lb = r_.load.get(); lb && lb->IsActiveAndEnabled()) {
            BodyRec* lr = impl_.FindBody(lb);
            if (lr && lr->rb && lr != recs_[0]) {
                loadRec_ = lr;
                // loadAnchor is in the load node's space, while the joint wants it in the rigid
                // body's frame, hence the way through world space.
                const btVector3 at = ToBt(lb->node().TransformPoint(r_.loadAnchor));
                const btVector3 inLoad = lr->rb->getWorldTransform().inverse() * at;
                add(std::make_unique<btPoint2PointConstraint>(*recs_[0]->rb, *lr->rb, bottomEnd, inLoad));
                // A load that had gone to sleep would ignore its new joint.
                lr->rb->activate(true);
            }
        }
    }
    UpdateWinch();
    built_ = r_.generation_;
}

void RopeClient::PreStep(float) {
    bool stale = built_ != r_.generation_ || recs_.size() != r_.links_.size();
    if (!stale) {
        // A body that left and joined again has a new record while the link list looks unchanged,
        // so the records are compared one by one.
        for (size_t i = 0; i < recs_.size(); ++i)
            if (impl_.FindBody(r_.links_[i].body) != recs_[i]) { stale = true; break; }
    }
    if (!stale && !recs_.empty() && recs_.back()->kinematic != topKinematic_) stale = true;
    PhysicsBody* lb = r_.load.get();
    BodyRec* lr = lb && lb->IsActiveAndEnabled() ? impl_.FindBody(lb) : nullptr;
    if (!stale && lr != loadRec_) stale = true;
    if (stale) Build();
    else {
        // The load's mass and extra_ can change without a new generation, so both are applied on
        // every step that doesn't rebuild.
        LinkMasses();
        UpdateWinch();
    }
}

}  // namespace physics_detail

RopeSim::RopeSim() = default;
RopeSim::~RopeSim() = default;

void RopeSim::OnEnable() {
    if (auto* pw = world().Service<PhysicsWorld>(); pw && !client_)
        client_ = std::make_unique<physics_detail::RopeClient>(*this, pw->impl());
}

// Only the joints' owner goes; the link nodes and generated_ stay, so enabling again joins the
// same links.
void RopeSim::OnDisable() { client_.reset(); }

// The bound just set wins and drags the other along: with a maximum of 30, a minimum of 40 makes
// both 40. Links are not added or removed here.
void RopeSim::SetMinLinkCount(int n) {
    minLinkCount = std::clamp(n, 1, kMaxLinks);
    if (maxLinkCount < minLinkCount) maxLinkCount = minLinkCount;
}

void RopeSim::SetMaxLinkCount(int n) {
    maxLinkCount = std::clamp(n, 1, kMaxLinks);
    if (minLinkCount > maxLinkCount) minLinkCount = maxLinkCount;
}

// Like the other link accessors, this makes the links on first use, so it may create nodes.
int RopeSim::LinkCount() {
    EnsureLinks();
    return static_cast<int>(links_.size());
}

PhysicsBody* RopeSim::LinkBody(int i) {
    EnsureLinks();
    return i >= 0 && i < static_cast<int>(links_.size()) ? links_[i].body : nullptr;
}

PhysicsBody* RopeSim::LastLinkBody() {
    EnsureLinks();
    return links_.empty() ? nullptr : links_.back().body;
}

SceneNode* RopeSim::LinkNode(int i) {
    EnsureLinks();
    return i >= 0 && i < static_cast<int>(links_.size()) ? links_[i].node : nullptr;
}

// Every link counts in full except the highest, of which only extra_ is out: six links of 0.5 with
// extra_ 0.2 give 2.7. It is 0 until the links are made, as a const call can't make them.
float RopeSim::length() const {
    if (links_.empty()) return 0;
    if (loop) return linkLength * static_cast<float>(links_.size());
    return linkLength * static_cast<float>(links_.size() - 1) + extra_;
}

// Searches from the top down, so kinematic links at the top are passed over; -1 means no link is
// free to move.
int RopeSim::HighestDynamic() const {
    for (int i = static_cast<int>(links_.size()) - 1; i >= 0; --i)
        if (links_[i].body && !links_[i].body->isKinematic) return i;
    return -1;
}

// Takes the link's top end and its direction; the node sits half a link further down, turned so
// that its local +Y end is the top, as the joints in Build expect. Links from `index` upward shift
// by one, so callers must rename afterwards.
SceneNode& RopeSim::MakeLink(int index, Vec3 topWorld, Vec3 down) {
    SceneNode& n = world().CreateNode("Link", &node());
    n.SetLayer(node().layer());
    n.SetPosition(topWorld + down * (linkLength / 2));
    n.SetRotation(Quat::FromToRotation(Vec3::Up(), -down));
    auto& b = n.AddComponent<PhysicsBody>();
    b.mass = linkMass;
    b.drag = 0.5f;
    b.angularDrag = 2;
    links_.insert(links_.begin() + index, Link{&n, &b, n.LifeToken()});
    ++generation_;
    return n;
}

void RopeSim::RenameLinks() {
    for (size_t i = 0; i < links_.size(); ++i) links_[i].node->SetName("Link" + std::to_string(i));
}

void RopeSim::Regenerate() {
    // A link's node may already have been freed elsewhere; the life token tells without touching
    // the pointer.
    for (auto& l : links_)
        if (!l.life.expired()) world().Destroy(*l.node);
    links_.clear();
    ++generation_;
    generated_ = true;
    // The fields can be set directly, past the setters, so the bounds are put in order here. A
    // minimum of 40 with a maximum of 30 gives 40 links, and a minimum of 0 counts as 1.
    const int lowest = std::clamp(minLinkCount, 1, kMaxLinks);
    const int n = std::clamp(linkCount, lowest, std::clamp(maxLinkCount, lowest, kMaxLinks));
    linkCount = n;
    const Vec3 top = node().position();
    const Vec3 down = Vec3::Down();
    // Each link is a chord of the circle, so the radius is L / (2 sin(pi / n)): six links of 0.5
    // give 0.5. Below three links the triangle's radius is used, as the sine for one link is
    // practically zero.
    if (loop) {
        // A ring in the node's horizontal plane.
        const float radius = linkLength / (2 * std::sin(kPi / static_cast<float>(std::max(3, n))));
        for (int i = 0; i < n; ++i) {
            const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
            const float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(n);
            const Vec3 p0 = top + Vec3{std::cos(a0), 0, std::sin(a0)} * radius;
            const Vec3 p1 = top + Vec3{std::cos(a1), 0, std::sin(a1)} * radius;
            // Bottom end at p0, top end at p1.
            MakeLink(i, p1, (p0 - p1).Normalized());
        }
    } else {
        // links_[0] is the free end, the last one hangs at the node.
        for (int i = 0; i < n; ++i) MakeLink(i, top + down * (linkLength * static_cast<float>(n - 1 - i)), down);
    }
    // The highest link starts fully paid out, so its top end is exactly at the node.
    extra_ = linkLength;
    current_ = 0;
    RenameLinks();
}

void RopeSim::EnsureLinks() {
    if (!generated_) Regenerate();
}

// Drops dead links, eases the speed towards its target, moves extra_ by it, then adds or removes
// links until extra_ is back within [0, linkLength]. The joints follow in the client's PreStep.
void RopeSim::OnPhysicsStep() {
    EnsureLinks();
    const size_t before = links_.size();
    // The token has to be tested first: once it has expired, the node pointer must not be read.
    std::erase_if(links_, [](const Link& l) { return l.life.expired() || l.node->destroyed(); });
    if (links_.size() != before) {
        ++generation_;
        RenameLinks();
    }
    const float dt = time().fixedDeltaTime;
    if (loop || !mayResize || links_.empty()) {
        current_ = 0;
        return;
    }
    const float target = speed;
    // Speeding up means going faster in the same direction or starting from rest. On a reversal
    // from 1 to -1, the dampening rate applies until the speed has passed or reached zero.
    const bool speedingUp = target != 0 && (current_ == 0 || (current_ > 0) == (target > 0)) &&
                            std::fabs(target) > std::fabs(current_);
    const float rateOfChange = speedingUp ? speedAcceleration : speedDampening;
    // A rate of zero means no easing: the target speed is taken at once.
    current_ = rateOfChange > 0 ? MoveTowardsF(current_, target, rateOfChange * dt) : target;
    extra_ -= current_ * dt;
    const float L = linkLength;
    int h = HighestDynamic();
    if (h < 0) {
        extra_ = std::clamp(extra_, 0.0f, L);
        current_ = 0;
        return;
    }
    // Paying out: a new link at the top of the free part.
    while (extra_ > L) {
        if (static_cast<int>(links_.size()) >= maxLinkCount) {
            extra_ = L;
            if (current_ < 0) current_ = 0;
            break;
        }
        // The old link is now fully out and the rest belongs to the new one: with L 0.5, an extra_
        // of 0.51 leaves 0.01, and the new link's top is held 0.49 above the holder.
        extra_ -= L;
        // A kinematic top link stays last in the list; the new link goes in just beneath it and is
        // held from its bottom end.
        const bool underTop = h + 1 < static_cast<int>(links_.size());
        Vec3 holder = underTop ? links_.back().node->TransformPoint({0, -L / 2, 0}) : node().position();
        const Vec3 pivot = holder + Vec3::Up() * (L - extra_);
        const Vec3 below = links_[h].node->TransformPoint({0, L / 2, 0});
        Vec3 down = below - pivot;
        // If the two points nearly coincide there is no direction to normalise, so the link hangs
        // straight down.
        down = down.SqrMagnitude() > 1e-8f ? down.Normalized() : Vec3::Down();
        MakeLink(h + 1, pivot, down);
        ++h;
    }
    // Hauling in: the top free link goes into the holder.
    while (extra_ < 0) {
        // Link 0 is never hauled in, even with a minimum of 1, so the free end and its load keep
        // their link.
        if (static_cast<int>(links_.size()) <= minLinkCount || h < 1) {
            extra_ = 0;
            if (current_ > 0) current_ = 0;
            break;
        }
        // Destroyed before the erase, which drops the pointer to the node.
        world().Destroy(*links_[h].node);
        links_.erase(links_.begin() + h);
        ++generation_;
        // The next link down takes over the winch: an extra_ of -0.01 becomes 0.49 of that link,
        // so the held point hardly moves.
        extra_ += L;
        --h;
    }
    if (links_.size() != before) RenameLinks();
}

// A count of 0 is accepted here; Regenerate raises it to at least one link.
void RopeSim::Describe(TypeBuilder<RopeSim>& t) {
    t.Field("linkCount", &RopeSim::linkCount).Limit(0, kMaxLinks);
    t.Field("minLinkCount", &RopeSim::minLinkCount).Limit(0, kMaxLinks);
    t.Field("maxLinkCount", &RopeSim::maxLinkCount).Limit(0, kMaxLinks);
    // Links of a centimetre to ten metres and a gram to ten tonnes: past those the joints cannot hold
    // the rope together (and at extremes the bodies' inertia is no finite number).
    t.Field("linkLength", &RopeSim::linkLength).Range(0.01f, 10);
    t.Field("linkMass", &RopeSim::linkMass).Range(0.001f, 10000);
    t.Field("loop", &RopeSim::loop);
    t.Field("mayResize", &RopeSim::mayResize);
    t.Field("speed", &RopeSim::speed).Range(-100, 100);
    t.Field("speedAcceleration", &RopeSim::speedAcceleration).Range(0, 1000);
    t.Field("speedDampening", &RopeSim::speedDampening).Range(0, 1000);
    t.Field("load", &RopeSim::load);
    t.Field("loadAnchor", &RopeSim::loadAnchor);
    t.Method("Regenerate", &RopeSim::Regenerate);
    t.Method("SetSpeed", &RopeSim::SetSpeed);
}

}  // namespace ws

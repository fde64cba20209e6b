/*
 * Keeps a node's local transform, cached world pose, activation and place in the tree consistent
 * with each other. World-space setters convert their argument through the parent and store only
 * local values, which marks the subtree stale; world-space getters recompose on demand.
 * Reparenting and activation edit the links and flags, then push the effect down through the
 * children, notifying the world of each activation change.
 */
#include "platform/core/SceneNode.h"

#include "platform/core/Log.h"

namespace ws {

namespace {
const std::string kUntagged = "Untagged";

// A scale flattened to zero cannot be inverted, so that axis yields 0 instead of infinity or NaN
// that would spread through the subtree.
float SafeDiv(float a, float b) { return std::fabs(b) < 1e-12f ? 0.0f : a / b; }
}  // namespace

SceneNode::~SceneNode() = default;

const SceneNode::Pose& SceneNode::WorldPose() const {
    if (!poseStale_) return pose_;
    const Pose parent = parent_ ? parent_->WorldPose() : Pose{};
    // With an unrotated parent at x = 10 and scale 2, local x = 1 lands at 10 + 2 * 1 = 12.
    pose_.p = parent.p + parent.r * Scale(parent.s, localPos_);
    pose_.r = parent.r * localRot_;
    pose_.s = Scale(parent.s, localScale_);
    poseStale_ = false;
    return pose_;
}

void SceneNode::PoseChanged() {
    // Stopping here is sound because reading any descendant's pose refreshes its ancestors first.
    // It also means the version moves once per read, however many changes come between.
    if (poseStale_) return;
    poseStale_ = true;
    ++poseVersion_;
    for (SceneNode* c : children_) c->PoseChanged();
}

const std::string& SceneNode::tag() const { return tag_.empty() ? kUntagged : tag_; }

std::string SceneNode::Path() const {
    std::string path = name_;
    for (const SceneNode* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
    return path;
}

void SceneNode::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Under an inactive parent only the node's own flag changes; the effect waits until the parent
    // becomes active.
    PropagateActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneNode::PropagateActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    world_->OnActivationChanged(*this);
    // A callback above may have changed things again; children follow what is true now.
    auto kids = children_;
    // Walks a copy, since a callback may reparent nodes and alter the live list; the parent check
    // skips children that have moved away.
    for (SceneNode* c : kids)
        if (c->parent_ == this) c->PropagateActive(activeInHierarchy_);
}

int SceneNode::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_->roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == this) return static_cast<int>(i);
    return -1;
}

bool SceneNode::IsDescendantOf(const SceneNode& a) const {
    for (const SceneNode* p = parent_; p; p = p->parent_)
        if (p == &a) return true;
    return false;
}

void SceneNode::SetParent(SceneNode* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    if (parent == this || (parent && parent->IsDescendantOf(*this))) {
        world_->services().log().Diagf("cannot put '{}' under its own descendant '{}'", Path(), parent->Path());
        return;
    }
    // Must be read before the link changes. The read also clears the stale mark, so PoseChanged
    // below does reach the subtree.
    Pose before = WorldPose();
    if (parent_) std::erase(parent_->children_, this);
    else std::erase(world_->roots_, this);
    parent_ = parent;
    PoseChanged();
    if (parent) {
        parent->children_.push_back(this);
        sceneId_ = parent->sceneId_;
    } else {
        world_->roots_.push_back(this);
    }
    if (keepWorldPose) {
        Vec3 ps = parent ? parent->lossyScale() : Vec3::One();
        // World scale 6 under a parent scale of 2 becomes local scale 3.
        SetLocalScale({SafeDiv(before.s.x, ps.x), SafeDiv(before.s.y, ps.y), SafeDiv(before.s.z, ps.z)});
        SetPosition(before.p);
        SetRotation(before.r);
    }
    PropagateActive(parent ? parent->activeInHierarchy_ : true);
}

// Takes the first live match per segment and never backtracks: with two children named "Arm",
// "Arm/Bucket" searches only the first. An empty path gives null.
SceneNode* SceneNode::FindChild(std::string_view path) const {
    const SceneNode* cur = this;
    while (cur && !path.empty()) {
        size_t s = path.find('/');
        std::string_view seg = path.substr(0, s);
        const SceneNode* next = nullptr;
        for (SceneNode* c : cur->children_)
            if (!c->destroyed_ && c->name_ == seg) { next = c; break; }
        cur = next;
        path = s == std::string_view::npos ? std::string_view{} : path.substr(s + 1);
    }
    return const_cast<SceneNode*>(cur == this ? nullptr : cur);
}

SceneNode* SceneNode::FindDescendant(std::string_view name) const {
    for (SceneNode* c : children_) {
        if (!c->destroyed_ && c->name_ == name) return c;
        if (SceneNode* d = c->FindDescendant(name)) return d;
    }
    return nullptr;
}

Vec3 SceneNode::position() const { return WorldPose().p; }
Quat SceneNode::rotation() const { return WorldPose().r; }
Vec3 SceneNode::lossyScale() const { return WorldPose().s; }

void SceneNode::SetPosition(Vec3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void SceneNode::SetRotation(Quat q) { SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q); }

Vec3 SceneNode::TransformPoint(Vec3 local) const {
    Pose pose = WorldPose();
    return pose.p + pose.r * Scale(pose.s, local);
}

Vec3 SceneNode::InverseTransformPoint(Vec3 world) const {
    Pose pose = WorldPose();
    // Undoes TransformPoint in reverse order: translation, rotation, then scale.
    Vec3 v = pose.r.Inverse() * (world - pose.p);
    return {SafeDiv(v.x, pose.s.x), SafeDiv(v.y, pose.s.y), SafeDiv(v.z, pose.s.z)};
}

void SceneNode::Rotate(Vec3 e, Space space) {
    // Multiplying on the right turns about the node's own axes, on the left about the world's.
    if (space == Space::Self) SetLocalRotation(localRot_ * Quat::Euler(e));
    else SetRotation(Quat::Euler(e) * rotation());
}

void SceneNode::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat q = Quat::AngleAxis(degrees, axis);
    Pose pose = WorldPose();
    SetPosition(point + q * (pose.p - point));
    SetRotation(q * pose.r);
}

void SceneNode::Translate(Vec3 d, Space space) {
    Pose pose = WorldPose();
    SetPosition(pose.p + (space == Space::Self ? pose.r * d : d));
}

void SceneNode::LookAt(Vec3 point, Vec3 up) {
    Vec3 dir = point - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quat::LookRotation(dir, up));
}

void SceneNode::KeepAcrossScenes() {
    if (parent_) SetParent(nullptr, true);
    keep_ = true;
}

void SceneNode::Destroy() { world_->Destroy(*this); }

}  // namespace ws

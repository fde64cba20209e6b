#pragma once
// A node of the scene hierarchy: identity (name, tag, layer), activation, a local transform relative to
// its parent, and the components attached to it. Nodes are created and destroyed through the World.
//
// The world pose (position, rotation, lossy scale) is cached: a local change or a new parent marks
// the node and everything under it stale, and the next read composes it once from the parent's
// cached pose. poseVersion() moves on whenever the world pose may have changed, so a reader that
// keeps the version it last saw can skip nodes that stood still.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Callbacks.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ws {

class Component;
class World;

enum class Space { Self, World };

class SceneNode : public Object {
public:
    ~SceneNode() override;

    World& world() const { return *world_; }

    // ---- identity ----
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // "Untagged" when no tag was set.
    const std::string& tag() const;
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view t) const { return tag() == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    // Slash-separated names from the scene root, e.g. "GamePlay/Level2/DropPoint".
    std::string Path() const;
    int sceneId() const { return sceneId_; }

    // ---- activation ----
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Drawing on or off (the renderer's flag); independent of activation.
    bool drawEnabled() const { return drawEnabled_; }
    void SetDrawEnabled(bool on) { drawEnabled_ = on; }
    bool destroyed() const { return destroyed_; }

    // ---- hierarchy ----
    SceneNode* parent() const { return parent_; }
    const std::vector<SceneNode*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    SceneNode* child(int i) const { return children_.at(static_cast<size_t>(i)); }
    // Moves under `parent` (nullptr: to the root). Keeping the world pose adjusts the local transform.
    void SetParent(SceneNode* parent, bool keepWorldPose = true);
    void DetachToRoot() { SetParent(nullptr, true); }
    int siblingIndex() const;
    bool IsDescendantOf(const SceneNode& ancestor) const;
    // A descendant by relative path ("Arm/Bucket"); includes inactive nodes.
    SceneNode* FindChild(std::string_view path) const;
    SceneNode* FindDescendant(std::string_view name) const;

    // ---- transform: local ----
    Vec3 localPosition() const { return localPos_; }
    void SetLocalPosition(Vec3 p) { localPos_ = p; PoseChanged(); }
    Quat localRotation() const { return localRot_; }
    void SetLocalRotation(Quat q) { localRot_ = q.Normalized(); PoseChanged(); }
    Vec3 localEulerAngles() const { return localRot_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 e) { localRot_ = Quat::Euler(e); PoseChanged(); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; PoseChanged(); }
    // Moves on whenever the world pose may have changed since it was last read.
    unsigned long long poseVersion() const { return poseVersion_; }

    // ---- transform: world ----
    Vec3 position() const;
    void SetPosition(Vec3 p);
    Quat rotation() const;
    void SetRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
    // Component-wise product of scales up the chain.
    Vec3 lossyScale() const;
    void SetPositionAndRotation(Vec3 p, Quat q) { SetPosition(p); SetRotation(q); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }
    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }

    // Turns by Euler degrees about the node's own axes (Self) or the world's.
    void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void RotateAround(Vec3 worldPoint, Vec3 axis, float degrees);
    // Moves along the node's own axes (Self) or the world's.
    void Translate(Vec3 delta, Space space = Space::Self);
    // Turns so forward points at `worldPoint`, with up as close to `up` as possible.
    void LookAt(Vec3 worldPoint, Vec3 up = Vec3::Up());

    // ---- components ----
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    // The first component of a type; a node without one is a missing reference named "`what` on NODE",
    // so the handler that needs it ends there.
    template <class T>
    T& RequireComponent(std::string_view what) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This node or the first descendant (depth first); inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This node or the nearest ancestor.
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // ---- lifetime ----
    // Survives scene loads (moves the node to the root first).
    void KeepAcrossScenes();
    bool keptAcrossScenes() const { return keep_; }
    // Destroyed at the end of the frame, with its children and components.
    void Destroy();

private:
    friend class World;
    SceneNode(World& world, std::string name) : world_(&world), name_(std::move(name)) {}
    void PropagateActive(bool parentActiveInHierarchy);
    // World pose, composed from the root down.
    struct Pose {
        Vec3 p{};
        Quat r{};
        Vec3 s{1, 1, 1};
    };
    const Pose& WorldPose() const;
    // Marks this node's world pose, and so its subtree's, stale.
    void PoseChanged();

    World* world_;
    std::string name_;
    std::string tag_;
    int layer_ = 0;
    int sceneId_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool drawEnabled_ = true;
    bool destroyed_ = false;
    bool keep_ = false;
    SceneNode* parent_ = nullptr;
    std::vector<SceneNode*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPos_{};
    Quat localRot_{};
    Vec3 localScale_{1, 1, 1};
    // A stale node's descendants are all stale too, so marking stops at a node already stale.
    mutable Pose pose_;
    mutable bool poseStale_ = true;
    unsigned long long poseVersion_ = 0;
    size_t storageIndex_ = 0;
};

}  // namespace ws

#include "platform/core/World.h"

namespace ws {

template <class T, class... Args>
T& SceneNode::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from ws::Component");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    world_->AttachComponent(*this, std::move(c), CallbackMaskOf<T>(), std::type_index(typeid(T)));
    return ref;
}

template <class T>
T* SceneNode::GetComponent() const {
    for (auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
T& SceneNode::RequireComponent(std::string_view what) const {
    if (T* t = GetComponent<T>()) return *t;
    throw MissingReference(std::string(what) + " on " + name_);
}

template <class T>
std::vector<T*> SceneNode::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* SceneNode::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (SceneNode* c : children_)
        if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneNode::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (SceneNode* c : children_)
        for (T* t : c->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* SceneNode::GetComponentInParent() const {
    for (const SceneNode* n = this; n; n = n->parent_)
        if (T* t = n->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace ws

#pragma once
// Private to platform/scene: a scene as read from its files and checked, before anything is built.
// Nodes are in file order (parents before children; prefab instances expanded in place), components
// keep their decoded field values, and references hold a path until they are resolved to a node index
// (or to a node kept from an earlier scene).
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/TypeRegistry.h"
#include "platform/scene/AnimationDriver.h"

namespace ws::scene_detail {

struct PathRef {
    std::string path;
    int base = -1;  // -1: the path starts at a scene root; else it starts at this node (a prefab's root)
    int file = 0;
    std::string pointer;
};

struct RefValue {
    bool null = true;
    PathRef at;
    const TypeInfo* type = nullptr;  // named component type, if any
    // resolved
    int node = -1;
    int comp = -1;
    Ref<SceneNode> keptNode;
    Ref<Component> keptComp;
};

struct BindingValue {
    RefValue target;  // always names a component
    const MethodInfo* method = nullptr;
    EventArg arg;
    std::string description;
};

using Value = std::variant<bool, int, float, std::string, Vec3, Color, LayerMask, RefValue, std::vector<BindingValue>>;

struct FieldSet {
    const FieldInfo* field = nullptr;
    std::vector<Value> values;
};

struct CompDesc {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    std::vector<FieldSet> fields;
    std::shared_ptr<AnimationData> anim;
    int file = 0;
    std::string pointer;  // for messages about its animation tracks
};

struct NodeDesc {
    std::string name, tag;
    int layer = 0;
    bool active = true;
    Vec3 pos{}, euler{}, scale{1, 1, 1};
    int parent = -1;
    int depth = 1;  // 1 for a root of its description, its parent's + 1 below
    std::vector<int> children;
    std::vector<CompDesc> comps;
};

struct SceneDesc {
    std::vector<NodeDesc> nodes;
    std::vector<int> roots;
};

struct LoadError {
    std::string message;
};


// A place in a JSON document, as a JSON pointer built only when a message or a reference needs it.
class Ptr {
public:
    Ptr(const std::string& text) : text_(&text) {}
    Ptr(const char* literal) : literal_(literal) {}
    Ptr(const Ptr& parent, std::string_view key) : parent_(&parent), key_(key) {}
    Ptr(const Ptr& parent, size_t index) : parent_(&parent), index_(index), isIndex_(true) {}
    std::string str() const {
        std::string s;
        Append(s);
        return s;
    }

private:
    void Append(std::string& s) const {
        if (parent_) {
            parent_->Append(s);
            s += '/';
            if (isIndex_) s += std::to_string(index_);
            else s += key_;
        } else if (text_) {
            s += *text_;
        } else if (literal_) {
            s += literal_;
        }
    }
    const Ptr* parent_ = nullptr;
    const std::string* text_ = nullptr;
    const char* literal_ = nullptr;
    std::string_view key_;
    size_t index_ = 0;
    bool isIndex_ = false;
};
inline Ptr operator/(const Ptr& p, std::string_view key) { return Ptr(p, key); }
inline Ptr operator/(const Ptr& p, size_t index) { return Ptr(p, index); }

}  // namespace ws::scene_detail

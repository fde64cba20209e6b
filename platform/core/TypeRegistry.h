#pragma once
// Component types, their fields and their bindable methods, declared once beside each class:
//
//   class FinishPoint : public Component {
//   public:
//       Ref<SceneNode> Target;
//       float delay = 2;
//       void btn_Next();
//       static void Describe(TypeBuilder<FinishPoint>& t) {
//           t.Field("Target", &FinishPoint::Target);
//           t.Field("delay", &FinishPoint::delay);
//           t.Method("btn_Next", &FinishPoint::btn_Next);
//       }
//   };
//
// and registered by the app with TypeRegistry::Instance().Register<FinishPoint>("FinishPoint").
// The scene loader fills fields by name, binds scene events to methods, and delayed calls find
// methods by name here.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/SceneEvent.h"

namespace ws {

class Component;
class SceneNode;
struct TypeInfo;

enum class FieldKind {
    Bool, Int, Float, String, Vec3, Color, Enum, KeyCode, LayerMask, NodeRef, ComponentRef, Event, Sound, Image
};
const char* FieldKindName(FieldKind k);

using EnumValues = std::vector<std::pair<std::string, int>>;

// The values a scene may give an int field that sizes something (links, particles): past them the
// load is refused, long before the allocation would be a problem.
using IntLimit = std::pair<int, int>;

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    bool list = false;
    std::optional<IntLimit> limit;               // Int: lowest and highest value a scene may give
    std::optional<std::pair<float, float>> range;  // Float: lowest and highest value a scene may give
    bool contentPath = false;                    // String: a path under the content root (a model)
    size_t maxLength = 0;                        // a list: most elements a scene may give (0: the default)
    EnumValues enumValues;                       // Enum
    std::type_index refType = typeid(void);      // ComponentRef: the component type wanted
    // Element access: for a single field, index 0 is the field itself.
    std::function<void*(Component&, size_t)> element;
    std::function<size_t(Component&)> size;
    std::function<void(Component&, size_t)> resize;
    // Enum elements are read and written as ints.
    std::function<int(const void*)> getEnum;
    std::function<void(void*, int)> setEnum;
    // Reference elements.
    std::function<void(void*, Object*)> setRef;
    std::function<Object*(const void*)> getRef;
    std::function<void(void*, std::string_view)> nameRef;
    std::function<Component*(SceneNode&)> findComponent;  // ComponentRef: first of refType on a node
    // ComponentRef: whether a component of the given registered type can be stored here (the type is
    // refType or derives from it); answers without an instance, so loaders can check before building.
    std::function<bool(const TypeInfo&)> acceptsType;
};

enum class ArgKind { None, Int, Float, Bool, String };

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const EventArg&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<Component&(SceneNode&)> add;  // attaches a new instance to a node
    // Throws a null pointer of the registered type; FieldInfo::acceptsType catches it as its target
    // type, which tells derived-to-base compatibility without creating an instance.
    void (*throwNullPointer)() = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(std::string_view n) const;
    const MethodInfo* FindMethod(std::string_view n) const;
    // Gives every reference field of a fresh instance its name for missing-reference diagnostics.
    void NameReferences(Component& c) const;
};

namespace type_detail {
template <class X> struct IsRef : std::false_type {};
template <class X> struct IsRef<Ref<X>> : std::true_type { using Target = X; };
template <class X> struct IsVector : std::false_type {};
template <class X> struct IsVector<std::vector<X>> : std::true_type { using Element = X; };

template <class E>
constexpr FieldKind KindOf() {
    if constexpr (std::is_same_v<E, bool>) return FieldKind::Bool;
    else if constexpr (std::is_same_v<E, int>) return FieldKind::Int;
    else if constexpr (std::is_same_v<E, float>) return FieldKind::Float;
    else if constexpr (std::is_same_v<E, std::string>) return FieldKind::String;
    else if constexpr (std::is_same_v<E, Vec3>) return FieldKind::Vec3;
    else if constexpr (std::is_same_v<E, Color>) return FieldKind::Color;
    else if constexpr (std::is_same_v<E, KeyCode>) return FieldKind::KeyCode;
    else if constexpr (std::is_same_v<E, LayerMask>) return FieldKind::LayerMask;
    else if constexpr (std::is_same_v<E, SceneEvent>) return FieldKind::Event;
    else if constexpr (std::is_same_v<E, SoundClip>) return FieldKind::Sound;
    else if constexpr (std::is_same_v<E, ImageRef>) return FieldKind::Image;
    else if constexpr (std::is_enum_v<E>) return FieldKind::Enum;
    else if constexpr (IsRef<E>::value) {
        if constexpr (std::is_same_v<typename IsRef<E>::Target, SceneNode>) return FieldKind::NodeRef;
        else return FieldKind::ComponentRef;
    } else {
        static_assert(sizeof(E) == 0, "unsupported field type");
        return FieldKind::Int;
    }
}

template <class M>
ArgKind ArgKindOf() {
    using A = std::remove_cvref_t<M>;
    if constexpr (std::is_same_v<A, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<A, float>) return ArgKind::Float;
    else if constexpr (std::is_same_v<A, bool>) return ArgKind::Bool;
    else if constexpr (std::is_same_v<A, std::string>) return ArgKind::String;
    else { static_assert(sizeof(A) == 0, "unsupported method argument"); return ArgKind::None; }
}

template <class A>
A ArgAs(const EventArg& a) {
    using V = std::remove_cvref_t<A>;
    if (auto* v = std::get_if<V>(&a)) return *v;
    if constexpr (std::is_same_v<V, float>)
        if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    return V{};
}
}  // namespace type_detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M>
    TypeBuilder& Field(std::string name, M T::*member, EnumValues enumValues = {}) {
        FieldInfo f;
        f.name = std::move(name);
        if constexpr (type_detail::IsVector<M>::value) {
            using E = typename type_detail::IsVector<M>::Element;
            f.list = true;
            f.element = [member](Component& c, size_t i) -> void* { return &(static_cast<T&>(c).*member).at(i); };
            f.size = [member](Component& c) { return (static_cast<T&>(c).*member).size(); };
            f.resize = [member](Component& c, size_t n) { (static_cast<T&>(c).*member).resize(n); };
            Describe<E>(f, std::move(enumValues));
        } else {
            f.element = [member](Component& c, size_t) -> void* { return &(static_cast<T&>(c).*member); };
            f.size = [](Component&) { return size_t{1}; };
            f.resize = [](Component&, size_t) {};
            Describe<M>(f, std::move(enumValues));
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // Limits the int field described last to [lowest, highest] in scene files.
    TypeBuilder& Limit(int lowest, int highest) {
        info_.fields.back().limit = IntLimit{lowest, highest};
        return *this;
    }

    // Limits the float field described last to [lowest, highest] in scene files.
    TypeBuilder& Range(float lowest, float highest) {
        info_.fields.back().range = std::pair{lowest, highest};
        return *this;
    }

    // Marks the string field described last as a content path, checked as sounds and images are.
    TypeBuilder& ContentPath() {
        info_.fields.back().contentPath = true;
        return *this;
    }

    // Allows the list field described last up to `n` elements in scene files.
    TypeBuilder& MaxLength(size_t n) {
        info_.fields.back().maxLength = n;
        return *this;
    }

    TypeBuilder& Method(std::string name, void (T::*m)()) {
        info_.methods.push_back({std::move(name), ArgKind::None,
                                 [m](Component& c, const EventArg&) { (static_cast<T&>(c).*m)(); }});
        return *this;
    }
    template <class A>
    TypeBuilder& Method(std::string name, void (T::*m)(A)) {
        info_.methods.push_back({std::move(name), type_detail::ArgKindOf<A>(), [m](Component& c, const EventArg& a) {
                                     (static_cast<T&>(c).*m)(type_detail::ArgAs<A>(a));
                                 }});
        return *this;
    }

private:
    template <class E>
    static void Describe(FieldInfo& f, EnumValues enumValues) {
        f.kind = type_detail::KindOf<E>();
        if constexpr (std::is_enum_v<E>) {
            f.enumValues = std::move(enumValues);
            f.getEnum = [](const void* p) { return static_cast<int>(*static_cast<const E*>(p)); };
            f.setEnum = [](void* p, int v) { *static_cast<E*>(p) = static_cast<E>(v); };
        } else if constexpr (type_detail::IsRef<E>::value) {
            using Target = typename type_detail::IsRef<E>::Target;
            f.refType = typeid(Target);
            f.setRef = [](void* p, Object* o) { static_cast<E*>(p)->Reset(dynamic_cast<Target*>(o)); };
            f.getRef = [](const void* p) -> Object* { return static_cast<const E*>(p)->get(); };
            f.nameRef = [](void* p, std::string_view n) { static_cast<E*>(p)->SetFieldName(n); };
            if constexpr (!std::is_same_v<Target, SceneNode>) {
                f.findComponent = [](SceneNode& n) -> Component* { return FindOn<Target>(n); };
                f.acceptsType = [](const TypeInfo& t) {
                    if (!t.throwNullPointer) return false;
                    try {
                        t.throwNullPointer();
                    } catch (Target*) {
                        return true;
                    } catch (...) {
                        return false;
                    }
                    return false;
                };
            }
        }
    }
    template <class C>
    static Component* FindOn(SceneNode& n);

    TypeInfo& info_;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();

    template <class T>
    TypeInfo& Register(std::string name);

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    std::vector<const TypeInfo*> All() const;

private:
    TypeInfo& Insert(std::string name, std::type_index type);
    std::vector<std::unique_ptr<TypeInfo>> types_;
};

}  // namespace ws

#include "platform/core/SceneNode.h"

namespace ws {

template <class T>
template <class C>
Component* TypeBuilder<T>::FindOn(SceneNode& n) { return n.GetComponent<C>(); }

template <class T>
TypeInfo& TypeRegistry::Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    TypeInfo& info = Insert(std::move(name), typeid(T));
    if (info.add) return info;  // already registered
    info.add = [](SceneNode& n) -> Component& { return n.AddComponent<T>(); };
    info.throwNullPointer = [] { throw static_cast<T*>(nullptr); };
    if constexpr (requires(TypeBuilder<T>& b) { T::Describe(b); }) {
        TypeBuilder<T> b(info);
        T::Describe(b);
    }
    return info;
}

}  // namespace ws

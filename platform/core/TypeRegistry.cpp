/*
 * Holds the lookup side of the component type registry and the firing of scene events. Registering
 * a type inserts one TypeInfo, which is then found by name or by C++ type, and its fields and
 * methods are found by name. A scene event uses such method entries to call its bound components,
 * then calls the listeners added from code.
 */
#include "platform/core/TypeRegistry.h"

#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace ws {

const char* FieldKindName(FieldKind k) {
    switch (k) {
        case FieldKind::Bool: return "bool";
        case FieldKind::Int: return "int";
        case FieldKind::Float: return "float";
        case FieldKind::String: return "string";
        case FieldKind::Vec3: return "vector [x, y, z]";
        case FieldKind::Color: return "colour [r, g, b, a]";
        case FieldKind::Enum: return "enum name";
        case FieldKind::KeyCode: return "key code";
        case FieldKind::LayerMask: return "layer mask";
        case FieldKind::NodeRef: return "node path";
        case FieldKind::ComponentRef: return "component reference";
        case FieldKind::Event: return "event bindings";
        case FieldKind::Sound: return "sound path";
        case FieldKind::Image: return "image path";
    }
    return "?";
}

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
    for (auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

// Lists are skipped because element 0 need not exist: the list accessor uses at(), which throws on
// an empty vector. Fields that are not references have no nameRef.
void TypeInfo::NameReferences(Component& c) const {
    for (auto& f : fields) {
        if (!f.nameRef || f.list) continue;
        f.nameRef(f.element(c, 0), f.name);
    }
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry r;
    return r;
}

// A type registered again gets its existing entry back and the new name is ignored. Two types
// sharing a name are reported but both kept, and a lookup by name then finds the first.
TypeInfo& TypeRegistry::Insert(std::string name, std::type_index type) {
    for (auto& t : types_)
        if (t->type == type) return *t;
    for (auto& t : types_)
        if (t->name == name) Log::ProcessDiagf("component type name \"{}\" registered twice", name);
    // Each entry is allocated separately, so references and pointers to it stay valid as the list
    // grows.
    types_.push_back(std::make_unique<TypeInfo>());
    types_.back()->name = std::move(name);
    types_.back()->type = type;
    return *types_.back();
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    for (auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    for (auto& t : types_)
        if (t->type == type) return t.get();
    return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (auto& t : types_) out.push_back(t.get());
    return out;
}

void SceneEvent::AddBinding(EventBinding b) {
    // Remembers the world while the target is alive, so Invoke can still report there once the
    // target is gone.
    if (Component* t = b.target.get()) world_ = &t->world();
    bindings_.push_back(std::move(b));
}

// Runs the bindings in the order they were added, then the listeners.
void SceneEvent::Invoke() const {
    // Copies: a callback may rebind this event.
    auto bindings = bindings_;
    for (auto& b : bindings) {
        // Looked up just before each call, since an earlier callback may have destroyed this
        // target.
        Component* target = b.target.get();
        if (!target || !b.method) {
            Log::DiagIn(world_, fmt::format("event binding {}: its target is gone; skipped", b.description));
            continue;
        }
        RunGuarded(target, b.method->name, [&] { b.method->call(*target, b.arg); });
    }
    listeners_.RaiseWith([this](const std::function<void()>& l) {
        // Caught per listener, so one that hits a missing reference does not stop those after it;
        // other exceptions pass through.
        try {
            l();
        } catch (const MissingReference& e) {
            if (world_) world_->ReportMissing(nullptr, "event listener", e.field());
            else ReportMissingReference(nullptr, "event listener", e);
        }
    });
}

}  // namespace ws

#pragma once
// A list of callbacks bound by the scene author (component methods with an optional argument) and by
// code, invoked in order: scene bindings first, then code listeners. A binding whose target is gone is
// skipped with a diagnostic; one failing callback does not stop the others.
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Signal.h"

namespace ws {

class Component;
class World;
struct MethodInfo;

using EventArg = std::variant<std::monostate, int, float, bool, std::string>;

struct EventBinding {
    Ref<Component> target;
    const MethodInfo* method = nullptr;
    EventArg arg;
    std::string description;  // "Path/To/Node:Type.method", for diagnostics and inspection
};

class SceneEvent {
public:
    // A code listener; with an owner it is called only while the owner lives (platform/core/Signal.h).
    void AddListener(std::function<void()> f) { listeners_.Add(std::move(f)); }
    void AddListener(const Object& owner, std::function<void()> f) { listeners_.Subscribe(owner, std::move(f)); }
    void RemoveAllListeners() { listeners_.Clear(); }
    void AddBinding(EventBinding b);
    const std::vector<EventBinding>& bindings() const { return bindings_; }
    size_t size() const { return bindings_.size() + listeners_.size(); }
    void Invoke() const;

private:
    std::vector<EventBinding> bindings_;
    Signal<> listeners_;
    World* world_ = nullptr;  // the bound targets' world, whose log hears of a gone target
};

}  // namespace ws

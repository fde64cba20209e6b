#pragma once
// One world, one thread. World::Frame runs one frame in this order:
//   1. input (providers combined; key down/up valid for this frame only)
//   2. OnStart for components that became active and enabled since the last frame (creation order)
//   3. physics steps of fixedDeltaTime while the accumulator holds one: OnPhysicsStep calls, the
//      physics hook's step, then its contact reports; none while the time scale is 0 or a cover
//      is up (Covers.h)
//   4. OnFrame
//   5. timed routines, delayed calls and tweens advance by the scaled frame time
//   6. OnLateFrame
//   7. drawing hooks (world, UI canvas, then the immediate-mode pass with OnGui)
//   8. end of frame: destroy what was marked; then a requested scene load
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"

namespace ws {

class SceneNode;
class Component;
class World;
struct TypeInfo;

// A backend that takes part in the frame: physics, rendering, audio, the window.
class FrameHook {
public:
    virtual ~FrameHook() = default;
    virtual void BeginFrame(World&) {}          // step 1, before input is combined
    virtual void PhysicsStep(World&, float) {}  // step 3, after OnPhysicsStep calls; reports contacts
    virtual void AfterUpdate(World&) {}         // after step 6 (e.g. audio, particles)
    virtual void Draw(World&) {}                // step 7, before OnGui
    virtual void AfterGui(World&) {}            // step 7, after OnGui (present)
    virtual void NodeDestroyed(World&, SceneNode&) {}
    // The world is being freed (its nodes are gone already); a hook that outlives it must forget it.
    virtual void WorldDestroyed(World&) {}
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- nodes ----
    SceneNode& CreateNode(std::string name, SceneNode* parent = nullptr);
    // Marks for destruction at the end of the frame.
    void Destroy(SceneNode& node);
    void Destroy(Component& c);
    // Destroys now (only outside a frame, e.g. undoing a half-made scene).
    void DestroyImmediate(SceneNode& node);
    const std::vector<SceneNode*>& roots() const { return roots_; }
    // By name anywhere, or by path ("Canvas/Panel/Play"); active nodes only.
    SceneNode* Find(std::string_view nameOrPath) const;
    // As Find, including inactive nodes (for tools and scripted input).
    SceneNode* FindIncludingInactive(std::string_view nameOrPath) const;
    // First active, enabled component of a type (or of a type derived from it) across loaded scenes,
    // in load order. Only the components of the concrete types that are a T are visited: which types
    // those are is found once per type and kept.
    template <class T>
    T* FindFirst() const;
    template <class T>
    std::vector<T*> FindAll() const;

    // ---- scenes ----
    // A scene loader reads and checks a scene by name and returns the step that builds it, or an empty
    // function (after reporting why) when the scene cannot be loaded; a scene that fails to load
    // leaves the current one in place.
    using SceneBuild = std::function<bool(World&)>;
    using SceneLoader = std::function<SceneBuild(const std::string& name)>;
    void SetSceneLoader(SceneLoader loader) { loader_ = std::move(loader); }
    // Loads at the end of the current frame: every node not kept across scenes is unloaded first.
    void RequestSceneLoad(std::string name);
    // Loads now (start-up, tests); returns false when the loader refused.
    bool LoadSceneNow(const std::string& name);
    const std::string& currentScene() const { return currentScene_; }
    bool sceneLoadPending() const { return !pendingScene_.empty(); }
    // Id stamped on nodes created from now on; a new scene gets a new id.
    int BeginScene(std::string name);
    // While a load batch is open, attaching components and setting active flags run no callbacks;
    // closing it creates and enables, in creation order, everything that ended up active. Scene
    // loading uses this so that fields are filled before any component hears of its creation.
    void BeginLoadBatch();
    void EndLoadBatch();
    // A world that is only looked at, never played (a picture of a scene): from now on its
    // components come on and go off without any callback (no OnCreate, OnEnable, OnStart or
    // OnDisable), so building a scene into it starts nothing. Such a world is never run.
    void SetInert() { inert_ = true; }
    bool inert() const { return inert_; }
    bool loading() const { return batchDepth_ > 0; }

    // ---- the frame ----
    void Frame(float realDeltaTime);
    void RunFrames(int frames, float realDeltaTime = 1.0f / 60.0f);
    void RunSeconds(float seconds, float realDeltaTime = 1.0f / 60.0f);
    void Quit() { quit_ = true; }

    // ---- skipping a scene that plays by itself ----
    // An intro, or a scene that takes control away for a while, holds a SkippableScene for as long as
    // it runs. A skip plays what is left of every such scene out at once, at the end of the frame that
    // asked: whole frames of the same length, with the input held as it was, nothing drawn and no real
    // time passing,
    // until none runs (or a scene load is asked for). So the world ends exactly where watching would
    // have left it, and a recorded input's clock (real time) goes on from the moment of the skip.
    bool skippable() const { return skippable_ > 0; }
    void RequestSkip() { if (skippable_ > 0) skipRequested_ = true; }
    void BeginSkippable() { ++skippable_; }
    void EndSkippable() { if (skippable_ > 0) --skippable_; }
    bool quitRequested() const { return quit_; }

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    InputAxes& input() { return input_; }
    TweenService& tweens() { return tweens_; }
    // Content root, settings, sound switches and the world's own objects (Services.h).
    // (Not the backends: those are Service<S>() below.)
    Services& services() { return shared_; }
    const Services& services() const { return shared_; }

    void AddHook(FrameHook* hook);
    void RemoveHook(FrameHook* hook);
    // Backend services registered by type (physics world, renderer, audio, ads): one of each.
    template <class S>
    S* Service() const;
    template <class S>
    void SetService(S* s);

    // ---- used by components and nodes ----
    void AttachComponent(SceneNode& node, std::unique_ptr<Component> c, std::uint32_t mask, std::type_index type);
    RoutineId StartRoutine(Component& owner, TimedRoutine r);
    void StopRoutine(const Component& owner, RoutineId id);
    void StopRoutines(const Component& owner);
    void AddDelayedCall(Component& owner, std::string method, float delay, float rate);
    void CancelDelayedCalls(const Component& owner, std::string_view method);
    bool HasDelayedCall(const Component& owner, std::string_view method) const;
    void OnActivationChanged(SceneNode& node);
    void OnEnabledChanged(Component& c);
    void ReportMissing(const Component* where, std::string_view context, const std::string& field);
    long long componentCount() const { return static_cast<long long>(all_.size()); }
    // Calls a component callback behind the missing-reference boundary.
    template <class F>
    void Guarded(Component& c, std::string_view context, F&& f);

private:
    friend class SceneNode;
    struct Routine;
    struct DelayedCall;
    void RunStarts();
    void RunPhysics();
    void Simulate();  // the frame's steps 2 to 6
    void PlaySkippedScenesOut(float frameTime);
    template <class Fn>
    void Dispatch(std::vector<Component*>& list, std::string_view ctx, Fn&& fn);
    void AdvanceRoutines();
    void AdvanceDelayedCalls();
    void DestroyPending();
    void UnloadScene();
    void Activate(Component& c);
    void AddToLists(Component& c);
    SceneNode* FindIn(std::string_view nameOrPath, bool includeInactive) const;
    // The components of one concrete type, in creation order, and the kinds (types asked for by
    // FindFirst / FindAll) it has been found to be or not to be.
    struct Kind {
        std::vector<Component*> members;
        std::vector<std::pair<const std::type_info*, bool>> is;
    };
    template <class T>
    bool KindIs(Kind& k) const;
    template <class T>
    std::vector<Component*> MembersOf() const;

    Services shared_;
    int skippable_ = 0;  // before the routines: a routine's SkippableScene ends before this does
    bool skipRequested_ = false;
    TimeState time_;
    InputAxes input_;
    TweenService tweens_{*this};
    std::vector<std::unique_ptr<SceneNode>> nodes_;
    std::vector<SceneNode*> roots_;
    std::vector<Component*> all_;  // creation order
    mutable std::vector<std::unique_ptr<Kind>> kinds_;  // one per concrete type ever attached
    std::unordered_map<std::type_index, Kind*> kindOf_;
    unsigned long long nextOrder_ = 0;
    std::vector<Component*> frameList_, lateList_, physicsList_, guiList_, startQueue_;
    std::vector<std::unique_ptr<Routine>> routines_;
    std::vector<std::unique_ptr<DelayedCall>> delayed_;
    std::vector<SceneNode*> destroyNodes_;
    std::vector<Component*> destroyComponents_;
    std::vector<FrameHook*> hooks_;
    std::vector<std::pair<std::type_index, void*>> services_;
    std::set<std::pair<const void*, std::string>> reportedMissing_;
    SceneLoader loader_;
    std::string pendingScene_, currentScene_;
    int sceneId_ = 0;
    unsigned long long nextRoutine_ = 1;
    double physicsAccumulator_ = 0;
    bool quit_ = false;
    bool inert_ = false;
    int batchDepth_ = 0;
    int dispatchDepth_ = 0;  // > 0 while callback lists are being walked
    size_t batchStart_ = 0;
};

// Held by a scene that may be skipped (a local of its routine, so it ends with the routine however
// the routine ends).
class SkippableScene {
public:
    explicit SkippableScene(World& w) : world_(w) { world_.BeginSkippable(); }
    ~SkippableScene() { world_.EndSkippable(); }
    SkippableScene(const SkippableScene&) = delete;
    SkippableScene& operator=(const SkippableScene&) = delete;

private:
    World& world_;
};

}  // namespace ws

#include "platform/core/Component.h"
#include "platform/core/Guard.h"
#include "platform/core/SceneNode.h"

namespace ws {

template <class T>
bool World::KindIs(Kind& k) const {
    for (auto& [type, yes] : k.is)
        if (type == &typeid(T)) return yes;
    if (k.members.empty()) return false;  // nothing to ask; decided when one is attached again
    const bool yes = dynamic_cast<T*>(k.members.front()) != nullptr;
    k.is.emplace_back(&typeid(T), yes);
    return yes;
}

// The active, enabled components that are a T, in creation order.
template <class T>
std::vector<Component*> World::MembersOf() const {
    std::vector<Component*> out;
    int kinds = 0;
    for (auto& k : kinds_) {
        if (!KindIs<T>(*k)) continue;
        ++kinds;
        for (Component* c : k->members)
            if (c->IsActiveAndEnabled()) out.push_back(c);
    }
    if (kinds > 1) std::sort(out.begin(), out.end(), [](Component* a, Component* b) { return a->order_ < b->order_; });
    return out;
}

template <class T>
T* World::FindFirst() const {
    std::vector<Component*> found = MembersOf<T>();
    return found.empty() ? nullptr : dynamic_cast<T*>(found.front());
}

template <class T>
std::vector<T*> World::FindAll() const {
    std::vector<T*> out;
    for (Component* c : MembersOf<T>()) out.push_back(dynamic_cast<T*>(c));
    return out;
}

template <class S>
S* World::Service() const {
    for (auto& [t, p] : services_)
        if (t == std::type_index(typeid(S))) return static_cast<S*>(p);
    return nullptr;
}

template <class S>
void World::SetService(S* s) {
    for (auto& [t, p] : services_)
        if (t == std::type_index(typeid(S))) { p = s; return; }
    services_.emplace_back(typeid(S), s);
}

template <class F>
void World::Guarded(Component& c, std::string_view context, F&& f) {
    try {
        f();
    } catch (const MissingReference& e) {
        ReportMissing(&c, context, e.field());
    }
}

}  // namespace ws

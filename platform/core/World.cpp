// The world: its nodes and their components, scene loading, the frame in its fixed order, routines
// and delayed calls.
//   nodes ............................ creation, destruction at the frame's end, lookup by name/path
//   scenes ........................... loading (between frames), unloading, kept nodes
//   the frame ........................ input, updates, fixed steps and physics, late updates, tweens
//   routines and delayed calls ....... start, step on game time or frames, stop with their owner
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

namespace {
// Drives one world: nodes own their components, while the callback lists, start queue, routines
// and delayed calls hold plain pointers to them. Destroy therefore only marks, and DestroyPending
// runs the last callbacks, clears those pointers and then frees. A component passes from
// AttachComponent through Activate to the start queue, and joins the callback lists after its
// OnStart. Frame moves the clocks first and then runs Simulate, which PlaySkippedScenesOut shares.
// Due times are compared with kTimeEpsilon of slack, so a sum of frame times landing a hair short
// still counts as reached.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

struct World::Routine {
    TimedRoutine::Handle handle;
    Component* owner = nullptr;
    // Tells whether `owner` still exists; AdvanceRoutines tests it before the plain pointer is
    // used.
    std::weak_ptr<char> life;
    RoutineId id;
    bool dead = false;
    // True while the coroutine is executing. The sweep in AdvanceRoutines leaves such an entry
    // alone, because a coroutine may be destroyed only while suspended.
    bool running = false;
};

struct World::DelayedCall {
    Component* owner = nullptr;
    std::weak_ptr<char> life;
    std::string method;
    // Scaled game time at which the call is due, so it waits through pauses and covers.
    double at = 0;
    // Seconds between repeats; zero or less makes the call fire once.
    float rate = 0;
    bool dead = false;
};

double routine_detail::GameTime(const World* w) { return w ? w->time().time : 0.0; }
double routine_detail::RealTime(const World* w) { return w ? w->time().unscaledTime : 0.0; }
long long routine_detail::Frame(const World* w) { return w ? w->time().frameCount : 0; }

void ReportMissingReference(const Component* where, std::string_view context, const MissingReference& e) {
    if (where) where->world().ReportMissing(where, context, e.field());
    else Log::ProcessDiagf("missing reference {} ({})", e.field(), context);
}

World::World() = default;

World::~World() {
    // Coroutine frames are destroyed by hand, and before the nodes are freed, since their locals
    // may still refer to components.
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
    routines_.clear();
    // Components are freed with their nodes; no callbacks run while the world itself goes away.
    all_.clear();
    kinds_.clear();
    kindOf_.clear();
    nodes_.clear();
    // Walks a copy, so a hook that calls RemoveHook from WorldDestroyed does not disturb the loop.
    for (FrameHook* h : std::vector<FrameHook*>(hooks_)) h->WorldDestroyed(*this);
}

// ---------------------------------------------------------------- nodes

SceneNode& World::CreateNode(std::string name, SceneNode* parent) {
    auto node = std::unique_ptr<SceneNode>(new SceneNode(*this, std::move(name)));
    SceneNode& n = *node;
    // The node's own slot in nodes_, which lets DestroyPending free it without a search; it must
    // be kept in step whenever nodes_ is reordered.
    n.storageIndex_ = nodes_.size();
    // A child takes its parent's scene, so something created under a kept node belongs to that
    // node's scene and not to the current one.
    n.sceneId_ = parent ? parent->sceneId_ : sceneId_;
    nodes_.push_back(std::move(node));
    if (parent) {
        n.parent_ = parent;
        parent->children_.push_back(&n);
        n.activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        roots_.push_back(&n);
    }
    return n;
}

void World::AttachComponent(SceneNode& node, std::unique_ptr<Component> comp, std::uint32_t mask, std::type_index type) {
    Component& c = *comp;
    c.node_ = &node;
    c.mask_ = mask;
    // Null for a type that was not registered: its references then get no names here, and delayed
    // calls on it find no method.
    c.type_ = TypeRegistry::Instance().Find(type);
    if (c.type_) c.type_->NameReferences(c);
    node.components_.push_back(std::move(comp));
    c.order_ = nextOrder_++;
    all_.push_back(&c);
    Kind*& kind = kindOf_[std::type_index(typeid(c))];  // the object's own type, whatever it was made as
    // kindOf_ points into kinds_, which holds each Kind by unique_ptr so that its address survives
    // growth of the vector.
    if (!kind) kind = kinds_.emplace_back(std::make_unique<Kind>()).get();
    kind->members.push_back(&c);
    // Inside a load batch activation waits for EndLoadBatch, when the other components of the
    // batch exist too.
    if (batchDepth_ == 0 && node.activeInHierarchy_) Activate(c);
}

// Brings a component to life as far as its state allows: OnCreate once, OnEnable on each change to
// live, then a place in the start queue if OnStart has not run. Calling it again on a live
// component does nothing.
void World::Activate(Component& c) {
    if (c.destroyed_) return;
    // An inert world keeps the live flag but runs no callbacks and queues no start, so its
    // components never reach the callback lists by this path.
    if (inert_) {
        c.live_ = c.enabled_;
        return;
    }
    if (!c.created_) {
        c.created_ = true;
        Guarded(c, "OnCreate", [&] { c.OnCreate(); });
        // OnCreate may have destroyed the component or switched its node off; enabling it now
        // would be wrong.
        if (c.destroyed_ || !c.node_->activeInHierarchy_) return;
    }
    if (c.enabled_ && !c.live_) {
        // Set before the callback: if OnEnable disables its own component, OnEnabledChanged sees
        // it live, runs OnDisable and clears the flag, and the test below then skips the queue.
        c.live_ = true;
        Guarded(c, "OnEnable", [&] { c.OnEnable(); });
        // startQueued_ keeps a component that is switched off and on again before the next
        // RunStarts from entering the queue twice.
        if (!c.started_ && !c.startQueued_ && c.live_) {
            c.startQueued_ = true;
            startQueue_.push_back(&c);
        }
    }
}

// Expects activeInHierarchy_ to hold the new state already. Deactivation ends the components'
// routines but does not touch their delayed calls.
void World::OnActivationChanged(SceneNode& node) {
    if (batchDepth_ > 0) return;
    const bool active = node.activeInHierarchy_;
    // Index loop: a callback may add components to this node.
    for (size_t i = 0; i < node.components_.size(); ++i) {
        Component& c = *node.components_[i];
        if (c.destroyed_) continue;
        if (node.activeInHierarchy_) {
            Activate(c);
        } else {
            StopRoutines(c);
            if (c.live_) {
                c.live_ = false;
                if (!inert_) Guarded(c, "OnDisable", [&] { c.OnDisable(); });
            }
        }
        if (node.activeInHierarchy_ != active) break;  // a callback flipped it; that call took over
    }
}

// Unlike deactivating the node, disabling a component leaves its routines running.
void World::OnEnabledChanged(Component& c) {
    if (batchDepth_ > 0 || c.destroyed_ || !c.node_->activeInHierarchy_) return;
    if (c.enabled_) {
        Activate(c);
    } else if (c.live_) {
        c.live_ = false;
        if (!inert_) Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

void World::BeginLoadBatch() {
    // Batches nest, and only the outermost one records where its components begin in all_.
    if (batchDepth_++ == 0) batchStart_ = all_.size();
}

void World::EndLoadBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    size_t end = all_.size();
    // Copied because callbacks may add components and so reallocate all_. Those newcomers activate
    // at once, as the depth is zero again; the std::min covers an all_ that shrank during the
    // batch.
    std::vector<Component*> batch(all_.begin() + static_cast<long>(std::min(batchStart_, end)), all_.end());
    for (Component* c : batch)
        if (!c->destroyed_ && c->node_->activeInHierarchy_) Activate(*c);
}

// Marks the whole subtree and stops its frame callbacks at once. Children are queued before their
// parent, so their OnDestroy runs first; a subtree destroyed earlier is skipped and not queued
// twice.
void World::Destroy(SceneNode& node) {
    if (node.destroyed_) return;
    node.destroyed_ = true;
    for (auto& c : node.components_) c->live_ = false;
    for (SceneNode* ch : node.children_) Destroy(*ch);
    destroyNodes_.push_back(&node);
}

void World::Destroy(Component& c) {
    if (c.destroyed_) return;
    c.destroyed_ = true;
    destroyComponents_.push_back(&c);
    // It no longer receives frame callbacks; OnDisable and OnDestroy run at the end of the frame.
    c.live_ = false;
}

void World::DestroyImmediate(SceneNode& node) {
    Destroy(node);
    // Never free while callback lists are being walked; then it happens at the end of the frame.
    if (dispatchDepth_ == 0) DestroyPending();
}

// Repeats until both lists stay empty, because OnDisable and OnDestroy may destroy more objects.
// The lists are moved out first, so such additions land in fresh ones and form the next round.
void World::DestroyPending() {
    while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
        auto nodes = std::move(destroyNodes_);
        auto comps = std::move(destroyComponents_);
        destroyNodes_.clear();
        destroyComponents_.clear();
        std::unordered_set<Component*> dying(comps.begin(), comps.end());
        for (SceneNode* n : nodes)
            for (auto& c : n->components_) {
                c->destroyed_ = true;
                // A component destroyed by itself and also through its node is listed once, so it
                // gets its callbacks once.
                if (dying.insert(c.get()).second) comps.push_back(c.get());
            }
        // Callbacks first, while everything is still whole.
        for (Component* c : comps) {
            StopRoutines(*c);
            // One whose OnCreate never ran gets neither OnDisable nor OnDestroy.
            if (!c->created_) continue;
            // Destroy has already cleared live_, so enabled and active together tell whether
            // OnDisable is due.
            if (c->enabled_ && c->node_->activeInHierarchy_) Guarded(*c, "OnDisable", [&] { c->OnDisable(); });
            Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
        }
        for (SceneNode* n : nodes)
            for (FrameHook* h : hooks_) h->NodeDestroyed(*this, *n);

        // Every list of plain pointers must be purged here, before the frees below; a new list of
        // components needs its own line.
        auto gone = [&](Component* c) { return dying.count(c) != 0; };
        std::erase_if(all_, gone);
        for (auto& k : kinds_) std::erase_if(k->members, gone);
        std::erase_if(frameList_, gone);
        std::erase_if(lateList_, gone);
        std::erase_if(physicsList_, gone);
        std::erase_if(guiList_, gone);
        std::erase_if(startQueue_, gone);
        for (auto& d : delayed_)
            if (dying.count(d->owner)) d->dead = true;

        std::unordered_set<SceneNode*> dyingNodes(nodes.begin(), nodes.end());
        // Components destroyed on their own (their node lives on).
        for (Component* c : comps) {
            SceneNode* n = c->node_;
            // These are freed along with their node.
            if (dyingNodes.count(n)) continue;
            std::erase_if(n->components_, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        // Unlink the topmost dying nodes, then free every dying node.
        for (SceneNode* n : nodes) {
            // Only the top of a dying subtree hangs on something that survives. This reads
            // parents, so it must finish before any node is freed.
            if (n->parent_ && dyingNodes.count(n->parent_)) continue;
            if (n->parent_) std::erase(n->parent_->children_, n);
            else std::erase(roots_, n);
        }
        for (SceneNode* n : nodes) {
            size_t i = n->storageIndex_;
            // Fills the gap with the last node: of five nodes, freeing slot 1 moves the one from
            // slot 4 there and sets its index to 1. The order of nodes_ therefore means nothing.
            if (i + 1 != nodes_.size()) {
                std::swap(nodes_[i], nodes_.back());
                nodes_[i]->storageIndex_ = i;
            }
            nodes_.pop_back();
        }
    }
}

SceneNode* World::FindIn(std::string_view nameOrPath, bool includeInactive) const {
    if (nameOrPath.empty()) return nullptr;
    auto visible = [&](const SceneNode* n) { return !n->destroyed_ && (includeInactive || n->activeInHierarchy_); };
    // With a slash the first segment must name a root, so a leading slash matches only a root with
    // an empty name.
    if (nameOrPath.find('/') != std::string_view::npos) {
        size_t slash = nameOrPath.find('/');
        std::string_view first = nameOrPath.substr(0, slash), rest = nameOrPath.substr(slash + 1);
        for (SceneNode* r : roots_) {
            if (!visible(r) || r->name_ != first) continue;
            SceneNode* cur = r;
            std::string_view path = rest;
            // For "Level/Gate/Lock" this goes from root Level to its first visible child Gate,
            // then to Lock. A second Gate under the same root is not tried, but another root
            // called Level is. A trailing slash changes nothing.
            while (cur && !path.empty()) {
                size_t s = path.find('/');
                std::string_view seg = path.substr(0, s);
                SceneNode* next = nullptr;
                for (SceneNode* ch : cur->children_)
                    if (visible(ch) && ch->name_ == seg) { next = ch; break; }
                cur = next;
                path = s == std::string_view::npos ? std::string_view{} : path.substr(s + 1);
            }
            if (cur) return cur;
        }
        return nullptr;
    }
    // By name: depth first through the roots in order.
    std::vector<SceneNode*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        SceneNode* n = stack.back();
        stack.pop_back();
        // A hidden node's children are not pushed, so its whole subtree is left out.
        if (!visible(n)) continue;
        if (n->name_ == nameOrPath) return n;
        // Pushed in reverse so that the first child is popped first.
        for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

SceneNode* World::Find(std::string_view p) const { return FindIn(p, false); }
SceneNode* World::FindIncludingInactive(std::string_view p) const { return FindIn(p, true); }

// ---------------------------------------------------------------- scenes

int World::BeginScene(std::string name) {
    currentScene_ = std::move(name);
    return ++sceneId_;
}

// A later request in the same frame replaces an earlier one, and an empty name means no request.
void World::RequestSceneLoad(std::string name) { pendingScene_ = std::move(name); }

bool World::LoadSceneNow(const std::string& name) {
    if (!loader_) {
        shared_.log().Diagf("cannot load scene \"{}\": no scene loader is installed", name);
        return false;
    }
    // The loader runs while the old scene still stands, so a scene that cannot be loaded leaves
    // the current one untouched. Once `build` runs, the old scene is gone whatever it returns.
    SceneBuild build = loader_(name);
    if (!build) return false;
    UnloadScene();
    // A scene starts on a fresh fixed-step clock, so it plays the same however it was reached.
    physicsAccumulator_ = 0;
    return build(*this);
}

// keep_ is read on roots only, so it spares a whole tree or nothing. This frees at once without
// looking at dispatchDepth_, so call it only between frames.
void World::UnloadScene() {
    std::vector<SceneNode*> doomed;
    for (SceneNode* r : roots_)
        if (!r->keep_) doomed.push_back(r);
    for (SceneNode* r : doomed) Destroy(*r);
    DestroyPending();
}

// ---------------------------------------------------------------- the frame

void World::AddHook(FrameHook* hook) { hooks_.push_back(hook); }
void World::RemoveHook(FrameHook* hook) { std::erase(hooks_, hook); }

// Reached once per component, after OnStart. A disabled component stays in the lists and Dispatch
// passes over it.
void World::AddToLists(Component& c) {
    if (c.mask_ & kOnFrame) frameList_.push_back(&c);
    if (c.mask_ & kOnLateFrame) lateList_.push_back(&c);
    if (c.mask_ & kOnPhysicsStep) physicsList_.push_back(&c);
    if (c.mask_ & kOnGui) guiList_.push_back(&c);
}

void World::RunStarts() {
    // Components enabled by another's OnStart start in this same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        c->startQueued_ = false;
        // Disabled while waiting: the cleared startQueued_ lets Activate queue it anew.
        if (!c->live_ || c->started_) continue;  // queued again when it is next enabled
        c->started_ = true;
        Guarded(*c, "OnStart", [&] { c->OnStart(); });
        AddToLists(*c);
    }
    startQueue_.clear();
}

// Calls `fn` on the live components in list order. A missing reference ends only that component's
// callback, while other exceptions pass through. Entries are read by index because a callback may
// grow the list, and a raised dispatchDepth_ keeps DestroyPending from shrinking it.
template <class Fn>
void World::Dispatch(std::vector<Component*>& list, std::string_view ctx, Fn&& fn) {
    // Components joining during the pass are visited from the next pass on.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c->live_) continue;
        try {
            fn(c);
        } catch (const MissingReference& e) {
            ReportMissing(c, ctx, e.field());
        }
    }
}

void World::RunPhysics() {
    if (time_.timeScale <= 0 || time_.covered) return;
    // Leftover time carries over: 0.05 s with a 0.02 s step gives two steps and leaves 0.01 for
    // the next frame.
    physicsAccumulator_ += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    // Never more simulated time in one frame than the maximum frame time.
    const int maxSteps = std::max(1, static_cast<int>(std::ceil(time_.maximumDeltaTime / step - 1e-6)));
    int steps = 0;
    const float frameDt = time_.deltaTime;
    while (physicsAccumulator_ + kTimeEpsilon >= step && steps < maxSteps) {
        physicsAccumulator_ -= step;
        ++steps;
        time_.inPhysicsStep = true;
        // Code reading deltaTime inside a step gets the step's length; the frame's value is put
        // back after each step.
        time_.deltaTime = time_.fixedDeltaTime;
        time_.fixedTime += step;
        Dispatch(physicsList_, "OnPhysicsStep", [](Component* c) { c->OnPhysicsStep(); });
        for (FrameHook* h : hooks_) h->PhysicsStep(*this, time_.fixedDeltaTime);
        time_.inPhysicsStep = false;
        time_.deltaTime = frameDt;
    }
    // Drops the backlog once the cap is hit. At time scale 2 a longest frame brings 0.667 s, 17
    // steps use 0.34, and the rest would otherwise burden the following frames.
    if (steps == maxSteps && physicsAccumulator_ > step) physicsAccumulator_ = 0;
}

void World::Frame(float realDt) {
    // A negative frame time counts as zero.
    float dt = std::clamp(realDt, 0.0f, time_.maximumDeltaTime);
    time_.unscaledDeltaTime = dt;
    // Under a cover the level stands still; the game's own time scale is kept for when it goes.
    time_.covered = shared_.covers().up();
    time_.deltaTime = time_.covered ? 0.0f : dt * std::max(0.0f, time_.timeScale);
    // Moves a fifth of the way to the new value each frame: from 0.020 toward 0.010 gives 0.018.
    time_.smoothDeltaTime += (time_.deltaTime - time_.smoothDeltaTime) * 0.2f;
    time_.time += time_.deltaTime;
    time_.unscaledTime += dt;
    ++time_.frameCount;

    ++dispatchDepth_;  // the whole frame up to its end: nothing is freed mid-frame
    for (FrameHook* h : hooks_) h->BeginFrame(*this);
    input_.BeginFrame();
    Simulate();
    for (FrameHook* h : hooks_) h->Draw(*this);
    Dispatch(guiList_, "OnGui", [](Component* c) { c->OnGui(); });
    for (FrameHook* h : hooks_) h->AfterGui(*this);
    --dispatchDepth_;

    DestroyPending();
    if (skipRequested_) PlaySkippedScenesOut(dt);
    if (!pendingScene_.empty()) {
        // Taken out before loading, so a scene requested while this one is being built is kept and
        // loaded at the end of the next frame.
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        LoadSceneNow(name);
    }
}

// Starts come first so that OnStart precedes a component's first step or update. Tweens advance
// before the late updates, which therefore see the nodes where this frame leaves them.
void World::Simulate() {
    RunStarts();
    RunPhysics();
    Dispatch(frameList_, "OnFrame", [](Component* c) { c->OnFrame(); });
    AdvanceRoutines();
    AdvanceDelayedCalls();
    tweens_.Advance(time_.deltaTime);
    Dispatch(lateList_, "OnLateFrame", [](Component* c) { c->OnLateFrame(); });
    for (FrameHook* h : hooks_) h->AfterUpdate(*this);
}

// Simulates frame after frame without drawing or OnGui until nothing is skippable, a scene is
// requested or the world quits. The unscaled clock is not moved, so routines waiting on it gain
// nothing here.
void World::PlaySkippedScenesOut(float frameTime) {
    skipRequested_ = false;
    // No scene that plays by itself lasts a minute; a scene that never ends its hold stops here.
    constexpr float kLongestScene = 60;
    // A frame time of 1/60 allows about 3600 frames; the floor of 1e-3 avoids dividing by zero and
    // caps the count near 60000.
    const long long frames = static_cast<long long>(kLongestScene / std::max(frameTime, 1e-3f));
    for (long long i = 0; i < frames && skippable() && pendingScene_.empty() && !quit_; ++i) {
        // Read anew on each pass, since the simulated frame may itself pause the game or raise a
        // cover.
        if (time_.timeScale <= 0 || shared_.covers().up()) break;  // the level stands still now
        time_.covered = false;
        time_.deltaTime = frameTime * time_.timeScale;
        time_.smoothDeltaTime += (time_.deltaTime - time_.smoothDeltaTime) * 0.2f;
        time_.time += time_.deltaTime;
        ++time_.frameCount;
        ++dispatchDepth_;
        input_.BeginQuietFrame();
        Simulate();
        --dispatchDepth_;
        DestroyPending();
    }
}

void World::RunFrames(int frames, float dt) {
    for (int i = 0; i < frames && !quit_; ++i) Frame(dt);
}

void World::RunSeconds(float seconds, float dt) {
    // `dt` must be above zero. The slack keeps a quotient such as 50.00001 at 50 frames instead of
    // 51.
    int frames = static_cast<int>(std::ceil(seconds / dt - 1e-4));
    RunFrames(frames, dt);
}

// ---------------------------------------------------------------- routines and delayed calls

namespace {
// Resumes a routine once; a missing reference ends it with a diagnostic. Returns true when it is over.
bool Step(World& w, Component* owner, TimedRoutine::Handle h) {
    h.resume();
    auto& st = h.promise().state;
    if (st.error) {
        // Cleared before the rethrow. Only MissingReference is caught here; another exception goes
        // on to the caller.
        auto err = std::exchange(st.error, nullptr);
        try {
            std::rethrow_exception(err);
        } catch (const MissingReference& e) {
            w.ReportMissing(owner, "routine", e.field());
        }
        return true;
    }
    return h.done();
}
}  // namespace

// Runs the routine up to its first wait before returning, so that part of the body executes before
// the caller has the id. An empty id means nothing was started.
RoutineId World::StartRoutine(Component& owner, TimedRoutine r) {
    // From here the handle is this world's to destroy, either on refusal below or in the sweep of
    // AdvanceRoutines.
    auto h = r.Release();
    if (!h) return {};
    if (owner.destroyed_ || !owner.node_->activeInHierarchy_) {
        shared_.log().Diagf("routine not started: {} on '{}' is not active", owner.TypeName(), owner.node_->Path());
        h.destroy();
        return {};
    }
    auto rt = std::make_unique<Routine>();
    rt->handle = h;
    rt->owner = &owner;
    rt->life = owner.LifeToken();
    rt->id = RoutineId{nextRoutine_++};
    // The body may start further routines and reallocate routines_; the Routine itself stays where
    // it is.
    Routine* raw = rt.get();
    routines_.push_back(std::move(rt));
    h.promise().state.started = true;
    h.promise().state.world = this;
    raw->running = true;
    bool over = Step(*this, &owner, h);
    raw->running = false;
    // Only marked, because this may be called from within the loop of AdvanceRoutines, which
    // indexes routines_.
    if (over) raw->dead = true;
    return raw->id;
}

// Takes effect at the next sweep, so a routine may stop itself and still run on to its next wait.
// An id given with another owner matches nothing.
void World::StopRoutine(const Component& owner, RoutineId id) {
    for (auto& r : routines_)
        if (r->owner == &owner && r->id == id) r->dead = true;
}

void World::StopRoutines(const Component& owner) {
    for (auto& r : routines_)
        if (r->owner == &owner) r->dead = true;
}

void World::AdvanceRoutines() {
    // Routines started during this pass have already run their first part and wait for the next
    // frame.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        Routine* r = routines_[i].get();
        if (r->dead) continue;
        if (r->life.expired()) { r->dead = true; continue; }
        auto& st = r->handle.promise().state;
        const double now = st.unscaled ? time_.unscaledTime : time_.time;
        // Both the frame number and the clock must be reached; a routine due at 2.0 resumes at
        // 1.9999995.
        if (time_.frameCount < st.resumeFrame || now + kTimeEpsilon < st.resumeAt) continue;
        r->running = true;
        bool over = Step(*this, r->owner, r->handle);
        r->running = false;
        if (over) r->dead = true;
    }
    std::erase_if(routines_, [](const std::unique_ptr<Routine>& r) {
        if (!r->dead || r->running) return false;
        r->handle.destroy();
        return true;
    });
}

void World::AddDelayedCall(Component& owner, std::string method, float delay, float rate) {
    auto d = std::make_unique<DelayedCall>();
    d->owner = &owner;
    d->life = owner.LifeToken();
    d->method = std::move(method);
    // A negative delay counts as zero. Even then the method is not called from here but by a later
    // pass of AdvanceDelayedCalls, which looks its name up at that time.
    d->at = time_.time + std::max(0.0f, delay);
    d->rate = rate;
    delayed_.push_back(std::move(d));
}

// An empty name cancels all of the owner's calls.
void World::CancelDelayedCalls(const Component& owner, std::string_view method) {
    for (auto& d : delayed_)
        if (d->owner == &owner && (method.empty() || d->method == method)) d->dead = true;
}

bool World::HasDelayedCall(const Component& owner, std::string_view method) const {
    for (auto& d : delayed_)
        if (!d->dead && d->owner == &owner && (method.empty() || d->method == method)) return true;
    return false;
}

void World::AdvanceDelayedCalls() {
    // Calls added by a handler wait for the next pass, even with no delay.
    const size_t n = delayed_.size();
    for (size_t i = 0; i < n; ++i) {
        DelayedCall* d = delayed_[i].get();
        if (d->dead) continue;
        if (d->life.expired()) { d->dead = true; continue; }
        if (time_.time + kTimeEpsilon < d->at) continue;
        Component* owner = d->owner;
        const MethodInfo* m = owner->type_ ? owner->type_->FindMethod(d->method) : nullptr;
        if (!m) {
            shared_.log().Diagf("delayed call: {} on '{}' has no method \"{}\"", owner->TypeName(), owner->node_->Path(), d->method);
            d->dead = true;
            continue;
        }
        // Settled before the call, so a handler can cancel its own repeats or schedule itself
        // again. The next time counts from the due time: due at 1.0 with rate 0.5 but run at 1.01,
        // it is next due at 1.5. A late call catches up by one repeat per frame.
        if (d->rate > 0) d->at += d->rate;
        else d->dead = true;
        Guarded(*owner, d->method, [&] { m->call(*owner, EventArg{}); });
    }
    std::erase_if(delayed_, [](const std::unique_ptr<DelayedCall>& d) { return d->dead; });
}

void World::ReportMissing(const Component* where, std::string_view context, const std::string& field) {
    // Reports each pair of component and field once, whatever the context, so a handler failing
    // every frame does not flood the log.
    if (!reportedMissing_.insert({where, field}).second) return;
    if (where)
        shared_.log().Diagf("missing reference: {}.{} on '{}' ({}); the handler stopped there", where->TypeName(), field,
                   where->node().Path(), context);
    else
        shared_.log().Diagf("missing reference: {} ({}); the handler stopped there", field, context);
}

}  // namespace ws

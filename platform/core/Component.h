#pragma once
// The base of every behaviour attached to a scene node. The engine calls the On... callbacks at the
// moments of the frame (see World.h); a subclass overrides only what it needs and is visited only for
// the callbacks it overrides.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace ws {

class SceneNode;
class World;
class ContactVolume;
class InputAxes;
class TweenService;
class Services;
class Log;
struct TimeState;
struct TypeInfo;
struct Contact;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneNode& node() const { return *node_; }
    World& world() const;
    const TypeInfo* typeInfo() const { return type_; }
    // The registered type name, or "Component" for a type that was never registered.
    std::string_view TypeName() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, on a node that is active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const { return live_; }

    // ---- callbacks ----
    virtual void OnCreate() {}      // the node exists active (or first becomes active)
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}       // before its first frame
    virtual void OnFrame() {}       // every frame
    virtual void OnLateFrame() {}   // every frame, after all per-frame updates
    virtual void OnPhysicsStep() {} // every fixed physics step
    virtual void OnGui() {}         // each immediate-mode GUI pass
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(ContactVolume& other) { (void)other; }
    virtual void OnTriggerStay(ContactVolume& other) { (void)other; }
    virtual void OnTriggerExit(ContactVolume& other) { (void)other; }
    virtual void OnContactEnter(const Contact& contact) { (void)contact; }
    virtual void OnParticleHit(SceneNode& other) { (void)other; }

    // ---- timed routines ----
    RoutineId StartRoutine(TimedRoutine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // ---- delayed calls of a registered method by name, in game time ----
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;

    // ---- shortcuts ----
    const TimeState& time() const;
    InputAxes& input() const;
    TweenService& tweens() const;
    // The world's content root, settings, sound switches and own objects.
    Services& services() const;
    // The world's log (game lines and diagnostics).
    Log& log() const;
    template <class T> T* GetComponent() const;

    std::uint32_t callbackMask() const { return mask_; }
    bool Wants(std::uint32_t bit) const { return (mask_ & bit) != 0; }

private:
    friend class World;
    friend class SceneNode;
    SceneNode* node_ = nullptr;
    const TypeInfo* type_ = nullptr;
    std::uint32_t mask_ = 0;
    bool enabled_ = true;
    bool live_ = false;         // active and enabled, cached for dispatch
    bool created_ = false;      // OnCreate has run
    bool started_ = false;      // OnStart has run
    bool startQueued_ = false;
    bool destroyed_ = false;    // marked for destruction at the end of the frame
    unsigned long long order_ = 0;  // creation order in its world
};

// What the other party of a solid contact was.
struct Contact {
    SceneNode* other = nullptr;          // the other volume's body node (or its own node)
    ContactVolume* otherVolume = nullptr;
    ContactVolume* thisVolume = nullptr;
    float impulse = 0;
};

}  // namespace ws

#include "platform/core/SceneNode.h"

namespace ws {
template <class T>
T* Component::GetComponent() const { return node_->GetComponent<T>(); }
}  // namespace ws

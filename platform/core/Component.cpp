/*
 * Forwards a component's requests to the world of its node, passing the component itself as the
 * owner of routines and delayed calls. The path to the world runs through node_, so these calls
 * need a component that is already attached.
 */
#include "platform/core/Component.h"

#include "platform/core/TypeRegistry.h"

namespace ws {

Component::~Component() = default;

World& Component::world() const { return node_->world(); }

std::string_view Component::TypeName() const { return type_ ? std::string_view(type_->name) : "Component"; }

// Works before the component has a node: the flag is just stored. It is set before the world is
// told, so the world sees the new value. A destroyed component keeps its state.
void Component::SetEnabled(bool on) {
    if (enabled_ == on || destroyed_) return;
    enabled_ = on;
    if (node_) world().OnEnabledChanged(*this);
}

RoutineId Component::StartRoutine(TimedRoutine r) { return world().StartRoutine(*this, std::move(r)); }
void Component::StopRoutine(RoutineId id) { world().StopRoutine(*this, id); }
void Component::StopAllRoutines() { world().StopRoutines(*this); }

// A repeat rate of 0 marks a single call; InvokeRepeating passes its own rate instead.
void Component::Invoke(std::string_view method, float delay) {
    world().AddDelayedCall(*this, std::string(method), delay, 0);
}
void Component::InvokeRepeating(std::string_view method, float delay, float rate) {
    world().AddDelayedCall(*this, std::string(method), delay, rate);
}
void Component::CancelInvoke() { world().CancelDelayedCalls(*this, {}); }
void Component::CancelInvoke(std::string_view method) { world().CancelDelayedCalls(*this, method); }
bool Component::IsInvoking(std::string_view method) const { return world().HasDelayedCall(*this, method); }

const TimeState& Component::time() const { return world().time(); }
InputAxes& Component::input() const { return world().input(); }
TweenService& Component::tweens() const { return world().tweens(); }
Services& Component::services() const { return world().services(); }
Log& Component::log() const { return world().services().log(); }

}  // namespace ws

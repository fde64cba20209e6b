#pragma once
// A small animation state machine on a node: named bool parameters, states that play keyframed tracks
// on the node and its descendants, and transitions taken when parameters hold given values.
//
// Each frame (scaled game time, so it stands still at time scale 0): the first transition whose
// source matches the current state ("" = any state), whose conditions all hold and (when atEnd is set)
// whose source state has played to its end switches to its target state, unless the machine is
// already in that target; then the state's clock advances and every track writes its value.
// Play(name) switches at once. A state that does not loop holds its last frame.
//
// Tracks: position, rotation (Euler degrees), scale (all local), active (on from a key value of 1,
// off from 0, stepped) and alpha (the target's UiGroup alpha, else its UiImage / UiText colour alpha).
// Values between keys are linear; before the first key a track holds the first value.
//
// Scene files give the data inline in the component entry, under "animation" (docs/scene-format.md).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

enum class AnimProperty { Position, Rotation, Scale, Active, Alpha };

struct AnimKey {
    float time = 0;
    Vec3 value{};  // active and alpha use x
};

struct AnimTrack {
    std::string path;  // relative to the driver's node; "" is the node itself
    AnimProperty property = AnimProperty::Position;
    std::vector<AnimKey> keys;  // sorted by time
};

struct AnimState {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimTrack> tracks;
};

struct AnimCondition {
    std::string parameter;
    bool value = true;
};

struct AnimTransition {
    std::string from;  // "" = from any state
    std::string to;
    std::vector<AnimCondition> conditions;
    bool atEnd = false;  // only once `from` has played to its end
};

struct AnimationData {
    std::vector<std::pair<std::string, bool>> parameters;  // names and initial values
    std::string defaultState;                              // "" = the first state
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;

    const AnimState* FindState(std::string_view name) const;
    // An empty string when the data is consistent, else what is wrong (names that are not defined).
    std::string Check() const;
};

class AnimationDriver : public Component {
public:
    float speed = 1;

    void SetData(std::shared_ptr<const AnimationData> data);
    const AnimationData* data() const { return data_.get(); }

    void SetBool(std::string_view parameter, bool value);
    bool GetBool(std::string_view parameter) const;
    bool HasParameter(std::string_view parameter) const;
    // Switches to a state now and shows its first frame; an unknown name is a diagnostic.
    void Play(std::string_view state);
    const std::string& currentState() const { return state_ ? state_->name : empty_; }
    float stateTime() const { return t_; }
    bool stateFinished() const;

    void OnCreate() override;
    void OnFrame() override;

    static void Describe(TypeBuilder<AnimationDriver>& t) {
        t.Field("speed", &AnimationDriver::speed);
        t.Method("Play", &AnimationDriver::PlayByName);
        t.Method("SetTrue", &AnimationDriver::SetTrue);
        t.Method("SetFalse", &AnimationDriver::SetFalse);
    }

private:
    void PlayByName(std::string s) { Play(s); }
    void SetTrue(std::string p) { SetBool(p, true); }
    void SetFalse(std::string p) { SetBool(p, false); }
    void Enter(const AnimState* s);
    void Apply();
    void Resolve();
    int ParamIndex(std::string_view p) const;

    std::shared_ptr<const AnimationData> data_;
    std::vector<bool> values_;
    const AnimState* state_ = nullptr;
    float t_ = 0;
    std::vector<std::vector<Ref<SceneNode>>> targets_;  // per state, per track
    bool resolved_ = false;
    bool ready_ = false;
    std::string empty_;
};

}  // namespace ws

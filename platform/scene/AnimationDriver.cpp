/*
 * Runs a keyframe state machine that writes to scene nodes. SetData, OnCreate, Play and a taken
 * transition all switch through Enter, which rewinds the clock and shows the first frame; OnFrame
 * then tests transitions, advances the clock and applies again. Apply turns the current state into
 * an index into targets_, samples each track and writes the result to its node. state_ points into
 * data_, while values_ and targets_ run parallel to its parameters and states, so SetData resets
 * them together.
 */
#include "platform/scene/AnimationDriver.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Fadable.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/core/World.h"

namespace ws {

const AnimState* AnimationData::FindState(std::string_view name) const {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

// Stops at the first undefined name. An empty `from` passes because it means any state; key order
// and state lengths are not examined.
std::string AnimationData::Check() const {
    auto hasParam = [&](const std::string& p) {
        return std::any_of(parameters.begin(), parameters.end(), [&](auto& q) { return q.first == p; });
    };
    if (!defaultState.empty() && !FindState(defaultState)) return "default state \"" + defaultState + "\" is not a state";
    for (auto& t : transitions) {
        if (!t.from.empty() && !FindState(t.from)) return "transition from \"" + t.from + "\": no such state";
        if (!FindState(t.to)) return "transition to \"" + t.to + "\": no such state";
        for (auto& c : t.conditions)
            if (!hasParam(c.parameter)) return "transition to \"" + t.to + "\" tests \"" + c.parameter + "\", which is not a parameter";
    }
    return {};
}

void AnimationDriver::SetData(std::shared_ptr<const AnimationData> data) {
    data_ = std::move(data);
    values_.clear();
    if (data_)
        for (auto& p : data_->parameters) values_.push_back(p.second);
    state_ = nullptr;
    t_ = 0;
    resolved_ = false;
    targets_.clear();
    // Entering a state writes to nodes, so before OnCreate this is left to OnCreate. A default
    // name that matches nothing leaves the driver without a state.
    if (ready_) Enter(data_ && !data_->states.empty() ? (data_->defaultState.empty() ? &data_->states.front()
                                                                                    : data_->FindState(data_->defaultState))
                                                      : nullptr);
}

int AnimationDriver::ParamIndex(std::string_view p) const {
    if (!data_) return -1;
    for (size_t i = 0; i < data_->parameters.size(); ++i)
        if (data_->parameters[i].first == p) return static_cast<int>(i);
    return -1;
}

bool AnimationDriver::HasParameter(std::string_view p) const { return ParamIndex(p) >= 0; }

void AnimationDriver::SetBool(std::string_view p, bool value) {
    int i = ParamIndex(p);
    if (i < 0) {
        log().Diagf("AnimationDriver on '{}': no parameter \"{}\"", node().Path(), p);
        return;
    }
    values_[static_cast<size_t>(i)] = value;
}

// An undefined parameter reads as false with no diagnostic, so a condition asking for false holds
// for it.
bool AnimationDriver::GetBool(std::string_view p) const {
    int i = ParamIndex(p);
    return i >= 0 && values_[static_cast<size_t>(i)];
}

// A looping state never counts as finished, so an atEnd transition cannot leave it.
bool AnimationDriver::stateFinished() const { return state_ && !state_->loop && t_ >= state_->length; }

void AnimationDriver::Play(std::string_view name) {
    const AnimState* s = data_ ? data_->FindState(name) : nullptr;
    if (!s) {
        log().Diagf("AnimationDriver on '{}': no state \"{}\"", node().Path(), name);
        return;
    }
    Enter(s);
}

void AnimationDriver::Enter(const AnimState* s) {
    state_ = s;
    t_ = 0;
    if (s) Apply();
}

void AnimationDriver::OnCreate() {
    ready_ = true;
    // A state already chosen by Play before creation is kept.
    if (!state_ && data_ && !data_->states.empty())
        Enter(data_->defaultState.empty() ? &data_->states.front() : data_->FindState(data_->defaultState));
}

void AnimationDriver::Resolve() {
    resolved_ = true;
    targets_.clear();
    if (!data_) return;
    for (auto& s : data_->states) {
        std::vector<Ref<SceneNode>> refs;
        for (auto& tr : s.tracks) {
            SceneNode* n = tr.path.empty() ? &node() : node().FindChild(tr.path);
            if (!n) log().Diagf("AnimationDriver on '{}': state \"{}\" animates \"{}\", which is not below it",
                               node().Path(), s.name, tr.path);
            // A node that was not found still gets its entry, so targets_[state][track] stays
            // aligned with the tracks; Apply skips it.
            refs.emplace_back(n);
        }
        targets_.push_back(std::move(refs));
    }
}

void AnimationDriver::OnFrame() {
    if (!data_) return;
    for (auto& tr : data_->transitions) {
        if (!tr.from.empty() && (!state_ || state_->name != tr.from)) continue;
        if (state_ && state_->name == tr.to) continue;
        if (tr.atEnd && !stateFinished()) continue;
        bool ok = true;
        for (auto& c : tr.conditions)
            if (GetBool(c.parameter) != c.value) { ok = false; break; }
        if (!ok) continue;
        // Enter sets the clock to 0, and the code below still advances it by this frame's time.
        Enter(data_->FindState(tr.to));
        break;
    }
    if (!state_) return;
    t_ += time().deltaTime * speed;
    // The clamp lands the clock exactly on length, which stateFinished compares against: at 0.95
    // of a length of 1, a step of 0.1 gives 1, and an atEnd transition can fire on the next frame.
    if (!state_->loop) t_ = std::min(t_, state_->length);
    if (!std::isfinite(t_)) t_ = 0;  // an infinite or NaN speed or length: start over rather than be lost
    Apply();
}

namespace {
Vec3 Sample(const AnimTrack& tr, float t) {
    const auto& k = tr.keys;
    if (k.empty()) return {};
    // Written so that a time that is not a number (an infinite speed or length met an infinite or zero
    // one) gives the first key instead of a search that runs off the front of the list.
    if (!(t > k.front().time)) return k.front().value;
    if (t >= k.back().time) return k.back().value;
    // Finds the first key later than t; the two returns above ensure that it exists and has a
    // predecessor. With keys at 0, 1 and 3 and t = 1.5, a is the key at 1, b the key at 3, and f
    // is 0.25.
    auto it = std::upper_bound(k.begin(), k.end(), t, [](float v, const AnimKey& key) { return v < key.time; });
    const AnimKey& b = *it;
    const AnimKey& a = *(it - 1);
    if (tr.property == AnimProperty::Active) return a.value;
    float span = b.time - a.time;
    float f = span > 0 ? (t - a.time) / span : 1.0f;
    return Lerp(a.value, b.value, f);
}
}  // namespace

void AnimationDriver::Apply() {
    if (!state_) return;
    if (!resolved_) Resolve();
    // The subtraction needs state_ to be an element of this very vector, which holds because it is
    // only set from the current data's states.
    size_t si = static_cast<size_t>(state_ - data_->states.data());
    if (si >= targets_.size()) return;
    float t = t_;
    // Only the sampled time is wrapped; t_ itself keeps growing, and stateTime reports it
    // unwrapped.
    if (state_->loop && state_->length > 0) t = Repeat(t_, state_->length);
    for (size_t i = 0; i < state_->tracks.size(); ++i) {
        const AnimTrack& tr = state_->tracks[i];
        SceneNode* n = targets_[si][i].get();
        if (!n) continue;
        Vec3 v = Sample(tr, t);
        switch (tr.property) {
            case AnimProperty::Position: n->SetLocalPosition(v); break;
            case AnimProperty::Rotation: n->SetLocalEulerAngles(v); break;
            case AnimProperty::Scale: n->SetLocalScale(v); break;
            case AnimProperty::Active: n->SetActive(v.x >= 0.5f); break;
            case AnimProperty::Alpha: {
                // The component with the lowest fadeRank takes the alpha; on a tie the earlier one
                // in the list keeps it.
                Fadable* best = nullptr;
                for (auto& c : n->components())
                    if (auto* f = dynamic_cast<Fadable*>(c.get()); f && (!best || f->fadeRank() < best->fadeRank()))
                        best = f;
                if (best) best->SetFade(v.x);
                break;
            }
        }
    }
}

}  // namespace ws

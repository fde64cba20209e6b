// An AnimationDriver's data: parameters, states with their tracks, transitions.
#include "platform/scene/SceneReader.h"

#include <fmt/format.h>

#include <unordered_set>

namespace ws::scene_detail {

// Decodes the object key by key, handing list items to ReadState and ReadTransition, and only
// afterwards runs the checks that need the whole animation. Keys may therefore come in any order,
// and those left out keep the defaults of AnimationData.
std::shared_ptr<AnimationData> Reader::ReadAnimation(const json& j, int file, const Ptr& p, const std::string& np) {
    Expect(j.is_object(), file, p, np, "an animation {\"parameters\", \"states\", \"transitions\"}", j);
    auto data = std::make_shared<AnimationData>();
    for (auto& [k, v] : j.items()) {
        Ptr kp = p / k;
        if (k == "parameters") {
            if (v.is_array()) {
                for (size_t i = 0; i < v.size(); ++i) {
                    Expect(v[i].is_string(), file, kp / i, np, "a parameter name", v[i]);
                    // The list form gives no initial values, so each parameter starts false:
                    // ["run"] means the same as {"run": false}.
                    data->parameters.emplace_back(v[i].get<std::string>(), false);
                }
            } else {
                Expect(v.is_object(), file, kp, np, "parameter names (a list) or name -> initial bool (an object)", v);
                for (auto& [pn, pv] : v.items()) {
                    Expect(pv.is_boolean(), file, kp / pn, np, "true or false", pv);
                    data->parameters.emplace_back(pn, pv.get<bool>());
                }
            }
        } else if (k == "default") {
            Expect(v.is_string(), file, kp, np, "a state name", v);
            data->defaultState = v.get<std::string>();
        } else if (k == "states") {
            Expect(v.is_array(), file, kp, np, "a list of states", v);
            for (size_t i = 0; i < v.size(); ++i) data->states.push_back(ReadState(v[i], file, kp / i, np));
        } else if (k == "transitions") {
            Expect(v.is_array(), file, kp, np, "a list of transitions", v);
            for (size_t i = 0; i < v.size(); ++i)
                data->transitions.push_back(ReadTransition(v[i], file, kp / i, np));
        } else {
            Fail(file, kp, np, "unknown key \"" + k + "\" (an animation has parameters, default, states, transitions)");
        }
    }
    // insert reports false for a name already in the set, so states named a, b, a fail at index 2,
    // and the message points at the later one.
    std::unordered_set<std::string> names;
    for (size_t i = 0; i < data->states.size(); ++i)
        if (!names.insert(data->states[i].name).second)
            Fail(file, p / "states" / i, np, "a second state named \"" + data->states[i].name + "\"");
    // An object holds each key once, so only the list form can bring a repeated parameter here.
    std::unordered_set<std::string> params;
    for (auto& [pn, pv] : data->parameters)
        if (!params.insert(pn).second) Fail(file, p / "parameters", np, "parameter \"" + pn + "\" appears twice");
    // Check answers with a reason, or an empty string when it finds none. It runs last so that it
    // sees every state, transition and parameter, with names already known to be unique.
    std::string why = data->Check();
    if (!why.empty()) Fail(file, p, np, why);
    return data;
}

// Only "name" is required. The pointer kp refers to k and p rather than copying them, so it must
// not be kept beyond its loop iteration.
AnimState Reader::ReadState(const json& j, int file, const Ptr& p, const std::string& np) {
    Expect(j.is_object(), file, p, np, "a state {\"name\", \"length\", \"loop\", \"tracks\"}", j);
    AnimState s;
    if (!j.contains("name")) Fail(file, p, np, "a state needs a \"name\"");
    for (auto& [k, v] : j.items()) {
        Ptr kp = p / k;
        if (k == "name") { Expect(v.is_string(), file, kp, np, "a state name", v); s.name = v.get<std::string>(); }
        else if (k == "length") {
            s.length = Number(v, file, kp, np);
            // Zero is accepted and leaves room only for keys at the very start.
            if (!(s.length >= 0)) Fail(file, kp, np, "a length is 0 or more seconds");
        } else if (k == "loop") { Expect(v.is_boolean(), file, kp, np, "true or false", v); s.loop = v.get<bool>(); }
        else if (k == "tracks") {
            Expect(v.is_array(), file, kp, np, "a list of tracks", v);
            for (size_t i = 0; i < v.size(); ++i) s.tracks.push_back(ReadTrack(v[i], file, kp / i, np));
        } else Fail(file, kp, np, "unknown key \"" + k + "\" (a state has name, length, loop, tracks)");
    }
    // This waits until the loop is over, because a key can be judged only once the length is
    // known, wherever "length" stands in the object. The small tolerance forgives rounding: with a
    // length of 1, a key at 1.0000005 passes and one at 1.00001 fails.
    for (size_t i = 0; i < s.tracks.size(); ++i)
        for (auto& key : s.tracks[i].keys)
            if (key.time > s.length + 1e-6f)
                Fail(file, p / "tracks" / i, np,
                     fmt::format("a key at {} s lies beyond the state's length ({} s)", key.time, s.length));
    return s;
}

// Looks its keys up in a fixed order instead of looping over them, because "property" must be
// known before "keys" can be decoded. Unknown keys are refused first, since the lookups would pass
// over them silently.
AnimTrack Reader::ReadTrack(const json& j, int file, const Ptr& p, const std::string& np) {
    Expect(j.is_object(), file, p, np, "a track {\"node\", \"property\", \"keys\"}", j);
    AnimTrack t;
    for (auto& [k, v] : j.items())
        if (k != "node" && k != "property" && k != "keys") Fail(file, p / k, np, "unknown key \"" + k + "\" (a track has node, property, keys)");
    if (auto n = j.find("node"); n != j.end()) {
        Expect(n->is_string(), file, p / "node", np, "a path below the driver's node (\".\" for itself)", *n);
        // "." is stored as an empty path, which CheckAnimationTargets takes to mean the driver's
        // own node.
        t.path = n->get<std::string>() == "." ? "" : n->get<std::string>();
    }
    auto pr = j.find("property");
    if (pr == j.end()) Fail(file, p, np, "a track needs a \"property\"");
    Expect(pr->is_string(), file, p / "property", np, "position, rotation, scale, active or alpha", *pr);
    static const std::map<std::string, AnimProperty> kProps = {{"position", AnimProperty::Position},
                                                               {"rotation", AnimProperty::Rotation},
                                                               {"scale", AnimProperty::Scale},
                                                               {"active", AnimProperty::Active},
                                                               {"alpha", AnimProperty::Alpha}};
    auto it = kProps.find(pr->get<std::string>());
    // Names must match exactly, including case. The next step dereferences the iterator, so it
    // relies on Fail not returning.
    if (it == kProps.end()) Fail(file, p / "property", np, "\"" + pr->get<std::string>() + "\" is not one of position, rotation, scale, active, alpha");
    t.property = it->second;
    auto keys = j.find("keys");
    if (keys == j.end()) Fail(file, p, np, "a track needs \"keys\"");
    // An empty list is refused too, so every track that is read has at least one key.
    Expect(keys->is_array() && !keys->empty(), file, p / "keys", np, "a list of keys [time, value]", *keys);
    // Held in a named variable because a Ptr points at its parent. If kp below were made from a
    // temporary p / "keys", its parent would be gone by the time a message is built from it.
    Ptr keysPtr = p / "keys";
    bool vector = t.property == AnimProperty::Position || t.property == AnimProperty::Rotation || t.property == AnimProperty::Scale;
    for (size_t i = 0; i < keys->size(); ++i) {
        Ptr kp = keysPtr / i;
        const json& kj = (*keys)[i];
        Expect(kj.is_array() && kj.size() == 2, file, kp, np, "a key [time, value]", kj);
        AnimKey key;
        key.time = Number(kj[0], file, kp / "0", np);
        if (key.time < 0) Fail(file, kp / "0", np, "a key time is 0 or more");
        // Equal times are allowed, so times 0, 1, 1 pass while 0, 1, 0.5 fail at the third key.
        // The stored times never decrease.
        if (!t.keys.empty() && key.time < t.keys.back().time) Fail(file, kp / "0", np, "key times must not go backwards");
        // Single values live in x alone. For an active track true becomes 1 and false 0, and a
        // plain number is taken too; for alpha a boolean is refused by Number.
        if (vector) key.value = Vector(kj[1], file, kp / "1", np);
        else if (t.property == AnimProperty::Active && kj[1].is_boolean()) key.value.x = kj[1].get<bool>() ? 1.0f : 0.0f;
        else key.value.x = Number(kj[1], file, kp / "1", np);
        t.keys.push_back(key);
    }
    return t;
}

// Only "to" is required. State names are stored as written here; ReadAnimation calls Check on the
// finished animation afterwards.
AnimTransition Reader::ReadTransition(const json& j, int file, const Ptr& p, const std::string& np) {
    Expect(j.is_object(), file, p, np, "a transition {\"from\", \"to\", \"when\", \"atEnd\"}", j);
    AnimTransition t;
    if (!j.contains("to")) Fail(file, p, np, "a transition needs \"to\"");
    for (auto& [k, v] : j.items()) {
        Ptr kp = p / k;
        if (k == "from") {
            Expect(v.is_string(), file, kp, np, "a state name (\"*\" or leave out for any state)", v);
            // "*" becomes an empty name, which stands for any state.
            t.from = v.get<std::string>() == "*" ? "" : v.get<std::string>();
        } else if (k == "to") { Expect(v.is_string(), file, kp, np, "a state name", v); t.to = v.get<std::string>(); }
        else if (k == "atEnd") { Expect(v.is_boolean(), file, kp, np, "true or false", v); t.atEnd = v.get<bool>(); }
        else if (k == "when") {
            Expect(v.is_object(), file, kp, np, "parameter -> required bool", v);
            for (auto& [pn, pv] : v.items()) {
                Expect(pv.is_boolean(), file, kp / pn, np, "true or false", pv);
                // Each entry becomes one condition, so {"run": true, "hit": false} gives two and
                // an empty object gives none.
                t.conditions.push_back({pn, pv.get<bool>()});
            }
        } else Fail(file, kp, np, "unknown key \"" + k + "\" (a transition has from, to, when, atEnd)");
    }
    return t;
}

// Works on the description rather than the JSON, since a track's path can be followed only when
// the nodes below the driver are known. c.anim must be set, and c.file and c.pointer supply the
// place for messages: state 1, track 0 adds "/states/1/tracks/0" to the pointer.
void Reader::CheckAnimationTargets(const SceneDesc& d, int node, const CompDesc& c) {
    for (size_t si = 0; si < c.anim->states.size(); ++si) {
        const AnimState& s = c.anim->states[si];
        for (size_t ti = 0; ti < s.tracks.size(); ++ti) {
            const AnimTrack& t = s.tracks[ti];
            std::string p = c.pointer + "/states/" + std::to_string(si) + "/tracks/" + std::to_string(ti);
            // A negative result means that no such node was found, so it must be refused before it
            // is used as an index below.
            int target = t.path.empty() ? node : FindBelow(d, node, t.path);
            if (target < 0) Fail(c.file, p + "/node", "", "no node \"" + t.path + "\" below the animated node");
            // The other properties ask nothing of the target's components. Alpha needs one of
            // three component types, compared by registered name, so a new type that can fade has
            // to be added to this test.
            if (t.property != AnimProperty::Alpha) continue;
            bool ok = false;
            for (auto& tc : d.nodes[static_cast<size_t>(target)].comps)
                if (tc.type->name == "UiGroup" || tc.type->name == "UiImage" || tc.type->name == "UiText") ok = true;
            if (!ok) Fail(c.file, p + "/property", "", "an alpha track needs a UiGroup, UiImage or UiText on its node");
        }
    }
}

}  // namespace ws::scene_detail

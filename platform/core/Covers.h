#pragma once
// Covers: whatever takes the whole screen away from the level (an ad, the "turn your phone" notice,
// a full-screen panel that takes every touch). While at least one cover is up the level stands still
// exactly as behind the pause panel: the world's frames run with scaled time 0 (no physics step;
// routines, delayed calls, tweens and frame motion wait) and the game's sound is paused. Unscaled
// time goes on, so a cover's own countdown or typing still moves.
//
// A cover never writes the game's own time scale or audio pause (time().timeScale,
// Services::SetAudioPaused): what the game had set (the debug keys' slow motion, for one) is what
// runs again when the last cover goes. Code that should not act behind a cover asks up().
//
//   services().covers().Raise(this, "pause panel");   // once per owner; raising again is a no-op
//   services().covers().Lower(this);                  // lowering what is not up is a no-op
//   if (services().covers().up()) return;             // e.g. debug keys act only with no cover up
//
// A UiModal panel is a cover while it is enabled on an active node, so a full-screen panel is one by
// being a panel (the ad overlay is such a panel); the UI raises "turn your phone" while it shows.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace ws {

class Covers {
public:
    void Raise(const void* owner, std::string what) {
        if (std::none_of(up_.begin(), up_.end(), [&](const Entry& e) { return e.first == owner; }))
            up_.emplace_back(owner, std::move(what));
    }
    void Lower(const void* owner) {
        std::erase_if(up_, [&](const Entry& e) { return e.first == owner; });
    }
    bool up() const { return !up_.empty(); }
    bool IsUp(const void* owner) const {
        return std::any_of(up_.begin(), up_.end(), [&](const Entry& e) { return e.first == owner; });
    }
    // What is up, in the order raised (for diagnostics and tests).
    std::vector<std::string> names() const {
        std::vector<std::string> n;
        for (const Entry& e : up_) n.push_back(e.second);
        return n;
    }

private:
    using Entry = std::pair<const void*, std::string>;
    std::vector<Entry> up_;
};

}  // namespace ws

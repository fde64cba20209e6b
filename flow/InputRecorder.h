#pragma once
// Records the player's input of a level run as input-script lines (the replays' format), timed in
// seconds of the level's clock (GameManager::playSeconds): the combined axes and held keys as they
// change each frame, and every press and release of an on-screen button. A kept best run is played
// back from these lines by BestRunPlayer.
#include <map>
#include <set>
#include <string>

#include "platform/core/World.h"

namespace ws {

class InputRecorder : public FrameHook {
public:
    InputRecorder() = default;
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Starts recording in `world`; the level's clock reads 0 at game time `start`.
    void Start(World& world, double start);
    // Stops listening; the lines recorded so far stay.
    void Stop();
    bool recording() const { return world_ != nullptr; }
    const std::string& lines() const { return lines_; }

    void AfterUpdate(World& world) override;
    void WorldDestroyed(World&) override { world_ = nullptr; }

private:
    void Line(const std::string& what);
    World* world_ = nullptr;
    double start_ = 0;
    std::map<std::string, float, std::less<>> axes_;
    std::set<int> keys_;
    std::string lines_;
};

}  // namespace ws

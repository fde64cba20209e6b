#pragma once
// Plays a kept best run back: the recorded lines (axis, key, press, pointer) come due on the level's
// clock and are fed to an input provider of their own, while every other provider is shut out, so
// none of the player's own input reaches the machines. The speed (1x, 2x or paused) is the world's
// time scale, which the level's clock follows, so the lines keep their places at any speed.
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace ws {

class BestRunPlayer : public FrameHook {
public:
    static constexpr const char* kSource = "bestrun";

    BestRunPlayer() = default;
    ~BestRunPlayer() override;
    BestRunPlayer(const BestRunPlayer&) = delete;
    BestRunPlayer& operator=(const BestRunPlayer&) = delete;

    // Reads the lines; false with "line N: ..." for one it cannot play.
    bool Parse(const std::string& lines, std::string* error);
    // Starts playing in `world`; the level's clock reads 0 at game time `start`.
    void Start(World& world, double start);
    void Stop();
    bool playing() const { return world_ != nullptr; }
    bool finished() const { return next_ >= events_.size(); }

    // 0 (paused), 1 or 2.
    void SetSpeed(float speed);
    float speed() const { return speed_; }
    // "Best run 1x", "Best run 2x", "Best run paused"
    std::string Label() const;

    void BeginFrame(World& world) override;
    void AfterUpdate(World& world) override;
    void WorldDestroyed(World&) override { world_ = nullptr; }

private:
    enum class Verb { Axis, Key, Press, Pointer };
    struct Event {
        double time = 0;
        Verb verb = Verb::Axis;
        std::string name;
        float value = 0;
        int code = 0;
        bool on = false;
    };
    World* world_ = nullptr;
    double start_ = 0;
    std::vector<Event> events_;
    size_t next_ = 0;
    std::vector<int> releaseNext_;
    float speed_ = 1;
    bool heldStill_ = false;  // the time scale is 0 because playback is paused
};

}  // namespace ws

#pragma once
// Rides on a body the clean run watches and tells the run record when it hits something too hard:
// the machine (or person) in the player's hands knocking into a building, a vehicle or a person, or a
// crane's load swinging into anything but the hook or magnet it hangs from. The speed of a knock is the speed the two had
// towards each other before the step that brought them together (after it, the hit has already
// slowed them). `RunWatch` puts these where they are needed; a scene may place one too.
#include "platform/core/Engine.h"

namespace ws {

class KnockSensor : public Component {
public:
    bool load = false;      // a crane's load: anything it meets counts, but its lifting gear
    float minSpeed = 2.2f;  // m/s: slower meetings are gentle

    void OnPhysicsStep() override;
    void OnContactEnter(const Contact& contact) override;

    static void Describe(TypeBuilder<KnockSensor>& t) {
        t.Field("load", &KnockSensor::load).Field("minSpeed", &KnockSensor::minSpeed);
    }

    // The physics layers of what the player must not knock into.
    static constexpr int kBuildingsLayer = 8;
    static constexpr int kVehiclesLayer = 9;
    static constexpr int kPersonLayer = 10;
    // "a building", "a vehicle", "a person", or empty when a machine may touch it freely.
    static std::string Obstacle(const SceneNode& hit);

private:
    Vec3 lastVelocity_{};
};

}  // namespace ws

#pragma once
// The look-around view: orbits the target vehicle under drags ("Mouse X" turns, "Mouse Y" pitches
// within [yMinLi, yMaxLi]), zooms one unit per scroll step ("Mouse ScrollWheel", unbounded), and stops
// following drags while right Shift is held. The orbit starts level, behind the target's world -Z side.
#include "platform/core/Engine.h"

namespace ws {

class CameraOrbitEx : public Component {
public:
    Ref<SceneNode> target_Car;
    float distance = 6;
    float yMinLi = -30;
    float yMaxLi = 85;

    void OnLateFrame() override;
    static void Describe(TypeBuilder<CameraOrbitEx>& t);

    float yaw() const { return x; }
    float pitch() const { return y; }

    // a past ±360 is brought back by one turn, then clamped to [min, max].
    static float ClampAngle(float a, float min, float max);

private:
    static constexpr float kXSpeed = 250, kYSpeed = 120;
    float x = 0;
    float y = 0;
    float xSpeed = kXSpeed;
    float ySpeed = kYSpeed;
};

}  // namespace ws

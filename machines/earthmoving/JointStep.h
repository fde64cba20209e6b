#pragma once
// The limited joint step shared by the machines: read one local Euler component of a joint as a signed
// angle, test it strictly against the limit in the direction of travel, and only then add (or
// subtract) the step vector to all three local Euler components. Because the test comes before the
// move, a joint may end up to one step past its limit; from there only the opposite direction moves it.
#include "platform/core/SceneNode.h"

namespace ws {

enum class EulerAxis { X = 0, Y = 1, Z = 2 };

// direction +1 adds `step` while the angle is below `max`; -1 subtracts it while above `min`.
// Returns true when the joint moved.
inline bool LimitedJointStep(SceneNode& joint, EulerAxis axis, float min, float max, Vec3 step, int direction) {
    Vec3 e = joint.localEulerAngles();
    float a = SignedAngle(e[static_cast<int>(axis)]);
    if (direction > 0 && a < max) {
        joint.SetLocalEulerAngles(e + step);
        return true;
    }
    if (direction < 0 && a > min) {
        joint.SetLocalEulerAngles(e - step);
        return true;
    }
    return false;
}

}  // namespace ws

#pragma once
// The camera of a person on foot: behind and above its target's shoulder, turning smoothly with the
// target's heading and looking a little down past the shoulder. When scenery on a blocking layer is
// between the head and the wanted place, it comes in front of it (by `wallMargin`), so it never
// looks from inside a wall.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

class ShoulderCamera : public Component {
public:
    Ref<SceneNode> target;
    float distance = 3.6f;     // metres behind the head
    float height = 1.65f;      // the head, above the target's origin
    float shoulder = 0.45f;    // to the right of the head
    float pitch = 14;          // degrees looking down
    float smooth = 0.35f;      // seconds to follow a turn
    float wallMargin = 0.3f;   // metres kept in front of a blocking surface
    LayerMask lineOfSightMask = LayerMask::None();

    void OnEnable() override { snap_ = true; }
    void OnLateFrame() override;
    static void Describe(TypeBuilder<ShoulderCamera>& t);

private:
    float yawVelocity_ = 0;
    bool snap_ = true;
};

}  // namespace ws

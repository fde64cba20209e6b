#pragma once
// The play camera of the driving and machine levels. Trailing mode keeps it behind and above its
// target at a fixed pitch, turning smoothly with the target's heading and pulling in when scenery on
// a blocking layer is in the way. The camera button cycles through fixed viewpoints and back.
#include "platform/core/Engine.h"

namespace ws {

class FollowCamera : public Component {
public:
    Ref<SceneNode> target;
    float smooth = 0.3f;
    float distance = 5;
    float height = 1;
    float Angle = 20;
    std::vector<Ref<SceneNode>> cameraSwitchView;
    LayerMask lineOfSightMask = LayerMask::None();

    // Bound to the level's camera button: trailing, viewpoint 1 .. n, trailing again.
    void CameraSwitch();
    int switchIndex() const { return Switch; }

    void OnLateFrame() override;
    static void Describe(TypeBuilder<FollowCamera>& t);

private:
    float yVelocity = 0;
    int Switch = 0;
};

}  // namespace ws

#pragma once
// The play camera of the driving and machine levels. Trailing mode keeps it behind and above its
// target at a fixed pitch (the target's FollowView, where it has one, says how far, how high and how
// steep), turning smoothly with the target's heading and pulling in when scenery on
// a blocking layer is in the way. The camera button cycles through fixed viewpoints and back.
//
// The player can look around: a drag outside the on-screen controls ("Mouse X", "Mouse Y"; the
// gamepad's right stick as "Camera X", "Camera Y" when no machine uses it) orbits the view around the
// target, and it eases back behind the target `orbitReturnDelay` seconds after the last drag. The
// wheel or a pinch ("Mouse ScrollWheel") zooms the trailing distance between `minZoom` and `maxZoom`
// times `distance`. The line of sight still pulls the camera in.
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
    float orbitSpeed = 2.5f;        // degrees per unit of "Mouse X" / "Mouse Y" (a unit is 10 points)
    float stickOrbitSpeed = 120;    // degrees per second at full stick
    float orbitReturnDelay = 2;     // seconds without a drag before the view eases back
    float minPitch = 5, maxPitch = 70;
    float minZoom = 0.5f, maxZoom = 2.5f;

    // Bound to the level's camera button: trailing, viewpoint 1 .. n, trailing again.
    void CameraSwitch();
    int switchIndex() const { return Switch; }
    float orbitYaw() const { return orbitYaw_; }
    float orbitPitch() const { return orbitPitch_; }
    float zoom() const { return zoom_; }

    void OnLateFrame() override;
    static void Describe(TypeBuilder<FollowCamera>& t);

private:
    void LookAround(float pitchNow);

    float yVelocity = 0;
    int Switch = 0;
    float orbitYaw_ = 0, orbitPitch_ = 0;  // the player's turn of the view, on top of the trailing pose
    float appliedYaw_ = 0;                 // the yaw offset in the camera's pose since the last frame
    float sinceDrag_ = 1e9f;
    float zoom_ = 1;
};

}  // namespace ws

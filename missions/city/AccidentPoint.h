#pragma once
// The accident scene of the ambulance level. The injured person walks for the first second and
// waits on its path. When the ambulance ("Ambulance") arrives it is parked on this node's pose and
// frozen, its rear doors open, the scene camera shows the person walking to it, the screen fades,
// the person lies inside, the picture comes back, the player drives again, the doors close and the
// hospital finish point appears. It reacts once.
#include "platform/core/Engine.h"

namespace ws {

class AnimationDriver;

class AccidentPoint : public Component {
public:
    Ref<SceneNode> Patient;
    Ref<SceneNode> PlayerCamera;
    Ref<SceneNode> AnimationCamera;
    Ref<SceneNode> LeftDoor;
    Ref<SceneNode> RightDoor;
    Ref<SceneNode> InternalPatient;
    Ref<SceneNode> FinishPoint;
    Ref<SceneNode> TakeToHospInst;
    Ref<AnimationDriver> faderImg;

    void OnStart() override;
    void OnTriggerEnter(ContactVolume& other) override;
    static void Describe(TypeBuilder<AccidentPoint>& t);

private:
    TimedRoutine StopPatient();
    TimedRoutine Cutscene(Ref<SceneNode> ambulance);
    void SetPatientSpeed(float speed);
    void TurnDoors(Vec3 left, Vec3 right);
};

}  // namespace ws

/*
 * Swings two doors and two windows between a closed and an open pose, each on its own key. A key
 * press changes only the goal rotation and plays a sound; every frame then eases all four members
 * toward their goals. OnStart has to run first, because it takes the goals from the authored pose
 * and finds the sound source.
 */
#include "machines/tractor/Cabin.h"

namespace ws {

void Cabin::OnStart() {
    // Goals start equal to the current rotations, so nothing moves until a key is pressed.
    tRotationLeft_Door = Door_Left->localRotation();
    tRotationRight_Door = Door_Right->localRotation();
    tRotationLeft_Window = Window_Left->localRotation();
    tRotationRight_Window = Window_Right->localRotation();
    sound_Door = node().GetComponent<SoundSource>();
    sound_Door.SetFieldName("sound_Door (a SoundSource on the cabin's node)");
}

// Works on the goal and not on the member's present rotation, so a press in mid-swing just
// reverses it. With an angle of 90, one press adds 90 and the next takes 90 off, returning to the
// starting goal.
void Cabin::Toggle(Quat& goalRotation, bool& closedFlag, float angle) {
    // Composed, not set: the open pose is the closed pose turned by the angle about the member's own up.
    goalRotation = goalRotation * Quat::AngleAxis(closedFlag ? angle : -angle, Vec3::Up());
    closedFlag = !closedFlag;
    sound_Door->PlayOnce(doorS, 0.7f);
}

void Cabin::Smooth(const Ref<SceneNode>& member, const Quat& goalRotation, float weight) {
    // Each call covers a fraction of the remaining turn, so the motion is quick at first and slows
    // near the goal.
    member->SetLocalRotation(Nlerp(member->localRotation(), goalRotation, weight));
}

void Cabin::OnFrame() {
    auto& in = input();
    if (in.GetKeyDown(keyLeftDoor)) Toggle(tRotationLeft_Door, a, angelFB_LeftDoor);
    if (in.GetKeyDown(keyRightDoor)) Toggle(tRotationRight_Door, b, angelFB_RightDoor);
    if (in.GetKeyDown(keyLeftWindow)) Toggle(tRotationLeft_Window, c, angelFB_LeftWindow);
    if (in.GetKeyDown(keyRightWindow)) Toggle(tRotationRight_Window, d, angelFB_RightWindow);

    // Clamped to 1 so that a long frame lands on the goal instead of passing it. With smooth at
    // 0.5, a frame of 0.02 s gives a weight of 0.1.
    const float weight = Clamp01(smooth * 10.0f * time().deltaTime);
    Smooth(Door_Right, tRotationRight_Door, weight);
    Smooth(Door_Left, tRotationLeft_Door, weight);
    Smooth(Window_Right, tRotationRight_Window, weight);
    Smooth(Window_Left, tRotationLeft_Window, weight);
}

void Cabin::Describe(TypeBuilder<Cabin>& t) {
    using C = Cabin;
    t.Field("Door_Left", &C::Door_Left).Field("keyLeftDoor", &C::keyLeftDoor);
    t.Field("angelFB_LeftDoor", &C::angelFB_LeftDoor);
    t.Field("Door_Right", &C::Door_Right).Field("keyRightDoor", &C::keyRightDoor);
    t.Field("angelFB_RightDoor", &C::angelFB_RightDoor);
    t.Field("Window_Left", &C::Window_Left).Field("keyLeftWindow", &C::keyLeftWindow);
    t.Field("angelFB_LeftWindow", &C::angelFB_LeftWindow);
    t.Field("Window_Right", &C::Window_Right).Field("keyRightWindow", &C::keyRightWindow);
    t.Field("angelFB_RightWindow", &C::angelFB_RightWindow);
    t.Field("doorS", &C::doorS);
}

}  // namespace ws

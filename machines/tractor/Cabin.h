#pragma once
// The tractor cab's two doors and two side windows. Each is hinged about its own up axis and toggled
// by its own key: one press swings it open by its angle, the next swings it back; every frame it turns
// smoothly toward its goal. Every toggle plays the door sound.
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"

namespace ws {

class Cabin : public Component {
public:
    Ref<SceneNode> Door_Left;
    KeyCode keyLeftDoor;
    float angelFB_LeftDoor = 0;
    Ref<SceneNode> Door_Right;
    KeyCode keyRightDoor;
    float angelFB_RightDoor = 0;
    Ref<SceneNode> Window_Left;
    KeyCode keyLeftWindow;
    float angelFB_LeftWindow = 0;
    Ref<SceneNode> Window_Right;
    KeyCode keyRightWindow;
    float angelFB_RightWindow = 0;
    SoundClip doorS;

    void OnStart() override;
    void OnFrame() override;
    static void Describe(TypeBuilder<Cabin>& t);

private:
    void Toggle(Quat& goal, bool& closedFlag, float angle);
    void Smooth(const Ref<SceneNode>& member, const Quat& goal, float weight);

    float smooth = 0.3f;
    Quat tRotationLeft_Door, tRotationRight_Door, tRotationLeft_Window, tRotationRight_Window;
    bool a = true, b = true, c = true, d = true;
    Ref<SoundSource> sound_Door;
};

}  // namespace ws

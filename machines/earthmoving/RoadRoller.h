#pragma once
// The road roller's front drum assembly follows the steered wheel's heading with a lag: every physics
// step `other` settles on a pure turn about the world vertical with the wheel's y component, and the
// drum assembly moves a physics step's worth (in seconds) of the way toward it.
#include "platform/core/Engine.h"

namespace ws {

class RoadRoller : public Component {
public:
    Ref<SceneNode> wheel;
    Ref<SceneNode> roller;
    Ref<SceneNode> other;

    void OnPhysicsStep() override;
    static void Describe(TypeBuilder<RoadRoller>& t);

private:
    Quat working_{};
};

}  // namespace ws

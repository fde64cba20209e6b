#pragma once
// Pulls its own body toward the `magnet` point with a force that grows with the distance, while the
// distance is below `distance`; beyond it the pull stops (the load drops away).
#include "platform/core/Engine.h"

namespace ws {

class PhysicsBody;

class Magnet : public Component {
public:
    Ref<SceneNode> magnet;
    float forceFactor = 10;
    float distance = 10;
    Ref<PhysicsBody> rb;
    std::string tag_hook = "Hook";

    void OnStart() override;
    void OnFrame() override;
    static void Describe(TypeBuilder<Magnet>& t);

private:
    SceneNode* trans = nullptr;
};

}  // namespace ws

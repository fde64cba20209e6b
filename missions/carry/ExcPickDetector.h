#pragma once
// At the end of the excavator's arm: picks up the tree ("Tree") or the street light ("StreetLight") it
// touches and carries it as a child; at a "DropPoint" volume it lays what it carries there, lying
// on its drop place (the tree's or the light's), and the level completes 2 s later. Entering the drop
// again does nothing more.
#include "missions/CompleteLevel.h"
#include "platform/core/Engine.h"

namespace ws {

class ExcPickDetector : public Component {
public:
    Ref<SceneNode> Arm;
    Ref<SceneNode> tree;
    Ref<SceneNode> Lamp;
    Ref<SceneNode> treeDropPoint;
    Ref<SceneNode> LampDropPoint;
    Ref<SceneNode> arrow_sign;
    Ref<SceneNode> arrow_sign_2;
    bool isTree = false;
    bool isLamp = false;
    bool ispicked = false;

    TimedRoutine CompleteMyLevel();

    void OnTriggerEnter(ContactVolume& other) override;
    static void Describe(TypeBuilder<ExcPickDetector>& t);

private:
    void Pick(ContactVolume& volume, Vec3 carriedAt);
    static void Lay(SceneNode& carried, SceneNode& drop, SceneNode* place);

    MarkersTaken markers_;
};

}  // namespace ws

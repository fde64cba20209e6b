#include "missions/carry/ExcPickDetector.h"

#include "missions/CompleteLevel.h"
#include "platform/physics/ContactVolume.h"
#include "platform/services/MinimapMarker.h"

namespace ws {

TimedRoutine ExcPickDetector::CompleteMyLevel() { return CompleteLevelAfter(2.0f); }

void ExcPickDetector::Pick(ContactVolume& volume, Vec3 carriedAt) {
    SceneNode& picked = volume.node();
    volume.SetEnabled(false);
    picked.SetParent(&node(), true);
    tweens().LocalMove(picked, carriedAt, 1.0f);
}

void ExcPickDetector::Lay(SceneNode& carried, SceneNode& drop) {
    carried.SetParent(&drop, true);
    carried.SetPosition(drop.position());
}

void ExcPickDetector::OnTriggerEnter(ContactVolume& other) {
    SceneNode& entering = other.node();
    if (entering.CompareTag("Tree")) {
        isTree = true;
        ispicked = true;
        Pick(other, {-0.797f, 0.147f, 0.547f});
        treeDropPoint->SetActive(true);
        arrow_sign->SetActive(false);
        RemoveMinimapMarker(entering);
    } else if (entering.CompareTag("StreetLight")) {
        isLamp = true;
        ispicked = true;
        Pick(other, {-1.3f, -0.2f, 0});
        LampDropPoint->SetActive(true);
        arrow_sign_2->SetActive(false);
        RemoveMinimapMarker(entering);
    } else if (entering.CompareTag("DropPoint")) {
        RemoveMinimapMarker(entering);
        tweens().LocalRotate(*Arm, {16, -0.032f, 0.043f}, 1.0f);
        if (ispicked) {
            if (isTree) Lay(*tree, entering);
            if (isLamp) Lay(*Lamp, entering);
        }
        StartRoutine(CompleteMyLevel());
    }
}

void ExcPickDetector::Describe(TypeBuilder<ExcPickDetector>& t) {
    using C = ExcPickDetector;
    t.Field("Arm", &C::Arm).Field("tree", &C::tree).Field("Lamp", &C::Lamp);
    t.Field("treeDropPoint", &C::treeDropPoint).Field("LampDropPoint", &C::LampDropPoint);
    t.Field("arrow_sign", &C::arrow_sign).Field("arrow_sign_2", &C::arrow_sign_2);
    t.Field("isTree", &C::isTree).Field("isLamp", &C::isLamp).Field("ispicked", &C::ispicked);
}

}  // namespace ws

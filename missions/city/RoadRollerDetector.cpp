/*
 * Flattens a filled patch and then finishes the level. OnTriggerEnter claims the patch and starts
 * the tween, whose completion calls Rolled to swap the roads and start the delayed ending. From
 * first contact to the end is 2 s + 2 s = 4 s.
 */
#include "missions/city/RoadRollerDetector.h"

#include "missions/city/ParkVehicle.h"
#include "missions/CompleteLevel.h"
#include "platform/physics/ContactVolume.h"

namespace ws {

TimedRoutine RoadRollerDetector::CompleteMyLevel() { return CompleteLevelAfter(2.0f); }

void RoadRollerDetector::OnTriggerEnter(ContactVolume& other) {
    SceneNode& patch = other.node();
    if (!patch.CompareTag("RoadPatch")) return;
    if (!markers_.Take(patch)) return;
    SceneNode& fill = FirstChild(patch, "concrete fill");
    // The callback holds a bare this and a reference to the patch, so both tokens are checked
    // before either is used.
    const auto life = LifeToken();
    const auto patchLife = patch.LifeToken();
    tweens().ScaleY(fill, 0.28f, 2.0f).OnComplete([this, life, patchLife, &patch] {
        if (!life.expired() && !patchLife.expired()) Rolled(patch);
    });
}

void RoadRollerDetector::Rolled(SceneNode& patch) {
    tootiRoad->SetActive(false);
    SahiRoad->SetActive(true);
    patch.SetActive(false);
    StartRoutine(CompleteMyLevel());
}

void RoadRollerDetector::Describe(TypeBuilder<RoadRollerDetector>& t) {
    t.Field("tootiRoad", &RoadRollerDetector::tootiRoad).Field("SahiRoad", &RoadRollerDetector::SahiRoad);
}

}  // namespace ws

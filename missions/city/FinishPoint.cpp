/*
 * Sorts an arrival by the tag of the entering node and runs the ending that belongs to it. The
 * ambulance and the loader start the delayed completion here, while the mixer opens the pouring
 * view and starts none. Vehicles that must stop go through Park, with a step order of their own.
 */
#include "missions/city/FinishPoint.h"

#include "missions/CompleteLevel.h"
#include "missions/city/ParkVehicle.h"
#include "platform/physics/ContactVolume.h"

namespace ws {

TimedRoutine FinishPoint::CompleteMyLevel() { return CompleteLevelAfter(2.0f); }

void FinishPoint::RemoveMarker() { RemoveMinimapMarker(node()); }

void FinishPoint::OnTriggerEnter(ContactVolume& other) {
    SceneNode& entering = other.node();
    if (entering.CompareTag("Ambulance")) {
        Park(entering, node(), {ParkStep::Freeze, ParkStep::TakeControl, ParkStep::Snap});
        RemoveMarker();
        StartRoutine(CompleteMyLevel());
    }
    if (entering.CompareTag("Mixture")) {
        FirstChild(node(), "finish marker").SetActive(false);
        // Control is taken before the freeze here, so a truck without a DriveController throws
        // while its body is still free.
        Park(MixerTruckOf(other), node(), {ParkStep::TakeControl, ParkStep::Freeze, ParkStep::Snap});
        UnloadBtn->SetActive(true);
        patch->SetActive(true);
        origCam->SetActive(false);
        MixtureAnimCam->SetActive(true);
        RemoveMarker();
    }
    if (entering.CompareTag("Loader")) StartRoutine(CompleteMyLevel());
}

void FinishPoint::Describe(TypeBuilder<FinishPoint>& t) {
    using C = FinishPoint;
    t.Field("UnloadBtn", &C::UnloadBtn).Field("patch", &C::patch).Field("origCam", &C::origCam);
    t.Field("MixtureAnimCam", &C::MixtureAnimCam);
}

}  // namespace ws

/*
 * Does the whole hand-over in one pass at start-up, with no routine and no per-frame work. Each of
 * the seven node references is used without a test, so the scene has to fill them all.
 */
#include "cutscenes/Level2and4AI.h"

#include "cutscenes/VehicleSetup.h"
#include "platform/physics/DriveController.h"
#include "platform/wayfinding/MinimapView.h"

namespace ws {

void Level2and4AI::OnStart() {
    MinimapOf(*Map).SetTarget(&*Vehicle);
    // Control is written for all three vehicles, so the result does not depend on the values saved
    // in the scene.
    DriverOf(*Vehicle).canControl = true;
    DriverOf(*ambulance).canControl = false;
    DriverOf(*firetruck).canControl = false;
    VehicleControls->SetActive(true);
    ExcControls->SetActive(true);
    Vehiclecam->SetActive(true);
}

void Level2and4AI::Describe(TypeBuilder<Level2and4AI>& t) {
    using C = Level2and4AI;
    t.Field("Vehicle", &C::Vehicle).Field("VehicleControls", &C::VehicleControls).Field("ExcControls", &C::ExcControls);
    t.Field("Vehiclecam", &C::Vehiclecam).Field("Map", &C::Map).Field("ambulance", &C::ambulance);
    t.Field("firetruck", &C::firetruck);
}

}  // namespace ws

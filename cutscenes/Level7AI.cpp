/*
 * Starts the accident level in one pass: HandOver arms the ambulance, then its sound, the panels
 * and the other vehicles are set.
 */
#include "cutscenes/Level7AI.h"

#include "cutscenes/VehicleSetup.h"
#include "platform/physics/DriveController.h"

namespace ws {

void Level7AI::OnStart() {
    HandOver(*FollowCam, *Ambulane_Bus, *Map);
    SetEngineSound(*Ambulane_Bus, true);
    TakeAcidentInst->SetActive(true);
    VehicleControls->SetActive(true);
    // Cleared by hand, since HandOver never takes control away from a vehicle that isn't the one
    // it is given.
    DriverOf(*crankevehicle).canControl = false;
    DriverOf(*firetuck).canControl = false;
}

void Level7AI::Describe(TypeBuilder<Level7AI>& t) {
    using C = Level7AI;
    t.Field("FollowCam", &C::FollowCam).Field("Ambulane_Bus", &C::Ambulane_Bus).Field("TakeAcidentInst", &C::TakeAcidentInst);
    t.Field("VehicleControls", &C::VehicleControls).Field("Map", &C::Map).Field("crankevehicle", &C::crankevehicle);
    t.Field("firetuck", &C::firetuck);
}

}  // namespace ws

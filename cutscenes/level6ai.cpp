/*
 * Starts the fire level in one pass: HandOver arms the fire truck, then its sound, the panels and
 * the other vehicles are set.
 */
#include "cutscenes/level6ai.h"

#include "cutscenes/VehicleSetup.h"
#include "platform/physics/DriveController.h"

namespace ws {

void level6ai::OnStart() {
    HandOver(*FollowCam, *firetruck, *Map);
    // Separate from HandOver, which gives control but doesn't touch the sound, so each level
    // chooses for itself.
    SetEngineSound(*firetruck, true);
    TakeVictumHouseInst->SetActive(true);
    VehicleControls->SetActive(true);
    DriverOf(*crankevehicle).canControl = false;
    DriverOf(*ambulance).canControl = false;
}

void level6ai::Describe(TypeBuilder<level6ai>& t) {
    using C = level6ai;
    t.Field("FollowCam", &C::FollowCam).Field("firetruck", &C::firetruck).Field("TakeVictumHouseInst", &C::TakeVictumHouseInst);
    t.Field("VehicleControls", &C::VehicleControls).Field("Map", &C::Map).Field("crankevehicle", &C::crankevehicle);
    t.Field("ambulance", &C::ambulance);
}

}  // namespace ws

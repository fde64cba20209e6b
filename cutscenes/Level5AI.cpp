/*
 * Starts the garbage level by disarming three parked vehicles, then passing the truck, the camera
 * and the map to the shared HandOver.
 */
#include "cutscenes/Level5AI.h"

#include "cutscenes/VehicleSetup.h"
#include "platform/physics/DriveController.h"

namespace ws {

void Level5AI::OnStart() {
    DriverOf(*crankevehicle).canControl = false;
    DriverOf(*ambulance).canControl = false;
    DriverOf(*firetuck).canControl = false;
    // HandOver turns control on for the one vehicle it is given and leaves the others as they are,
    // hence the separate lines above.
    HandOver(*FollowCam, *Garbagetruck, *Map);
    TakeGarbageInst->SetActive(true);
    VehicleControls->SetActive(true);
    arrow_sign->SetActive(false);
}

void Level5AI::Describe(TypeBuilder<Level5AI>& t) {
    using C = Level5AI;
    t.Field("FollowCam", &C::FollowCam).Field("Garbagetruck", &C::Garbagetruck).Field("TakeGarbageInst", &C::TakeGarbageInst);
    t.Field("VehicleControls", &C::VehicleControls).Field("Map", &C::Map).Field("crankevehicle", &C::crankevehicle);
    t.Field("ambulance", &C::ambulance).Field("firetuck", &C::firetuck).Field("arrow_sign", &C::arrow_sign);
}

}  // namespace ws

/*
 * Starts the farm level in one pass: HandOver arms the tractor, then its sound, the panels and the
 * parked vehicles are set.
 */
#include "cutscenes/level8AI.h"

#include "cutscenes/VehicleSetup.h"
#include "platform/physics/DriveController.h"

namespace ws {

void level8AI::OnStart() {
    HandOver(*FollowCam, *tractore, *Map);
    SetEngineSound(*tractore, false);  // driven, yet silent
    TakeGarbageInst->SetActive(true);
    VehicleControls->SetActive(true);
    // These two must be named here, because HandOver knows only the vehicle it puts under control.
    DriverOf(*ambulance).canControl = false;
    DriverOf(*firetuck).canControl = false;
}

void level8AI::Describe(TypeBuilder<level8AI>& t) {
    using C = level8AI;
    t.Field("FollowCam", &C::FollowCam).Field("tractore", &C::tractore).Field("TakeGarbageInst", &C::TakeGarbageInst);
    t.Field("VehicleControls", &C::VehicleControls).Field("Map", &C::Map).Field("ambulance", &C::ambulance);
    t.Field("firetuck", &C::firetuck);
}

}  // namespace ws

#include "cutscenes/level8AI.h"

#include "cutscenes/VehicleSetup.h"
#include "machines/earthmoving/FollowCamera.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/DriveController.h"
#include "platform/services/MinimapView.h"

namespace ws {

void level8AI::OnStart() {
    FollowCam->SetActive(true);
    DriverOf(*tractore).canControl = true;
    auto& camera = FollowCameraOf(*FollowCam);
    camera.target = tractore.get();
    camera.distance = 7.5f;
    MinimapOf(*Map).SetTarget(&*tractore);
    tractore->RequireComponent<SoundSource>("SoundSource").SetEnabled(false);
    TakeGarbageInst->SetActive(true);
    VehicleControls->SetActive(true);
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

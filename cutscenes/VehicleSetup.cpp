#include "cutscenes/VehicleSetup.h"

#include "machines/earthmoving/FollowCamera.h"
#include "platform/physics/DriveController.h"
#include "platform/services/MinimapView.h"

namespace ws {

DriveController& DriverOf(SceneNode& v) { return v.RequireComponent<DriveController>("DriveController"); }
MinimapView& MinimapOf(SceneNode& m) { return m.RequireComponent<MinimapView>("MinimapView"); }
FollowCamera& FollowCameraOf(SceneNode& c) { return c.RequireComponent<FollowCamera>("FollowCamera"); }

}  // namespace ws

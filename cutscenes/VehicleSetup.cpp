/*
 * Turns nodes into references to the components that the set-ups need, and builds the common
 * hand-over from those lookups. It keeps no state, so each call searches the node again.
 */
#include "cutscenes/VehicleSetup.h"

#include "machines/earthmoving/FollowCamera.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/DriveController.h"
#include "platform/wayfinding/MinimapView.h"

namespace ws {

DriveController& DriverOf(SceneNode& v) { return v.RequireComponent<DriveController>("DriveController"); }
MinimapView& MinimapOf(SceneNode& m) { return m.RequireComponent<MinimapView>("MinimapView"); }
FollowCamera& FollowCameraOf(SceneNode& c) { return c.RequireComponent<FollowCamera>("FollowCamera"); }

void HandOver(SceneNode& followCam, SceneNode& vehicle, SceneNode& map) {
    followCam.SetActive(true);
    DriverOf(vehicle).canControl = true;
    FollowCamera& cam = FollowCameraOf(followCam);
    // Target and distance are both overwritten, so neither carries over from a vehicle the camera
    // trailed before.
    cam.target = vehicle;
    cam.distance = 7.5f;
    MinimapOf(map).SetTarget(&vehicle);
}

void SetEngineSound(SceneNode& vehicle, bool on) {
    vehicle.RequireComponent<SoundSource>("SoundSource").SetEnabled(on);
}

}  // namespace ws

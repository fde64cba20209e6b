#pragma once
// Lookups the level set-ups share: the driving controller of a vehicle node, the minimap view on the
// map node, the follow camera on the play camera. A node without the component is a missing reference.
#include "platform/core/SceneNode.h"

namespace ws {

class DriveController;
class MinimapView;
class FollowCamera;

DriveController& DriverOf(SceneNode& vehicle);
MinimapView& MinimapOf(SceneNode& map);
FollowCamera& FollowCameraOf(SceneNode& camera);

// The hand-over the driving levels share, in this order: the play camera on, the vehicle under the
// player's control, the camera trailing it (as its FollowView says; 7.5 m behind one without), the
// minimap on it.
void HandOver(SceneNode& followCam, SceneNode& vehicle, SceneNode& map);
// The vehicle's engine sound switched on or off (its SoundSource component enabled or disabled).
void SetEngineSound(SceneNode& vehicle, bool on);

}  // namespace ws

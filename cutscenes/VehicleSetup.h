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

}  // namespace ws

#pragma once
// Parks a vehicle that drove into an objective: frozen on every axis, out of the player's control and
// snapped to the objective node's world pose. A vehicle without its PhysicsBody or DriveController is
// a missing reference (what came before stays done).
namespace ws {

class SceneNode;
class ContactVolume;

void ParkFrozen(SceneNode& vehicle, const SceneNode& at);

// The mixer truck that reports itself through a "Mixture" volume on one of its direct children.
SceneNode& MixerTruckOf(ContactVolume& volume);

// The node's first child (the visible marker of a zone, the fill of a patch); none is a missing
// reference named `what`.
SceneNode& FirstChild(const SceneNode& node, const char* what);

}  // namespace ws

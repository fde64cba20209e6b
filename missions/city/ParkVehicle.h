#pragma once
// Parks a vehicle that drove into an objective: frozen on every axis, out of the player's control and
// snapped to the objective node's world pose. Each objective's rule has its own order for these three
// steps, and the order shows when a step fails: a vehicle without its PhysicsBody or DriveController
// is a missing reference at that step, and the steps before it stay done.
#include <initializer_list>

namespace ws {

class SceneNode;
class ContactVolume;

enum class ParkStep {
    Freeze,       // the PhysicsBody's constraints freeze every position and rotation axis
    TakeControl,  // the DriveController's can-control flag goes false
    Snap,         // the world position, then the world rotation, of `at`
};

void Park(SceneNode& vehicle, const SceneNode& at, std::initializer_list<ParkStep> order);

// The mixer truck that reports itself through a "Mixture" volume on one of its direct children.
SceneNode& MixerTruckOf(ContactVolume& volume);

// The node's first child (the visible marker of a zone, the fill of a patch); none is a missing
// reference named `what`.
SceneNode& FirstChild(const SceneNode& node, const char* what);

}  // namespace ws

/*
 * Carries out parking steps in the caller's order and resolves the nodes that objectives work on.
 * The steps run straight through, without rollback. Both lookups return references, so a missing
 * parent or child is raised as MissingReference instead of being handed back as null.
 */
#include "missions/city/ParkVehicle.h"

#include <string>

#include "platform/core/SceneNode.h"
#include "platform/physics/ContactVolume.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/DriveController.h"

namespace ws {

void Park(SceneNode& vehicle, const SceneNode& at, std::initializer_list<ParkStep> order) {
    for (ParkStep step : order) {
        switch (step) {
            case ParkStep::Freeze: vehicle.RequireComponent<PhysicsBody>("PhysicsBody").FreezeAll(); break;
            case ParkStep::TakeControl: vehicle.RequireComponent<DriveController>("DriveController").canControl = false; break;
            case ParkStep::Snap:
                vehicle.SetPosition(at.position());
                vehicle.SetRotation(at.rotation());
                break;
        }
    }
}

SceneNode& MixerTruckOf(ContactVolume& volume) {
    SceneNode* truck = volume.node().parent();
    // A volume without a parent node ends here, and the message names it so that the scene can be
    // corrected.
    if (!truck) throw MissingReference("mixer truck (parent of the Mixture volume " + volume.node().name() + ")");
    return *truck;
}

SceneNode& FirstChild(const SceneNode& node, const char* what) {
    if (node.childCount() == 0) throw MissingReference(std::string(what) + " (first child of " + node.name() + ")");
    return *node.child(0);
}

}  // namespace ws

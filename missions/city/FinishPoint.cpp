#include "missions/city/FinishPoint.h"

#include "missions/CompleteLevel.h"
#include "platform/physics/ContactVolume.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/DriveController.h"

namespace ws {

TimedRoutine FinishPoint::CompleteMyLevel() { return CompleteLevelAfter(2.0f); }

void FinishPoint::ParkAtThisPose(SceneNode& vehicle) {
    vehicle.SetPosition(node().position());
    vehicle.SetRotation(node().rotation());
}

void FinishPoint::RemoveMarker() { RemoveMinimapMarker(node()); }

void FinishPoint::OnTriggerEnter(ContactVolume& other) {
    SceneNode& entering = other.node();
    if (entering.CompareTag("Ambulance")) {
        entering.RequireComponent<PhysicsBody>("PhysicsBody").FreezeAll();
        entering.RequireComponent<DriveController>("DriveController").canControl = false;
        ParkAtThisPose(entering);
        RemoveMarker();
        StartRoutine(CompleteMyLevel());
    }
    if (entering.CompareTag("Mixture")) {
        if (node().childCount() == 0) throw MissingReference("finish marker (first child)");
        node().child(0)->SetActive(false);
        SceneNode* vehicle = entering.parent();
        if (!vehicle) throw MissingReference("mixer truck (parent of the Mixture volume)");
        vehicle->RequireComponent<DriveController>("DriveController").canControl = false;
        vehicle->RequireComponent<PhysicsBody>("PhysicsBody").FreezeAll();
        ParkAtThisPose(*vehicle);
        UnloadBtn->SetActive(true);
        patch->SetActive(true);
        origCam->SetActive(false);
        MixtureAnimCam->SetActive(true);
        RemoveMarker();
    }
    if (entering.CompareTag("Loader")) StartRoutine(CompleteMyLevel());
}

void FinishPoint::Describe(TypeBuilder<FinishPoint>& t) {
    using C = FinishPoint;
    t.Field("UnloadBtn", &C::UnloadBtn).Field("patch", &C::patch).Field("origCam", &C::origCam);
    t.Field("MixtureAnimCam", &C::MixtureAnimCam);
}

}  // namespace ws

/*
 * Parks the mixer and hands play over to the roller in two stages. Entering the volume hides the
 * marker, parks the truck and starts the routine; the routine waits, then redirects camera,
 * controls and minimap through components looked up on the linked nodes. A missing component
 * throws at its lookup, so the steps after it are not reached.
 */
#include "missions/city/MixtureToRoller.h"

#include "machines/earthmoving/FollowCamera.h"
#include "missions/CompleteLevel.h"
#include "missions/city/ParkVehicle.h"
#include "platform/physics/ContactVolume.h"
#include "platform/physics/DriveController.h"
#include "platform/wayfinding/MinimapView.h"

namespace ws {

void MixtureToRoller::OnTriggerEnter(ContactVolume& other) {
    SceneNode& entering = other.node();
    if (!entering.CompareTag("Mixture")) return;
    FirstChild(node(), "switch marker").SetActive(false);
    // Snap comes first, so the truck is already in place if a later step throws.
    Park(MixerTruckOf(other), node(), {ParkStep::Snap, ParkStep::TakeControl, ParkStep::Freeze});
    RemoveMinimapMarker(node());
    StartRoutine(switching());
}

TimedRoutine MixtureToRoller::switching() {
    co_await WaitSeconds(1.0f);
    OrigCamera->RequireComponent<FollowCamera>("FollowCamera").target = &*Roller;
    Roller->RequireComponent<DriveController>("DriveController").canControl = true;
    Map->RequireComponent<MinimapView>("MinimapView").SetTarget(&*Roller);
    gotoConstSiteInst->SetActive(true);
    node().SetActive(false);
}

void MixtureToRoller::Describe(TypeBuilder<MixtureToRoller>& t) {
    using C = MixtureToRoller;
    t.Field("OrigCamera", &C::OrigCamera).Field("Roller", &C::Roller);
    t.Field("gotoConstSiteInst", &C::gotoConstSiteInst).Field("Map", &C::Map);
}

}  // namespace ws

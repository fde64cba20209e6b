/*
 * Runs the second stage as one routine that turns the scene over to the mixer under the black.
 * Camera, minimap and instruction change first, the HUD returns with the picture, and control
 * comes last, after polling the fader.
 */
#include "cutscenes/Level3Cutscene2.h"

#include "cutscenes/Fader.h"
#include "cutscenes/VehicleSetup.h"
#include "flow/GameManager.h"
#include "machines/earthmoving/FollowCamera.h"
#include "platform/physics/DriveController.h"
#include "platform/ui/UiGroup.h"
#include "platform/wayfinding/MinimapView.h"

namespace ws {

void Level3Cutscene2::OnStart() { StartRoutine(FadeKr()); }

TimedRoutine Level3Cutscene2::FadeKr() {
    // The first stage starts its fade back just before switching this node on, so that fade runs
    // within these 5 s.
    co_await WaitSeconds(5.0f);
    SetFade(*fader, true, false);
    co_await WaitSeconds(1.0f);
    finishpoint->SetActive(true);
    origCam->SetActive(true);
    // Set up by hand because `HandOver` would also give the player control at once, while the
    // screen is still dark.
    FollowCameraOf(*origCam).target = &*Mixture;
    UnloadMixtureInstruction->SetActive(true);
    MinimapOf(*Map).SetTarget(&*Mixture);
    co_await WaitSeconds(1.0f);
    DriverOf(*crane).canControl = false;
    DriverOf(*firetruck).canControl = false;
    DriverOf(*ambulane).canControl = false;
    SetFade(*fader, false, true);
    GameManager::Current().hudGroup->SetAlpha(1);
    // The mixer is the player's once the picture is fully back.
    while (FadeAlpha(*fader) > 0) co_await NextFrame();
    DriverOf(*Mixture).canControl = true;
    VehicleControls->SetActive(true);
    // Disabling the node also drops the skippable hold, which `OnDisable` releases; the routine
    // has none of its own.
    node().SetActive(false);
}

void Level3Cutscene2::Describe(TypeBuilder<Level3Cutscene2>& t) {
    using C = Level3Cutscene2;
    t.Field("fader", &C::fader).Field("finishpoint", &C::finishpoint).Field("origCam", &C::origCam);
    t.Field("Mixture", &C::Mixture).Field("UnloadMixtureInstruction", &C::UnloadMixtureInstruction);
    t.Field("VehicleControls", &C::VehicleControls).Field("Map", &C::Map);
    t.Field("crane", &C::crane).Field("ambulane", &C::ambulane).Field("firetruck", &C::firetruck);
}

}  // namespace ws

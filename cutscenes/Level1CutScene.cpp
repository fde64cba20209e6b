/*
 * Plays the intro as one timed routine and keeps the player out until it ends. `OnStart` starts
 * the routine and takes control from the crane vehicle and the walker. The routine stages the
 * accident, swaps the scene under the black, waits on the fader's opacity and then gives the
 * walker back.
 */
#include "cutscenes/Level1CutScene.h"

#include "cutscenes/Fader.h"
#include "cutscenes/VehicleSetup.h"
#include "flow/GameManager.h"
#include "platform/core/World.h"
#include "platform/physics/DriveController.h"
#include "platform/movers/WalkController.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/AnimationDriver.h"
#include "platform/wayfinding/MinimapView.h"

namespace ws {

namespace {
// Works on the group's alpha and leaves its active state alone.
void HideHud() { GameManager::Current().hudGroup->SetAlpha(0); }
}  // namespace

void Level1CutScene::OnStart() {
    StartRoutine(cutsceneplay());
    DriverOf(*crane_vehicle).canControl = false;
    // The person is the player's only once the picture is back after the fade.
    if (auto* walker = Player->GetComponent<WalkController>()) walker->SetCanControl(false);
    HideHud();
}

TimedRoutine Level1CutScene::cutsceneplay() {
    // A local of the coroutine, so it lives until the routine finishes or is destroyed.
    SkippableScene skippable(world());
    co_await WaitSeconds(3);
    // From here physics moves the hydrant; a kinematic body would not give way to a collision.
    Hydrant->RequireComponent<PhysicsBody>("PhysicsBody").SetKinematic(false);
    tweens().LocalRotate(*waterfall, {121.24f, 180, 0}, 0.2f);
    if (SceneNode* wet = waterOnRoad.get()) wet->SetActive(true);
    co_await WaitSeconds(0.8f);
    Worker->RequireComponent<AnimationDriver>("AnimationDriver").SetBool("isFall", true);
    co_await WaitSeconds(1);
    SetFade(*fader, true, false);
    // The fade to black has these 3 s to close. If it took longer, the swap below would be seen.
    co_await WaitSeconds(3);
    // In place under the black; the person is handed over once the picture is back.
    Player->SetActive(true);
    PlayerCamera->SetActive(true);
    CylnderBase->SetActive(true);
    PickAbleHydrant->SetActive(true);
    MinimapOf(*Map).SetTarget(&*Player);
    co_await WaitSeconds(2);
    SetFade(*fader, false, true);
    // Repeats the hide from `OnStart`, so the HUD is at 0 for the fade back even if something
    // raised it in between.
    HideHud();
    while (FadeAlpha(*fader) > 0) co_await NextFrame();
    PlayerControls->SetActive(true);
    if (auto* walker = Player->GetComponent<WalkController>()) walker->SetCanControl(true);
    // Kept last, since the routine was started by the component on this node.
    node().SetActive(false);
}

void Level1CutScene::Describe(TypeBuilder<Level1CutScene>& t) {
    using C = Level1CutScene;
    t.Field("Worker", &C::Worker).Field("Hydrant", &C::Hydrant).Field("waterfall", &C::waterfall);
    t.Field("fader", &C::fader).Field("Player", &C::Player).Field("CylnderBase", &C::CylnderBase);
    t.Field("PickAbleHydrant", &C::PickAbleHydrant).Field("PlayerCamera", &C::PlayerCamera);
    t.Field("PlayerControls", &C::PlayerControls).Field("Map", &C::Map).Field("crane_vehicle", &C::crane_vehicle);
    t.Field("waterOnRoad", &C::waterOnRoad);
}

}  // namespace ws

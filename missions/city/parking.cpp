/*
 * Runs the truck's two stops as separate sequences, chosen by the name of the volume entered.
 * PickUp prepares the lift and starts LateGamePause, which starts LateGamePause2; the pair takes 4
 * s + 4 s and ends with the truck released. Drop freezes the truck, plays the tipping animation
 * and starts LevelComplete. The drum node and the body's constraints are shared between PickUp and
 * the second pause, which undoes what PickUp set.
 */
#include "missions/city/parking.h"

#include "flow/GameManager.h"
#include "missions/CompleteLevel.h"
#include "platform/core/World.h"
#include "platform/physics/ContactVolume.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/AnimationDriver.h"

namespace ws {

namespace {
constexpr Vec3 kSideView{0, 90, 0};
PhysicsBody& BodyOf(SceneNode& n) { return n.RequireComponent<PhysicsBody>("PhysicsBody"); }
}  // namespace

void parking::OnTriggerEnter(ContactVolume& other) {
    const std::string& name = other.node().name();
    if (name == "P1") PickUp(other);
    if (name == "P2") Drop(other);
}

void parking::PickUp(ContactVolume& stop) {
    SceneNode& point = stop.node();
    RemoveMinimapMarker(point);
    point.SetActive(false);
    // Replaces whatever the scene linked to drum. The lookup finds active nodes, so it has to come
    // before drum is hidden below; a miss throws after the marker is removed but before the truck
    // is held.
    drum = world().Find("drumm");
    if (!drum) throw MissingReference("drum (no active node named drumm)");
    cam->SetLocalEulerAngles(kSideView);
    // With its volume destroyed, the stop cannot trigger again.
    world().Destroy(stop);
    // Held where it stands, free to turn: the lifter works on a truck that cannot roll away.
    BodyOf(node()).SetConstraints(BodyConstraints::FreezePosition);
    log().Line("destroying!!!");
    drumtruck->SetActive(true);
    garbage->SetActive(true);
    drum->SetActive(false);
    animator->Play("truckload 1");
    P2->SetActive(true);
    StartRoutine(LateGamePause());
}

void parking::Drop(ContactVolume& stop) {
    RemoveMinimapMarker(stop.node());
    garbage->SetActive(true);
    cam->SetLocalEulerAngles(kSideView);
    world().Destroy(stop);
    BodyOf(node()).FreezeAll();
    log().Line("destroying2!!!");
    animator->Play("garbagedrop");
    StartRoutine(LevelComplete());
}

TimedRoutine parking::LateGamePause() {
    SkippableScene skippable(world());  // the second half starts, holding its own, before this ends
    co_await WaitSeconds(4);
    animator->Play("truckloadback");
    StartRoutine(LateGamePause2());
}

TimedRoutine parking::LateGamePause2() {
    SkippableScene skippable(world());
    co_await WaitSeconds(4);
    drumtruck->SetActive(false);
    mudd->SetActive(false);
    drum->SetActive(true);
    // Lifts the position freeze that PickUp placed, so the truck can drive on to P2.
    BodyOf(node()).ClearConstraints();
    cam->SetLocalEulerAngles({0, 0, 0});
    cover->SetActive(true);
    garbage->SetActive(false);
    UnloadGarbageInst->SetActive(true);
}

TimedRoutine parking::LevelComplete() {
    SkippableScene skippable(world());
    co_await WaitSeconds(6.0f);
    GameManager::Current().LevelComplete();
}

void parking::Describe(TypeBuilder<parking>& t) {
    using C = parking;
    t.Field("animator", &C::animator).Field("drumtruck", &C::drumtruck).Field("drum", &C::drum);
    t.Field("garbage", &C::garbage).Field("cam", &C::cam).Field("cover", &C::cover).Field("P2", &C::P2);
    t.Field("UnloadGarbageInst", &C::UnloadGarbageInst).Field("mudd", &C::mudd);
}

}  // namespace ws

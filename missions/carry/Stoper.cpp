/*
 * Plays the unloading as a chain: the trigger stops the truck and opens the lid, the finished lid
 * tween calls SlideLoadOut, and the finished slide calls HandOver. Each tween lasts 1 s, so
 * control passes about 2 s after the truck arrives. Any change that drops a tween's completion
 * callback breaks the chain, and the person never takes over.
 */
#include "missions/carry/Stoper.h"

#include "platform/core/Guard.h"
#include "platform/movers/PathFollower.h"
#include "platform/physics/ContactVolume.h"

namespace ws {

namespace {
constexpr Vec3 kLidOpen{0, 0, -175};
constexpr Vec3 kLoadOut{0.139f, 0.5825f, -3.617f};

// Runs `step` on the stop if it is still there, ending at a missing reference like any handler.
template <class F>
auto Then(Stoper& stop, F step) {
    // Captures a checked reference because the stop may be gone when the tween ends; the step is
    // then skipped.
    return [self = Ref<Stoper>(&stop), step] {
        if (Stoper* s = self.get()) RunGuarded(s, "Stoper", [&] { step(*s); });
    };
}
}  // namespace

void Stoper::OnTriggerEnter(ContactVolume& other) {
    SceneNode& truckPart = other.node();
    if (!truckPart.CompareTag("Loader")) return;
    // The tag sits on a volume two levels below the node with the PathFollower, so the truck
    // prefab must keep that depth.
    SceneNode* truck = truckPart.parent() ? truckPart.parent()->parent() : nullptr;
    if (!truck) throw MissingReference("truck (the Loader volume's grandparent)");
    truck->RequireComponent<PathFollower>("PathFollower").SetSpeed(0);
    tweens().LocalRotate(*BacLid, kLidOpen, 1.0f).OnComplete(Then(*this, [](Stoper& s) { s.SlideLoadOut(); }));
}

void Stoper::SlideLoadOut() {
    tweens().LocalMove(*Cylinder, kLoadOut, 1.0f).OnComplete(Then(*this, [](Stoper& s) { s.HandOver(); }));
}

void Stoper::HandOver() {
    SceneNode& person = *Player;
    person.SetPosition(PlayerPoint->position());
    person.SetRotation(PlayerPoint->rotation());
    LoaderMan->SetActive(false);
    person.SetActive(true);
    TruckCam->SetActive(false);
    PlayerCam->SetActive(true);
    DropPoint->SetActive(true);
    PlayerControls->SetActive(true);
    // The load's volume is what PickAndDrop reacts to, so it can be picked up only from this
    // moment.
    Cylinder->RequireComponent<ContactVolume>("ContactVolume").SetEnabled(true);
    if (Cylinder->childCount() > 0) Cylinder->child(0)->SetActive(true);
    node().RequireComponent<ContactVolume>("ContactVolume").SetEnabled(false);
}

void Stoper::Describe(TypeBuilder<Stoper>& t) {
    using C = Stoper;
    t.Field("BacLid", &C::BacLid).Field("Cylinder", &C::Cylinder).Field("Player", &C::Player);
    t.Field("PlayerPoint", &C::PlayerPoint).Field("TruckCam", &C::TruckCam).Field("PlayerCam", &C::PlayerCam);
    t.Field("LoaderMan", &C::LoaderMan).Field("DropPoint", &C::DropPoint).Field("PlayerControls", &C::PlayerControls);
}

}  // namespace ws

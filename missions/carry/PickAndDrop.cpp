/*
 * Runs picking up and putting down from one trigger-stay handler, with the Hold switch as the
 * player's say in both. Pick and Drop first show the switch and then read it, so a contact with
 * the switch in the wrong position changes nothing else and is tried again on the next call. A
 * successful drop hands the node back, and the handler settles it with one-second tweens and
 * starts the routine for that kind of drop.
 */
#include "missions/carry/PickAndDrop.h"

#include "missions/CompleteLevel.h"
#include "platform/core/Guard.h"
#include "platform/movers/PathFollower.h"
#include "platform/physics/ContactVolume.h"

namespace ws {

namespace {
constexpr Vec3 kCarriedAt{-0.45f, -0.575f, 0.2f};
constexpr Vec3 kCarriedTurn{0, 0, 148.144f};
constexpr float kTruckSpeed = 3;
}  // namespace

void PickAndDrop::OnTriggerStay(ContactVolume& other) {
    SceneNode& o = other.node();
    if (o.CompareTag("Hydrant") && !isPick) {
        Pick(other);
    } else if (o.CompareTag("DropPoint")) {
        SceneNode* dropped = Drop(other);
        if (!dropped) return;
        // The tween may finish after this component is gone, so the callback holds a checked
        // reference and not a bare this.
        Ref<PickAndDrop> self(this);
        tweens().LocalMove(*dropped, {}, 1.0f);
        tweens().LocalRotate(*dropped, {}, 1.0f).OnComplete([self] {
            PickAndDrop* p = self.get();
            if (!p) return;
            RunGuarded(p, "final drop", [p] {
                p->Cylinder->SetActive(false);
                p->StartRoutine(p->CompleteMyLevel());
            });
        });
        Hold->node().SetActive(false);
    } else if (o.CompareTag("CylDropPoint")) {
        SceneNode* dropped = Drop(other);
        if (!dropped) return;
        tweens().LocalMove(*dropped, {}, 1.0f);
        tweens().LocalRotate(*dropped, {}, 1.0f);
        StartRoutine(NextHouse());
    }
}

void PickAndDrop::Pick(ContactVolume& object) {
    SceneNode& picked = object.node();
    Hold->node().SetActive(true);
    if (!Hold->isOn()) return;
    if (picked.childCount() > 0) picked.child(0)->SetActive(false);
    object.SetEnabled(false);
    picked.SetParent(&node(), true);
    tweens().LocalMove(picked, kCarriedAt, 1.0f);
    tweens().LocalRotate(picked, kCarriedTurn, 1.0f);
    // From here on further hydrants are ignored, until NextHouse clears the flag.
    isPick = true;
    Hold->node().SetActive(false);
    DropPoint->SetActive(true);
}

SceneNode* PickAndDrop::Drop(ContactVolume& place) {
    // Whether something is carried is judged by this node's children, not by isPick, so this node
    // must have no other child that could be taken for the load.
    if (node().childCount() == 0) return nullptr;
    SceneNode& drop = place.node();
    Hold->node().SetActive(true);
    if (Hold->isOn()) return nullptr;
    // Switching the volume off makes each drop place take one load.
    place.SetEnabled(false);
    SceneNode& carried = *node().child(0);
    carried.SetParent(&drop, true);
    // The marker has to be child 0 before the load arrives. If the load itself is found there, the
    // drop node had no marker, and hiding child 0 would hide the load.
    if (drop.child(0) == &carried) throw MissingReference("marker (the drop volume's first child)");
    drop.child(0)->SetActive(false);
    return &carried;
}

TimedRoutine PickAndDrop::NextHouse() {
    co_await WaitSeconds(2);
    Hold->node().SetActive(false);
    Player->SetActive(false);
    PlayerCamera->SetActive(false);
    if (SceneNode* controls = PlayerControls.get()) controls->SetActive(false);
    LoaderMan->SetActive(true);
    LoaderCamera->SetActive(true);
    // The picker may sit under Player, switched off just now: the action reaches it by a checked
    // reference and does not need it active.
    Ref<PickAndDrop> self(this);
    tweens().LocalRotate(*BacLid, {}, 1.0f).OnComplete([self] {
        PickAndDrop* p = self.get();
        if (!p) return;
        RunGuarded(p, "lid closed", [p] {
            p->Loader->RequireComponent<PathFollower>("PathFollower").SetSpeed(kTruckSpeed);
            // Cleared only once the lid is shut, about 3 s after the drop (2 s wait, 1 s turn), so
            // nothing can be picked up in between.
            p->isPick = false;
        });
    });
}

TimedRoutine PickAndDrop::CompleteMyLevel() { return CompleteLevelAfter(2.0f); }

void PickAndDrop::Describe(TypeBuilder<PickAndDrop>& t) {
    using C = PickAndDrop;
    t.Field("Hold", &C::Hold).Field("isPick", &C::isPick).Field("DropPoint", &C::DropPoint);
    t.Field("Cylinder", &C::Cylinder).Field("Player", &C::Player).Field("PlayerCamera", &C::PlayerCamera);
    t.Field("Loader", &C::Loader).Field("LoaderCamera", &C::LoaderCamera).Field("LoaderMan", &C::LoaderMan);
    t.Field("BacLid", &C::BacLid).Field("PlayerControls", &C::PlayerControls);
}

}  // namespace ws

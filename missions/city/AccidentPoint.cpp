/*
 * Stages the rescue as one timed coroutine, started by the ambulance's trigger. OnTriggerEnter
 * does what must happen at once: it spends the trigger, parks the vehicle and opens the doors.
 * Cutscene then swaps cameras, moves the patient, hides the change behind a fade and gives control
 * back. Two nodes stand for the patient, one outside and one inside the ambulance, and only their
 * active state is switched.
 */
#include "missions/city/AccidentPoint.h"

#include "missions/CompleteLevel.h"
#include "missions/city/ParkVehicle.h"
#include "platform/core/World.h"
#include "platform/movers/PathFollower.h"
#include "platform/physics/ContactVolume.h"
#include "platform/physics/DriveController.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/AnimationDriver.h"
#include "platform/ui/UiGroup.h"

namespace ws {

namespace {
DriveController& DriveOf(SceneNode& n) { return n.RequireComponent<DriveController>("DriveController"); }
PhysicsBody& BodyOf(SceneNode& n) { return n.RequireComponent<PhysicsBody>("PhysicsBody"); }
AnimationDriver& AnimatorOf(SceneNode& n) { return n.RequireComponent<AnimationDriver>("AnimationDriver"); }
}  // namespace

void AccidentPoint::OnStart() {
    Patient->SetActive(true);
    // The patient is switched on first and walks until StopPatient sets its path speed to 0 a
    // second later.
    StartRoutine(StopPatient());
    InternalPatient->SetActive(false);
}

void AccidentPoint::SetPatientSpeed(float speed) {
    Patient->RequireComponent<PathFollower>("PathFollower").SetSpeed(speed);
}

TimedRoutine AccidentPoint::StopPatient() {
    co_await WaitSeconds(1);
    SetPatientSpeed(0);
}

void AccidentPoint::TurnDoors(Vec3 left, Vec3 right) {
    tweens().LocalRotate(*LeftDoor, left, 0.5f);
    tweens().LocalRotate(*RightDoor, right, 0.5f);
}

void AccidentPoint::OnTriggerEnter(ContactVolume& other) {
    if (!other.node().CompareTag("Ambulance")) return;
    ContactVolume* box = nullptr;
    // The node may carry several volumes; the first box-shaped one is the arrival zone, and its
    // enabled state doubles as the "already played" flag.
    for (ContactVolume* v : node().GetComponents<ContactVolume>())
        if (v->shape == VolumeShape::Box) { box = v; break; }
    if (!box) throw MissingReference("box-shaped ContactVolume");
    if (!box->enabled()) return;  // the scene already ran
    box->SetEnabled(false);
    RemoveMinimapMarker(node());
    if (node().childCount() == 0) throw MissingReference("accident marker (first child)");
    node().child(0)->SetActive(false);
    SceneNode& ambulance = other.node();
    Park(ambulance, node(), {ParkStep::TakeControl, ParkStep::Snap, ParkStep::Freeze});
    TurnDoors({0, 90, 0}, {0, -90, 0});
    // The coroutine outlives this handler, so the ambulance is handed over as a Ref kept in the
    // coroutine's own frame.
    StartRoutine(Cutscene(ambulance));
}

TimedRoutine AccidentPoint::Cutscene(Ref<SceneNode> ambulance) {
    // Being a local of the coroutine, this lasts across all the waits and ends with the scene.
    SkippableScene skippable(world());
    PlayerCamera->SetActive(false);
    AnimationCamera->SetActive(true);
    co_await WaitSeconds(1);

    SetPatientSpeed(1);
    AnimatorOf(*Patient).SetBool("isWalk", true);
    co_await WaitSeconds(5);

    SetPatientSpeed(0);
    AnimatorOf(*Patient).SetBool("isIdle", true);
    AnimatorOf(*Patient).SetBool("isWalk", false);
    faderImg->SetBool("FadeIN", true);
    co_await WaitSeconds(2);

    // The swap comes 2 s after the fade-in is triggered, so that the change is covered by the
    // fader.
    Patient->SetActive(false);
    InternalPatient->SetActive(true);
    co_await WaitSeconds(2);

    faderImg->SetBool("FadeOut", true);
    faderImg->SetBool("FadeIN", false);
    // The waits up to here add up to 1 + 5 + 2 + 2 + 1 = 11 s. The loop below adds frames while
    // the fader's alpha is above 0, and ends at once if the fader has no UiGroup.
    co_await WaitSeconds(1);
    // Control comes back only with the whole picture.
    for (const UiGroup* g = faderImg->node().GetComponent<UiGroup>(); g && g->alpha > 0;) co_await NextFrame();

    PlayerCamera->SetActive(true);
    AnimationCamera->SetActive(false);
    // The freeze from parking is lifted before driving is allowed; with the constraints left on,
    // the player would have control of a body that cannot move.
    BodyOf(*ambulance).ClearConstraints();
    DriveOf(*ambulance).canControl = true;
    co_await WaitSeconds(0.5f);

    // The doors start closing half a second after control returns, so the ambulance may already be
    // rolling while they turn.
    TurnDoors({0, 0, 0}, {0, 0, 0});
    FinishPoint->SetActive(true);
    TakeToHospInst->SetActive(true);
}

void AccidentPoint::Describe(TypeBuilder<AccidentPoint>& t) {
    using C = AccidentPoint;
    t.Field("Patient", &C::Patient).Field("PlayerCamera", &C::PlayerCamera).Field("AnimationCamera", &C::AnimationCamera);
    t.Field("LeftDoor", &C::LeftDoor).Field("RightDoor", &C::RightDoor).Field("InternalPatient", &C::InternalPatient);
    t.Field("FinishPoint", &C::FinishPoint).Field("TakeToHospInst", &C::TakeToHospInst).Field("faderImg", &C::faderImg);
}

}  // namespace ws

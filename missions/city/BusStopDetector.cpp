/*
 * Turns the arrival of a tagged volume into a button press that ends the level. Entering stores
 * the node in Stop and dims the HUD, leaving undoes both, and DropMe needs the stored Stop, so it
 * is meant for the time the button is shown.
 */
#include "missions/city/BusStopDetector.h"

#include "flow/GameManager.h"
#include "missions/CompleteLevel.h"
#include "platform/physics/ContactVolume.h"
#include "platform/render/MeshRenderer.h"

namespace ws {

void BusStopDetector::OnStart() { Controls->SetActive(true); }

void BusStopDetector::OnTriggerEnter(ContactVolume& other) {
    if (!other.node().CompareTag("BusStop")) return;
    DropBtn->SetActive(true);
    Stop = other.node();
    GameManager& game = GameManager::Current();
    hudAlphaBefore_ = game.hudGroup->alpha;
    game.hudGroup->SetAlpha(0);
}

void BusStopDetector::OnTriggerExit(ContactVolume& other) {
    // After the drop an exit changes nothing; nor does the exit of a volume on a node other than
    // Stop.
    if (dropped_ || Stop.get() != &other.node()) return;
    DropBtn->SetActive(false);
    Stop = nullptr;
    GameManager::Current().hudGroup->SetAlpha(hudAlphaBefore_);
}

void BusStopDetector::DropMe() {
    SceneNode& arrived = *Stop;
    dropped_ = true;
    // Taken out of its parent first, so that the pose set next no longer moves with the bus.
    arrived.DetachToRoot();
    arrived.SetPosition(node().position());
    arrived.SetRotation(node().rotation());
    node().RequireComponent<MeshRenderer>("MeshRenderer").SetEnabled(false);
    StartRoutine(CompleteMyLevel());
}

TimedRoutine BusStopDetector::CompleteMyLevel() { return CompleteLevelAfter(2.0f); }

void BusStopDetector::Describe(TypeBuilder<BusStopDetector>& t) {
    using C = BusStopDetector;
    t.Field("DropBtn", &C::DropBtn).Field("Stop", &C::Stop).Field("Controls", &C::Controls);
    t.Method("DropMe", &C::DropMe);
}

}  // namespace ws

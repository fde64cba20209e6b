/*
 * Passes a load from one carrier to the next by changing its parent and tweening it to a fixed
 * local pose. The detector is a child of the load and travels with it, so LoadOf finds the same
 * node at both hand-overs, whoever holds the load by then.
 */
#include "missions/carry/LifterDetection.h"

#include "missions/CompleteLevel.h"
#include "platform/physics/ContactVolume.h"

namespace ws {

namespace {
// Returns a reference so callers need no null check; a detector at the root of the scene throws
// instead.
SceneNode& LoadOf(SceneNode& detector) {
    if (SceneNode* p = detector.parent()) return *p;
    throw MissingReference("load (the detector's parent)");
}
}  // namespace

TimedRoutine LifterDetection::CompleteMyLevel() { return CompleteLevelAfter(2.0f); }

void LifterDetection::OnStart() { PalletControls->SetActive(true); }

void LifterDetection::OnTriggerEnter(ContactVolume& other) {
    SceneNode& entering = other.node();
    // isLifted lets the lift happen once; later touches of a hand skip this block.
    if (entering.CompareTag("Hand") && !isLifted) {
        other.SetEnabled(false);
        // Just the drawing is switched off: the node stays active because it still has to notice
        // the workshop.
        node().SetDrawEnabled(false);
        SceneNode& load = LoadOf(node());
        load.SetParent(&entering, true);
        tweens().LocalMove(load, {0, -0.15f, 0.48f}, 1.0f);
        tweens().LocalRotate(load, {0, -90, 0}, 1.0f);
        isLifted = true;
        GotoMechanicInst->SetActive(true);
        Mechanicpoint->SetActive(true);
        RemoveMinimapMarker(node());
    }
    if (entering.CompareTag("Workshop")) {
        // Checked before anything is moved, so a workshop without a marker leaves the load where
        // it was.
        if (entering.childCount() == 0) throw MissingReference("workshop marker (first child)");
        entering.child(0)->SetActive(false);
        SceneNode& load = LoadOf(node());
        load.SetParent(&entering, true);
        // The target is in the workshop's local space: 2.25 below its origin, with the load's axes
        // turned to match the workshop's.
        tweens().LocalMove(load, {0, -2.25f, 0}, 1.0f);
        tweens().LocalRotate(load, {0, 0, 0}, 1.0f);
        StartRoutine(CompleteMyLevel());
    }
}

void LifterDetection::Describe(TypeBuilder<LifterDetection>& t) {
    using C = LifterDetection;
    t.Field("isLifted", &C::isLifted).Field("GotoMechanicInst", &C::GotoMechanicInst);
    t.Field("Mechanicpoint", &C::Mechanicpoint).Field("PalletControls", &C::PalletControls);
}

}  // namespace ws

/*
 * Keeps a running count from trigger enter and exit events and mirrors it in the HUD text. Both
 * handlers use the same Counts test, so an object that went in as counted is also taken off again,
 * provided its name or tag has not changed meanwhile.
 */
#include "missions/carry/LoadingObjects.h"

#include "platform/physics/ContactVolume.h"
#include "platform/ui/UiText.h"

namespace ws {

void LoadingObjects::ShowCount() {
    if (!counterText) return;
    std::string text = label + " " + std::to_string(no);
    // With label "Loaded", no at 2 and goal 5 this reads "Loaded 2 / 5"; a goal of 0 leaves
    // "Loaded 2".
    if (goal > 0) text += " / " + std::to_string(goal);
    counterText->SetText(std::move(text));
}

void LoadingObjects::OnTriggerEnter(ContactVolume& other) {
    SceneNode& n = other.node();
    if (!Counts(n)) return;
    ++no;
    lastEntered = n;
    if (n.childCount() > 0) n.child(0)->SetActive(false);
    ShowCount();
    if (goal > 0 && no >= goal && full && !full->activeSelf()) full->SetActive(true);
}

void LoadingObjects::OnTriggerExit(ContactVolume& other) {
    SceneNode& n = other.node();
    if (!Counts(n)) return;
    --no;
    if (n.childCount() > 0) n.child(0)->SetActive(true);
    ShowCount();
}

void LoadingObjects::Describe(TypeBuilder<LoadingObjects>& t) {
    using C = LoadingObjects;
    t.Field("objectName", &C::objectName).Field("objectTag", &C::objectTag).Field("no", &C::no).Field("lastEntered", &C::lastEntered);
    t.Field("counterText", &C::counterText).Field("label", &C::label).Field("goal", &C::goal);
    t.Field("full", &C::full);
}

}  // namespace ws

/*
 * Keeps one machine of the site live at a time. All switching goes through `Select`, which walks
 * the whole list and gives the chosen index the controls, panel, camera and mark while taking them
 * from the rest. `OnStart` makes the first choice, and `Next` moves on from `selected`, the index
 * they share.
 */
#include "cutscenes/DemolitionSetup.h"

#include "cutscenes/VehicleSetup.h"
#include "machines/earthmoving/BullDozerControls.h"
#include "machines/earthmoving/CompactExcavatorControl.h"
#include "machines/earthmoving/Driller.h"
#include "machines/earthmoving/ExcavatorControl.h"
#include "machines/earthmoving/ExcavatorCutterControl.h"
#include "platform/physics/DriveController.h"
#include "platform/wayfinding/MinimapView.h"

namespace ws {

namespace {

// The joint controls of a machine read the shared axes every physics step; only the machine in
// the player's hands may answer them.
void SetJointsLive(SceneNode& machine, bool live) {
    // The driller is gated by a flag of its own and stays enabled, while the other controls are
    // disabled as components. A machine may lack any of the five.
    if (auto* d = machine.GetComponent<Driller>()) d->canControll = live;
    if (auto* c = machine.GetComponent<BullDozerControls>()) c->SetEnabled(live);
    if (auto* c = machine.GetComponent<CompactExcavatorControl>()) c->SetEnabled(live);
    if (auto* c = machine.GetComponent<ExcavatorCutterControl>()) c->SetEnabled(live);
    if (auto* c = machine.GetComponent<ExcavatorControl>()) c->SetEnabled(live);
}

// The side lists run parallel to `machines` but may be shorter or have empty entries, which are
// passed over.
void ShowIf(const std::vector<Ref<SceneNode>>& nodes, size_t i, bool on) {
    if (i < nodes.size() && nodes[i]) nodes[i]->SetActive(on);
}

}  // namespace

void DemolitionSetup::OnStart() {
    DriverOf(*ambulance).canControl = false;
    DriverOf(*firetruck).canControl = false;
    VehicleControls->SetActive(true);
    Select(first);
}

void DemolitionSetup::OnFrame() {
    if (input().GetKeyDown(nextKey.code)) Next();
}

void DemolitionSetup::Select(int index) {
    // A bad index changes nothing, so the machine in use keeps its controls and `selected` stays
    // as it was.
    if (index < 0 || index >= static_cast<int>(machines.size())) {
        log().Diagf("{}: no machine {} (the site has {})", node().Path(), index, machines.size());
        return;
    }
    selected = index;
    // Goes through all machines and not just the previous one, so the first call also overrides
    // whatever state the scene was saved with.
    for (size_t i = 0; i < machines.size(); ++i) {
        const bool on = static_cast<int>(i) == index;
        SceneNode& m = *machines[i];
        DriverOf(m).canControl = on;
        SetJointsLive(m, on);
        ShowIf(panels, i, on);
        ShowIf(cameras, i, on);
        ShowIf(marks, i, on);
    }
    MinimapOf(*Map).SetTarget(&*machines[index]);
}

void DemolitionSetup::Next() {
    if (machines.empty()) return;
    // With three machines, index 2 steps to (2 + 1) % 3 = 0. Before any selection -1 steps to 0.
    Select((selected + 1) % static_cast<int>(machines.size()));
}

void DemolitionSetup::Describe(TypeBuilder<DemolitionSetup>& t) {
    using C = DemolitionSetup;
    t.Field("Map", &C::Map).Field("ambulance", &C::ambulance).Field("firetruck", &C::firetruck);
    t.Field("VehicleControls", &C::VehicleControls).Field("machines", &C::machines).Field("panels", &C::panels);
    t.Field("cameras", &C::cameras).Field("marks", &C::marks).Field("first", &C::first).Field("nextKey", &C::nextKey);
    t.Field("selected", &C::selected);
    t.Method("Select", &C::Select).Method("Next", &C::Next);
}

}  // namespace ws

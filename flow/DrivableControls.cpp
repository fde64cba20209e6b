/*
 * Copies a vehicle's `canControl` flag onto the visibility of a list of nodes.
 */
#include "flow/DrivableControls.h"

#include "platform/physics/DriveController.h"

namespace ws {

// Polls each late frame, but calls SetActive only on a mismatch; unset entries are skipped.
void DrivableControls::OnLateFrame() {
    DriveController* drive = vehicle.get();
    if (!drive) return;
    for (const Ref<SceneNode>& c : controls)
        if (SceneNode* n = c.get(); n && n->activeSelf() != drive->canControl) n->SetActive(drive->canControl);
}

void DrivableControls::Describe(TypeBuilder<DrivableControls>& t) {
    t.Field("vehicle", &DrivableControls::vehicle).Field("controls", &DrivableControls::controls);
}

}  // namespace ws
